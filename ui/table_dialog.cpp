/*
 * Asks for a table name in a modal dialog and returns the text only when it is accepted. Each edit
 * is checked by tableNameProblem(), whose message appears under the field while OK is disabled. An
 * empty name is accepted and means no table, whereas nullopt means that no answer was given.
 */
#include "table_dialog.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "table_name.h"

namespace kelvash {

TableDialog::~TableDialog() = default;

std::optional<QString> TableNameDialog::run(QWidget* parent, const QString& current) {
    // Becomes null if the parent deletes the dialog during exec(), which keeps run() from touching
    // destroyed widgets.
    QPointer<QDialog> dialog = new QDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowTitle(QStringLiteral("The table"));
    auto* column = new QVBoxLayout(dialog);
    auto* label = new QLabel(QStringLiteral(
        "The table this session is played at, kept with its record and shown in the sessions "
        "list; empty for none."));
    label->setWordWrap(true);
    auto* name = new QLineEdit(current);
    name->setAccessibleName(QStringLiteral("Table name"));
    label->setBuddy(name);
    auto* problem = new QLabel;
    problem->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    column->addWidget(label);
    column->addWidget(name);
    column->addWidget(problem);
    column->addWidget(buttons);
    const auto check = [&] {
        const std::string typed = name->text().toStdString();
        const std::optional<std::string> why =
            typed.empty() ? std::nullopt : tableNameProblem(typed);
        problem->setText(why ? QString::fromStdString(*why) : QString());
        buttons->button(QDialogButtonBox::Ok)->setEnabled(!why);
    };
    // textChanged reports only later edits, so the starting name is checked here.
    check();
    QObject::connect(name, &QLineEdit::textChanged, dialog.data(), check);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.data(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.data(), &QDialog::reject);
    const int result = dialog->exec();
    if (!dialog) {
        return std::nullopt;  // gone with its parent during the dialog's own event loop
    }
    // The field is a child of the dialog, so its text is copied before the delete.
    const QString given = name->text();
    delete dialog;
    if (result != QDialog::Accepted) {
        return std::nullopt;
    }
    return given;
}

}  // namespace kelvash
