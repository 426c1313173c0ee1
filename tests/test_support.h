// Shared helpers for the tests: a fresh Star in a Workspace and a captured memo.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/workspace.h"
#include "output/log.h"
#include "star/state.h"

namespace tavrim::testing {

// Every test starts from an all-zero record and captures the memo lines.
class StarTest : public ::testing::Test {
protected:
    StarTest() {
        ws.memo.sink = [this](const std::string& line) { memo.push_back(line); };
    }
    Workspace ws;
    StarState& s = ws.star;
    std::vector<std::string> memo;
};

// Expects op to throw FpFault with the given message.
template <class Op>
void ExpectFault(Op op, const char* message, const std::string& what = "") {
    try {
        op();
        ADD_FAILURE() << what << ": no fault";
    } catch (const FpFault& f) {
        EXPECT_STREQ(f.what(), message) << what;
    }
}

inline constexpr const char* kInvalid = "Invalid floating point operation";
inline constexpr const char* kDivZero = "Floating point division by zero";
inline constexpr const char* kOverflow = "Floating point overflow";

}  // namespace tavrim::testing
