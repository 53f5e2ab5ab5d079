#include "app/platform/Analytics/KMCrashWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <typeinfo>

namespace {

char gPath[4096];
char gMarker[4096];
volatile std::sig_atomic_t gWriting = 0;

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
bool gInstalled = false;
void (*gPreviousHandlers[std::size(kFatalSignals)])(int) = {};
std::terminate_handler gPreviousTerminate = nullptr;

void WriteReport(const char* what) {
    if (gWriting || gPath[0] == '\0') return;
    // Without the run's marker the run records no crashes (the writer has not agreed).
    if (gMarker[0] != '\0' && ::access(gMarker, F_OK) != 0) return;
    gWriting = 1;
    const int file = ::open(gPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (file < 0) return;
    ssize_t ignored = ::write(file, what, std::strlen(what));
    ignored = ::write(file, "\n", 1);
    (void)ignored;
    ::close(file);
}

void OnFatalSignal(int signal) {
    const char* name = signal == SIGSEGV  ? "Fatal signal: segmentation fault (SIGSEGV)"
                       : signal == SIGBUS ? "Fatal signal: bus error (SIGBUS)"
                       : signal == SIGILL ? "Fatal signal: illegal instruction (SIGILL)"
                       : signal == SIGFPE ? "Fatal signal: arithmetic error (SIGFPE)"
                                          : "Fatal signal: abort (SIGABRT)";
    WriteReport(name);
    // The signal ends the process as it would have without the report.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void OnTerminate() {
    static char text[1024];
    const char* reason = "Uncaught exception";
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            std::snprintf(text, sizeof text, "Uncaught exception: %s", e.what());
            reason = text;
        } catch (...) {
        }
    }
    WriteReport(reason);
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

}  // namespace

void KMCrashWriter::Install(const std::string& reportPath, const std::string& markerPath) {
    std::snprintf(gPath, sizeof gPath, "%s", reportPath.c_str());
    std::snprintf(gMarker, sizeof gMarker, "%s", markerPath.c_str());
    if (gInstalled) return;
    gInstalled = true;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        gPreviousHandlers[i] = std::signal(kFatalSignals[i], &OnFatalSignal);
    gPreviousTerminate = std::set_terminate(&OnTerminate);
}

void KMCrashWriter::Uninstall() {
    gPath[0] = '\0';
    gMarker[0] = '\0';
    if (!gInstalled) return;
    gInstalled = false;
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        std::signal(kFatalSignals[i], gPreviousHandlers[i]);
    std::set_terminate(gPreviousTerminate);
}

bool KMCrashWriter::IsInstalled() {
    return gInstalled;
}
