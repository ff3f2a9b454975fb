#include "spin_engine.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <utility>

namespace kelvash {

namespace {

// Bet codes of the reference pick, by PairChoice: the side taken when the flag is 0, else the
// other side of the pair.
struct PairPick {
    BetCode whenClear;
    BetCode whenSet;
};
constexpr std::int32_t kPairs = 3;
constexpr std::array<PairPick, kPairs> kPairPicks{{
    {kBet_19_36, kBet_1_18},  // high/low against RefHigh
    {kBetOdd, kBetEven},      // odd/even against RefOdd
    {kBetBlack, kBetRed},     // black/red against RefBlack
}};

constexpr std::int32_t kRunStep = 6;      // Timer1, Timer3, Timer4, Timer5
constexpr std::int32_t kKeepBetStep = 5;  // Timer2
constexpr std::int32_t kRecalcStep = 4;
constexpr std::int32_t kRecalcOffsets = 4;
constexpr std::int32_t kRaisedSafeLevel = 8;
constexpr std::int32_t kSetSafeLevel = 7;

// What each run draws after seeding the random source on a tick: the step of its gauge, then
// what the tick picks. The recalculation in mode 1 draws its offset first, then the step.
constexpr std::array<SeededDraws, kTimerCount> kSeededDraws{{
    {kRunStep, SeededDraws::kNone},      // Timer1
    {kKeepBetStep, SeededDraws::kNone},  // Timer2
    {kRunStep, kBetCount},               // Timer3
    {kRunStep, kPairs},                  // Timer4
    {kRunStep, kPairs},                  // Timer5
    {kRecalcOffsets, kRecalcStep},       // RecalculateTimer
    {1, SeededDraws::kNone},             // Show_Data does not seed
    {1, SeededDraws::kNone},             // nor does Timer8
}};

// The runs that lock the board: what undo and redo put back as going or not.
constexpr std::array<TimerId, 6> kRuns{TimerId::Timer1, TimerId::Timer2, TimerId::Timer3,
                                       TimerId::Timer4, TimerId::Timer5, TimerId::RecalculateTimer};

// A gauge's progress as the state holds it.
template <class State>
auto& progressOf(State& state, Gauge which) {
    return which == Gauge::CGauge1 ? state.CGauge1Progress : state.CGauge2Progress;
}

// Only the tiles that change reach the window, in number order; a run's end changes 36.
void showTileChanges(Window& window, const std::bitset<kNumberCount>& before,
                     const std::bitset<kNumberCount>& after) {
    const std::bitset<kNumberCount> changed = before ^ after;
    if (changed.any()) {
        window.showTiles(after, changed);
    }
}

SessionState sessionFrom(const StartState& start) {
    if (start.recentSpins.size() > kRecentSpins) {
        throw std::invalid_argument("a session starts with at most 7 recent spins");
    }
    if (start.undoable && !start.keepsEverySpin) {
        throw std::invalid_argument("undo takes spins back from the full list: it keeps them");
    }
    SessionState state;
    state.Mode1Checked = start.mode1Checked;
    state.CatchingRowsChecked = start.catchingRowsChecked;
    state.CatchingRowsEnabled = start.catchingRowsEnabled;
    for (int n : start.recentSpins) {
        if (!isNumber(n)) {
            throw std::invalid_argument("a recent spin is not a number 0..36: " +
                                        std::to_string(n));
        }
        state.NumbersList1.push_back(static_cast<std::uint8_t>(n));
    }
    if (start.keepsEverySpin) {
        state.NumbersList2 = state.NumbersList1;
    }
    return state;
}

}  // namespace

SpinEngine::SpinEngine(Window& window, TimerService& timers, const Clock& clock,
                       const StartState& start)
    : window_(window),
      timers_(timers),
      clock_(clock),
      seeded_(kSeededDraws),
      state_(sessionFrom(start)),
      undoable_(start.undoable),
      keepsEverySpin_(start.keepsEverySpin),
      windowShows_(window.showsAnything()) {
    // The window shows start-up's values.
    showValues(SessionValues{}, false);
    for (int n : start.recentSpins) {
        window_.pushHistory(n);
    }
    timers_.enable(TimerId::Show_Data);
    timers_.enable(TimerId::Timer8);
    holdTimer8WhileIdle();
}

void SpinEngine::addObserver(SessionObserver* observer) {
    if (observer != nullptr) {
        observers_.push_back(observer);
    }
}

template <class Call>
void SpinEngine::tellObservers(Call call) {
    for (SessionObserver* observer : observers_) {
        call(*observer);
    }
}

// ---- what the player does ----

void SpinEngine::clickTile(int n) {
    lastClick_ = {};
    if (!isNumber(n) || !state_.litTiles[static_cast<std::size_t>(n)]) {
        return;
    }
    // Num_Click takes the click unless Timer1 or Timer2 runs, and PredictionClick records it
    // unless any calculation runs: only a click that records a spin can be undone. Nothing the
    // click does before those tests starts or stops a timer, so one look at them serves both.
    const TimerSet running = timers_.enabledTimers();
    if (undoable_ && (running & kCalculationTimerSet).none()) {
        keepUndoPoint();
    }
    Num_Click(n, running);
    if (clickPlays_) {
        finishPlayed();
    }
}

void SpinEngine::keepUndoPoint() {
    undo_.push_back(checkpoint());
    redo_.clear();
}

void SpinEngine::keepPlayed(std::uint8_t spin) {
    const std::uint32_t now = clock_.secondsSince1970();
    played_.push_back({now, utcOffsetAt(now), spin, state_.shownBet(), std::nullopt, std::nullopt});
    clickPlays_ = true;
}

void SpinEngine::finishPlayed() {
    clickPlays_ = false;
    if (stakeSource_) {
        played_.back().stake = stakeSource_(played_.back());
    }
    tellObservers([this](SessionObserver& o) { o.spinPlayed(played_.back()); });
}

void SpinEngine::clickReCalculate() {
    if (state_.ReCalculateEnabled) {
        ReCalculateClick();
    }
}

void SpinEngine::clickMode1() {
    if (state_.Mode1Checked) {
        return;
    }
    state_.Mode1Checked = true;
    window_.checkMode1(true);
    Mode1Click();
}

void SpinEngine::clickMode2() {
    if (!state_.Mode1Checked) {
        return;
    }
    state_.Mode1Checked = false;
    window_.checkMode1(false);
    Mode2Click();
}

void SpinEngine::clickCatchingRows() {
    if (state_.CatchingRowsEnabled) {
        setCatchingRowsChecked(!state_.CatchingRowsChecked);
    }
}

// ---- spin entry ----

void SpinEngine::Num_Click(int n, TimerSet running) {
    if (!isNumber(n) || running[timerIndex(TimerId::Timer1)] ||
        running[timerIndex(TimerId::Timer2)]) {
        return;
    }
    state_.Current_Num = n;
    All_DisabledClick();
    setTileLit(n, true);
    PredictionClick(running);
}

void SpinEngine::All_DisabledClick() {
    setAllTilesLit(false);
}

void SpinEngine::All_EnabledClick() {
    setAllTilesLit(true);
}

void SpinEngine::PredictionClick(TimerSet running) {
    if ((running & kCalculationTimerSet).none()) {
        const auto spin = static_cast<std::uint8_t>(state_.Current_Num);
        SpinList& recent = state_.NumbersList1;
        if (recent.size() < kRecentSpins) {
            recent.push_back(spin);
        } else {
            // The oldest line goes: the list holds the last seven. Moved through a copy of its
            // own size, which the compiler does in a few loads and stores.
            std::array<std::uint8_t, kRecentSpins> kept{};
            std::copy_n(recent.begin() + 1, kRecentSpins - 1, kept.begin());
            kept.back() = spin;
            std::copy_n(kept.begin(), kRecentSpins, recent.begin());
        }
        if (keepsEverySpin_) {
            state_.NumbersList2.push_back(spin);
        }
        if (windowShows_) {
            window_.pushHistory(state_.Current_Num);
        }
        if (undoable_) {
            keepPlayed(spin);
        }
        lastClick_.recorded = true;
        tellObservers([this](SessionObserver& o) { o.spinRecorded(state_.Current_Num); });
    }
    if (state_.Mode1Checked) {
        ProcessorClick();
    } else {
        Processor2Click();
    }
}

// ---- the processors ----

void SpinEngine::ProcessorClick() {
    judge(TimerId::Timer3, TimerId::Timer1);
}

void SpinEngine::Processor2Click() {
    DefineBetsClick();
    if (state_.NumbersList1.size() < kRecentSpins) {
        startRun(TimerId::Timer5);
        return;
    }
    judge(TimerId::Timer5, TimerId::Timer4);
}

void SpinEngine::DefineBetsClick() {
    if (state_.NumbersList1.empty()) {
        return;  // the empty first line matches none of the 37 texts
    }
    const Flags flags = NumberFlags(state_.NumbersList1.front());
    state_.RefHigh = flags.high;
    state_.RefOdd = flags.odd;
    state_.RefBlack = flags.black;
}

void SpinEngine::judge(TimerId waiting, TimerId betting) {
    const int n = state_.Current_Num;
    if (!isNumber(n)) {
        return;
    }
    // BetWins is false for zero and for a code that names no bet: both count as a miss.
    const bool won = BetWins(state_.Current_Bet, n);
    if (won) {
        ++state_.Wins;
        state_.Miss = 0;
    } else {
        ++state_.Miss;
    }
    if (clickPlays_ && isBetCode(played_.back().litBet)) {
        played_.back().won = won;
    }
    lastClick_.judgement = Judgement{n, state_.Current_Bet, won};
    tellObservers([this](SessionObserver& o) { o.betJudged(*lastClick_.judgement); });
    // Miss is compared after its change: after a win, whether SafeLevel is above 0.
    if (state_.Miss < state_.SafeLevel) {
        startRun(waiting);
    } else if (won && state_.CatchingRowsChecked) {
        startRun(TimerId::Timer2);
    } else {
        startRun(betting);
    }
}

void SpinEngine::startRun(TimerId run) {
    timers_.enable(run);
    lastClick_.run = run;
    tellObservers([run](SessionObserver& o) { o.runChosen(run); });
}

// ---- the runs ----

void SpinEngine::onTimer(TimerId id) {
    switch (id) {
        case TimerId::Timer1:
            return Timer1Timer();
        case TimerId::Timer2:
            return Timer2Timer();
        case TimerId::Timer3:
            return Timer3Timer();
        case TimerId::Timer4:
            return Timer4Timer();
        case TimerId::Timer5:
            return Timer5Timer();
        case TimerId::RecalculateTimer:
            return RecalculateTimerTimer();
        case TimerId::Show_Data:
            return Show_DataTimer();
        case TimerId::Timer8:
            return Timer8Timer();
    }
}

void SpinEngine::Timer1Timer() {
    const bool last = stepTicks(
        TimerId::Timer1, Gauge::CGauge1, [this] { openCalculationTick(); },
        [this](std::uint32_t second) {
            state_.Current_Bet = kBetRed;
            return seedAndDraw(TimerId::Timer1, second).first;
        });
    if (!last) {
        return;
    }
    setReCalculateEnabled(true);
    Show_BetsClick();
    stopRun(TimerId::Timer1, Gauge::CGauge1);
    All_EnabledClick();
}

void SpinEngine::Timer2Timer() {
    const bool last = stepTicks(
        TimerId::Timer2, Gauge::CGauge1,
        [this] {
            // The one run that disables the button before it hides the bets, and steps by 5.
            setReCalculateEnabled(false);
            Hide_BetsClick();
        },
        [this](std::uint32_t second) { return seedAndDraw(TimerId::Timer2, second).first; });
    if (!last) {
        return;
    }
    setReCalculateEnabled(true);
    stopRun(TimerId::Timer2, Gauge::CGauge1);
    Show_BetsClick();
    All_EnabledClick();
}

void SpinEngine::Timer3Timer() {
    const bool last = stepTicks(
        TimerId::Timer3, Gauge::CGauge1, [this] { openCalculationTick(); },
        [this](std::uint32_t second) {
            const SeededDraws::Draws draws = seedAndDraw(TimerId::Timer3, second);
            BetCode bet = draws.second + state_.RecalcOffset;
            if (bet > kBet_19_36) {
                bet -= kBetCount;
            }
            state_.Current_Bet = bet;
            return draws.first;
        });
    if (!last) {
        return;
    }
    setReCalculateEnabled(true);
    stopRun(TimerId::Timer3, Gauge::CGauge1);
    All_EnabledClick();
}

void SpinEngine::Timer4Timer() {
    if (!referenceRunTicks(TimerId::Timer4)) {
        return;
    }
    Show_BetsClick();
    setReCalculateEnabled(true);
    stopRun(TimerId::Timer4, Gauge::CGauge1);
    All_EnabledClick();
}

void SpinEngine::Timer5Timer() {
    if (!referenceRunTicks(TimerId::Timer5)) {
        return;
    }
    setReCalculateEnabled(true);
    stopRun(TimerId::Timer5, Gauge::CGauge1);
    All_EnabledClick();
}

void SpinEngine::openCalculationTick() {
    Hide_BetsClick();
    setReCalculateEnabled(false);
}

bool SpinEngine::referenceRunTicks(TimerId run) {
    const bool last = stepTicks(
        run, Gauge::CGauge1, [this] { openCalculationTick(); },
        [this, run](std::uint32_t second) {
            const SeededDraws::Draws draws = seedAndDraw(run, second);
            state_.PairChoice = draws.second;
            return draws.first;
        });
    if (last) {
        state_.Current_Bet = referencePick();
    }
    return last;
}

BetCode SpinEngine::referencePick() const {
    const std::array<std::int32_t, kPairs> flags{state_.RefHigh, state_.RefOdd, state_.RefBlack};
    const auto pair = static_cast<std::size_t>(state_.PairChoice);
    const PairPick pick = kPairPicks[pair];
    return flags[pair] == 0 ? pick.whenClear : pick.whenSet;
}

// A run's tick opens as every tick of the run does (hiding the bets, disabling the button: after
// the first, nothing in the run undoes that), then seeds the random source from the clock's
// second, draws and sets its values from those draws, and its gauge takes the step drawn. So
// the ticks after it in that second each repeat it but for the gauge, until one fills it: as far
// as the timers let this handler go on by itself, it does those ticks at once, and so through
// the seconds it may cross, one seeding and one sum of steps a second.
template <class Open, class Draw>
bool SpinEngine::stepTicks(TimerId run, Gauge gauge, Open open, Draw draw) {
    // With a window each step is shown: the span then holds the given tick alone.
    TickSpan span = windowShows_ ? TickSpan{} : timers_.ticksAlone(run);
    const std::uint32_t firstSecond = clock_.secondsSince1970();
    open();
    std::int32_t progress = progressOf(state_, gauge);
    std::int32_t step = 0;
    for (;;) {
        step = draw(firstSecond + span.secondsOn());
        const std::int32_t ticks = span.inSecond();
        const std::int32_t toTop = kGaugeMax - progress;
        if (ticks * step >= toTop) {
            // One of them fills the gauge: that tick is the run's last.
            span.moveOn((toTop + step - 1) / step - 1);
            showGauge(gauge, kGaugeMax);
            if (span.taken() > 0) {
                timers_.tookTicks(run, span.taken());
            }
            return true;
        }
        progress += ticks * step;
        span.moveOn(ticks - 1);
        if (!span.hasLater()) {
            break;
        }
        span.moveToNextSecond();
    }
    showGauge(gauge, progress);
    if (span.taken() > 0) {
        timers_.tookTicks(run, span.taken());
    }
    repeatsUntilNextSecond(run, gauge, step);
    return false;
}

// Such a tick sets every value from the session and the clock's second alone, but for the
// gauge: the next ticks in that second each move the gauge by the same step and do nothing else
// until one fills it. With no step none of them changes anything. With a step the timers may
// pass over those that leave the gauge below its top, and the gauge takes their steps at once;
// not while a window shows each one.
void SpinEngine::repeatsUntilNextSecond(TimerId run, Gauge gauge, std::int32_t step) {
    if (step == 0) {
        timers_.idleUntilNextSecond(run);
        return;
    }
    if (windowShows_) {
        return;
    }
    std::int32_t& progress = progressOf(state_, gauge);
    const std::int32_t belowTop = (kGaugeMax - 1 - progress) / step;
    if (belowTop > 0) {
        progress += timers_.passOverRepeats(run, belowTop) * step;
    }
}

void SpinEngine::stopRun(TimerId id, Gauge gauge) {
    timers_.disable(id);
    setGauge(gauge, kGaugeMin);
}

void SpinEngine::RecalculateTimerTimer() {
    All_DisabledClick();
    const bool seeded = state_.Mode1Checked;
    std::int32_t step = 0;
    if (seeded) {
        const SeededDraws::Draws draws =
            seedAndDraw(TimerId::RecalculateTimer, clock_.secondsSince1970());
        state_.RecalcOffset = draws.first;
        step = draws.second;
    } else {
        // Forgets the recent spins: the warm-up starts again. No seeding here.
        state_.NumbersList1.clear();
        step = random_.draw(kRecalcStep);
    }
    addStep(Gauge::CGauge2, step);
    if (gaugeFull(Gauge::CGauge2)) {
        stopRun(TimerId::RecalculateTimer, Gauge::CGauge2);
        All_EnabledClick();
    } else if (seeded) {
        repeatsUntilNextSecond(TimerId::RecalculateTimer, Gauge::CGauge2, step);
    }
}

void SpinEngine::ReCalculateClick() {
    if (running(TimerId::RecalculateTimer) || running(TimerId::Timer1) ||
        running(TimerId::Timer2)) {
        return;
    }
    timers_.enable(TimerId::RecalculateTimer);
}

void SpinEngine::Show_BetsClick() {
    if (isBetCode(state_.Current_Bet)) {
        setBetVisible(state_.Current_Bet, true);
    }
}

void SpinEngine::Hide_BetsClick() {
    if (!windowShows_) {
        state_.betVisible.reset();  // every picture hidden at once: no window hears of each
        return;
    }
    // Each shown picture hidden in code order; most ticks of a run find none.
    for (auto shown = state_.betVisible.to_ulong(); shown != 0; shown &= shown - 1) {
        setBetVisible(std::countr_zero(shown), false);
    }
}

// ---- the options ----

void SpinEngine::Mode1Click() {
    setCatchingRowsEnabled(true);
}

void SpinEngine::Mode2Click() {
    setCatchingRowsChecked(false);
    setCatchingRowsEnabled(false);
}

void SpinEngine::CatchingRowsClick() {
    setCatchingRowsChecked(false);
}

void SpinEngine::TrackBar1Change() {
    // The position is shown but not used: any change of the slider sets the threshold to 7.
    state_.SafeLevel = kSetSafeLevel;
    holdTimer8WhileIdle();
    std::string text = std::to_string(window_.sliderPosition());
    if (state_.sliderValueText != text) {
        state_.sliderValueText = std::move(text);
        window_.showSliderValue(state_.sliderValueText);
    }
}

void SpinEngine::Timer8Timer() {
    if (state_.SafeLevel > 0) {
        state_.SafeLevel = kRaisedSafeLevel;
    }
    holdTimer8WhileIdle();
}

// Timer8's tick changes SafeLevel only when it is above 0 and not yet raised: at any other
// value the timers may pass over its ticks, until the slider or an undo sets such a value.
void SpinEngine::holdTimer8WhileIdle() {
    if (state_.SafeLevel > 0 && state_.SafeLevel != kRaisedSafeLevel) {
        timers_.releaseTicks(TimerId::Timer8);
    } else {
        timers_.holdTicks(TimerId::Timer8);
    }
}

// The label lags the entered number by up to one tick; the window hears of it only when its
// text changes.
void SpinEngine::Show_DataTimer() {
    const std::string_view text = numberText(state_.Current_Num);
    if (state_.currentNumberText != text) {
        state_.currentNumberText = text;
        window_.showCurrentNumber(text);
    }
}

// ---- undo and redo ----

bool SpinEngine::boardUnlocked() const {
    return !calculationRunning(timers_) && !running(TimerId::RecalculateTimer);
}

bool SpinEngine::canUndo() const {
    return boardUnlocked() && !undo_.empty();
}

bool SpinEngine::canRedo() const {
    return boardUnlocked() && !redo_.empty();
}

std::optional<int> SpinEngine::undoableSpin() const {
    if (!canUndo()) {
        return std::nullopt;
    }
    return state_.NumbersList2.back();
}

std::optional<int> SpinEngine::redoableSpin() const {
    if (!canRedo()) {
        return std::nullopt;
    }
    return redo_.back().spin.number;
}

bool SpinEngine::undo() {
    if (!canUndo()) {
        return false;
    }
    redo_.push_back({checkpoint(), played_.back()});
    played_.pop_back();
    const Checkpoint before = std::move(undo_.back());
    undo_.pop_back();
    state_.NumbersList2.pop_back();
    window_.popHistory(oldestShown());
    restore(before);
    tellObservers([this](SessionObserver& o) { o.spinUndone(redo_.back().spin); });
    return true;
}

bool SpinEngine::redo() {
    if (!canRedo()) {
        return false;
    }
    // Undoing the redo comes back to what is shown now.
    undo_.push_back(checkpoint());
    const TakenBack next = std::move(redo_.back());
    redo_.pop_back();
    state_.NumbersList2.push_back(next.spin.number);
    played_.push_back(next.spin);
    window_.pushHistory(next.spin.number);
    restore(next.after);
    tellObservers([this](SessionObserver& o) { o.spinRedone(played_.back()); });
    return true;
}

SpinEngine::Checkpoint SpinEngine::checkpoint() const {
    Checkpoint point{state_, random_, {}};
    for (TimerId id : kRuns) {
        point.runs.set(timerIndex(id), running(id));
    }
    return point;
}

void SpinEngine::restore(const Checkpoint& point) {
    const SessionValues before = state_;
    static_cast<SessionValues&>(state_) = point.values;
    random_ = point.random;
    holdTimer8WhileIdle();
    showValues(before, false);
    for (TimerId id : kRuns) {
        const bool wanted = point.runs.test(timerIndex(id));
        if (wanted && !running(id)) {
            timers_.enable(id);
        } else if (!wanted && running(id)) {
            timers_.disable(id);
        }
    }
}

void SpinEngine::showValues(const SessionValues& shown, bool everything) {
    const SessionValues& now = state_;
    const auto differs = [everything](const auto& was, const auto& is) {
        return everything || was != is;
    };
    if (everything) {
        window_.showTiles(now.litTiles, std::bitset<kNumberCount>{}.set());
    } else {
        showTileChanges(window_, shown.litTiles, now.litTiles);
    }
    for (BetCode code = 0; code < kBetCount; ++code) {
        const auto index = static_cast<std::size_t>(code);
        if (differs(shown.betVisible.test(index), now.betVisible.test(index))) {
            window_.showBetPicture(code, now.betVisible.test(index));
        }
    }
    if (differs(shown.CGauge1Progress, now.CGauge1Progress)) {
        window_.setGaugeProgress(Gauge::CGauge1, now.CGauge1Progress);
    }
    if (differs(shown.CGauge2Progress, now.CGauge2Progress)) {
        window_.setGaugeProgress(Gauge::CGauge2, now.CGauge2Progress);
    }
    if (differs(shown.ReCalculateEnabled, now.ReCalculateEnabled)) {
        window_.enableReCalculate(now.ReCalculateEnabled);
    }
    if (differs(shown.sliderValueText, now.sliderValueText)) {
        window_.showSliderValue(now.sliderValueText);
    }
    if (differs(shown.CatchingRowsChecked, now.CatchingRowsChecked)) {
        window_.checkCatchingRows(now.CatchingRowsChecked);
    }
    if (differs(shown.CatchingRowsEnabled, now.CatchingRowsEnabled)) {
        window_.enableCatchingRows(now.CatchingRowsEnabled);
    }
    if (differs(shown.Mode1Checked, now.Mode1Checked)) {
        window_.checkMode1(now.Mode1Checked);
    }
    if (differs(shown.currentNumberText, now.currentNumberText)) {
        window_.showCurrentNumber(now.currentNumberText);
    }
}

std::optional<int> SpinEngine::oldestShown() const {
    const SpinList& all = state_.NumbersList2;
    if (all.size() < kHistoryCells) {
        return std::nullopt;
    }
    return all[all.size() - kHistoryCells];
}

// ---- state the window shows ----

SeededDraws::Draws SpinEngine::seedAndDraw(TimerId run, std::uint32_t second) {
    return seeded_[timerIndex(run)].draw(random_, second);
}

void SpinEngine::addStep(Gauge which, std::int32_t step) {
    // A drawn step is never negative, and the gauge never below its bottom: only its top can be
    // passed.
    showGauge(which, std::min(progressOf(state_, which) + step, kGaugeMax));
}

bool SpinEngine::gaugeFull(Gauge which) const {
    return progressOf(state_, which) == kGaugeMax;
}

void SpinEngine::setGauge(Gauge which, std::int32_t progress) {
    showGauge(which, clampProgress(progress));
}

// Each setter tells a window that shows the value of a change, and only of a change; with no
// window to tell, the value is only stored.
void SpinEngine::showGauge(Gauge which, std::int32_t progress) {
    std::int32_t& field = progressOf(state_, which);
    if (windowShows_ && field != progress) {
        window_.setGaugeProgress(which, progress);
    }
    field = progress;
}

void SpinEngine::setTileLit(int n, bool lit) {
    const auto index = static_cast<std::size_t>(n);
    if (windowShows_ && state_.litTiles[index] != lit) {
        window_.showTile(n, lit);
    }
    state_.litTiles[index] = lit;
}

void SpinEngine::setAllTilesLit(bool lit) {
    const auto target = lit ? std::bitset<kNumberCount>{}.set() : std::bitset<kNumberCount>{};
    const auto before = std::exchange(state_.litTiles, target);
    if (windowShows_) {
        showTileChanges(window_, before, target);
    }
}

void SpinEngine::setBetVisible(BetCode code, bool visible) {
    const auto index = static_cast<std::size_t>(code);
    if (windowShows_ && state_.betVisible[index] != visible) {
        window_.showBetPicture(code, visible);
    }
    state_.betVisible[index] = visible;
}

void SpinEngine::setReCalculateEnabled(bool enabled) {
    if (windowShows_ && state_.ReCalculateEnabled != enabled) {
        window_.enableReCalculate(enabled);
    }
    state_.ReCalculateEnabled = enabled;
}

// The check box runs its handler on every change of its state, and only then.
void SpinEngine::setCatchingRowsChecked(bool checked) {
    if (state_.CatchingRowsChecked == checked) {
        return;
    }
    state_.CatchingRowsChecked = checked;
    window_.checkCatchingRows(checked);
    CatchingRowsClick();
}

void SpinEngine::setCatchingRowsEnabled(bool enabled) {
    if (state_.CatchingRowsEnabled != enabled) {
        state_.CatchingRowsEnabled = enabled;
        window_.enableCatchingRows(enabled);
    }
}

}  // namespace kelvash
