// The whole process of a writer's export: the program started on a native file (the dressed
// reference screenplay: title page, header and footer fields, MORE/CONTINUED marks), the PDF
// exported through the screenplay's export object and the program quit, with no dialog, run by
// bench/driver/KorvelExportDriver.cpp as a child process. Measured: its wall time from start to
// exit and its peak resident memory. Targets: 0.2 s and 50 MB at 124 scenes (about 120 pages),
// 0.95 s and 100 MB at 1,240.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintFactory.h"
#include "bench/BenchDressedScript.h"
#include "bench/BenchPeakMemory.h"
#include "bench/BenchProgram.h"
#include "platform/Print/KMPrintFactory.h"

extern char** environ;

namespace {

// A temporary folder that is the child's home (its settings and application data) and holds the
// script and the PDF; removed with the object, unless KORVEL_BENCH_KEEP_OUTPUT is set in the
// environment (to look at the PDF: the folder's path is then printed).
class DriverFolder {
public:
    explicit DriverFolder(int scenes)
        : mPath(std::filesystem::temp_directory_path() /
                ("korvel-process-bench-" + std::to_string(scenes) + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
    }
    ~DriverFolder() {
        if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
            std::fprintf(stderr, "kept %s\n", mPath.c_str());
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    DriverFolder(const DriverFolder&) = delete;
    DriverFolder& operator=(const DriverFolder&) = delete;

    std::string Script() const { return (mPath / "Night Shift.kvx").string(); }
    std::string Pdf() const { return (mPath / "Night Shift.pdf").string(); }
    std::string Home() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

// The dressed script saved by a child process, so that the benchmark process never holds it.
bool SaveScriptInChild(int scenes, const std::string& path) {
    KorvelBench::PeakFigures ignored;
    const auto save = [scenes, &path](KorvelBench::PeakFigures&) {
        const KorvelBench::BenchProgram program;
        KVPrintFactory::SetInstance(std::make_unique<KMPrintFactory>());
        KorvelBench::SaveDressedReferenceFile(scenes, path);
    };
    std::error_code error;
    return KorvelBench::MeasurePeakInChild(save, &ignored) && std::filesystem::file_size(path, error) > 0;
}

// What one run of the driver gave.
struct DriverRun {
    bool ok = false;
    double seconds = 0;
    double peakResidentMB = 0;
    int pages = 0;
    double launchMilliseconds = 0;
    double exportMilliseconds = 0;
};

// The environment of the driver: this process's, with the home and the data and settings folders
// in the run's folder, so that the run neither reads nor writes the user's.
std::vector<std::string> DriverEnvironment(const DriverFolder& folder) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_CONFIG_HOME=", 0) == 0 ||
            entry.rfind("XDG_DATA_HOME=", 0) == 0)
            continue;
        variables.push_back(entry);
    }
    variables.push_back("HOME=" + folder.Home());
    variables.push_back("XDG_CONFIG_HOME=" + folder.Home() + "/config");
    variables.push_back("XDG_DATA_HOME=" + folder.Home() + "/data");
    return variables;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& string : strings) pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The value of "name=value" in the driver's output; 0 without it.
double ValueOf(const std::string& output, const std::string& name) {
    const std::size_t at = output.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + name.size() + 1);
}

// Starts the driver, waits for it and reads its wall time and what it reports.
DriverRun RunDriver(const DriverFolder& folder) {
    std::vector<std::string> arguments{KORVEL_EXPORT_DRIVER, folder.Script(), folder.Pdf()};
    std::vector<std::string> environment = DriverEnvironment(folder);
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    int output[2];
    DriverRun run;
    if (pipe(output) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; spawned == 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    close(output[0]);
    if (spawned != 0) return run;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The driver's own high-water mark: wait4's counts the benchmark process it was spawned from.
    run.peakResidentMB = ValueOf(text, "peak_rss_kb") / 1024.0;
    run.pages = static_cast<int>(ValueOf(text, "pages"));
    run.launchMilliseconds = ValueOf(text, "launch_ms");
    run.exportMilliseconds = ValueOf(text, "export_ms");
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Argument: scenes of the reference script. Each iteration is one whole process; the peak is the
// highest of the runs.
void BM_ProcessOpenExportQuit(benchmark::State& state) {
    const DriverFolder folder(static_cast<int>(state.range(0)));
    if (!SaveScriptInChild(static_cast<int>(state.range(0)), folder.Script())) {
        state.SkipWithError("the dressed script could not be saved");
        return;
    }
    DriverRun last;
    double peak = 0;
    for (auto _ : state) {
        std::filesystem::remove(folder.Pdf());
        last = RunDriver(folder);
        if (!last.ok) {
            state.SkipWithError("the driver did not open, export and quit");
            break;
        }
        state.SetIterationTime(last.seconds);
        peak = std::max(peak, last.peakResidentMB);
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["pages"] = last.pages;
    // Of the last run: from main's entry to the file open and shown, and the export alone.
    state.counters["launch_ms"] = last.launchMilliseconds;
    state.counters["export_ms"] = last.exportMilliseconds;
    std::error_code ignored;
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(folder.Pdf(), ignored));
}
BENCHMARK(BM_ProcessOpenExportQuit)->Arg(124)->Arg(1240)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
