#pragma once
// The error boundary of the window: an error that escapes a handler ends that handler and is
// shown in a modal error box; the event loop then goes on.

#include <QString>

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

class QMessageBox;
class QWidget;

namespace kelvash {

// Thrown by a handler to end itself; its message is shown in the error box.
class KelvashError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The executable's file name up to the first dot ("kelvash" for ./kelvash).
QString errorBoxTitle();
// The same rule for a given executable path; dots in folder names do not count.
QString errorBoxTitleFor(const QString& executablePath);

// The message with a full stop appended when it is not empty and its last character's code is
// greater than that of '.': "abc" gets one, "abc." "abc " "abc," "abc)" "abc!" do not.
QString errorBoxText(const QString& message);

// Shown for an error that carries no message of its own.
inline constexpr char kUnknownErrorMessage[] = "Unknown error";

// The modal error box, behind a seam so that tests can answer it without a human.
class ErrorBox {
  public:
    virtual ~ErrorBox();
    virtual void show(QWidget* parent, const QString& message) = 0;
};

// The box with an error icon and an OK button, titled errorBoxTitle(), not yet shown.
std::unique_ptr<QMessageBox> makeErrorBox(QWidget* parent, const QString& message);

class MessageBoxErrorBox : public ErrorBox {
  public:
    void show(QWidget* parent, const QString& message) override;
};

// Shows the message in the box; anything the box itself throws is swallowed, because nothing
// may cross the event loop.
void showErrorNoThrow(ErrorBox& box, QWidget* parent, const QString& message) noexcept;

// Runs a handler as the window's event handlers run: an exception ends the handler, is shown in
// the box, and goes no further.
template <class F>
void guarded(ErrorBox& box, QWidget* parent, F&& handler) noexcept {
    try {
        std::forward<F>(handler)();
    } catch (const std::exception& error) {
        showErrorNoThrow(box, parent, QString::fromUtf8(error.what()));
    } catch (...) {
        showErrorNoThrow(box, parent, QString::fromLatin1(kUnknownErrorMessage));
    }
}

}  // namespace kelvash
