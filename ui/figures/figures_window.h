#pragma once
// "Session figures": the companion window beside the board. Its first page answers the player's
// question (what the lit bet means, how the bets fare against chance, the losing runs); one
// click away are the record in detail, how long each number and bet has stayed away, and whether
// the spins look like a fair wheel's, each technical figure with its plain explanation beside
// it. It takes spins, undo and redo from the keyboard, which the board itself never does. Every
// page fits its width, down to the least size.

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "advice.h"
#include "away_alert.h"
#include "figure_text.h"
#include "page_rows.h"
#include "played_spin.h"
#include "session_figures.h"
#include "timers.h"
#include "wheel.h"
#include "worked_out.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace kelvash {

class AbsenceBoard;
class ChartView;
class DistanceChart;
class MoneyPage;
class SessionsPage;
class StakeKeeper;
class WheelPicture;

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
    // What the lit bet means now.
    virtual Advice advice() const = 0;
    // The folder the sessions' journals are kept in; none when none is kept.
    virtual std::optional<std::filesystem::path> journalFolder() const { return std::nullopt; }
};

class FiguresWindow : public QWidget {
  public:
    // The lines of the session beside the figures; the figures' rows are kept by their Figure,
    // and the bets' and sections' absences by their Group.
    enum class Shown { Advice, Headline, SpinsEntered, TimePlayed, Journal };
    static constexpr std::size_t kShownCount = static_cast<std::size_t>(Shown::Journal) + 1;

    // `clock` tells the time since the first spin, as `played` stamped it.
    // `money` keeps the player's money at the table; it outlives the window.
    FiguresWindow(FiguresTable& table, const std::vector<PlayedSpin>& played, const Clock& clock,
                  StakeKeeper& money, QWidget* parent = nullptr);

    // Catches up with the played spins: O(37) a new spin; after an undo, from the start.
    void refresh();
    // Shows a past session's spins on the pages instead of this session's, read-only, under a
    // line saying whose they are, until showThisSession(); `journal` names its file.
    void showPastSession(std::vector<PlayedSpin> spins, const QString& whose,
                         const QString& journal);
    void showThisSession();
    bool showingPast() const { return played_ != &live_; }
    // Says what the lit bet means now: after a run, a Re-Calculate or a change of mode.
    void showAdvice();

    // The hint under the entry line: what was refused, or nothing.
    QString hint() const { return hint_->text(); }
    // The numbers typed several at once that wait for the board, oldest first.
    const std::deque<int>& queued() const { return queued_; }
    // Drops them: none of them is entered.
    void cancelQueue();
    const SessionFigures& figures() const { return figures_; }
    MoneyPage& moneyPage() const { return *money_; }
    SessionsPage& sessionsPage() const { return *sessions_; }
    // The text of a figure's value.
    QString figure(Shown shown) const;
    QString figure(Figure figure) const;
    QString figure(Group group) const;
    QString figure(Sector sector) const;
    // The row of the last number with `reach` pockets either side (1 or 2): its name and value.
    QString neighbourhoodName(int reach) const;
    QString neighbourhood(int reach) const;
    // The arc length the sector bias check looks at.
    void setArcLength(int length);
    // What the alert tells of now, in the companion's own note: empty when it is off or nothing
    // is away longer than the player set.
    QString alertNote() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // A page of the tabs, its rows one under another so that it never needs a wider window.
    QVBoxLayout* addPage(const QString& title, const QString& name);
    void addRow(QVBoxLayout* page, Shown shown, const QString& name, const QString& explanation);
    void addRow(QVBoxLayout* page, Figure figure, const QString& name, Told told = Told::Beside);
    void setRow(Shown shown, const QString& value);
    void setRow(Figure figure, const QString& value);
    static QLabel* plainLine(QVBoxLayout* page, const QString& explanation);
    void buildEntry(QVBoxLayout* column);
    void buildNow();
    void buildRecord();
    void buildAbsences();
    void buildWheel();
    void buildMoney(StakeKeeper& money);
    void buildSessions();
    // Starts the figures again from the first of the spins shown.
    void startAgain();
    void enterTyped();
    // Enters the queued numbers one by one while the board takes them; looks again shortly
    // while it is locked.
    void feedQueue();
    void refuse(const QString& why);
    void showSession();
    void showRecord();
    void showAbsences();
    void showWheel();
    // The busiest arc's chance, worked out away from the window's thread when it is simulated.
    void showArc();
    // The spins the sector bias check needs to see an arc bias, for the arc length chosen.
    void showArcPower();
    // Shows `figure` as `work` says it: at once when `quick`, else once worked out off the
    // window's thread.
    void showWorkedOut(Figure figure, bool quick, WorkedOut::Work work);
    void buildAlert(QVBoxLayout* page);
    // Tells of what is away longer than the player set, if the alert is on: in the companion's
    // note, and on the desktop too, if the player asked, when something went past on this spin.
    void showAlert();
    AwayLimits alertLimits() const;
    void keepChoices() const;
    void scheduleClock();

    FiguresTable& table_;
    const std::vector<PlayedSpin>& live_;
    std::vector<PlayedSpin> past_;
    // The spins the pages show: this session's, or a past one's.
    const std::vector<PlayedSpin>* played_;
    QWidget* pastRow_ = nullptr;
    QLabel* pastLine_ = nullptr;
    QString pastJournal_;
    const Clock& clock_;
    SessionFigures figures_;
    std::array<PageRow, kShownCount> rows_{};
    std::array<PageRow, kFigureCount> figureRows_{};
    std::array<PageRow, kGroupCount> groupRows_{};
    std::array<PageRow, kSectors.size()> sectorRows_{};
    // The last number and one pocket either side, then two.
    std::array<PageRow, 2> neighbourRows_{};
    QSpinBox* arcLength_ = nullptr;
    WheelPicture* wheel_ = nullptr;
    QComboBox* heat_ = nullptr;
    DistanceChart* distanceChart_ = nullptr;
    QCheckBox* alertOn_ = nullptr;
    QCheckBox* alertDesktop_ = nullptr;
    QSpinBox* alertNumber_ = nullptr;
    QSpinBox* alertSector_ = nullptr;
    QSpinBox* alertEvenMoney_ = nullptr;
    QLabel* alertNote_ = nullptr;
    // The spins when the desktop was last told, so that a refresh without a new spin tells it
    // nothing twice.
    std::int64_t toldDesktopAt_ = -1;
    QLineEdit* entry_ = nullptr;
    QLabel* hint_ = nullptr;
    std::deque<int> queued_;
    QWidget* queueRow_ = nullptr;
    QLabel* queueLine_ = nullptr;
    QTimer* queueTimer_ = nullptr;
    QTabWidget* pages_ = nullptr;
    MoneyPage* money_ = nullptr;
    SessionsPage* sessions_ = nullptr;
    QLabel* verdict_ = nullptr;
    ChartView* chart_ = nullptr;
    AbsenceBoard* board_ = nullptr;
    QTimer* minuteTimer_ = nullptr;
    // Looks again while "Wait" is shown, to take the hint away once the board is free.
    QTimer* waitTimer_ = nullptr;
    // Declared last, so that it waits for its work while the rest of the window still stands.
    WorkedOut worked_;
};

}  // namespace kelvash
