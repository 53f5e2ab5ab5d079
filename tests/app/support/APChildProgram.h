#pragma once
// The environment of the real program started by a test as a child process.

#include <QProcessEnvironment>
#include <QString>

#include <filesystem>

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

}  // namespace apptest
