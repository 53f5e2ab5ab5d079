#pragma once
// The Linux preferences factory: stores over the user's settings file of the application.

#include <cstdint>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"

class QSettings;

// Makes KMPreference stores over one INI settings file: by default the user's file of the
// organisation and application "Korvel" (QSettings, user scope, under $XDG_CONFIG_HOME), or a
// given file (tests, tools).
class KMPreferencesFactory : public KVPreferencesFactory {
public:
    // `settingsFile` empty: the user's settings file of the application.
    explicit KMPreferencesFactory(std::string settingsFile = {});

    std::unique_ptr<KVPreferenceImp> CreatePreference() const override;
    // "Korvel", the organisation and application name of the settings.
    std::string GetDomain() const override;
    // Moves with every change asked of a settings file of the process and with every move of the
    // user's settings folder (NoteSettingsFolderMoved); another factory's differs.
    std::uint64_t GetValuesStamp() const override;
    // Tells the factories that Qt's user settings folder now names another place
    // (QSettings::setPath), so that no value read from the old one is kept.
    static void NoteSettingsFolderMoved();

    // Opens the settings: the given INI file, or the application's user file when it is empty.
    static std::unique_ptr<QSettings> OpenSettings(const std::string& settingsFile);

    static constexpr const char* kOrganisation = "Korvel";
    static constexpr const char* kApplication = "Korvel";

private:
    std::string mSettingsFile;
    std::uint64_t mSerial;
};
