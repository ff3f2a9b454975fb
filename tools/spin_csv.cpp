#include "spin_csv.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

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

namespace {

// A short text with its length, in a fixed number of bytes that a row copies whole: the bytes
// past the text land in the row's room, and the next piece writes over them.
template <std::size_t kBytes = 16>
struct Piece {
    std::array<char, kBytes> chars{};
    std::size_t size = 0;
};

template <std::size_t kBytes = 16>
constexpr Piece<kBytes> piece(std::string_view text) {
    Piece<kBytes> made;
    std::copy(text.begin(), text.end(), made.chars.begin());
    made.size = text.size();
    return made;
}

template <std::size_t kBytes>
char* put(char* at, const Piece<kBytes>& piece) {
    std::memcpy(at, piece.chars.data(), kBytes);
    return at + piece.size;
}

// The numbers of a row's small columns, -1 to 99, each with its comma.
constexpr int kFewest = -1;
constexpr int kMost = 99;
constexpr std::array<Piece<>, kMost - kFewest + 1> kSmallNumbers = [] {
    std::array<Piece<>, kMost - kFewest + 1> pieces{};
    for (int n = kFewest; n <= kMost; ++n) {
        std::array<char, 4> text{};
        std::size_t size = 0;
        if (n < 0) {
            text[size++] = '-';
        }
        const int magnitude = n < 0 ? -n : n;
        if (magnitude >= 10) {
            text[size++] = static_cast<char>('0' + magnitude / 10);
        }
        text[size++] = static_cast<char>('0' + magnitude % 10);
        text[size++] = ',';
        pieces[static_cast<std::size_t>(n - kFewest)] = piece(std::string_view(text.data(), size));
    }
    return pieces;
}();

// "00" to "99", two characters each.
constexpr std::array<char, 200> kTwoDigits = [] {
    std::array<char, 200> digits{};
    for (std::size_t n = 0; n < 100; ++n) {
        digits[2 * n] = static_cast<char>('0' + n / 10);
        digits[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return digits;
}();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The two digits of `pair` (0..99) at `at`.
void putPair(char* at, std::uint64_t pair) {
    std::memcpy(at, kTwoDigits.data() + 2 * pair, 2);
}

// The decimal digits of `value`, two at a time from the last: what std::to_chars writes, without
// counting the digits one by one.
char* putDigits(char* at, std::uint64_t value) {
    if (value < 100'000'000) {
        // Eight digits at most, as a replay's times are: four pairs in 32 bits, then the zeros
        // before the first digit left out, counted as the bytes of '0' in front.
        const auto eightDigits = static_cast<std::uint32_t>(value);
        const std::uint32_t high = eightDigits / 10'000;
        const std::uint32_t low = eightDigits % 10'000;
        std::array<char, 16> eight{};
        putPair(eight.data(), high / 100);
        putPair(eight.data() + 2, high % 100);
        putPair(eight.data() + 4, low / 100);
        putPair(eight.data() + 6, low % 100);
        std::uint64_t chars = 0;
        std::memcpy(&chars, eight.data(), 8);
        // The first character is the lowest byte on a little-endian machine; `value` is not 0.
        const std::uint64_t notZeros = chars ^ std::uint64_t{0x3030303030303030};
        const int zeroBits = std::endian::native == std::endian::little
                                 ? std::countr_zero(notZeros)
                                 : std::countl_zero(notZeros);
        const auto zeros = static_cast<std::size_t>(zeroBits / 8);
        std::memcpy(at, eight.data() + zeros, 8);
        return at + (8 - zeros);
    }
    // Digits from the bit length: 1233 / 4096 is just above log10(2).
    const auto bits = static_cast<std::uint64_t>(std::bit_width(value));
    auto digits = static_cast<std::size_t>((bits * 1233) >> 12);
    digits += value >= kPowersOfTen[digits] ? 1 : 0;
    char* end = at + digits;
    char* last = end;
    while (value >= 100) {
        last -= 2;
        putPair(last, value % 100);
        value /= 100;
    }
    if (value >= 10) {
        putPair(last - 2, value);
    } else {
        last[-1] = static_cast<char>('0' + value);
    }
    return end;
}

// A number and its comma.
char* putNumber(char* at, std::int64_t value) {
    if (value >= kFewest && value <= kMost) {
        return put(at, kSmallNumbers[static_cast<std::size_t>(value - kFewest)]);
    }
    if (value < 0) {
        *at++ = '-';
        at = putDigits(at, 0 - static_cast<std::uint64_t>(value));
    } else {
        at = putDigits(at, static_cast<std::uint64_t>(value));
    }
    *at = ',';
    return at + 1;
}

// Whether the spin was recorded and judged, between the number's comma and the result.
constexpr std::array<Piece<>, 4> kRecordedJudged{piece("0,0,"), piece("0,1,"), piece("1,0,"),
                                                 piece("1,1,")};
constexpr std::array<Piece<>, 3> kResults{piece(","), piece("won,"), piece("lost,")};
// The run the click started, or none, and its comma.
constexpr std::size_t kRunBytes = 24;  // RecalculateTimer and its comma
constexpr std::array<Piece<kRunBytes>, kTimerCount + 1> kRuns = [] {
    std::array<Piece<kRunBytes>, kTimerCount + 1> pieces{};
    for (TimerId id : kAllTimers) {
        std::array<char, 24> text{};
        const std::string_view name = timerName(id);
        std::copy(name.begin(), name.end(), text.begin());
        text[name.size()] = ',';
        pieces[timerIndex(id)] = piece<kRunBytes>(std::string_view(text.data(), name.size() + 1));
    }
    pieces[kTimerCount] = piece<kRunBytes>(",");
    return pieces;
}();
// The bet picture lit, none for a code that names no bet, with the row's end or the staking
// columns' comma.
constexpr std::size_t kCaptions = kBetCount + 1;  // none first, then by code

constexpr std::size_t captionPlace(BetCode code) {
    return isBetCode(code) ? static_cast<std::size_t>(code) + 1 : 0;
}
constexpr std::array<std::array<Piece<>, kCaptions>, 2> kShown = [] {
    std::array<std::array<Piece<>, kCaptions>, 2> pieces{};
    for (std::size_t staking = 0; staking < 2; ++staking) {
        for (BetCode code = kNoBet; code < kBetCount; ++code) {
            std::array<char, 24> text{};
            const std::string_view caption = isBetCode(code) ? betCaption(code) : "none";
            std::copy(caption.begin(), caption.end(), text.begin());
            text[caption.size()] = staking == 1 ? ',' : '\n';
            pieces[staking][captionPlace(code)] =
                piece(std::string_view(text.data(), caption.size() + 1));
        }
    }
    return pieces;
}();

}  // namespace

SpinRows::SpinRows(std::ostream& out, bool staking)
    : out_(out), block_(kBlock), at_(block_.data()) {
    writeHeader(out_, kSpinCsvHeader, staking);
}

SpinRows::~SpinRows() {
    flush();
}

char* SpinRows::Counter::put(char* at, std::int64_t value) {
    if (value == value_ + 1 && value_ > 0) {
        // Counted on: the nines at the end turn to zeros and the digit before them goes up one.
        std::size_t digit = size_;
        while (digit > 0 && text_[digit - 1] == '9') {
            text_[--digit] = '0';
        }
        if (digit > 0) {
            ++text_[digit - 1];
        } else {
            std::copy_backward(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(size_),
                               text_.begin() + static_cast<std::ptrdiff_t>(size_ + 1));
            text_[0] = '1';
            ++size_;
        }
    } else if (value != value_) {
        size_ = static_cast<std::size_t>(
            std::to_chars(text_.data(), text_.data() + kRoom, value).ptr - text_.data());
    }
    value_ = value;
    std::memcpy(at, text_.data(), kRoom);
    return at + size_;
}

void SpinRows::replayed(const SpinRecord& r, const StakeCells* stake) {
    if (static_cast<std::size_t>(block_.data() + block_.size() - at_) < kLongestRow) {
        flush();
    }
    char* at = spin_.put(at_, r.spin);
    *at++ = ',';
    at = putNumber(at, r.timeMs);
    at = putNumber(at, r.number);
    at = put(at, kRecordedJudged[(r.recorded ? 2 : 0) + (r.judgement ? 1 : 0)]);
    at = put(at, kResults[!r.judgement ? 0 : (r.judgement->won ? 1 : 2)]);
    at = wins_.put(at, r.wins);
    *at++ = ',';
    at = putNumber(at, r.miss);
    at = put(at, kRuns[r.run ? timerIndex(*r.run) : kTimerCount]);
    at = putNumber(at, r.bet);
    at = put(at, kShown[stake != nullptr ? 1 : 0][captionPlace(r.shown)]);
    if (stake != nullptr) {
        if (stake->stake > 0) {
            at = std::to_chars(at, at + 20, stake->stake).ptr;
        }
        *at++ = ',';
        at = std::to_chars(at, at + 20, stake->bankroll).ptr;
        *at++ = '\n';
    }
    at_ = at;
}

void SpinRows::flush() {
    out_.write(block_.data(), at_ - block_.data());
    at_ = block_.data();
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
