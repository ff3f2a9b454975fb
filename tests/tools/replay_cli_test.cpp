// kelvash-replay's front driven as the program drives it: options, output forms, bad input and
// sessions on threads.

#include "replay_cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "arc_check.h"
#include "case_name.h"
#include "replay_session.h"
#include "session_state.h"
#include "spin_csv.h"
#include "tool_test_support.h"

namespace kelvash {
namespace {

using test::CliRun;
using test::fields;
using test::lines;
using test::runTool;
using test::ScratchFolder;

// Six warm-up spins of 1, then 1 (lost), 20 (won), 0 (lost): whichever bet a run picks opposes
// 1 (19-36, Even or Black), so each loses on 1 and 0 and wins on 20. Three bets are shown, the
// last one never judged: two judged shown bets, one hit, net 0, longest miss run 1.
const std::vector<int> kHandChecked{1, 1, 1, 1, 1, 1, 1, 20, 0};

// The rest of the first line that starts with `label`, without the spaces before it.
std::string field(const std::string& text, const std::string& label) {
    // rfind at position 0 matches only the start of a line, and the label's own leading blanks
    // count, as in "  chance alone:". So "Net:" does not find "Net units:", and in CSV output the
    // label needs its "# ". The first matching line wins.
    for (const std::string& line : lines(text)) {
        if (line.rfind(label, 0) == 0) {
            // The search starts behind the label, so the padding that lines up the values is
            // skipped and the tests do not depend on its width. A label with nothing after it
            // gives an empty string.
            const std::size_t value = line.find_first_not_of(' ', label.size());
            return value == std::string::npos ? std::string() : line.substr(value);
        }
    }
    // Marks the test as failed without leaving it, as an ASSERT is not possible in a function that
    // returns a value. The caller goes on with an empty string.
    ADD_FAILURE() << "no line " << label << " in\n" << text;
    return {};
}

TEST(ReplayCli, SummarisesTheHandCheckedLog) {
    ScratchFolder folder;
    const CliRun run = runTool({folder.log("hand.txt", kHandChecked)});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(field(run.out, "Spins:"), "9");
    EXPECT_EQ(field(run.out, "Bets placed:"),
              "2  (of 3 lit in all; a bet counts when a spin came while it was lit)");
    // Wilson for 1 in 2: centre 1/2, half-width 1.96 sqrt(1/8 + 1.96^2/16) / (1 + 1.96^2/2).
    EXPECT_EQ(field(run.out, "Bets won:"), "1 = 50.00%  (95% interval 9.45% to 90.55%)");
    // 18 of the 37 pockets win an even-money bet: 18/37 = 48.65%. This line belongs to the wheel,
    // so it does not move with the log.
    EXPECT_EQ(field(run.out, "  chance alone:"),
              "48.65%  (to gain at one unit a bet, over 50% must win)");
    EXPECT_EQ(field(run.out, "Bets lost:"), "1 = 50.00%");
    EXPECT_EQ(field(run.out, "Net units:"), "0 units  (one unit a bet)");
    // -2/37 = -0.054, +-1.96 sqrt(2 (1 - 1/37^2)) = +-2.771.
    EXPECT_EQ(field(run.out, "  chance expects:"), "-0.05  (95% band -2.82 to +2.72)");
    // (1 - 2 18/37) / sqrt(2 18/37 19/37) = 0.038.
    EXPECT_EQ(field(run.out, "z-score:"),
              "+0.04  (standard deviations of the bets won from chance)");
    EXPECT_EQ(field(run.out, "Longest losing run:"), "1 bet");
    EXPECT_EQ(field(run.out, "Window settings:"), "mode 2, Safe Level 0, Catching Rows off");
    // Safe Level 0 can only mean that the option was left out: --safe-level itself takes 1 to 8
    // and refuses 0.
    EXPECT_EQ(field(run.out, "Replay timing:"),
              "0 ms between spins, clock from 2024-01-01 00:00:00 UTC");
    // The interval from 9.45% to 90.55% holds chance's 48.65%, so two bets cannot tell this log
    // from chance.
    EXPECT_NE(run.out.find("The share of bets won is what chance alone gives"), std::string::npos);
}

TEST(ReplayCli, JsonCarriesTheHandCheckedFigures) {
    ScratchFolder folder;
    const std::string log = folder.log("hand.txt", kHandChecked);
    const CliRun run = runTool({"--json", log});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    // The log is named as it was given, path and all, in an array even when there is just one.
    EXPECT_EQ(json["input"]["logs"], nlohmann::json::array({log}));
    EXPECT_EQ(json["settings"]["mode"], 2);
    EXPECT_EQ(json["settings"]["safe_level"], 0) << "the slider left at 0, as the summary says";
    // The same instant as the summary's 2024-01-01 00:00:00 UTC, in seconds since 1970. A fixed
    // start keeps the replay independent of the day it is run on.
    EXPECT_EQ(json["settings"]["start_seconds"], 1704067200);
    EXPECT_EQ(json["judged_shown_bets"], 2);
    EXPECT_EQ(json["hits"], 1);
    EXPECT_EQ(json["net_units"], 0);
    EXPECT_DOUBLE_EQ(json["hit_rate"].get<double>(), 0.5);
    EXPECT_NEAR(json["hit_rate_95"]["low"].get<double>(), 0.0945312, 1e-6);
    EXPECT_NEAR(json["hit_rate_95"]["high"].get<double>(), 0.9054688, 1e-6);
    EXPECT_NEAR(json["chance_net"]["mean"].get<double>(), -2.0 / 37.0, 1e-12);
    // The JSON figures are not rounded as the summary's are. The tolerance even tells the normal
    // quantile 1.959964 from 1.96: the rounded one would move this bound by about 0.00005, fifty
    // times what is allowed.
    EXPECT_NEAR(json["chance_net"]["low"].get<double>(), -2.8248492, 1e-6);
    EXPECT_NEAR(json["z_score"].get<double>(), 0.0382360, 1e-6);
    EXPECT_EQ(json["verdict"], "chance");
    EXPECT_TRUE(json["meaning"].is_string());
    // A miss run of 1 or more in 2 bets: all but two hits, 1 - (18/37)^2.
    EXPECT_NEAR(json["longest_miss_run_chance"].get<double>(), 1 - 18.0 * 18 / (37 * 37), 1e-15);

    // The same log with the option given: the settings must repeat the 4, so the 0 above is not a
    // constant.
    const CliRun moved = runTool({"--json", "--safe-level", "4", log});
    EXPECT_EQ(nlohmann::json::parse(moved.out)["settings"]["safe_level"], 4);
}

TEST(ReplayCli, CsvRowsOfTheHandCheckedLog) {
    ScratchFolder folder;
    const CliRun run = runTool({"--csv", folder.log("hand.txt", kHandChecked)});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::vector<std::string> out = lines(run.out);
    // A header, nine rows and at least one summary line: the loops below index up to out[9] and
    // then read on from out[10].
    ASSERT_GT(out.size(), 10u);
    EXPECT_EQ(out[0], "spin,time_ms,number,recorded,judged,result,Wins,Miss,run,Current_Bet,shown");
    // The cells of a row that do not depend on which bet the run picks, kept as text because they
    // are compared with the CSV's own text. The bet and its caption are checked apart, against the
    // three that are possible.
    struct Row {
        const char* judged;
        const char* result;
        const char* wins;
        const char* miss;
        const char* run;
    };
    // Miss starts at -1, so the first loss brings it to 0 and the second to 1, as the last rows
    // show. It is not a plain count of losses.
    const Row warmUp{"0", "", "0", "-1", "Timer5"};
    // Row 7 is judged lost although row 6 showed no bet, so three rows are judged but only two
    // bets count as placed. That is why the Wins and Miss columns need not agree with the
    // summary's figures.
    const Row expected[] = {warmUp,
                            warmUp,
                            warmUp,
                            warmUp,
                            warmUp,
                            warmUp,
                            {"1", "lost", "0", "0", "Timer4"},
                            {"1", "won", "1", "0", "Timer4"},
                            {"1", "lost", "1", "1", "Timer4"}};
    // The replay may pick any of these three. Each loses on 1 and 0 and wins on 20, which is why
    // the other cells can be fixed in advance.
    const std::vector<std::string> opposing{"19-36", "Even", "Black"};
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(out[i + 1]);
        const std::vector<std::string> f = fields(out[i + 1]);
        ASSERT_EQ(f.size(), 11u);
        EXPECT_EQ(f[0], std::to_string(i + 1));
        EXPECT_EQ(f[2], std::to_string(kHandChecked[i]));
        EXPECT_EQ(f[3], "1");
        EXPECT_EQ(f[4], expected[i].judged);
        EXPECT_EQ(f[5], expected[i].result);
        EXPECT_EQ(f[6], expected[i].wins);
        EXPECT_EQ(f[7], expected[i].miss);
        EXPECT_EQ(f[8], expected[i].run);
        // The first six rows are the warm-up. From the seventh on a bet is lit, and it is the next
        // row's spin that judges it: the bet of row 7 meets the 20 of row 8.
        if (i < 6) {
            EXPECT_EQ(f[10], "none") << "the warm-up lights no bet";
        } else {
            EXPECT_NE(std::find(opposing.begin(), opposing.end(), f[10]), opposing.end());
            // Current_Bet is the bet's number and the last cell its caption. The two must name the
            // same bet in every betting row.
            EXPECT_EQ(shownCaption(std::stoi(f[9])), f[10]) << "a betting run lights its bet";
        }
    }
    EXPECT_EQ(fields(out[1])[1], "0") << "the first click comes at --delay, 0";
    // Everything below the nine rows is the summary, marked as comments, so that a reader of the
    // CSV can skip it by its "# ".
    for (std::size_t i = 10; i < out.size(); ++i) {
        EXPECT_EQ(out[i].rfind("# ", 0), 0u) << out[i];
    }
    // Only the first character is compared, since the count is followed by an explanation in
    // brackets.
    EXPECT_EQ(field(run.out, "# Bets placed:").substr(0, 1), "2");
    EXPECT_EQ(field(run.out, "# Bets won:").substr(0, 1), "1");
    EXPECT_NE(run.out.find("# Wins and Miss are the window's own counters"), std::string::npos)
        << "the rows' Wins (1) are told apart from the bets won";
}

TEST(ReplayCli, SeveralLogsReplayAsOneSessionAsRandomSpinsDo) {
    ScratchFolder folder;
    // The tool given --random 400 --seed 9 must draw these same spins, which the last comparison
    // of this test relies on.
    const std::vector<int> spins = test::wheelSpins(9, 400);
    const std::string whole = folder.log("whole.txt", spins);
    // Cut at 150, long after the warm-up. If the second log began a new session, its first rows
    // would show a warm-up again and the rows would differ from those of the whole log.
    const std::string first =
        folder.log("first.txt", std::vector<int>(spins.begin(), spins.begin() + 150));
    const std::string second =
        folder.log("second.txt", std::vector<int>(spins.begin() + 150, spins.end()));
    // Cuts the output before its first comment line. The summary names where the spins came from,
    // which differs between the three runs, while the rows must not.
    const auto rows = [](const CliRun& run) {
        EXPECT_EQ(run.status, kExitOk) << run.err;
        return run.out.substr(0, run.out.find("\n#"));
    };
    // The delay makes the time column grow from row to row, so a clock set back to its start at
    // the second log would be noticed. The 401 lines are the header and 400 spins.
    const std::string expected = rows(runTool({"--csv", "--delay", "1300", whole}));
    EXPECT_EQ(lines(expected).size(), 401u);
    EXPECT_EQ(rows(runTool({"--csv", "--delay", "1300", first, second})), expected);
    EXPECT_EQ(rows(runTool({"--csv", "--delay", "1300", "--random", "400", "--seed", "9"})),
              expected);
}

TEST(ReplayCli, SameInputGivesTheSameBytes) {
    ScratchFolder folder;
    const std::string log = folder.log("spins.txt", test::wheelSpins(4, 600));
    // The first of these is no output form but a window setting. With it the run prints the plain
    // text report, so all three forms are covered, and Catching Rows is tried as well.
    for (const char* form : {"--catching-rows", "--csv", "--json"}) {
        SCOPED_TRACE(form);
        const std::vector<std::string> args{form, "--mode", "1", "--delay", "900", log};
        const CliRun first = runTool(args);
        const CliRun second = runTool(args);
        ASSERT_EQ(first.status, kExitOk) << first.err;
        // Two empty outputs would be equal too, so there must be something to compare.
        EXPECT_GT(first.out.size(), 200u);
        EXPECT_EQ(first.out, second.out);
        EXPECT_EQ(first.err, "") << "no progress when stderr is no terminal";
    }
}

// Each number 5 times: no spread at all. Zero 185 times: (185 - 5)^2 / 5 + 36 (0 - 5)^2 / 5 =
// 6660, as far from fair as 185 spins go.
TEST(ReplayCli, WheelCheckOfHandCountedSpins) {
    ScratchFolder folder;
    // Each round adds the numbers 0 to 36 once: 5 * 37 = 185 spins. That is also the fewest for
    // which a detectable bias is given, so 184 would leave that field without a number.
    std::vector<int> even;
    for (int round = 0; round < 5; ++round) {
        for (int n = 0; n <= kMaxNumber; ++n) {
            even.push_back(n);
        }
    }
    const std::string evenLog = folder.log("even.txt", even);
    const std::string zeroLog = folder.log("zero.txt", std::vector<int>(185, 0));

    const CliRun evenRun = runTool({"--json", "--wheel", evenLog});
    ASSERT_EQ(evenRun.status, kExitOk) << evenRun.err;
    const nlohmann::json wheel = nlohmann::json::parse(evenRun.out)["wheel"];
    EXPECT_EQ(wheel["counts"], nlohmann::json(std::vector<int>(kNumberCount, 5)));
    // Each count equals its expected 5, so every term of the sum is exactly 0 and needs no
    // tolerance.
    EXPECT_EQ(wheel["chi_squared"], 0.0);
    EXPECT_EQ(wheel["p_value"], 1.0);
    EXPECT_EQ(wheel["degrees_of_freedom"], 36);
    EXPECT_TRUE(wheel["detectable_bias"].is_number()) << "5 spins a pocket suffice";

    const CliRun zeroRun = runTool({"--wheel", zeroLog});
    ASSERT_EQ(zeroRun.status, kExitOk) << zeroRun.err;
    // The p-value is far too small for the decimals shown, so the text gives a bound instead of a
    // zero that would read as impossible.
    EXPECT_EQ(field(zeroRun.out, "Chi-squared:"), "6660.00 on 36 degrees of freedom, p < 0.001");
    // The counts are padded into columns, so the blanks are part of what is looked for: three
    // digits fill the place that a single 0 leaves mostly blank.
    EXPECT_NE(zeroRun.out.find("   0: 185   1:   0"), std::string::npos) << zeroRun.out;
    EXPECT_NE(zeroRun.out.find("than a fair wheel lets them 19 times in 20"), std::string::npos);

    const CliRun csv = runTool({"--csv", "--wheel", zeroLog});
    // In CSV output the check is part of the commented summary and carries the same words behind
    // the "# ".
    EXPECT_EQ(field(csv.out, "# Chi-squared:"), "6660.00 on 36 degrees of freedom, p < 0.001");
    EXPECT_EQ(runTool({"--json", zeroLog}).out.find("\"wheel\""), std::string::npos)
        << "no check unless asked";
}

// A journal's replay picks its own bets: it says so, and names the record of the bets the window
// showed when one lies beside the journal.
TEST(ReplayCli, AJournalsReplayNamesTheRecordOfTheBetsShown) {
    ScratchFolder folder;
    // The record is looked for beside the journal, under the journal's name with "-as-played.csv"
    // in place of ".txt". saved.txt holds the same spins but has no such neighbour, so only the
    // name makes the difference.
    const std::string journal = folder.log("2026-12-15_17-06-11.txt", kHandChecked);
    const std::string saved = folder.log("saved.txt", kHandChecked);
    const std::string record =
        folder.write("2026-12-15_17-06-11-as-played.csv", "time,number,bet,result\n");

    const CliRun withRecord = runTool({journal});
    ASSERT_EQ(withRecord.status, kExitOk) << withRecord.err;
    EXPECT_NE(withRecord.out.find("the replay's own picks"), std::string::npos);
    EXPECT_NE(withRecord.out.find("--as-played " + record), std::string::npos) << withRecord.out;
    const nlohmann::json json = nlohmann::json::parse(runTool({"--json", journal}).out);
    // The path is given in the JSON too, so that a program reading it learns of the record without
    // searching the text.
    EXPECT_EQ(json["input"]["as_played_records"], nlohmann::json::array({record}));

    const CliRun withoutRecord = runTool({saved});
    EXPECT_NE(withoutRecord.out.find("the replay's own picks"), std::string::npos);
    // Without a record there is nothing to point at, but the remark that the bets are the replay's
    // own stays.
    EXPECT_EQ(withoutRecord.out.find("--as-played"), std::string::npos);
    EXPECT_EQ(runTool({"--random", "50"}).out.find("own picks"), std::string::npos)
        << "random spins were never shown at a window";
}

// A record of five spins: no bet lit at the first, then Odd lost on 4, Odd won on 5, Red lost on
// 0, and Even lit on 2 with no result (judged by nothing yet). Three bets placed, one won: net
// -1; losing runs of 1.
constexpr std::string_view kHandRecord =
    "\xef\xbb\xbftime,number,bet,result\r\n"
    "2026-12-15 17:06:11,17,none,\r\n"
    "2026-12-15 17:06:30, 4,Odd,lost\r\n"
    "2026-12-15 17:06:40,5,Odd,won\r\n"
    "2026-12-15 17:06:50,0,Red,lost\r\n"
    "2026-12-15 17:07:02,2,Even,\r\n"
    "\r\n";

TEST(ReplayCli, AsPlayedTellsTheBetsTheWindowShowed) {
    ScratchFolder folder;
    // This record starts with a byte order mark, ends its lines with CRLF, pads one number with a
    // blank and closes with an empty line. None of that may add a spin or spoil a cell: the CSV
    // below prints the padded 4 bare.
    const std::string record = folder.write("s-as-played.csv", std::string(kHandRecord));

    const CliRun text = runTool({"--as-played", record});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    EXPECT_EQ(field(text.out, "As played:"), record);
    EXPECT_EQ(field(text.out, "Spins:"), "5");
    // Four bets were lit, and the last, Even, got no result, so three count as placed. The
    // comparison stops after ten characters, before the explanation that follows.
    EXPECT_EQ(field(text.out, "Bets placed:").substr(0, 10), "3  (of 4 l");
    EXPECT_EQ(field(text.out, "Bets won:").substr(0, 10), "1 = 33.33%");
    EXPECT_EQ(field(text.out, "Bets lost:"), "2 = 66.67%");
    EXPECT_EQ(field(text.out, "Net units:").substr(0, 9), "-1 unit  ");
    EXPECT_EQ(field(text.out, "Longest losing run:"), "1 bet");
    EXPECT_EQ(text.out.find("Window settings:"), std::string::npos) << "a record has no replay";
    EXPECT_EQ(text.out.find("own picks"), std::string::npos);

    const CliRun csv = runTool({"--as-played", "--csv", record});
    // A record's rows are numbered and repeated as they were read: spin, then time, number, bet
    // and result. The columns of the window's counters are missing, as no window was replayed.
    const std::vector<std::string> rows = lines(csv.out);
    ASSERT_GT(rows.size(), 6u);
    EXPECT_EQ(rows[0], "spin,time,number,bet,result");
    EXPECT_EQ(rows[1], "1,2026-12-15 17:06:11,17,none,");
    EXPECT_EQ(rows[2], "2,2026-12-15 17:06:30,4,Odd,lost");
    EXPECT_EQ(rows[5], "5,2026-12-15 17:07:02,2,Even,");
    EXPECT_EQ(rows[6].rfind("# As played:", 0), 0u);

    const nlohmann::json json =
        nlohmann::json::parse(runTool({"--as-played", "--json", record}).out);
    EXPECT_EQ(json["input"]["records"], nlohmann::json::array({record}));
    // The settings belong to a replay. Leaving the key out tells a reader of the JSON that none
    // took place, which default values would hide.
    EXPECT_FALSE(json.contains("settings"));
    EXPECT_EQ(json["judged_shown_bets"], 3);
    EXPECT_EQ(json["hits"], 1);
    // Bets shown count the one still waiting for its spin, judged bets do not: 4 against 3.
    EXPECT_EQ(json["bets_shown"], 4);

    // Without the option the file is read as a spin log and refused. The message then names the
    // option that would read it.
    const CliRun unflagged = runTool({record});
    EXPECT_EQ(unflagged.status, kExitBadInput);
    EXPECT_NE(unflagged.err.find("is a session record: read it with --as-played"),
              std::string::npos)
        << unflagged.err;
}

// Two records with stakes, worked out by hand. Seesaw, from 100: 10 lost on Odd (90), 20 won on
// Odd (110), 40 lost on Red at zero (70), 30 won on Red (100), the last bet sat out: 4 bets, 100
// chips staked, peak 110, a fall of 40 to 70, net 0. RanOut keeps no money at first, then from
// 50 loses 20 (30) and 30 (0): 2 bets, 50 staked, a fall of 50, net -50.
constexpr std::string_view kSeesawRecord =
    "time,number,bet,result,stake,bankroll,table\n"
    "2026-12-15 17:06:11,17,none,,0,100,Salon 2\n"
    "2026-12-15 17:06:30,4,Odd,lost,10,90,Salon 2\n"
    "2026-12-15 17:06:40,5,Odd,won,20,110,Salon 2\n"
    "2026-12-15 17:06:50,0,Red,lost,40,70,Salon 2\n"
    "2026-12-15 17:07:00,32,Red,won,30,100,Salon 2\n"
    "2026-12-15 17:07:10,11,Red,,0,100,Salon 2\n";
constexpr std::string_view kStakedHeaderForTests = "time,number,bet,result,stake,bankroll,table\n";
constexpr std::string_view kRanOutRecord =
    "time,number,bet,result,stake,bankroll,table\n"
    "2026-12-16 10:00:00,17,none,,,,\n"
    "2026-12-16 10:00:10,4,Odd,lost,20,30,Main\n"
    "2026-12-16 10:00:20,2,Odd,lost,30,0,Main\n";

TEST(ReplayCli, AsPlayedTellsTheChipsStakedBesideTheUnits) {
    ScratchFolder folder;
    // Seesaw wins two bets and loses two, so its net is 0 in units. In chips it is also 0, as -10
    // + 20 - 40 + 30 = 0, though the two are worked out apart.
    const std::string seesaw = folder.write("a-as-played.csv", std::string(kSeesawRecord));
    const std::string ranOut = folder.write("b-as-played.csv", std::string(kRanOutRecord));

    const CliRun one = runTool({"--as-played", seesaw});
    ASSERT_EQ(one.status, kExitOk) << one.err;
    EXPECT_EQ(field(one.out, "Net units:"), "0 units  (one unit a bet)");
    EXPECT_EQ(field(one.out, "As staked:"), "1 session with the chips staked");
    EXPECT_EQ(field(one.out, "Bets staked:"), "4, 100 chips in all");
    // A session that still has chips at its last row was not ended by the bankroll. The bet sat
    // out on the last row is no fifth bet, since nothing was staked on it.
    EXPECT_EQ(field(one.out, "Session ended:"), "still playing at the last spin, after 4 bets");
    EXPECT_EQ(field(one.out, "Bankroll:"), "100 at the start, 100 at the end, 110 at its highest");
    EXPECT_EQ(field(one.out, "Largest drawdown:"),
              "40 chips  (from a peak to the lowest point after it)");
    EXPECT_EQ(field(one.out, "Net:"), "0 chips");

    const CliRun both = runTool({"--as-played", seesaw, ranOut});
    ASSERT_EQ(both.status, kExitOk) << both.err;
    // Pooling adds the bets (4 + 2), the chips staked (100 + 50) and the nets (0 - 50). The
    // drawdown is not added: it is the larger of 40 and 50, as a fall is measured within one
    // session.
    EXPECT_EQ(field(both.out, "As staked:"), "2 of 2 sessions with the chips staked");
    EXPECT_EQ(field(both.out, "Bets staked:"), "6, 150 chips in all");
    EXPECT_EQ(field(both.out, "Sessions ended:"),
              "1 with the bankroll run out, 1 still playing at the last spin");
    EXPECT_EQ(field(both.out, "Largest drawdown:"),
              "50 chips in one session  (from a peak to the lowest point after it)");
    EXPECT_EQ(field(both.out, "Net:"), "-50 chips");

    // A staking plan can be laid over the bets of a record. The chips really played keep their own
    // columns, and the plan's stake and bankroll follow them.
    const std::vector<std::string> rows =
        lines(runTool({"--as-played", "--csv", ranOut, "--stake", "flat", "--bankroll", "5"}).out);
    ASSERT_GT(rows.size(), 3u);
    EXPECT_EQ(rows[0], "spin,time,number,bet,result,played_stake,played_bankroll,stake,bankroll");
    // No bet and no money kept on this row, so both played cells are empty. The plan's bankroll is
    // known all the same and starts at 5.
    EXPECT_EQ(rows[1], "1,2026-12-16 10:00:00,17,none,,,,,5");
    // The lost bet took 20 played chips and left 30, while flat stakes of one unit go from 5 to 4.
    EXPECT_EQ(rows[2], "2,2026-12-16 10:00:10,4,Odd,lost,20,30,1,4");

    const nlohmann::json json =
        nlohmann::json::parse(runTool({"--as-played", "--json", seesaw, ranOut}).out);
    const nlohmann::json& staked = json["as_staked"];
    EXPECT_EQ(staked["records"], 2);
    EXPECT_EQ(staked["sessions"], 2);
    EXPECT_EQ(staked["ruined_sessions"], 1);
    EXPECT_EQ(staked["bets"], 6);
    EXPECT_EQ(staked["staked"], 150);
    EXPECT_EQ(staked["net"], -50);
    EXPECT_EQ(staked["max_drawdown"], 50);
    // The sessions stand in the order in which the records were given, so entry 0 is seesaw and
    // entry 1 the one that ran out.
    const nlohmann::json& first = staked["each_session"][0];
    EXPECT_EQ(first["record"], seesaw);
    EXPECT_EQ(first["table"], "Salon 2");
    EXPECT_EQ(first["end"], "playing");
    EXPECT_EQ(first["start_bankroll"], 100);
    EXPECT_EQ(first["final_bankroll"], 100);
    EXPECT_EQ(first["peak_bankroll"], 110);
    EXPECT_EQ(first["max_drawdown"], 40);
    EXPECT_EQ(staked["each_session"][1]["end"], "ruined");
    EXPECT_EQ(staked["each_session"][1]["table"], "Main");
}

// A folder of sessions: three records at two tables on two days, named out of their order in
// time, beside a journal, a file that is no record and a folder below with a record in it.
class SessionsFolder : public testing::Test {
  protected:
    // By name the order is a, b, c; by time it is b, a, c. A tool that sorted by file name would
    // give ranOut before seesaw and fail the first test.
    void SetUp() override {
        ranOut = folder.write("a-as-played.csv", std::string(kRanOutRecord));  // 16th, Main
        seesaw = folder.write("b-as-played.csv", std::string(kSeesawRecord));  // 15th, Salon 2
        evening = folder.write("c-as-played.csv",                              // 16th, Salon 2
                               "time,number,bet,result,stake,bankroll,table\n"
                               "2026-12-16 20:00:00,32,Red,won,10,60,Salon 2\n"
                               "2026-12-16 20:00:10,4,Red,lost,10,50,Salon 2\n");
        // From here on, things that must be passed over. notes.csv reads like a record, but its
        // name lacks the ending. Its day, the 14th, would put it first if it were taken in, and
        // the record in the folder below would add six spins.
        folder.write("b.txt", "17\r\n4\r\n");
        folder.write("notes.csv", "time,number,bet,result\n2026-12-14 09:00:00,4,Odd,lost\n");
        std::filesystem::create_directory(folder.root() / "older");
        folder.write("older/x-as-played.csv", std::string(kSeesawRecord));
    }

    // The records a run read, in order, from its JSON.
    static std::vector<std::string> recordsRead(std::vector<std::string> args) {
        // Takes the arguments by value, because the output form is put in front of them here.
        args.insert(args.begin(), "--json");
        const CliRun run = runTool(args);
        // A failed run is reported with its message first. The parsing after it throws when there
        // is no JSON, and that ends the test.
        EXPECT_EQ(run.status, kExitOk) << run.err;
        return nlohmann::json::parse(run.out)["input"]["records"].get<std::vector<std::string>>();
    }

    ScratchFolder folder;
    // The paths as they were written, by which the tests name the records they expect. GoogleTest
    // makes a new fixture for every test, so each starts with a fresh folder.
    std::string ranOut;
    std::string seesaw;
    std::string evening;
};

TEST_F(SessionsFolder, IsReadOldestFirstAsTheRecordsAre) {
    const std::string dir = folder.root().string();
    // Records of the same day are told apart by the time of day: ranOut begins at 10:00 and
    // evening at 20:00.
    EXPECT_EQ(recordsRead({dir}), (std::vector<std::string>{seesaw, ranOut, evening}));
    const CliRun run = runTool({dir});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(field(run.out, "As played:"), "3 session records in " + dir);
    // 6 rows of seesaw, 3 of ranOut and 2 of evening. Their bets add up to 4 + 2 + 2 = 8, the
    // chips to 100 + 50 + 20 = 170 and the nets to 0 - 50 + 0.
    EXPECT_EQ(field(run.out, "Spins:"), "11");
    EXPECT_EQ(field(run.out, "As staked:"), "3 of 3 sessions with the chips staked");
    EXPECT_EQ(field(run.out, "Bets staked:"), "8, 170 chips in all");
    EXPECT_EQ(field(run.out, "Net:"), "-50 chips");
    // The same as the records given in that order.
    const CliRun given = runTool({"--as-played", seesaw, ranOut, evening});
    // The line naming the input is worded differently for a folder, so the two reports are
    // compared from the spins on, and by their number of lines.
    EXPECT_EQ(lines(given.out).size(), lines(run.out).size());
    EXPECT_EQ(given.out.substr(given.out.find("\nSpins:")),
              run.out.substr(run.out.find("\nSpins:")));
}

TEST_F(SessionsFolder, ChoosesByDayAndTable) {
    const std::string dir = folder.root().string();
    // The day given is part of the choice: ranOut, from the morning of the 16th, stays in, and
    // only the one from the 15th goes.
    EXPECT_EQ(recordsRead({dir, "--since", "2026-12-16"}),
              (std::vector<std::string>{ranOut, evening}));
    EXPECT_EQ(recordsRead({dir, "--since", "2026-12-15"}),
              (std::vector<std::string>{seesaw, ranOut, evening}));
    EXPECT_EQ(recordsRead({dir, "--table", "Salon 2"}),
              (std::vector<std::string>{seesaw, evening}));
    // Both conditions have to hold. Evening is on the right day but at another table, so one
    // record is left.
    EXPECT_EQ(recordsRead({dir, "--table", "Main", "--since", "2026-12-16"}),
              std::vector<std::string>{ranOut});
    // The choice works on records named one by one as well. Only a folder's records are put in
    // order of time: here evening comes before seesaw, although it was played a day later.
    EXPECT_EQ(recordsRead({"--as-played", evening, seesaw, ranOut, "--table", "Salon 2"}),
              (std::vector<std::string>{evening, seesaw}))
        << "records given keep their order";
    const CliRun chosen = runTool({dir, "--since", "2026-12-16", "--table", "Salon 2"});
    // The report states the choice in words, so that figures over a part of the folder are not
    // taken for the whole.
    EXPECT_EQ(field(chosen.out, "As played:"),
              "1 session record in " + dir + ", from 2026-12-16 on, at the table \"Salon 2\"");
    EXPECT_EQ(field(chosen.out, "Bets placed:").substr(0, 3), "2  ");
}

// A choice that leaves no record is an error that names the folder, not an empty report.
TEST_F(SessionsFolder, RefusesAChoiceThatLeavesNone) {
    const std::string dir = folder.root().string();
    // The first day after the last record. One day earlier would leave two of them.
    const CliRun later = runTool({dir, "--since", "2026-12-17"});
    EXPECT_EQ(later.status, kExitBadInput);
    EXPECT_EQ(later.out, "");
    EXPECT_EQ(later.err, dir + ": none of its 3 session records is from 2026-12-17 on\n");
    const CliRun other = runTool({dir, "--table", "Salon 3"});
    EXPECT_EQ(other.status, kExitBadInput);
    EXPECT_EQ(other.err, dir + ": none of its 3 session records is at the table \"Salon 3\"\n");
    // No folder was given, so there is none to name, and the message starts with the program's
    // name instead.
    const CliRun given = runTool({"--as-played", seesaw, "--table", "Main"});
    EXPECT_EQ(given.status, kExitBadInput);
    EXPECT_EQ(given.err, "kelvash-replay: the session record given is not at the table \"Main\"\n");
}

// A bad record in the folder is refused with its file and line, as a record given is.
TEST_F(SessionsFolder, RefusesABadRecordInIt) {
    const std::string bad =
        folder.write("d-as-played.csv",
                     std::string(kStakedHeaderForTests) + "2026-12-17 09:00:00,5,Odd,won,20,30,\n");
    const CliRun run = runTool({folder.root().string()});
    EXPECT_EQ(run.status, kExitBadInput);
    // The other three records are good, yet nothing is printed for them: one bad record refuses
    // the whole folder.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(bad + ":2: the stake 20 is more than the bankroll of 10 before it", 0),
              0u)
        << run.err;
}

// Records without stakes, of either header, tell no chips: the output is the one-unit report.
TEST(ReplayCli, AsPlayedWithoutStakesTellsNoChips) {
    ScratchFolder folder;
    // One record has the four-column header, the other the seven-column one with its stake and
    // bankroll left empty. The wider header alone must not make the tool speak of chips, so the
    // cells decide.
    const std::string old = folder.write("old-as-played.csv", std::string(kHandRecord));
    const std::string unstaked = folder.write(
        "new-as-played.csv",
        "time,number,bet,result,stake,bankroll,table\n2026-12-15 17:06:30,4,Odd,lost,,,Main\n");
    for (const std::string& record : {old, unstaked}) {
        const CliRun text = runTool({"--as-played", record});
        ASSERT_EQ(text.status, kExitOk) << text.err;
        EXPECT_EQ(text.out.find("As staked:"), std::string::npos) << text.out;
        // Also without the played columns, which would be empty on every row.
        EXPECT_EQ(lines(runTool({"--as-played", "--csv", record}).out).at(0),
                  "spin,time,number,bet,result");
        EXPECT_FALSE(nlohmann::json::parse(runTool({"--as-played", "--json", record}).out)
                         .contains("as_staked"));
    }
}

// The tool run on a named pipe, which the test writes `first` into for the tool's opening of it.
// Whoever else opens the pipe while the tool runs reads `later`: a tool that opened its input a
// second time would read that instead of what it was given. The test only ever opens the pipe
// without waiting, so that nothing waits forever whatever the tool does.
struct FifoRun {
    // Kept beside the result because the tool's messages start with the pipe's path, which the
    // tests compare.
    std::string fifo;
    CliRun run;
};

FifoRun runOnFifo(std::vector<std::string> args, const std::string& first,
                  const std::string& later) {
    // A reader that stops reading before the end closes its side under the writer.
    const auto oldHandler = std::signal(SIGPIPE, SIG_IGN);
    ScratchFolder folder;
    FifoRun result{folder.path("spins.fifo"), {}};
    if (::mkfifo(result.fifo.c_str(), 0600) != 0) {
        ADD_FAILURE() << "no named pipe: " << std::strerror(errno);
        return result;
    }
    // The pipe goes last, behind the options, as a file would on the command line.
    args.push_back(result.fifo);
    std::atomic<bool> done = false;
    // Opening a pipe for reading waits until someone opens it for writing. So the tool needs a
    // thread of its own, while this one plays the writer.
    std::thread tool([&] {
        result.run = runTool(args);
        // Set after the result is stored. It ends the loop below, which would otherwise go on
        // offering the pipe to a tool that has finished.
        done = true;
    });
    bool served = false;
    while (!done) {
        // A non-blocking open for writing fails as long as nobody has the pipe open for reading.
        // Until the tool gets there the loop just comes round again, and it also ends if the tool
        // never opens the pipe.
        const int pipe = ::open(result.fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (pipe >= 0) {
            const std::string& text = served ? later : first;
            served = true;
            // Small enough for an empty pipe's buffer: written whole, or not at all.
            EXPECT_TRUE(::write(pipe, text.data(), text.size()) >= 0 || errno == EPIPE);
            ::close(pipe);
        }
        std::this_thread::yield();
    }
    // The result is read only after the join, when the tool's thread can no longer write to it.
    // The old handler is put back once there are no more writes that could raise the signal.
    tool.join();
    std::signal(SIGPIPE, oldHandler);
    return result;
}

TEST(ReplayCli, ReadsANamedPipeOnce) {
    const std::string header = "time,number,bet,result\n";
    // A bad line in a log: said once, and the log is not taken for the record read after it.
    const FifoRun badLog = runOnFifo({}, "5\r\n+3\r\n", header);
    EXPECT_EQ(badLog.run.status, kExitBadInput);
    EXPECT_EQ(badLog.run.out, "");
    // The whole of stderr is compared, so a message said twice or a hint added after it would fail
    // here.
    EXPECT_EQ(badLog.run.err, badLog.fifo +
                                  ":2: \"+3\": a sign at column 1; a line holds one number 0..36 "
                                  "in plain digits, perhaps with blanks around it\n");
    // A record given as spins is told from its own first line, not from a log read after it.
    const FifoRun record = runOnFifo({}, header + "2026-12-15 17:06:11,17,none,\n", "17\r\n17\r\n");
    EXPECT_EQ(record.run.status, kExitBadInput);
    EXPECT_NE(record.run.err.find(record.fifo + ":1: "), std::string::npos) << record.run.err;
    EXPECT_NE(record.run.err.find(record.fifo + " is a session record: read it with --as-played"),
              std::string::npos)
        << record.run.err;
    // A good log replays as from a file.
    ScratchFolder folder;
    std::string log;
    for (const int n : kHandChecked) {
        log += std::to_string(n) + "\r\n";
    }
    const FifoRun good = runOnFifo({"--csv"}, log, "");
    ASSERT_EQ(good.run.status, kExitOk) << good.run.err;
    const CliRun fromFile = runTool({"--csv", folder.log("hand.txt", kHandChecked)});
    // The reports name their inputs, a pipe here and a file there, so only the rows are compared.
    EXPECT_EQ(good.run.out.substr(0, good.run.out.find("\n#")),
              fromFile.out.substr(0, fromFile.out.find("\n#")));
}

// A history panel's list, newest first, is the log of the same spins oldest first.
TEST(ReplayCli, ListNewestFirstReplaysAsTheLogOldestFirst) {
    ScratchFolder folder;
    const std::vector<int> spins = test::wheelSpins(5, 60);
    std::string list;
    // Testing before the decrement walks the unsigned index from the last spin down to 0 without
    // wrapping round. Index 0 is a multiple of 7 too, so the list ends with a comma and a line
    // break, which must not count as a missing number.
    for (std::size_t i = spins.size(); i-- > 0;) {
        // Seven to a line, as a panel's rows might be copied.
        list += std::to_string(spins[i]) + (i % 7 == 0 ? ",\n" : ", ");
    }
    const std::string listFile = folder.write("history.txt", list);
    // Both options are needed: one to split the text at its commas, the other to turn the order
    // round so that the oldest spin is replayed first.
    const CliRun fromList = runTool({"--csv", "--format", "list", "--newest-first", listFile});
    ASSERT_EQ(fromList.status, kExitOk) << fromList.err;
    const CliRun fromLog = runTool({"--csv", folder.log("log.txt", spins)});
    EXPECT_EQ(fromList.out.substr(0, fromList.out.find("\n#")),
              fromLog.out.substr(0, fromLog.out.find("\n#")));
    const nlohmann::json json = nlohmann::json::parse(
        runTool({"--json", "--format", "list", "--newest-first", listFile}).out);
    // The JSON records how the file was read, since the same text read the other way round would
    // give another replay.
    EXPECT_EQ(json["input"]["format"], "list");
    EXPECT_EQ(json["input"]["newest_first"], true);
}

// The hand-checked log's two bets placed, won then lost, staked by martingale from 100: one
// unit won (101), then one unit lost (100); the spins that place no bet stake nothing.
TEST(ReplayCli, StakeColumnsAndReportOfTheHandCheckedLog) {
    ScratchFolder folder;
    const std::string log = folder.log("hand.txt", kHandChecked);
    const CliRun csv = runTool({"--csv", "--stake", "martingale", log});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::string> rows = lines(csv.out);
    ASSERT_GT(rows.size(), 9u);
    // The plan adds its two columns at the end, so the ones before them keep their places.
    EXPECT_EQ(rows[0], std::string(kSpinCsvHeader) + ",stake,bankroll");
    // Rows 1 to 7 end with an empty stake and the untouched 100. Row 7 is among them although it
    // is judged lost: no bet was lit when its spin came, so there was nothing to stake on.
    for (std::size_t i = 1; i <= 7; ++i) {
        EXPECT_EQ(rows[i].substr(rows[i].size() - 5), ",,100") << rows[i];
    }
    EXPECT_EQ(rows[8].substr(rows[8].size() - 6), ",1,101");
    // The loss costs 1 and not 2, because martingale doubles after a loss and the bet before this
    // one was won.
    EXPECT_EQ(rows[9].substr(rows[9].size() - 6), ",1,100");

    const nlohmann::json stake =
        nlohmann::json::parse(runTool({"--json", "--stake", "martingale", log}).out)["stake"];
    EXPECT_EQ(stake["plan"], "martingale");
    // The spins ended before either ruin or a target did, so both shares are 0 and the end has a
    // name of its own.
    EXPECT_EQ(stake["end"], "out_of_bets");
    EXPECT_EQ(stake["ruined_share"], 0.0);
    EXPECT_EQ(stake["target_share"], 0.0);
    EXPECT_EQ(stake["bets"], 2);
    EXPECT_EQ(stake["staked"], 2);
    EXPECT_EQ(stake["final_bankroll"], 100);
    EXPECT_EQ(stake["peak_bankroll"], 101);
    // From the peak of 101 down to 100.
    EXPECT_EQ(stake["max_drawdown"], 1);
    // Each chip staked on an even-money bet loses 1/37 on average. Two chips were staked, which
    // gives -2/37.
    EXPECT_NEAR(stake["expected_net"].get<double>(), -2.0 / 37, 1e-15);

    const CliRun text = runTool({"--stake", "martingale", log});
    EXPECT_EQ(field(text.out, "Bankroll:"), "100 at the end, 101 at its highest");
}

// The net at one unit a bet is the flat bets' whatever the plan: with a plan it says so, and the
// plan's own result comes after it.
struct NetBesidePlan {
    std::string name;
    std::vector<std::string> args;
    // Whether the arguments name a staking plan, which decides both the words behind the net and
    // whether a staking section follows.
    bool plan;
};

class NetUnitsBesidePlan : public testing::TestWithParam<NetBesidePlan> {};

TEST_P(NetUnitsBesidePlan, SaysWhoseNetItIs) {
    const CliRun run = runTool(GetParam().args);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // In CSV output the report stands in comment lines, so the labels have to be looked for with
    // the "# " in front.
    const bool csv =
        std::find(GetParam().args.begin(), GetParam().args.end(), "--csv") != GetParam().args.end();
    const std::string prefix = csv ? "# " : "";
    const std::string net = field(run.out, prefix + "Net units:");
    const std::string bracket =
        GetParam().plan ? "  (one unit a bet, not the plan's stakes; the plan's result is below)"
                        : "  (one unit a bet)";
    // Without this guard a net shorter than the bracket would make the unsigned subtraction below
    // wrap round. It also asks for a figure before the bracket.
    ASSERT_GT(net.size(), bracket.size());
    EXPECT_EQ(net.substr(net.size() - bracket.size()), bracket);
    // The line break in front ties the search to the start of a line, so the word inside a
    // sentence does not count.
    const std::size_t staking = run.out.find("\n" + prefix + "Staking:");
    if (GetParam().plan) {
        EXPECT_LT(run.out.find("\n" + prefix + "Net units:"), staking) << run.out;
    } else {
        EXPECT_EQ(staking, std::string::npos);
    }
}

// A single run and several sessions, each with and without a plan, and two of the combinations
// again as CSV. The wording must agree across all of them.
INSTANTIATE_TEST_SUITE_P(
    ReplayCli, NetUnitsBesidePlan,
    testing::Values(
        NetBesidePlan{"Run", {"--random", "300"}, false},
        NetBesidePlan{"RunStaked", {"--random", "300", "--stake", "martingale"}, true},
        NetBesidePlan{"Sessions", {"--random", "300", "--sessions", "4"}, false},
        NetBesidePlan{
            "SessionsStaked", {"--random", "300", "--sessions", "4", "--stake", "paroli"}, true},
        NetBesidePlan{"CsvStaked", {"--csv", "--random", "300", "--stake", "flat"}, true},
        NetBesidePlan{"SessionsCsv", {"--csv", "--random", "300", "--sessions", "4"}, false}),
    test::CaseName());

// A ruined session ends there: the spins after it are not replayed.
TEST(ReplayCli, StakingStopsTheReplayAtRuin) {
    // Losing 1, 2 and 4 in a row takes 7 of the 10 chips, and the 3 left no longer cover the 8
    // that martingale asks for next. The test expects the session to go on until not even one unit
    // is covered.
    const CliRun csv =
        runTool({"--csv", "--random", "100000", "--stake", "martingale", "--bankroll", "10"});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::string> rows = lines(csv.out);
    // Searches from the end, past the commented summary, for the last row of a spin. The check
    // after it keeps the iterator from being used if there is no such row.
    const auto last = std::find_if(rows.rbegin(), rows.rend(),
                                   [](const std::string& row) { return row.rfind("# ", 0) != 0; });
    ASSERT_NE(last, rows.rend());
    // The first cell is the spin's number and the last the bankroll after it. With 100,000 spins
    // asked for, a smaller number shows that the replay stopped early.
    const std::vector<std::string> cells = fields(*last);
    EXPECT_LT(std::stoll(cells[0]), 100000) << "ruin long before the last spin";
    const std::int64_t bankroll = std::stoll(cells.back());
    EXPECT_GE(bankroll, 0);
    EXPECT_LT(bankroll, 1) << "the unit no longer covered";
    EXPECT_EQ(field(csv.out, "# Session ended:").rfind("ruined after", 0), 0u);
}

// Flat stakes from 20 to a target of +20 on a fair wheel: the gambler's ruin, reached with
// (1 - r^20) / (1 - r^40), r = 19/18. Three hundred seeded sessions long enough to end lie within
// the 99% range of it, whatever the threads.
TEST(ReplayCli, SimulatedSharesBesideTheExactChances) {
    // --jobs stands last without its value, so that each run below only has to add its number of
    // threads.
    const std::vector<std::string> args{
        "--json", "--random",   "20000", "--sessions", "300", "--seed",  "5",     "--stake",
        "flat",   "--bankroll", "20",    "--stop-win", "20",  "--exact", "--jobs"};
    std::vector<std::string> one = args;
    one.emplace_back("1");
    std::vector<std::string> three = args;
    three.emplace_back("3");
    const CliRun run = runTool(one);
    ASSERT_EQ(run.status, kExitOk) << run.err;
    // Byte for byte the same report with one thread and with three, although the sessions finish
    // in another order.
    EXPECT_EQ(runTool(three).out, run.out);
    const nlohmann::json stake = nlohmann::json::parse(run.out)["stake"];
    // The odds of losing one bet against winning it: (19/37) / (18/37). With 20 units to go either
    // way the target is reached in about 25.3% of the sessions and ruin comes in the other 74.7%,
    // although both are equally far off.
    const double r = 19.0 / 18.0;
    const double target = (1 - std::pow(r, 20)) / (1 - std::pow(r, 40));
    EXPECT_NEAR(stake["exact"]["target_probability"].get<double>(), target, 1e-12);
    EXPECT_NEAR(stake["exact"]["ruin_probability"].get<double>(), 1 - target, 1e-12);
    // 20,000 spins were enough for every session to reach ruin or the target. Only then can the
    // simulated shares be set against exact chances, which know no last spin, and only then do the
    // two shares add up to 1.
    EXPECT_EQ(stake["out_of_bets_sessions"], 0);
    EXPECT_EQ(stake["sessions"], 300);
    // The simulated shares lie within a 99% range and not at an exact value. The seed is fixed, so
    // this does not change from one run to the next.
    EXPECT_EQ(stake["exact"]["ruined_within_99"], true);
    EXPECT_EQ(stake["exact"]["target_within_99"], true);
    EXPECT_NEAR(stake["ruined_share"].get<double>() + stake["target_share"].get<double>(), 1.0,
                1e-12);
}

// The exact figures say over how many positions they were worked out, the count the JSON gives.
TEST(ReplayCli, ExactFiguresSayWhatTheyWereWorkedOutOver) {
    // A plan's options, and whether it leaves just one position. The report has a wording of its
    // own for that case.
    struct Plan {
        std::vector<std::string> args;
        bool onePosition;
    };
    // The first plan moves its stake with its line and reaches many positions, the second just
    // one. Together they take both branches of the wording.
    const Plan plans[] = {
        {{"--stake", "labouchere", "--line", "2,3,5", "--stop-win", "20"}, false},
        // From 1 to a target of 2, a bankroll of 1 is the only place a bet is made from.
        {{"--stake", "flat", "--bankroll", "1", "--stop-win", "1"}, true},
    };
    for (const Plan& plan : plans) {
        std::vector<std::string> args{"--random", "300", "--sessions", "10", "--exact"};
        args.insert(args.end(), plan.args.begin(), plan.args.end());
        const CliRun text = runTool(args);
        ASSERT_EQ(text.status, kExitOk) << text.err;
        // Added after the text run, so that the two runs differ in nothing but their output form
        // and the count in one can be held against the words in the other.
        args.emplace_back("--json");
        const std::int64_t states =
            nlohmann::json::parse(runTool(args).out)["stake"]["exact"]["states"];
        EXPECT_EQ(states == 1, plan.onePosition) << states;
        const std::string positions =
            states == 1 ? "the one bankroll-and-stake position"
                        : "all " + std::to_string(states) + " bankroll-and-stake positions";
        // The report breaks its lines at a certain width, and the phrase may fall across a break.
        // With the breaks turned into blanks it is found wherever it was wrapped.
        std::string joined = text.out;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_NE(joined.find("(worked out over " + positions + " the plan can reach):"),
                  std::string::npos)
            << text.out;
        // "states" is the key in the JSON. The text calls them positions, and the key must not
        // slip into it.
        EXPECT_EQ(joined.find("states"), std::string::npos) << text.out;
    }
}

TEST(ReplayCli, NothingToJudgeInTheWarmUp) {
    ScratchFolder folder;
    // Three spins end before mode 2, the default, lights its first bet.
    const CliRun run = runTool({"--json", folder.log("warm-up.txt", {4, 0, 36})});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["spins"], 3);
    EXPECT_EQ(json["judged_shown_bets"], 0);
    // With no bets there is nothing to divide by, so the rates are null. A 0 would read as every
    // bet lost.
    EXPECT_TRUE(json["hit_rate"].is_null());
    EXPECT_TRUE(json["hit_rate_95"].is_null());
    EXPECT_TRUE(json["z_score"].is_null());
    EXPECT_EQ(json["verdict"], "nothing_to_judge");
    EXPECT_NE(json["meaning"].get<std::string>().find("nothing to judge"), std::string::npos);
}

// Spins too few for a bet to be placed are told so plainly, without figures that would all be
// empty; one spin more places the first bet, and the figures are back.
struct TooFewSpins {
    std::string name;
    // Decides how many spins pass before the first bet: one in mode 1, seven in mode 2.
    int mode;
    std::vector<std::string> args;  // "@log" names a log of the spins, "@spins" their count
    std::string sentence;           // why no bet was placed
};

// Carries no state: the test body below makes the folder and the options for each case.
class TooFewSpinsForABet : public testing::TestWithParam<TooFewSpins> {};

TEST_P(TooFewSpinsForABet, SaysWhenTheFirstBetComes) {
    const TooFewSpins& c = GetParam();
    ReplayOptions options;
    options.mode = c.mode;
    // The turning point comes from the program's own function, while the sentences in the cases
    // are written out. A change in one without the other makes the test fail.
    const std::int64_t fewest = spinsBeforeFirstBet(options);
    ScratchFolder folder;
    // Runs the case with the given number of spins. Only the chosen branch of the conditional is
    // evaluated, so a log is written just for the cases that ask for one, each time under the same
    // name and with the new length.
    const auto run = [&](std::int64_t spins) {
        std::vector<std::string> args{"--mode", std::to_string(c.mode)};
        for (const std::string& arg : c.args) {
            args.push_back(arg == "@log"     ? folder.log("spins.txt",
                                                          test::wheelSpins(3, static_cast<int>(spins)))
                           : arg == "@spins" ? std::to_string(spins)
                                             : arg);
        }
        const CliRun result = runTool(args);
        EXPECT_EQ(result.status, kExitOk) << result.err;
        // The summary as a person reads it, also where CSV comments carry it.
        std::string summary;
        // Taking off the "# " lets field() find the same labels at the start of a line in both
        // forms. The CSV's rows stay in the text but match none of the labels.
        for (const std::string& line : lines(result.out)) {
            summary += (line.starts_with("# ") ? line.substr(2) : line) + "\n";
        }
        return summary;
    };
    // A single spin, and the last number that is still too few: 7 in mode 2. In mode 1 both are 1.
    for (const std::int64_t spins : {std::int64_t{1}, fewest}) {
        SCOPED_TRACE(spins);
        const std::string out = run(spins);
        EXPECT_EQ(field(out, "Bets placed:").rfind("none: too few spins", 0), 0u);
        // Lines that would have no figure to show. "undefined" and "percentile" stand for the
        // words in which an empty figure might be told instead.
        for (const char* empty : {"Bets won:", "Bets lost:", "Net units:", "z-score:",
                                  "Longest losing run:", "undefined", "percentile"}) {
            EXPECT_EQ(out.find(empty), std::string::npos) << empty << " in\n" << out;
        }
        std::string joined = out;
        std::replace(joined.begin(), joined.end(), '\n', ' ');
        EXPECT_NE(joined.find(c.sentence), std::string::npos) << out;
        // The settings are still given, as the mode is the reason why no bet was placed.
        EXPECT_EQ(field(out, "Window settings:").rfind("mode " + std::to_string(c.mode), 0), 0u);
    }
    // In mode 2 this is the eighth spin, which judges the bet lit after the seventh. From there on
    // the ordinary report is back.
    const std::string enough = run(fewest + 1);
    EXPECT_EQ(enough.find("too few"), std::string::npos) << enough;
    EXPECT_NE(field(enough, "z-score:"), "");
}

// The words count the spins that kRecentSpins holds.
static_assert(kRecentSpins == 7);

// Both modes, from a log and from random spins, and sessions in text and CSV. For sessions the
// sentence speaks of a session's spins, since each of them warms up anew.
INSTANTIATE_TEST_SUITE_P(
    ReplayCli, TooFewSpinsForABet,
    testing::Values(
        TooFewSpins{"RandomMode2",
                    2,
                    {"--random", "@spins"},
                    "No bet was placed: in mode 2 a lit bet first appears after the "
                    "seventh spin, and the eighth spin is the first that can judge it."},
        TooFewSpins{
            "LogMode2", 2, {"@log"}, "after the seventh spin, and the eighth spin is the first"},
        TooFewSpins{"LogMode1",
                    1,
                    {"@log"},
                    "No bet was placed: in mode 1 a lit bet first appears after the "
                    "first spin, and the second spin is the first that can judge it."},
        TooFewSpins{"SessionsMode2",
                    2,
                    {"--random", "@spins", "--sessions", "3"},
                    "No bet was placed: in mode 2 a lit bet first appears after a "
                    "session's seventh spin, and its eighth spin is the first that "
                    "can judge it."},
        TooFewSpins{"SessionsCsvMode1",
                    1,
                    {"--csv", "--random", "@spins", "--sessions", "3"},
                    "in mode 1 a lit bet first appears after a session's first spin"}),
    test::CaseName());

struct BadInput {
    std::string name;
    std::vector<std::string> args;  // "@good", "@bad", "@empty", ... name the test's files
    std::string message;            // a part of what stderr must say
    // Errors in what was typed are followed by the usage lines. Errors in a file's contents are
    // not, as the usage would not help there and would bury the message.
    bool usage;                     // a usage error, followed by the usage lines
};

// Carries no state: the files that the cases name are written by the test body, afresh for each
// case.
class RefusesBadInput : public testing::TestWithParam<BadInput> {};

TEST_P(RefusesBadInput, WithStatus2AndNothingOnStdout) {
    ScratchFolder folder;
    const std::string good = folder.log("good.txt", {5, 17, 0});
    const std::string bad = folder.write("bad.txt", "5\r\n40\r\n");
    const std::string empty = folder.write("empty.txt", "\xef\xbb\xbf\r\n\r\n");
    const std::string badList = folder.write("badlist.txt", "1, 2\n3, 37\n");
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args) {
        // A name from the list becomes a path, and whatever is not in the list is passed on as
        // typed. "@absent" is a path that nothing was written to.
        args.push_back(arg == "@good"      ? good
                       : arg == "@bad"     ? bad
                       : arg == "@dir"     ? folder.root().string()
                       : arg == "@absent"  ? folder.path("absent.txt")
                       : arg == "@empty"   ? empty
                       : arg == "@badList" ? badList
                                           : arg);
    }
    const CliRun run = runTool(args);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    // Both sides are truth values, so the test fails when the usage is missing and also when it is
    // printed without need.
    EXPECT_EQ(run.err.find("Usage: kelvash-replay") != std::string::npos, GetParam().usage)
        << run.err;
}

// Several cases sit one step beyond a limit: Safe Level 0 and 9 around 1 to 8, a delay of 86400001
// ms against a day's 86400000, a start of 4294967296, which is 2^32, and arcs one shorter and one
// longer than allowed. In the last case each number fits on its own, but 4611686018427387904 * 2 =
// 2^63 is one more than a signed 64-bit count can hold. Moving a limit means changing the number
// here and the one quoted in the message.
INSTANTIATE_TEST_SUITE_P(
    ReplayCli, RefusesBadInput,
    testing::Values(
        BadInput{"MissingFile", {"@absent"}, "absent.txt: ", false},
        BadInput{"NoSpinAtAll", {"--json", "@empty", "@empty"}, "no spins to replay in ", false},
        BadInput{"NoRandomSpin", {"--random", "0"}, "--random", true},
        BadInput{"Directory", {"@dir"}, "kelvash_test_", false},
        BadInput{"BadLine", {"@bad"}, "bad.txt:2: ", false},
        BadInput{"BadLogAfterAGoodOne", {"--csv", "@good", "@bad"}, "bad.txt:2: ", false},
        BadInput{"UnknownOption", {"--bogus", "@good"}, "--bogus", true},
        BadInput{"RandomWithALog", {"--random", "10", "@good"}, "excludes", true},
        BadInput{"CsvWithJson", {"--csv", "--json", "@good"}, "excludes", true},
        BadInput{"SafeLevel9", {"--safe-level", "9", "@good"}, "from 1 to 8", true},
        BadInput{"BetGreen",
                 {"--bet", "green", "@good"},
                 "--bet: must be one of 1-18|Even|Red|Black|Odd|19-36 (in any case), not 'green'",
                 true},
        BadInput{"BetWithAWindowSetting",
                 {"--bet", "red", "--mode", "1", "@good"},
                 "--bet excludes --mode",
                 true},
        BadInput{"BetAsPlayed", {"--bet", "red", "--as-played", "@good"}, "excludes --bet", true},
        BadInput{"BetOnAFolder", {"--bet", "red", "@dir"}, "excludes --bet", true},
        BadInput{"SafeLevel0", {"--safe-level", "0", "@good"}, "from 1 to 8", true},
        BadInput{"NegativeDelay", {"--delay", "-1", "@good"}, "--delay", true},
        BadInput{"Mode3", {"--mode", "3", "@good"}, "--mode", true},
        BadInput{"NoInput", {}, "no input", true},
        BadInput{"SessionsWithoutRandom", {"--sessions", "3", "@good"}, "--sessions", true},
        BadInput{"RandomNotWhole", {"--random", "1e3"}, "--random", true},
        BadInput{"JobsWithoutSessions", {"--random", "10", "--jobs", "2"}, "--jobs", true},
        BadInput{"AsPlayedWithAWindowSetting",
                 {"--as-played", "--mode", "1", "@good"},
                 "--as-played excludes --mode",
                 true},
        BadInput{"AsPlayedReadsNoLog", {"--as-played", "@good"}, "not a session record", false},
        // A folder is read as --as-played reads records, and alone.
        BadInput{"FolderWithoutARecord",
                 {"@dir"},
                 ": no session record in this folder (a file whose name ends in -as-played.csv)",
                 false},
        BadInput{"FolderWithAWindowSetting",
                 {"--mode", "1", "@dir"},
                 "a folder is read as --as-played reads session records: --as-played excludes "
                 "--mode",
                 true},
        BadInput{"FolderWithAFormat",
                 {"@dir", "--format", "list"},
                 "--as-played excludes --format",
                 true},
        BadInput{"FolderNewestFirst", {"--newest-first", "@dir"}, "excludes --newest-first", true},
        BadInput{"FolderAndAFile",
                 {"@dir", "@good"},
                 "a folder is read alone: give one folder, or the session records themselves",
                 true},
        BadInput{"FolderWithRandom", {"--random", "10", "@dir"}, "excludes", true},
        BadInput{"SinceOfALog",
                 {"--since", "2026-12-16", "@good"},
                 "--since chooses among session records: it needs a folder or --as-played",
                 true},
        BadInput{"TableOfRandomSpins",
                 {"--random", "10", "--table", "Main"},
                 "--table chooses among session records: it needs a folder or --as-played",
                 true},
        BadInput{"SinceNoDay",
                 {"--since", "2026-02-30", "@dir"},
                 "--since: must be a day written YYYY-MM-DD, not '2026-02-30'",
                 true},
        BadInput{"SinceWithoutDashes",
                 {"--since", "20261216", "@dir"},
                 "--since: must be a day written YYYY-MM-DD, not '20261216'",
                 true},
        BadInput{"TableNoRecordCanName",
                 {"--table", "Salon, 2", "@dir"},
                 "--table: A table's name cannot hold a comma or a double quote.",
                 true},
        BadInput{"UnknownFormat", {"--format", "csv", "@good"}, "--format", true},
        BadInput{"ListWithABadNumber", {"--format", "list", "@badList"}, "badlist.txt:2: ", false},
        BadInput{"ExactWithoutRandom",
                 {"--stake", "flat", "--stop-win", "5", "--exact", "@good"},
                 "--exact solves the plan on a fair wheel: it needs --random",
                 true},
        BadInput{"ExactWithoutTarget",
                 {"--random", "10", "--stake", "flat", "--exact"},
                 "--exact: exact figures need a stop-win",
                 true},
        BadInput{"NegativeBankroll",
                 {"--random", "10", "--stake", "flat", "--bankroll", "-5"},
                 "--bankroll",
                 true},
        BadInput{"LineWithAZero",
                 {"--random", "10", "--stake", "labouchere", "--line", "1 0 2"},
                 "labouchere line must be a positive whole number",
                 true},
        BadInput{"LineOfAnotherPlan",
                 {"--random", "10", "--stake", "flat", "--line", "1 2"},
                 "--line is labouchere's line",
                 true},
        BadInput{"UnknownPlan", {"--random", "10", "--stake", "double"}, "--stake", true},
        BadInput{"UnitWithoutPlan", {"--random", "10", "--unit", "2"}, "--unit requires", true},
        BadInput{"TableBelowTheUnit",
                 {"--random", "10", "--stake", "flat", "--unit", "5", "--table-max", "2"},
                 "--stake flat: ",
                 true},
        BadInput{"WheelOfSessions",
                 {"--random", "10", "--sessions", "2", "--wheel"},
                 "--sessions excludes --wheel",
                 true},
        BadInput{"ArcShorterThanTheLeast",
                 {"--wheel", "--arc", std::to_string(kLeastArc - 1), "@good"},
                 "--arc: must be a whole number from " + std::to_string(kLeastArc) + " to " +
                     std::to_string(kMostArc) + ", not '" + std::to_string(kLeastArc - 1) + "'",
                 true},
        BadInput{"ArcLongerThanTheMost",
                 {"--wheel", "--arc", std::to_string(kMostArc + 1), "@good"},
                 "--arc: must be a whole number from " + std::to_string(kLeastArc) + " to " +
                     std::to_string(kMostArc) + ", not '" + std::to_string(kMostArc + 1) + "'",
                 true},
        BadInput{"ArcWithoutWheel",
                 {"--arc", std::to_string(kDefaultArc), "@good"},
                 "--arc requires --wheel",
                 true},
        BadInput{"StartTooLate", {"--start", "4294967296", "@good"}, "--start", true},
        BadInput{"DelayOverADay",
                 {"--delay", "86400001", "@good"},
                 "--delay: must be a whole number from 0 to 86400000, not '86400001'",
                 true},
        BadInput{"DelayNearTheLargestNumber",
                 {"--delay", "9223372036854775000", "@good"},
                 "--delay: must be a whole number from 0 to 86400000",
                 true},
        BadInput{"TenBillionSessions",
                 {"--random", "10", "--sessions", "10000000000"},
                 "--sessions: must be a whole number from 1 to 1000000000, not '10000000000'",
                 true},
        BadInput{"SpinsInAllBeyond64Bits",
                 {"--random", "4611686018427387904", "--sessions", "2"},
                 "at most 9223372036854775807 spins in all",
                 true}),
    test::CaseName());

// A file refused as a spin log that is plainly something else says what to add to read it, and
// what it says to add reads it.
struct OtherFormat {
    std::string name;
    std::string text;
    // Compared in full with the second line of stderr, apart from the program's name and the
    // file's.
    std::string hint;  // after the file's name; empty for none
};

class RefusedLogHint : public testing::TestWithParam<OtherFormat> {};

TEST_P(RefusedLogHint, NamesTheOptionThatReadsIt) {
    const OtherFormat& c = GetParam();
    ScratchFolder folder;
    // Every case gets the same plain name, so only the contents can give away what the file is.
    const std::string file = folder.write("spins.txt", c.text);
    const CliRun refused = runTool({file});
    EXPECT_EQ(refused.status, kExitBadInput);
    EXPECT_EQ(refused.out, "");
    const std::vector<std::string> said = lines(refused.err);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front().rfind(file + ":1: ", 0), 0u) << "the reader's own message first";
    // Numbers parted by blanks, or a list with a letter in it, are not plainly another format. A
    // guess there could send the user the wrong way, so the complaint stands alone.
    if (c.hint.empty()) {
        EXPECT_EQ(said.size(), 1u) << refused.err;
        return;
    }
    ASSERT_EQ(said.size(), 2u) << refused.err;
    EXPECT_EQ(said[1], "kelvash-replay: " + file + " " + c.hint);
    // What follows these words is meant to be typed. The test takes it at its word, splits it at
    // the blanks and runs it, so a hint naming an option that does not read the file would fail.
    const std::string add = ": add ";
    const std::size_t words = said[1].find(add);
    // The hint for a session record is worded as advice and has no such part. Reading one with its
    // option is tested elsewhere.
    if (words == std::string::npos) {
        return;  // a hint with nothing to add
    }
    std::vector<std::string> args;
    std::istringstream named(said[1].substr(words + add.size()));
    for (std::string word; named >> word;) {
        args.push_back(word);
    }
    args.push_back(file);
    const CliRun read = runTool(args);
    EXPECT_EQ(read.status, kExitOk) << read.err;
    // Both lists that get a hint hold twelve numbers, one of them spread over three lines.
    EXPECT_EQ(field(read.out, "Spins:"), "12");
}

// The list appears on one line and over several with CRLF, because the hint must not depend on how
// it was copied. The last two cases are the ones that get none.
INSTANTIATE_TEST_SUITE_P(
    ReplayCli, RefusedLogHint,
    testing::Values(OtherFormat{"PanelsList", "17, 4, 32, 0, 5, 9, 11, 36, 1, 2, 3, 4\n",
                                "looks comma-separated: add --format list"},
                    OtherFormat{"ListOnLines", "17, 4, 32, 0,\r\n5, 9, 11, 36,\r\n1, 2, 3, 4\r\n",
                                "looks comma-separated: add --format list"},
                    OtherFormat{"Record", "time,number,bet,result\n2026-12-15 17:06:11,17,none,\n",
                                "is a session record: read it with --as-played"},
                    OtherFormat{"ListOfBlanks", "17 4 32\n", ""},
                    OtherFormat{"LetterInAList", "17, x, 32\n", ""}),
    test::CaseName());

// A file's name is its bytes: one that is not UTF-8 is read and named as it is in text, and in
// JSON, which must be UTF-8, with U+FFFD where it is not.
TEST(ReplayCli, JsonShowsANameThatIsNotUtf8WithReplacementCharacters) {
    ScratchFolder folder;
    const std::string log = folder.log("spins\xff\xfe.txt", kHandChecked);
    std::string shown = log;
    // Two bytes that are not UTF-8 become two replacement characters, one for each, and the rest
    // of the path stays as it is.
    shown.replace(shown.find("\xff\xfe"), 2, "\ufffd\ufffd");

    const CliRun json = runTool({"--json", log});
    ASSERT_EQ(json.status, kExitOk) << json.err;
    const nlohmann::json parsed = nlohmann::json::parse(json.out);
    EXPECT_EQ(parsed["input"]["logs"], nlohmann::json::array({shown}));
    // With a single log the description is just its name, so it shows the same replacement.
    EXPECT_EQ(parsed["input"]["description"], shown);
    EXPECT_EQ(parsed["judged_shown_bets"], 2);

    const CliRun text = runTool({log});
    ASSERT_EQ(text.status, kExitOk) << text.err;
    // The text report passes the bytes on unchanged, so the path in it can be used as it stands to
    // find the file.
    EXPECT_NE(text.out.find(log), std::string::npos) << "the name as it is in text";
}

TEST(ReplayCli, HelpAndVersionGoToStdout) {
    const CliRun help = runTool({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.err, "");
    // One phrase from each part of the help, among them the columns of both CSV forms, which have
    // to be kept in step with the headers checked in the other tests.
    for (const char* part : {"--safe-level", "--sessions", "Examples:", "Virtual time starts at 0",
                             "A FILE named - is standard input",
                             "spin,time_ms,number,recorded,judged,result,Wins,Miss,run,",
                             "session,seed,spins,judged_bets,hits,net"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    EXPECT_LT(help.out.find("Examples:"), help.out.find("Options:")) << "examples come first";
    EXPECT_LT(help.out.find("Options:"), help.out.find("Virtual time starts at 0"))
        << "the exact conventions come later";
    const CliRun version = runTool({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    // Compared whole, line break included, so a new version number has to be entered here too.
    EXPECT_EQ(version.out, "kelvash-replay 3.5\n");
}

// A fixed bet on every spin of a log, judged by hand: 1 and 3 are red and odd and low, 2 black
// and even and low, 0 none of them, 20 black and even and high.
struct FixedBetCase {
    std::string name;
    std::string bet;      // as typed: any case
    std::string caption;  // as the window names it
    // One letter for each of the log's five spins, 1, 2, 0, 3, 20: W for a bet won, L for one
    // lost.
    std::string results;
};

// Carries no state, as the test body writes its own log.
class FixedBet : public testing::TestWithParam<FixedBetCase> {};

TEST_P(FixedBet, StakesEverySpinOfTheLog) {
    ScratchFolder folder;
    // The 0 in the middle loses for all six bets, so every case has at least one loss for the
    // stake to double after.
    const std::string log = folder.log("spins.txt", {1, 2, 0, 3, 20});
    const CliRun csv = runTool({"--bet", GetParam().bet, "--csv", "--stake", "martingale", log});
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::string> out = lines(csv.out);
    ASSERT_GT(out.size(), 5u);
    // The fixed bet has a shorter row than a replay, as there are no window counters to show. The
    // stake columns are the same.
    EXPECT_EQ(out[0], std::string(kFixedBetCsvHeader) + std::string(kStakeCsvColumns));
    // Martingale from 1 on a bankroll of 100: the stake doubles after each loss.
    std::int64_t stake = 1;
    // Followed along with the tool's rows. Red, WLLWL, gives 101, 100, 98, 102, 101 with stakes of
    // 1, 1, 2, 4, 1. The hardest case is 19-36, LLLLW: down to 85 after 1 + 2 + 4 + 8, then up by
    // 16 to 101. The bankroll covers every stake.
    std::int64_t bankroll = 100;
    std::int64_t won = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool win = GetParam().results[i] == 'W';
        bankroll += win ? stake : -stake;
        const std::vector<std::string> row = fields(out[i + 1]);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0], std::to_string(i + 1));
        EXPECT_EQ(row[2], GetParam().caption);
        EXPECT_EQ(row[3], win ? "won" : "lost");
        EXPECT_EQ(row[4], std::to_string(stake));
        EXPECT_EQ(row[5], std::to_string(bankroll));
        // Taken after the row was checked, because this spin's result sets the stake of the next
        // one.
        stake = win ? 1 : 2 * stake;
        won += win ? 1 : 0;
    }
    // Run again without a plan: the hits must be the same, as stakes do not change which bets win.
    const nlohmann::json json =
        nlohmann::json::parse(runTool({"--bet", GetParam().bet, "--json", log}).out);
    EXPECT_EQ(json["judged_shown_bets"], 5) << "a bet from the first spin on, no warm-up";
    EXPECT_EQ(json["hits"], won);
    EXPECT_EQ(json["input"]["fixed_bet"], GetParam().caption);
    EXPECT_FALSE(json.contains("settings")) << "no window was replayed";
    const CliRun text = runTool({"--bet", GetParam().bet, log});
    // The caption is the window's spelling, whatever case the bet was typed in. The words also say
    // that the window had no part in choosing it.
    EXPECT_EQ(field(text.out, "Bets placed:"),
              "5  (" + GetParam().caption + " on every spin, in place of the window's picks)");
    EXPECT_EQ(text.out.find("Window settings:"), std::string::npos);
    EXPECT_EQ(text.out.find("replay's own picks"), std::string::npos);
}

// Each of the six bets once, in capitals, in lower case and mixed. Opposite bets are not mirror
// images: both lose on the 0, the third letter.
INSTANTIATE_TEST_SUITE_P(ReplayCli, FixedBet,
                         testing::Values(FixedBetCase{"Red", "Red", "Red", "WLLWL"},
                                         FixedBetCase{"BlackInCapitals", "BLACK", "Black", "LWLLW"},
                                         FixedBetCase{"Odd", "odd", "Odd", "WLLWL"},
                                         FixedBetCase{"Even", "eVeN", "Even", "LWLLW"},
                                         FixedBetCase{"Low", "1-18", "1-18", "WWLWL"},
                                         FixedBetCase{"High", "19-36", "19-36", "LLLLW"}),
                         test::CaseName());

// Sessions on a fixed bet are the wheel's spins alone: the threads change nothing, and each is
// the single run of its seed.
TEST(ReplayCli, FixedBetSessionsAreSingleRunsWhateverTheThreads) {
    // The arguments both runs share. Only the number of threads is added below, so any difference
    // in the output comes from that.
    const std::vector<std::string> args{"--random",   "400",        "--seed", "5",
                                        "--sessions", "3",          "--bet",  "red",
                                        "--stake",    "martingale", "--csv"};
    std::vector<std::string> one = args;
    one.insert(one.end(), {"--jobs", "1"});
    std::vector<std::string> two = args;
    two.insert(two.end(), {"--jobs", "2"});
    const CliRun first = runTool(one);
    ASSERT_EQ(first.status, kExitOk) << first.err;
    EXPECT_EQ(first.out, runTool(two).out);
    const std::vector<std::string> rows = lines(first.out);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> row = fields(rows[static_cast<std::size_t>(k) + 1]);
        const nlohmann::json single =
            nlohmann::json::parse(runTool({"--random", "400", "--seed", std::to_string(5 + k),
                                           "--bet", "red", "--stake", "martingale", "--json"})
                                      .out);
        // dump() writes a whole number as its bare digits, the same text as in the CSV cell, so
        // neither side has to be converted.
        EXPECT_EQ(row[2], single["spins"].dump());
        EXPECT_EQ(row[4], single["hits"].dump());
        EXPECT_EQ(row[7], single["stake"]["final_bankroll"].dump());
    }
}

// The same five sessions for the two tests below, which vary only the form and the threads. From
// seed 11 on, the sessions use the seeds 11 to 15.
std::vector<std::string> sessionArgs(const char* form, const char* jobs) {
    return {"--random", "300", "--seed", "11", "--sessions", "5", form, "--jobs", jobs};
}

TEST(ReplayCli, SessionsDoNotDependOnThreads) {
    // The JSON pools the sessions and the CSV lists them one by one, so the second also shows that
    // the rows keep the sessions' order whichever thread is done first.
    for (const char* form : {"--json", "--csv"}) {
        SCOPED_TRACE(form);
        const CliRun one = runTool(sessionArgs(form, "1"));
        const CliRun four = runTool(sessionArgs(form, "4"));
        ASSERT_EQ(one.status, kExitOk) << one.err;
        EXPECT_EQ(one.out, four.out);
    }
}

// Session k is the single replay of seed S + k; the distribution is that of the sessions' nets.
TEST(ReplayCli, SessionsAreSingleReplaysOfSuccessiveSeeds) {
    const CliRun csv = runTool(sessionArgs("--csv", "2"));
    ASSERT_EQ(csv.status, kExitOk) << csv.err;
    const std::vector<std::string> out = lines(csv.out);
    // The header, five sessions and the first summary line, which is read as out[6] further down.
    ASSERT_GT(out.size(), 6u);
    EXPECT_EQ(out[0], "session,seed,spins,judged_bets,hits,net");
    std::vector<std::int64_t> nets;
    std::int64_t bets = 0;
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> row = fields(out[static_cast<std::size_t>(k) + 1]);
        ASSERT_EQ(row.size(), 6u);
        EXPECT_EQ(row[0], std::to_string(k));
        // Sessions count from 0, so the first one uses the seed as given.
        EXPECT_EQ(row[1], std::to_string(11 + k));
        EXPECT_EQ(row[2], "300");
        const CliRun single =
            runTool({"--random", "300", "--seed", std::to_string(11 + k), "--json"});
        const nlohmann::json json = nlohmann::json::parse(single.out);
        EXPECT_EQ(row[3], json["judged_shown_bets"].dump());
        EXPECT_EQ(row[4], json["hits"].dump());
        EXPECT_EQ(row[5], json["net_units"].dump());
        // Gathered from the rows to work out the pooled figures a second time, apart from the
        // tool's own sums.
        nets.push_back(std::stoll(row[5]));
        bets += std::stoll(row[3]);
    }
    EXPECT_EQ(out[6].rfind("# ", 0), 0u);

    const nlohmann::json json = nlohmann::json::parse(runTool(sessionArgs("--json", "3")).out);
    EXPECT_EQ(json["sessions"], 5);
    EXPECT_EQ(json["spins"], 1500);
    EXPECT_EQ(json["judged_shown_bets"], bets);
    const nlohmann::json& distribution = json["distribution"];
    // The bets of an average session, rounded to a whole number, since chance's distribution needs
    // a count of bets and the sessions need not all place equally many.
    EXPECT_EQ(distribution["chance_bets"], std::llround(static_cast<double>(bets) / 5.0));
    // Once sorted, a percentile is a place in the list: 5%, 50% and 95% of five are 0.25, 2.5 and
    // 4.75, rounded up to the ranks 1, 3 and 5, which are the indices 0, 2 and 4.
    std::sort(nets.begin(), nets.end());
    // Of five sessions the 5th percentile is the lowest, the median the third, the 95th the
    // highest.
    EXPECT_EQ(distribution["observed"]["p5"], nets[0]);
    EXPECT_EQ(distribution["observed"]["p50"], nets[2]);
    EXPECT_EQ(distribution["observed"]["p95"], nets[4]);
}

}  // namespace
}  // namespace kelvash
