/*
 * Carries out one replay from reading the input to writing the summary. run() first reads the
 * files, solves the plan if asked and opens the chart, then plays either many random sessions or a
 * single run. Both ways write CSV rows while playing, save the chart, and write the summary last.
 * The steps hand their results on through members (spins_, exact_, chartFile_), so their order in
 * run() matters.
 */
#include "replay_command.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "chart.h"
#include "session_pool.h"
#include "spin_csv.h"
#include "spin_run.h"
#include "stake_report.h"
#include "stake_words.h"
#include "summary_output.h"
#include "summary_text.h"

namespace kelvash {

namespace {

QString chartTitle(const char* what, const ReplayInput& input) {
    return QString::fromUtf8(what) + QString::fromStdString(describeInput(input));
}

}  // namespace

ReplayCommand::ReplayCommand(const CliOptions& options, std::ostream& out, std::ostream& err,
                             bool errIsTerminal)
    : options_(options),
      input_(options.input),
      out_(out),
      err_(err),
      progress_(errIsTerminal ? &err : nullptr) {}

bool ReplayCommand::readLogs() {
    // A reference, not a copy: once input_.logs is replaced below, the checks after it see the new
    // list.
    const ReplayInput& input = input_;
    try {
        spins_ = readInputSpins(input);
        // From here on the list names the files that were read, which is what the titles, the
        // played stakes and recordsBeside() work from.
        input_.logs = spins_.files;
    } catch (const InputError& error) {
        err_ << error.what() << '\n';
        // The reader's own message is already out; a second line is added only when the content
        // suggests which option would read it.
        const std::string name = inputName(error.path());
        if (error.looksLike() == LooksLike::SessionRecord) {
            err_ << "kelvash-replay: " << name
                 << " is a session record: read it with --as-played\n";
        } else if (error.looksLike() == LooksLike::CommaSeparatedList) {
            err_ << "kelvash-replay: " << name << " looks comma-separated: add " << kFormatOption
                 << ' ' << kListFormat << '\n';
        }
        return false;
    }
    // Without any file, as with --random alone, having read no spins is no error.
    if (!input.logs.empty() && spins_.spins == 0) {
        err_ << "kelvash-replay: no spins to replay in " << describeInput(input) << '\n';
        return false;
    }
    return true;
}

// Called before any spin is played, so that a chart that cannot be opened ends the run before the
// long work. Without --chart chartFile_ stays empty, and the later steps take that as no chart
// wanted.
bool ReplayCommand::openChart() {
    if (!options_.chartPath) {
        return true;
    }
    painting_.emplace();
    chartFile_.emplace(*options_.chartPath, options_.chartFormat);
    return chartFile_->open();
}

// Only for a run with a chart: both the path and chartFile_ are dereferenced.
int ReplayCommand::chartFailed() {
    err_ << "kelvash-replay: cannot write the chart to " << *options_.chartPath << ": "
         << chartFile_->error() << '\n';
    return kExitChartFailed;
}

int ReplayCommand::runSessions() {
    const ReplayInput& input = input_;
    // The values go in by position, so they must keep the order of SessionRun's fields.
    // randomSpins may be dereferenced because OptionParser::finish() sets sessions only together
    // with it.
    SessionRun run{input.options,      input.seed,
                   *input.randomSpins, static_cast<std::size_t>(*input.sessions),
                   options_.jobs,      options_.stake,
                   input.fixedBet};
    // Filled only when there is both a chart and a plan; otherwise the replay gets a null pointer
    // in its place.
    BankrollBands bands;
    SessionsTally sessions;
    StakeTally stakes;
    std::optional<SessionRows> rows;
    if (options_.form == OutputForm::Csv) {
        rows.emplace(out_, options_.stake.has_value());
    }
    replaySessions(
        run,
        [&](const SessionResult& result) {
            sessions.add(result);
            if (result.stake) {
                stakes.add(*result.stake);
            }
            if (rows) {
                rows->write(result);
            }
        },
        {Progress::kInterval, &progress_}, chartFile_ && options_.stake ? &bands : nullptr);
    // The line is wiped before the summary or a chart error can be printed next to it.
    progress_.finish();
    const SessionsSummary summary = sessions.summary(input);
    std::optional<StakeReport> stake;
    if (options_.stake) {
        // Many sessions give a summary over all of them, so the place of a single run's result
        // stays empty; runSpins() does the reverse.
        stake = StakeReport{*options_.stake, std::nullopt, stakes.summary(), exact_};
    }
    // The condition itself saves the chart. If that fails, the run ends without a summary, though
    // CSV rows may already have been written.
    if (chartFile_ && stake && !saveBankrollChart(bands)) {
        return chartFailed();
    }
    if (chartFile_ && !stake) {
        const QString title = chartTitle("Net units a session: ", input);
        const auto paint = [&](QPainter& painter, const QRectF& area) {
            paintSessionsChart(painter, area, title, sessions.nets(), summary.chanceBets);
        };
        if (!chartFile_->save(paint, title)) {
            return chartFailed();
        }
    }
    // There is never a wheel report here, as relate() makes --sessions and the wheel option
    // exclude each other.
    writeSummary(out_, options_.form, summary, {nullptr, stake ? &*stake : nullptr});
    return kExitOk;
}

bool ReplayCommand::saveBankrollChart(const BankrollBands& bands) {
    std::vector<BankrollBand> points;
    for (const BandPoint& p : bands.chart().points) {
        const auto at = [](std::int64_t v) { return static_cast<double>(v); };
        points.push_back({at(p.bet), at(p.p5), at(p.p25), at(p.p50), at(p.p75), at(p.p95)});
    }
    const StakeConfig& config = *options_.stake;
    const QString title = chartTitle("Bankroll: ", input_) + QStringLiteral(", ") +
                          QString::fromStdString(describePlan(config));
    // The target is a level of the bankroll, not a gain: a bankroll of 200 with a stop at 50 won
    // puts it at 250. Without a stop there is none to draw.
    std::optional<double> target;
    if (config.stopWin) {
        target = static_cast<double>(config.bankroll + *config.stopWin);
    }
    const auto paint = [&](QPainter& painter, const QRectF& area) {
        paintBankrollChart(painter, area, title, points, static_cast<double>(config.bankroll),
                           target);
    };
    return chartFile_->save(paint, title);
}

// Relies on options_.stake being set whenever options_.exact is. A plan that cannot be solved is
// reported as a usage error, and run() ends with kExitBadInput before the chart is opened.
bool ReplayCommand::solveExactly() {
    if (!options_.exact) {
        return true;
    }
    ExactStakeAnswer answer = solveStakes(*options_.stake);
    if (!answer.figures) {
        usageError(err_, "--exact: " + answer.problem);
        return false;
    }
    exact_ = answer.figures;
    return true;
}
int ReplayCommand::runSpins() {
    const ReplayInput& input = input_;
    // At most one of the three row writers is made. SpinRun gets its address, so they are declared
    // before `run` and outlive it.
    std::optional<SpinRows> rows;
    std::optional<AsPlayedRows> playedRows;
    std::optional<FixedBetRows> fixedRows;
    std::optional<PlayedStakeReport> played;
    if (input.asPlayed) {
        played = playedStakeReport(input.logs, spins_.records);
    }
    if (options_.form == OutputForm::Csv) {
        const bool staking = options_.stake.has_value();
        if (input.asPlayed) {
            playedRows.emplace(out_, staking, played.has_value());
        } else if (input.fixedBet) {
            fixedRows.emplace(out_, *input.fixedBet, staking);
        } else {
            rows.emplace(out_, staking);
        }
    }
    // The total covers both sources: --random 5000 without a file gives 5000 + 0, a log of 300
    // spins alone gives 0 + 300.
    ProgressCount count(progress_, input.randomSpins.value_or(0) + spins_.spins);
    // Keeps only what will be drawn or reported. The net after each bet is needed just for a chart
    // without a plan, since a plan's chart shows the bankroll instead.
    const RunKeeps keeps{.nets = chartFile_.has_value() && !options_.stake,
                         .bankrollPath = chartFile_.has_value(),
                         .wheel = options_.wheel};
    SpinRun run(input.options, options_.stake, keeps, &count, input.fixedBet);
    if (rows) {
        run.watch(&*rows);
    } else if (playedRows) {
        run.watch(&*playedRows);
    } else if (fixedRows) {
        run.watch(&*fixedRows);
    }
    if (input.randomSpins) {
        run.playRandom(input.seed, *input.randomSpins);
    } else if (input.asPlayed) {
        run.playRecords(spins_.records);
    } else {
        run.playLogs(spins_.logs);
    }
    progress_.finish();
    if (chartFile_ && run.stake()) {
        // A single run shares the chart of the many sessions: its one bankroll path is all that
        // the bands hold.
        BankrollBands bands;
        bands.add(run.stake()->path());
        if (!saveBankrollChart(bands)) {
            return chartFailed();
        }
    } else if (chartFile_) {
        const QString title =
            chartTitle(input.asPlayed ? "Net units as played: " : "Net units: ", input);
        const auto paint = [&](QPainter& painter, const QRectF& area) {
            paintNetChart(painter, area, title, run.nets());
        };
        if (!chartFile_->save(paint, title)) {
            return chartFailed();
        }
    }
    RunSummary summary = summarizeRun(input, run.bets());
    // Only a plain replay of logs looks for session records beside them.
    if (!input.randomSpins && !input.asPlayed && !input.fixedBet) {
        summary.recordsBeside = recordsBeside(input.logs);
    }
    std::optional<StakeReport> stake;
    if (run.stake()) {
        stake = StakeReport{*options_.stake, run.stake()->result(), std::nullopt, exact_};
    }
    // The reports are passed on by address, so they are held in locals that last until
    // writeSummary() has returned.
    std::optional<WheelReport> wheel;
    if (options_.wheel) {
        wheel = WheelReport{run.pockets(), run.distances(), options_.arc};
    }
    writeSummary(
        out_, options_.form, summary,
        {wheel ? &*wheel : nullptr, stake ? &*stake : nullptr, played ? &*played : nullptr});
    // Only the rows of a plain replay get this note, after the summary; as-played and fixed-bet
    // rows go without it.
    if (rows) {
        writeWrapped(out_, kSpinCsvNote, "# ");
    }
    return kExitOk;
}
int ReplayCommand::run() {
    // The order decides the status: bad input or an unsolvable plan ends the run before the
    // chart's file is touched.
    if (!readLogs() || !solveExactly()) {
        return kExitBadInput;
    }
    if (!openChart()) {
        return chartFailed();
    }
    return input_.sessions ? runSessions() : runSpins();
}

}  // namespace kelvash
