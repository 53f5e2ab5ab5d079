/*
 * Hands out preference stores, each with its own QSettings object over one INI file, and builds
 * the stamp that shows when values read earlier may be outdated.
 */
#include "platform/Prefs/KMPreferencesFactory.h"

#include <QSettings>
#include <QString>

#include <atomic>
#include <utility>

#include "platform/Prefs/KMPreference.h"
#include "platform/Prefs/KMSettingsFile.h"

namespace {

std::atomic<std::uint64_t> gFactories{0};
std::atomic<std::uint64_t> gFolderMoves{0};

}  // namespace

KMPreferencesFactory::KMPreferencesFactory(std::string settingsFile)
    : mSettingsFile(std::move(settingsFile)), mSerial(++gFactories) {}

// The factory's serial, the folder moves and the changes, each in a field of its own.
std::uint64_t KMPreferencesFactory::GetValuesStamp() const {
    // With serial 2, one folder move and five changes the stamp is 0x0002000100000005. The masks
    // keep a counter that outgrows its field from spilling into the next.
    constexpr std::uint64_t kLow = 0xffffffffu;
    constexpr std::uint64_t kMiddle = 0xffffu;
    return (mSerial << 48) | ((gFolderMoves.load() & kMiddle) << 32) |
           (KMSettingsFile::GetChangeCount() & kLow);
}

void KMPreferencesFactory::NoteSettingsFolderMoved() {
    ++gFolderMoves;
}

std::unique_ptr<KVPreferenceImp> KMPreferencesFactory::CreatePreference() const {
    return std::make_unique<KMPreference>(OpenSettings(mSettingsFile));
}

std::string KMPreferencesFactory::GetDomain() const {
    return kOrganisation;
}

std::unique_ptr<QSettings> KMPreferencesFactory::OpenSettings(const std::string& settingsFile) {
    if (!settingsFile.empty()) return KMSettingsFile::Open(QString::fromStdString(settingsFile));
    // This object only yields the path, asked of Qt on each call so that a folder moved since is
    // followed.
    const QString user =
        QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
    return KMSettingsFile::Open(user);
}
