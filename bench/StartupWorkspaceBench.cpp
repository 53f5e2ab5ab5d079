// The start-up of a writer's workspace under Xvfb: the program's own launch (korvel_startup_driver,
// bench/driver/KorvelStartupDriver.cpp) in a fresh home whose settings hold the workspace of the
// last session, "WorkspaceFile1" to "WorkspaceFile3": the dressed reference screenplay and two
// short screenplays. Measured: the wall time from starting the process to its report that the last
// document window has painted its text. Targets: 0.3 s at 124 scenes (about 120 pages), 0.95 s at
// 1,240.
//
// BM_StartupWithScript is a writer's start on one script named on the command line, in a fresh
// home with no workspace to reopen: the dressed reference screenplay alone. Targets: 0.2 s at 124
// scenes, 0.5 s at 1,240.
//
// Skipped where Xvfb is missing. KORVEL_BENCH_WORKSPACE_AS_ARGUMENTS=1 in the environment names
// the three files on the command line as well, for a program that does not reopen its workspace.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "bench/BenchChildProcess.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "platform/Prefs/KMPreferencesFactory.h"

extern char** environ;

namespace {

constexpr int kShortScriptScenes = 12;
constexpr const char* kWorkspaceKey = "WorkspaceFile";

// A home for the runs: the settings, the data folder and the three documents (kept when
// KORVEL_BENCH_KEEP_OUTPUT is set).
class WorkspaceHome {
public:
    explicit WorkspaceHome(int scenes) : mHome("startup-bench", scenes) {
        std::filesystem::create_directories(mHome.Path() / "config");
        std::filesystem::create_directories(mHome.Path() / "data");
    }

    const KorvelBench::ChildHome& Home() const { return mHome; }
    // The program's settings file in this home.
    std::string SettingsFile() const {
        return (mHome.Path() / "config" / KMPreferencesFactory::kOrganisation /
                (std::string(KMPreferencesFactory::kApplication) + ".ini"))
            .string();
    }
    // The workspace in the order it is stored: the reference screenplay first.
    std::vector<std::string> Documents() const {
        return {(mHome.Path() / "Night Shift.kvx").string(), (mHome.Path() / "Second Unit.kvx").string(),
                (mHome.Path() / "Pickups.kvx").string()};
    }

private:
    KorvelBench::ChildHome mHome;
};

// The three screenplays and the settings naming them, written by a child process so that the
// benchmark process never holds them.
bool MakeWorkspace(const WorkspaceHome& home, int scenes) {
    KorvelBench::PeakFigures ignored;
    const auto make = [&home, scenes](KorvelBench::PeakFigures&) {
        const KorvelBench::BenchProgram program;
        const std::vector<std::string> documents = home.Documents();
        if (!KorvelBench::SaveDressedReferenceFile(scenes, documents[0])) return;
        for (std::size_t i = 1; i < documents.size(); ++i)
            if (!KorvelBench::SaveDressedReferenceFile(kShortScriptScenes, documents[i])) return;
        KVPreferencesFactory::SetInstance(std::make_unique<KMPreferencesFactory>(home.SettingsFile()));
        KVPreferences preferences;
        for (std::size_t i = 0; i < documents.size(); ++i)
            preferences.SetString(kWorkspaceKey + std::to_string(i + 1), documents[i]);
    };
    if (!KorvelBench::MeasurePeakInChild(make, &ignored)) return false;
    std::error_code error;
    for (const std::string& document : home.Documents())
        if (std::filesystem::file_size(document, error) == 0 || error) return false;
    return std::filesystem::exists(home.SettingsFile());
}

// An Xvfb display server for the process's runs, on the first free display.
class XvfbServer {
public:
    XvfbServer() {
        int channel[2];
        if (pipe(channel) != 0) return;
        std::vector<std::string> arguments{"Xvfb",      "-displayfd", std::to_string(channel[1]),
                                           "-screen",   "0",          "1600x1200x24",
                                           "-nolisten", "tcp",        "-noreset"};
        std::vector<char*> argv = KorvelBench::Pointers(arguments);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, channel[0]);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
        const int spawned = posix_spawnp(&mPid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (devNull >= 0) close(devNull);
        close(channel[1]);
        std::string number;
        char digit = 0;
        while (spawned == 0 && read(channel[0], &digit, 1) == 1 && digit != '\n') number += digit;
        close(channel[0]);
        if (spawned != 0) mPid = 0;
        if (!number.empty()) mDisplay = ":" + number;
    }
    ~XvfbServer() {
        if (mPid <= 0) return;
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the server did not start.
    const std::string& GetDisplay() const { return mDisplay; }

private:
    pid_t mPid = 0;
    std::string mDisplay;
};

// What one run gave.
struct StartupRun {
    bool painted = false;
    double seconds = 0;  // from the spawn to the report of the last paint
    int windows = 0;
    double launchMilliseconds = 0;
};

// One start-up in the home, on the server's display (with the home's settings, not the user's).
// `files` are named on the command line.
StartupRun RunProgram(const WorkspaceHome& home, const std::string& display,
                      const std::vector<std::string>& files) {
    std::vector<std::string> arguments{KORVEL_STARTUP_DRIVER};
    arguments.insert(arguments.end(), files.begin(), files.end());
    const std::vector<std::string> environment = KorvelBench::ChildEnvironment(
        home.Home(), {"DISPLAY=", "QT_QPA_PLATFORM=", "XAUTHORITY=", "WAYLAND_DISPLAY="},
        {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"});
    const KorvelBench::ChildRun child = KorvelBench::RunChild(arguments, environment, "painted_ms=");
    StartupRun run;
    run.painted = child.exitedWithZero && child.markSeconds >= 0;
    run.seconds = child.markSeconds;
    run.windows = static_cast<int>(KorvelBench::ValueOf(child.output, "windows"));
    run.launchMilliseconds = KorvelBench::ValueOf(child.output, "launch_ms");
    return run;
}

// The display server the start-up benchmarks share; its display is empty when it did not start.
const std::string& ServerDisplay() {
    static XvfbServer server;
    return server.GetDisplay();
}

// Argument: scenes of the reference screenplay. Each iteration is one whole start-up.
void BM_StartupWithWorkspace(benchmark::State& state) {
    if (ServerDisplay().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const int scenes = static_cast<int>(state.range(0));
    const WorkspaceHome home(scenes);
    if (!MakeWorkspace(home, scenes)) {
        state.SkipWithError("the workspace could not be made");
        return;
    }
    std::vector<std::string> files;
    const char* asArguments = std::getenv("KORVEL_BENCH_WORKSPACE_AS_ARGUMENTS");
    if (asArguments && std::string(asArguments) == "1") files = home.Documents();
    StartupRun last;
    for (auto _ : state) {
        last = RunProgram(home, ServerDisplay(), files);
        if (!last.painted) {
            state.SkipWithError("the program did not paint its windows and quit");
            break;
        }
        if (last.windows != static_cast<int>(home.Documents().size())) {
            state.SkipWithError("the program did not reopen the workspace");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    // Of the last run: the windows the launch opened and the time from main's entry to the end of
    // did-finish-launching.
    state.counters["windows"] = last.windows;
    state.counters["launch_ms"] = last.launchMilliseconds;
}
BENCHMARK(BM_StartupWithWorkspace)->Arg(124)->Arg(1240)->UseManualTime()->Unit(benchmark::kMillisecond);

// Argument: scenes of the reference screenplay. Each iteration is one start-up on the script
// named on the command line, with no workspace in the settings.
void BM_StartupWithScript(benchmark::State& state) {
    if (ServerDisplay().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const int scenes = static_cast<int>(state.range(0));
    const WorkspaceHome home(scenes);
    const std::string script = home.Documents().front();
    KorvelBench::PeakFigures ignored;
    const auto save = [scenes, &script](KorvelBench::PeakFigures&) {
        const KorvelBench::BenchProgram program;
        KorvelBench::SaveDressedReferenceFile(scenes, script);
    };
    std::error_code error;
    if (!KorvelBench::MeasurePeakInChild(save, &ignored) || std::filesystem::file_size(script, error) == 0) {
        state.SkipWithError("the script could not be saved");
        return;
    }
    StartupRun last;
    for (auto _ : state) {
        last = RunProgram(home, ServerDisplay(), {script});
        if (!last.painted || last.windows != 1) {
            state.SkipWithError("the program did not open the script, paint its window and quit");
            break;
        }
        state.SetIterationTime(last.seconds);
    }
    state.counters["launch_ms"] = last.launchMilliseconds;
}
BENCHMARK(BM_StartupWithScript)->Arg(124)->Arg(1240)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
