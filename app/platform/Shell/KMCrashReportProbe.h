#pragma once
// KMCrashReportProbe: the switch that makes a test build crash on purpose, so that the crash
// report of a run can be checked end to end.

#include <chrono>
#include <functional>
#include <iosfwd>

class KVPreferences;

// Only test builds call it: a shipped program must not let a stored preference make every launch
// crash, so nothing in the program's own launch reaches this class (and the linker leaves it
// out of the program). When the string preference "FuS" contains "ForceAbortForReportProbe",
// the preference is removed, "App set to crash 30 seconds from now at " and the local time in
// ctime form go to the error stream, and 30 seconds later "CRASH NOW!!!" and a new line go there
// before the process aborts.
class KMCrashReportProbe {
public:
    static constexpr const char* kPreference = "FuS";
    static constexpr const char* kRequest = "ForceAbortForReportProbe";
    static constexpr std::chrono::seconds kDelay{30};

    // Runs `block` after the delay (on the main thread in the program).
    using Scheduler = std::function<void(std::chrono::seconds delay, std::function<void()> block)>;
    // Ends the process abnormally.
    using Crash = std::function<void()>;

    // Arms the crash when the preference asks for it; answers whether it did. Nothing is written
    // and the preference stays when it does not ask. `errors` must outlive the scheduled block.
    static bool ArmIfRequested(KVPreferences& preferences, std::ostream& errors, const Scheduler& schedule,
                               Crash crash);
    // ArmIfRequested with the preferences of the run, the standard error stream, a timer of the
    // Qt application and abort().
    static bool ArmIfRequested();

    KMCrashReportProbe() = delete;
};
