#pragma once
// An installed preferences data store in memory, and a writer of the application preferences
// record whose capitalise switch the text objects read.

#include <map>
#include <string>

#include "Common/Prefs/KVPrefsDataStore.h"

namespace FolioTesting {

class FTMemoryPrefsDataStore : public KVPrefsDataStore {
public:
    bool GetData(const std::string& key, Bytes& out) const override;
    void SetData(const std::string& key, const Bytes& data) override { records[key] = data; }
    void RemoveData(const std::string& key) override { records.erase(key); }

    std::map<std::string, Bytes> records;
};

// Installs a memory store when made and removes it when destroyed.
class FTAppPreferencesStore {
public:
    // The record's 23 fields.
    static constexpr int kFieldCount = 23;

    FTAppPreferencesStore();
    ~FTAppPreferencesStore();
    FTAppPreferencesStore(const FTAppPreferencesStore&) = delete;
    FTAppPreferencesStore& operator=(const FTAppPreferencesStore&) = delete;

    // Stores "AppP" with the application's defaults and the switch, cut after `fields` fields;
    // the printer configuration (field 12) gets a body of that many bytes.
    void StoreRecord(bool capitalize, int fields = kFieldCount, int printerBodyBytes = 0);
    FTMemoryPrefsDataStore& Store() { return *mStore; }

private:
    FTMemoryPrefsDataStore* mStore;
};

}  // namespace FolioTesting
