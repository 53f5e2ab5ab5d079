#pragma once
// The real program started by a test as a child process: its environment and its end.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <filesystem>
#include <string>

namespace apptest {

// The test's own environment with the offscreen platform and the program's home in `home`: its
// configuration, data and cache in "config", "data" and "cache" there.
inline QProcessEnvironment ChildProgramEnvironment(const std::filesystem::path& home) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / "config").string()));
    environment.insert("XDG_DATA_HOME", QString::fromStdString((home / "data").string()));
    environment.insert("XDG_CACHE_HOME", QString::fromStdString((home / "cache").string()));
    return environment;
}

// How a started program ended: whether it ended by itself in time, its status and what it wrote.
struct FinishedProgram {
    bool ended = false;
    int status = -1;
    std::string output;
    std::string errors;
};

// Waits for the started program, at most `waitMs` (only a program that hangs reaches it: it is
// then killed), and answers how it ended.
inline FinishedProgram WaitForProgram(QProcess& program, int waitMs) {
    FinishedProgram finished;
    finished.ended = program.waitForFinished(waitMs) && program.exitStatus() == QProcess::NormalExit;
    if (!finished.ended) program.kill();
    program.waitForFinished();
    finished.status = program.exitCode();
    finished.output = program.readAllStandardOutput().toStdString();
    finished.errors = program.readAllStandardError().toStdString();
    return finished;
}

}  // namespace apptest
