#pragma once
// A user home of a test's own: the environment's home and configuration folders, and Qt's user
// settings folder that follows them, pointed at a folder and restored afterwards.

#include <filesystem>

#include "tests/support/KVScopedEnvironment.h"

namespace kvtest {

// For its lifetime HOME is the folder and XDG_CONFIG_HOME its "config" subfolder, and Qt's user
// settings (the INI files of the user scope) live below that; on destruction all three are as
// before. Qt reads its user settings folder only once per process, so it is set anew each time.
class ScopedUserHome {
public:
    explicit ScopedUserHome(const std::filesystem::path& home);
    ScopedUserHome(const ScopedUserHome&) = delete;
    ScopedUserHome& operator=(const ScopedUserHome&) = delete;

    // The configuration folder the tests' settings files are expected in.
    std::filesystem::path ConfigFolder() const { return mConfigFolder; }

private:
    // Points Qt's user settings folder at the configuration folder the environment names now.
    static void FollowEnvironment();

    // Declared first, so it is destroyed last: Qt follows the restored variables.
    struct RestoreSettingsFolder {
        ~RestoreSettingsFolder() { FollowEnvironment(); }
    } mRestore;
    std::filesystem::path mConfigFolder;
    ScopedEnvironment mHome;
    ScopedEnvironment mConfig;
};

}  // namespace kvtest
