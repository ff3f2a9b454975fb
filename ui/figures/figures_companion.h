#pragma once
// The companion of the main window: reads the session's spins as played from the engine, and
// builds the "Session figures" window only when it is first opened, so that the main window's
// start pays nothing for it. Remembers whether it was open, and where.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSettings>
#include <memory>
#include <optional>
#include <vector>

#include "figures_window.h"
#include "kept_settings.h"
#include "played_spin.h"
#include "session_observer.h"
#include "stake_keeper.h"

class QWidget;

namespace kelvash {

class FiguresCompanion : public QObject, public SessionObserver {
  public:
    // Small enough to stand beside the board on a 1366 x 768 screen at 1.5 and 1920 x 1080 at 2;
    // every page fits its width.
    static constexpr QSize kLeastSize{300, 240};

    // `table`, `beside` (the main window) and the engine's `played` spins outlive the companion.
    FiguresCompanion(FiguresTable& table, QWidget& beside, const std::vector<PlayedSpin>& played,
                     const Clock& clock);
    ~FiguresCompanion() override;

    bool isOpen() const;
    void open();
    // Closed by the player: remembered as closed.
    void close();
    // The board is closing: it goes with it, remembered as open if it is.
    void closeWithTheBoard();
    // Opens it when it was open at the end of the last session.
    void reopenIfItWasOpen();

    // Null until first opened.
    FiguresWindow* window() const { return window_.get(); }
    // The player's money at the table, kept whether the window is open or not.
    StakeKeeper& money() { return money_; }

    void spinRecorded(int number) override;
    void betJudged(const Judgement& judgement) override;
    void spinPlayed(const PlayedSpin& spin) override;
    void spinUndone(const PlayedSpin& spin) override;
    void spinRedone(const PlayedSpin& spin) override;

    // Refreshes the open window once the handler at work is done: something it shows may have
    // changed, such as the journal.
    void scheduleRefresh();
    // The same for what the lit bet means only: the board locked or freed, a bet picture, the
    // mode or the safe level changed.
    void scheduleAdvice();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // What a refresh pending does, the most asked for.
    enum class Refresh { Nothing, Advice, Everything };
    void schedule(Refresh what);
    void build();
    // Where it opens first: the place remembered, else beside the board.
    void placeFirst();
    void remember(bool open);
    void rememberPlace(QSettings& kept) const;

    FiguresTable& table_;
    QWidget& beside_;
    const Clock& clock_;
    const std::vector<PlayedSpin>& played_;
    StakeKeeper money_;
    std::unique_ptr<FiguresWindow> window_;
    Refresh pending_ = Refresh::Nothing;
    // The place it was left at, where it opens first; none to open beside the board.
    std::optional<QRect> firstPlace_;
    // Until just after it is first shown, when its frame is known.
    bool placing_ = true;
    bool closingWithTheBoard_ = false;
};

}  // namespace kelvash
