/*
 * Gives the window's drawn controls a role and a press action for screen readers. Once the factory
 * is installed, Qt calls it with an object and a class name, and it answers with an interface or
 * with null. A press from a screen reader ends in the control's own click(), which decides whether
 * it counts. History cells are only put into words here.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "controls.h"
#include "gauge.h"

namespace kelvash {

namespace {

// A clickable control can be pressed from the keyboard of a screen reader as by the mouse.
class ControlAccessible : public QAccessibleWidget {
  public:
    ControlAccessible(ClickableControl* control, QAccessible::Role role)
        : QAccessibleWidget(control, role), control_(control) {
        // The role and this signal are settled when the interface is made, whereas actionNames
        // asks the control afresh each time.
        if (control->isClickable()) {
            addControllingSignal(QStringLiteral("clicked()"));
        }
    }
    QStringList actionNames() const override {
        return control_->isClickable() && control_->isEnabled() && control_->isVisible()
                   ? QStringList{pressAction()}
                   : QStringList{};
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            control_->click();
        }
    }

  private:
    ClickableControl* control_;
};

// Qt tries an object's class name and then those of its base classes, so a class derived from a
// named one is still matched. Null lets that search go on.
QAccessibleInterface* controlInterface(const QString& className, QObject* object) {
    if (auto* control = qobject_cast<ClickableControl*>(object)) {
        if (className == QLatin1String(PictureControl::staticMetaObject.className()) ||
            className == QLatin1String(FlatButton::staticMetaObject.className())) {
            return new ControlAccessible(
                control, control->isClickable() ? QAccessible::Button : QAccessible::Graphic);
        }
    }
    if (auto* gauge = qobject_cast<GaugeWidget*>(object);
        gauge != nullptr && className == QLatin1String(GaugeWidget::staticMetaObject.className())) {
        return new QAccessibleWidget(gauge, QAccessible::ProgressBar);
    }
    return nullptr;
}

}  // namespace

void installControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    (void)installed;
}

QString historyCellName(const HistoryCell& cell) {
    if (cell.caption.empty()) {
        return QStringLiteral("empty");
    }
    const QString caption = QString::fromStdString(cell.caption);
    switch (cell.colour) {
        case HistoryColour::Red:
            return caption + QStringLiteral(", red");
        case HistoryColour::Green:
            return caption + QStringLiteral(", green");
        case HistoryColour::Black:
            break;
    }
    // Black leaves the switch to end here, so every caption gets a colour.
    return caption + QStringLiteral(", black");
}

}  // namespace kelvash
