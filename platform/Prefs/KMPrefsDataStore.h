#pragma once
// The Linux store of whole preference records, on QSettings.

#include <memory>
#include <string>

#include "Common/Prefs/KVPrefsDataStore.h"

class QSettings;

// Keeps each preference record as a byte array under its four-character group key ("AutO",
// "FmaP") in the application's settings file, beside the single preferences of KMPreference.
// Every change is written to the file at once, or at the end of the open KVPreferenceBatch; a
// failed write keeps the previous file and the change in memory (see KMSettingsFile).
class KMPrefsDataStore : public KVPrefsDataStore {
public:
    // `settingsFile` empty: the user's settings file of the application.
    explicit KMPrefsDataStore(std::string settingsFile = {});
    ~KMPrefsDataStore() override;

    bool GetData(const std::string& groupKey, Bytes& out) const override;
    void SetData(const std::string& groupKey, const Bytes& data) override;
    void RemoveData(const std::string& groupKey) override;

private:
    std::unique_ptr<QSettings> mSettings;
};
