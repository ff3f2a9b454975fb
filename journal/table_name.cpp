/*
 * Decides whether a text can be a table's name, which recordLine writes unquoted as the last
 * column of a CSV row. The name is decoded from UTF-8 one character at a time, and the first
 * forbidden one ends the check with a sentence saying why. Blank ends and length are judged only
 * after the whole name has been read, so a bad byte or a comma is reported ahead of them.
 */
#include "table_name.h"

#include <array>
#include <cstdint>

namespace kelvash {

namespace {

// One character decoded from UTF-8, or nothing where the bytes are not UTF-8 (cut short,
// overlong, a surrogate or past U+10FFFF); `size` is its bytes.
struct Decoded {
    std::optional<char32_t> code;
    std::size_t size = 1;
};

// Needs at least one byte in `text`. The lead byte gives the length and top bits, and each later
// byte adds six: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9, size 2.
Decoded decode(std::string_view text) {
    // Where char is signed, bytes from 0x80 up would otherwise be negative and pass the ASCII test
    // below.
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t size = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        size = 2;
        code = lead & 0x1F;
        // The smallest code that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        size = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        size = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        // A continuation byte, or 0xF8 and above, cannot begin a character.
        return {};
    }
    // Must come before the loop, which reads up to `size` bytes.
    if (text.size() < size) {
        return {};
    }
    for (std::size_t i = 1; i < size; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return {};
    }
    return {code, size};
}

// C0, DEL and C1: tabs and line ends among them.
bool isControl(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// The characters that show as blank space without being a control character.
bool isSpace(char32_t code) {
    constexpr std::array<char32_t, 6> kSpaces{0x20, 0xA0, 0x1680, 0x202F, 0x205F, 0x3000};
    for (const char32_t space : kSpaces) {
        if (code == space) {
            return true;
        }
    }
    return code >= 0x2000 && code <= 0x200A;
}

}  // namespace

std::optional<std::string> tableNameProblem(std::string_view name) {
    if (name.empty()) {
        return "A table's name cannot be empty.";
    }
    std::size_t characters = 0;
    std::optional<char32_t> first;
    char32_t last = 0;
    while (!name.empty()) {
        const Decoded decoded = decode(name);
        if (!decoded.code) {
            return "A table's name must be text: it has bytes that are not UTF-8.";
        }
        const char32_t code = *decoded.code;
        if (isControl(code)) {
            return "A table's name cannot hold a tab, a line break or another control "
                   "character.";
        }
        if (code == ',' || code == '"') {
            return "A table's name cannot hold a comma or a double quote.";
        }
        if (!first) {
            first = code;
        }
        last = code;
        ++characters;
        // A decoded size is at least 1 and within the bytes left, so the loop always ends.
        name.remove_prefix(decoded.size);
    }
    // The name was not empty, so `first` is set here. Inner spaces are allowed, as in "Salon 2".
    if (isSpace(*first) || isSpace(last)) {
        return "A table's name cannot start or end with a space.";
    }
    // Counts characters, not bytes: a two-byte letter counts once.
    if (characters > kLongestTableName) {
        return "A table's name has at most " + std::to_string(kLongestTableName) +
               " characters; this one has " + std::to_string(characters) + ".";
    }
    return std::nullopt;
}

}  // namespace kelvash
