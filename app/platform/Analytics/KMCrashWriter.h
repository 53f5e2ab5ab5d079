#pragma once
// KMCrashWriter: writes the report of a run that ends on a fatal signal or an uncaught exception.

#include <string>

// Install prepares the report's path and text beforehand, so that the signal handler only opens,
// writes and closes (calls safe in a handler), then lets the signal end the process as before.
class KMCrashWriter {
public:
    KMCrashWriter() = delete;

    // Installs the handlers of SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT and the terminate
    // handler; the report goes to `reportPath`. A second call only changes the path.
    static void Install(const std::string& reportPath);
    // Puts back the handlers there were before Install and forgets the path (tests).
    static void Uninstall();
    static bool IsInstalled();
};
