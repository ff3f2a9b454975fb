#pragma once
// TKelvash_3, the program's one window: a thin Qt layer that shows what the engine decides and
// hands it the player's clicks and the timers' ticks.

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "controls.h"
#include "error_box.h"
#include "figures_companion.h"
#include "gauge.h"
#include "history_strip.h"
#include "journal_keeper.h"
#include "journal_notice.h"
#include "layout.h"
#include "qt_timers.h"
#include "save_dialog.h"
#include "spin_engine.h"
#include "spin_log.h"
#include "table_dialog.h"

namespace kelvash {

// What the window uses from outside; tests put their own in. A missing one is the real one.
struct WindowServices {
    TimerService* timers = nullptr;  // given: the caller delivers ticks through onTimer()
    const Clock* clock = nullptr;
    ErrorBox* errorBox = nullptr;
    SaveDialog* saveDialog = nullptr;
    std::vector<SessionObserver*> observers{};  // hear what the session does
    // The journal and its record, which follow the window's engine, and whose state the menu and
    // the companion show; none when no journal is kept.
    JournalKeeper* journal = nullptr;
    TableDialog* tableDialog = nullptr;  // where the player names the table, from the menu
};

class TKelvash_3 : public QWidget, public Window, public TickSink, public FiguresTable {
    Q_OBJECT
  public:
    explicit TKelvash_3(const WindowServices& services = {});
    ~TKelvash_3() override;

    const SpinEngine& engine() const { return *engine_; }
    FiguresCompanion& companion() { return *companion_; }
    const HistoryStrip& history() const { return history_; }
    // The window's own timers, when none were given to it.
    const QtTimers* ownTimers() const { return ownTimers_.get(); }

    // A tick of a timer, with the error boundary of every handler.
    void onTimer(TimerId id) override;

    void SaveLogClick();

    // Window
    void showTile(int n, bool lit) override;
    void showBetPicture(BetCode code, bool visible) override;
    void setGaugeProgress(Gauge gauge, int progress) override;
    void enableReCalculate(bool enabled) override;
    void showSliderValue(std::string_view text) override;
    void checkCatchingRows(bool checked) override;
    void enableCatchingRows(bool enabled) override;
    void checkMode1(bool checked) override;
    void showCurrentNumber(std::string_view text) override;
    void pushHistory(int number) override;
    void popHistory(std::optional<int> oldest) override;
    int sliderPosition() const override;

    // FiguresTable: the companion's keys, as the tiles and the menu would do it.
    bool enterSpin(int number) override;
    bool undoSpin() override;
    bool redoSpin() override;
    bool takesSpins() const override;
    QString journalState() const override;
    std::optional<std::filesystem::path> journalFolder() const override;
    Advice advice() const override;

  protected:
    // The menu of a right click; a right click records nothing.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Closing the board ends the session: the companion goes with it, and nothing more is
    // entered from it.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    // The controls by area of the window, then stacked in the order they paint.
    void buildControls();
    void buildHeader();
    void buildBoard();
    void buildBetStrip();
    void buildBottomBar();
    void stackControls();
    void describeControls();
    void finishFirstShow();
    // Label3 as wide as its text.
    void fitLabel3();
    void adviceMayChange();
    // Opens the journal folder in the desktop's file manager, or says that it cannot.
    // Asks the player for the session's table and keeps it with the record.
    void nameTheTable();
    void openJournalFolder();
    // A small, non-modal box: who the program is and what it cannot do.
    void showAbout();
    void journalHealthChanged(const KeptFileHealth& health);
    // Runs a handler of the engine; an error it raises ends it and is shown in the error box.
    template <class Handler>
    void handle(Handler&& handler);
    void showHistoryCell(std::size_t index);

    // Owned services (when none is given).
    std::unique_ptr<QtTimers> ownTimers_;
    SystemClock ownClock_;
    MessageBoxErrorBox ownErrorBox_;
    FileSaveDialog ownSaveDialog_;
    TableNameDialog ownTableDialog_;
    ErrorBox& errorBox_;
    SaveDialog& saveDialog_;
    TableDialog& tableDialog_;
    SpinLogSaver logSaver_{saveDialog_};
    std::unique_ptr<SliderThumbStyle> trackBarStyle_ =
        std::make_unique<SliderThumbStyle>(layout::kTrackBarThumbLength);

    // Controls, in the order they are stacked.
    ShapeControl* Shape2 = nullptr;
    PictureControl* Image38 = nullptr;
    GaugeWidget* CGauge2 = nullptr;
    std::array<PictureControl*, kNumberCount> Image{};  // the unlit tiles
    PictureControl* Image37 = nullptr;
    std::array<PictureControl*, kNumberCount> Num{};  // the lit tiles
    GaugeWidget* CGauge1 = nullptr;
    QLabel* Current_Num = nullptr;
    std::array<PictureControl*, kBetCount> Bet{};
    FlatButton* ReCalculate = nullptr;
    QLabel* Label2 = nullptr;
    ShapeControl* Shape1 = nullptr;
    QLabel* Label3 = nullptr;
    ShapeControl* Shape3 = nullptr;
    ShapeControl* Shape4 = nullptr;
    std::array<QLabel*, HistoryStrip::kCells> His{};
    FlatButton* SaveLog = nullptr;
    QSlider* TrackBar1 = nullptr;
    QCheckBox* CatchingRows = nullptr;
    QRadioButton* Mode1 = nullptr;
    QRadioButton* Mode2 = nullptr;

    HistoryStrip history_;
    std::unique_ptr<SpinEngine> engine_;
    JournalKeeper* journal_ = nullptr;
    // The news that the journal stopped keeping the spins, told once, and that others may
    // change its folder, told once too; built when first needed.
    JournalNotice& notice();
    std::unique_ptr<JournalNotice> journalNotice_;
    bool faultTold_ = false;
    bool riskTold_ = false;
    std::unique_ptr<FiguresCompanion> companion_;
    bool closed_ = false;
    bool painted_ = false;
};

}  // namespace kelvash
