// libFuzzer target for the spin log reader. A refused log must say so with a LogError whose
// message is short printable ASCII; an accepted one must hold only numbers 0..36, one per line,
// and read back the same once written out as the window writes it. Anything else (another
// exception, a crash, a sanitizer report, a broken promise) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "log_reader.h"
#include "roulette.h"

namespace {

void require(bool promise) {
    if (!promise) {
        std::abort();
    }
}

void checkMessage(const kelvash::LogError& error) {
    const std::string_view message = error.what();
    // The name, a line number, the quoted text cut to 24 bytes of at most 4 characters each,
    // and the longest explanation stay well below this.
    require(message.size() < 400);
    for (const char c : message) {
        require(c >= 0x20 && c <= 0x7E);
    }
    require(message.substr(0, 5) == "fuzz:");
}

void checkSpins(std::string_view text, const std::vector<std::uint8_t>& spins) {
    std::size_t lines = 0;
    for (const char c : text) {
        lines += c == '\n' ? 1 : 0;
    }
    if (!text.empty() && text.back() != '\n') {
        ++lines;  // the last line without an end
    }
    require(spins.size() == lines);
    std::string written;
    for (const std::uint8_t n : spins) {
        require(kelvash::isNumber(n));
        written.append(kelvash::numberText(n)).append("\r\n");
    }
    require(kelvash::parseLog(written, "fuzz") == spins);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> spins;
    try {
        spins = kelvash::parseLog(text, "fuzz");
    } catch (const kelvash::LogError& error) {
        checkMessage(error);
        return 0;
    }
    // Outside the try: the written-out log must not be refused either.
    checkSpins(text, spins);
    return 0;
}
