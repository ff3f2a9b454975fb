/*
 * Offers news to the desktop first and, when that is not taken, shows it in a label above the
 * window. There is at most one label: a new one replaces the last, and it closes and deletes
 * itself after a set time. The QPointer turns null when that happens, so deleting through it is
 * right whether or not the label is still there.
 */
#include "journal_notice.h"

#include <QLabel>
#include <QScreen>
#include <QTimer>

#include "desktop_notification.h"
#include "fonts.h"
#include "palette.h"
#include "placement.h"

namespace kelvash {

// The note has no parent widget that would delete it, so one still showing has to go here.
JournalNotice::~JournalNotice() {
    delete note_.data();
}

void JournalNotice::tell(const QString& summary, const QString& body) {
    if (!notifyDesktop(summary, body)) {
        showNote(summary, body);
    }
}

void JournalNotice::showNote(const QString& summary, const QString& body) {
    delete note_.data();
    // The tags make the label read its text as HTML, so summary and body are escaped: a folder
    // named a<b> would otherwise be taken for markup.
    auto* note = new QLabel(
        QStringLiteral("<b>%1</b><br>%2").arg(summary.toHtmlEscaped(), body.toHtmlEscaped()));
    note_ = note;
    note->setObjectName(QStringLiteral("JournalNote"));
    note->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                         Qt::WindowDoesNotAcceptFocus);
    note->setAttribute(Qt::WA_ShowWithoutActivating);
    note->setAttribute(Qt::WA_DeleteOnClose);
    note->setAccessibleName(summary);
    note->setAccessibleDescription(body);
    note->setWordWrap(true);
    note->setMargin(8);
    note->setFont(fonts::font(fonts::kDefaultPixels + 1, false));
    QPalette colours = note->palette();
    colours.setColor(QPalette::Window, palette::kBlack);
    colours.setColor(QPalette::WindowText, palette::kYellow);
    note->setPalette(colours);
    note->setAutoFillBackground(true);
    // Set before adjustSize(), since the height of wrapped text follows from its width and the
    // placing below needs that height.
    note->setFixedWidth(beside_.frameGeometry().width());
    note->adjustSize();
    // Just above the window, inside its screen.
    const QRect main = beside_.frameGeometry();
    // With the window's top at 300 and a note 40 high, the note starts at 259 and ends at 298,
    // leaving one row of pixels between them.
    QRect frame(QPoint(main.left(), main.top() - note->height() - 1), note->size());
    if (const QScreen* screen = beside_.screen()) {
        frame.moveTopLeft(placeWithin(frame, screen->availableGeometry()));
    }
    note->move(frame.topLeft());
    note->show();
    // The note is the timer's context object, so a note replaced before its time takes the pending
    // call with it.
    QTimer::singleShot(kNoticeShownMs, note, &QLabel::close);
}

}  // namespace kelvash
