/*
 * Lets a test seed and inspect preferences without touching real settings. ScopedFakePreferences
 * creates one StoredPreferences and installs a factory that holds the same shared pointer, and the
 * preference objects made by that factory hold it too. A write through one object is therefore
 * visible to later objects and to the test. The scoped object must outlive the code that loads or
 * saves, because its destructor resets the process-wide factory.
 */
#pragma once
// An in-memory preferences store for the theme tests: strings and string dictionaries, shared by
// every store the fake factory makes.

#include <map>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/Prefs/KVPreferencesFactory.h"

namespace kvthemetest {

// Strings and dictionaries live in separate maps, so one key can hold a value of each kind.
struct StoredPreferences {
    std::map<std::string, std::string> strings;
    std::map<std::string, KVPreferenceDictionary> dictionaries;
    // Counts GetDictionary calls whether or not the key exists, so a test can tell that nothing
    // was looked up.
    int dictionaryReads = 0;
};

class FakePreferenceImp : public KVPreferenceImp {
public:
    explicit FakePreferenceImp(std::shared_ptr<StoredPreferences> stored) : mStored(std::move(stored)) {}

    void GetString(const std::string& key, std::string& out) const override {
        // A missing key leaves out as the caller set it, so the caller's initial value serves as
        // the default.
        if (auto it = mStored->strings.find(key); it != mStored->strings.end()) out = it->second;
    }
    void GetDictionary(const std::string& key, KVPreferenceDictionary& out) const override {
        ++mStored->dictionaryReads;
        if (auto it = mStored->dictionaries.find(key); it != mStored->dictionaries.end()) out = it->second;
    }
    void SetString(const std::string& key, const std::string& value) override {
        mStored->strings[key] = value;
    }
    void SetDictionary(const std::string& key, const KVPreferenceDictionary& value) override {
        // Replaces the whole dictionary; entries absent from the new value are not merged in from
        // the old one.
        mStored->dictionaries[key] = value;
    }
    bool HasValue(const std::string& key) const override {
        return mStored->strings.count(key) != 0 || mStored->dictionaries.count(key) != 0;
    }
    void RemoveValue(const std::string& key) override {
        mStored->strings.erase(key);
        mStored->dictionaries.erase(key);
    }

    // Kinds the themes never use.
    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    // Leaving the out parameter alone looks to the caller like a missing key.
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetBool(const std::string&, bool&) const override {}
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string&, KVGenericRect<int>&) const override {}
    void GetInt(const std::string&, std::int32_t&) const override {}
    void GetUInt64(const std::string&, std::uint64_t&) const override {}
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    // These drop their value, so HasValue does not become true after them.
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetBool(const std::string&, bool) override {}
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string&, const KVGenericRect<int>&) override {}
    void SetInt(const std::string&, std::int32_t) override {}
    void SetUInt64(const std::string&, std::uint64_t) override {}
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}

private:
    std::shared_ptr<StoredPreferences> mStored;
};

class FakePreferencesFactory : public KVPreferencesFactory {
public:
    explicit FakePreferencesFactory(std::shared_ptr<StoredPreferences> stored) : mStored(std::move(stored)) {}
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override {
        return std::make_unique<FakePreferenceImp>(mStored);
    }
    std::string GetDomain() const override { return "test.themes"; }

private:
    std::shared_ptr<StoredPreferences> mStored;
};

// Installs a fresh fake store for the life of a test.
class ScopedFakePreferences {
public:
    ScopedFakePreferences() {
        // The member stored is declared last but is already built here, since member initializers
        // run before the constructor body.
        KVPreferencesFactory::SetInstance(std::make_unique<FakePreferencesFactory>(stored));
    }
    // No earlier factory is put back, so two of these must not overlap: the first to go would take
    // the store from the other.
    ~ScopedFakePreferences() { KVPreferencesFactory::Reset(); }
    // A copy would reset the factory on its own destruction, while the original was still in use.
    ScopedFakePreferences(const ScopedFakePreferences&) = delete;
    ScopedFakePreferences& operator=(const ScopedFakePreferences&) = delete;

    std::shared_ptr<StoredPreferences> stored = std::make_shared<StoredPreferences>();
};

}  // namespace kvthemetest
