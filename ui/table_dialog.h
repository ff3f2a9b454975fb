#pragma once
// The dialog in which the player names the table the session is played at, behind a seam so
// that tests can answer it without a human. A name the record would refuse cannot be given: the
// dialog says why as it is typed.

#include <QString>

#include <optional>

class QWidget;

namespace kelvash {

class TableDialog {
  public:
    virtual ~TableDialog();
    // The name given, "" for none, or nullopt when the player cancels.
    virtual std::optional<QString> run(QWidget* parent, const QString& current) = 0;
};

class TableNameDialog : public TableDialog {
  public:
    std::optional<QString> run(QWidget* parent, const QString& current) override;
};

}  // namespace kelvash
