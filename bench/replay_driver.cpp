// A replay of random spins with nothing around it, for counting what a spin costs in
// instructions: run under callgrind once with N spins and once with none, the difference over N
// is the cost of one spin. Usage: replay_driver SPINS [MODE [SLIDER_POSITION]]

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fair_wheel.h"
#include "replay_session.h"
#include "shown_bets.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fputs("usage: replay_driver SPINS [MODE [SLIDER_POSITION]]\n", stderr);
        return 2;
    }
    const std::int64_t spins = std::strtoll(argv[1], nullptr, 10);
    kelvash::ReplayOptions options;
    if (argc > 2) {
        options.mode = static_cast<int>(std::strtol(argv[2], nullptr, 10));
    }
    if (argc > 3) {
        options.sliderPosition = static_cast<int>(std::strtol(argv[3], nullptr, 10));
    }
    kelvash::ReplaySession session(options);
    kelvash::FairWheel wheel(1);
    kelvash::ShownBets bets;
    for (std::int64_t i = 0; i < spins; ++i) {
        bets.add(session.spin(wheel.next()));
    }
    // Printed, so that the replay cannot be optimised away.
    std::printf("%lld\n", static_cast<long long>(bets.judged().net()));
    return 0;
}
