#include "tests/support/KVFreshProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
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

namespace {

// Where the fresh process started by the calling test's call number `call` leaves its output:
// named after the test's own process, which is the fresh process's parent.
std::filesystem::path OutputFile(pid_t testProcess, int call) {
    return std::filesystem::temp_directory_path() /
           ("korvel-fresh-output-" + std::to_string(testProcess) + "-" + std::to_string(call));
}

}  // namespace

std::string OutputOfFreshProcess(const std::function<std::string()>& produce) {
    // The fresh process runs the test again up to this call, skipping the earlier calls' fresh
    // processes but counting the calls all the same, so both sides agree on the number. Calls
    // are counted per test, as the fresh process runs only the calling test.
    static const ::testing::TestInfo* test = nullptr;
    static int calls = 0;
    const ::testing::TestInfo* current = ::testing::UnitTest::GetInstance()->current_test_info();
    if (current != test) {
        test = current;
        calls = 0;
    }
    const int call = ++calls;
    const std::filesystem::path file = OutputFile(::getpid(), call);
    std::filesystem::remove(file);
    ExpectInFreshProcess([&produce, call] {
        const std::string output = produce();
        std::ofstream out(OutputFile(::getppid(), call), std::ios::binary);
        out << output;
        EXPECT_TRUE(out.good()) << "the fresh process could not write its output";
    });
    std::ifstream in(file, std::ios::binary);
    std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    return output;
}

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
