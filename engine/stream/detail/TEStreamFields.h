#pragma once
// The fields of each record of the engine document stream, listed once in a table per record. The
// writer and the reader walk the same table, so a field cannot be written without being read back
// in its place, nor read where nothing was written. An entry says how the field is stored as items
// (its item kind), where it lives in the record (an accessor), in which stream versions it is
// present, and, for the few fields that are not plain values, the entry's own write and read.

#include "engine/format/TERecords.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamItems.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <type_traits>

namespace TextEngine {

struct AnchoredExclusion;
struct DocInfo;
struct Document;
struct EngineGlobals;
struct FormatRun;
struct LineRecord;
struct LinkRecord;
struct SelectionPoint;
struct StyleSheetEntry;
struct TextBlock;

// The paragraph flag of a record that saving leaves out.
inline constexpr std::uint16_t kParagraphNotStreamed = 0x200;

// Record bits that only the running engine keeps: reading clears them and writing leaves them out.
// The "not streamed" bits mark records that saving leaves out, so no record read carries them.
inline constexpr std::uint16_t kFontFlagsInMemory = kFontPrepared | kFontAltNameReported | kFontNotStreamed;
inline constexpr std::int64_t kStyleClassFlagsInMemory = kClassEmbedB | kClassNotStreamed;
inline constexpr std::uint16_t kParagraphFlagsInMemory = kParagraphNotStreamed;

// How a field's values are stored as items.
enum class FieldItem : std::uint8_t {
    kShort,        // a 16-bit number per value
    kShortAsHeld,  // a 16-bit number per value, written as held without clipping (read as kShort)
    kLong,         // a 64-bit number per value
    kLongOrBlock,  // a 64-bit number; in streams of version 65,547 an 8-byte block (ReadLongOrBlock)
    kName,         // a text block of the name's first 64 units; read back with ReadFontName
    kBytes,        // the field's bytes as one block
    kCustom,       // written and read by the entry's own functions
};

// How a field's values are laid out in memory.
enum class FieldStorage : std::uint8_t { kInt16, kUInt16, kInt64, kUInt64, kColor, kPoint, kRect, kBytes };

// Where a field's values live: `count` elements of one storage (colours, points and rectangles are
// elements of 4, 2 and 4 values). A null address stands for values the record has no place for:
// they are written as 0 and read and dropped.
struct FieldRef {
    void* at = nullptr;
    FieldStorage storage = FieldStorage::kInt64;
    std::int64_t count = 1;
};

// The storage of each type a record's number fields have; no other type is a field.
template <class T>
constexpr FieldStorage StorageOf() {
    if constexpr (std::is_same_v<T, std::int16_t>)
        return FieldStorage::kInt16;
    else if constexpr (std::is_same_v<T, std::uint16_t> || std::is_same_v<T, char16_t>)
        return FieldStorage::kUInt16;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return FieldStorage::kInt64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return FieldStorage::kUInt64;
    else if constexpr (std::is_same_v<T, Color>)
        return FieldStorage::kColor;
    else if constexpr (std::is_same_v<T, Point>)
        return FieldStorage::kPoint;
    else {
        static_assert(std::is_same_v<T, Rect>, "not a field type of the stream");
        return FieldStorage::kRect;
    }
}

template <class T>
FieldRef FieldAt(T& field) {
    return {&field, StorageOf<T>()};
}
// `count` consecutive elements from `first`.
template <class T>
FieldRef FieldSpan(T* first, std::int64_t count) {
    FieldRef ref = FieldAt(*first);
    ref.count = count;
    return ref;
}
template <class T, std::size_t N>
FieldRef FieldAt(T (&array)[N]) {
    return FieldSpan(array, static_cast<std::int64_t>(N));
}
// The bytes of any field, kept as one block.
template <class T>
FieldRef FieldBytes(T& field) {
    return {&field, FieldStorage::kBytes, static_cast<std::int64_t>(sizeof(T))};
}

// The numbers a field holds (a byte field holds none) and the one at `index`, as the record keeps it.
std::int64_t FieldNumberCount(const FieldRef& ref);
std::int64_t FieldNumber(const FieldRef& ref, std::int64_t index);
void SetFieldNumber(const FieldRef& ref, std::int64_t index, std::int64_t value);
// The bytes the field takes in the record.
std::int64_t FieldByteSize(const FieldRef& ref);

// What reading a record depends on: the stream's version decides which fields it holds, wideNames
// (attributes2 0x4000) how names are stored; doc is for entries with their own reading and may be
// null for tables without such entries. The default context reads the current version, which is
// right for the tables whose fields are the same in every version.
struct FieldContext {
    std::int64_t version = kStreamFormatVersion;
    bool wideNames = true;
    Document* doc = nullptr;
};
// The context of reading into `doc` as its settings stand.
FieldContext ReadingContext(Document* doc);

// When a present field is read.
enum class FieldReading : std::uint8_t {
    kAlways,
    // Read only when, at the first of the consecutive entries so marked, the data holds more than
    // its end marker: all of them are read, or none.
    kIfDataLeft,
    // Written, but read and dropped: the record keeps what it had.
    kDropped,
};

inline constexpr std::int64_t kEveryLaterVersion = std::numeric_limits<std::int64_t>::max();
// A number field whose whole value only the running engine keeps: it is written as 0.
inline constexpr std::int64_t kWholeValueInMemory = ~std::int64_t{0};

// One entry of a record's field table.
template <class Record>
struct StreamField {
    using WriteProc = void (*)(ItemStream* stream, const Record& record);
    using ReadProc = void (*)(ItemStream* stream, Record& record, const FieldContext& context);
    using ThenProc = void (*)(Record& record);

    FieldItem item = FieldItem::kLong;
    FieldRef (*at)(Record& record) = nullptr;  // null: `unkept` values the record has no place for
    std::int64_t unkept = 1;
    std::int64_t since = 0;                    // the first stream version holding the field
    std::int64_t before = kEveryLaterVersion;  // the first version without it
    FieldReading reading = FieldReading::kAlways;
    WriteProc write = nullptr;  // kCustom only
    ReadProc read = nullptr;    // kCustom only
    ThenProc then = nullptr;    // what follows from the field once it is read (may be null)
    std::int64_t inMemory = 0;  // bits of a number field that are not written (read as stored)

    constexpr StreamField Since(std::int64_t version) const { return With(&StreamField::since, version); }
    constexpr StreamField Before(std::int64_t version) const { return With(&StreamField::before, version); }
    constexpr StreamField Reading(FieldReading when) const { return With(&StreamField::reading, when); }
    constexpr StreamField Then(ThenProc proc) const { return With(&StreamField::then, proc); }
    constexpr StreamField WrittenWithout(std::int64_t bits) const {
        return With(&StreamField::inMemory, bits);
    }
    constexpr bool HeldIn(std::int64_t version) const { return version >= since && version < before; }
    FieldRef Values(Record& record) const {
        return at ? at(record) : FieldRef{nullptr, FieldStorage::kInt64, unkept};
    }

private:
    // This entry with one member changed (the table's entries are built from a kind by these).
    template <class Member>
    constexpr StreamField With(Member StreamField::*member, Member value) const {
        StreamField field = *this;
        field.*member = value;
        return field;
    }
};

template <class Record>
constexpr StreamField<Record> Field(FieldItem item, FieldRef (*at)(Record&)) {
    return {item, at};
}
// `count` values the record has no place for.
template <class Record>
constexpr StreamField<Record> Unkept(FieldItem item, std::int64_t count) {
    return {item, nullptr, count};
}
template <class Record>
constexpr StreamField<Record> CustomField(typename StreamField<Record>::WriteProc write,
                                          typename StreamField<Record>::ReadProc read) {
    StreamField<Record> field{FieldItem::kCustom};
    field.write = write;
    field.read = read;
    return field;
}

// A style as the stream holds it: the record and the id of its embedded object (EmbedObjectId).
struct StreamedStyle {
    StyleRecord style;
    std::int64_t embedId = 0;
};

// The tables. A block record is its own fields, then its end line as a line record. The settings
// table leaves out the leading version, which decides what the rest holds.
std::span<const StreamField<Document>> SettingsFields();
std::span<const StreamField<TextBlock>> TextBlockFields();
std::span<const StreamField<LineRecord>> LineRecordFields();
std::span<const StreamField<FormatRun>> FormatRunFields();
std::span<const StreamField<StreamedStyle>> StyleFields();
std::span<const StreamField<ParagraphRecord>> ParagraphFields();
std::span<const StreamField<TabStop>> TabStopFields();
std::span<const StreamField<FontRecord>> FontFields();
std::span<const StreamField<SelectionPoint>> SelectionPointFields();
std::span<const StreamField<AnchoredExclusion>> AnchoredExclusionFields();
std::span<const StreamField<DocInfo>> DocInfoFields();
std::span<const StreamField<EngineGlobals>> EngineSettingsFields();
std::span<const StreamField<StyleSheetEntry>> StyleSheetFields();
std::span<const StreamField<LinkRecord>> LinkFields();

// One entry's values, written (numbers without the inMemory bits) or read by their item kind (not
// kCustom).
void WriteFieldValues(ItemStream* stream, FieldItem item, const FieldRef& ref, std::int64_t inMemory = 0);
void ReadFieldValues(ItemStream* stream, FieldItem item, const FieldRef& ref, const FieldContext& context);

// Writes the fields the current stream version holds.
template <class Record>
void WriteFields(ItemStream* stream, std::span<const StreamField<Record>> fields, const Record& record) {
    // The accessors are shared with reading; writing only reads through them.
    auto& values = const_cast<Record&>(record);
    for (const StreamField<Record>& field : fields) {
        if (!field.HeldIn(kStreamFormatVersion)) continue;
        if (field.item == FieldItem::kCustom) {
            field.write(stream, record);
        } else {
            WriteFieldValues(stream, field.item, field.Values(values), field.inMemory);
        }
    }
}

// Reads the fields the context's stream version holds, in table order.
template <class Record>
void ReadFields(ItemStream* stream, std::span<const StreamField<Record>> fields, Record& record,
                const FieldContext& context) {
    bool dataLeft = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const StreamField<Record>& field = fields[i];
        if (!field.HeldIn(context.version)) continue;
        if (field.reading == FieldReading::kIfDataLeft) {
            if (i == 0 || fields[i - 1].reading != FieldReading::kIfDataLeft) dataLeft = stream->room > 1;
            if (!dataLeft) continue;
        }
        if (field.item == FieldItem::kCustom) {
            field.read(stream, record, context);
        } else {
            FieldRef ref = field.Values(record);
            if (field.reading == FieldReading::kDropped) ref.at = nullptr;
            ReadFieldValues(stream, field.item, ref, context);
        }
        if (field.then) field.then(record);
    }
}

}  // namespace TextEngine
