#pragma once
// The Linux store of single user preferences, on QSettings.

#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceImp.h"

class QSettings;
class QString;
class QVariant;

// One view of the application's settings file. Each kind of value lives in a group of its own
// ("Bool", "Int", "String", "UInt64", "Dictionary", "WindowFrame"), so a getter sees only values
// its setter wrote and a mistyped read keeps the caller's preset; setting a key replaces a value
// of any other kind under it. Folders and files are kept as their paths in "String"; colours and
// rectangles as string dictionaries ({"red", "green", "blue"}, {"X Position", "Y Position",
// "Width", "Height"}, decimal values). Every setter and RemoveValue write the file at once and
// throw KVFileException when it cannot be written, keeping the previous file.
class KMPreference : public KVPreferenceImp {
public:
    explicit KMPreference(std::unique_ptr<QSettings> settings);
    ~KMPreference() override;
    KMPreference(const KMPreference&) = delete;
    KMPreference& operator=(const KMPreference&) = delete;

    void GetDirectorySpec(const std::string& key, KVDirectorySpec& out) const override;
    void GetFileSpec(const std::string& key, KVFileSpec& out) const override;
    void GetBool(const std::string& key, bool& out) const override;
    void GetColor(const std::string& key, KVColor& out) const override;
    void GetRect(const std::string& key, KVGenericRect<int>& out) const override;
    void GetInt(const std::string& key, std::int32_t& out) const override;
    void GetString(const std::string& key, std::string& out) const override;
    void GetDictionary(const std::string& key, KVPreferenceDictionary& out) const override;
    void GetUInt64(const std::string& key, std::uint64_t& out) const override;
    void GetWindowFrame(const std::string& key, KVGenericRect<int>& out) const override;
    bool HasValue(const std::string& key) const override;
    std::vector<std::string> GetKeysWithPrefix(const std::string& prefix) const override;

    void SetString(const std::string& key, const std::string& value) override;
    void SetDirectorySpec(const std::string& key, const KVDirectorySpec& value) override;
    void SetFileSpec(const std::string& key, const KVFileSpec& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetColor(const std::string& key, const KVColor& value) override;
    void SetRect(const std::string& key, const KVGenericRect<int>& value) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetDictionary(const std::string& key, const KVPreferenceDictionary& value) override;
    void SetUInt64(const std::string& key, std::uint64_t value) override;
    void SetWindowFrame(const std::string& key, const KVGenericRect<int>& frame) override;
    void RemoveValue(const std::string& key) override;

    // A preference key as a settings key: "%" and "/" (the group separator) are percent-coded.
    static QString EncodeKey(const std::string& key);
    // The preference key of a settings key EncodeKey made.
    static std::string DecodeKey(const QString& key);

private:
    // The value stored under `key` in the group of `kind`; invalid when there is none.
    QVariant Find(const char* kind, const std::string& key) const;
    // Removes every kind's value under `key`, stores `value` in the group of `kind`, writes the file
    // (see KMSettingsFile for a batch and a failed write).
    void Store(const char* kind, const std::string& key, const QVariant& value);

    std::unique_ptr<QSettings> mSettings;
};
