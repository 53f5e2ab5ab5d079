// The start-up of a writer's workspace under Xvfb: the program's own launch (korvel_startup_driver,
// bench/driver/KorvelStartupDriver.cpp) in a fresh home whose settings hold the workspace of the
// last session, "WorkspaceFile1" to "WorkspaceFile3": the dressed reference screenplay and two
// short screenplays. Measured: the wall time from starting the process to its report that the last
// document window has painted its text. Targets: 0.3 s at 124 scenes (about 120 pages), 0.95 s at
// 1,240.
//
// Skipped where Xvfb is missing. KORVEL_BENCH_WORKSPACE_AS_ARGUMENTS=1 in the environment names
// the three files on the command line as well, for a program that does not reopen its workspace.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "platform/Prefs/KMPreferencesFactory.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShortScriptScenes = 12;
constexpr const char* kWorkspaceKey = "WorkspaceFile";

// A home for the runs: the settings, the data folder and the three documents; removed with the
// object unless KORVEL_BENCH_KEEP_OUTPUT is set (its path is then printed).
class WorkspaceHome {
public:
    explicit WorkspaceHome(int scenes)
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-startup-bench-" + std::to_string(scenes) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath / "config");
        std::filesystem::create_directories(mPath / "data");
    }
    ~WorkspaceHome() {
        if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
            std::fprintf(stderr, "kept %s\n", mPath.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    WorkspaceHome(const WorkspaceHome&) = delete;
    WorkspaceHome& operator=(const WorkspaceHome&) = delete;

    std::string Home() const { return mPath.string(); }
    // The program's settings file in this home.
    std::string SettingsFile() const {
        return (mPath / "config" / KMPreferencesFactory::kOrganisation /
                (std::string(KMPreferencesFactory::kApplication) + ".ini"))
            .string();
    }
    // The workspace in the order it is stored: the reference screenplay first.
    std::vector<std::string> Documents() const {
        return {(mPath / "Night Shift.kvx").string(), (mPath / "Second Unit.kvx").string(),
                (mPath / "Pickups.kvx").string()};
    }

private:
    std::filesystem::path mPath;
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

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& string : strings) pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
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
        std::vector<char*> argv = Pointers(arguments);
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

// The environment of a run: this process's, with the home, the settings and data folders in the
// run's home and the display of the server.
std::vector<std::string> RunEnvironment(const WorkspaceHome& home, const std::string& display) {
    static const char* const kReplaced[] = {
        "HOME=",       "XDG_CONFIG_HOME=", "XDG_DATA_HOME=", "DISPLAY=", "QT_QPA_PLATFORM=",
        "XAUTHORITY=", "WAYLAND_DISPLAY="};
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        bool replaced = false;
        for (const char* prefix : kReplaced) replaced |= entry.rfind(prefix, 0) == 0;
        if (!replaced) variables.push_back(entry);
    }
    variables.push_back("HOME=" + home.Home());
    variables.push_back("XDG_CONFIG_HOME=" + home.Home() + "/config");
    variables.push_back("XDG_DATA_HOME=" + home.Home() + "/data");
    variables.push_back("DISPLAY=" + display);
    variables.push_back("QT_QPA_PLATFORM=xcb");
    return variables;
}

// What one run gave.
struct StartupRun {
    bool painted = false;
    double seconds = 0;  // from the spawn to the report of the last paint
    int windows = 0;
    double launchMilliseconds = 0;
};

double ValueOf(const std::string& output, const std::string& name) {
    const std::size_t at = output.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + name.size() + 1);
}

StartupRun RunProgram(const WorkspaceHome& home, const std::string& display) {
    std::vector<std::string> arguments{KORVEL_STARTUP_DRIVER};
    const char* asArguments = std::getenv("KORVEL_BENCH_WORKSPACE_AS_ARGUMENTS");
    if (asArguments && std::string(asArguments) == "1")
        for (const std::string& document : home.Documents()) arguments.push_back(document);
    std::vector<std::string> environment = RunEnvironment(home, display);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    StartupRun run;
    int output[2];
    if (pipe(output) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; spawned == 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, got);
        if (!run.painted && text.find("painted_ms=") != std::string::npos) {
            run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
            run.painted = true;
        }
    }
    close(output[0]);
    if (spawned != 0) return run;
    int status = 0;
    waitpid(child, &status, 0);
    run.windows = static_cast<int>(ValueOf(text, "windows"));
    run.launchMilliseconds = ValueOf(text, "launch_ms");
    run.painted = run.painted && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Argument: scenes of the reference screenplay. Each iteration is one whole start-up.
void BM_StartupWithWorkspace(benchmark::State& state) {
    static XvfbServer server;
    if (server.GetDisplay().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const int scenes = static_cast<int>(state.range(0));
    const WorkspaceHome home(scenes);
    if (!MakeWorkspace(home, scenes)) {
        state.SkipWithError("the workspace could not be made");
        return;
    }
    StartupRun last;
    for (auto _ : state) {
        last = RunProgram(home, server.GetDisplay());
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

}  // namespace
