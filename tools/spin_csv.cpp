#include "spin_csv.h"

#include <array>
#include <charconv>

namespace kelvash {

std::string_view shownCaption(BetCode code) {
    return isBetCode(code) ? betCaption(code) : "none";
}

SpinRows::SpinRows(std::ostream& out) : out_(out) {
    out_ << kSpinCsvHeader << '\n';
}

void SpinRows::write(const SpinRecord& r) {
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
    line_ += '\n';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

void SpinRows::number(std::int64_t value) {
    std::array<char, 24> digits{};
    const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    line_.append(digits.data(), end);
}

AsPlayedRows::AsPlayedRows(std::ostream& out) : out_(out) {
    out_ << kAsPlayedCsvHeader << '\n';
}

void AsPlayedRows::write(const AsPlayedSpin& row) {
    out_ << ++spins_ << ',' << row.time << ',' << row.number << ',' << shownCaption(row.bet) << ',';
    if (row.won) {
        out_ << (*row.won ? "won" : "lost");
    }
    out_ << '\n';
}

void writeSessionRows(std::ostream& out, std::span<const SessionResult> results) {
    out << kSessionCsvHeader << '\n';
    std::size_t session = 0;
    for (const SessionResult& r : results) {
        out << session++ << ',' << r.seed << ',' << r.spins << ',' << r.judgedBets << ',' << r.hits
            << ',' << r.net() << '\n';
    }
}

}  // namespace kelvash
