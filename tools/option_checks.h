#pragma once
// The checks of kelvash-replay's option values, made before CLI11 converts them, so that every
// refusal reads alike: "must be ..., not 'TEXT'".

#include <CLI/CLI.hpp>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

namespace kelvash {

// A whole number in low..high.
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

// One of `names`: "must be A or B" for two, "must be one of A|B|C" for more. With `anyCase` a
// name in any case is taken and, given to transform(), becomes the name as given here.
CLI::Validator oneOf(std::vector<std::string> names, bool anyCase = false);

// Names joined by '|', as an option's value is shown in the help.
std::string choices(const std::vector<std::string>& names);

// A day written YYYY-MM-DD that the calendar has.
CLI::Validator calendarDay();

// A name the session record can hold as its table.
CLI::Validator tableName();

}  // namespace kelvash
