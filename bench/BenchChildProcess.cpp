/*
 * Runs a program as a child process with a home folder of its own and measures it. ChildHome makes
 * the folder, ChildEnvironment points the child's variables into it, and RunChild spawns the
 * program, collects its standard output and takes the times. ReferenceFileBytes chains these steps
 * to have a helper program write a file, which it reads back before the folder is deleted.
 */
#include "bench/BenchChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace KorvelBench {

ChildHome::ChildHome(const std::string& name, int argument)
    : mPath(std::filesystem::temp_directory_path() /
            ("korvel-" + name + "-" + std::to_string(argument) + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(mPath);
}

ChildHome::~ChildHome() {
    if (std::getenv("KORVEL_BENCH_KEEP_OUTPUT")) {
        std::fprintf(stderr, "kept %s\n", mPath.c_str());
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

std::vector<std::string> ChildEnvironment(const ChildHome& home, const std::vector<std::string>& replaced,
                                          const std::vector<std::string>& added) {
    // The equals sign is part of each prefix, so "HOME=/x" is dropped while "HOMEPAGE=x" stays.
    // Entries in replaced need it too.
    std::vector<std::string> left = {"HOME=", "XDG_CONFIG_HOME=", "XDG_DATA_HOME="};
    left.insert(left.end(), replaced.begin(), replaced.end());
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry(*variable);
        bool leftOut = false;
        for (const std::string& prefix : left) leftOut = leftOut || entry.rfind(prefix, 0) == 0;
        if (!leftOut) variables.push_back(entry);
    }
    variables.push_back("HOME=" + home.Home());
    variables.push_back("XDG_CONFIG_HOME=" + home.Home() + "/config");
    variables.push_back("XDG_DATA_HOME=" + home.Home() + "/data");
    // Added entries are not compared with the inherited ones; a name that may be inherited must
    // also be in replaced, or it appears twice.
    variables.insert(variables.end(), added.begin(), added.end());
    return variables;
}

ChildRun RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                  const std::string& mark) {
    using Clock = std::chrono::steady_clock;
    // posix_spawn takes arrays of non-const char pointers, so these copies supply the storage and
    // must stay unchanged until the spawn.
    std::vector<std::string> argumentCopy = arguments;
    std::vector<std::string> environmentCopy = environment;
    std::vector<char*> argv = Pointers(argumentCopy);
    std::vector<char*> envp = Pointers(environmentCopy);
    ChildRun run;
    int output[2];
    // Pointers appends a null, so fewer than two entries means that no program was named.
    if (argv.size() < 2 || pipe(output) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never report the end of the output.
    close(output[1]);
    char buffer[256];
    // Reads to the end before waiting, since a child blocked on a full pipe could never exit.
    for (ssize_t got; spawned == 0 && (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        run.output.append(buffer, static_cast<std::size_t>(got));
        // Searches everything received so far, so a mark split between two reads is still found;
        // only its first sighting is timed.
        if (!mark.empty() && run.markSeconds < 0 && run.output.find(mark) != std::string::npos)
            run.markSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    close(output[0]);
    if (spawned != 0) return run;
    run.spawned = true;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return run;
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // A child ended by a signal does not count as exited with zero.
    run.exitedWithZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

std::string ReferenceFileBytes(int scenes) {
    const ChildHome home("reference-file", scenes);
    const std::string path = (home.Path() / "Reference.kvx").string();
    if (!RunChild({KORVEL_REFERENCE_FILE_MAKER, std::to_string(scenes), path}, ChildEnvironment(home))
             .exitedWithZero)
        return std::string();
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// With output "load=12.5" and name "load", the number is read from offset 5 and gives 12.5. A
// missing name gives 0, the same as a reported zero.
double ValueOf(const std::string& output, const std::string& name) {
    const std::size_t at = output.find(name + "=");
    return at == std::string::npos ? 0 : std::atof(output.c_str() + at + name.size() + 1);
}

// The pointers lead into the caller's strings, which must outlive them; the closing null ends the
// list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& string : strings) pointers.push_back(string.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace KorvelBench
