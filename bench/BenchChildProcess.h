#pragma once
// Running a program of the project as a child process for the whole-process benchmarks: its
// own home folder, its environment, and one timed run with what it printed.

#include <filesystem>
#include <string>
#include <vector>

namespace KorvelBench {

// A temporary folder that is a child's home (its settings and application data), named by the
// benchmark and the argument; removed with the object unless KORVEL_BENCH_KEEP_OUTPUT is set in
// the environment (its path is then printed, to look at what the run wrote).
class ChildHome {
public:
    ChildHome(const std::string& name, int argument);
    ~ChildHome();
    ChildHome(const ChildHome&) = delete;
    ChildHome& operator=(const ChildHome&) = delete;

    const std::filesystem::path& Path() const { return mPath; }
    std::string Home() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

// This process's environment with HOME, XDG_CONFIG_HOME and XDG_DATA_HOME in the home (and the
// variables named by `replaced`, "NAME=", left out), then `added`: so that a run neither reads
// nor writes the user's settings and data.
std::vector<std::string> ChildEnvironment(const ChildHome& home,
                                          const std::vector<std::string>& replaced = {},
                                          const std::vector<std::string>& added = {});

// What one run gave.
struct ChildRun {
    bool spawned = false;
    bool exitedWithZero = false;
    double seconds = 0;       // from the spawn to the exit
    double markSeconds = -1;  // from the spawn to the first output holding the mark; -1 without
    std::string output;       // what it wrote on its standard output
};

// Starts the program (arguments[0]) with the environment, reads its standard output to the end
// and waits for it. `mark`, when not empty, is a text whose first appearance is timed.
ChildRun RunChild(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                  const std::string& mark = {});

// The native file of the reference screenplay of that many scenes as the project's generator
// writes it (run as a child into a temporary home); empty when it could not be made.
std::string ReferenceFileBytes(int scenes);

// The value of "name=value" in a child's output; 0 without it.
double ValueOf(const std::string& output, const std::string& name);

// The strings as the null-ended pointer array posix_spawn takes; they must outlive it.
std::vector<char*> Pointers(std::vector<std::string>& strings);

}  // namespace KorvelBench
