#pragma once
// kelvash-replay's options as CLI11 sees them: which there are (cli_options.cpp), and what goes
// with what once they are parsed (option_rules.cpp).

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli_options.h"

namespace kelvash {

inline constexpr std::string_view kProgram = "kelvash-replay";

// The options, and the values they fill before they become CliOptions.
class OptionParser {
  public:
    OptionParser();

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

}  // namespace kelvash
