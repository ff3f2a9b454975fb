#pragma once
// SaveDialog1: the modal dialog in which the player names the spin log file, behind a seam so
// that tests can answer it without a human.

#include <QString>

#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace kelvash {

// The one file type offered; no all-files entry.
inline constexpr char kSaveLogNameFilter[] = "Save Log as Notepad file (*.txt)";
// Given to a name typed without an extension.
inline constexpr char kSaveLogDefaultSuffix[] = "txt";

class SaveDialog {
  public:
    virtual ~SaveDialog();
    // The confirmed path, or nullopt when the player cancels or closes the dialog.
    virtual std::optional<QString> run(QWidget* parent, const QString& proposedFileName) = 0;
};

// The configured dialog, proposing proposedFileName when it is not empty; not yet shown.
std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const QString& proposedFileName);

class FileSaveDialog : public SaveDialog {
  public:
    std::optional<QString> run(QWidget* parent, const QString& proposedFileName) override;
};

}  // namespace kelvash
