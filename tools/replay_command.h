#pragma once
// One run of kelvash-replay once its options are parsed: the input read, the replay of logs,
// records or random sessions, and the chart, the rows and the summary as asked.

#include <optional>
#include <ostream>

#include "bankroll_bands.h"
#include "chart_file.h"
#include "cli_options.h"
#include "input_spins.h"
#include "progress.h"
#include "stake_exact.h"

namespace kelvash {

class ReplayCommand {
  public:
    // Shows progress on `err` only when `errIsTerminal`.
    ReplayCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                  bool errIsTerminal);

    // Replays and prints; returns the exit status. Reads every log before printing anything,
    // and opens the chart's file before replaying, so that a bad log or an unwritable chart
    // leaves `out` empty.
    int run();

  private:
    // Every log is read before anything is printed: a bad one, or no spin in any, leaves stdout
    // empty.
    bool readLogs();
    bool openChart();
    int chartFailed();
    int runSessions();
    int runSpins();
    // The plan's exact figures when asked for: false, with its message, when there are none.
    bool solveExactly();
    // The bankroll's spread over the bets, as the chart draws it.
    bool saveBankrollChart(const BankrollBands& bands);

    const CliOptions& options_;
    // The options' input, naming the files read once they are: a folder's records chosen.
    ReplayInput input_;
    std::ostream& out_;
    std::ostream& err_;
    InputSpins spins_;  // the files' spins, read before anything is printed
    std::optional<ChartPainting> painting_;
    std::optional<ChartFile> chartFile_;
    Progress progress_;
    std::optional<ExactStakeFigures> exact_;
};

}  // namespace kelvash
