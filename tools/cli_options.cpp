#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "help_text.h"
#include "kelvash_app.h"
#include "option_checks.h"

namespace kelvash {

namespace {

constexpr std::string_view kProgram = "kelvash-replay";

// A billion sessions are hours of work already: more is a slip of the keyboard.
constexpr std::int64_t kMostSessions = 1'000'000'000;

// Whether a FILE names a folder of sessions rather than a file.
bool isFolder(const std::string& file) {
    std::error_code error;
    return file != kStandardInput && std::filesystem::is_directory(file, error);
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
    Parser() : app_(helpDescription(), std::string(kProgram)) {
        app_.footer(helpFooter());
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
    // A folder given as FILE and the choice of records, or what is wrong with them.
    std::optional<std::string> finishRecords();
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
    std::vector<CLI::Option*> notAsPlayed_;  // what --as-played excludes, and so a folder does
    CLI::Option* since_ = nullptr;
    CLI::Option* table_ = nullptr;
    std::string sinceText_;
    std::string tableText_;
    CLI::Option* format_ = nullptr;
    CLI::Option* newestFirst_ = nullptr;
    std::string formatName_{kLogFormat};
    StakeConfig stake_;
    std::string planName_;
    std::string lineText_;
    std::string atLimit_{limitRuleName(LimitRule::Reset)};
    CLI::Option* plan_ = nullptr;
    CLI::Option* bet_ = nullptr;
    std::string betName_;
    CLI::Option* line_ = nullptr;
    CLI::Option* exact_ = nullptr;
};

void Parser::addSettings() {
    ReplayOptions& replay = options_.input.options;
    settings_.push_back(app_.add_option("--mode", replay.mode,
                                        "The window's mode for the whole replay (default " +
                                            std::to_string(replay.mode) + ")")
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
    app_.add_option("--arc", options_.arc,
                    "The busiest arc's length for --wheel, from " + std::to_string(kLeastArc) +
                        " to " + std::to_string(kMostArc) + " pockets (default " +
                        std::to_string(kDefaultArc) + ")")
        ->type_name("L")
        ->needs(wheelFlag_)
        ->check(wholeNumberIn(kLeastArc, kMostArc));
    chartOption_ = app_.add_option("--chart", chart_,
                                   "Also draw a " + chartSizeText() + " chart into FILE, a " +
                                       chartExtensionsText(false))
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
    const std::string log(kLogFormat);
    const std::string list(kListFormat);
    format_ = app_.add_option(std::string(kFormatOption), formatName_,
                              log + ": a number a line (default); " + list + ": numbers and commas")
                  ->type_name(log + "|" + list)
                  ->check(oneOf({log, list}));
    newestFirst_ = app_.add_flag("--newest-first", input.reading.newestFirst,
                                 "Each FILE lists its spins newest first");
    since_ = app_.add_option("--since", sinceText_,
                             "Only the session records whose first spin is on DATE or later")
                 ->type_name("DATE")
                 ->check(calendarDay());
    table_ = app_.add_option("--table", tableText_,
                             "Only the session records of the table named NAME, exactly")
                 ->type_name("NAME")
                 ->check(tableName());
    app_.add_option("FILE", input.logs,
                    "Spin logs or records, one after another as one session; - for standard "
                    "input; a FOLDER for its session records")
        ->type_name("")
        ->excludes(random_);
}

void Parser::addStaking() {
    std::vector<std::string> plans;
    for (const PlanKind kind : allPlans()) {
        plans.emplace_back(planName(kind));
    }
    plan_ = app_.add_option("--stake", planName_, "Stake on each bet placed by PLAN")
                ->type_name("PLAN")
                ->check(oneOf(std::move(plans)));
    std::vector<std::string> bets;
    for (BetCode code = 0; code < kBetCount; ++code) {
        bets.emplace_back(betCaption(code));
    }
    bet_ = app_.add_option("--bet", betName_,
                           "Stake every spin on one even-money BET, not the window's picks")
               ->type_name("BET")
               ->transform(oneOf(std::move(bets), true));
    const auto amount = [&](const char* name, std::int64_t& value, const std::string& what) {
        return app_.add_option(name, value, what)
            ->type_name("UNITS")
            ->needs(plan_)
            ->check(wholeNumberIn<std::int64_t>(1, kMaxAmount));
    };
    amount("--unit", stake_.unit,
           "The plan's base stake (default " + std::to_string(stake_.unit) + ")");
    amount("--bankroll", stake_.bankroll,
           "The bankroll a session starts with (default " + std::to_string(stake_.bankroll) + ")");
    auto* tableMax = app_.add_option("--table-max", stake_.tableMax,
                                     "The table's largest stake (default: none)");
    auto* stopWin = app_.add_option("--stop-win", stake_.stopWin,
                                    "End a session once it is this much ahead (default: never)");
    auto* stopLoss = app_.add_option("--stop-loss", stake_.stopLoss,
                                     "End a session once it is this much behind (default: never)");
    for (CLI::Option* option : {tableMax, stopWin, stopLoss}) {
        option->type_name("UNITS")->needs(plan_)->check(wholeNumberIn<std::int64_t>(1, kMaxAmount));
    }
    const std::vector<std::string> rules{std::string(limitRuleName(LimitRule::Reset)),
                                         std::string(limitRuleName(LimitRule::Stop))};
    app_.add_option("--at-limit", atLimit_,
                    "When the plan asks more than the table or the bankroll: reset the plan "
                    "(default) or stop the session")
        ->type_name(choices(rules))
        ->needs(plan_)
        ->check(oneOf(rules));
    line_ = app_.add_option("--line", lineText_,
                            "Labouchere's line in units, as \"" + lineText(defaultLine()) +
                                "\" (the default) or " + lineText(defaultLine(), ","))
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
    notAsPlayed_ = {random_, format_, newestFirst_, bet_};
    for (CLI::Option* option : settings_) {
        bet_->excludes(option);  // no window is played
    }
    notAsPlayed_.insert(notAsPlayed_.end(), settings_.begin(), settings_.end());
    for (CLI::Option* option : notAsPlayed_) {
        asPlayed_->excludes(option);
    }
}

std::optional<std::string> Parser::finishRecords() {
    ReplayInput& input = options_.input;
    if (std::any_of(input.logs.begin(), input.logs.end(), isFolder)) {
        if (input.logs.size() > 1) {
            return "a folder is read alone: give one folder, or the session records themselves";
        }
        for (const CLI::Option* option : notAsPlayed_) {
            if (option->count() > 0) {
                return "a folder is read as --as-played reads session records: --as-played "
                       "excludes " +
                       option->get_name();
            }
        }
        input.folder = input.logs.front();
        input.asPlayed = true;
    }
    for (const CLI::Option* option : {since_, table_}) {
        if (option->count() > 0 && !input.asPlayed) {
            return option->get_name() +
                   " chooses among session records: it needs a folder or --as-played";
        }
    }
    if (since_->count() > 0) {
        input.choice.since = sinceText_;
    }
    if (table_->count() > 0) {
        input.choice.table = tableText_;
    }
    return std::nullopt;
}

std::optional<std::string> Parser::finish() {
    ReplayInput& input = options_.input;
    if (input.logs.empty() && random_->count() == 0) {
        return "no input: give one or more FILEs, or --random N";
    }
    input.reading.format = formatName_ == kListFormat ? SpinFormat::List : SpinFormat::Log;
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
            return "--chart " + chart_ + ": the file's name must end in " +
                   chartExtensionsText(true) + ", the format to draw";
        }
        options_.chartFormat = *format;
        // The net after each judged shown bet is kept as a 32-bit number.
        if (input.randomSpins && !input.sessions &&
            *input.randomSpins > std::numeric_limits<std::int32_t>::max()) {
            return "--chart draws at most 2147483647 random spins";
        }
    }
    if (bet_->count() > 0) {
        input.fixedBet = betFromCaption(betName_);
    }
    options_.form = csv_ ? OutputForm::Csv : json_ ? OutputForm::Json : OutputForm::Text;
    if (std::optional<std::string> wrong = finishRecords()) {
        return wrong;
    }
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
    err << kProgram << ": " << message << '\n' << usageText();
}

ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err) {
    Parser parser;
    return parser.parse(args, out, err);
}

}  // namespace kelvash
