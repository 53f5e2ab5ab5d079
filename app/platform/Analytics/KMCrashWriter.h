#pragma once
// KMCrashWriter: writes the report of a run that ends on a fatal signal or an uncaught exception.

#include <string>

// Install prepares the paths and texts beforehand, so that the signal handler only looks for the
// marker, opens, writes and closes (calls safe in a handler), then lets the signal end the process
// as before.
class KMCrashWriter {
public:
    KMCrashWriter() = delete;

    // Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT and the terminate
    // handler; the report goes to `reportPath`, only while the file `markerPath` exists (an empty
    // path: always). A second call only changes the paths.
    static void Install(const std::string& reportPath, const std::string& markerPath = {});
    // Puts back the handlers there were before Install and forgets the path (tests).
    static void Uninstall();
    static bool IsInstalled();
};
