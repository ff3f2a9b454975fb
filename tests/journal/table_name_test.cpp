// The names a player may give a table, and the sentence for each that is refused.

#include "table_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "case_name.h"

namespace kelvash {
namespace {

// Runs tableNameProblem over a list of names and compares the whole optional it returns, so the
// verdict and the exact wording of a refusal are checked together; nullopt means the name is
// taken. Each case goes from the instantiated list through TableName's parameter to one test body,
// and its name is what a failure prints. Sentences that several cases share are held once as
// constants.
struct NameCase {
    const char* name;
    std::string table;
    std::optional<std::string> problem;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside NameCase.
// Printing the name alone keeps control bytes and broken UTF-8 out of the test output.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kControl =
    "A table's name cannot hold a tab, a line break or another control character.";
const std::string kCommaOrQuote = "A table's name cannot hold a comma or a double quote.";
const std::string kSpaceAtAnEnd = "A table's name cannot start or end with a space.";
const std::string kNotUtf8 = "A table's name must be text: it has bytes that are not UTF-8.";

class TableName : public testing::TestWithParam<NameCase> {};

TEST_P(TableName, IsTakenOrRefusedInWords) {
    EXPECT_EQ(tableNameProblem(GetParam().table), GetParam().problem);
}

// Nul passes its length because a string made from the bare literal would stop at the NUL: \000
// takes three octal digits, so the bytes are five letters, the NUL and a 2, seven in all. Latin1
// is split into two literals since \xE9 followed by e would be read as one longer hex escape.
// SpacesOnly shows that a name of blanks is refused for a space at its end, not as empty.
INSTANTIATE_TEST_SUITE_P(
    Names, TableName,
    testing::Values(NameCase{"OneLetter", "A", std::nullopt},
                    NameCase{"WordsAndDigits", "Salon 2 - high limits", std::nullopt},
                    NameCase{"Accented", "Salle privée", std::nullopt},
                    NameCase{"FourByteCharacter", "Table \xF0\x9F\x8E\xB2", std::nullopt},
                    NameCase{"SpaceInside", "a b", std::nullopt},
                    // 40 characters are taken, counted as characters: "é" is two bytes.
                    NameCase{"FortyLetters", std::string(40, 'x'), std::nullopt},
                    NameCase{"FortyAccentedLetters",
                             [] {
                                 std::string name;
                                 // Forty times two bytes gives 80 bytes, so a limit counted in
                                 // bytes would refuse this name.
                                 for (int i = 0; i < 40; ++i) {
                                     name += "\xC3\xA9";
                                 }
                                 return name;
                             }(),
                             std::nullopt},
                    NameCase{"FortyOneLetters", std::string(41, 'x'),
                             "A table's name has at most 40 characters; this one has 41."},
                    NameCase{"Empty", "", "A table's name cannot be empty."},
                    NameCase{"Comma", "Salon, 2", kCommaOrQuote},
                    NameCase{"DoubleQuote", "The \"Lucky\" one", kCommaOrQuote},
                    NameCase{"Tab", "Salon\t2", kControl},
                    NameCase{"LineFeed", "Salon\n2", kControl},
                    NameCase{"CarriageReturn", "Salon 2\r", kControl},
                    NameCase{"Nul", std::string("Salon\0002", 7), kControl},
                    NameCase{"Delete", "Salon\x7F", kControl},
                    NameCase{"C1Control", "Salon\xC2\x85", kControl},
                    NameCase{"LeadingSpace", " Salon", kSpaceAtAnEnd},
                    NameCase{"TrailingSpace", "Salon ", kSpaceAtAnEnd},
                    NameCase{"TrailingNoBreakSpace", "Salon\xC2\xA0", kSpaceAtAnEnd},
                    NameCase{"LeadingIdeographicSpace", "\xE3\x80\x80Salon", kSpaceAtAnEnd},
                    NameCase{"SpacesOnly", "   ", kSpaceAtAnEnd},
                    NameCase{"Latin1",
                             "Salle priv\xE9"
                             "e",
                             kNotUtf8},
                    NameCase{"CutShortCharacter", "Salon \xC3", kNotUtf8},
                    NameCase{"OverlongSlash", "a\xC0\xAF", kNotUtf8},
                    NameCase{"Surrogate", "a\xED\xA0\x80", kNotUtf8},
                    NameCase{"BeyondUnicode", "a\xF4\x90\x80\x80", kNotUtf8},
                    NameCase{"LoneContinuation", "a\x80", kNotUtf8}),
    test::CaseName());

}  // namespace
}  // namespace kelvash
