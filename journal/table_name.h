#pragma once
// The name a player gives the table a session is played at, as the session record keeps it and
// the fronts take it. A name the record writes is read back exactly: its one CSV field needs no
// quoting and has no blank that a reader trims. Plain C++.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kelvash {

inline constexpr std::size_t kLongestTableName = 40;  // in characters

// What is wrong with `name` as a table's name, in a sentence for the player; nothing when it is
// one. A name is 1 to kLongestTableName characters of UTF-8 text without a control character, a
// comma or a double quote, and neither starts nor ends with a space.
std::optional<std::string> tableNameProblem(std::string_view name);

}  // namespace kelvash
