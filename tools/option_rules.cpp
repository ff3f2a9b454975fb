/*
 * Turns the arguments into CliOptions, or into a usage error and its exit status. parse() lets
 * CLI11 read the values and enforce the exclusions that relate() declared, then calls finish() for
 * the rules that depend on values. finish() fills options_.input and the output choices, then
 * hands over to finishRecords() and last to finishStaking(). Each of the three returns the first
 * problem it meets, or nullopt when there is none, and options_ is handed out only after all have
 * passed.
 */
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "help_text.h"
#include "option_parser.h"

namespace kelvash {

namespace {

// Whether a FILE names a folder of sessions rather than a file.
bool isFolder(const std::string& file) {
    // Taking an error_code keeps a path that is missing or cannot be examined from throwing: it
    // counts as no folder here and is left for the reading to report.
    std::error_code error;
    return file != kStandardInput && std::filesystem::is_directory(file, error);
}

}  // namespace

std::optional<std::string> OptionParser::finishStaking() {
    // options_.stake stays empty, and that is how ReplayCommand knows that no plan is being
    // followed.
    if (plan_->count() == 0) {
        return std::nullopt;
    }
    // Both results are dereferenced untested, so the names must already have been limited to those
    // that planFromName and limitRuleFromName know, the default of atLimit_ included.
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
    // Comes after the line is stored, so that the configuration is judged as a whole.
    if (const std::optional<std::string> problem = stakeConfigProblem(stake_)) {
        return "--stake " + planName_ + ": " + *problem;
    }
    if (options_.exact && random_->count() == 0) {
        return "--exact solves the plan on a fair wheel: it needs --random";
    }
    options_.stake = stake_;
    return std::nullopt;
}

// Needs every option to exist already: it goes through their pointers, and it copies settings_
// into notAsPlayed_, so a setting added later would be missed. An exclusion in CLI11 works both
// ways, so each pair is declared once.
void OptionParser::relate() {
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

std::optional<std::string> OptionParser::finishRecords() {
    ReplayInput& input = options_.input;
    if (std::any_of(input.logs.begin(), input.logs.end(), isFolder)) {
        if (input.logs.size() > 1) {
            return "a folder is read alone: give one folder, or the session records themselves";
        }
        // A folder implies --as-played without the flag being given, so CLI11 had nothing to
        // exclude. The same list is therefore gone through by hand.
        for (const CLI::Option* option : notAsPlayed_) {
            if (option->count() > 0) {
                return "a folder is read as --as-played reads session records: --as-played "
                       "excludes " +
                       option->get_name();
            }
        }
        // asPlayed has to be set before the test of --since and --table below, which a folder
        // satisfies as well as the flag does. input.logs still holds the folder itself; readLogs()
        // later puts the files read in its place.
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

std::optional<std::string> OptionParser::finish() {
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
            // The limit is tested by dividing, because multiplying N by K could itself overflow.
            // With K = 4 the largest N is 9223372036854775807 / 4 = 2305843009213693951; one more
            // is refused. K must not be 0 here.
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
        // The format follows from the file's name alone, so a name without a known ending is
        // refused here, before anything is replayed.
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
    // Were both flags set, CSV would win.
    options_.form = csv_ ? OutputForm::Csv : json_ ? OutputForm::Json : OutputForm::Text;
    // The records go first, so when the staking is wrong too, the message is about the records.
    if (std::optional<std::string> wrong = finishRecords()) {
        return wrong;
    }
    return finishStaking();
}

ParseOutcome OptionParser::parse(std::span<const std::string> args, std::ostream& out,
                                 std::ostream& err) {
    try {
        // CLI11 takes its arguments from the back of the vector, so they are handed over in
        // reverse.
        app_.parse(std::vector<std::string>(args.rbegin(), args.rend()));
    } catch (const CLI::CallForHelp&) {
        // Help and version arrive as exceptions derived from ParseError. Their handlers must stay
        // above the general one, or asking for help would end as a usage error with kExitBadInput.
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
}  // namespace kelvash
