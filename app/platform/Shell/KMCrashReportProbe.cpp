/*
 * Turns a stored preference into one delayed, deliberate abort. The longer overload takes its
 * preferences, stream, timer and crash from the caller; the short one supplies the real ones.
 */
#include "app/platform/Shell/KMCrashReportProbe.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>

#include "Common/Prefs/KVPreferences.h"

bool KMCrashReportProbe::ArmIfRequested(KVPreferences& preferences, std::ostream& errors,
                                        const Scheduler& schedule, Crash crash) {
    std::string value;
    preferences.GetString(kPreference, value);
    // The request may stand anywhere in the value, so "a ForceAbortForReportProbe b" arms the
    // crash as well.
    if (value.find(kRequest) == std::string::npos) return false;
    // Once: the next launch runs normally.
    preferences.RemoveValue(kPreference);
    const std::time_t now = std::time(nullptr);
    char text[64] = {};
    // ctime's form, which ends in a new line.
    errors << "App set to crash 30 seconds from now at " << ctime_r(&now, text) << std::flush;
    // The block runs after this call has returned, so it owns the crash function, while the stream
    // is only referred to.
    schedule(kDelay, [&errors, crash = std::move(crash)] {
        errors << "CRASH NOW!!!" << std::endl;
        crash();
    });
    return true;
}

bool KMCrashReportProbe::ArmIfRequested() {
    KVPreferences preferences;
    return ArmIfRequested(
        preferences, std::cerr,
        [](std::chrono::seconds delay, std::function<void()> block) {
            // With the application as context, the block is dropped if that object is destroyed
            // first.
            QTimer::singleShot(delay, QCoreApplication::instance(), std::move(block));
        },
        [] { std::abort(); });
}
