#pragma once
// Runs checks in a fresh process: for tests of what a process holds before any code has changed
// it (values set at load time), which earlier tests of the same program may have changed.

#include <functional>
#include <string>

namespace kvtest {

// Runs the checks in a new copy of this test program, started anew (not forked), so they see
// the load-time state whatever earlier tests did; the checks' failures are printed by that
// copy and fail the calling test. Call it at most once per test, before the test changes state.
void ExpectInFreshProcess(const std::function<void()>& checks);

// Runs produce in a fresh process as ExpectInFreshProcess runs its checks and answers the text it
// returned there (empty when that process failed, which fails the calling test): for comparing
// what processes with different pasts compute. Calls of one test may follow one another.
std::string OutputOfFreshProcess(const std::function<std::string()>& produce);

}  // namespace kvtest
