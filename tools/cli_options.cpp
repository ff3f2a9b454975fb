/*
 * Declares the command line's options on a CLI11 app and ties each to the field that takes its
 * value. parseArguments() makes an OptionParser, whose constructor adds the options group by group
 * and then calls relate(), and hands it the arguments. Many values go straight into options_,
 * while others, such as the names of a plan or a bet, wait in members of the parser. Defaults such
 * as the seed's are read for the help while the fields still hold their initial values. An option
 * that needs or excludes another takes its pointer, so the other has to be added first.
 */
#include "cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "help_text.h"
#include "kelvash_app.h"
#include "option_checks.h"
#include "option_parser.h"

namespace kelvash {

namespace {

// A billion sessions are hours of work already: more is a slip of the keyboard.
constexpr std::int64_t kMostSessions = 1'000'000'000;

// Lists each option with its value's name only: what goes with what is said in the help's text.
class OptionsFormatter : public CLI::Formatter {
  public:
    std::string make_option_opts(const CLI::Option* option) const override {
        // A type size of 0 marks a flag, which takes no value, so nothing follows its name.
        if (option->get_type_size() == 0) {
            return {};
        }
        const std::string type = option->get_type_name();
        // The space parts the value's name from the option's, as in "--seed S". FILE has an empty
        // type name and gets no space here.
        std::string text = type.empty() ? std::string() : " " + type;
        // CLI11 gives this maximum to an option that takes values without limit, as FILE does.
        if (option->get_expected_max() == CLI::detail::expected_max_vector_size) {
            text += " ...";
        }
        return text;
    }
};

}  // namespace

OptionParser::OptionParser() : app_(helpDescription(), std::string(kProgram)) {
    app_.footer(helpFooter());
    app_.formatter(std::make_shared<OptionsFormatter>());
    // The width belongs to the formatter, so it is set after OptionsFormatter is in place; set
    // before, it would go to the formatter that is replaced.
    app_.get_formatter()->column_width(20);
    app_.set_version_flag("--version", std::string(kProgram) + " " + std::string(kVersion));
    addInputs();
    addOutputs();
    addStaking();
    addSettings();
    // Comes last, when the four groups have set the option pointers.
    relate();
}

// Besides binding its value, each option here is put in settings_, so that the window's settings
// can be handled as one group. A setting added later belongs in that list too.
void OptionParser::addSettings() {
    ReplayOptions& replay = options_.input.options;
    settings_.push_back(app_.add_option("--mode", replay.mode,
                                        "The window's mode for the whole replay (default " +
                                            std::to_string(replay.mode) + ")")
                            ->type_name("1|2")
                            ->check(wholeNumberIn(1, 2)));
    // The position is stored in the parser's safeLevel_, not in the replay's options, and the
    // option is kept in safe_ as well as in settings_. 0 is refused, since the slider starts
    // there.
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
    // The check is made for std::uint32_t, whose largest value, 4294967295, falls in the year
    // 2106.
    settings_.push_back(
        app_.add_option("--start", replay.startSeconds,
                        "The clock at virtual time 0, in seconds since 1970 UTC (default " +
                            std::to_string(replay.startSeconds) + ")")
            ->type_name("SECONDS")
            ->check(wholeNumberFrom<std::uint32_t>(0)));
}

void OptionParser::addOutputs() {
    auto* csvFlag = app_.add_flag(
        "--csv", csv_, "One CSV row per spin (or session), then the summary; not with --json");
    auto* jsonFlag = app_.add_flag("--json", json_, "The summary as one JSON object");
    // CLI11 enters an exclusion on both options, so the pair is refused in either order and one
    // call is enough.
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
    // Only the first extension of each format is named here, to keep the line short; the help's
    // footer gives them all.
    chartOption_ = app_.add_option("--chart", chart_,
                                   "Also draw a " + chartSizeText() + " chart into FILE, a " +
                                       chartExtensionsText(false))
                       ->type_name("FILE");
}

void OptionParser::addInputs() {
    ReplayInput& input = options_.input;
    asPlayed_ = app_.add_flag("--as-played", input.asPlayed,
                              "FILEs are the window's session records: the bets it showed");
    random_ =
        app_.add_option("--random", randomSpins_, "Replay N spins of a fair wheel instead of FILEs")
            ->type_name("N")
            ->check(wholeNumberFrom<std::int64_t>(1));
    // The need runs one way: --seed without --random is refused, while --random alone keeps the
    // seed the field starts with.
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
    // The field's initial 0, which stands for one thread a hardware thread, cannot be typed: the
    // range starts at 1. The bounds are unsigned, as options_.jobs is.
    app_.add_option("--jobs", options_.jobs,
                    "Threads for --sessions (default: one a hardware thread)")
        ->type_name("J")
        ->needs(sessionsOption_)
        ->check(wholeNumberIn(1u, 4096u));
    // Copied into strings because a string_view cannot be joined to a literal with +. The
    // description, the value's name and the check all use these two, so they cannot disagree.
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
    // A name without dashes makes this a positional argument. The exclusion keeps recorded spins
    // and a random wheel's out of one replay.
    app_.add_option("FILE", input.logs,
                    "Spin logs or records, one after another as one session; - for standard "
                    "input; a FOLDER for its session records")
        ->type_name("")
        ->excludes(random_);
}

// The amounts are written to stake_, apart from options_.stake, which starts empty. Apart from
// --bet, which can stand without a plan, the options that follow --stake need it.
void OptionParser::addStaking() {
    // The vector has its full size before std::transform writes through begin(); with an empty one
    // the names would be written past its end.
    std::vector<std::string> plans(allPlans().size());
    std::transform(allPlans().begin(), allPlans().end(), plans.begin(),
                   [](PlanKind kind) { return std::string(planName(kind)); });
    plan_ = app_.add_option("--stake", planName_, "Stake on each bet placed by PLAN")
                ->type_name("PLAN")
                ->check(oneOf(std::move(plans)));
    std::vector<std::string> bets(kBetCaptions.begin(), kBetCaptions.end());
    // CLI11's transform() lets the validator rewrite the text before it is stored in betName_,
    // where check() could only accept or refuse it.
    bet_ = app_.add_option("--bet", betName_,
                           "Stake every spin on one even-money BET, not the window's picks")
               ->type_name("BET")
               ->transform(oneOf(std::move(bets), true));
    // Adds an amount that has a default, from 1 to kMaxAmount units. CLI11 keeps the reference to
    // `value` and writes through it while parsing, so it has to be a field that lasts until then,
    // not a local.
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
    // These three have no default number to show, but get the same value name, range and need for
    // --stake as amount() gives.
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
    // The text is kept as typed in lineText_. The help shows the default line in both its forms,
    // each made from defaultLine().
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

void usageError(std::ostream& err, std::string_view message) {
    // The usage text ends in its own line end, so none is added after it.
    err << kProgram << ": " << message << '\n' << usageText();
}

ParseOutcome parseArguments(std::span<const std::string> args, std::ostream& out,
                            std::ostream& err) {
    // The options write into this parser's own fields, so a new one for each call starts from the
    // defaults, with nothing left from an earlier parse. The outcome holds its CliOptions by value
    // and outlives the parser.
    OptionParser parser;
    return parser.parse(args, out, err);
}

}  // namespace kelvash
