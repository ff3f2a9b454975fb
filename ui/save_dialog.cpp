#include "save_dialog.h"

#include <QFileDialog>
#include <QPointer>

namespace kelvash {

SaveDialog::~SaveDialog() = default;

std::unique_ptr<QFileDialog> makeSaveDialog(QWidget* parent, const QString& proposedFileName) {
    auto dialog = std::make_unique<QFileDialog>(parent);
    // Qt's own dialog adds the default suffix before it asks about overwriting, so "log1" is
    // checked as "log1.txt"; a desktop's native dialog may not.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters({QString::fromLatin1(kSaveLogNameFilter)});
    dialog->setDefaultSuffix(QString::fromLatin1(kSaveLogDefaultSuffix));
    dialog->setSizeGripEnabled(true);
    if (!proposedFileName.isEmpty()) {
        dialog->selectFile(proposedFileName);
    }
    return dialog;
}

std::optional<QString> FileSaveDialog::run(QWidget* parent, const QString& proposedFileName) {
    auto dialog = makeSaveDialog(parent, proposedFileName);
    QPointer<QFileDialog> alive = dialog.get();
    const int result = dialog->exec();
    if (!alive) {
        // The parent was destroyed during the nested event loop and took the dialog with it.
        (void)dialog.release();
        return std::nullopt;
    }
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty()) {
        return std::nullopt;
    }
    return files.front();
}

}  // namespace kelvash
