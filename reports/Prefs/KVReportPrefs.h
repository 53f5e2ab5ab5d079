#pragma once
// KVReportPrefs: what every report preference class shares, and the record machinery they use.

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "Common/Streams/KVStreamObject.h"
#include "reports/Prefs/KVReportElementPrefs.h"

class KVElementList;
class KVIStream;
class KVOStream;

// The second base of every report preference class (the first is KVReportPrefsRecord): the report's
// text formats and font. Generators and dialogs hold a preference object through this base and
// reach their own class by a checked down-cast (dynamic_cast). Each class loads its record from
// the preferences store when made and stores it again when destroyed, changed or not.
class KVReportPrefs {
public:
    KVReportPrefs() = default;
    KVReportPrefs(const KVReportPrefs&) = delete;
    KVReportPrefs& operator=(const KVReportPrefs&) = delete;
    virtual ~KVReportPrefs() = default;

    KVReportElementPrefs& GetElementPrefs() { return mElementPrefs; }
    const KVReportElementPrefs& GetElementPrefs() const { return mElementPrefs; }
    std::string GetFontName() const { return mElementPrefs.GetFontName(); }
    void SetFontName(const std::string& name) { mElementPrefs.SetFontName(name); }
    KVReportElement FindElement(int kind) const { return mElementPrefs.GetElement(kind); }

    // One value of a record, in record order: bools are 16-bit integers, integers 32-bit
    // big-endian, strings a byte count and the bytes; the element prefs, the string lists and the
    // element definitions are nested length-prefixed records.
    using Field = std::variant<bool*, std::int32_t*, std::string*, KVReportElementPrefs*,
                               std::vector<std::string>*, KVElementList*>;
    // Reads the fields in order until the record ends: fields past a shorter record keep their
    // values. Damage throws KVException "Corrupted file".
    static void ReadFields(KVIStream& stream, std::span<const Field> fields);
    static void WriteFields(KVOStream& stream, std::span<const Field> fields);
    // Loads the object from the store's record under the key (nothing stored: unchanged); damage
    // throws.
    static void Load(KVStreamObject& object, const std::string& key);
    // Stores the object under the key; a failing store is logged, never thrown (it runs from
    // destructors).
    static void Store(KVStreamObject& object, const std::string& key) noexcept;

private:
    KVReportElementPrefs mElementPrefs;
};

// The first base of a preference class over its own fields: Read and Write walk the one table
// the class gives.
class KVReportPrefsRecord : public KVStreamObject {
public:
    void Read(KVIStream& stream) override { KVReportPrefs::ReadFields(stream, GetFields()); }
    void Write(KVOStream& stream) override { KVReportPrefs::WriteFields(stream, GetFields()); }

protected:
    virtual std::vector<KVReportPrefs::Field> GetFields() = 0;
};
