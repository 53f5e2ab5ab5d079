#include "tests/support/KVFreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kvtest {
namespace {

// Runs the checks and ends the process: status 0 when they all passed, else 1 after writing
// each failure to standard error (a death test's child prints no test results of its own; the
// calling test shows what the child wrote there).
[[noreturn]] void RunAndExit(const std::function<void()>& checks) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        checks();
    }
    bool failed = false;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        if (!result.failed()) continue;
        failed = true;
        std::fprintf(stderr, "%s:%d: Failure\n%s\n", result.file_name() ? result.file_name() : "?",
                     result.line_number(), result.message());
    }
    std::fflush(stderr);
    std::exit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

}  // namespace

void ExpectInFreshProcess(const std::function<void()>& checks) {
    // A death test in the "threadsafe" style starts the program again, running only the calling
    // test up to this statement; the "fast" style would fork and inherit the changed state.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunAndExit(checks), ::testing::ExitedWithCode(EXIT_SUCCESS), "")
        << "the checks failed in a fresh process";
    GTEST_FLAG_SET(death_test_style, style);
}

}  // namespace kvtest
