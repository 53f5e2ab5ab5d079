/*
 * Turns embedded objects into key-20 records and back. Writing walks the style table, picks each
 * streamed object once and follows its chain, emitting fixed fields, then data shaped by the
 * object's type, then whatever the callback appended. Reading takes the items in that same order,
 * so a write helper and its read counterpart have to change together; the stream version in word1
 * and the record's own version decide which items to expect. An object is then given to the styles
 * whose entry in embedIds matches, so styles and ids must be read first. Between records
 * embedChainTail remembers the last object kept, which makes the order of records significant.
 */
#include "engine/stream/TEEmbedStream.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocument.h"
#include "engine/embed/TEDrawingDataStream.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedStyle.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEStream.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace TextEngine {
namespace {

// Streams below this version carry neither a record version nor a frame block.
constexpr std::int64_t kVersionWithRecordVersion = 0x1000C;
// Streams below this version have no flag for a second data block, so none is read from them.
constexpr std::int64_t kVersionWithData2 = 0x20000;
constexpr std::int64_t kFrameBytes = 16;
constexpr std::int64_t kTypeAreaUnits = kEmbedTypeAreaBytes / 2;

// The fields some types keep in their type area. The unused words stand where padding would,
// so that copying a record copies every byte of the area it covers.
struct ExtraFields {
    std::int16_t words[2] = {};
    std::int16_t unused[2] = {};
    std::int64_t longs[2] = {};
    Rect rect{};
    std::int64_t value = 0;
    std::int16_t moreWords[4] = {};
    std::int16_t lastWords[2] = {};
    std::int16_t unusedTail[2] = {};
};
// 4 + 4 + 16 + 32 + 8 + 8 + 4 + 4 bytes: with a 32-byte Rect the members fill the struct without
// padding. The struct is copied straight over the type area, so moving a member changes which
// bytes it stands for.
static_assert(sizeof(ExtraFields) == 80);

// In the stream the number comes before the words here, the reverse of SmallValues; both follow
// their member order.
struct LineValues {
    std::int64_t value = 0;
    std::int16_t words[2] = {};
    std::int16_t unused[2] = {};
};
static_assert(sizeof(LineValues) == 16);

// The four words fill 8 bytes, so value is aligned without padding and the struct covers 16 bytes
// of the type area.
struct SmallValues {
    std::int16_t words[4] = {};
    std::int64_t value = 0;
};

// Goes to the stream as raw bytes, so member order and sizes are part of the format. The reserved
// word fills bytes 6 and 7, which would otherwise be padding in front of the 8-byte color.
struct FrameBlock {
    std::uint16_t type = 0;
    std::uint16_t kind = 0;
    std::int16_t width = 0;
    std::int16_t reserved = 0;
    std::int64_t color = 0;
};
static_assert(sizeof(FrameBlock) == kFrameBytes);

// What follows the fixed fields for a type.
enum class DataForm {
    kNone,
    kPixelMap,
    kRegion,
    kNumber,
    kExtraAndBytes,
    kBytes,
    kExtraAndElements,
    kExtraAndBoth,
    kText,
    kExtraOnly,
    kLineValues,
    kSmallValues
};

// WriteData and ReadData both switch on this answer, so moving a type to another form changes both
// directions at once and makes records already stored with that type unreadable. A type not listed
// has no items beyond the fixed fields.
DataForm DataFormOf(std::int64_t type) {
    switch (type) {
        case kEmbedPixelMap:
            return DataForm::kPixelMap;
        case kEmbedRegion:
            return DataForm::kRegion;
        case kEmbedNumber:
            return DataForm::kNumber;
        case kEmbedPicture:
            return DataForm::kExtraAndBytes;
        case kEmbedReference:
            return DataForm::kBytes;
        case kEmbedElementList:
            return DataForm::kExtraAndElements;
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
            return DataForm::kExtraAndBoth;
        case kEmbedLabelText:
        case kEmbedBytes:
        case kEmbedCountedText:
        case 28:
        case 29:
        case kEmbedRecords:
            return DataForm::kText;
        case 21:
        case 22:
            return DataForm::kExtraOnly;
        case kEmbedLineValues:
        case kEmbedLineValues2:
            return DataForm::kLineValues;
        case kEmbedSmallValues:
            return DataForm::kSmallValues;
        default:
            return DataForm::kNone;
    }
}

// Copies instead of casting, so neither alignment nor aliasing of the byte area matters. T must be
// trivially copyable and no larger than the type area, because the length is taken from T alone.
template <class T>
T TypeAreaAs(const EmbedObject& object) {
    T value;
    std::memcpy(&value, object.typeArea, sizeof(value));
    return value;
}

// Replaces only the first sizeof(T) bytes; with LineValues the bytes from 16 on keep what the raw
// type area block put there.
template <class T>
void SetTypeArea(EmbedObject* object, const T& value) {
    std::memcpy(object->typeArea, &value, sizeof(value));
}

// Does not return. Raised inside ReadObject's Protect call, the failure comes back there as a
// status, and the half-read object is disposed of before the failure is raised again.
[[noreturn]] void Damaged(Document* doc) {
    RaiseFailure(doc->globals->memory, kNotEngineStream, nullptr);
}

// ---- Writing -------------------------------------------------------------------------------

void WriteExtraFields(ItemStream* s, const EmbedObject& object) {
    // Writes every group whatever the object's recordVersion, while ReadExtraFields picks groups
    // by that number.
    const ExtraFields extra = TypeAreaAs<ExtraFields>(object);
    WriteNumberArray(s, extra.words, 2, kShortKind);
    WriteNumberArray(s, extra.longs, 2, kLongKind);
    WriteRect(s, extra.rect);
    WriteNumber(s, kItemLong, extra.value);
    WriteNumberArray(s, extra.moreWords, 4, kShortKind);
    WriteNumberArray(s, extra.lastWords, 2, kShortKind);
}

// Reached only when the object's first block has bytes, the same test that sets the flag in the
// fixed fields. The reader skips its whole data step on that flag, so the two tests must stay
// equal.
void WriteData(ItemStream* s, const EmbedObject& object) {
    switch (DataFormOf(object.Type())) {
        case DataForm::kPixelMap:
            WriteExtraFields(s, object);
            WritePixelMap(s, object.data, object.data2);
            break;
        case DataForm::kRegion:
            WriteRegion(s, object.data);
            break;
        case DataForm::kNumber: {
            std::int64_t number = 0;
            // A block shorter than 8 bytes is written as 0 instead of being left out, since the
            // reader expects one number here.
            if (object.data && GetByteSize(object.data) >= 8) GetRecord(object.data, 0, &number);
            WriteNumber(s, kItemLong, number);
            break;
        }
        case DataForm::kExtraAndBytes:
            WriteExtraFields(s, object);
            WriteMemoryBlock(s, object.data);
            break;
        case DataForm::kBytes:
            WriteMemoryBlock(s, object.data);
            break;
        case DataForm::kExtraAndElements:
            WriteExtraFields(s, object);
            WriteElementList(s, object.data);
            break;
        case DataForm::kExtraAndBoth:
            WriteExtraFields(s, object);
            // These types differ from the text form only by the extra fields in front; the two
            // blocks are written by the shared code below.
            [[fallthrough]];
        case DataForm::kText:
            WriteMemoryBlock(s, object.data);
            WriteMemoryBlock(s, object.data2);
            break;
        case DataForm::kExtraOnly:
            WriteExtraFields(s, object);
            break;
        case DataForm::kLineValues: {
            const LineValues values = TypeAreaAs<LineValues>(object);
            WriteNumber(s, kItemLong, values.value);
            WriteNumberArray(s, values.words, 2, kShortKind);
            break;
        }
        case DataForm::kSmallValues: {
            const SmallValues values = TypeAreaAs<SmallValues>(object);
            WriteNumberArray(s, values.words, 4, kShortKind);
            WriteNumber(s, kItemLong, values.value);
            break;
        }
        case DataForm::kNone:
            break;
    }
}

// An empty block counts as absent. ReadAnnouncedBlock treats a length of 0 as damage, so
// announcing an empty block would make the record unreadable.
bool HasBytes(MemoryRef ref) {
    return ref != nullptr && GetByteSize(ref) > 0;
}

// The order of the items is the format: PeekType counts on the type being the third number.
void WriteFixedFields(ItemStream* s, const EmbedObject& object, std::int64_t id) {
    WriteNumber(s, kItemLong, id);
    WriteNumber(s, kItemShort, object.recordVersion);
    WriteNumber(s, kItemLong, static_cast<std::int64_t>(object.typeAndFlags));
    // value2 goes before value; ReadFixedFields lists the fields in the same order.
    for (std::int64_t value : {object.width, object.height, object.descent, object.value2, object.value})
        WriteNumber(s, kItemLong, value);
    WriteNumber(s, kItemLong, object.refCon);
    // The references mean nothing outside this process, so only their presence is stored, as 1 or
    // 0.
    WriteNumber(s, kItemLong, HasBytes(object.data) ? 1 : 0);
    WriteNumber(s, kItemLong, HasBytes(object.data2) ? 1 : 0);
    const std::int16_t insets[4] = {object.insetTop, object.insetBottom, object.insetLeft, object.insetRight};
    WriteNumberArray(s, insets, 4, kShortKind);
    WriteText(s, reinterpret_cast<const char16_t*>(object.typeArea), kEmbedTypeAreaBytes);
    const FrameBlock frame{object.frameType, object.frameKind, object.frameWidth, 0, object.frameColor};
    WriteBytes(s, &frame, sizeof(frame));
}

// Lends the callback an empty byte block to fill and disposes of it afterwards, so the callback
// must not keep the reference.
void WriteCallbackExtra(Document* doc, ItemStream* s, MemoryRef object) {
    MemoryRef extra = NewMemory(doc->globals->memory, 1, 0, 16, ClearMode::kKeep);
    const std::int64_t append =
        CallEmbedProc(doc, nullptr, object, nullptr, kEmbedVerbWriteExtra, extra, nullptr);
    // Needs both a non-zero answer and at least one byte: bytes left behind with an answer of 0
    // are dropped.
    if (append != 0 && GetRecordCount(extra) > 0) WriteMemoryBlock(s, extra);
    DisposeMemory(extra);
}

// ---- Reading -------------------------------------------------------------------------------

bool Since(const Document* doc, std::int64_t version) {
    // word1 holds the version of the stream being read until FinishRead overwrites it with the
    // current one, so this test has meaning only during reading.
    return doc->word1 >= version;
}

// Starts from the raw bytes ReadTypeArea has already stored, so groups that an older record lacks
// keep those bytes. A version 4 record, for example, reads everything up to moreWords and leaves
// lastWords alone; below version 3 nothing is read. The record version must therefore be set
// before this runs.
void ReadExtraFields(ItemStream* s, EmbedObject* object) {
    ExtraFields extra = TypeAreaAs<ExtraFields>(*object);
    if (object->recordVersion >= 3) {
        ReadNumberArray(s, extra.words, 2, kShortKind);
        ReadNumberArray(s, extra.longs, 2, kLongKind);
        ReadRect(s, &extra.rect);
    }
    if (object->recordVersion >= 4) {
        extra.value = ReadNumber(s);
        ReadNumberArray(s, extra.moreWords, 4, kShortKind);
    }
    if (object->recordVersion >= 5) ReadNumberArray(s, extra.lastWords, 2, kShortKind);
    SetTypeArea(object, extra);
}

// A block into a new reference of recordSize-byte records; null when none is announced.
MemoryRef ReadAnnouncedBlock(Document* doc, ItemStream* s, bool announced, std::int16_t recordSize) {
    if (!announced) return nullptr;
    const std::uint8_t* bytes = nullptr;
    const std::int64_t length = PeekBlock(s, &bytes);
    // The length is checked before anything is allocated or consumed. With 2-byte records, 6 bytes
    // pass as three records, while 7 leave a remainder and count as damage.
    if (length <= 0 || length % recordSize != 0) Damaged(doc);
    MemoryRef ref = NewMemory(doc->globals->memory, recordSize, 0, 0, ClearMode::kClear);
    ReadBlock(s, ref);
    return ref;
}

// Runs after the fixed fields, which supply the record version and the type area it builds on.
// Blocks are stored in the object as soon as they are read, so a failure at a later item leaves
// them with the object that ReadObject disposes of.
void ReadData(Document* doc, ItemStream* s, EmbedObject* object, bool hasData2) {
    const std::int64_t type = object->Type();
    // Matters for the text form only: kEmbedBytes holds single bytes, the other types of that form
    // 2-byte units, for which an odd length is refused.
    const std::int16_t unitSize = type == kEmbedBytes ? 1 : 2;
    switch (DataFormOf(type)) {
        case DataForm::kPixelMap:
            ReadExtraFields(s, object);
            // The pixel map reader fills data2 itself, so hasData2 is not consulted for this form.
            object->data = ReadPixelMap(s, &object->data2);
            break;
        case DataForm::kRegion:
            object->data = ReadRegion(s);
            break;
        case DataForm::kNumber: {
            const std::int64_t number = ReadNumber(s);
            // Rebuilt as one 8-byte record, the form from which WriteData takes the number.
            object->data = NewMemoryFromBytes(doc->globals->memory, &number, 1, sizeof(number));
            break;
        }
        case DataForm::kExtraAndBytes:
            ReadExtraFields(s, object);
            // Passed as true because the caller comes here only when the first block was
            // announced; a missing or empty block is then damage.
            object->data = ReadAnnouncedBlock(doc, s, true, 1);
            break;
        case DataForm::kBytes:
            object->data = ReadAnnouncedBlock(doc, s, true, 1);
            break;
        case DataForm::kExtraAndElements:
            ReadExtraFields(s, object);
            object->data = ReadElementList(s);
            break;
        case DataForm::kExtraAndBoth:
            ReadExtraFields(s, object);
            object->data = ReadAnnouncedBlock(doc, s, true, 1);
            object->data2 = ReadAnnouncedBlock(doc, s, hasData2, 1);
            break;
        case DataForm::kText:
            object->data = ReadAnnouncedBlock(doc, s, true, unitSize);
            object->data2 = ReadAnnouncedBlock(doc, s, hasData2, unitSize);
            break;
        case DataForm::kExtraOnly:
            ReadExtraFields(s, object);
            break;
        case DataForm::kLineValues: {
            LineValues values;
            values.value = ReadNumber(s);
            ReadNumberArray(s, values.words, 2, kShortKind);
            SetTypeArea(object, values);
            break;
        }
        case DataForm::kSmallValues: {
            SmallValues values;
            ReadNumberArray(s, values.words, 4, kShortKind);
            values.value = ReadNumber(s);
            SetTypeArea(object, values);
            break;
        }
        case DataForm::kNone:
            break;
    }
}

// The type area's text block: an order marker in front is removed (the text byte-swapped when it
// is the foreign one); at most the area's bytes are kept.
void ReadTypeArea(ItemStream* s, EmbedObject* object) {
    // One unit longer than the area, so that a full area still fits behind an order marker. With
    // the marker removed the remaining units fill the area exactly; without one, the surplus unit
    // is cut off by the minimum below.
    char16_t units[kTypeAreaUnits + 1] = {};
    const std::int64_t consumed = ReadBytes(s, units, sizeof(units));
    if (consumed == 0) return;
    // Counts the whole buffer, not the units received: the buffer starts zeroed, so a short block
    // clears the rest of the area.
    std::int64_t count = kTypeAreaUnits + 1;
    if (units[0] == kByteOrderMark || units[0] == kSwappedByteOrderMark)
        count = NormalizeStoredChars(units, count, SwapBytes::kNo);
    std::memcpy(object->typeArea, units,
                static_cast<std::size_t>(std::min<std::int64_t>(count, kTypeAreaUnits)) * 2);
}

// The values that steer the rest of the read but have no place in the object: the id selects the
// styles or the chain, the flags decide which blocks follow.
struct FixedFields {
    std::int64_t id = 0;
    bool hasData = false;
    bool hasData2 = false;
};

FixedFields ReadFixedFields(Document* doc, ItemStream* s, EmbedObject* object) {
    FixedFields fixed;
    fixed.id = ReadNumber(s);
    // Version 0 for older streams makes ReadExtraFields skip all of its groups.
    object->recordVersion =
        Since(doc, kVersionWithRecordVersion) ? static_cast<std::int16_t>(ReadNumber(s)) : 0;
    const std::uint64_t type = object->typeAndFlags & kEmbedTypeMask;
    const std::uint64_t read = static_cast<std::uint64_t>(ReadNumber(s));
    // The object was created for the type PeekType found, so a different type here would not fit
    // it. Once the types agree, the whole word is taken, flags included.
    if ((read & kEmbedTypeMask) != type) Damaged(doc);
    object->typeAndFlags = read;
    for (std::int64_t* field :
         {&object->width, &object->height, &object->descent, &object->value2, &object->value})
        *field = ReadNumber(s);
    object->refCon = ReadNumber(s);
    fixed.hasData = ReadNumber(s) != 0;
    // The version test has to come first: it keeps ReadNumber from running on an older stream,
    // where it would consume an item belonging to the insets.
    fixed.hasData2 = Since(doc, kVersionWithData2) && ReadNumber(s) != 0;
    std::int16_t insets[4] = {};
    ReadNumberArray(s, insets, 4, kShortKind);
    object->insetTop = insets[0];
    object->insetBottom = insets[1];
    object->insetLeft = insets[2];
    object->insetRight = insets[3];
    ReadTypeArea(s, object);
    if (Since(doc, kVersionWithRecordVersion)) {
        FrameBlock frame;
        ReadBytes(s, &frame, sizeof(frame));
        object->frameType = frame.type;
        object->frameKind = frame.kind;
        object->frameWidth = frame.width;
        object->frameColor = frame.color;
    }
    return fixed;
}

// The type is the third number of the record (after the id and, in newer streams, the version).
std::int64_t PeekType(Document* doc, MemoryRef data) {
    // Uses a scope of its own and starts at 0, as ReadObject does again later. The type is needed
    // ahead of the full read because NewEmbedObject takes it.
    ItemStreamScope scope(data, 0);
    ReadNumber(scope.Get());
    if (Since(doc, kVersionWithRecordVersion)) ReadNumber(scope.Get());
    return ReadNumber(scope.Get()) & static_cast<std::int64_t>(kEmbedTypeMask);
}

EmbedProc ReadCallback(const Document* doc) {
    return doc->globals->embedProc ? doc->globals->embedProc : &DefaultEmbedProc;
}

void AttachToStyle(Document* doc, MemoryRef object, StyleRecord* style) {
    EmbedObject record;
    GetRecord(object, 0, &record);
    // One use per style: an object named by three styles ends with three uses from here.
    ++EmbedLock(object)->useCount;
    style->embedRef = object;
    style->classFlags |= kEmbedClassResolved;
    // The two-unit form is chosen only when all three tests fail: no keep flag, not text-like, and
    // charUnitsMinusOne equal to 1, meaning two units.
    const bool plainInfo =
        (style->classFlags & kEmbedClassKeepCharInfo) || record.IsTextLike() || style->charUnitsMinusOne != 1;
    InstallEmbedStyleProcs(doc, style, plainInfo ? EmbedCharInfo::kDefault : EmbedCharInfo::kTwoUnits);
    style->procs.checkInsertion = &EmbedDetachStyle;
    SetStyleEmbedCallback(style, ReadCallback(doc));
}

// Gives the object to every style read with its id; answers how many took it.
std::int64_t ResolveStyles(Document* doc, MemoryRef object, std::int64_t id) {
    if (doc->embedIds == nullptr || doc->styles == nullptr || id <= 0) return 0;
    // The index runs through both tables, so the shorter one sets the limit.
    const std::int64_t count = std::min(GetRecordCount(doc->embedIds), GetRecordCount(doc->styles));
    MemoryLock idLock(doc->embedIds);
    MemoryLock styleLock(doc->styles);
    const auto* ids = idLock.As<std::int64_t>();
    auto* styles = styleLock.As<StyleRecord>();
    std::int64_t resolved = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        StyleRecord* style = &styles[i];
        // A resolved style keeps its first object; a second record with the same id finds no style
        // left and is dropped by ReadEmbedKey.
        if (ids[i] != id || (style->classFlags & kEmbedClassResolved)) continue;
        AttachToStyle(doc, object, style);
        // The callback gets a copy of the running count, 1 for the first style, 2 for the next, so
        // writing through the pointer cannot alter the answer.
        std::int64_t running = ++resolved;
        CallEmbedProc(doc, StyleEmbedCallback(*style), object, style, kEmbedVerbAttached, &running, nullptr);
    }
    return resolved;
}

// Chains the object after the previously read one; answers false when there is none.
bool ChainObject(Document* doc, MemoryRef object) {
    // The tail is null before any object has been kept and after one was dropped, so the chain of
    // a dropped object is dropped too instead of landing on an earlier object.
    MemoryRef tail = doc->embedChainTail;
    if (tail == nullptr) return false;
    EmbedLock(tail)->next = object;
    doc->embedChainTail = object;
    return true;
}

MemoryRef ReadObject(Document* doc, MemoryRef data, std::int64_t* outId) {
    const std::int64_t type = PeekType(doc, data);
    // Created outside Protect so that the failure path below still has the reference to dispose
    // of.
    MemoryRef object = NewEmbedObject(doc->globals->memory, type, nullptr, 0, 0, 0, 0, StartUse::kNo);
    const Status status = Protect(doc->globals->memory, [&] {
        ItemStreamScope scope(data, 0);
        ItemStream* s = scope.Get();
        {
            // The inner block ends this lock before the callback runs on the object.
            EmbedLock record(object);
            const FixedFields fixed = ReadFixedFields(doc, s, &*record);
            if (fixed.hasData) ReadData(doc, s, &*record, fixed.hasData2);
            *outId = fixed.id;
        }
        // What the callback appended on writing comes back as the block after the engine's fields.
        EmbedExtraBytes extra;
        extra.count = PeekBlock(s, &extra.bytes);
        // No style is passed, because the object is attached to styles only after this function
        // returns.
        CallEmbedProc(doc, ReadCallback(doc), object, nullptr, kEmbedVerbReadExtra, &extra, nullptr);
    });
    if (status != kNoFailure) {
        DisposeEmbedObject(object);
        RaiseFailure(doc->globals->memory, status, nullptr);
    }
    return object;
}

}  // namespace

// A null callback is stored as it is; ReadCallback puts DefaultEmbedProc in its place when an
// object is read.
void InstallEmbedSupport(EngineGlobals* globals, EmbedProc callback, EmbedReadNotifyProc notify) {
    globals->embedProc = callback;
    globals->embedReadNotify = notify;
    SetKeyHandler(globals, kEmbedKey, &ReadEmbedKey, nullptr, nullptr, nullptr);
}

void WriteEmbedItems(Document* doc, ItemStream* stream, MemoryRef object, std::int64_t id) {
    EmbedObject record;
    GetRecord(object, 0, &record);
    WriteFixedFields(stream, record, id);
    if (HasBytes(record.data)) WriteData(stream, record);
    // Must stay last: the reader hands the callback whatever block follows the engine's own items.
    WriteCallbackExtra(doc, stream, object);
}

Status WriteEmbedKey(Document* doc, MemoryRef object, std::int64_t id, StreamProc proc, void* reference,
                     std::int64_t* position) {
    MemoryGlobals* memory = doc->globals->memory;
    MemoryRef output = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
    Status result = kNoFailure;
    const Status failure = Protect(memory, [&] {
        // An object written with id 3 that has two more behind it gives records with ids 3, -1 and
        // -1. The walk ends at a null next or at the first status that is not kNoFailure.
        for (MemoryRef current = object; current && result == kNoFailure;) {
            // One buffer serves the whole chain, so it is emptied before each record.
            SetRecordCount(output, 0);
            {
                ItemStreamScope scope(output, 0);
                WriteEmbedItems(doc, scope.Get(), current, current == object ? id : kChainedObjectId);
                // The items must be finished and the scope closed before the buffer is locked and
                // its length taken for the record.
                FinishItems(scope.Get());
            }
            MemoryLock bytes(output);
            result = WriteKeyRecord(doc->self, kEmbedKey, bytes.Data(), GetRecordCount(output), 0, proc, proc,
                                    position, reference);
            EmbedObject record;
            GetRecord(current, 0, &record);
            current = record.next;
        }
    });
    // Placed after Protect, so the buffer is released on a raised failure as well.
    DisposeMemory(output);
    return failure != kNoFailure ? failure : result;
}

Status WriteAllEmbeds(MemoryRef document, StreamProc proc, void* reference, std::int64_t* position) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->styles == nullptr) return kNoFailure;
    // Each object once, with the id of the first style naming it (EmbedObjectId, as the styles
    // were written), when a style that is written holds it.
    std::unordered_map<MemoryRef, std::int64_t> ids;
    std::unordered_set<MemoryRef> written;
    for (std::int64_t i = 0, n = GetRecordCount(doc->styles); i < n; ++i) {
        StyleRecord style;
        GetRecord(doc->styles, i, &style);
        if (style.embedRef == nullptr) continue;
        // The id is the position of the first style holding the object, counted from 1; emplace
        // leaves an existing entry alone. It is noted before the streaming test: if styles 0 and 2
        // hold an object and style 0 is not streamed, the object is written at style 2 with id 1.
        const std::int64_t id = ids.emplace(style.embedRef, i + 1).first->second;
        // The flag is tested first, so a style that is not streamed does not mark its object as
        // written and a later style can still bring it out.
        if ((style.classFlags & kClassNotStreamed) || !written.insert(style.embedRef).second) continue;
        const Status status = WriteEmbedKey(doc, style.embedRef, id, proc, reference, position);
        if (status != kNoFailure) return status;
    }
    return kNoFailure;
}

// Returns 1 on every normal path, including a dropped object; damage leaves as a raised failure
// instead.
std::int16_t ReadEmbedKey(Document* doc, std::int16_t, MemoryRef data, std::int64_t*, void*, std::int64_t*) {
    if (doc == nullptr || data == nullptr || GetRecordCount(data) == 0) return 1;
    std::int64_t id = 0;
    MemoryRef object = ReadObject(doc, data, &id);
    if (id == kChainedObjectId) {
        if (!ChainObject(doc, object)) DisposeEmbedObject(object);
        return 1;
    }
    // An object no style was read with stays attached to none: it goes at once.
    if (ResolveStyles(doc, object, id) == 0) {
        doc->embedChainTail = nullptr;
        DisposeEmbedObject(object);
        return 1;
    }
    doc->embedChainTail = object;
    // Later writes put out the full set of extra fields, so the version stored beside them must no
    // longer be that of the older record.
    EmbedLock(object)->recordVersion = kEmbedRecordVersion;
    // Comes once styles, tail and version are set. The object's chain is not there yet, as its
    // records follow this one.
    if (doc->globals->embedReadNotify) doc->globals->embedReadNotify(doc, object, 1);
    return 1;
}

}  // namespace TextEngine
