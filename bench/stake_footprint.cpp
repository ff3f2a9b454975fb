// stake_footprint [RUNS]: what the exact solver takes for a chain of about a million states
// (million_states.h), in bytes a state and CPU seconds a million states, each beside its goal.
//
// Each solve runs alone in a child forked before any solve of this program, so that its heap
// starts as small as the program's and no block that an earlier solve freed (and the C library
// kept) hides the memory it touches. The solve's memory is the child's peak resident set (VmHWM)
// less the resident set it had before the solve (VmRSS): what the solve made resident at its
// worst, huge pages whole, code and start-up left out. Its CPU time is the child's user and
// system time over the solve, page faults included. Of RUNS solves a plan (5 unless given), the
// least CPU time is told, since other work on the machine only adds to it, and the largest peak.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "million_states.h"
#include "stake_exact.h"

namespace kelvash {
namespace {

constexpr double kGoalBytesPerState = 120.0;
constexpr double kGoalCpuSecondsPerMillion = 0.6;

struct Footprint {
    std::int64_t states = 0;
    std::int64_t peakBytes = 0;
    double userSeconds = 0.0;
    double systemSeconds = 0.0;
    double cpuSeconds() const { return userSeconds + systemSeconds; }
};

// A line "Name:   1234 kB" of /proc/self/status, in bytes; 0 when there is none.
std::int64_t statusBytes(std::string_view name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(name) && line.size() > name.size() && line[name.size()] == ':') {
            return std::strtoll(line.c_str() + name.size() + 1, nullptr, 10) * 1024;
        }
    }
    return 0;
}

// The user and the system CPU time so far.
std::pair<double, double> cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime), seconds(usage.ru_stime)};
}

// In the child: one solve, measured.
Footprint solveOnce(PlanKind plan) {
    const StakeConfig config = bench::millionStates(plan);
    const std::int64_t before = statusBytes("VmRSS");
    const auto [userBefore, systemBefore] = cpuSeconds();
    const ExactStakeAnswer answer =
        solveStakes(config, {kHitProbability, bench::kMillionStateBound});
    const auto [userAfter, systemAfter] = cpuSeconds();
    Footprint footprint;
    footprint.userSeconds = userAfter - userBefore;
    footprint.systemSeconds = systemAfter - systemBefore;
    footprint.peakBytes = statusBytes("VmHWM") - before;
    footprint.states = answer.figures ? answer.figures->states : 0;
    return footprint;
}

// One solve in a child of its own; nullopt when the child failed.
std::optional<Footprint> solveInChild(PlanKind plan) {
    int ends[2];
    if (pipe(ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        const Footprint footprint = solveOnce(plan);
        const bool written =
            write(ends[1], &footprint, sizeof footprint) == static_cast<ssize_t>(sizeof footprint);
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    Footprint footprint;
    const bool read = child > 0 && ::read(ends[0], &footprint, sizeof footprint) ==
                                       static_cast<ssize_t>(sizeof footprint);
    close(ends[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    if (!read || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return footprint;
}

int run(int runs) {
    std::printf("Exact staking solver, a solve a process (least CPU and largest peak of %d):\n",
                runs);
    for (const PlanKind plan : bench::kMillionStatePlans) {
        std::optional<Footprint> worst;
        for (int i = 0; i < runs; ++i) {
            const std::optional<Footprint> one = solveInChild(plan);
            if (!one || one->states == 0) {
                std::fprintf(stderr, "stake_footprint: the %s solve failed\n",
                             std::string(planName(plan)).c_str());
                return 1;
            }
            const std::int64_t peak = std::max(one->peakBytes, worst ? worst->peakBytes : 0);
            if (!worst || one->cpuSeconds() < worst->cpuSeconds()) {
                worst = one;
            }
            worst->peakBytes = peak;
        }
        const auto states = static_cast<double>(worst->states);
        std::printf(
            "  %-10s B = %-4lld %9lld states  %7.1f MB peak  %6.1f bytes a state (goal %.0f)  "
            "%5.3f s CPU a million states (goal %.1f; %.0f%% in the system)\n",
            std::string(planName(plan)).c_str(),
            static_cast<long long>(bench::millionStates(plan).bankroll),
            static_cast<long long>(worst->states), static_cast<double>(worst->peakBytes) / 1e6,
            static_cast<double>(worst->peakBytes) / states, kGoalBytesPerState,
            worst->cpuSeconds() / states * 1e6, kGoalCpuSecondsPerMillion,
            100 * worst->systemSeconds / worst->cpuSeconds());
    }
    return 0;
}

}  // namespace
}  // namespace kelvash

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    if (runs < 1) {
        std::fprintf(stderr, "usage: stake_footprint [RUNS]\n");
        return 2;
    }
    return kelvash::run(runs);
}
