#pragma once
// The CSV forms of a replay: one row a spin, or one row a session.

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "as_played.h"
#include "replay_session.h"
#include "replay_summary.h"
#include "spin_run.h"

namespace kelvash {

inline constexpr std::string_view kSpinCsvHeader =
    "spin,time_ms,number,recorded,judged,result,Wins,Miss,run,Current_Bet,shown";
// Why the rows' counters need not match the summary's, told after the rows and in the help.
inline constexpr std::string_view kSpinCsvNote =
    "Wins and Miss are the window's own counters: they count every pick the engine judged, also "
    "one judged while no bet was lit (the warm-up's pick, or one the Safe Level held back), so "
    "Wins can be more than the bets won.";
inline constexpr std::string_view kAsPlayedCsvHeader = "spin,time,number,bet,result";
inline constexpr std::string_view kSessionCsvHeader = "session,seed,spins,judged_bets,hits,net";

// The caption of the bet picture a code lights: "1-18", "Even", "Red", "Black", "Odd", "19-36",
// or "none" for a code that names no bet.
std::string_view shownCaption(BetCode code);

// The columns a staking plan adds to each row: the stake on the bet the spin settled (none when
// it settled none) and the bankroll after it.
inline constexpr std::string_view kStakeCsvColumns = ",stake,bankroll";

// One row a spin after the header, written into a block of rows that goes out whole when it is
// full, when the spins are all told, and at the latest when the rows are done with: a row costs
// a few stores, not a call of the stream.
class SpinRows final : public SpinWatcher {
  public:
    // Writes the header, with the staking columns when `staking`.
    SpinRows(std::ostream& out, bool staking);
    SpinRows(const SpinRows&) = delete;
    SpinRows& operator=(const SpinRows&) = delete;
    ~SpinRows() override;
    // `stake` is given exactly when the header has the staking columns.
    void replayed(const SpinRecord& record, const StakeCells* stake) override;
    void finished() override { flush(); }

  private:
    // A count's decimal text, kept up to date from one row to the next: a count that moved on by
    // one is counted on in its text.
    class Counter {
      public:
        // Writes `value` at `at`; returns the end of its text.
        inline char* put(char* at, std::int64_t value);

      private:
        static constexpr std::size_t kRoom = 24;  // 20 digits and a sign, and bytes to spare
        std::int64_t value_ = 0;
        std::array<char, kRoom> text_{'0'};
        std::size_t size_ = 1;
    };

    void flush();

    // Room for a whole row, whatever its numbers, and for the bytes that the row's pieces, copied
    // whole, write past their ends.
    static constexpr std::size_t kLongestRow = 256;
    static constexpr std::size_t kBlock = std::size_t{1} << 16;

    std::ostream& out_;
    std::vector<char> block_;
    char* at_;  // where the next row goes in block_
    Counter spin_;
    Counter wins_;
};

// The columns session records that carry stakes add after the result: the chips the player
// staked and the bankroll after, empty where the record keeps none. Named apart from a plan's.
inline constexpr std::string_view kPlayedStakeCsvColumns = ",played_stake,played_bankroll";

// The rows of session records, numbered from 1, after the header: what the record holds.
class AsPlayedRows final : public SpinWatcher {
  public:
    // Writes the header, with the records' stake columns when `playedStakes` and the staking
    // columns when `staking`.
    AsPlayedRows(std::ostream& out, bool staking, bool playedStakes = false);
    void played(const AsPlayedSpin& row, const StakeCells* stake) override;

  private:
    std::ostream& out_;
    bool playedStakes_;
    std::int64_t spins_ = 0;
};

inline constexpr std::string_view kFixedBetCsvHeader = "spin,number,bet,result";

// The rows of spins each placed on one fixed bet, numbered from 1, after the header.
class FixedBetRows final : public SpinWatcher {
  public:
    // Writes the header, with the staking columns when `staking`.
    FixedBetRows(std::ostream& out, BetCode bet, bool staking);
    void placed(int number, bool won, const StakeCells* stake) override;

  private:
    std::ostream& out_;
    std::string_view bet_;
    std::int64_t spins_ = 0;
};

// The columns a staking plan adds to each session's row: what it staked, its last bankroll and
// how it ended.
inline constexpr std::string_view kStakeSessionCsvColumns = ",staked,bankroll,end";

// One row a session after the header, sessions numbered from 0, written as each comes.
class SessionRows {
  public:
    // Writes the header, with the staking columns when `staking`.
    SessionRows(std::ostream& out, bool staking);
    void write(const SessionResult& result);

  private:
    std::ostream& out_;
    bool staking_;
    std::int64_t sessions_ = 0;
};

}  // namespace kelvash
