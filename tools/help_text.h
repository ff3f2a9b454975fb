#pragma once
// kelvash-replay's help: what it tells, how to call it, and the text after the options. Every
// default, column list, format and rule in it comes from the code that has it, so that the help
// (and the manual page made from it) cannot disagree with what the program does.

#include <string>
#include <string_view>

namespace kelvash {

// The short usage shown under every usage error.
std::string_view usageText();
// Above the options: what the program tells, with examples.
std::string helpDescription();
// After the options: the input, the figures, the output forms, the staking plans, how the
// replay plays and the exit status.
std::string helpFooter();

// The size the chart is drawn at: "1200x600".
std::string chartSizeText();
// The extensions a chart's file name may end in, for a sentence: every one (".png, .jpg, .jpeg
// or .svg"), or one for each format (".png, .jpg or .svg").
std::string chartExtensionsText(bool everyOne);

}  // namespace kelvash
