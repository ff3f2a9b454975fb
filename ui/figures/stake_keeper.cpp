/*
 * Works out a running bankroll from the stakes stored with the played spins, and gives each new
 * spin its stake. money() and stakeFor() both go through catchUp(), which plays just the spins
 * added since last time, or starts again from the first when those already fed no longer match.
 * setOn() and choose() drop the money and write the settings, so the next call builds it afresh.
 * stakeFor() has to be called once the new spin is in played_ but before it carries a stake.
 */
#include "stake_keeper.h"

#include <QSettings>
#include <QString>
#include <algorithm>
#include <cstddef>

#include "kept_settings.h"
#include "staking_plan.h"

namespace kelvash {

namespace {

// The constructor and keep() share these keys: after a renaming, a choice kept under the old key
// reads as missing.
const QString kOnKey = QStringLiteral("money/on");
const QString kPlanKey = QStringLiteral("money/plan");
const QString kLineKey = QStringLiteral("money/line");
const QString kUnitKey = QStringLiteral("money/unit");
const QString kBankrollKey = QStringLiteral("money/bankroll");
const QString kTableMaxKey = QStringLiteral("money/table_max");
const QString kTargetKey = QStringLiteral("money/target");
const QString kStopLossKey = QStringLiteral("money/stop_loss");
const QString kAtLimitKey = QStringLiteral("money/at_limit");

// An amount kept, or none for 0, a missing key or one that is not a positive number.
std::optional<std::int64_t> keptAmount(const QSettings& kept, const QString& key) {
    bool number = false;
    const qlonglong amount = kept.value(key).toLongLong(&number);
    return number && amount > 0 ? std::optional<std::int64_t>(amount) : std::nullopt;
}

QString text(std::string_view view) {
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

// A bet the spin judged: the only spins a stake goes on.
bool judged(const PlayedSpin& spin) {
    return spin.won.has_value();
}

}  // namespace

StakeKeeper::StakeKeeper(const std::vector<PlayedSpin>& played) : played_(played) {
    const QSettings kept = keptSettings();
    on_ = kept.value(kOnKey, false).toBool();
    // A kept value that cannot be read leaves the default: the page then shows what is chosen.
    if (const auto plan = planFromName(kept.value(kPlanKey).toString().toStdString())) {
        chosen_.plan = *plan;
    }
    if (kept.contains(kLineKey)) {
        const WrittenLine line = readLine(kept.value(kLineKey).toString().toStdString());
        // A line that is empty or has a problem is passed over whole, so the default line stays.
        if (!line.problem && !line.line.empty()) {
            chosen_.line = line.line;
        }
    }
    chosen_.unit = keptAmount(kept, kUnitKey).value_or(chosen_.unit);
    chosen_.bankroll = keptAmount(kept, kBankrollKey).value_or(chosen_.bankroll);
    chosen_.tableMax = keptAmount(kept, kTableMaxKey);
    chosen_.stopWin = keptAmount(kept, kTargetKey);
    chosen_.stopLoss = keptAmount(kept, kStopLossKey);
    if (const auto rule = limitRuleFromName(kept.value(kAtLimitKey).toString().toStdString())) {
        chosen_.atLimit = *rule;
    }
}

void StakeKeeper::keep() const {
    QSettings kept = keptSettings();
    kept.setValue(kOnKey, on_);
    kept.setValue(kPlanKey, text(planName(chosen_.plan)));
    kept.setValue(kLineKey, QString::fromStdString(lineText(chosen_.line)));
    kept.setValue(kUnitKey, static_cast<qlonglong>(chosen_.unit));
    kept.setValue(kBankrollKey, static_cast<qlonglong>(chosen_.bankroll));
    // A limit that is not set is written as 0, which keptAmount() reads back as none; the same
    // goes for the two below.
    kept.setValue(kTableMaxKey, static_cast<qlonglong>(chosen_.tableMax.value_or(0)));
    kept.setValue(kTargetKey, static_cast<qlonglong>(chosen_.stopWin.value_or(0)));
    kept.setValue(kStopLossKey, static_cast<qlonglong>(chosen_.stopLoss.value_or(0)));
    kept.setValue(kAtLimitKey, text(limitRuleName(chosen_.atLimit)));
}

void StakeKeeper::setOn(bool on) {
    on_ = on;
    // An empty money_ is what makes catchUp() start over; without this the money would go on under
    // the old choices.
    money_.reset();
    keep();
}

void StakeKeeper::choose(const StakeConfig& config) {
    chosen_ = config;
    money_.reset();
    keep();
}

bool StakeKeeper::started() const {
    return std::any_of(played_.begin(), played_.end(),
                       [](const PlayedSpin& spin) { return spin.stake.has_value(); });
}

void StakeKeeper::catchUp(std::size_t count) {
    // With five spins fed, an undo to four leaves fed_ above count, and an undo followed by a
    // different fifth spin no longer equals lastFed_: both start over. The size check comes first
    // because it keeps the index within played_.
    const bool same = money_ && fed_ <= count && (fed_ == 0 || played_[fed_ - 1] == lastFed_);
    if (!same) {
        money_.reset();
        fed_ = 0;
        lastFed_.reset();
        if (!on_ || problem()) {
            return;
        }
        StakeConfig config = chosen_;
        // The session's money starts where its first stake found it, whatever is chosen since.
        const auto end = played_.begin() + static_cast<std::ptrdiff_t>(count);
        const auto first =
            std::find_if(played_.begin(), end, [](const PlayedSpin& spin) { return spin.stake; });
        if (first != end) {
            const Stake& stake = *first->stake;
            // A stake stores the bankroll after its bet, so the bet is taken back to find the
            // start. A stake of 10 that won and left 1010 gives 1010 - 10 = 1000; one that lost
            // and left 990 gives 990 + 10 = 1000. An unjudged spin moved nothing.
            config.bankroll = stake.bankroll + (first->won.value_or(false) ? -1 : 1) *
                                                   (judged(*first) ? stake.amount : 0);
        }
        if (stakeConfigProblem(config)) {
            return;  // the start a session began with cannot carry what is chosen now
        }
        money_.emplace(config);
    }
    for (; fed_ < count; ++fed_) {
        const PlayedSpin& spin = played_[fed_];
        // Spins played without a stake are counted in fed_ but leave the money as it is.
        if (spin.stake && judged(spin)) {
            money_->play(spin.stake->amount, *spin.won);
        }
    }
    if (fed_ > 0) {
        lastFed_ = played_[fed_ - 1];
    }
}

// The pointer leads into money_, so it must not be kept past a call that resets or rebuilds it,
// such as choose() or setOn().
const TableMoney* StakeKeeper::money() {
    catchUp(played_.size());
    return money_ ? &*money_ : nullptr;
}

void StakeKeeper::type(std::int64_t amount) {
    typed_ = std::max<std::int64_t>(0, amount);
    // The count ties the amount to one bet: typed after seven spins, it stands only while seven
    // are played.
    typedAt_ = played_.size();
}

std::optional<std::int64_t> StakeKeeper::typed() const {
    return typedAt_ == played_.size() ? typed_ : std::nullopt;
}

std::optional<Stake> StakeKeeper::stakeFor(const PlayedSpin& spin) {
    // `spin` is the last played, without its stake yet: the money stands just before it.
    const std::size_t before = played_.empty() ? 0 : played_.size() - 1;
    catchUp(before);
    if (!money_) {
        return std::nullopt;
    }
    std::int64_t amount = 0;
    if (judged(spin)) {
        // The new spin is already in played_, so an amount typed for it carries the count before
        // it: with eight played, 7 matches and the amount overrides the plan.
        const std::optional<std::int64_t> own = typedAt_ == before ? typed_ : std::nullopt;
        // Both a typed amount and the plan's own are held to mostStake(), read before this bet is
        // played; std::clamp needs it to be no less than 0.
        amount =
            std::clamp<std::int64_t>(own.value_or(money_->next().stake), 0, money_->mostStake());
        money_->play(amount, *spin.won);
    }
    typed_.reset();
    // The bankroll is read after play(), which is what catchUp() counts on when it works back to
    // the start. An unjudged spin gets a stake of 0.
    const Stake stake{amount, money_->bankroll()};
    // Kept as the engine keeps it, so that the next catch-up goes on from here.
    PlayedSpin kept = spin;
    kept.stake = stake;
    // The money already includes this spin; left out of the count, it would be played a second
    // time at the next catch-up.
    fed_ = played_.size();
    lastFed_ = kept;
    return stake;
}

}  // namespace kelvash
