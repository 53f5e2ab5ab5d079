#include "engine/stream/TEStreamItems.h"

#include "engine/core/TEFailure.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

// Growth of a writing stream's buffer (free bytes wanted, bytes added).
constexpr std::int64_t kNumberRoom = 10;
constexpr std::int64_t kNumberGrowth = 300;
constexpr std::int64_t kBlockRoom = 11;
constexpr std::int64_t kBlockGrowth = 311;
constexpr std::int64_t kTextRoom = 13;
constexpr std::int64_t kTextGrowth = 313;
// More digits than a 64-bit value can have mark a damaged number.
constexpr std::int64_t kMaxDigits = 16;

// ---- Shared helpers ----

MemoryGlobals* GlobalsOf(const ItemStream* stream) {
    return GetMemoryGlobals(stream->buffer);
}

[[noreturn]] void Damaged(const ItemStream* stream) {
    RaiseFailure(GlobalsOf(stream), kNotEngineStream, stream->buffer);
}

[[noreturn]] void PastEnd(const ItemStream* stream) {
    RaiseFailure(GlobalsOf(stream), kEndOfFile, stream->buffer);
}

bool IsTypeByte(std::uint8_t byte) {
    switch (byte) {
        case kItemBlock:
        case kItemShort:
        case kItemLong:
        case kItemEnd:
        case kItemRepeatBit | kItemShort:
        case kItemRepeatBit | kItemLong:
        case kItemRepeatBit | kItemCountedBit | kItemShort:
        case kItemRepeatBit | kItemCountedBit | kItemLong:
            return true;
        default:
            return false;
    }
}

bool IsRepeatByte(std::uint8_t byte) {
    return byte == (kItemRepeatBit | kItemShort) || byte == (kItemRepeatBit | kItemLong);
}

std::int64_t NumberSize(std::int16_t type) {
    return type == kItemShort ? 2 : 8;
}

std::int64_t BufferBytes(MemoryRef ref) {
    return ref ? RecordBytes(GetRecordSize(ref), GetRecordCount(ref)) : 0;
}

void Advance(ItemStream* stream, std::int64_t bytes) {
    stream->cursor += bytes;
    stream->room -= bytes;
    stream->position += bytes;
}

// ---- Decoding ----

enum class ItemKind { kNone, kNumber, kRepeat, kBlock, kEnd };

struct Item {
    ItemKind kind = ItemKind::kNone;
    std::int16_t type = 0;                // low four bits of the type byte
    std::int64_t size = 0;                // bytes the item takes
    std::int64_t value = 0;               // numbers
    std::int64_t repeats = 0;             // numbers: how many values the item stands for
    const std::uint8_t* bytes = nullptr;  // blocks
    std::int64_t length = 0;              // blocks
};

// Unsigned hexadecimal digits at p: answers the digit count; damaged when there are none or too many.
std::int64_t ParseDigits(const ItemStream* stream, const std::uint8_t* p, std::int64_t room,
                         std::int64_t* value) {
    std::int64_t used = ParseHex(p, room, value);
    const std::int64_t digits = used - (used > 0 && p[0] == '-' ? 1 : 0);
    if (digits <= 0 || digits > kMaxDigits) Damaged(stream);
    return used;
}

Item DecodeBlock(const ItemStream* stream, const std::uint8_t* p, std::int64_t room) {
    Item item;
    if (room > 1 && p[1] == '-') Damaged(stream);
    std::int64_t at = 1 + ParseDigits(stream, p + 1, room - 1, &item.length);
    if (at >= room) PastEnd(stream);
    if (p[at] != kBlockSeparator) Damaged(stream);
    ++at;
    if (item.length < 0 || item.length > room - at) PastEnd(stream);
    item.kind = ItemKind::kBlock;
    item.bytes = p + at;
    item.size = at + item.length;
    return item;
}

// A number or repeat item at p: its kind, the number type of its type byte, one value.
Item NumberItem(ItemKind kind, const std::uint8_t* p) {
    Item item;
    item.kind = kind;
    item.type = p[0] & 0x0F;
    item.repeats = 1;
    return item;
}

Item DecodeRepeat(const ItemStream* stream, const std::uint8_t* p, std::int64_t room) {
    Item item = NumberItem(ItemKind::kRepeat, p);
    item.size = 1;
    if (p[0] & kItemCountedBit) {
        if (room < 2) PastEnd(stream);
        if (p[1] < kMinCountedRepeat || p[1] > kMaxCountedRepeat) Damaged(stream);
        item.repeats = p[1];
        item.size = 2;
    }
    return item;
}

Item DecodeNumber(const ItemStream* stream, const std::uint8_t* p, std::int64_t room) {
    Item item = NumberItem(ItemKind::kNumber, p);
    item.size = 1 + ParseDigits(stream, p + 1, room - 1, &item.value);
    // The digits end at the next type byte; anything else there is damage.
    if (item.size < room && !IsTypeByte(p[item.size])) Damaged(stream);
    return item;
}

// The item at p with `room` bytes of data; raises for damage. Reads nothing beyond p + room.
Item Decode(const ItemStream* stream, const std::uint8_t* p, std::int64_t room) {
    if (room <= 0 || p == nullptr) return Item{};
    const std::uint8_t type = p[0];
    if (!IsTypeByte(type)) Damaged(stream);
    if (type == kItemEnd) return Item{ItemKind::kEnd, 0, 1};
    if (type == kItemBlock) return DecodeBlock(stream, p, room);
    if (type & kItemRepeatBit) return DecodeRepeat(stream, p, room);
    return DecodeNumber(stream, p, room);
}

// The block at the read position, or an item of another kind (nothing is consumed).
Item NextBlock(ItemStream* stream) {
    if (stream->pendingRepeats > 0) return Item{};
    Item item = Decode(stream, stream->cursor, stream->room);
    return item.kind == ItemKind::kBlock ? item : Item{};
}

// Consumes the block item at the read position.
void TakeBlock(ItemStream* stream, const Item& block) {
    stream->unpackedSize += block.length;
    Advance(stream, block.size);
}

// The number type after a number or repeat item that followed numbers of lastType: a repeat before
// any number is damage.
std::int16_t TypeAfter(const ItemStream* stream, const Item& item, std::int16_t lastType) {
    if (item.kind == ItemKind::kRepeat && lastType == 0) Damaged(stream);
    return item.type;
}

// Decodes the items from the read position to the end marker (or the data's end) without
// consuming them, and hands each to visit with the number type in force after it. Damage anywhere
// raises before visit has seen the rest.
template <class Visit>
void WalkGroup(const ItemStream* stream, Visit visit) {
    std::int16_t lastType = stream->lastType;
    const std::uint8_t* p = stream->cursor;
    std::int64_t room = stream->room;
    for (;;) {
        const Item item = Decode(stream, p, room);
        if (item.kind == ItemKind::kNone || item.kind == ItemKind::kEnd) return;
        if (item.kind != ItemKind::kBlock) lastType = TypeAfter(stream, item, lastType);
        visit(item, lastType);
        p += item.size;
        room -= item.size;
    }
}

// ---- Encoding ----

void EnsureRoom(ItemStream* stream, std::int64_t need, std::int64_t growth) {
    if (stream->room >= need) return;
    SetRecordCount(stream->buffer, GetRecordCount(stream->buffer) + growth);
    // Growing may move the block: the cursor is taken again from its new place.
    stream->cursor =
        static_cast<std::uint8_t*>(GetRecordPointer(stream->buffer, 0, false)) + stream->position;
    stream->room += growth;
}

void PutByte(ItemStream* stream, std::uint8_t byte) {
    *stream->cursor = byte;
    Advance(stream, 1);
}

// Upper-case hexadecimal without leading zeros ("0" for zero), written from the last digit back:
// records of numbers are most of what a document writes.
void PutDigits(ItemStream* stream, std::uint64_t magnitude) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const int count = magnitude == 0 ? 1 : (std::bit_width(magnitude) + 3) / 4;
    for (int i = count - 1; i >= 0; --i, magnitude >>= 4) stream->cursor[i] = kDigits[magnitude & 0xF];
    Advance(stream, count);
}

// The low 32 bits of a number's magnitude: what its digits hold.
std::uint32_t StoredMagnitude(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return static_cast<std::uint32_t>(magnitude);
}

// The number a reader gets back for value.
std::int64_t StoredNumber(std::int64_t value) {
    const std::int64_t low = StoredMagnitude(value);
    return value < 0 ? -low : low;
}

// A number's digits: the low 32 bits of the magnitude, "-" before a negative one.
void PutNumberDigits(ItemStream* stream, std::int64_t value) {
    const std::uint32_t low = StoredMagnitude(value);
    if (value < 0 && low != 0) PutByte(stream, '-');
    PutDigits(stream, low);
}

void PutBlockHead(ItemStream* stream, std::int64_t length) {
    PutByte(stream, kItemBlock);
    PutDigits(stream, static_cast<std::uint64_t>(length));
    PutByte(stream, kBlockSeparator);
}

// Extra room for block lengths too large for eight digits.
std::int64_t LongLengthRoom(std::int64_t length) {
    return length > 0xFFFFFFFFLL ? 8 : 0;
}

// Folds runs of equal repeat bytes in the item bytes [0, total) in place; answers the new length.
std::int64_t FoldRepeats(std::uint8_t* bytes, std::int64_t total) {
    std::int64_t read = 0;
    std::int64_t write = 0;
    while (read < total) {
        const std::uint8_t type = bytes[read];
        if (IsRepeatByte(type)) {
            std::int64_t run = 1;
            while (read + run < total && bytes[read + run] == type) ++run;
            read += run;
            for (; run >= kMinCountedRepeat; run -= std::min<std::int64_t>(run, kMaxCountedRepeat)) {
                bytes[write++] = type | kItemCountedBit;
                bytes[write++] = static_cast<std::uint8_t>(std::min<std::int64_t>(run, kMaxCountedRepeat));
            }
            for (; run > 0; --run) bytes[write++] = type;
            continue;
        }
        std::int64_t size = 1;
        if (type == kItemShort || type == kItemLong) {
            if (read + size < total && bytes[read + size] == '-') ++size;
            while (read + size < total && HexDigitValue(bytes[read + size]) >= 0) ++size;
        } else if (type == kItemBlock) {
            std::int64_t length = 0;
            size += ParseHex(bytes + read + 1, total - read - 1, &length) + 1 + length;
            size = std::min(size, total - read);
        }
        std::memmove(bytes + write, bytes + read, static_cast<std::size_t>(size));
        write += size;
        read += size;
        if (type == kItemEnd) break;
    }
    return write;
}

// ---- Groups ----

// What one group of items holds, decoded from the read position to its end marker (or the data's
// end) without reading it.
struct GroupContents {
    std::int64_t values = 0;  // numbers, repeats counted one by one
    std::int64_t blocks = 0;
    std::int64_t itemBytes = 0;  // bytes before the end marker
};

GroupContents ContentsOfGroup(const ItemStream* stream) {
    GroupContents contents;
    WalkGroup(stream, [&](const Item& item, std::int16_t) {
        if (item.kind == ItemKind::kBlock)
            ++contents.blocks;
        else
            contents.values += item.repeats;
        contents.itemBytes += item.size;
    });
    return contents;
}

// Resizes `target` to hold `bytes` bytes in whole records and fills it, clearing the last
// record's tail.
void FillTarget(MemoryRef target, const std::uint8_t* bytes, std::int64_t length) {
    const std::int64_t recordSize = std::max<std::int64_t>(GetRecordSize(target), 1);
    const std::int64_t records = (length + recordSize - 1) / recordSize;
    SetRecordCount(target, records);
    if (records == 0) return;
    MemoryLock lock(target);
    auto* to = lock.As<std::uint8_t>();
    std::memcpy(to, bytes, static_cast<std::size_t>(length));
    // The last record's tail past the bytes is cleared, never left as it was.
    std::memset(to + length, 0, static_cast<std::size_t>(records * recordSize - length));
}

// The group's numbers, each as a field of `fieldSize` bytes (2: truncated to 16 bits).
std::vector<std::uint8_t> NumberFields(ItemStream* stream, std::int64_t values, std::int64_t fieldSize) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(values * fieldSize));
    for (std::int64_t i = 0; i < values; ++i) {
        const std::int64_t value = ReadNumber(stream);
        std::uint8_t* field = bytes.data() + i * fieldSize;
        if (fieldSize == 2) {
            const auto narrow = static_cast<std::int16_t>(value);
            std::memcpy(field, &narrow, sizeof(narrow));
        } else {
            std::memcpy(field, &value, sizeof(value));
        }
    }
    return bytes;
}

// The bytes a group unpacks to, checked against the kind asked for.
std::vector<std::uint8_t> UnpackedBytes(ItemStream* stream, const GroupContents& contents, int kind) {
    if (kind == 0) {
        if (contents.blocks != 1 || contents.values != 0) Damaged(stream);
        const Item item = NextBlock(stream);
        return std::vector<std::uint8_t>(item.bytes, item.bytes + item.length);
    }
    if (contents.blocks != 0) Damaged(stream);
    return NumberFields(stream, contents.values, kind == kShortKind ? 2 : 8);
}

}  // namespace

// ---- Opening ----

void OpenItemStream(ItemStream* stream, MemoryRef buffer, std::int64_t offset) {
    *stream = ItemStream{};
    stream->buffer = buffer;
    if (buffer == nullptr) return;
    const std::int64_t bytes = BufferBytes(buffer);
    offset = std::clamp<std::int64_t>(offset, 0, bytes);
    stream->start = offset;
    stream->position = offset;
    stream->room = bytes - offset;
    stream->cursor = static_cast<std::uint8_t*>(LockMemory(buffer)) + offset;
}

void CloseItemStream(ItemStream* stream) {
    if (stream->buffer) UnlockMemory(stream->buffer);
    stream->buffer = nullptr;
    stream->cursor = nullptr;
    stream->room = 0;
}

// ---- Hexadecimal text ----

int HexDigitValue(int character) {
    if (character >= '0' && character <= '9') return character - '0';
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}

std::int64_t ParseHex(const std::uint8_t* characters, std::int64_t available, std::int64_t* value) {
    std::int64_t used = 0;
    const bool negative = available > 0 && characters[0] == '-';
    if (negative) ++used;
    std::uint64_t magnitude = 0;
    const std::int64_t firstDigit = used;
    for (; used < available; ++used) {
        const int digit = HexDigitValue(characters[used]);
        if (digit < 0) break;
        magnitude = (magnitude << 4) | static_cast<std::uint64_t>(digit);
    }
    if (used == firstDigit) used = 0;  // a lone sign is no number
    if (value) *value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return used;
}

int FormatHex16(char* out, std::uint16_t value, bool* started) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    int n = 0;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xF;
        if (digit != 0) *started = true;
        if (*started) out[n++] = kDigits[digit];
    }
    return n;
}

// ---- Writing ----

std::int64_t WriteNumber(ItemStream* stream, std::uint8_t type, std::int64_t value) {
    type = type == kItemShort ? kItemShort : kItemLong;
    EnsureRoom(stream, kNumberRoom, kNumberGrowth);
    // A repeat stands for the number as it was stored, which is what its reader gets back.
    const std::int64_t stored = StoredNumber(value);
    if (stream->lastType != 0 && stored == stream->lastValue) {
        PutByte(stream, type | kItemRepeatBit);
    } else {
        PutByte(stream, type);
        PutNumberDigits(stream, value);
    }
    stream->lastType = type;
    stream->lastValue = stored;
    return stream->position;
}

void WriteNumberPair(ItemStream* stream, std::int64_t first, std::int64_t second) {
    WriteNumber(stream, kItemLong, first);
    WriteNumber(stream, kItemLong, second);
}

void WritePoint(ItemStream* stream, const Point& point) {
    WriteNumberPair(stream, point.v, point.h);
}

void WriteRect(ItemStream* stream, const Rect& rect) {
    WriteNumberPair(stream, rect.top, rect.left);
    WriteNumberPair(stream, rect.bottom, rect.right);
}

void WriteShortRect(ItemStream* stream, const std::int16_t values[4]) {
    WriteNumberArray(stream, values, 4, kShortKind);
}

void WriteNumberArray(ItemStream* stream, const void* values, std::int64_t count, int kind) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (kind == kShortKind) {
            WriteNumber(stream, kItemShort, static_cast<const std::int16_t*>(values)[i]);
        } else {
            WriteNumber(stream, kItemLong, static_cast<const std::int64_t*>(values)[i]);
        }
    }
}

void WriteBytes(ItemStream* stream, const void* bytes, std::int64_t length) {
    if (length <= 0) return;
    EnsureRoom(stream, length + kBlockRoom + LongLengthRoom(length),
               length + kBlockGrowth + LongLengthRoom(length));
    PutBlockHead(stream, length);
    std::memcpy(stream->cursor, bytes, static_cast<std::size_t>(length));
    Advance(stream, length);
}

void WriteText(ItemStream* stream, const char16_t* units, std::int64_t byteLength) {
    if (byteLength <= 0) return;
    EnsureRoom(stream, byteLength + kTextRoom + LongLengthRoom(byteLength),
               byteLength + kTextGrowth + LongLengthRoom(byteLength));
    PutBlockHead(stream, byteLength + 2);
    // The order marker: 0xFFFE in little-endian machine order.
    PutByte(stream, 0xFE);
    PutByte(stream, 0xFF);
    std::memcpy(stream->cursor, units, static_cast<std::size_t>(byteLength));
    Advance(stream, byteLength);
}

void WriteMemoryBlock(ItemStream* stream, MemoryRef ref) {
    if (ref == nullptr) return;
    MemoryLock lock(ref);
    WriteBytes(stream, lock.Data(), BufferBytes(ref));
}

MemoryRef FinishItems(ItemStream* stream) {
    MemoryRef buffer = stream->buffer;
    if (buffer == nullptr) return nullptr;
    EnsureRoom(stream, 1, kNumberGrowth);
    PutByte(stream, kItemEnd);
    std::uint8_t* items = stream->cursor - (stream->position - stream->start);
    const std::int64_t folded = FoldRepeats(items, stream->position - stream->start);
    CloseItemStream(stream);
    SetRecordCount(buffer, stream->start + folded);
    return buffer;
}

// ---- Reading ----

std::int64_t ReadNumber(ItemStream* stream) {
    if (stream->unpackedLimit > 0 && stream->unpackedSize >= stream->unpackedLimit) return 0;
    if (stream->pendingRepeats > 0) {
        --stream->pendingRepeats;
    } else {
        const Item item = Decode(stream, stream->cursor, stream->room);
        if (item.kind == ItemKind::kRepeat) {
            stream->pendingRepeats = static_cast<std::int16_t>(item.repeats - 1);
        } else if (item.kind == ItemKind::kNumber) {
            stream->lastValue = item.value;
        } else {
            return 0;
        }
        // The first number of a record is never a repeat.
        stream->lastType = TypeAfter(stream, item, stream->lastType);
        Advance(stream, item.size);
    }
    stream->unpackedSize += NumberSize(stream->lastType);
    return stream->lastValue;
}

void ReadNumberPair(ItemStream* stream, std::int64_t* first, std::int64_t* second) {
    *first = ReadNumber(stream);
    *second = ReadNumber(stream);
}

void ReadPoint(ItemStream* stream, Point* point) {
    ReadNumberPair(stream, &point->v, &point->h);
}

void ReadRect(ItemStream* stream, Rect* rect) {
    ReadNumberPair(stream, &rect->top, &rect->left);
    ReadNumberPair(stream, &rect->bottom, &rect->right);
}

void ReadShortRect(ItemStream* stream, std::int16_t values[4]) {
    ReadNumberArray(stream, values, 4, kShortKind);
}

void ReadNumberArray(ItemStream* stream, void* fields, std::int64_t count, int kind) {
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t value = ReadNumber(stream);
        if (kind == kShortKind) {
            static_cast<std::int16_t*>(fields)[i] = static_cast<std::int16_t>(value);
        } else {
            static_cast<std::int64_t*>(fields)[i] = value;
        }
    }
}

std::int64_t ReadBytes(ItemStream* stream, void* bytes, std::int64_t capacity) {
    const Item item = NextBlock(stream);
    if (item.kind != ItemKind::kBlock) return 0;
    const std::int64_t copied = std::clamp<std::int64_t>(item.length, 0, std::max<std::int64_t>(capacity, 0));
    if (copied > 0) std::memcpy(bytes, item.bytes, static_cast<std::size_t>(copied));
    TakeBlock(stream, item);
    return item.size;
}

std::int64_t ReadBlock(ItemStream* stream, MemoryRef target) {
    const Item item = NextBlock(stream);
    if (item.kind != ItemKind::kBlock) return 0;
    if (target) FillTarget(target, item.bytes, item.length);
    TakeBlock(stream, item);
    return item.length;
}

MemoryRef ReadOptionalBlock(ItemStream* stream) {
    const Item item = NextBlock(stream);
    if (item.kind != ItemKind::kBlock) return nullptr;
    MemoryRef ref = NewMemoryFromBytes(GlobalsOf(stream), item.bytes, 1, item.length);
    TakeBlock(stream, item);
    return ref;
}

std::int64_t PeekBlock(ItemStream* stream, const std::uint8_t** bytes) {
    const Item item = NextBlock(stream);
    *bytes = item.kind == ItemKind::kBlock ? item.bytes : nullptr;
    return item.kind == ItemKind::kBlock ? item.length : 0;
}

std::int64_t MeasureItems(ItemStream* stream) {
    std::int64_t total = stream->pendingRepeats * NumberSize(stream->lastType);
    WalkGroup(stream, [&](const Item& item, std::int16_t type) {
        total += item.kind == ItemKind::kBlock ? item.length : item.repeats * NumberSize(type);
    });
    return total;
}

void RequireItemCount(ItemStream* stream, std::int64_t count, std::int64_t numbersEach) {
    if (count < 0) Damaged(stream);
    const std::int64_t room = std::max<std::int64_t>(stream->room, 0);
    const std::int64_t most = stream->pendingRepeats + (room / 2 + 1) * kMaxCountedRepeat;
    if (numbersEach > 0 && count > most / numbersEach) PastEnd(stream);
}

// ---- Groups ----

MemoryRef PackItems(MemoryRef source, MemoryRef target, int kind) {
    if (target == nullptr) {
        if (source == nullptr) return nullptr;
        target = NewMemory(GetMemoryGlobals(source), 1, 0, 0, ClearMode::kKeep);
    }
    // The item stream works in bytes: a target of larger records would be overrun.
    if (GetRecordSize(target) != 1) return target;
    ItemStream stream;
    OpenItemStream(&stream, target, GetRecordCount(target));
    const std::int64_t length = BufferBytes(source);
    if (length > 0) {
        MemoryLock lock(source);
        const auto* bytes = lock.As<std::uint8_t>();
        if (kind == 0) {
            WriteBytes(&stream, bytes, length);
        } else {
            const std::int64_t fieldSize = kind == kShortKind ? 2 : 8;
            for (std::int64_t at = 0; at + fieldSize <= length; at += fieldSize) {
                std::int64_t value = 0;
                if (fieldSize == 2) {
                    std::int16_t narrow = 0;
                    std::memcpy(&narrow, bytes + at, sizeof(narrow));
                    value = narrow;
                } else {
                    std::memcpy(&value, bytes + at, sizeof(value));
                }
                WriteNumber(&stream, kind == kShortKind ? kItemShort : kItemLong, value);
            }
        }
    }
    return FinishItems(&stream);
}

std::int64_t UnpackItems(MemoryRef source, std::int64_t offset, MemoryRef target, int kind) {
    const std::int64_t size = BufferBytes(source);
    if (offset < 0 || offset >= size) {
        if (target) SetRecordCount(target, 0);
        return offset + 1;
    }
    std::vector<std::uint8_t> bytes;
    std::int64_t next = 0;
    {
        ItemStreamScope scope(source, offset);
        ItemStream* stream = scope.Get();
        // The whole group is decoded first: damage anywhere in it leaves the target as it was.
        const GroupContents contents = ContentsOfGroup(stream);
        next = offset + contents.itemBytes + 1;
        if (target == nullptr) return next;
        if (contents.values > 0 || contents.blocks > 0) bytes = UnpackedBytes(stream, contents, kind);
    }
    // The source is unlocked by now, so the target may even be the source itself.
    FillTarget(target, bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return next;
}

}  // namespace TextEngine
