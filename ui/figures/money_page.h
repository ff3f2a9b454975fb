#pragma once
// The companion's Money page: the plan the player follows and its amounts, the stake on the lit
// bet with the player's own amount if they put down another, the bankroll, and the exact chance
// from here of reaching the target first, worked out off the window's thread.

#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <string>

#include "page_rows.h"
#include "worked_out.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;

namespace kelvash {

class FiguresTable;
class StakeKeeper;

class MoneyPage : public QWidget {
  public:
    // The most states the chain from here is worked out for: a chain of this size takes a fraction
    // of a second.
    static constexpr std::size_t kMostStates = 100'000;

    MoneyPage(StakeKeeper& keeper, FiguresTable& table, QWidget* parent = nullptr);

    // Shows the money as it stands: after a spin, an undo or a redo, or a change of the lit bet.
    void refresh();

    enum class Shown { NextBet, Bankroll, Staked, FromHere };
    QString figure(Shown shown) const;

  private:
    void buildChoices(QVBoxLayout* page);
    static QFormLayout* newForm();
    static QSpinBox* amountRow(QFormLayout* form, const QString& name, const QString& objectName,
                               const QString& explanation, bool optional);
    // The choices as the widgets show them, made the keeper's.
    void choose();
    void showChoices();
    void showFromHere();
    void setRow(Shown shown, const QString& text);

    StakeKeeper& keeper_;
    FiguresTable& table_;
    QCheckBox* on_ = nullptr;
    QWidget* choices_ = nullptr;
    QComboBox* plan_ = nullptr;
    QLabel* rule_ = nullptr;
    QLineEdit* line_ = nullptr;
    QSpinBox* unit_ = nullptr;
    QSpinBox* bankroll_ = nullptr;
    QSpinBox* tableMax_ = nullptr;
    QSpinBox* target_ = nullptr;
    QSpinBox* stopLoss_ = nullptr;
    QComboBox* atLimit_ = nullptr;
    QLabel* problem_ = nullptr;
    QWidget* live_ = nullptr;
    QSpinBox* stake_ = nullptr;
    std::array<PageRow, 4> rows_{};
    // What the chance from here was last asked for, so that a refresh without a change asks
    // nothing again.
    std::string askedFor_;
    // Declared last, so that it waits for its work while the rest of the page still stands.
    WorkedOut worked_;
};

}  // namespace kelvash
