#include "figures_window.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "absence_board.h"
#include "chart_view.h"
#include "fonts.h"
#include "palette.h"

namespace kelvash {

namespace {

constexpr int kSecondsAMinute = 60;

QString percent(double share) {
    return QString::number(share * 100.0, 'f', 2) + QLatin1Char('%');
}

QString chanceText(double chance) {
    if (chance >= 0.001 || chance == 0.0) {
        return percent(chance);
    }
    return QStringLiteral("1 in %L1").arg(std::llround(1.0 / chance));
}

QString signedNumber(double value, int decimals) {
    const QString text = QString::number(value, 'f', decimals);
    return value > 0 && text != QString::number(0.0, 'f', decimals) ? QLatin1Char('+') + text
                                                                    : text;
}

QString spinsText(std::int64_t spins) {
    return spins == 1 ? QStringLiteral("1 spin") : QStringLiteral("%1 spins").arg(spins);
}

QString viewOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

struct GroupName {
    Group group;
    const char* name;
};
constexpr std::array<GroupName, kGroupCount> kGroups{{
    {Group::Low, "1-18"},
    {Group::High, "19-36"},
    {Group::Even, "Even"},
    {Group::Odd, "Odd"},
    {Group::Red, "Red"},
    {Group::Black, "Black"},
    {Group::Dozen1, "1st dozen"},
    {Group::Dozen2, "2nd dozen"},
    {Group::Dozen3, "3rd dozen"},
    {Group::Column1, "1st column"},
    {Group::Column2, "2nd column"},
    {Group::Column3, "3rd column"},
}};

// One line in plain words for a figure: its tooltip, its What's This and what a screen reader
// says of it.
void explain(QWidget* widget, const QString& explanation) {
    widget->setToolTip(explanation);
    widget->setWhatsThis(explanation);
    widget->setAccessibleDescription(explanation);
}

QGridLayout* newGrid(QVBoxLayout* column) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    grid->setHorizontalSpacing(12);
    column->addLayout(grid);
    return grid;
}

}  // namespace

FiguresWindow::FiguresWindow(FiguresTable& table, const std::vector<PlayedSpin>& played,
                             const Clock& clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      table_(table),
      played_(played),
      clock_(clock) {
    setObjectName(QStringLiteral("SessionFigures"));
    setWindowTitle(QStringLiteral("Session figures"));
    setAccessibleName(windowTitle());
    setFont(fonts::font(fonts::kDefaultPixels + 1, false));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, palette::kGrey);
    colours.setColor(QPalette::WindowText, palette::kBlack);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    buildEntry();
    buildRecord();
    buildAbsences();
    buildWheel();
    column_->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* undo = new QAction(QStringLiteral("Undo the last spin"), this);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, this, [this] {
        if (!table_.undoSpin()) {
            refuse(QStringLiteral("Nothing to undo now: wait until the calculation ends."));
        }
    });
    auto* redo = new QAction(QStringLiteral("Redo the spin taken back"), this);
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, this, [this] {
        if (!table_.redoSpin()) {
            refuse(QStringLiteral("Nothing to redo now."));
        }
    });
    addAction(undo);
    addAction(redo);

    minuteTimer_ = new QTimer(this);
    minuteTimer_->setSingleShot(true);
    connect(minuteTimer_, &QTimer::timeout, this, [this] {
        showSession();
        scheduleClock();
    });
    refresh();
}

void FiguresWindow::heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(fonts::font(fonts::kDefaultPixels + 3, true));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, palette::kWhite);
    label->setPalette(colours);
    column_->addWidget(label);
}

void FiguresWindow::addRow(QGridLayout* grid, const QString& name, const QString& explanation) {
    Row row{new QLabel(name + QLatin1Char(':')), new QLabel};
    explain(row.name, explanation);
    explain(row.value, explanation);
    row.value->setAccessibleName(name);
    row.value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row.value->setWordWrap(true);
    const int line = grid->rowCount();
    grid->addWidget(row.name, line, 0, Qt::AlignTop);
    grid->addWidget(row.value, line, 1);
    rows_.emplace_back(name, row);
}

void FiguresWindow::setRow(const QString& name, const QString& value) {
    for (auto& [rowName, row] : rows_) {
        if (rowName == name) {
            row.value->setText(value);
            return;
        }
    }
}

QString FiguresWindow::figure(const QString& name) const {
    for (const auto& [rowName, row] : rows_) {
        if (rowName == name) {
            return row.value->text();
        }
    }
    return {};
}

QLabel* FiguresWindow::plainLine(const QString& explanation) {
    auto* label = new QLabel;
    label->setWordWrap(true);
    explain(label, explanation);
    column_->addWidget(label);
    return label;
}

void FiguresWindow::buildEntry() {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Enter a spin:"));
    entry_ = new QLineEdit;
    entry_->setObjectName(QStringLiteral("SpinEntry"));
    entry_->setAccessibleName(QStringLiteral("Enter a spin"));
    explain(
        entry_,
        QStringLiteral(
            "Type the number that came, 0 to 36, and press Enter: it is entered as a click on its "
            "tile would enter it."));
    entry_->setMaxLength(2);
    entry_->setFixedWidth(48);
    entry_->installEventFilter(this);
    label->setBuddy(entry_);
    connect(entry_, &QLineEdit::returnPressed, this, &FiguresWindow::enterTyped);
    row->addWidget(label);
    row->addWidget(entry_);
    hint_ = new QLabel;
    hint_->setObjectName(QStringLiteral("EntryHint"));
    QPalette colours = hint_->palette();
    colours.setColor(QPalette::WindowText, palette::kYellow);
    hint_->setPalette(colours);
    row->addWidget(hint_, 1);
    column_->addLayout(row);

    heading(QStringLiteral("Session"));
    QGridLayout* grid = newGrid(column_);
    addRow(grid, QStringLiteral("Spins entered"),
           QStringLiteral("Every spin entered this session, the warm-up's included."));
    addRow(grid, QStringLiteral("Playing for"),
           QStringLiteral("The time since the session's first spin, in whole minutes."));
    addRow(grid, QStringLiteral("Bets judged"),
           QStringLiteral("Recommended bets that were lit when a spin came, and so won or lost "
                          "on that spin."));
}

void FiguresWindow::buildRecord() {
    heading(QStringLiteral("The recommendations' record"));
    QGridLayout* grid = newGrid(column_);
    addRow(grid, QStringLiteral("Hits and misses"),
           QStringLiteral("Of the judged bets, how many won and how many lost (zero loses "
                          "them all)."));
    addRow(grid, QStringLiteral("Hit rate"),
           QStringLiteral("The share of judged bets that won, with the range that holds the true "
                          "rate 19 times in 20 (the 95% Wilson interval)."));
    addRow(grid, QStringLiteral("Chance gives"),
           QStringLiteral("A fair wheel lets an even-money bet win 18 times in 37; to come out "
                          "ahead at one unit a bet, more than half must win."));
    addRow(grid, QStringLiteral("Net units"),
           QStringLiteral("Won less lost at one unit a judged bet, beside chance: a loss of 1/37 "
                          "of a unit a bet on average, and the band that holds the net 19 times "
                          "in 20."));
    addRow(grid, QStringLiteral("z-score"),
           QStringLiteral("How many standard deviations the hits lie from what chance gives; "
                          "between -1.96 and +1.96 nineteen times in twenty."));
    addRow(grid, QStringLiteral("Longest miss run"),
           QStringLiteral("The most judged bets lost in a row, and how often a fair wheel gives "
                          "a run at least that long in as many bets."));
    addRow(grid, QStringLiteral("Current miss run"),
           QStringLiteral("Judged bets lost in a row up to now, and how often a fair wheel gives "
                          "a run at least that long in as many bets."));
    verdict_ = plainLine(QStringLiteral("What the record means, in a sentence."));
    chart_ = new ChartView;
    chart_->setAccessibleName(QStringLiteral("Net units this session against chance"));
    explain(
        chart_,
        QStringLiteral(
            "The net units after each judged bet (blue) against chance's expected loss of 1/37 a "
            "bet (dashed) and its 95% band (shaded)."));
    column_->addWidget(chart_);
}

void FiguresWindow::buildAbsences() {
    heading(QStringLiteral("Absences"));
    board_ = new AbsenceBoard;
    board_->setAccessibleName(QStringLiteral("Spins since each number came"));
    explain(board_,
            QStringLiteral("Each number with the spins since it last came; the longer away, the "
                           "warmer its tile. A "
                           "fair wheel leaves a number out of 37 spins about one time in three."));
    column_->addWidget(board_);
    QGridLayout* grid = newGrid(column_);
    addRow(grid, QStringLiteral("Longest away"),
           QStringLiteral("The number away longest, how often a fair wheel keeps one given "
                          "number away that long, and how often some number of the 37 is."));
    const QString groupExplanation = QStringLiteral(
        "Spins since this bet last won, and how often a fair wheel keeps it from winning that "
        "long.");
    for (const GroupName& group : kGroups) {
        addRow(grid, QString::fromLatin1(group.name), groupExplanation);
    }
    plainLine(QStringLiteral("The wheel has no memory."))
        ->setText(QStringLiteral(
            "The wheel has no memory: a number or a bet that has stayed away is no more likely to "
            "come next than any other."));
}

void FiguresWindow::buildWheel() {
    heading(QStringLiteral("Wheel check"));
    QGridLayout* grid = newGrid(column_);
    addRow(grid, QStringLiteral("Spins per pocket"),
           QStringLiteral("How many times the least and the most frequent numbers came, beside "
                          "the even share of a fair wheel."));
    addRow(grid, QStringLiteral("Chi-squared"),
           QStringLiteral("How far the pockets' counts stray from an even share, on 36 degrees "
                          "of freedom, and the chance that a fair wheel strays at least as far: "
                          "below 5% would hint at a biased wheel, one time in twenty by chance."));
    addRow(grid, QStringLiteral("To see a bias"),
           QStringLiteral("How many spins it takes to tell a slightly biased wheel from a fair "
                          "one."));
    addRow(grid, QStringLiteral("In plain words"),
           QStringLiteral("What the check says of this wheel, in the words kelvash-replay "
                          "--wheel uses."));
    addRow(grid, QStringLiteral("Journal"),
           QStringLiteral("Where this session's spins are kept on disk as they are entered."));
}

void FiguresWindow::refresh() {
    const std::vector<PlayedSpin>& spins = played_;
    if (static_cast<std::size_t>(figures_.spins()) > spins.size()) {
        // Spins were taken back: count again from the first.
        figures_ = SessionFigures();
        chart_->clear();
    }
    for (auto i = static_cast<std::size_t>(figures_.spins()); i < spins.size(); ++i) {
        figures_.addSpin(spins[i].number, spins[i].won);
        if (spins[i].won) {
            chart_->addNet(static_cast<std::int32_t>(figures_.bets().net()));
        }
    }
    showSession();
    showRecord();
    showAbsences();
    showWheel();
    scheduleClock();
}

void FiguresWindow::showSession() {
    const std::vector<PlayedSpin>& spins = played_;
    setRow(QStringLiteral("Spins entered"), QString::number(figures_.spins()));
    QString playing = QStringLiteral("no spin yet");
    if (!spins.empty()) {
        const std::int64_t seconds = static_cast<std::int64_t>(clock_.secondsSince1970()) -
                                     static_cast<std::int64_t>(spins.front().clickedAt);
        const std::int64_t minutes = std::max<std::int64_t>(0, seconds) / kSecondsAMinute;
        playing = minutes < 60 ? QStringLiteral("%1 min").arg(minutes)
                               : QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    }
    setRow(QStringLiteral("Playing for"), playing);
    setRow(QStringLiteral("Bets judged"), QString::number(figures_.bets().count()));
    setRow(QStringLiteral("Journal"), table_.journalState());
}

void FiguresWindow::showRecord() {
    const HitFigures hits = figures_.hits();
    const BetTally& bets = figures_.bets();
    setRow(QStringLiteral("Hits and misses"),
           QStringLiteral("%1 won, %2 lost").arg(bets.hits()).arg(bets.misses()));
    setRow(QStringLiteral("Hit rate"),
           hits.rate ? QStringLiteral("%1  (95% interval %2 to %3)")
                           .arg(percent(*hits.rate), percent(hits.interval->low),
                                percent(hits.interval->high))
                     : QStringLiteral("none yet: no bet judged"));
    setRow(QStringLiteral("Chance gives"),
           QStringLiteral("%1  (break-even: 50.00%)").arg(percent(kHitProbability)));
    setRow(QStringLiteral("Net units"),
           QStringLiteral("%1  (chance: %2, 95% band %3 to %4)")
               .arg(signedNumber(static_cast<double>(hits.net()), 0),
                    signedNumber(hits.expected.mean, 2), signedNumber(hits.expected.band.low, 2),
                    signedNumber(hits.expected.band.high, 2)));
    setRow(QStringLiteral("z-score"),
           hits.zScore ? signedNumber(*hits.zScore, 2) : QStringLiteral("none yet"));
    const MissRunChances& runs = figures_.missRuns();
    const auto runText = [&](std::int64_t run) {
        if (bets.count() == 0) {
            return QStringLiteral("none yet");
        }
        if (run == 0) {
            return QStringLiteral("0  (the last judged bet won)");
        }
        return QStringLiteral("%1  (a run this long in %2 bets: %3)")
            .arg(run)
            .arg(bets.count())
            .arg(chanceText(runs.chance(run)));
    };
    setRow(QStringLiteral("Longest miss run"), runText(runs.longestRun()));
    setRow(QStringLiteral("Current miss run"), runText(runs.currentRun()));
    verdict_->setText(viewOf(meaning(hits.verdict)));
}

void FiguresWindow::showAbsences() {
    const Absences& absences = figures_.absences();
    std::array<std::int64_t, kNumberCount> since{};
    for (int n = kMinNumber; n <= kMaxNumber; ++n) {
        since[static_cast<std::size_t>(n)] = absences.sinceNumber(n);
    }
    board_->setAbsences(since, absences.spins());
    if (const std::optional<int> longest = absences.longestAbsent()) {
        const std::int64_t gap = absences.sinceNumber(*longest);
        setRow(QStringLiteral("Longest away"),
               QStringLiteral("%1, for %2  (that long for one number: %3; for some number of "
                              "the 37: %4)")
                   .arg(QString::number(*longest), spinsText(gap),
                        chanceText(absenceChance(1, gap)), chanceText(anyNumberAbsentChance(gap))));
    } else {
        setRow(QStringLiteral("Longest away"), QStringLiteral("no spin yet"));
    }
    for (const GroupName& group : kGroups) {
        const std::int64_t gap = absences.sinceGroup(group.group);
        setRow(QString::fromLatin1(group.name),
               QStringLiteral("%1  (%2)")
                   .arg(spinsText(gap), chanceText(absenceChance(groupSize(group.group), gap))));
    }
}

void FiguresWindow::showWheel() {
    const WheelCheck check = figures_.wheel();
    const auto& counts = figures_.pockets().counts();
    const auto [fewest, most] = std::minmax_element(counts.begin(), counts.end());
    setRow(
        QStringLiteral("Spins per pocket"),
        check.spins == 0
            ? QStringLiteral("no spin yet")
            : QStringLiteral("fewest %1 (number %2), most %3 (number %4); a fair wheel's "
                             "share: %5")
                  .arg(*fewest)
                  .arg(fewest - counts.begin())
                  .arg(*most)
                  .arg(most - counts.begin())
                  .arg(QString::number(static_cast<double>(check.spins) / kNumberCount, 'f', 1)));
    setRow(QStringLiteral("Chi-squared"),
           check.spins == 0 ? QStringLiteral("no spin yet")
                            : QStringLiteral("%1 on 36 degrees of freedom, p = %2")
                                  .arg(QString::number(check.chiSquared, 'f', 2),
                                       QString::number(check.pValue, 'f', 3)));
    static const std::int64_t biasSpins = spinsToDetect(kReckonedBias);
    setRow(QStringLiteral("To see a bias"),
           QStringLiteral("A number coming 20% more often than its share takes about %L1 spins "
                          "to show, 4 times in 5; this session has %L2.")
               .arg(biasSpins)
               .arg(check.spins));
    setRow(QStringLiteral("In plain words"), QString::fromStdString(wheelMeaning(check)));
}

void FiguresWindow::scheduleClock() {
    // The minutes change only while the window is seen and the session has begun: no ticks
    // otherwise, and one a minute at most.
    if (!isVisible() || played_.empty()) {
        minuteTimer_->stop();
        return;
    }
    const std::int64_t seconds = static_cast<std::int64_t>(clock_.secondsSince1970()) -
                                 static_cast<std::int64_t>(played_.front().clickedAt);
    const std::int64_t toNext = kSecondsAMinute - (std::max<std::int64_t>(0, seconds) % 60);
    minuteTimer_->start(static_cast<int>(toNext * 1000));
}

void FiguresWindow::enterTyped() {
    const QString text = entry_->text().trimmed();
    bool isWhole = false;
    const int number = text.toInt(&isWhole);
    if (!isWhole || !isNumber(number) || text.startsWith(QLatin1Char('+')) ||
        (text.size() > 1 && text.startsWith(QLatin1Char('0')))) {
        refuse(QStringLiteral("A spin is a number from 0 to 36."));
        return;
    }
    if (!table_.enterSpin(number)) {
        refuse(QStringLiteral("Wait: the board takes the next spin when the calculation ends."));
        return;
    }
    hint_->clear();
    entry_->clear();
}

void FiguresWindow::refuse(const QString& why) {
    hint_->setText(why);
    hint_->setAccessibleName(why);
}

void FiguresWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The entry line would keep Undo and Redo for its own text: here they take back spins.
bool FiguresWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FiguresWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refresh();
    entry_->setFocus();
}

void FiguresWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    minuteTimer_->stop();
}

}  // namespace kelvash
