/*
 * Puts together the command line's help: the short usage, the description with its examples, the
 * long footer and two phrases about charts. Most of the wording is fixed text, into which the
 * numbers, names and CSV headers are set from the constants and functions that the rest of the
 * program uses. Passages broken by hand are raw strings, printed just as they are typed; passages
 * whose length varies go through filled(), wrapped() or writeWrapped(). The four section builders
 * return strings that helpFooter() joins in order, and nothing is kept between calls.
 */
#include "help_text.h"

#include <sstream>
#include <vector>

#include "arc_check.h"
#include "chance.h"
#include "chart.h"
#include "chart_file.h"
#include "cli_options.h"
#include "figure_text.h"
#include "session_record_line.h"
#include "spin_csv.h"
#include "stake_session.h"
#include "summary_text.h"
#include "wheel.h"
#include "wheel_check.h"

namespace kelvash {

namespace {

// The paragraphs that are filled rather than broken by hand keep to this width, as the hand-broken
// ones around them mostly do.
constexpr std::size_t kFilledWidth = 92;

// The program's name is typed out here and in the examples of helpDescription(), so a change of
// kProgram has to be made in both places too.
constexpr std::string_view kUsage =
    "Usage: kelvash-replay [OPTIONS] FILE...\n"
    "       kelvash-replay [OPTIONS] --as-played RECORD...\n"
    "       kelvash-replay [OPTIONS] --random N [--seed S] [--sessions K [--jobs J]]\n"
    "Run 'kelvash-replay --help' for the options.\n";

// Takes std::int64_t so that an int, such as an exit status, widens to it without loss and one
// function serves the whole help.
std::string text(std::int64_t number) {
    return std::to_string(number);
}

// "a, b or c".
std::string orList(const std::vector<std::string_view>& items) {
    std::string list;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item is tested for before the last, since a lone item is both and must get no
        // " or ". Two items give "a or b"; three get ", " before the second and " or " before the
        // third. An empty list gives an empty string.
        list += i == 0 ? "" : i + 1 == items.size() ? " or " : ", ";
        list += items[i];
    }
    return list;
}

// An even-money bet's chance as a fraction: "18/37".
std::string evenMoneyOdds() {
    return text(kEvenMoneyPockets) + "/" + text(kNumberCount);
}

// "/37": what a unit staked loses on average is one of these.
std::string perPocket() {
    // The caller writes the number before the slash. Of 37 pockets 18 win a unit and 19 lose one,
    // a loss of 1 in 37 bets on average, so n bets lose n/37.
    return "/" + text(kNumberCount);
}

// `words` filled into lines of at most kFilledWidth characters, each indented by two spaces.
std::string filled(std::string_view words) {
    std::string result;
    std::string line = "  ";
    // The braces matter: with round brackets this line would declare a function named `in`.
    // Reading with >> splits at any white space, so line ends and double spaces in `words` do not
    // survive.
    std::istringstream in{std::string(words)};
    for (std::string word; in >> word;) {
        // A size over 2 means that the line holds a word beyond its indent. The 1 is for the space
        // before the next word: after 80 characters a word of 11 still fits, making 92, and one of
        // 12 starts a new line. A word too long for any line is put on one of its own, unbroken.
        // Sizes are counted in bytes, so a character outside ASCII counts more than once.
        if (line.size() > 2 && line.size() + 1 + word.size() > kFilledWidth) {
            result += line + '\n';
            line = "  ";
        }
        line += line.size() > 2 ? " " + word : word;
    }
    // The loop stores a line only when the next word does not fit, so the last one is still
    // waiting here. The result therefore ends in a line end, and text added after it starts a new
    // line.
    return result + line + '\n';
}

// `text` broken at spaces into the summary's lines, indented as the help's paragraphs are.
std::string wrapped(std::string_view words) {
    // writeWrapped() writes to a stream, so its lines are caught in one to be returned as a
    // string.
    std::ostringstream out;
    writeWrapped(out, words, "  ");
    return out.str();
}

// The named sectors in their order: "neighbours of zero, …, zero's game".
std::string sectorList() {
    std::string list;
    for (const Sector sector : kSectors) {
        list += (list.empty() ? "" : ", ") + std::string(sectorName(sector));
    }
    return list;
}

// Each format's extensions, one format after another: ".png, .jpg or .jpeg, .svg".
std::string chartFormatsText() {
    std::string list;
    for (std::size_t i = 0; i < kChartExtensions.size(); ++i) {
        // Compares each extension with the one before it, so those of one format have to stand
        // together in kChartExtensions. For ".jpeg" after ".jpg" it is true and gives " or "; for
        // ".svg" after ".jpeg" it is false and gives ", ". The test of i keeps the first entry
        // from looking before the array.
        const bool sameFormat =
            i > 0 && kChartExtensions[i - 1].format == kChartExtensions[i].format;
        list += i == 0 ? "" : sameFormat ? " or " : ", ";
        list += kChartExtensions[i].extension;
    }
    return list;
}

// The text switches between raw strings and filled() where a paragraph would be awkward to break
// by hand. It ends with an empty line, which parts it from the output section; that section brings
// none of its own.
std::string inputHelp() {
    return R"(Input:
  FILE arguments are spin logs as the window saves them or keeps them in its journal: one
  number 0..36 a line. With --format list they are numbers separated by commas, spaces, tabs
  or line ends instead. A byte order mark, blanks around a number, empty lines at the end and
  a last line end that a crash cut short (its CR without the LF) are accepted in every format;
  anything else is refused with the file and line as soon as it is read, an overlong line from
  its start. Files, pipes and devices are read as they come, each opened once. Several files
  are replayed one after another as one session; --newest-first reverses each file's spins.
  A FILE named - is standard input.
  The replay's picks follow its own clock, the window's followed the real one, so the two can
  differ: the bets the window showed are in the session record it keeps beside each journal
  (its name ends in )" +
           std::string(kRecordNameEnd) +
           R"(), which --as-played reads without a replay.
)" +
           filled(
               "A FOLDER given as the only FILE is read as --as-played reads records: every "
               "session "
               "record in it (not in the folders below it), oldest first by the time of its "
               "first spin, then by name; the options --as-played excludes are refused with "
               "it. --since DATE (YYYY-MM-DD) takes only the records whose first spin is on "
               "that day or later, --table NAME only those of the table the window was told "
               "the session was played at, exactly as named (its last name in the record); "
               "they choose among the records of a folder or those given with --as-played. A "
               "folder without a record, or a choice that leaves none, is an error.") +
           R"(
Figures:
  A bet is placed when a spin comes while the window shows it lit: one unit on it, won when it
  wins and lost when it loses (zero included); a bet still lit after the last spin is never
  placed. Beside them stands what chance alone gives over as many bets: )" +
           evenMoneyOdds() + " = " + percent(kHitProbability) + R"( won (to
  gain at one unit a bet, over 50% must win), a loss of n)" +
           perPocket() + R"( units over n bets, and its 95%
  band. The rate won carries its 95% Wilson interval; the z-score says how many standard
  deviations the bets won lie from )" +
           evenMoneyOdds() + R"(.

)";
}

// The output forms: the CSV headers, the note and the chart's size and formats come from the
// code that writes them.
std::string outputHelp() {
    std::string help = R"(Output:
  By default a summary for people. --json prints it as one JSON object, null where a figure
  is undefined, and U+FFFD in place of bytes of a file's name that are not UTF-8. --csv prints
  one row per spin,
    )";
    // The raw string before this ends in four spaces and the one after it begins with a line end,
    // so the header stands indented on a line of its own.
    help += kSpinCsvHeader;
    // The columns' meanings are written by hand, while the header above them is not: a column
    // added to kSpinCsvHeader or renamed there needs its words changed here.
    help += R"(
  (recorded and judged 1 or 0; result won, lost or empty; Wins and Miss right after the
  judgement; run the timer the click started, if any; Current_Bet the code at the run's end;
  shown the lit bet: 1-18, Even, Red, Black, Odd, 19-36 or none), then the summary as lines
  starting with "# ".
)";
    help += wrapped(kSpinCsvNote);
    help += R"(  With --as-played, --csv prints the record's rows, numbered,
    )";
    help += kAsPlayedCsvHeader;
    help += "\n";
    // substr(1) leaves out the first character of the column list, which is meant to follow other
    // columns and not to open a phrase. It needs a list that is not empty: std::string_view throws
    // std::out_of_range for a start past the end.
    help += filled(
        "and, when the records keep what the player staked, " +
        std::string(kPlayedStakeCsvColumns.substr(1)) +
        " after the result: the chips on the lit bet and the bankroll after. The summary then "
        "tells the chips as staked beside the one-unit figures (in JSON an \"as_staked\" "
        "object): for one session its bets staked, the chips staked, the bankroll at the start, "
        "at the end and at its highest, the largest drawdown, whether the bankroll ran out and "
        "the net; for several their totals and the largest drawdown of any one.");
    help += R"(  With --sessions, --csv prints one row per session instead,
    )";
    help += kSessionCsvHeader;
    help += R"(
  (sessions numbered from 0, session k seeded S + k), then the summary lines.
  --sessions K replays K independent sessions of N random spins, session k (from 0) seeded
  S + k, and sets the spread of their nets beside chance's exact distribution for the
  sessions' mean number of bets placed, rounded. The figures do not depend on --jobs.
)";
    // The lines are broken after the size and the formats have been set in, so a longer list of
    // extensions cannot push a line past the width.
    help +=
        filled("--chart draws a " + chartSizeText() +
               " chart in the format its file's name asks for (" + chartFormatsText() +
               "): the net units over the bets placed against chance's loss of n" + perPocket() +
               " and its 95% band, or with --sessions a histogram of the sessions' nets "
               "against chance. The file is opened before the replay: if it cannot be "
               "written, nothing is replayed or printed.");
    // The test's level is kept as a share and multiplied by 100 to stand before the % sign: 0.05
    // would read 5%.
    help +=
        R"(  --wheel adds the wheel check (in JSON a "wheel" object): the spins of each pocket, Pearson's
  chi-squared against an even share on )" +
        text(kWheelDegreesOfFreedom) + R"( degrees of freedom with its p-value, and the bias
  these many spins could show )" +
        timesIn(kDetectionPower) + " at the " + fixed(kWheelTestLevel * 100.0, 0) +
        R"(% level, for one run of spins.
)";
    // Distances run from 0, the same pocket again, to one less than the number of pockets, since a
    // full turn is 0 once more: 0 to 36 on 37 pockets. There are as many arcs of a given length as
    // pockets, because each pocket starts one. The cast of the arc's weight drops any fraction of
    // a percent: 0.2 would read 20% and 0.125 would read 12%.
    help += filled("It goes on with the hits of the named sectors (" + sectorList() +
                   "), each beside a fair wheel's share; the dealer's distances, how many "
                   "pockets clockwise (0 to " +
                   text(kNumberCount - 1) +
                   ") each spin landed from the one before, with the same test and the "
                   "commonest distance; and the busiest arc of --arc L neighbouring pockets (L "
                   "from " +
                   text(kLeastArc) + " to " + text(kMostArc) + ", " + text(kDefaultArc) +
                   " unless given), with how often a fair wheel gives some arc of that length "
                   "at least as many hits, all " +
                   text(kNumberCount) +
                   " arcs looked at, and the spins it takes to show an arc whose pockets come " +
                   text(static_cast<int>(kReckonedArcWeight * 100)) +
                   "% more often (in JSON the wheel's \"sectors\", \"distances\" and "
                   "\"arc\"). A file's first spin has no distance: it was not dealt after the "
                   "last spin of the file before. Where a chance cannot be counted exactly it is "
                   "simulated from a fixed seed, the same every run, and given with its "
                   "standard error; one too small for either is given as a bound.");
    return help;
}

// The plans' rules come from the plans themselves, so that the help says what they do.
std::string stakingHelp() {
    // Opens with a line end to leave an empty line after the output section, which ends its last
    // paragraph but adds no gap.
    std::string help = R"(
Staking plans:
  --stake PLAN stakes each bet placed, U = --unit at first, from a bankroll of --bankroll
  units, until the session ends:
)";
    // Each plan is a paragraph of its own, indented by four spaces under the two of the text
    // around it. A plan added to allPlans() appears here, and among the names --stake accepts,
    // without a change to either place.
    for (const PlanKind kind : allPlans()) {
        std::ostringstream rule;
        writeWrapped(rule, std::string(planName(kind)) + ": " + std::string(planRule(kind)),
                     "    ");
        help += rule.str();
    }
    // B, W and L in this text are the amounts of --bankroll, --stop-win and --stop-loss: with 100,
    // 50 and 40 the session ends at 150 or above, or at 60 or below. "-1" and "-staked" are
    // completed by perPocket(), so they read -1/37 and -staked/37. Both CSV column lists lose
    // their first character, as in outputHelp().
    help +=
        "  The line is " + lineText(defaultLine()) +
        R"( unless --line gives another. When the plan asks more than
  --table-max or the bankroll, the limit bites: --at-limit reset starts the plan again at its
  first stake (the default), --at-limit stop ends the session; either way the report counts
  it, since a plan that was held back is no longer the plan. A session ends when the bankroll
  cannot cover U (checked after every bet), at the target (--stop-win: the bankroll reaches
  B + W), at --stop-loss (it falls to B - L), at the limit under stop, or when the spins run
  out; the spins after its end are not replayed. The report gives the bets staked, the total
  staked, the final and highest bankroll, the largest drawdown (from a peak to the lowest point
  after it), how and when the session ended, the limit's hits, and the net beside chance's
  -1)" + perPocket() +
        R"( of the total staked. With --sessions it gives the shares ruined and at the target with
  95% Wilson intervals, the final bankroll's 5th, 50th and 95th percentiles (nearest rank), the
  mean net beside -staked)" +
        perPocket() + R"(, the mean largest drawdown and the median bets to ruin; the chart
  shows the bankroll's spread over the bets. The CSV rows gain )" +
        std::string(kStakeCsvColumns.substr(1)) + R"( (sessions:
  )" + std::string(kStakeSessionCsvColumns.substr(1)) +
        R"() and the JSON a "stake" object.
  --exact, with --random and --stop-win, solves the plan exactly as a chain of bankroll and plan
  states on a fair wheel, each bet won with chance )" +
        evenMoneyOdds() + R"( whatever came before, played until the
  session ends: the chances of ruin and of the target and the bets it takes on average, and
  whether each share of the sessions lies within the range that holds it 99% of the time.
)";
    // Made from kBetCaptions, the same list that --bet is checked against, so the help names
    // exactly the bets the option accepts.
    std::string bets;
    for (const std::string_view caption : kBetCaptions) {
        bets += (bets.empty() ? "" : ", ") + std::string(caption);
    }
    help += filled("--bet BET places every spin on one even-money bet (" + bets +
                   ", in any case) in place of the window's picks, as plain staking simulators "
                   "do: no window is replayed, so the window's settings do not go with it, and "
                   "a bet is placed from the first spin. It is the fair baseline beside the "
                   "picks, which on a fair wheel fare as a fixed bet does. Its --csv rows are " +
                   std::string(kFixedBetCsvHeader) + ".");
    return help;
}

// How the replay plays the window, exactly: what makes every figure reproducible.
std::string conventionsHelp() {
    // Only the exit statuses are set in from constants. The rules of time and clicks are plain
    // text, so a change in how the replay runs has to be told here by hand. One number covers a
    // chart that failed and a lack of memory or threads, since kExitChartFailed equals
    // kExitFailed. The text ends without a line end, so a section placed after it would have to
    // begin with one.
    return R"(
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
  )" + text(kExitOk) +
           " done; " + text(kExitFailed) +
           R"( the chart could not be written, or the memory or a thread the run needs could not
  be had; )" +
           text(kExitBadInput) +
           R"( a bad option or a value out of its range, no input, no spin at all, a folder or a choice
  without a session record, or a file that cannot be read or is in no format asked for (its
  message on stderr, nothing on stdout).)";
}

}  // namespace

// The view is of a string literal, so it stays valid for the whole run and the caller need not
// copy it.
std::string_view usageText() {
    return kUsage;
}

// The pocket counts are set in from the constants, giving 18 times in 37. The examples are typed
// by hand, so an option that is renamed or dropped has to be changed here as well.
std::string helpDescription() {
    return R"(Tells how the bets the Kelvash window recommends would have done on your spins, and beside
them what chance alone gives: an even-money bet wins )" +
           text(kEvenMoneyPockets) + " times in " + text(kNumberCount) +
           R"( (zero loses), so no system
beats the odds, and the figures show it.

Examples:
  kelvash-replay --as-played 2026-12-15_20-31-07-as-played.csv
    The bets the window showed you in that session and how they did, from the record it keeps
    beside the session's journal.
  kelvash-replay --since 2026-12-01 --table "Salon 2" ~/Kelvash
    Every session kept in that folder from December 2026 on at the table named Salon 2.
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
}

std::string helpFooter() {
    // The order matters beyond the reading: the gaps between sections are made by inputHelp()'s
    // last line and by the first lines of stakingHelp() and conventionsHelp(), so moving a section
    // can double a gap or lose it.
    return inputHelp() + outputHelp() + stakingHelp() + conventionsHelp();
}

// Width comes first, so 1200 by 600 reads "1200x600". Both the --chart option's own line and the
// footer use it.
std::string chartSizeText() {
    return text(kChartSize.width()) + "x" + text(kChartSize.height());
}

// With `everyOne` each extension is named, otherwise the first of each format. From .png, .jpg,
// .jpeg and .svg that makes ".png, .jpg, .jpeg or .svg" against ".png, .jpg or .svg".
std::string chartExtensionsText(bool everyOne) {
    std::vector<std::string_view> extensions;
    for (std::size_t i = 0; i < kChartExtensions.size(); ++i) {
        // The test of i comes before the look at the entry before it, which the first entry does
        // not have. Only neighbours are compared, so a format whose extensions were scattered
        // through the array would be named more than once.
        if (everyOne || i == 0 || kChartExtensions[i - 1].format != kChartExtensions[i].format) {
            extensions.push_back(kChartExtensions[i].extension);
        }
    }
    return orList(extensions);
}

}  // namespace kelvash
