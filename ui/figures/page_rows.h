#pragma once
// How the companion's pages set out their figures: a row's name above its value, each carrying
// its plain explanation (tooltip, What's This, screen reader), and the explanation written
// quietly beneath where it helps. One look for every page.

#include <QLabel>
#include <QString>
#include <string_view>

class QVBoxLayout;
class QWidget;

namespace kelvash {

// A row's value and explanation stand this far in from its name.
inline constexpr int kIndent = 12;

// A figure's name and value, both carrying its explanation.
struct PageRow {
    QLabel* name = nullptr;
    QLabel* value = nullptr;
};

// Whether a row's explanation is written under it, or only in its tooltip.
enum class Told { Beside, OnAsk };

QString viewOf(std::string_view text);
// One line in plain words for a figure: its tooltip, its What's This and what a screen reader
// says of it.
void explain(QWidget* widget, const QString& explanation);
// The explanations written beside technical figures: smaller, and quieter than the figures.
void quiet(QLabel* label);
QLabel* wrapped(const QString& text = {});
void heading(QVBoxLayout* page, const QString& text);
PageRow newRow(QVBoxLayout* page, const QString& name, const QString& explanation, Told told);

}  // namespace kelvash
