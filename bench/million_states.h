#pragma once
// The two chains of about a million states that the exact solver is measured on, from B to 2B:
// d'alembert's steps times the bankrolls make 1,008,620 states at B = 870; labouchere's lines
// 963,116 at B = 94.

#include <array>
#include <cstdint>

#include "stake_session.h"

namespace kelvash::bench {

inline constexpr std::array<PlanKind, 2> kMillionStatePlans{PlanKind::Dalembert,
                                                            PlanKind::Labouchere};
// Room for either chain: the solver's default bound is a million.
inline constexpr std::size_t kMillionStateBound = 2'000'000;

inline StakeConfig millionStates(PlanKind plan) {
    StakeConfig config;
    config.plan = plan;
    config.bankroll = plan == PlanKind::Dalembert ? 870 : 94;
    config.stopWin = config.bankroll;
    return config;
}

}  // namespace kelvash::bench
