#pragma once
// Access to single user preferences from cross-platform code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceImp.h"

// Small value object over a platform preference store made by KVPreferencesFactory; copies share
// the store. Make one on the stack where a preference is needed. Reading is always: preset the
// default, call the getter, use the value — a missing or mistyped value leaves the preset, and no
// getter throws for a missing key. There is no cache: every object sees the latest stored value.
class KVPreferences {
public:
    // Asks the preferences factory for a new store (throws KVException when none is installed).
    KVPreferences();
    // Over a given store (tests, tools).
    explicit KVPreferences(std::shared_ptr<KVPreferenceImp> store);
    // The application's preferences; none before the platform installed the factory.
    static std::optional<KVPreferences> TryOpen();
    // The switch stored in the application's preferences; `fallback` when none is stored or no
    // preferences are installed.
    static bool GetInstalledBool(const std::string& key, bool fallback);
    // Stores the switch there; nothing when no preferences are installed.
    static void SetInstalledBool(const std::string& key, bool value);

    void GetDirectorySpec(const std::string& key, KVDirectorySpec& out) const;
    void GetFileSpec(const std::string& key, KVFileSpec& out) const;
    void GetBool(const std::string& key, bool& out) const;
    void GetColor(const std::string& key, KVColor& out) const;
    void GetRect(const std::string& key, KVGenericRect<int>& out) const;
    void GetInt(const std::string& key, std::int32_t& out) const;
    void GetString(const std::string& key, std::string& out) const;
    void GetDictionary(const std::string& key, KVPreferenceDictionary& out) const;
    void GetUInt64(const std::string& key, std::uint64_t& out) const;
    void GetWindowFrame(const std::string& key, KVGenericRect<int>& out) const;
    bool HasValue(const std::string& key) const;
    // The keys holding a value that start with `prefix`, in byte order.
    std::vector<std::string> GetKeysWithPrefix(const std::string& prefix) const;

    void SetDirectorySpec(const std::string& key, const KVDirectorySpec& value);
    // Skipped by the store when the file does not exist.
    void SetFileSpec(const std::string& key, const KVFileSpec& value);
    void SetBool(const std::string& key, bool value);
    void SetColor(const std::string& key, const KVColor& value);
    void SetRect(const std::string& key, const KVGenericRect<int>& value);
    void SetInt(const std::string& key, std::int32_t value);
    void SetString(const std::string& key, const std::string& value);
    void SetString(const std::string& key, const char* value);
    void SetDictionary(const std::string& key, const KVPreferenceDictionary& value);
    void SetUInt64(const std::string& key, std::uint64_t value);
    void SetWindowFrame(const std::string& key, const KVGenericRect<int>& frame);
    void RemoveValue(const std::string& key);

private:
    std::shared_ptr<KVPreferenceImp> mImp;
};
