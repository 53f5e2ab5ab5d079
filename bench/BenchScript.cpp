#include "bench/BenchScript.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KorvelBench {
namespace {

namespace fs = std::filesystem;

// The path of the project's generator, bench/make_reference_script.py (KORVEL_BENCH_SCRIPT_GENERATOR).
constexpr const char* kScriptGenerator = KORVEL_BENCH_SCRIPT_GENERATOR;

// A fresh folder under the system temp folder, removed with its contents on destruction.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvel-bench-script-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("could not get a temporary folder to write into");
        mPath = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(mPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& Path() const { return mPath; }

private:
    fs::path mPath;
};

// Starts python3 (found on PATH) with the arguments, without a shell; its standard output is
// discarded (the benchmark's own output stays clean), its errors go to ours.
pid_t StartPython(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "python3");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, "python3", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) throw std::runtime_error("could not be run: python3 was not found on PATH");
    return child;
}

// Waits for the child to end; throws unless it exited with status 0.
void ExpectSuccess(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("could not be waited for");
    }
    if (!WIFEXITED(status))
        throw std::runtime_error("failed (ended by signal " + std::to_string(WTERMSIG(status)) + ")");
    if (WEXITSTATUS(status) != 0)
        throw std::runtime_error("failed (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
}

// The paragraphs of a generated BASE.tsv (element, tab, text: one paragraph a line).
std::vector<ScriptParagraph> ReadParagraphs(const fs::path& tsv) {
    std::ifstream in(tsv);
    std::vector<ScriptParagraph> paragraphs;
    std::string row;
    while (std::getline(in, row)) {
        const auto tab = row.find('\t');
        if (tab == std::string::npos || tab + 1 >= row.size()) continue;
        paragraphs.push_back({row.substr(0, tab), row.substr(tab + 1)});
    }
    return paragraphs;
}

std::vector<ScriptParagraph> Generate(int scenes) {
    if (!fs::is_regular_file(kScriptGenerator)) throw std::runtime_error("is missing");
    const TempFolder folder;
    const fs::path base = folder.Path() / "BASE";
    ExpectSuccess(StartPython({kScriptGenerator, std::to_string(scenes), base.string()}));
    std::vector<ScriptParagraph> paragraphs = ReadParagraphs(base.string() + ".tsv");
    if (paragraphs.empty()) throw std::runtime_error("gave no paragraphs");
    return paragraphs;
}

}  // namespace

std::vector<ScriptParagraph> ReferenceScript(int scenes) {
    try {
        return Generate(scenes);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "korvel_bench: the reference-screenplay generator %s %s\n", kScriptGenerator,
                     error.what());
        std::exit(EXIT_FAILURE);
    }
}

}  // namespace KorvelBench
