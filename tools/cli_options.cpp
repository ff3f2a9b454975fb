#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "chart.h"
#include "kelvash_app.h"
#include "spin_csv.h"
#include "summary_text.h"

namespace kelvash {

namespace {

constexpr std::string_view kProgram = "kelvash-replay";

// A billion sessions are hours of work already: more is a slip of the keyboard.
constexpr std::int64_t kMostSessions = 1'000'000'000;

constexpr std::string_view kUsage =
    "Usage: kelvash-replay [OPTIONS] FILE...\n"
    "       kelvash-replay [OPTIONS] --as-played RECORD...\n"
    "       kelvash-replay [OPTIONS] --random N [--seed S] [--sessions K [--jobs J]]\n"
    "Run 'kelvash-replay --help' for the options.\n";

constexpr std::string_view kDescription =
    R"(Tells how the bets the Kelvash window recommends would have done on your spins, and beside
them what chance alone gives: an even-money bet wins 18 times in 37 (zero loses), so no system
beats the odds, and the figures show it.

Examples:
  kelvash-replay --as-played 2026-12-15_20-31-07-as-played.csv
    The bets the window showed you in that session and how they did, from the record it keeps
    beside the session's journal.
  kelvash-replay monday.txt tuesday.txt
    Spins the window saved or kept in its journal, played again through the window's engine
    as one session, with the replay's own picks.
  kelvash-replay --format list --newest-first history.txt
    Numbers copied from a table's history panel, such as "17, 4, 32, 0", newest first.
  kelvash-replay --random 100000 --seed 7
    100,000 spins of a fair wheel, the same on every machine for the same seed.
  kelvash-replay --random 500 --sessions 1000 --seed 7 --chart sessions.svg
    A thousand sessions of 500 spins, and a chart of their nets against chance.
  kelvash-replay --csv --delay 1500 monday.txt > monday.csv
    A row per spin, for a spreadsheet.
)";

constexpr std::string_view kInputHelp = R"(Input:
  FILE arguments are spin logs as the window saves them or keeps them in its journal: one
  number 0..36 a line. With --format list they are numbers separated by commas, spaces, tabs
  or line ends instead. A byte order mark, blanks around a number, empty lines at the end and
  a last line end that a crash cut short (its CR without the LF) are accepted in every format;
  anything else is refused with the file and line as soon as it is read, an overlong line from
  its start. Files, pipes and devices are read as they come, each opened once. Several files
  are replayed one after another as one session; --newest-first reverses each file's spins.
  The replay's picks follow its own clock, the window's followed the real one, so the two can
  differ: the bets the window showed are in the session record it keeps beside each journal
  (its name ends in -as-played.csv), which --as-played reads without a replay.

Figures:
  A bet is placed when a spin comes while the window shows it lit: one unit on it, won when it
  wins and lost when it loses (zero included); a bet still lit after the last spin is never
  placed. Beside them stands what chance alone gives over as many bets: 18/37 = 48.65% won (a
  flat bet needs over 50% to gain), a loss of n/37 units over n bets, and its 95% band. The
  rate won carries its 95% Wilson interval; the z-score says how many standard deviations the
  bets won lie from 18/37.

)";

// How the replay plays the window, exactly: what makes every figure reproducible.
constexpr std::string_view kConventionsHelp = R"(
How the replay plays:
  Virtual time starts at 0 when the window is created; Show_Data and Timer8 run from 0.
  The calendar clock reads --start plus the whole seconds of virtual time.
  The options act at 0, before the first click: --mode 1 checks Mode 1 through its handler;
  --safe-level moves the slider once, from 0 to POS; --catching-rows holds the box checked
  without running its handler.
  The first spin is clicked at --delay ms; each later spin --delay ms after the instant at which
  the run started by the spin before it ended. A click at an instant comes after every tick
  due at or before that instant.
  A bet is shown when a run ends with its picture lit, and judged by the next spin: the bets
  placed are the judged shown bets.

Exit status:
  0 done; 1 the chart could not be written, or the memory or a thread the run needs could not
  be had; 2 a bad option or a value out of its range, no input, no spin at all, or a file that
  cannot be read or is in no format asked for (its message on stderr, nothing on stdout).)";

std::string chartSizeText() {
    return std::to_string(kChartSize.width()) + "x" + std::to_string(kChartSize.height());
}

// The output forms. The CSV headers, the note and the chart's size come from the code that
// writes them, so that the help cannot disagree with what the program does.
std::string outputHelp() {
    std::string help = R"(Output:
  By default a summary for people. --json prints it as one JSON object, null where a figure
  is undefined, and U+FFFD in place of bytes of a file's name that are not UTF-8. --csv prints
  one row per spin,
    )";
    help += kSpinCsvHeader;
    help += R"(
  (recorded and judged 1 or 0; result won, lost or empty; Wins and Miss right after the
  judgement; run the timer the click started, if any; Current_Bet the code at the run's end;
  shown the lit bet: 1-18, Even, Red, Black, Odd, 19-36 or none), then the summary as lines
  starting with "# ".
)";
    std::ostringstream note;
    writeWrapped(note, kSpinCsvNote, "  ");
    help += note.str();
    help += R"(  With --as-played, --csv prints the record's rows, numbered,
    )";
    help += kAsPlayedCsvHeader;
    help += R"(
  With --sessions, --csv prints one row per session instead,
    )";
    help += kSessionCsvHeader;
    help += R"(
  (sessions numbered from 0, session k seeded S + k), then the summary lines.
  --sessions K replays K independent sessions of N random spins, session k (from 0) seeded
  S + k, and sets the spread of their nets beside chance's exact distribution for the
  sessions' mean number of bets placed, rounded. The figures do not depend on --jobs.
  --chart draws a )";
    help += chartSizeText();
    help += R"( chart in the format its file's name asks for (.png, .jpg or
  .jpeg, .svg): the net units over the bets placed against chance's loss of n/37 and its 95%
  band, or with --sessions a histogram of the sessions' nets against chance. The file is
  opened before the replay: if it cannot be written, nothing is replayed or printed.
  --wheel adds the wheel check (in JSON a "wheel" object): the spins of each pocket, Pearson's
  chi-squared against an even share on 36 degrees of freedom with its p-value, and the bias
  these many spins could show 4 times in 5 at the 5% level, for one run of spins.
)";
    return help;
}

// The plans' rules come from the plans themselves, so that the help says what they do.
std::string stakingHelp() {
    std::string help = R"(
Staking plans:
  --stake PLAN stakes each bet placed, U = --unit at first, from a bankroll of --bankroll
  units, until the session ends:
)";
    for (const PlanKind kind : allPlans()) {
        std::ostringstream rule;
        writeWrapped(rule, std::string(planName(kind)) + ": " + std::string(planRule(kind)),
                     "    ");
        help += rule.str();
    }
    help += R"(  The line is 1 2 3 4 unless --line gives another. When the plan asks more than
  --table-max or the bankroll, the limit bites: --at-limit reset starts the plan again at its
  first stake (the default), --at-limit stop ends the session; either way the report counts
  it, since a plan that was held back is no longer the plan. A session ends when the bankroll
  cannot cover U (checked after every bet), at the target (--stop-win: the bankroll reaches
  B + W), at --stop-loss (it falls to B - L), at the limit under stop, or when the spins run
  out; the spins after its end are not replayed. The report gives the bets staked, the total
  staked, the final and highest bankroll, the largest drawdown (from a peak to the lowest point
  after it), how and when the session ended, the limit's hits, and the net beside chance's
  -1/37 of the total staked. With --sessions it gives the shares ruined and at the target with
  95% Wilson intervals, the final bankroll's 5th, 50th and 95th percentiles (nearest rank), the
  mean net beside -staked/37, the mean largest drawdown and the median bets to ruin; the chart
  shows the bankroll's spread over the bets. The CSV rows gain stake,bankroll (sessions:
  staked,bankroll,end) and the JSON a "stake" object.
  --exact, with --random and --stop-win, solves the plan exactly as a chain of bankroll and plan
  states on a fair wheel, each bet won with chance 18/37 whatever came before, played until the
  session ends: the chances of ruin and of the target and the bets it takes on average, and
  whether each share of the sessions lies within the range that holds it 99% of the time.
)";
    return help;
}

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

template <typename T>
CLI::Validator wholeNumberFrom(T low) {
    return wholeNumberIn<T>(low, std::numeric_limits<T>::max());
}

// Lists each option with its value's name only: what goes with what is said in the help's text.
class OptionsFormatter : public CLI::Formatter {
  public:
    std::string make_option_opts(const CLI::Option* option) const override {
        if (option->get_type_size() == 0) {
            return {};
        }
        const std::string type = option->get_type_name();
        std::string text = type.empty() ? std::string() : " " + type;
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
            text += " ...";
        }
        return text;
    }
};

// The options as CLI11 sees them, and the values they fill before they become CliOptions.
class Parser {
  public:
    Parser() : app_(std::string(kDescription), std::string(kProgram)) {
        app_.footer(std::string(kInputHelp) + outputHelp() + stakingHelp() +
                    std::string(kConventionsHelp));
        app_.formatter(std::make_shared<OptionsFormatter>());
        app_.get_formatter()->column_width(20);
        app_.set_version_flag("--version", std::string(kProgram) + " " + std::string(kVersion));
        addInputs();
        addOutputs();
        addStaking();
        addSettings();
        relate();
    }

    ParseOutcome parse(std::span<const std::string> args, std::ostream& out, std::ostream& err);

  private:
    void addSettings();
    void addOutputs();
    void addInputs();
    void addStaking();
    // The staking plan's configuration, or what is wrong with it.
    std::optional<std::string> finishStaking();
    // What cannot go together, once every option is there.
    void relate();
    // The options once parsed, or what is wrong with them together.
    std::optional<std::string> finish();

    CLI::App app_;
    CliOptions options_;
    int safeLevel_ = 0;
    std::int64_t randomSpins_ = 0;
    std::int64_t sessions_ = 1;
    bool csv_ = false;
    bool json_ = false;
    std::string chart_;
    CLI::Option* safe_ = nullptr;
    CLI::Option* random_ = nullptr;
    CLI::Option* sessionsOption_ = nullptr;
    CLI::Option* chartOption_ = nullptr;
    CLI::Option* wheelFlag_ = nullptr;
    std::vector<CLI::Option*> settings_;  // the window's settings, which a record already holds
    CLI::Option* asPlayed_ = nullptr;
    CLI::Option* format_ = nullptr;
    CLI::Option* newestFirst_ = nullptr;
    std::string formatName_ = "log";
    StakeConfig stake_;
    std::string planName_;
    std::string lineText_;
    std::string atLimit_ = "reset";
    CLI::Option* plan_ = nullptr;
    CLI::Option* line_ = nullptr;
    CLI::Option* exact_ = nullptr;
};

void Parser::addSettings() {
    ReplayOptions& replay = options_.input.options;
    settings_.push_back(
        app_.add_option("--mode", replay.mode, "The window's mode for the whole replay (default 2)")
            ->type_name("1|2")
            ->check(wholeNumberIn(1, 2)));
    safe_ = app_.add_option("--safe-level", safeLevel_,
                            "Move the Safe Level slider from 0 to POS (1.." +
                                std::to_string(kSafeLevelPositions) + ") at time 0")
                ->type_name("POS")
                ->check(wholeNumberIn(1, kSafeLevelPositions));
    settings_.push_back(safe_);
    settings_.push_back(app_.add_flag("--catching-rows", replay.catchingRows,
                                      "Hold the Catching Rows box checked from time 0"));
    settings_.push_back(
        app_.add_option("--delay", replay.delayMs,
                        "Virtual ms from the end of one spin's run to the next click (default " +
                            std::to_string(replay.delayMs) + ")")
            ->type_name("MS")
            ->check(wholeNumberIn<std::int64_t>(0, kLongestDelayMs)));
    settings_.push_back(
        app_.add_option("--start", replay.startSeconds,
                        "The clock at virtual time 0, in seconds since 1970 UTC (default " +
                            std::to_string(replay.startSeconds) + ")")
            ->type_name("SECONDS")
            ->check(wholeNumberFrom<std::uint32_t>(0)));
}

void Parser::addOutputs() {
    auto* csvFlag = app_.add_flag(
        "--csv", csv_, "One CSV row per spin (or session), then the summary; not with --json");
    auto* jsonFlag = app_.add_flag("--json", json_, "The summary as one JSON object");
    csvFlag->excludes(jsonFlag);
    wheelFlag_ = app_.add_flag("--wheel", options_.wheel,
                               "Also check the wheel: spins per pocket, chi-squared, bias");
    chartOption_ =
        app_.add_option("--chart", chart_,
                        "Also draw a " + chartSizeText() + " chart into FILE, a .png, .jpg or .svg")
            ->type_name("FILE");
}

void Parser::addInputs() {
    ReplayInput& input = options_.input;
    asPlayed_ = app_.add_flag("--as-played", input.asPlayed,
                              "FILEs are the window's session records: the bets it showed");
    random_ =
        app_.add_option("--random", randomSpins_, "Replay N spins of a fair wheel instead of FILEs")
            ->type_name("N")
            ->check(wholeNumberFrom<std::int64_t>(1));
    app_.add_option(
            "--seed", input.seed,
            "The fair wheel's seed, with --random (default " + std::to_string(input.seed) + ")")
        ->type_name("S")
        ->needs(random_)
        ->check(wholeNumberFrom<std::uint64_t>(0));
    sessionsOption_ =
        app_.add_option("--sessions", sessions_,
                        "K independent sessions of N random spins, session k (from 0) seeded S + k")
            ->type_name("K")
            ->needs(random_)
            ->check(wholeNumberIn<std::int64_t>(1, kMostSessions));
    app_.add_option("--jobs", options_.jobs,
                    "Threads for --sessions (default: one a hardware thread)")
        ->type_name("J")
        ->needs(sessionsOption_)
        ->check(wholeNumberIn(1u, 4096u));
    format_ = app_.add_option("--format", formatName_,
                              "log: a number a line (default); list: numbers and commas")
                  ->type_name("log|list")
                  ->check(CLI::Validator(
                      [](std::string& text) -> std::string {
                          return text == "log" || text == "list"
                                     ? std::string()
                                     : "must be log or list, not '" + text + "'";
                      },
                      ""));
    newestFirst_ = app_.add_flag("--newest-first", input.reading.newestFirst,
                                 "Each FILE lists its spins newest first");
    app_.add_option("FILE", input.logs, "Spin logs or records, one after another as one session")
        ->type_name("")
        ->excludes(random_);
}

void Parser::addStaking() {
    std::string plans;
    for (const PlanKind kind : allPlans()) {
        plans += (plans.empty() ? "" : "|") + std::string(planName(kind));
    }
    plan_ = app_.add_option("--stake", planName_, "Stake on each bet placed by PLAN")
                ->type_name("PLAN")
                ->check(CLI::Validator(
                    [plans](std::string& text) -> std::string {
                        return planFromName(text)
                                   ? std::string()
                                   : "must be one of " + plans + ", not '" + text + "'";
                    },
                    ""));
    const auto amount = [&](const char* name, std::int64_t& value, const std::string& what) {
        return app_.add_option(name, value, what)
            ->type_name("UNITS")
            ->needs(plan_)
            ->check(wholeNumberIn<std::int64_t>(1, kMaxAmount));
    };
    amount("--unit", stake_.unit, "The plan's base stake (default 1)");
    amount("--bankroll", stake_.bankroll, "The bankroll a session starts with (default 100)");
    auto* tableMax = app_.add_option("--table-max", stake_.tableMax,
                                     "The table's largest stake (default: none)");
    auto* stopWin = app_.add_option("--stop-win", stake_.stopWin,
                                    "End a session once it is this much ahead (default: never)");
    auto* stopLoss = app_.add_option("--stop-loss", stake_.stopLoss,
                                     "End a session once it is this much behind (default: never)");
    for (CLI::Option* option : {tableMax, stopWin, stopLoss}) {
        option->type_name("UNITS")->needs(plan_)->check(wholeNumberIn<std::int64_t>(1, kMaxAmount));
    }
    app_.add_option("--at-limit", atLimit_,
                    "When the plan asks more than the table or the bankroll: reset the plan "
                    "(default) or stop the session")
        ->type_name("reset|stop")
        ->needs(plan_)
        ->check(CLI::Validator(
            [](std::string& text) -> std::string {
                return limitRuleFromName(text) ? std::string()
                                               : "must be reset or stop, not '" + text + "'";
            },
            ""));
    line_ = app_.add_option("--line", lineText_,
                            "Labouchere's line in units, as \"1 2 3 4\" (the default) or 1,2,3,4")
                ->type_name("LINE")
                ->needs(plan_);
    exact_ = app_.add_flag("--exact", options_.exact,
                           "Also solve the plan exactly on a fair wheel, with --random and "
                           "--stop-win")
                 ->needs(plan_);
}

std::optional<std::string> Parser::finishStaking() {
    if (plan_->count() == 0) {
        return std::nullopt;
    }
    stake_.plan = *planFromName(planName_);
    stake_.atLimit = *limitRuleFromName(atLimit_);
    if (line_->count() > 0) {
        if (stake_.plan != PlanKind::Labouchere) {
            return "--line is labouchere's line: it needs --stake labouchere";
        }
        WrittenLine written = readLine(lineText_);
        if (written.problem) {
            return "--line: " + *written.problem;
        }
        stake_.line = std::move(written.line);
    }
    if (const std::optional<std::string> problem = stakeConfigProblem(stake_)) {
        return "--stake " + planName_ + ": " + *problem;
    }
    if (options_.exact && random_->count() == 0) {
        return "--exact solves the plan on a fair wheel: it needs --random";
    }
    options_.stake = stake_;
    return std::nullopt;
}

void Parser::relate() {
    sessionsOption_->excludes(wheelFlag_);
    asPlayed_->excludes(random_)->excludes(format_)->excludes(newestFirst_);
    for (CLI::Option* setting : settings_) {
        asPlayed_->excludes(setting);
    }
}

std::optional<std::string> Parser::finish() {
    ReplayInput& input = options_.input;
    if (input.logs.empty() && random_->count() == 0) {
        return "no input: give one or more FILEs, or --random N";
    }
    input.reading.format = formatName_ == "list" ? SpinFormat::List : SpinFormat::Log;
    if (safe_->count() > 0) {
        input.options.sliderPosition = safeLevel_;
    }
    if (random_->count() > 0) {
        input.randomSpins = randomSpins_;
        if (sessionsOption_->count() > 0) {
            input.sessions = sessions_;
            // The spins of all the sessions are counted in 64 bits.
            if (randomSpins_ > std::numeric_limits<std::int64_t>::max() / sessions_) {
                return "--random N --sessions K: at most " +
                       std::to_string(std::numeric_limits<std::int64_t>::max()) +
                       " spins in all, N times K";
            }
        }
    }
    if (chartOption_->count() > 0) {
        options_.chartPath = chart_;
        const std::optional<ChartFormat> format = chartFormatFor(chart_);
        if (!format) {
            return "--chart " + chart_ +
                   ": the file's name must end in .png, .jpg, .jpeg or .svg, the format to draw";
        }
        options_.chartFormat = *format;
        // The net after each judged shown bet is kept as a 32-bit number.
        if (input.randomSpins && !input.sessions &&
            *input.randomSpins > std::numeric_limits<std::int32_t>::max()) {
            return "--chart draws at most 2147483647 random spins";
        }
    }
    options_.form = csv_ ? OutputForm::Csv : json_ ? OutputForm::Json : OutputForm::Text;
    return finishStaking();
}

ParseOutcome Parser::parse(std::span<const std::string> args, std::ostream& out,
                           std::ostream& err) {
    try {
        app_.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        out << app_.help();
        return {std::nullopt, kExitOk};
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return {std::nullopt, kExitOk};
    } catch (const CLI::ParseError& error) {
        usageError(err, error.what());
        return {std::nullopt, kExitBadInput};
    }
    if (const std::optional<std::string> wrong = finish()) {
        usageError(err, *wrong);
        return {std::nullopt, kExitBadInput};
    }
    return {options_, kExitOk};
}

}  // namespace

void usageError(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << '\n' << kUsage;
}

ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err) {
    Parser parser;
    return parser.parse(args, out, err);
}

}  // namespace kelvash
