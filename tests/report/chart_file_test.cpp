// The format a chart's file name asks for: by its extension in any case, and none for a name
// that asks for no format the chart is drawn in.

#include "chart_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"

namespace kelvash {
namespace {

struct NameCase {
    std::string name;
    std::string path;
    std::optional<ChartFormat> format;
};

class ChartFileName : public testing::TestWithParam<NameCase> {};

TEST_P(ChartFileName, AsksForItsFormat) {
    EXPECT_EQ(chartFormatFor(GetParam().path), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Names, ChartFileName,
                         testing::Values(NameCase{"Png", "nets.png", ChartFormat::Png},
                                         NameCase{"JpgUpperCase", "dir.svg/NETS.JPG",
                                                  ChartFormat::Jpeg},
                                         NameCase{"Jpeg", "a.b.jpeg", ChartFormat::Jpeg},
                                         NameCase{"SvgMixedCase", "nets.SvG", ChartFormat::Svg},
                                         NameCase{"ExtensionAlone", ".svg", ChartFormat::Svg},
                                         NameCase{"NoExtension", "png", std::nullopt},
                                         NameCase{"OtherFormat", "nets.gif", std::nullopt},
                                         NameCase{"ExtensionInside", "nets.png.txt", std::nullopt},
                                         NameCase{"Empty", "", std::nullopt}),
                         test::CaseName());

}  // namespace
}  // namespace kelvash
