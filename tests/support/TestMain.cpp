// The main of every test program. Its exit code is what ctest reads, and GoogleTest's own
// says too little: a program whose filter selects no test, or whose tests skipped, exits 0
// and would count as passed.
//   a failure                         GoogleTest's own code (1)
//   no test selected                  1
//   a test skipped, none failed       QUELLAX_TEST_SKIPPED_EXIT_CODE, ctest's SKIP_RETURN_CODE
// A failure is told first: a skip never hides one.
#include <cstdio>
#include <gtest/gtest.h>

#ifndef QUELLAX_TEST_SKIPPED_EXIT_CODE
#error "QUELLAX_TEST_SKIPPED_EXIT_CODE: the exit code ctest is told to read as skipped"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const int status = RUN_ALL_TESTS();
    if (status != 0 || GTEST_FLAG_GET(list_tests)) return status;
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    if (unit.test_to_run_count() == 0) {
        std::printf("No test ran: the filter (GTEST_FILTER or --gtest_filter) selects none of this program's %d tests\n",
                    unit.total_test_count());
        std::fflush(stdout);
        return 1;
    }
    if (unit.skipped_test_count() > 0) {
        std::printf("%d of %d tests skipped and none failed: the program reports itself skipped\n",
                    unit.skipped_test_count(), unit.test_to_run_count());
        std::fflush(stdout);
        return QUELLAX_TEST_SKIPPED_EXIT_CODE;
    }
    return 0;
}
