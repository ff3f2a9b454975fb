#include "spin_csv.h"

#include <array>
#include <charconv>

namespace kelvash {

std::string_view shownCaption(BetCode code) {
    return isBetCode(code) ? betCaption(code) : "none";
}

namespace {

void writeHeader(std::ostream& out, std::string_view header, bool staking,
                 std::string_view columns = kStakeCsvColumns) {
    out << header;
    if (staking) {
        out << columns;
    }
    out << '\n';
}

std::string stakeText(const StakeCells& cells) {
    return (cells.stake > 0 ? "," + std::to_string(cells.stake) : std::string(",")) + "," +
           std::to_string(cells.bankroll);
}

}  // namespace

SpinRows::SpinRows(std::ostream& out, bool staking) : out_(out) {
    writeHeader(out_, kSpinCsvHeader, staking);
}

void SpinRows::replayed(const SpinRecord& r, const StakeCells* stake) {
    line_.clear();
    number(r.spin);
    line_ += ',';
    number(r.timeMs);
    line_ += ',';
    number(r.number);
    line_ += r.recorded ? ",1," : ",0,";
    line_ += r.judgement ? "1," : "0,";
    if (r.judgement) {
        line_ += r.judgement->won ? "won" : "lost";
    }
    line_ += ',';
    number(r.wins);
    line_ += ',';
    number(r.miss);
    line_ += ',';
    if (r.run) {
        line_ += timerName(*r.run);
    }
    line_ += ',';
    number(r.bet);
    line_ += ',';
    line_ += shownCaption(r.shown);
    if (stake != nullptr) {
        line_ += stakeText(*stake);
    }
    line_ += '\n';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void SpinRows::number(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    line_.append(digits.data(), end);
}

AsPlayedRows::AsPlayedRows(std::ostream& out, bool staking, bool playedStakes)
    : out_(out), playedStakes_(playedStakes) {
    out_ << kAsPlayedCsvHeader;
    writeHeader(out_, playedStakes_ ? kPlayedStakeCsvColumns : "", staking);
}

void AsPlayedRows::played(const AsPlayedSpin& row, const StakeCells* stake) {
    out_ << ++spins_ << ',' << row.time << ',' << row.number << ',' << shownCaption(row.bet) << ',';
    if (row.won) {
        out_ << (*row.won ? "won" : "lost");
    }
    if (playedStakes_) {
        out_ << ',';
        if (row.stake) {
            out_ << row.stake->amount << ',' << row.stake->bankroll;
        } else {
            out_ << ',';
        }
    }
    if (stake != nullptr) {
        out_ << stakeText(*stake);
    }
    out_ << '\n';
}

FixedBetRows::FixedBetRows(std::ostream& out, BetCode bet, bool staking)
    : out_(out), bet_(betCaption(bet)) {
    writeHeader(out_, kFixedBetCsvHeader, staking);
}

void FixedBetRows::placed(int number, bool won, const StakeCells* stake) {
    out_ << ++spins_ << ',' << number << ',' << bet_ << ',' << (won ? "won" : "lost");
    if (stake != nullptr) {
        out_ << stakeText(*stake);
    }
    out_ << '\n';
}

SessionRows::SessionRows(std::ostream& out, bool staking) : out_(out), staking_(staking) {
    writeHeader(out_, kSessionCsvHeader, staking_, kStakeSessionCsvColumns);
}

void SessionRows::write(const SessionResult& r) {
    out_ << sessions_++ << ',' << r.seed << ',' << r.spins << ',' << r.judgedBets << ',' << r.hits
         << ',' << r.net();
    if (staking_ && r.stake) {
        out_ << ',' << r.stake->staked << ',' << r.stake->finalBankroll << ','
             << sessionEndName(r.stake->end);
    }
    out_ << '\n';
}

}  // namespace kelvash
