// Tests that pass, skip and fail on purpose, for the checks of what a test program's exit
// code tells ctest (tests/CMakeLists.txt): each check runs some of them by a filter.
#include <gtest/gtest.h>

namespace {

TEST(Outcome, Passes) { SUCCEED(); }

TEST(Outcome, Skips) { GTEST_SKIP() << "skipped on purpose"; }

TEST(Outcome, Fails) { ADD_FAILURE() << "failed on purpose"; }

TEST(Outcome, FailsThenSkips) {
    ADD_FAILURE() << "failed on purpose";
    GTEST_SKIP() << "skipped on purpose after the failure";
}

} // namespace
