#pragma once
// Whole preference objects stored as binary records under four-character group keys.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"

class KVStreamObject;

// Process-wide store of preference records. Load and Save frame the object as one length-prefixed
// record (int32 body length, then the body the object writes) over a byte vector; the platform
// layer only keeps the bytes under the key (Linux: KMPrefsDataStore). Group keys in use: "FmaP"
// (font mapping), "AutO" (automatic saving). No default instance: the platform installs one.
class KVPrefsDataStore : public KVAbstractSingleton<KVPrefsDataStore> {
public:
    using Bytes = std::vector<std::uint8_t>;
    // What LoadInstalled found: no store or no record, a record read, or a damaged record.
    enum class Loaded { kNothing, kRecord, kDamaged };

    ~KVPrefsDataStore() override = default;

    // Reads the record stored under `groupKey` into `object`; answers whether data was stored.
    // With nothing (or an empty value) stored the object is left unchanged. Damaged data throws
    // KVException from the stream.
    bool Load(KVStreamObject& object, const std::string& groupKey);
    // Writes `object` as one record and stores the bytes under `groupKey` at once.
    void Save(KVStreamObject& object, const std::string& groupKey);

    // Load through the installed store, for preferences that fall back on what they hold: with
    // no store nothing is read, and damaged data (a KVException other than a failed assertion,
    // which passes on) answers kDamaged, leaving the object as far as it was read.
    static Loaded LoadInstalled(KVStreamObject& object, const std::string& groupKey);
    // Save through the installed store, if there is one; a store that cannot write (a KVException
    // other than a failed assertion) keeps its previous record.
    static void SaveInstalled(KVStreamObject& object, const std::string& groupKey);

    // The raw bytes kept under a key: false (and `out` untouched) when nothing is stored.
    virtual bool GetData(const std::string& groupKey, Bytes& out) const = 0;
    // Stores the bytes under the key and makes the change durable at once.
    virtual void SetData(const std::string& groupKey, const Bytes& data) = 0;
    virtual void RemoveData(const std::string& groupKey) = 0;
};
