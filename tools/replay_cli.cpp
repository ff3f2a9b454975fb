#include "replay_cli.h"

#include <CLI/CLI.hpp>
#include <QFile>
#include <QImage>
#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include "chart.h"
#include "fair_wheel.h"
#include "kelvash_app.h"
#include "log_reader.h"
#include "progress.h"

namespace kelvash {

namespace {

constexpr std::string_view kProgram = "kelvash-replay";
constexpr std::int64_t kDefaultDelayMs = 0;
// Spins between two looks at the clock for the progress line.
constexpr std::int64_t kProgressBatch = 4096;

constexpr std::string_view kUsage =
    "Usage: kelvash-replay [OPTIONS] LOG...\n"
    "       kelvash-replay [OPTIONS] --random N [--seed S] [--sessions K [--jobs J]]\n"
    "Run 'kelvash-replay --help' for the options.\n";

constexpr std::string_view kDescription =
    "Replays recorded or simulated roulette spins through the very engine of the Kelvash window,\n"
    "in virtual time, and tells how its recommended even-money bets fare beside chance: each bet\n"
    "wins 18 times in 37 (zero loses), so no system beats the odds, and the figures show it.\n"
    "LOG files hold one number 0..36 per line (CR LF or LF); several are replayed one after\n"
    "another as one session.\n";

constexpr std::string_view kFooter = R"(Virtual time:
  Virtual time starts at 0 when the window is created; Show_Data and Timer8 run from 0.
  The calendar clock reads --start plus the whole seconds of virtual time.
  The options act at 0, before the first click: --mode 1 checks Mode 1 through its handler;
  --safe-level moves the slider once, from 0 to POS; --catching-rows holds the box checked
  without running its handler.
  The first spin is clicked at --delay ms; each later spin --delay ms after the instant at which
  the run started by the spin before it ended. A click at an instant comes after every tick
  due at or before that instant.

Figures:
  A bet is shown when a run ends with its picture lit, and judged by the next spin; a bet shown
  after the last spin is never judged. Hits and net units count the judged shown bets: one unit
  staked on each, +1 when it wins, -1 when it loses (zero included). Beside them stands what
  chance alone gives over as many bets: the hit rate 18/37 = 48.65% (break-even would be 50%),
  the net -n/37 and its 95% band. The hit rate carries its 95% Wilson interval; the z-score
  says how many standard deviations the hits lie from 18/37.

Output:
  By default a summary for people. --csv prints one row per spin,
    spin,time_ms,number,recorded,judged,result,Wins,Miss,run,Current_Bet,shown
  (recorded and judged 1 or 0; result won, lost or empty; Wins and Miss right after the
  judgement; run the timer the click started, if any; Current_Bet the code at the run's end;
  shown the lit bet: 1-18, Even, Red, Black, Odd, 19-36 or none), then the summary as lines
  starting with "# ". With --sessions, --csv prints one row per session instead,
    session,seed,spins,judged_bets,hits,net
  (sessions numbered from 0, session k seeded S + k), then the summary lines.
  --json prints the summary as one JSON object, null where a figure is undefined.
  --sessions K replays K independent sessions of N random spins, session k (from 0) seeded
  S + k, and sets the spread of their nets beside chance's exact distribution for the
  sessions' mean number of judged shown bets, rounded. The figures do not depend on --jobs.
  --chart draws a 1200x600 PNG: the net units over the judged shown bets against -n/37 and
  its 95% band, or with --sessions a histogram of the sessions' nets against chance. The file
  is opened before the replay: if it cannot be written, nothing is replayed or printed.

Exit status:
  0 done; 1 the chart could not be written; 2 a bad option, no input, or a log that cannot be
  read or is no spin log (its message on stderr, nothing on stdout).)";

// A whole number in low..high, checked before CLI11 converts it, so that every range error
// reads alike.
template <typename T>
CLI::Validator wholeNumberIn(T low, T high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            T value{};
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            if (error == std::errc{} && stop == end && value >= low && value <= high) {
                return {};
            }
            const std::string range =
                high == std::numeric_limits<T>::max()
                    ? "of " + std::to_string(low) + " or more"
                    : "from " + std::to_string(low) + " to " + std::to_string(high);
            return "must be a whole number " + range + ", not '" + text + "'";
        },
        "");
}

// Lists each option with its value's name only: what goes with what is said in the help's text.
class OptionsFormatter : public CLI::Formatter {
  public:
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_type_size() == 0) {
            return {};
        }
        std::string text = " " + option->get_type_name();
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
            text += " ...";
        }
        return text;
    }
};

void usageError(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << '\n' << kUsage;
}

// One CSV row a spin, built in a line kept from row to row: no allocation per spin.
class SpinRows {
  public:
    explicit SpinRows(std::ostream& out) : out_(out) {}

    void write(const SpinRecord& r) {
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
            line_ += TimerName(*r.run);
        }
        line_ += ',';
        number(r.bet);
        line_ += ',';
        line_ += shownCaption(r.shown);
        line_ += '\n';
        out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
    }

  private:
    void number(std::int64_t value) {
        std::array<char, 24> digits{};
        const auto [end, error] =
            std::to_chars(digits.data(), digits.data() + digits.size(), value);
        line_.append(digits.data(), end);
    }

    std::ostream& out_;
    std::string line_;
};

// One replay of spins in order, with what the output asks to keep of it.
class RunReplay {
  public:
    RunReplay(const ReplayOptions& options, SpinRows* rows, std::vector<std::int32_t>* series,
              Progress& progress, std::int64_t total)
        : session_(options), rows_(rows), series_(series), progress_(progress), total_(total) {}

    void spin(int number) {
        const SpinRecord record = session_.spin(number);
        const std::int64_t judgedBefore = bets_.judged().count();
        bets_.add(record);
        if (rows_ != nullptr) {
            rows_->write(record);
        }
        if (series_ != nullptr && bets_.judged().count() != judgedBefore) {
            series_->push_back(static_cast<std::int32_t>(bets_.judged().net()));
        }
        if (++done_ % kProgressBatch == 0) {
            progress_.update(done_, total_);
        }
    }

    const ShownBets& bets() const { return bets_; }

  private:
    ReplaySession session_;
    ShownBets bets_;
    SpinRows* rows_;
    std::vector<std::int32_t>* series_;
    Progress& progress_;
    std::int64_t total_;
    std::int64_t done_ = 0;
};

SessionResult replaySession(const ReplayOptions& options, std::uint64_t seed, std::int64_t spins,
                            std::atomic<std::int64_t>& done) {
    ReplaySession session(options);
    FairWheel wheel(seed);
    ShownBets bets;
    for (std::int64_t i = 1; i <= spins; ++i) {
        bets.add(session.spin(wheel.next()));
        if (i % kProgressBatch == 0) {
            done += kProgressBatch;
        }
    }
    done += spins % kProgressBatch;
    SessionResult result;
    result.seed = seed;
    result.spins = spins;
    result.judgedBets = bets.judged().count();
    result.hits = bets.judged().hits();
    result.longestMissRun = bets.judged().longestMissRun();
    return result;
}

// Every session on its own engine and wheel, on up to `jobs` threads; each result is stored at
// its session's place, so that the figures do not depend on the threads.
std::vector<SessionResult> replaySessions(const CliOptions& options, Progress& progress) {
    const ReplayInput& input = options.input;
    const auto count = static_cast<std::size_t>(*input.sessions);
    const std::int64_t spins = *input.randomSpins;
    std::vector<SessionResult> results(count);
    unsigned jobs = options.jobs != 0 ? options.jobs : std::thread::hardware_concurrency();
    jobs = static_cast<unsigned>(std::clamp<std::size_t>(jobs, 1, count));

    std::atomic<std::size_t> next{0};
    std::atomic<std::int64_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    unsigned running = jobs;
    std::exception_ptr failure;
    const auto work = [&] {
        try {
            for (std::size_t k = next++; k < count; k = next++) {
                results[k] = replaySession(input.options, input.seed + k, spins, done);
            }
        } catch (...) {
            const std::lock_guard lock(mutex);
            failure = std::current_exception();
            next = count;
        }
        const std::lock_guard lock(mutex);
        --running;
        finished.notify_all();
    };
    {
        std::vector<std::jthread> threads;
        threads.reserve(jobs);
        for (unsigned j = 0; j < jobs; ++j) {
            threads.emplace_back(work);
        }
        std::unique_lock lock(mutex);
        const std::int64_t total = spins * static_cast<std::int64_t>(count);
        while (!finished.wait_for(lock, Progress::kInterval, [&] { return running == 0; })) {
            progress.update(done, total);
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return results;
}

void writeSessionRows(std::ostream& out, std::span<const SessionResult> results) {
    out << kSessionCsvHeader << '\n';
    std::size_t session = 0;
    for (const SessionResult& r : results) {
        out << session++ << ',' << r.seed << ',' << r.spins << ',' << r.judgedBets << ',' << r.hits
            << ',' << r.net() << '\n';
    }
}

// The chart's file, opened before the replay so that a path that cannot be written is found
// before anything is printed.
class ChartFile {
  public:
    explicit ChartFile(const std::string& path) : file_(QFile::decodeName(path.c_str())) {}

    bool open() {
        if (file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            return true;
        }
        error_ = file_.errorString().toStdString();
        return false;
    }
    // A chart that could not be written whole is removed, not left half-written.
    bool save(const QImage& image) {
        if (image.save(&file_, "PNG") && file_.flush()) {
            file_.close();
            return true;
        }
        error_ = file_.errorString().toStdString();
        file_.close();
        QFile::remove(file_.fileName());
        return false;
    }
    const std::string& error() const { return error_; }

  private:
    QFile file_;
    std::string error_;
};

void writeSummary(std::ostream& out, OutputForm form, const auto& summary) {
    switch (form) {
        case OutputForm::Text:
            writeText(out, summary);
            break;
        case OutputForm::Csv:
            writeText(out, summary, "# ");
            break;
        case OutputForm::Json:
            out << toJson(summary).dump(2) << '\n';
            break;
    }
}

}  // namespace

std::string_view shownCaption(BetCode code) {
    return isBetCode(code) ? BetCaption(code) : "none";
}

ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err) {
    CliOptions options;
    ReplayInput& input = options.input;
    ReplayOptions& replay = input.options;
    int safeLevel = 0;
    std::int64_t randomSpins = 0;
    std::int64_t sessions = 1;
    bool csv = false;
    bool json = false;
    std::string chart;

    CLI::App app{std::string(kDescription), std::string(kProgram)};
    app.footer(std::string(kFooter));
    app.formatter(std::make_shared<OptionsFormatter>());
    app.get_formatter()->column_width(20);
    app.set_version_flag("--version", std::string(kProgram) + " " + std::string(kVersion));
    app.add_option("--mode", replay.mode, "The window's mode for the whole replay (default 2)")
        ->type_name("1|2")
        ->check(wholeNumberIn(1, 2));
    auto* safe = app.add_option("--safe-level", safeLevel,
                                "Move the Safe Level slider from 0 to POS (1..8) at time 0")
                     ->type_name("POS")
                     ->check(wholeNumberIn(1, 8));
    app.add_flag("--catching-rows", replay.catchingRows,
                 "Hold the Catching Rows box checked from time 0");
    replay.delayMs = kDefaultDelayMs;
    app.add_option("--delay", replay.delayMs,
                   "Virtual ms from the end of one spin's run to the next click (default 0)")
        ->type_name("MS")
        ->check(wholeNumberIn<std::int64_t>(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--start", replay.startSeconds,
                   "The clock at virtual time 0, in seconds since 1970 UTC "
                   "(default 1704067200)")
        ->type_name("SECONDS")
        ->check(wholeNumberIn<std::uint32_t>(0, std::numeric_limits<std::uint32_t>::max()));
    auto* csvFlag = app.add_flag(
        "--csv", csv, "One CSV row per spin (or session), then the summary; not with --json");
    auto* jsonFlag = app.add_flag("--json", json, "The summary as one JSON object");
    csvFlag->excludes(jsonFlag);
    auto* chartOption =
        app.add_option("--chart", chart, "Also draw a 1200x600 PNG chart into FILE.png")
            ->type_name("FILE.png");
    auto* random =
        app.add_option("--random", randomSpins,
                       "Replay N spins of a fair wheel instead of LOG files")
            ->type_name("N")
            ->check(wholeNumberIn<std::int64_t>(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--seed", input.seed, "The fair wheel's seed, with --random (default 1)")
        ->type_name("S")
        ->needs(random)
        ->check(wholeNumberIn<std::uint64_t>(0, std::numeric_limits<std::uint64_t>::max()));
    auto* sessionsOption =
        app.add_option("--sessions", sessions,
                       "K independent sessions of N random spins, session k (from 0) seeded S + k")
            ->type_name("K")
            ->needs(random)
            ->check(wholeNumberIn<std::int64_t>(1, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--jobs", options.jobs,
                   "Threads for --sessions (default: one a hardware thread)")
        ->type_name("J")
        ->needs(sessionsOption)
        ->check(wholeNumberIn(1u, 4096u));
    auto* logs = app.add_option("LOG", input.logs, "Spin logs, replayed one after another")
                     ->type_name("FILE");
    logs->excludes(random);

    try {
        app.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return {std::nullopt, kExitOk};
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return {std::nullopt, kExitOk};
    } catch (const CLI::ParseError& error) {
        usageError(err, error.what());
        return {std::nullopt, kExitBadInput};
    }
    if (input.logs.empty() && random->count() == 0) {
        usageError(err, "no input: give one or more LOG files, or --random N");
        return {std::nullopt, kExitBadInput};
    }
    if (safe->count() > 0) {
        replay.sliderPosition = safeLevel;
    }
    if (random->count() > 0) {
        input.randomSpins = randomSpins;
        if (sessionsOption->count() > 0) {
            input.sessions = sessions;
        }
    }
    if (chartOption->count() > 0) {
        options.chartPath = chart;
        // The net after each judged shown bet is kept as a 32-bit number.
        if (input.randomSpins && !input.sessions &&
            *input.randomSpins > std::numeric_limits<std::int32_t>::max()) {
            usageError(err, "--chart draws at most 2147483647 random spins");
            return {std::nullopt, kExitBadInput};
        }
    }
    options.form = csv ? OutputForm::Csv : json ? OutputForm::Json : OutputForm::Text;
    return {options, kExitOk};
}

int runReplay(const CliOptions& options, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    const ReplayInput& input = options.input;
    // Every log is read before anything is printed: a bad one leaves stdout empty.
    std::vector<std::vector<std::uint8_t>> logs;
    std::int64_t total = input.randomSpins.value_or(0) * input.sessions.value_or(1);
    try {
        for (const std::string& path : input.logs) {
            logs.push_back(readLog(path));
            total += static_cast<std::int64_t>(logs.back().size());
        }
    } catch (const LogError& error) {
        err << error.what() << '\n';
        return kExitBadInput;
    }

    std::optional<ChartPainting> painting;
    std::optional<ChartFile> chartFile;
    const auto chartFailed = [&] {
        err << kProgram << ": cannot write the chart to " << *options.chartPath << ": "
            << chartFile->error() << '\n';
        return kExitChartFailed;
    };
    if (options.chartPath) {
        painting.emplace();
        chartFile.emplace(*options.chartPath);
        if (!chartFile->open()) {
            return chartFailed();
        }
    }

    Progress progress(errIsTerminal ? &err : nullptr);
    if (input.sessions) {
        const std::vector<SessionResult> results = replaySessions(options, progress);
        progress.finish();
        const SessionsSummary summary = summarizeSessions(input, results);
        if (options.chartPath) {
            std::vector<std::int64_t> nets;
            nets.reserve(results.size());
            for (const SessionResult& r : results) {
                nets.push_back(r.net());
            }
            if (!chartFile->save(drawSessionsChart(QStringLiteral("Net units a session: ") +
                                                       QString::fromStdString(describeInput(input)),
                                                   nets, summary.chanceBets))) {
                return chartFailed();
            }
        }
        if (options.form == OutputForm::Csv) {
            writeSessionRows(out, results);
        }
        writeSummary(out, options.form, summary);
        return kExitOk;
    }

    std::optional<SpinRows> rows;
    if (options.form == OutputForm::Csv) {
        out << kSpinCsvHeader << '\n';
        rows.emplace(out);
    }
    std::vector<std::int32_t> series;
    RunReplay run(input.options, rows ? &*rows : nullptr, options.chartPath ? &series : nullptr,
                  progress, total);
    if (input.randomSpins) {
        FairWheel wheel(input.seed);
        for (std::int64_t i = 0; i < *input.randomSpins; ++i) {
            run.spin(wheel.next());
        }
    } else {
        for (const std::vector<std::uint8_t>& log : logs) {
            for (const std::uint8_t number : log) {
                run.spin(number);
            }
        }
    }
    progress.finish();
    if (options.chartPath &&
        !chartFile->save(drawNetChart(
            QStringLiteral("Net units: ") + QString::fromStdString(describeInput(input)),
            series))) {
        return chartFailed();
    }
    writeSummary(out, options.form, summarizeRun(input, run.bets()));
    return kExitOk;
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
