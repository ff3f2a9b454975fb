/*
 * Shows a session's spins as figures on tabbed pages and takes typed spins for the board.
 * refresh() is the centre: it adds the spins not yet counted, from the list played_ points at, to
 * figures_ and the chart, and then the show methods write the rows. played_ points at the live
 * session or at a past one held in past_; a switch between them clears the figures and counts from
 * the first spin. Typed numbers go to the table at once or wait in queued_, which a timer feeds to
 * the board. The build methods make the widgets that the show methods write to, so they must run
 * before the first refresh().
 */
#include "figures_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "absence_board.h"
#include "chart_view.h"
#include "companion_look.h"
#include "desktop_notification.h"
#include "distance_chart.h"
#include "fonts.h"
#include "kept_settings.h"
#include "money_page.h"
#include "page_rows.h"
#include "sessions_page.h"
#include "wheel_picture.h"

namespace kelvash {

namespace {

// The tabs' room either side of their names, narrower than the style's, so that all six pages'
// tabs show at once beside the board on a 1366x768 screen at 1.5 times.
class NarrowTabs final : public QProxyStyle {
  public:
    // Only the space added to a tab's width is replaced; any other metric is passed on, so the
    // tabs otherwise keep the look of the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) {
            return kTabSpace;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

  private:
    static constexpr int kTabSpace = 6;
};

}  // namespace

namespace {

constexpr int kSecondsAMinute = 60;
// How often, in milliseconds, waitTimer_ and queueTimer_ ask the table whether it takes spins.
// This window polls for that, five times a second while a timer runs.
constexpr int kWaitLookMs = 200;
// An arc's chance counted in no more steps than this is shown at once, within the spin's refresh.
constexpr double kQuickArcWork = 1e5;
// The entry line takes a table's history display at once, hundreds of numbers; a line that fills
// it may have been cut short by the line, and is refused rather than entered wrong.
constexpr int kLongestEntry = 2000;
// The longest absence the alert may be set to wait for.
constexpr int kLongestAlert = 9999;
// The player's choices on the Wheel page, kept between sessions.
const QString kHeatKey = QStringLiteral("figures/wheel/heat");
// These names are what is stored: a renamed key no longer finds the player's earlier choice, and
// the fallback given where it is read takes its place.
const QString kAlertOnKey = QStringLiteral("figures/alert/on");
const QString kAlertDesktopKey = QStringLiteral("figures/alert/desktop");
const QString kAlertNumberKey = QStringLiteral("figures/alert/number");
const QString kAlertSectorKey = QStringLiteral("figures/alert/sector");
const QString kAlertEvenMoneyKey = QStringLiteral("figures/alert/even_money");
// The platform's keys for redo, and both that players know, whichever the platform names.
QList<QKeySequence> redoKeys() {
    // The redo action and eventFilter() both use this list, so that a key that redoes a spin is
    // also one the entry line gives up. A key added in only one of the two places would work or
    // not depending on the focus.
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key :
         {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}) {
        if (!keys.contains(key)) {
            keys.append(key);
        }
    }
    return keys;
}

// How many numbers have `value`.
int tiedWith(const std::array<std::int64_t, kNumberCount>& values, std::int64_t value) {
    // The callers here pass a value taken from the array itself, so the result is at least 1, and
    // 1 means that no other number ties with it.
    return static_cast<int>(std::count(values.begin(), values.end(), value));
}

// Indexed by the number itself, zero included: since[17] is the spins since 17 came. The absence
// board and tiedWith() rely on one place for each number.
std::array<std::int64_t, kNumberCount> sinceEachNumber(const Absences& absences) {
    std::array<std::int64_t, kNumberCount> since{};
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        since[static_cast<std::size_t>(n)] = absences.sinceNumber(n);
    }
    return since;
}

QString explained(Figure figure) {
    return QString::fromStdString(explanation(figure));
}

// The enumerator's value is the place of its row in rows_.
std::size_t at(FiguresWindow::Shown shown) {
    return static_cast<std::size_t>(shown);
}

// The bets in the order the page lists them: the even-money pairs, the dozens, the columns.
constexpr std::array<Group, kGroupCount> kGroups{
    Group::Low,    Group::High,   Group::Even,   Group::Odd,     Group::Red,     Group::Black,
    Group::Dozen1, Group::Dozen2, Group::Dozen3, Group::Column1, Group::Column2, Group::Column3};

}  // namespace

// played_ starts at the live session. The window may be built well into a session, so the
// constructor must end with a refresh() over the spins already played, after every page has been
// built.
FiguresWindow::FiguresWindow(FiguresTable& table, const std::vector<PlayedSpin>& played,
                             const Clock& clock, StakeKeeper& money, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      table_(table),
      live_(played),
      played_(&live_),
      clock_(clock),
      worked_(*this, kFigureCount) {
    setObjectName(QStringLiteral("SessionFigures"));
    setWindowTitle(QStringLiteral("Session figures"));
    setAccessibleName(windowTitle());
    setFont(fonts::font(fonts::kDefaultPixels + 1, false));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, look::kBackground);
    colours.setColor(QPalette::WindowText, look::kText);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* column = new QVBoxLayout(this);
    buildEntry(column);
    pages_ = new QTabWidget;
    pages_->setDocumentMode(true);
    // QWidget::setStyle() does not take ownership, so the window is made the style's parent and
    // deletes it. It is set on the tab bar alone: the pages keep their own style.
    auto* tabStyle = new NarrowTabs;
    tabStyle->setParent(this);
    pages_->tabBar()->setStyle(tabStyle);
    column->addWidget(pages_, 1);
    // The order of these calls is the order of the tabs. Now has to stay first, because opening a
    // past session turns to page 0 to show its figures.
    buildNow();
    buildRecord();
    buildAbsences();
    buildWheel();
    buildMoney(money);
    buildSessions();

    auto* undo = new QAction(QStringLiteral("Undo the last spin"), this);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] {
        if (!table_.undoSpin()) {
            refuse(QStringLiteral("Nothing to undo now: wait until the calculation ends."));
        }
    });
    auto* redo = new QAction(QStringLiteral("Redo the spin taken back"), this);
    redo->setShortcuts(redoKeys());
    connect(redo, &QAction::triggered, this, [this] {
        if (!table_.redoSpin()) {
            refuse(QStringLiteral("Nothing to redo now."));
        }
    });
    // An action's shortcut is live only once a widget holds the action. Held by the window, both
    // work while it is active; the entry line, which would take the keys for its own text, gives
    // them up in eventFilter().
    addAction(undo);
    addAction(redo);

    // Runs after the board refused a single typed spin. The first look that finds the board free
    // takes the hint away, and refuse() stops the timer with it. The number is not sent for the
    // player: it stays in the entry line until Enter is pressed again.
    waitTimer_ = new QTimer(this);
    waitTimer_->setObjectName(QStringLiteral("WaitLook"));
    waitTimer_->setInterval(kWaitLookMs);
    connect(waitTimer_, &QTimer::timeout, this, [this] {
        if (table_.takesSpins()) {
            refuse({});
        }
    });
    // Single shot, and started anew by scheduleClock() with the time left to the next full minute,
    // so that small delays of one tick do not add up over a long session.
    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    connect(minuteTimer_, &QTimer::timeout, this, [this] {
        showSession();
        scheduleClock();
    });
    refresh();
}

// Makes a scrolling tab and returns the layout its rows go into. `title` is the tab's text, where
// & marks the letter for Alt; `name` is only the object name. The tab widget owns the scroll area
// and that owns the inner widget, so callers delete nothing. pages_ must exist before the first
// call.
QVBoxLayout* FiguresWindow::addPage(const QString& title, const QString& name) {
    auto* inner = new QWidget;
    auto* page = new QVBoxLayout(inner);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(name);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    // The rows wrap to the width: a page scrolls down, never sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    pages_->addTab(scroll, title);
    return page;
}

// A row has to be added before setRow() or figure() is called with its key, since both go straight
// to the value label that newRow() makes. Adding the same key twice would leave the first row on
// the page, no longer updated.
void FiguresWindow::addRow(QVBoxLayout* page, Shown shown, const QString& name,
                           const QString& explanation) {
    rows_[at(shown)] = newRow(page, name, explanation, Told::OnAsk);
}

// Here the explanation is looked up by the figure, so a caller gives only the name and how the
// explanation is told.
void FiguresWindow::addRow(QVBoxLayout* page, Figure figure, const QString& name, Told told) {
    figureRows_[static_cast<std::size_t>(figure)] = newRow(page, name, explained(figure), told);
}

void FiguresWindow::setRow(Figure figure, const QString& value) {
    figureRows_[static_cast<std::size_t>(figure)].value->setText(value);
}

// Reads back the text as the label now has it, which is what the last refresh, or the last
// calculation to finish, wrote there.
QString FiguresWindow::figure(Figure figure) const {
    return figureRows_[static_cast<std::size_t>(figure)].value->text();
}

void FiguresWindow::setRow(Shown shown, const QString& value) {
    rows_[at(shown)].value->setText(value);
}

QString FiguresWindow::figure(Shown shown) const {
    return rows_[at(shown)].value->text();
}

QString FiguresWindow::figure(Group group) const {
    return groupRows_[static_cast<std::size_t>(group)].value->text();
}

QString FiguresWindow::figure(Sector sector) const {
    return sectorRows_[static_cast<std::size_t>(sector)].value->text();
}

// `reach` counts from 1, one more than the index: reach 1 is row 0. A reach with no row makes at()
// throw std::out_of_range, and so does 0, because -1 turns into the largest std::size_t.
QString FiguresWindow::neighbourhoodName(int reach) const {
    return neighbourRows_.at(static_cast<std::size_t>(reach - 1)).name->text();
}

QString FiguresWindow::neighbourhood(int reach) const {
    return neighbourRows_.at(static_cast<std::size_t>(reach - 1)).value->text();
}

QString FiguresWindow::alertNote() const {
    return alertNote_->text();
}

// A wrapped line across the page with no name beside it. The caller sets its text: at once where
// the sentence is fixed, or at each refresh through a kept pointer, as with verdict_.
QLabel* FiguresWindow::plainLine(QVBoxLayout* page, const QString& explanation) {
    QLabel* label = wrapped();
    explain(label, explanation);
    page->addWidget(label);
    return label;
}

// Builds what stands above the tabs, from top to bottom: the entry line, its hint, the queue, the
// past session's row and the alert's note. All but the entry line start hidden and so take no room
// in the layout until they have something to say.
void FiguresWindow::buildEntry(QVBoxLayout* column) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Enter a spin:"));
    entry_ = new QLineEdit;
    entry_->setObjectName(QStringLiteral("SpinEntry"));
    entry_->setAccessibleName(QStringLiteral("Enter a spin"));
    explain(entry_,
            QStringLiteral(
                "Type the number that came, 0 to 36, and press Enter: it is entered as a click on "
                "its tile would enter it. Several at once, oldest first, such as the table's "
                "last results (\"17 4 32 0 15\"), are entered in turn as the board frees."));
    // Room for a table's whole history display, typed or pasted.
    entry_->setMaxLength(kLongestEntry);
    entry_->setMinimumWidth(48);
    entry_->setMaximumWidth(200);
    // Lets eventFilter() see the line's key events before the line itself does.
    entry_->installEventFilter(this);
    label->setBuddy(entry_);
    connect(entry_, &QLineEdit::returnPressed, this, &FiguresWindow::enterTyped);
    // A hint is about the text it refused: a new text takes it away.
    connect(entry_, &QLineEdit::textEdited, this, [this] { refuse({}); });
    row->addWidget(label);
    row->addWidget(entry_);
    row->addStretch(1);
    column->addLayout(row);
    hint_ = wrapped();
    hint_->setObjectName(QStringLiteral("EntryHint"));
    hint_->setFont(fonts::font(fonts::kDefaultPixels + 1, true));
    QPalette colours = hint_->palette();
    colours.setColor(QPalette::WindowText, look::kHintText);
    hint_->setPalette(colours);
    hint_->hide();
    column->addWidget(hint_);

    // One widget holds both the line and its button, so that feedQueue() can show or hide them
    // together.
    queueRow_ = new QWidget;
    auto* queue = new QHBoxLayout(queueRow_);
    queue->setContentsMargins(0, 0, 0, 0);
    queueLine_ = wrapped();
    queueLine_->setObjectName(QStringLiteral("SpinQueue"));
    queueLine_->setAccessibleName(QStringLiteral("Spins waiting for the board"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("CancelQueue"));
    cancel->setAccessibleName(QStringLiteral("Enter none of the spins waiting"));
    connect(cancel, &QPushButton::clicked, this, &FiguresWindow::cancelQueue);
    queue->addWidget(queueLine_, 1);
    queue->addWidget(cancel);
    queueRow_->hide();
    column->addWidget(queueRow_);
    // Not started here: feedQueue() starts it when spins are left waiting and stops it when none
    // are.
    queueTimer_ = new QTimer(this);
    queueTimer_->setObjectName(QStringLiteral("QueueLook"));
    queueTimer_->setInterval(kWaitLookMs);
    connect(queueTimer_, &QTimer::timeout, this, &FiguresWindow::feedQueue);
    // Seen only while a past session is shown: showPastSession() brings it up, and its button
    // leads to showThisSession(), which hides it again.
    pastRow_ = new QWidget;
    auto* past = new QHBoxLayout(pastRow_);
    past->setContentsMargins(0, 0, 0, 0);
    pastLine_ = wrapped();
    pastLine_->setObjectName(QStringLiteral("PastSession"));
    pastLine_->setFont(fonts::font(fonts::kDefaultPixels + 1, true));
    auto* back = new QPushButton(QStringLiteral("&Back to this session"));
    back->setObjectName(QStringLiteral("BackToThisSession"));
    connect(back, &QPushButton::clicked, this, &FiguresWindow::showThisSession);
    past->addWidget(pastLine_, 1);
    past->addWidget(back);
    pastRow_->hide();
    column->addWidget(pastRow_);
    // Above the pages, so that it is seen whichever page is open.
    alertNote_ = wrapped();
    alertNote_->setObjectName(QStringLiteral("AlertNote"));
    alertNote_->setFont(fonts::font(fonts::kDefaultPixels + 1, true));
    alertNote_->setAccessibleName(QStringLiteral("Away longer than you set"));
    alertNote_->hide();
    column->addWidget(alertNote_);
}

void FiguresWindow::buildNow() {
    QVBoxLayout* page = addPage(QStringLiteral("&Now"), QStringLiteral("NowPage"));
    addRow(page, Shown::Advice, QStringLiteral("The lit bet"),
           QStringLiteral("What the bet lit on the board means for the next spin."));
    addRow(page, Shown::Headline, QStringLiteral("So far"),
           QStringLiteral("How the judged bets fare against what chance alone gives."));
    addRow(page, Figure::HitsAndMisses, QStringLiteral("Bets"), Told::OnAsk);
    addRow(page, Figure::NetUnits, QStringLiteral("Net units"), Told::OnAsk);
    addRow(page, Figure::CurrentMissRun, QStringLiteral("Losing run now"), Told::OnAsk);
    addRow(page, Figure::LongestMissRun, QStringLiteral("Longest losing run"), Told::OnAsk);
    // Set once: the sentence does not depend on the spins, so no show method writes to this label.
    QLabel* unit = plainLine(page, QStringLiteral("What a unit is."));
    unit->setText(viewOf(unitSentence()));
    quiet(unit);
    addRow(page, Shown::SpinsEntered, QStringLiteral("Spins entered"),
           QStringLiteral("Every spin entered this session, the warm-up's included."));
    addRow(page, Shown::TimePlayed, QStringLiteral("Time at the table"),
           QStringLiteral("The time since the session's first spin, in whole minutes."));
    addRow(page, Shown::Journal, QStringLiteral("Journal"),
           QStringLiteral("Where this session's spins are kept on disk as they are entered."));
    page->addStretch(1);
}

void FiguresWindow::buildRecord() {
    QVBoxLayout* page = addPage(QStringLiteral("&Record"), QStringLiteral("RecordPage"));
    verdict_ = plainLine(page, QStringLiteral("What the record means, in a sentence."));
    addRow(page, Figure::HitRate, QStringLiteral("Bets won"));
    addRow(page, Figure::ChanceGives, QStringLiteral("Chance gives"));
    addRow(page, Figure::ChanceBand, QStringLiteral("Chance's net units"));
    addRow(page, Figure::ZScore, QStringLiteral("z-score"));
    chart_ = new ChartView;
    chart_->setAccessibleName(QStringLiteral("Net units this session against chance"));
    explain(chart_,
            QStringLiteral("The net units after each judged bet (blue) against chance's loss of "
                           "1/37 a bet (dashed), and the band where luck alone keeps it 19 times "
                           "in 20 (shaded)."));
    page->addWidget(chart_);
    page->addStretch(1);
}

void FiguresWindow::buildAbsences() {
    QVBoxLayout* page = addPage(QStringLiteral("&Absences"), QStringLiteral("AbsencesPage"));
    plainLine(page, QStringLiteral("The wheel has no memory."))
        ->setText(viewOf(noMemorySentence()));
    board_ = new AbsenceBoard;
    board_->setAccessibleName(QStringLiteral("Spins since each number came"));
    explain(board_,
            QStringLiteral("Each number with the spins since it last came; the longer away, the "
                           "warmer its tile. A fair wheel leaves a number out of 37 spins about "
                           "one time in three."));
    page->addWidget(board_);
    addRow(page, Figure::LongestAway, QStringLiteral("Longest away"));
    heading(page, QStringLiteral("Spins since each bet won"));
    // Laid out in the order of kGroups but stored by the group's own value, so that figure() and
    // showAbsences() find the right row even if the order on the page changes.
    for (const Group group : kGroups) {
        groupRows_[static_cast<std::size_t>(group)] =
            newRow(page, viewOf(groupName(group)), explained(Figure::GroupAway), Told::OnAsk);
    }
    page->addStretch(1);
}

// Builds the page together with the settings on it. Each setting gets its starting value before
// its signal is connected, and that order matters: the slots call keepChoices(), which reads the
// alert's widgets made last, and showArc(), which writes to rows added further down. A signal sent
// while the page is still being built would reach pointers not yet set.
void FiguresWindow::buildWheel() {
    QVBoxLayout* page = addPage(QStringLiteral("&Wheel"), QStringLiteral("WheelPage"));
    wheel_ = new WheelPicture;
    wheel_->setObjectName(QStringLiteral("WheelPicture"));
    wheel_->setAccessibleName(QStringLiteral("The wheel"));
    explain(wheel_,
            QStringLiteral("The pockets in their order round the wheel, zero at the top. The blue "
                           "mark on the rim is the last number with two pockets either side; the "
                           "inner ring is warmer the longer a pocket has been away, or the more "
                           "often it came, as chosen below."));
    page->addWidget(wheel_, 0, Qt::AlignHCenter);
    auto* heatRow = new QHBoxLayout;
    auto* heatLabel = new QLabel(QStringLiteral("Inner ring:"));
    heat_ = new QComboBox;
    heat_->setObjectName(QStringLiteral("WheelHeat"));
    heat_->setAccessibleName(QStringLiteral("What the inner ring shows"));
    // Each item carries its Heat as data, so the picture follows the item and not its place in the
    // list. What is kept between sessions is the place, though: changing the order of the items
    // would change what an earlier choice means.
    heat_->addItem(QStringLiteral("how long away"), static_cast<int>(WheelPicture::Heat::Away));
    heat_->addItem(QStringLiteral("how often it came"), static_cast<int>(WheelPicture::Heat::Came));
    // Anything kept other than 1, a missing or unreadable value included, gives the first item.
    heat_->setCurrentIndex(keptSettings().value(kHeatKey, 0).toInt() == 1 ? 1 : 0);
    wheel_->setHeat(static_cast<WheelPicture::Heat>(heat_->currentData().toInt()));
    heatLabel->setBuddy(heat_);
    connect(heat_, &QComboBox::currentIndexChanged, this, [this] {
        wheel_->setHeat(static_cast<WheelPicture::Heat>(heat_->currentData().toInt()));
        keepChoices();
    });
    heatRow->addWidget(heatLabel);
    heatRow->addWidget(heat_);
    heatRow->addStretch(1);
    page->addLayout(heatRow);
    QLabel* noMemory = plainLine(page, QStringLiteral("The wheel has no memory."));
    noMemory->setText(viewOf(noMemorySentence()));
    quiet(noMemory);

    heading(page, QStringLiteral("Parts of the wheel"));
    for (const Sector sector : kSectors) {
        const std::string_view name = sectorName(sector);
        QString title = viewOf(name);
        // Needs a name of at least one character; only its first letter is raised.
        title[0] = title[0].toUpper();
        title += QStringLiteral(" (%1 numbers)").arg(sectorNumbers(sector).count());
        sectorRows_[static_cast<std::size_t>(sector)] =
            newRow(page, title, explained(Figure::SectorAway), Told::OnAsk);
    }
    // Added without names, because a name holds the last number that came: showWheel() writes it
    // at each refresh. Row 0 is for one pocket either side, row 1 for two.
    for (std::size_t reach = 1; reach <= neighbourRows_.size(); ++reach) {
        neighbourRows_[reach - 1] =
            newRow(page, {}, explained(Figure::NeighbourhoodAway), Told::OnAsk);
    }

    heading(page, QStringLiteral("The dealer's distance"));
    distanceChart_ = new DistanceChart;
    distanceChart_->setObjectName(QStringLiteral("DistanceChart"));
    distanceChart_->setAccessibleName(QStringLiteral("How often each distance came"));
    explain(distanceChart_,
            QStringLiteral("A bar for each distance clockwise from one spin to the next, 0 to 36 "
                           "pockets; the dashed line is the even share a fair wheel gives each."));
    page->addWidget(distanceChart_);
    addRow(page, Figure::CommonestDistance, QStringLiteral("Commonest distance"));
    addRow(page, Figure::DistanceTest, QStringLiteral("Distances tested"));

    heading(page, QStringLiteral("Sector bias"));
    auto* lengthRow = new QHBoxLayout;
    auto* lengthLabel = new QLabel(QStringLiteral("Arcs of"));
    arcLength_ = new QSpinBox;
    arcLength_->setObjectName(QStringLiteral("ArcLength"));
    arcLength_->setRange(kLeastArc, kMostArc);
    arcLength_->setValue(kDefaultArc);
    arcLength_->setSuffix(QStringLiteral(" pockets"));
    arcLength_->setAccessibleName(QStringLiteral("Pockets in an arc"));
    lengthLabel->setBuddy(arcLength_);
    // A new length changes both the session's busiest arc and the spins it takes to see a bias in
    // an arc that long, so both are written again at once, without waiting for a spin.
    connect(arcLength_, &QSpinBox::valueChanged, this, [this] {
        showArc();
        showArcPower();
    });
    lengthRow->addWidget(lengthLabel);
    lengthRow->addWidget(arcLength_);
    lengthRow->addStretch(1);
    page->addLayout(lengthRow);
    addRow(page, Figure::BusiestArc, QStringLiteral("Busiest arc"));
    addRow(page, Figure::ArcByChance, QStringLiteral("By chance alone"));
    addRow(page, Figure::ArcBiasSpins, QStringLiteral("To see an arc bias"));
    // showWheel() leaves this row alone, so it has to be filled here once, after the row has been
    // added and the length set.
    showArcPower();

    heading(page, QStringLiteral("Pocket by pocket"));
    addRow(page, Figure::WheelInWords, QStringLiteral("In plain words"), Told::OnAsk);
    addRow(page, Figure::SpinsPerPocket, QStringLiteral("Spins per pocket"));
    addRow(page, Figure::ChiSquared, QStringLiteral("Chi-squared"));
    addRow(page, Figure::BiasSpins, QStringLiteral("To see a bias"));

    buildAlert(page);
    page->addStretch(1);
}

// The page works on the caller's StakeKeeper, not on a copy made here. showAdvice() brings the
// page up to date, so there is no show method for it.
void FiguresWindow::buildMoney(StakeKeeper& money) {
    QVBoxLayout* page = addPage(QStringLiteral("&Money"), QStringLiteral("MoneyPage"));
    money_ = new MoneyPage(money, table_);
    page->addWidget(money_);
    page->addStretch(1);
}

// The page gives a chosen session back through this function. Its spins are moved along, not
// copied, and the window turns to the first tab, where the figures of that session begin. The
// function holds `this`, which is sound because the page is a child of the window.
void FiguresWindow::buildSessions() {
    QVBoxLayout* page = addPage(QStringLiteral("&Sessions"), QStringLiteral("SessionsPage"));
    sessions_ = new SessionsPage(
        table_.journalFolder(),
        [this](std::vector<PlayedSpin> spins, const QString& whose, const QString& journal) {
            showPastSession(std::move(spins), whose, journal);
            pages_->setCurrentIndex(0);
        });
    page->addWidget(sessions_);
    page->addStretch(1);
}

// Builds the alert's switch, its three limits and the desktop switch. A change to any of them is
// kept and shown at once.
void FiguresWindow::buildAlert(QVBoxLayout* page) {
    heading(page, QStringLiteral("Alert"));
    const QSettings kept = keptSettings();
    alertOn_ = new QCheckBox(QStringLiteral("Alert when away longer than:"));
    alertOn_->setObjectName(QStringLiteral("AlertOn"));
    alertOn_->setChecked(kept.value(kAlertOnKey, false).toBool());
    explain(alertOn_, QStringLiteral("Off unless you turn it on. It tells, above the pages, of a "
                                     "number, a part of the wheel or an even-money bet away "
                                     "longer than you set; it is no reason to bet on it."));
    page->addWidget(alertOn_);
    const AwayLimits defaults;
    // Makes one labelled box holding the limit kept under `key`, or `fallback` where none is kept.
    // The clamp is for a settings file edited by hand: 0 becomes 1, 20000 becomes 9999, and a text
    // that is no number reads as 0 and so becomes 1 too. The slot captures only `this`, because
    // the locals this lambda refers to are gone by the time a limit is changed.
    const auto limit = [&](const QString& name, const QString& objectName, const QString& key,
                           std::int64_t fallback) {
        auto* row = new QHBoxLayout;
        auto* label = new QLabel(name);
        auto* spins = new QSpinBox;
        spins->setObjectName(objectName);
        spins->setRange(1, kLongestAlert);
        spins->setValue(std::clamp(kept.value(key, static_cast<qlonglong>(fallback)).toInt(), 1,
                                   kLongestAlert));
        spins->setSuffix(QStringLiteral(" spins"));
        spins->setAccessibleName(name);
        label->setBuddy(spins);
        label->setContentsMargins(kIndent, 0, 0, 0);
        connect(spins, &QSpinBox::valueChanged, this, [this] {
            keepChoices();
            showAlert();
        });
        row->addWidget(label);
        row->addStretch(1);
        row->addWidget(spins);
        page->addLayout(row);
        return spins;
    };
    alertNumber_ = limit(QStringLiteral("a number"), QStringLiteral("AlertNumber"), kAlertNumberKey,
                         defaults.number);
    alertSector_ = limit(QStringLiteral("a part of the wheel"), QStringLiteral("AlertSector"),
                         kAlertSectorKey, defaults.sector);
    alertEvenMoney_ = limit(QStringLiteral("an even-money bet"), QStringLiteral("AlertEvenMoney"),
                            kAlertEvenMoneyKey, defaults.evenMoney);
    alertDesktop_ = new QCheckBox(QStringLiteral("On the desktop too"));
    alertDesktop_->setObjectName(QStringLiteral("AlertDesktop"));
    alertDesktop_->setChecked(kept.value(kAlertDesktopKey, false).toBool());
    explain(alertDesktop_,
            QStringLiteral("A desktop notification when something goes past what you set, where "
                           "the desktop shows notifications."));
    alertDesktop_->setContentsMargins(kIndent, 0, 0, 0);
    page->addWidget(alertDesktop_);
    // Either box redraws the note straight away: turned off, it hides the note; turned on, it may
    // show one for absences that had passed their limit before.
    for (QCheckBox* box : {alertOn_, alertDesktop_}) {
        connect(box, &QCheckBox::toggled, this, [this] {
            keepChoices();
            showAlert();
        });
    }
}

// The values go by position, so their order must match AwayLimits: number, part of the wheel,
// even-money bet.
AwayLimits FiguresWindow::alertLimits() const {
    return {alertNumber_->value(), alertSector_->value(), alertEvenMoney_->value()};
}

// Writes all six choices whichever one changed, so it may only be called once the ring's box and
// every alert setting have been made.
void FiguresWindow::keepChoices() const {
    QSettings kept = keptSettings();
    kept.setValue(kHeatKey, heat_->currentIndex());
    kept.setValue(kAlertOnKey, alertOn_->isChecked());
    kept.setValue(kAlertDesktopKey, alertDesktop_->isChecked());
    kept.setValue(kAlertNumberKey, alertNumber_->value());
    kept.setValue(kAlertSectorKey, alertSector_->value());
    kept.setValue(kAlertEvenMoneyKey, alertEvenMoney_->value());
}

// Goes through the spin box, which brings a length out of its range to the nearest bound and tells
// of a change, and so both arc rows follow. Setting the length it already has does nothing.
void FiguresWindow::setArcLength(int length) {
    arcLength_->setValue(length);
}

// Counts only what is new: figures_.spins() says how many of the list are already in. With 10
// counted and 12 in the list, the spins at 10 and 11 are added. After an undo the list is shorter
// than the count, and since figures_ is only ever added to here, everything is cleared and counted
// from the first spin. The count cannot tell one list from another, so a switch of session has to
// call startAgain() itself.
void FiguresWindow::refresh() {
    const std::vector<PlayedSpin>& spins = *played_;
    if (static_cast<std::size_t>(figures_.spins()) > spins.size()) {
        startAgain();  // spins were taken back
    }
    for (auto i = static_cast<std::size_t>(figures_.spins()); i < spins.size(); ++i) {
        figures_.addSpin(spins[i].number, spins[i].won);
        // The chart gets a point only for a spin with a judged bet. The net is read after
        // addSpin(), so that the point includes this spin's own result.
        if (spins[i].won) {
            chart_->addNet(static_cast<std::int32_t>(figures_.bets().net()));
        }
    }
    showAdvice();
    showSession();
    showRecord();
    showAbsences();
    showWheel();
    showAlert();
    scheduleClock();
}

// Both are cleared together because refresh() fills both by the count in figures_: with only the
// figures cleared, the chart would get every point a second time.
void FiguresWindow::startAgain() {
    figures_ = SessionFigures();
    chart_->clear();
}

// played_ points into this window's own past_, so the spins must stay there until
// showThisSession(). Spins still waiting for the board are dropped, and the entry line is
// disabled, so that nothing typed beside a past session reaches the live one. startAgain() has to
// come before refresh(), which would otherwise take the spins already counted for the first ones
// of this list.
void FiguresWindow::showPastSession(std::vector<PlayedSpin> spins, const QString& whose,
                                    const QString& journal) {
    past_ = std::move(spins);
    pastJournal_ = QStringLiteral("kept in %1").arg(journal);
    played_ = &past_;
    cancelQueue();
    entry_->setEnabled(false);
    pastLine_->setText(QStringLiteral("Showing %1, as it was played: nothing can be changed in "
                                      "it.")
                           .arg(whose));
    pastRow_->show();
    startAgain();
    refresh();
}

// played_ is turned back before past_ is emptied. The live session is then counted from its first
// spin, and those that came in the meantime are counted with it.
void FiguresWindow::showThisSession() {
    played_ = &live_;
    past_.clear();
    entry_->setEnabled(true);
    pastRow_->hide();
    startAgain();
    refresh();
}

// Also called by itself, when FiguresCompanion has only a change of advice to show. It must
// therefore do without the rest of refresh(), and it brings the money page up to date itself.
void FiguresWindow::showAdvice() {
    setRow(Shown::Advice, showingPast() ? QStringLiteral("none: a past session is shown")
                                        : QString::fromStdString(adviceText(table_.advice())));
    // The stake goes on the lit bet.
    money_->refresh();
}

// Called by refresh() and by each tick of the minute timer, so that the time played goes on
// between spins.
void FiguresWindow::showSession() {
    const std::vector<PlayedSpin>& spins = *played_;
    setRow(Shown::SpinsEntered, QString::number(figures_.spins()));
    QString playing = QStringLiteral("no spin yet");
    if (!spins.empty()) {
        // A past session lasted until its last spin.
        const std::uint32_t until =
            showingPast() ? spins.back().clickedAt : clock_.secondsSince1970();
        // Both times are unsigned. They are widened before the subtraction, so that a clock set
        // back since the first spin gives a negative difference, counted below as 0, and not one
        // wrapped round to an enormous time.
        const std::int64_t seconds =
            static_cast<std::int64_t>(until) - static_cast<std::int64_t>(spins.front().clickedAt);
        const std::int64_t minutes = std::max<std::int64_t>(0, seconds) / kSecondsAMinute;
        // Minutes are cut, not rounded: 59 seconds read "0 min", and 3725 seconds are 62 minutes
        // and read "1 h 2 min".
        playing = minutes < 60 ? QStringLiteral("%1 min").arg(minutes)
                               : QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    }
    setRow(Shown::TimePlayed, playing);
    setRow(Shown::Journal, showingPast() ? pastJournal_ : table_.journalState());
}

// Writes the judged bets' results on both the Now and the Record page. The rate and the z-score
// may be absent, and are tested before they are read.
void FiguresWindow::showRecord() {
    const HitFigures hits = figures_.hits();
    const BetTally& bets = figures_.bets();
    setRow(Shown::Headline, QString::fromStdString(headline(hits)));
    setRow(Figure::HitsAndMisses, QString::fromStdString(wonLostText(hits)));
    setRow(Figure::HitRate, hits.rate ? QString::fromStdString(hitRateText(hits))
                                      : QStringLiteral("none yet: no bet judged"));
    setRow(Figure::ChanceGives, QString::fromStdString(chanceRateText()));
    setRow(Figure::NetUnits, QString::fromStdString(netText(hits)));
    setRow(Figure::ChanceBand, QString::fromStdString(expectedNetText(hits.expected)));
    setRow(Figure::ZScore, hits.zScore ? QString::fromStdString(signedFixed(*hits.zScore, 2))
                                       : QStringLiteral("none yet"));
    const MissRunChances& runs = figures_.missRuns();
    // `none`: what a run of 0 means for this row.
    const auto runText = [&](std::int64_t run, const QString& none) {
        // Asked before the length of the run: with no bet judged the run is 0 as well, and `none`
        // would then speak of a last bet that there never was.
        if (bets.count() == 0) {
            return QStringLiteral("none yet");
        }
        if (run == 0) {
            return none;
        }
        // The chance is given for the whole record: a run of 5 after 40 judged bets is put beside
        // the chance of such a run "in 40 bets".
        return QString::fromStdString(
            betsInARow(run) + "  (" +
            runChanceText(runs.chance(run), "in " + std::to_string(bets.count()) + " bets") + ")");
    };
    setRow(Figure::LongestMissRun,
           runText(runs.longestRun(), QStringLiteral("none: no judged bet was lost")));
    setRow(Figure::CurrentMissRun,
           runText(runs.currentRun(), QStringLiteral("none: the last judged bet won")));
    verdict_->setText(QString::fromStdString(meaning(hits.verdict)));
}

// Fills the Absences page. The board, the longest absence and its ties all come from the same
// array, so they cannot disagree.
void FiguresWindow::showAbsences() {
    const Absences& absences = figures_.absences();
    const std::array<std::int64_t, kNumberCount> since = sinceEachNumber(absences);
    board_->setAbsences(since, absences.spins());
    // longestAbsent() gives a single number even when several have been away equally long, so the
    // count of ties goes into the text with it.
    if (const std::optional<int> longest = absences.longestAbsent()) {
        setRow(Figure::LongestAway, QString::fromStdString(longestAwayText(
                                        *longest, tiedWith(since, absences.sinceNumber(*longest)),
                                        absences.sinceNumber(*longest))));
    } else {
        setRow(Figure::LongestAway, QStringLiteral("no spin yet"));
    }
    for (const Group group : kGroups) {
        groupRows_[static_cast<std::size_t>(group)].value->setText(
            QString::fromStdString(absenceText(absences.sinceGroup(group), groupSize(group))));
    }
}

// Fills the whole Wheel page but for the alert and the spins needed to see an arc bias. Rows that
// have nothing to tell before the first spin, or before the second for distances, say so in words.
void FiguresWindow::showWheel() {
    const WheelCheck check = figures_.wheel();
    const auto& counts = figures_.pockets().counts();
    // The place in `counts` is the number itself. Among equals, minmax_element gives the first
    // fewest and the last most: if 4 and 9 share the fewest, 4 is taken, and if 20 and 30 share
    // the most, 30. tiedWith() adds how many share each count. The even share beside them is spins
    // / 37, so 100 spins give 2.7.
    const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
    setRow(Figure::SpinsPerPocket,
           check.spins == 0
               ? QStringLiteral("no spin yet")
               : QString::fromStdString(
                     "fewest " +
                     pocketCountText(*fewest, static_cast<int>(fewest - counts.begin()),
                                     tiedWith(counts, *fewest)) +
                     ", most " +
                     pocketCountText(*most, static_cast<int>(most - counts.begin()),
                                     tiedWith(counts, *most)) +
                     "; a fair wheel's share: " +
                     fixed(static_cast<double>(check.spins) / kNumberCount, 1)));
    setRow(Figure::ChiSquared, check.spins == 0 ? QStringLiteral("no spin yet")
                                                : QString::fromStdString(chiSquaredText(check)));
    setRow(Figure::BiasSpins,
           QString::fromStdString(detectableBiasText(check.spins) + "; " + reckonedBiasText()));
    setRow(Figure::WheelInWords, QString::fromStdString(wheelMeaning(check)));

    const Absences& absences = figures_.absences();
    const std::array<std::int64_t, kNumberCount> since = sinceEachNumber(absences);
    // The picture gets the absences and the counts together, so that a change of what the inner
    // ring shows needs only setHeat() and no refresh.
    wheel_->setPockets(since, counts, absences.spins(), absences.lastNumber());
    // A part of the wheel counts as having come when any of its numbers did, so its absence is
    // that of its most recent number.
    for (const Sector sector : kSectors) {
        const NumberSet numbers = sectorNumbers(sector);
        sectorRows_[static_cast<std::size_t>(sector)].value->setText(
            absences.spins() == 0
                ? QStringLiteral("no spin yet")
                : QString::fromStdString(absenceText(absences.sinceAnyOf(numbers),
                                                     static_cast<int>(numbers.count()))));
    }
    const std::optional<int> last = absences.lastNumber();
    for (std::size_t i = 0; i < neighbourRows_.size(); ++i) {
        const int reach = static_cast<int>(i) + 1;
        // The number itself and `reach` pockets on each side: 3 for one, 5 for two. After a 17 the
        // first row is named "17 and one pocket either side (3 numbers)". The wording below knows
        // only these two reaches.
        const int pockets = 2 * reach + 1;
        const QString either =
            reach == 1 ? QStringLiteral("one pocket") : QStringLiteral("two pockets");
        const PageRow& row = neighbourRows_[i];
        const QString name =
            QStringLiteral("%1 and %2 either side (%3 numbers)")
                .arg(last ? QString::number(*last) : QStringLiteral("The last number"), either)
                .arg(pockets);
        row.name->setText(name);
        // The row was made without a name, so the name a screen reader tells has to follow the
        // visible one at each refresh.
        row.value->setAccessibleName(name);
        // The last number lies in its own neighbourhood, so the absence up to now would be 0 after
        // every spin. The row tells how long these pockets had been away until the last spin ended
        // it.
        row.value->setText(
            last ? QString::fromStdString(endedAbsenceText(
                       absences.awayUntilLast(neighbours(*last, reach)), pockets, *last))
                 : QStringLiteral("no spin yet"));
    }

    const DealerDistances& distances = figures_.distances();
    distanceChart_->setCounts(distances.counts());
    const std::optional<DealerDistances::Commonest> commonest = distances.commonest();
    setRow(Figure::DistanceTest,
           commonest ? QString::fromStdString(chiSquaredText(distances.check(), "of each distance"))
                     : QStringLiteral("none yet"));
    // Two spins make the first distance. The work asked for earlier is let go before the row is
    // reset, because an answer coming in later would write over this text.
    if (!commonest) {
        worked_.forget(static_cast<std::size_t>(Figure::CommonestDistance));
        setRow(Figure::CommonestDistance, QStringLiteral("none yet: a distance takes two spins"));
    } else {
        // Copied into the work by value: a long calculation may run after this method has returned
        // and the figures have moved on.
        const DealerDistances::Commonest distance = *commonest;
        showWorkedOut(Figure::CommonestDistance,
                      exactArcWork(distance.among, 1, distance.times) <= kQuickArcWork, [distance] {
                          return commonestDistanceText(distance, commonestChance(distance));
                      });
    }
    showArc();
}

// Called at each refresh and whenever the arc's length changes. With no spin there is no busiest
// arc, and work asked for earlier must not write its answer over the reset row.
void FiguresWindow::showArc() {
    const std::int64_t spins = figures_.spins();
    if (spins == 0) {
        worked_.forget(static_cast<std::size_t>(Figure::ArcByChance));
        setRow(Figure::BusiestArc, QStringLiteral("no spin yet"));
        setRow(Figure::ArcByChance, QStringLiteral("no spin yet"));
        return;
    }
    const BusiestArc arc = busiestArc(figures_.pockets().counts(), arcLength_->value());
    setRow(Figure::BusiestArc, QString::fromStdString(busiestArcText(arc, spins)));
    // The busiest arc is found at once. Only its chance may take long: at up to 100,000 steps it
    // is worked out within this call, beyond that it is left to worked_. The work holds its own
    // copies of the count and the arc.
    showWorkedOut(
        Figure::ArcByChance, exactArcWork(spins, arc.length, arc.hits) <= kQuickArcWork,
        [spins, arc] { return arcChanceSentence(arc, arcChance(spins, arc.length, arc.hits)); });
}

void FiguresWindow::showArcPower() {
    // The same for every session: worked out when the length changes, not after each spin.
    setRow(Figure::ArcBiasSpins, QString::fromStdString(reckonedArcText(arcLength_->value())));
}

// The figure's value is the key of its work as well as of its row, so a new question about a row
// goes under the same key as the one before. `work` must hold copies of all it reads; the answer
// is written to the row by the function given here.
void FiguresWindow::showWorkedOut(Figure figure, bool quick, WorkedOut::Work work) {
    worked_.ask(static_cast<std::size_t>(figure), quick, std::move(work),
                [this, figure](const QString& text) { setRow(figure, text); });
}

void FiguresWindow::showAlert() {
    const bool on = alertOn_->isChecked();
    // The settings below the switch can be changed only while the alert is on; they keep their
    // values when it is off.
    for (QWidget* setting : std::initializer_list<QWidget*>{alertNumber_, alertSector_,
                                                            alertEvenMoney_, alertDesktop_}) {
        setting->setEnabled(on);
    }
    // Turned off, the alert works with an empty list, and the note is hidden whenever its text is
    // empty.
    const std::vector<AwayTooLong> away =
        on ? awayTooLong(figures_.absences(), alertLimits()) : std::vector<AwayTooLong>{};
    const QString note = QString::fromStdString(awayAlertText(away));
    alertNote_->setText(note);
    alertNote_->setVisible(!note.isEmpty());
    // The desktop hears of this session only.
    if (!on || !alertDesktop_->isChecked() || toldDesktopAt_ == figures_.spins() || showingPast()) {
        return;
    }
    // The desktop is told only of what has just passed its limit. The note above the pages goes on
    // listing everything past it, so a long absence does not bring a notification at each spin.
    std::vector<AwayTooLong> justNow;
    std::copy_if(away.begin(), away.end(), std::back_inserter(justNow),
                 [](const AwayTooLong& a) { return a.justNow; });
    if (!justNow.empty()) {
        // Marked before the call and whatever it returns: where no service takes the notification,
        // the same spin is not tried again, and the note in the window still tells of it.
        toldDesktopAt_ = figures_.spins();
        notifyDesktop(QStringLiteral("Away longer than you set"),
                      QString::fromStdString(awayAlertText(justNow)));
    }
}

void FiguresWindow::scheduleClock() {
    // The minutes change only while the window is seen and the session has begun: no ticks
    // otherwise, and one a minute at most.
    if (!isVisible() || played_->empty() || showingPast()) {
        minuteTimer_->stop();
        return;
    }
    const std::int64_t seconds = static_cast<std::int64_t>(clock_.secondsSince1970()) -
                                 static_cast<std::int64_t>(played_->front().clickedAt);
    // From 1 to 60 seconds, never 0, which would make the timer fire without a pause: 125 seconds
    // after the first spin it waits 55, and on a full minute it waits 60. With the clock set back
    // it waits 60 as well. Starting a timer that already runs only moves its tick, so one at most
    // is pending.
    const std::int64_t toNext = kSecondsAMinute - (std::max<std::int64_t>(0, seconds) % 60);
    minuteTimer_->start(static_cast<int>(toNext * 1000));
}

void FiguresWindow::enterTyped() {
    // One number or several, oldest first, apart by spaces or commas; "07" is 7. A double zero
    // belongs to another wheel. One wrong refuses the line: nothing of it is entered.
    if (entry_->text().size() >= kLongestEntry) {
        refuse(QStringLiteral("A line this long may have been cut short: enter fewer than %1 "
                              "characters at once.")
                   .arg(kLongestEntry));
        return;
    }
    // Semicolons part numbers too. Empty parts are skipped, so that separators at either end or
    // several in a row do no harm: " 17, 4 " gives 17 and 4. The pattern is static, to be compiled
    // only once.
    static const QRegularExpression kApart(QStringLiteral("[\\s,;]+"));
    const QStringList words = entry_->text().split(kApart, Qt::SkipEmptyParts);
    std::vector<int> numbers;
    for (const QString& word : words) {
        // toInt() alone is not enough: it gives 0 for a word that is no number, which would enter
        // a zero, and it takes signs, as in "+7". At most two characters, all of them digits from
        // 0 to 9, rule out both, and "007" with them.
        const bool digitsOnly =
            word.size() <= 2 &&
            std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        const int number = word.toInt();
        // Among several words the hint names the one refused, cut to eight characters so that a
        // long pasted word does not fill it.
        const QString which =
            words.size() == 1 ? QString() : QStringLiteral("%1: ").arg(word.left(8));
        // Has to come before the range test, which "00" would pass: it is two digits and reads as
        // 0.
        if (word == QStringLiteral("00")) {
            refuse(QStringLiteral("00 is not on this wheel: it has a single zero."));
            return;
        }
        if (!digitsOnly || !isNumber(number)) {
            refuse(which + QStringLiteral("A spin is a number from 0 to 36."));
            return;
        }
        numbers.push_back(number);
    }
    // Reached when Enter is pressed on an empty line or on one holding nothing but separators.
    if (numbers.empty()) {
        refuse(QStringLiteral("A spin is a number from 0 to 36."));
        return;
    }
    // One number with none waiting goes to the board as a click would, or waits in the entry
    // line; any other joins the queue behind those waiting, so that none comes out of order.
    if (numbers.size() == 1 && queued_.empty()) {
        if (!table_.enterSpin(numbers.front())) {
            refuse(
                QStringLiteral("Wait: the board takes the next spin when the calculation ends."));
            // Started after refuse(), which stops this timer. The other way round, the hint would
            // stay up when the board is free again.
            waitTimer_->start();
            return;
        }
    } else {
        queued_.insert(queued_.end(), numbers.begin(), numbers.end());
    }
    // Only a line that was taken comes this far; a refused one keeps its text to be corrected.
    // feedQueue() is called at once, so that a free board does not wait for the timer.
    refuse({});
    entry_->clear();
    feedQueue();
}

// Feeds the board from the front and takes a number off only when enterSpin() has accepted it, so
// a refusal loses nothing and keeps the order. With 17, 4 and 32 queued and the board busy after
// the first, 17 is entered, "4 32" is shown as waiting, and the timer looks again 200 ms later.
void FiguresWindow::feedQueue() {
    while (!queued_.empty() && table_.takesSpins() && table_.enterSpin(queued_.front())) {
        queued_.pop_front();
    }
    QStringList waiting;
    for (const int n : queued_) {
        waiting << QString::number(n);
    }
    queueLine_->setText(QStringLiteral("Waiting for the board: %1").arg(waiting.join(u' ')));
    queueRow_->setVisible(!queued_.empty());
    // The timer runs only while something waits. One already running is left alone, as another
    // start() would begin its interval again and put off the next look.
    if (queued_.empty()) {
        queueTimer_->stop();
    } else if (!queueTimer_->isActive()) {
        queueTimer_->start();
    }
}

// feedQueue() on the empty queue enters nothing; it hides the row and stops the timer. Spins the
// board has already taken stay entered.
void FiguresWindow::cancelQueue() {
    queued_.clear();
    feedQueue();
}

// Shows a hint, or takes it away when `why` is empty. The wait timer is stopped in both cases: it
// belongs to the hint about a busy board, and left running it would take away a later hint about
// something else.
void FiguresWindow::refuse(const QString& why) {
    hint_->setText(why);
    hint_->setAccessibleName(why);
    hint_->setVisible(!why.isEmpty());
    waitTimer_->stop();
}

// Closing from here sends the same close event as the window's own button, so FiguresCompanion
// remembers the window as closed by the player.
void FiguresWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Escape takes back what is waiting first, and only then closes.
        if (queued_.empty()) {
            close();
        } else {
            cancelQueue();
        }
        return;
    }
    QWidget::keyPressEvent(event);
}

// The entry line would keep Undo and Redo for its own text: here they take back spins.
bool FiguresWindow::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends ShortcutOverride to ask the focused widget whether it wants a key for itself.
    // Ignored here and kept from the line, the key goes on as a shortcut and reaches the window's
    // undo or redo action.
    if (watched == entry_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) ||
            redoKeys().contains(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// FiguresCompanion passes over changes while the window is hidden, so whatever came in the
// meantime is counted here. The window already counts as visible at this point, which lets
// scheduleClock() start the minute timer. The focus goes to the entry line, so that a number can
// be typed at once.
void FiguresWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    entry_->setFocus();
}

// Only the clock stops, and the next showEvent() starts it again. Spins still in the queue go on
// being fed to the board while the window is hidden.
void FiguresWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    minuteTimer_->stop();
}

}  // namespace kelvash
