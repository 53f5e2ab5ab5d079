#pragma once
// The platform's store of single user preferences, behind KVPreferences.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"

class KVColor;
class KVDirectorySpec;
class KVFileSpec;

// A string table stored under one preference key.
using KVPreferenceDictionary = std::map<std::string, std::string>;

// Abstract store of the user's preferences of the application's domain. Keys are UTF-8.
// Rules every implementation keeps: a getter changes its out value only when the store holds a
// value of the expected kind under the key (callers preset their defaults); every setter and
// RemoveValue store at once and make the change durable (inside a KVPreferenceBatch: when it
// ends); folders and files are kept as their paths, and a file only when it exists.
class KVPreferenceImp {
public:
    virtual ~KVPreferenceImp() = default;

    virtual void GetDirectorySpec(const std::string& key, KVDirectorySpec& out) const = 0;
    virtual void GetFileSpec(const std::string& key, KVFileSpec& out) const = 0;
    virtual void GetBool(const std::string& key, bool& out) const = 0;
    virtual void GetColor(const std::string& key, KVColor& out) const = 0;
    virtual void GetRect(const std::string& key, KVGenericRect<int>& out) const = 0;
    virtual void GetInt(const std::string& key, std::int32_t& out) const = 0;
    virtual void GetString(const std::string& key, std::string& out) const = 0;
    virtual void GetDictionary(const std::string& key, KVPreferenceDictionary& out) const = 0;
    // An 8-byte value kept as its bytes.
    virtual void GetUInt64(const std::string& key, std::uint64_t& out) const = 0;
    // A window frame (points, screen coordinates) kept with the frame of the screen holding it.
    virtual void GetWindowFrame(const std::string& key, KVGenericRect<int>& out) const = 0;
    // True when the store holds a value of any kind under the key.
    virtual bool HasValue(const std::string& key) const = 0;
    // Every key that holds a value of any kind and starts with `prefix`, each once, in byte order
    // ("" lists them all). A store that cannot list its keys answers none.
    virtual std::vector<std::string> GetKeysWithPrefix(const std::string& /*prefix*/) const { return {}; }

    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetDirectorySpec(const std::string& key, const KVDirectorySpec& value) = 0;
    // Skipped when the file does not exist.
    virtual void SetFileSpec(const std::string& key, const KVFileSpec& value) = 0;
    virtual void SetBool(const std::string& key, bool value) = 0;
    virtual void SetColor(const std::string& key, const KVColor& value) = 0;
    virtual void SetRect(const std::string& key, const KVGenericRect<int>& value) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void SetDictionary(const std::string& key, const KVPreferenceDictionary& value) = 0;
    virtual void SetUInt64(const std::string& key, std::uint64_t value) = 0;
    virtual void SetWindowFrame(const std::string& key, const KVGenericRect<int>& frame) = 0;
    virtual void RemoveValue(const std::string& key) = 0;
};
