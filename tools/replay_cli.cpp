#include "replay_cli.h"

#include <QString>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "as_played.h"
#include "chart.h"
#include "chart_file.h"
#include "fair_wheel.h"
#include "log_reader.h"
#include "progress.h"
#include "session_pool.h"
#include "session_record_line.h"
#include "spin_csv.h"
#include "stake_report.h"
#include "summary_json.h"
#include "summary_text.h"
#include "text_lines.h"

namespace kelvash {

namespace {

// Spins between two looks at the clock for the progress line.
constexpr std::int64_t kProgressBatch = 4096;

// One run of spins in order, replayed or as played, with what the output asks to keep of it.
class RunReplay {
  public:
    // `rows` writes the CSV rows of the replay, `playedRows` those of records; either may be
    // null. With `stake`, each bet placed is staked by that plan until the session ends.
    RunReplay(const ReplayOptions& options, SpinRows* rows, AsPlayedRows* playedRows,
              std::vector<std::int32_t>* series, const std::optional<StakeConfig>& stake,
              Progress& progress, std::int64_t total)
        : session_(options),
          rows_(rows),
          playedRows_(playedRows),
          series_(series),
          progress_(progress),
          total_(total) {
        if (stake) {
            stake_.emplace(*stake);
        }
    }

    // Clicks the spin at the window the replay plays.
    void spin(int number) {
        const SpinRecord record = session_.spin(number);
        count(number, bets_.add(record));
        if (rows_ != nullptr) {
            rows_->write(record, stake_ ? &cells_ : nullptr);
        }
    }

    // Takes a spin as the window played it, from its record.
    void played(const AsPlayedSpin& row) {
        count(row.number, bets_.addAsPlayed(row.bet, row.won));
        if (playedRows_ != nullptr) {
            playedRows_->write(row, stake_ ? &cells_ : nullptr);
        }
    }

    // The staking session has ended: no later spin is played.
    bool over() const { return stake_ && stake_->over(); }

    const ShownBets& bets() const { return bets_; }
    const PocketCounts& pockets() const { return pockets_; }
    const std::optional<StakeSession>& stake() const { return stake_; }

  private:
    // `settled`: whether the spin's bet placed won, when it settled one.
    void count(int number, std::optional<bool> settled) {
        pockets_.add(number);
        if (stake_) {
            cells_.stake = settled ? stake_->bet(*settled) : 0;
            cells_.bankroll = stake_->bankroll();
        }
        if (series_ != nullptr && settled) {
            series_->push_back(static_cast<std::int32_t>(bets_.judged().net()));
        }
        if (++done_ % kProgressBatch == 0) {
            progress_.update(done_, total_);
        }
    }

    ReplaySession session_;
    ShownBets bets_;
    PocketCounts pockets_;
    std::optional<StakeSession> stake_;
    StakeCells cells_;
    SpinRows* rows_;
    AsPlayedRows* playedRows_;
    std::vector<std::int32_t>* series_;
    Progress& progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
};

// The session records the window kept beside these files, when they are its journals.
std::vector<std::string> recordsBeside(const std::vector<std::string>& logs) {
    std::vector<std::string> records;
    for (const std::string& log : logs) {
        const std::filesystem::path record = recordPathFor(log);
        std::error_code error;
        if (std::filesystem::is_regular_file(record, error)) {
            records.push_back(record.string());
        }
    }
    return records;
}

// What follows the summary when asked for.
struct SummaryExtras {
    const PocketCounts* wheel = nullptr;
    const StakeReport* stake = nullptr;
};

// The summary, then the staking plan's report and the wheel check when they are asked for.
void writeSummary(std::ostream& out, OutputForm form, const auto& summary,
                  const SummaryExtras& extras = {}) {
    switch (form) {
        case OutputForm::Text:
        case OutputForm::Csv: {
            const std::string_view prefix = form == OutputForm::Csv ? "# " : "";
            writeText(out, summary, prefix);
            if (extras.stake != nullptr) {
                writeText(out, *extras.stake, prefix);
            }
            if (extras.wheel != nullptr) {
                writeText(out, *extras.wheel, prefix);
            }
            break;
        }
        case OutputForm::Json: {
            nlohmann::ordered_json json = toJson(summary);
            if (extras.stake != nullptr) {
                json["stake"] = toJson(*extras.stake);
            }
            if (extras.wheel != nullptr) {
                json["wheel"] = toJson(*extras.wheel);
            }
            // File names are bytes: one that is not UTF-8 shows U+FFFD where JSON needs text.
            out << json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
                << '\n';
            break;
        }
    }
}
// One run's output: the replay, then the chart, the rows and the summary as asked.
class Replay {
  public:
    Replay(const CliOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal)
        : options_(options), out_(out), err_(err), progress_(errIsTerminal ? &err : nullptr) {}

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
    std::ostream& out_;
    std::ostream& err_;
    std::vector<std::vector<std::uint8_t>> logs_;
    std::vector<AsPlayedSpin> records_;  // with --as-played, every record's rows in order
    std::int64_t logSpins_ = 0;
    std::optional<ChartPainting> painting_;
    std::optional<ChartFile> chartFile_;
    Progress progress_;
    std::optional<ExactStakeFigures> exact_;
};

bool Replay::readLogs() {
    const ReplayInput& input = options_.input;
    for (const std::string& path : input.logs) {
        // Told from the first line as it is read: the path is opened once, as a pipe allows.
        bool record = false;
        try {
            TextSource file = TextSource::open(path);
            if (input.asPlayed) {
                std::vector<AsPlayedSpin> rows = readAsPlayed(file);
                logSpins_ += static_cast<std::int64_t>(rows.size());
                if (records_.empty()) {
                    records_ = std::move(rows);
                } else {
                    records_.insert(records_.end(), rows.begin(), rows.end());
                }
            } else {
                record = isAsPlayedRecord(file);
                logs_.push_back(readSpins(file, input.reading));
                logSpins_ += static_cast<std::int64_t>(logs_.back().size());
            }
        } catch (const LogError& error) {
            err_ << error.what() << '\n';
            if (record && error.line() > 0) {
                err_ << "kelvash-replay: " << path
                     << " is a session record: read it with --as-played\n";
            }
            return false;
        }
    }
    if (!input.logs.empty() && logSpins_ == 0) {
        err_ << "kelvash-replay: no spins to replay in " << describeInput(input) << '\n';
        return false;
    }
    return true;
}
bool Replay::openChart() {
    if (!options_.chartPath) {
        return true;
    }
    painting_.emplace();
    chartFile_.emplace(*options_.chartPath, options_.chartFormat);
    return chartFile_->open();
}

int Replay::chartFailed() {
    err_ << "kelvash-replay: cannot write the chart to " << *options_.chartPath << ": "
         << chartFile_->error() << '\n';
    return kExitChartFailed;
}

QString chartTitle(const char* what, const ReplayInput& input) {
    return QString::fromUtf8(what) + QString::fromStdString(describeInput(input));
}

int Replay::runSessions() {
    const ReplayInput& input = options_.input;
    SessionRun run{input.options,      input.seed,
                   *input.randomSpins, static_cast<std::size_t>(*input.sessions),
                   options_.jobs,      options_.stake};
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
        {Progress::kInterval,
         [this](std::int64_t done, std::int64_t total) { progress_.update(done, total); }},
        options_.stake ? &bands : nullptr);
    progress_.finish();
    const SessionsSummary summary = sessions.summary(input);
    std::optional<StakeReport> stake;
    if (options_.stake) {
        stake = StakeReport{*options_.stake, std::nullopt, stakes.summary(), exact_};
    }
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
    writeSummary(out_, options_.form, summary, {nullptr, stake ? &*stake : nullptr});
    return kExitOk;
}

bool Replay::saveBankrollChart(const BankrollBands& bands) {
    std::vector<BankrollBand> points;
    for (const BandPoint& p : bands.chart().points) {
        const auto at = [](std::int64_t v) { return static_cast<double>(v); };
        points.push_back({at(p.bet), at(p.p5), at(p.p25), at(p.p50), at(p.p75), at(p.p95)});
    }
    const StakeConfig& config = *options_.stake;
    const QString title = chartTitle("Bankroll: ", options_.input) + QStringLiteral(", ") +
                          QString::fromStdString(describePlan(config));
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

bool Replay::solveExactly() {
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
int Replay::runSpins() {
    const ReplayInput& input = options_.input;
    std::optional<SpinRows> rows;
    std::optional<AsPlayedRows> playedRows;
    if (options_.form == OutputForm::Csv) {
        const bool staking = options_.stake.has_value();
        if (input.asPlayed) {
            playedRows.emplace(out_, staking);
        } else {
            rows.emplace(out_, staking);
        }
    }
    std::vector<std::int32_t> series;
    RunReplay run(input.options, rows ? &*rows : nullptr, playedRows ? &*playedRows : nullptr,
                  chartFile_ ? &series : nullptr, options_.stake, progress_,
                  input.randomSpins.value_or(0) + logSpins_);
    if (input.randomSpins) {
        FairWheel wheel(input.seed);
        for (std::int64_t i = 0; i < *input.randomSpins && !run.over(); ++i) {
            run.spin(wheel.next());
        }
    } else if (input.asPlayed) {
        for (auto row = records_.begin(); row != records_.end() && !run.over(); ++row) {
            run.played(*row);
        }
    } else {
        for (auto log = logs_.begin(); log != logs_.end() && !run.over(); ++log) {
            for (auto number = log->begin(); number != log->end() && !run.over(); ++number) {
                run.spin(*number);
            }
        }
    }
    progress_.finish();
    if (chartFile_ && run.stake()) {
        BankrollBands bands;
        bands.add(run.stake()->path());
        if (!saveBankrollChart(bands)) {
            return chartFailed();
        }
    } else if (chartFile_) {
        const QString title =
            chartTitle(input.asPlayed ? "Net units as played: " : "Net units: ", input);
        const auto paint = [&](QPainter& painter, const QRectF& area) {
            paintNetChart(painter, area, title, series);
        };
        if (!chartFile_->save(paint, title)) {
            return chartFailed();
        }
    }
    RunSummary summary = summarizeRun(input, run.bets());
    if (!input.randomSpins && !input.asPlayed) {
        summary.recordsBeside = recordsBeside(input.logs);
    }
    std::optional<StakeReport> stake;
    if (run.stake()) {
        stake = StakeReport{*options_.stake, run.stake()->result(), std::nullopt, exact_};
    }
    writeSummary(out_, options_.form, summary,
                 {options_.wheel ? &run.pockets() : nullptr, stake ? &*stake : nullptr});
    if (rows) {
        writeWrapped(out_, kSpinCsvNote, "# ");
    }
    return kExitOk;
}
int Replay::run() {
    if (!readLogs() || !solveExactly()) {
        return kExitBadInput;
    }
    if (!openChart()) {
        return chartFailed();
    }
    return options_.input.sessions ? runSessions() : runSpins();
}

}  // namespace

int runReplay(const CliOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    Replay replay(options, out, err, errIsTerminal);
    return replay.run();
}

int runCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           bool errIsTerminal) {
    const ParseOutcome parsed = parseArguments(args, out, err);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    return runReplay(*parsed.options, out, err, errIsTerminal);
}

}  // namespace kelvash
