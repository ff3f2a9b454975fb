#pragma once
// "Session figures": the companion window beside the board. It shows how the session's
// recommendations fare against chance, how long each number and bet has stayed away, and
// whether the spins look like a fair wheel's, each figure with a line in plain words; and it
// takes spins, undo and redo from the keyboard, which the board itself never does.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "figure_text.h"
#include "played_spin.h"
#include "session_figures.h"
#include "timers.h"

class QGridLayout;
class QTimer;
class QVBoxLayout;

namespace kelvash {

class AbsenceBoard;
class ChartView;

// What the companion asks of the table it stands beside.
class FiguresTable {
  public:
    virtual ~FiguresTable() = default;
    // Enters `number` exactly as a click on its tile; false, recording nothing, while the board
    // is locked.
    virtual bool enterSpin(int number) = 0;
    virtual bool undoSpin() = 0;
    virtual bool redoSpin() = 0;
    // Whether a spin entered now would be taken: the board is unlocked.
    virtual bool takesSpins() const = 0;
    // "kept in FILE" or "not kept: why", for the journal's line.
    virtual QString journalState() const = 0;
};

class FiguresWindow : public QWidget {
  public:
    // The rows of the session beside the figures; the figures' rows are kept by their Figure,
    // and the bets' and sections' absences by their Group.
    enum class Shown { SpinsEntered, PlayingFor, BetsJudged, Journal };
    static constexpr std::size_t kShownCount = static_cast<std::size_t>(Shown::Journal) + 1;

    // `clock` tells the time since the first spin, as `played` stamped it.
    FiguresWindow(FiguresTable& table, const std::vector<PlayedSpin>& played, const Clock& clock,
                  QWidget* parent = nullptr);

    // Catches up with the played spins: O(37) a new spin; after an undo, from the start.
    void refresh();

    // The hint under the entry line: what was refused, or nothing.
    QString hint() const { return hint_->text(); }
    const SessionFigures& figures() const { return figures_; }
    // The text of a figure's value.
    QString figure(Shown shown) const;
    QString figure(Figure figure) const;
    QString figure(Group group) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // A figure's name and value, both carrying its explanation.
    struct Row {
        QLabel* name = nullptr;
        QLabel* value = nullptr;
    };
    void heading(const QString& text);
    static Row newRow(QGridLayout* grid, const QString& name, const QString& explanation);
    void addRow(QGridLayout* grid, Shown shown, const QString& name, const QString& explanation);
    void addRow(QGridLayout* grid, Figure figure, const QString& name);
    void setRow(Shown shown, const QString& value);
    void setRow(Figure figure, const QString& value);
    QLabel* plainLine(const QString& explanation);
    void buildEntry();
    void buildRecord();
    void buildAbsences();
    void buildWheel();
    void enterTyped();
    void refuse(const QString& why);
    void showSession();
    void showRecord();
    void showAbsences();
    void showWheel();
    void scheduleClock();

    FiguresTable& table_;
    const std::vector<PlayedSpin>& played_;
    const Clock& clock_;
    SessionFigures figures_;
    std::array<Row, kShownCount> rows_{};
    std::array<Row, kFigureCount> figureRows_{};
    std::array<Row, kGroupCount> groupRows_{};
    QLineEdit* entry_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* verdict_ = nullptr;
    ChartView* chart_ = nullptr;
    AbsenceBoard* board_ = nullptr;
    QTimer* minuteTimer_ = nullptr;
    // Looks again while "Wait" is shown, to take the hint away once the board is free.
    QTimer* waitTimer_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};

}  // namespace kelvash
