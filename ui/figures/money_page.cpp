/*
 * Builds the page where a player sets a staking plan and follows the bankroll, and keeps it in
 * step with the StakeKeeper that holds the values. An edited choice goes through choose(), which
 * gathers the widgets into one StakeConfig, hands it to the keeper and calls refresh(). refresh()
 * reads the keeper back and rewrites the rule, the problem line and the live rows, ending with the
 * chance from here. showChoices() goes the other way, from keeper to widgets, with signals blocked
 * so that filling a widget does not count as an edit. All three read or write the widgets, so the
 * constructor builds every one before calling any of them.
 */
#include "money_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <vector>

#include "companion_look.h"
#include "figures_window.h"
#include "fonts.h"
#include "stake_exact.h"
#include "stake_keeper.h"
#include "stake_words.h"

namespace kelvash {

namespace {

// QSpinBox counts in int, so no amount on this page can be typed or shown above this.
constexpr int kMostChips = std::numeric_limits<int>::max();

// Brings a 64-bit amount into the range a spin box can hold: -5 becomes 0, and anything over
// kMostChips becomes kMostChips instead of wrapping in the cast. Only the display is cut; the
// amount passed in is untouched.
int shownAmount(std::int64_t amount) {
    return static_cast<int>(std::clamp<std::int64_t>(amount, 0, kMostChips));
}

// Reads an optional row, where 0 stands for "none": 500 gives 500, 0 gives no value. showChoices()
// does the reverse with value_or(0), so the two must agree on 0.
std::optional<std::int64_t> optionalAmount(const QSpinBox* amount) {
    return amount->value() > 0 ? std::optional<std::int64_t>(amount->value()) : std::nullopt;
}

// The rows' text starts as a sentence does.
QString sentence(QString shown) {
    // An empty string has no first character to change, so it is returned as it came.
    if (!shown.isEmpty()) {
        shown[0] = shown[0].toUpper();
    }
    return shown;
}

// The enum's order is the index into rows_, which has four places: a new Shown value needs a
// larger array.
std::size_t at(MoneyPage::Shown shown) {
    return static_cast<std::size_t>(shown);
}

// What decides the chance from here: the session's rules and where it stands.
std::string positionCode(const TableMoney& money) {
    // The code is compared with askedFor_ to tell whether the chance must be worked out again.
    // Anything new that changes the chance has to be added here, or the row would keep an answer
    // for the old rules. The colons keep neighbouring numbers apart: unit 1 with bankroll 23 gives
    // "1:23:", unit 12 with bankroll 3 gives "12:3:". A missing limit is written as 0, an amount
    // optionalAmount() never returns.
    const StakeConfig& c = money.config();
    std::string code = std::to_string(static_cast<int>(c.plan)) + ':' + lineText(c.line) + ':' +
                       std::to_string(c.unit) + ':' + std::to_string(c.bankroll) + ':' +
                       std::to_string(c.tableMax.value_or(0)) + ':' +
                       std::to_string(c.stopWin.value_or(0)) + ':' +
                       std::to_string(c.stopLoss.value_or(0)) + ':' +
                       std::to_string(static_cast<int>(c.atLimit)) + ':';
    // The bankroll as it stands now, besides the starting one above, and then the plan's own
    // state: both move with the spins while the rules stay the same.
    code += std::to_string(money.bankroll()) + ':';
    money.plan().appendState(code);
    return code;
}

}  // namespace

// The order matters: widgets first, then showChoices() to fill them from the keeper, then
// refresh(), which reads the plan from its box. The explicit refresh() is needed because
// showChoices() blocks the signals that would otherwise lead to one.
MoneyPage::MoneyPage(StakeKeeper& keeper, FiguresTable& table, QWidget* parent)
    : QWidget(parent), keeper_(keeper), table_(table), worked_(*this, 1) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    on_ = new QCheckBox(QStringLiteral("Keep my money at the table"));
    on_->setObjectName(QStringLiteral("MoneyOn"));
    explain(on_, QStringLiteral("Off unless you turn it on. Your stakes and bankroll are kept with "
                                "the session's record and follow undo and redo; the board does "
                                "not change."));
    page->addWidget(on_);

    // The rows that need a running session share one widget, so refresh() can hide or show them
    // together.
    live_ = new QWidget;
    auto* live = new QVBoxLayout(live_);
    live->setContentsMargins(0, 0, 0, 0);
    heading(live, QStringLiteral("Next bet"));
    rows_[at(Shown::NextBet)] =
        newRow(live, QStringLiteral("The plan's stake"),
               QStringLiteral("What your plan puts on the lit bet for the next spin, and what it "
                              "does when the table maximum or your bankroll stops it."),
               Told::OnAsk);
    QFormLayout* stake = newForm();
    live->addLayout(stake);
    stake_ = amountRow(stake, QStringLiteral("You put down"), QStringLiteral("MoneyStake"),
                       QStringLiteral("The chips you put on the lit bet for the next spin: the "
                                      "plan's stake unless you type another amount, 0 to sit the "
                                      "bet out. Your bankroll follows what you put down."),
                       false);
    // amountRow() gives a required amount a minimum of 1, but here 0 is a real answer: the bet is
    // sat out. It is not made optional, as 0 would then read "none".
    stake_->setMinimum(0);
    // Connected only after the range is set: raising a new spin box from 0 to 1 emits
    // valueChanged, which would reach the keeper as an amount the player typed.
    connect(stake_, &QSpinBox::valueChanged, this, [this](int amount) { keeper_.type(amount); });
    heading(live, QStringLiteral("Your money"));
    rows_[at(Shown::Bankroll)] = newRow(
        live, QStringLiteral("Bankroll"),
        QStringLiteral("Your chips now, against what you started the session with."), Told::OnAsk);
    rows_[at(Shown::Staked)] = newRow(
        live, QStringLiteral("Staked so far"),
        QStringLiteral("Every chip you put down this session. On average a fair wheel keeps 1 of "
                       "every 37 staked, whatever the plan: no plan changes that."),
        Told::OnAsk);
    rows_[at(Shown::FromHere)] =
        newRow(live, QStringLiteral("From here"),
               QStringLiteral("Worked out exactly for a fair wheel from your bankroll and where "
                              "the plan stands now: how often a session goes on to the target "
                              "before the bankroll or the stop-loss runs out."),
               Told::OnAsk);
    page->addWidget(live_);
    // What the player looks at while playing comes first; the plan is set once.
    buildChoices(page);

    connect(on_, &QCheckBox::toggled, this, [this](bool on) {
        // The keeper is switched first, since refresh() asks it whether money is on.
        keeper_.setOn(on);
        refresh();
    });
    showChoices();
    refresh();
}

// A required amount starts at 1, so a unit or a starting bankroll of 0 cannot be entered. An
// optional one starts at 0, which means no limit.
QSpinBox* MoneyPage::amountRow(QFormLayout* form, const QString& name, const QString& objectName,
                               const QString& explanation, bool optional) {
    auto* amount = new QSpinBox;
    amount->setObjectName(objectName);
    amount->setRange(optional ? 0 : 1, kMostChips);
    amount->setSuffix(QStringLiteral(" chips"));
    if (optional) {
        // Qt shows this text in place of the lowest value, prefix and suffix included, so a target
        // of 0 reads "none" and not "+0 chips".
        amount->setSpecialValueText(QStringLiteral("none"));
    }
    amount->setAccessibleName(name);
    explain(amount, explanation);
    form->addRow(name, amount);
    return amount;
}

QFormLayout* MoneyPage::newForm() {
    auto* form = new QFormLayout;
    // A field goes under its name where the page is too narrow for both.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setContentsMargins(kIndent, 0, 0, 0);
    return form;
}

void MoneyPage::buildChoices(QVBoxLayout* page) {
    choices_ = new QWidget;
    auto* column = new QVBoxLayout(choices_);
    column->setContentsMargins(0, 0, 0, 0);
    heading(column, QStringLiteral("Your plan"));
    QFormLayout* form = newForm();
    column->addLayout(form);
    plan_ = new QComboBox;
    plan_->setObjectName(QStringLiteral("MoneyPlan"));
    plan_->setAccessibleName(QStringLiteral("Staking plan"));
    // Each item carries its plan's number as data. choose() and showChoices() go by that number
    // and not by the position, so the list can be reordered freely.
    for (const PlanKind kind : allPlans()) {
        plan_->addItem(sentence(viewOf(planName(kind))), static_cast<int>(kind));
    }
    form->addRow(QStringLiteral("Plan"), plan_);
    rule_ = wrapped();
    quiet(rule_);
    form->addRow(rule_);

    line_ = new QLineEdit;
    line_->setObjectName(QStringLiteral("MoneyLine"));
    line_->setAccessibleName(QStringLiteral("Labouchere line"));
    explain(line_, QStringLiteral("The numbers the plan starts from, in units, such as 1 2 3 4."));
    form->addRow(QStringLiteral("Line"), line_);

    unit_ = amountRow(form, QStringLiteral("Unit"), QStringLiteral("MoneyUnit"),
                      QStringLiteral("The chips of one unit: the plan's stakes are so many units."),
                      false);
    bankroll_ =
        amountRow(form, QStringLiteral("Bankroll at the start"), QStringLiteral("MoneyBankroll"),
                  QStringLiteral("The chips you sit down with. Once this session has a "
                                 "stake, its start stays what it was."),
                  false);
    tableMax_ = amountRow(form, QStringLiteral("Table maximum"), QStringLiteral("MoneyTableMax"),
                          QStringLiteral("The most the table takes on an even-money bet."), true);
    target_ = amountRow(form, QStringLiteral("Stop when up"), QStringLiteral("MoneyTarget"),
                        QStringLiteral("The plan stops once your bankroll is up this much: your "
                                       "target. The chance from here needs one."),
                        true);
    // The sign is only for show. A target of 200 reads "+200 chips" and a stop-loss of 200 reads
    // "-200 chips", yet both values are 200, and the stop-loss reaches the config as a positive
    // amount.
    target_->setPrefix(QStringLiteral("+"));
    stopLoss_ = amountRow(form, QStringLiteral("Stop when down"), QStringLiteral("MoneyStopLoss"),
                          QStringLiteral("The plan stops once your bankroll is down this much: "
                                         "your stop-loss."),
                          true);
    stopLoss_->setPrefix(QStringLiteral("-"));

    atLimit_ = new QComboBox;
    atLimit_->setObjectName(QStringLiteral("MoneyAtLimit"));
    atLimit_->setAccessibleName(QStringLiteral("When a stake is over the limit"));
    // The rules' words are long: the list shows them whole, the box as much as fits.
    atLimit_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    atLimit_->setMinimumContentsLength(12);
    for (const LimitRule rule : {LimitRule::Reset, LimitRule::Stop}) {
        atLimit_->addItem(viewOf(limitRuleText(rule)), static_cast<int>(rule));
    }
    explain(atLimit_, QStringLiteral("What the plan does when it asks more than the table maximum "
                                     "or your bankroll."));
    form->addRow(QStringLiteral("Over the limit"), atLimit_);

    problem_ = wrapped();
    problem_->setObjectName(QStringLiteral("MoneyProblem"));
    QPalette colours = problem_->palette();
    colours.setColor(QPalette::WindowText, look::kHintText);
    problem_->setPalette(colours);
    form->addRow(problem_);
    page->addWidget(choices_);

    // Connected last, because filling a combo box and setting a range of 1 and up already emit
    // change signals. choose() would then run while some of the widgets it reads were still null.
    for (QComboBox* box : {plan_, atLimit_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &MoneyPage::choose);
    }
    for (QSpinBox* amount : {unit_, bankroll_, tableMax_, target_, stopLoss_}) {
        connect(amount, &QSpinBox::valueChanged, this, &MoneyPage::choose);
    }
    // editingFinished comes on Return or when the field loses focus, so typing a line does not
    // call choose() at every key.
    connect(line_, &QLineEdit::editingFinished, this, &MoneyPage::choose);
}

void MoneyPage::showChoices() {
    const StakeConfig& chosen = keeper_.chosen();
    // Without this, setChecked() would run the toggled handler and switch the keeper again.
    const QSignalBlocker blockOn(on_);
    on_->setChecked(keeper_.on());
    // The blockers last until the function returns. Without them the first widget set would call
    // choose(), which reads all of them and would overwrite the keeper's choices with values not
    // filled in yet.
    std::vector<QSignalBlocker> blocked;
    blocked.reserve(8);
    for (QWidget* widget : std::initializer_list<QWidget*>{plan_, atLimit_, unit_, bankroll_,
                                                           tableMax_, target_, stopLoss_, line_}) {
        blocked.emplace_back(widget);
    }
    // The box is set by the plan's number, not its position. findData() gives -1 for a number not
    // in the list, which leaves the box blank, so allPlans() has to include whatever plan the
    // keeper can hold.
    plan_->setCurrentIndex(plan_->findData(static_cast<int>(chosen.plan)));
    atLimit_->setCurrentIndex(atLimit_->findData(static_cast<int>(chosen.atLimit)));
    line_->setText(QString::fromStdString(lineText(chosen.line)));
    unit_->setValue(shownAmount(chosen.unit));
    bankroll_->setValue(shownAmount(chosen.bankroll));
    tableMax_->setValue(shownAmount(chosen.tableMax.value_or(0)));
    target_->setValue(shownAmount(chosen.stopWin.value_or(0)));
    stopLoss_->setValue(shownAmount(chosen.stopLoss.value_or(0)));
}

void MoneyPage::choose() {
    // Starts from a copy of the present choices, so whatever is not overwritten below keeps its
    // value, the line among them when the typed one cannot be read.
    StakeConfig config = keeper_.chosen();
    config.plan = static_cast<PlanKind>(plan_->currentData().toInt());
    config.atLimit = static_cast<LimitRule>(atLimit_->currentData().toInt());
    config.unit = unit_->value();
    config.bankroll = bankroll_->value();
    config.tableMax = optionalAmount(tableMax_);
    config.stopWin = optionalAmount(target_);
    config.stopLoss = optionalAmount(stopLoss_);
    const WrittenLine line = readLine(line_->text().toStdString());
    QString lineProblem;
    // An unreadable line does not hold up the other choices: they go to the keeper with the
    // previous line, and the problem is kept to be shown at the end.
    if (line.problem) {
        lineProblem = QStringLiteral("The line: %1.").arg(QString::fromStdString(*line.problem));
    } else {
        config.line = line.line;
    }
    keeper_.choose(config);
    refresh();
    // This has to follow refresh(), which rewrites problem_ with the keeper's own problem and
    // would wipe the message. The next refresh() replaces it.
    if (!lineProblem.isEmpty()) {
        problem_->setText(lineProblem);
        problem_->show();
    }
}

void MoneyPage::setRow(Shown shown, const QString& text) {
    rows_[at(shown)].value->setText(text);
}

QString MoneyPage::figure(Shown shown) const {
    return rows_[at(shown)].value->text();
}

// Safe to repeat without a change: it sets the same texts again, and showFromHere() skips work
// already asked for. The choices are brought up to date even when there is no money to show; the
// rest is reached only with a TableMoney.
void MoneyPage::refresh() {
    const bool on = keeper_.on();
    choices_->setEnabled(on);
    // Taken from the box and not from the running money, so the rule can be read while money is
    // off.
    const PlanKind plan = static_cast<PlanKind>(plan_->currentData().toInt());
    rule_->setText(sentence(viewOf(planRule(plan))) + QStringLiteral(". U is your unit."));
    // Only the Labouchere plan starts from a line, so its row, label included, is hidden for the
    // others. The search finds the right form because choices_ holds just one.
    choices_->findChild<QFormLayout*>()->setRowVisible(line_, plan == PlanKind::Labouchere);
    // A session that has staked keeps the start it had: its target and stop-loss count from it.
    bankroll_->setEnabled(!keeper_.started());
    // While money is off the choices are disabled, so no problem with them is shown.
    const std::optional<std::string> problem = on ? keeper_.problem() : std::nullopt;
    problem_->setText(problem ? sentence(QString::fromStdString(*problem)) + QLatin1Char('.')
                              : QString());
    problem_->setVisible(problem.has_value());
    const TableMoney* money = keeper_.money();
    live_->setVisible(money != nullptr);
    if (money == nullptr) {
        worked_.forget(0);
        // A position's code is never empty, so clearing this makes the next showFromHere() with a
        // target ask again, even if the session comes back to the same position.
        askedFor_.clear();
        return;
    }
    // The stake the plan wants next, and whether a limit changed it. A plan still playing with no
    // limit in the way ends the row with a full stop; otherwise a colon and the plan's explanation
    // follow.
    const PlanAsk ask = money->next();
    const Advice advice = table_.advice();
    const QString bet = advice.kind == Advice::Kind::Recommended
                            ? QStringLiteral("on %1").arg(viewOf(betCaption(advice.bet)))
                            : QStringLiteral("on the next lit bet");
    // What the plan does is said when it is not simply the stake shown.
    const bool plain = !ask.limitBit && money->planEnd() == SessionEnd::Playing;
    setRow(Shown::NextBet,
           QStringLiteral("%1 %2").arg(viewOf(chipsText(ask.stake)), bet) +
               (plain ? QStringLiteral(".")
                      : QStringLiteral(": %1.").arg(QString::fromStdString(planAskText(*money)))));
    {
        // Setting the plan's stake here would otherwise emit valueChanged and be passed to
        // keeper_.type() as the player's own amount.
        const QSignalBlocker blocked(stake_);
        // The maximum goes first, since a spin box cuts a value to its present range: with an old
        // maximum of 50, a stake of 80 would be set as 50.
        stake_->setMaximum(shownAmount(money->mostStake()));
        // The player's own amount wins over the plan's stake. A typed 0 counts as an amount, so it
        // stays 0 and does not fall back to the plan.
        stake_->setValue(shownAmount(keeper_.typed().value_or(ask.stake)));
    }
    const StakeResult result = money->result();
    setRow(Shown::Bankroll,
           sentence(QString::fromStdString(bankrollText(result))) + QLatin1Char('.'));
    setRow(Shown::Staked, sentence(QString::fromStdString(stakedText(result))) + QLatin1Char('.'));
    showFromHere();
}

void MoneyPage::showFromHere() {
    // The keeper must have money here; refresh() returns early when it has none.
    const TableMoney& money = *keeper_.money();
    const StakeConfig& config = money.config();
    // Without a target there is nothing to reach, so the row asks for one. askedFor_ is cleared so
    // that setting the same target again later starts the work anew and replaces this text.
    if (!config.stopWin) {
        worked_.forget(0);
        askedFor_.clear();
        setRow(Shown::FromHere,
               QStringLiteral("Set a stop when up, your target, to see how often a session "
                              "reaches it from here."));
        return;
    }
    std::string code = positionCode(money);
    // Same rules and same position as last asked: the answer is either shown already or on its
    // way, so a refresh after a change of the lit bet alone costs nothing.
    if (code == askedFor_) {
        return;
    }
    askedFor_ = std::move(code);
    const StakePosition from{money.bankroll(), money.plan()};
    const bool ended = money.planEnd() != SessionEnd::Playing;
    // The work captures config and from by value and does not touch the page, so it can run off
    // the window's thread while the player goes on changing the choices. Only the second function
    // uses the page, to set the row.
    worked_.ask(
        0, ended,
        [config, from, ended] {
            if (ended) {
                return std::string("Nothing left to work out: the plan has ended.");
            }
            ExactStakeOptions options;
            // Bounds the size of the chain, and with it the time and memory one answer may take.
            options.maxStates = kMostStates;
            const ExactStakeAnswer answer = solveStakesFrom(config, from, options);
            // When the solver gives no figures, its stated problem fills the row instead, with the
            // full stop added here.
            return answer.figures ? fromHereText(*answer.figures, config) : answer.problem + ".";
        },
        [this](const QString& text) { setRow(Shown::FromHere, sentence(text)); });
}

}  // namespace kelvash
