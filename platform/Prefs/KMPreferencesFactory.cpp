#include "platform/Prefs/KMPreferencesFactory.h"

#include <QSettings>
#include <QString>
#include <utility>

#include "platform/Prefs/KMPreference.h"
#include "platform/Prefs/KMSettingsFile.h"

KMPreferencesFactory::KMPreferencesFactory(std::string settingsFile)
    : mSettingsFile(std::move(settingsFile)) {}

std::unique_ptr<KVPreferenceImp> KMPreferencesFactory::CreatePreference() const {
    return std::make_unique<KMPreference>(OpenSettings(mSettingsFile));
}

std::string KMPreferencesFactory::GetDomain() const {
    return kOrganisation;
}

std::unique_ptr<QSettings> KMPreferencesFactory::OpenSettings(const std::string& settingsFile) {
    if (!settingsFile.empty()) return KMSettingsFile::Open(QString::fromStdString(settingsFile));
    const QString user =
        QSettings(QSettings::IniFormat, QSettings::UserScope, kOrganisation, kApplication).fileName();
    return KMSettingsFile::Open(user);
}
