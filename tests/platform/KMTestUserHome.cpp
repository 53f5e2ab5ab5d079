#include "tests/platform/KMTestUserHome.h"

#include <QSettings>
#include <QStandardPaths>

#include "platform/Prefs/KMPreferencesFactory.h"

namespace kvtest {

ScopedUserHome::ScopedUserHome(const std::filesystem::path& home)
    : mConfigFolder(home / "config"),
      mHome("HOME", home.string()),
      mConfig("XDG_CONFIG_HOME", mConfigFolder.string()) {
    FollowEnvironment();
}

void ScopedUserHome::FollowEnvironment() {
    // Both formats have a folder of their own: Qt's own settings (the file dialog's
    // "QtProject.conf") are native ones, and a folder left pointing into a removed home was made
    // again when Qt wrote them later.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    KMPreferencesFactory::NoteSettingsFolderMoved();
}

}  // namespace kvtest
