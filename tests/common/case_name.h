#pragma once
// Names each case of a parameterised table, as the name generator of INSTANTIATE_TEST_SUITE_P:
//
//   INSTANTIATE_TEST_SUITE_P(Prefix, Suite, testing::Values(...), test::CaseName());
//
// A case is named after its `name` member; a case of testing::Combine after each of its parts,
// joined by "_". A case or a part without a name of its own (a timer, a mode) is named by the
// function given, which is asked first:
//
//   INSTANTIATE_TEST_SUITE_P(Runs, Suite, testing::Values(TimerId::Timer1, TimerId::Timer2),
//                            test::CaseName(timerName));

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvash::test {

// Names nothing: every case names itself.
struct OwnNames {};

template <class Namer = OwnNames>
class CaseName {
  public:
    CaseName() = default;
    explicit CaseName(Namer namer) : namer_(std::move(namer)) {}

    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const {
        return nameOf(tested.param);
    }

  private:
    template <class Part>
    std::string nameOf(const Part& part) const {
        if constexpr (std::is_invocable_v<const Namer&, const Part&>) {
            return std::string(namer_(part));
        } else if constexpr (requires { part.name; }) {
            return std::string(part.name);
        } else {
            static_assert(isTuple<Part>(), "a case needs a name member or a function to name it");
            return joined(part, std::make_index_sequence<std::tuple_size_v<Part>>());
        }
    }

    template <class Parts, std::size_t... kIndex>
    std::string joined(const Parts& parts, std::index_sequence<kIndex...> /*indices*/) const {
        std::string name;
        ((name += (kIndex == 0 ? "" : "_") + nameOf(std::get<kIndex>(parts))), ...);
        return name;
    }

    template <class Part>
    static constexpr bool isTuple() {
        return requires {
            std::tuple_size<Part>::value;
        };
    }

    Namer namer_;
};

}  // namespace kelvash::test
