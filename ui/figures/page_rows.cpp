/*
 * Builds the labels that the pages share, adding each to the page's layout in the order it is to
 * be read. newRow() draws on the other helpers: wrapped() makes the value label, explain() gives
 * name and value the same sentence, and quiet() tones down the copy written beneath. The labels
 * are made without a parent and get one from the widget their layout belongs to.
 */
#include "page_rows.h"

#include <QPalette>
#include <QVBoxLayout>

#include "companion_look.h"
#include "fonts.h"

namespace kelvash {

QString viewOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void explain(QWidget* widget, const QString& explanation) {
    // As rich text a tooltip wraps at a readable width; plain, it runs across the screen.
    widget->setToolTip(QStringLiteral("<p>%1</p>").arg(explanation.toHtmlEscaped()));
    widget->setWhatsThis(explanation);
    widget->setAccessibleDescription(explanation);
}

void quiet(QLabel* label) {
    label->setFont(fonts::font(fonts::kDefaultPixels - 1, false));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, look::kQuietText);
    label->setPalette(colours);
}

QLabel* wrapped(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void heading(QVBoxLayout* page, const QString& text) {
    auto* label = wrapped(text);
    label->setFont(fonts::font(fonts::kDefaultPixels + 2, true));
    page->addWidget(label);
}

PageRow newRow(QVBoxLayout* page, const QString& name, const QString& explanation, Told told) {
    PageRow row{new QLabel(name), wrapped()};
    row.name->setFont(fonts::font(fonts::kDefaultPixels + 1, true));
    explain(row.name, explanation);
    explain(row.value, explanation);
    // The value's own text is a bare figure, so a screen reader needs the row's name with it.
    row.value->setAccessibleName(name);
    row.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.value->setContentsMargins(kIndent, 0, 0, 0);
    page->addWidget(row.name);
    page->addWidget(row.value);
    if (told == Told::Beside) {
        QLabel* beside = wrapped(explanation);
        quiet(beside);
        beside->setContentsMargins(kIndent, 0, 0, 0);
        page->addWidget(beside);
    }
    return row;
}

}  // namespace kelvash
