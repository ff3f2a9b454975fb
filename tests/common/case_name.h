#pragma once
// Names each case of a parameterised table after its `name` member, as the name generator of
// INSTANTIATE_TEST_SUITE_P:
//
//   INSTANTIATE_TEST_SUITE_P(Prefix, Suite, testing::Values(...), test::CaseName());

#include <gtest/gtest.h>

#include <string>

namespace kelvash::test {

struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& tested) const {
        return std::string(tested.param.name);
    }
};

}  // namespace kelvash::test
