#include "tests/platform/KMTestUserHome.h"

#include <QSettings>
#include <QStandardPaths>

namespace kvtest {

ScopedUserHome::ScopedUserHome(const std::filesystem::path& home)
    : mConfigFolder(home / "config"),
      mHome("HOME", home.string()),
      mConfig("XDG_CONFIG_HOME", mConfigFolder.string()) {
    FollowEnvironment();
}

void ScopedUserHome::FollowEnvironment() {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

}  // namespace kvtest
