/*
 * Builds the checks that judge an option's text and word its refusal. Each function returns a
 * CLI::Validator around a lambda that gets the text by reference and answers in CLI11's terms: an
 * empty string accepts it, anything else is the message to show. The lambdas run long after the
 * function that made them has returned, so what they need is captured by value.
 */
#include "option_checks.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "table_name.h"

namespace kelvash {

std::string choices(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        joined += (joined.empty() ? "" : "|") + name;
    }
    return joined;
}

CLI::Validator oneOf(std::vector<std::string> names, bool anyCase) {
    // Must be built before the lambda's capture moves `names` away, since it reads them.
    const std::string wanted =
        (names.size() == 2 ? names[0] + " or " + names[1] : "one of " + choices(names)) +
        (anyCase ? " (in any case)" : "");
    return CLI::Validator(
        [names = std::move(names), wanted, anyCase](std::string& text) -> std::string {
            // Names are ASCII: only its letters have another case.
            const auto lower = [](char c) {
                return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            };
            const auto same = [&](const std::string& name) {
                // The form of std::equal with both ends compares lengths too, so neither a prefix
                // of a name nor a longer text passes.
                return std::equal(
                    name.begin(), name.end(), text.begin(), text.end(),
                    [&](char a, char b) { return anyCase ? lower(a) == lower(b) : a == b; });
            };
            const auto found = std::find_if(names.begin(), names.end(), same);
            if (found == names.end()) {
                return "must be " + wanted + ", not '" + text + "'";
            }
            // Without `anyCase` the two are already equal and this changes nothing.
            text = *found;
            return {};
        },
        "");
}

CLI::Validator calendarDay() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const auto number = [&](std::size_t at, std::size_t size) -> std::optional<int> {
                int value = 0;
                const char* start = text.data() + at;
                const auto [stop, error] = std::from_chars(start, start + size, value);
                return error == std::errc{} && stop == start + size ? std::optional(value)
                                                                    : std::nullopt;
            };
            // The length is tested first, so that looking at positions 4 and 7 never reads past a
            // shorter text.
            const bool shaped = text.size() == 10 && text[4] == '-' && text[7] == '-' &&
                                std::all_of(text.begin(), text.end(), [](char c) {
                                    return c == '-' || (c >= '0' && c <= '9');
                                });
            if (shaped) {
                const std::chrono::year_month_day day{
                    std::chrono::year(*number(0, 4)),
                    std::chrono::month(static_cast<unsigned>(*number(5, 2))),
                    std::chrono::day(static_cast<unsigned>(*number(8, 2)))};
                // The shape alone lets through days that do not exist: 2023-02-29 has it, but 2023
                // is no leap year, so ok() is false and the text is refused.
                if (day.ok()) {
                    return {};
                }
            }
            return "must be a day written YYYY-MM-DD, not '" + text + "'";
        },
        "");
}

CLI::Validator tableName() {
    // No problem becomes the empty string, which is how a validator accepts.
    return CLI::Validator(
        [](std::string& text) -> std::string { return tableNameProblem(text).value_or(""); }, "");
}

}  // namespace kelvash
