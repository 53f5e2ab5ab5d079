#pragma once
// The Linux store of whole preference records, on QSettings.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Common/Prefs/KVPrefsDataStore.h"

class QSettings;

// Keeps each preference record as a byte array under its four-character group key ("AutO",
// "FmaP") in the application's settings file, beside the single preferences of KMPreference.
// Every change is written to the file at once, or at the end of the open KVPreferenceBatch; a
// failed write keeps the previous file and the change in memory (see KMSettingsFile).
//
// Records are read from memory: the store keeps what it read of each key, and reads the file again
// when this process changed a settings file since, or when the file's identity, size or time moved
// (looked at once a kFileCheckInterval at most, for another process writing it). A read costs
// no call to the system, though some preferences are read at every typed key.
class KMPrefsDataStore : public KVPrefsDataStore {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // How long the file is taken as unchanged by other processes after it was last looked at.
    static constexpr std::chrono::milliseconds kFileCheckInterval{1000};

    // `settingsFile` empty: the user's settings file of the application. `clock` (tests): the time
    // the file checks go by; empty: the steady clock.
    explicit KMPrefsDataStore(std::string settingsFile = {}, Clock clock = {});
    ~KMPrefsDataStore() override;

    bool GetData(const std::string& groupKey, Bytes& out) const override;
    void SetData(const std::string& groupKey, const Bytes& data) override;
    void RemoveData(const std::string& groupKey) override;

private:
    // What identifies the file's content from outside: device, inode, size and modification time.
    struct FileStamp {
        bool exists = false;
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long seconds = 0;
        long nanoseconds = 0;
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    FileStamp StampOfFile() const;
    // Reads the file again when it may have changed since the records were kept; drops them then.
    void Refresh() const;

    std::unique_ptr<QSettings> mSettings;
    std::string mPath;  // the file's path, encoded for the system
    Clock mClock;
    struct Kept {
        bool valid = false;
        std::uint64_t changes = 0;  // KMSettingsFile's change count when the file was read
        std::chrono::steady_clock::time_point checked{};
        FileStamp stamp;
        // Each key asked for since: its bytes, or none when nothing is stored under it.
        std::map<std::string, std::optional<Bytes>, std::less<>> records;
    };
    mutable Kept mKept;
};
