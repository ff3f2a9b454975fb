#include "error_box.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace kelvash {

ErrorBox::~ErrorBox() = default;

QString errorBoxTitle() {
    return errorBoxTitleFor(QCoreApplication::applicationFilePath());
}

QString errorBoxTitleFor(const QString& executablePath) {
    return QFileInfo(executablePath).fileName().section(QLatin1Char('.'), 0, 0);
}

QString errorBoxText(const QString& message) {
    if (!message.isEmpty() && message.back().unicode() > QLatin1Char('.').unicode()) {
        return message + QLatin1Char('.');
    }
    return message;
}

std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, errorBoxTitle(),
                                             errorBoxText(message), QMessageBox::Ok, parent);
    // A path in the message is shown as typed, never read as markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void MessageBoxErrorBox::show(QWidget* parent, const QString& message) {
    auto box = makeErrorBox(parent, message);
    QPointer<QMessageBox> alive = box.get();
    box->exec();
    if (!alive) {
        // The parent was destroyed during the nested event loop and took the box with it.
        (void)box.release();
    }
}

void showErrorNoThrow(ErrorBox& box, QWidget* parent, const QString& message) noexcept {
    try {
        box.show(parent, message);
    } catch (...) {
        // Nothing is left to report it with; the event loop must go on.
    }
}

}  // namespace kelvash
