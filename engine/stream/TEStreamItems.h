#pragma once
// The items of one engine stream record: numbers as upper-case hexadecimal text after a type byte,
// repeats of the previous number, counted repeats, byte blocks and the end marker. An ItemStream
// reads or writes them inside one memory reference of one-byte records (the record's data).
//
// Reading trusts nothing: a character that cannot be part of an item is a damaged stream (769),
// an item that runs past the data is the end of the stream (-39); both are raised through the
// failure frames (TEFailure.h). Reading past the last item gives 0 for every further number.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// Type bytes.
inline constexpr std::uint8_t kItemBlock = 0x00;
inline constexpr std::uint8_t kItemShort = 0x01;  // 16-bit number
inline constexpr std::uint8_t kItemLong = 0x02;   // 64-bit number
inline constexpr std::uint8_t kItemEnd = 0x03;
inline constexpr std::uint8_t kItemRepeatBit = 0x80;   // the previous number once more
inline constexpr std::uint8_t kItemCountedBit = 0x40;  // with 0x80: a count byte follows
inline constexpr std::uint8_t kBlockSeparator = 0x2C;  // ","
inline constexpr int kMinCountedRepeat = 3;
inline constexpr int kMaxCountedRepeat = 127;

// Number kinds of the array primitives: 1 for 16-bit fields, any other non-zero kind for 64-bit.
inline constexpr int kShortKind = 1;
inline constexpr int kLongKind = 2;

// The state of reading or writing the items of one record.
struct ItemStream {
    std::int16_t lastType = 0;        // type code (low four bits) of the last item; 0 before the first
    std::int16_t pendingRepeats = 0;  // reading: times the last value is still to be returned
    std::int64_t lastValue = 0;       // value of the last number item
    MemoryRef buffer = nullptr;       // one-byte records holding the items
    std::uint8_t* cursor = nullptr;   // next byte in the locked buffer
    std::int64_t room = 0;            // reading: bytes after the cursor; writing: free bytes left
    std::int64_t position = 0;        // bytes consumed or produced from the buffer's start
    std::int64_t start = 0;           // offset at which the stream was opened
    std::int64_t unpackedLimit = 0;   // 0 for none; numbers read as 0 once unpackedSize reaches it
    std::int64_t unpackedSize = 0;    // 2 per 16-bit number, 8 per 64-bit number, block lengths
};

// Clears the state and opens it over `buffer` at `offset`: room is the buffer's byte size (its
// count; for writing the free room) minus the offset. The buffer stays locked until CloseItemStream
// (FinishItems closes a writing stream itself).
void OpenItemStream(ItemStream* stream, MemoryRef buffer, std::int64_t offset);
void CloseItemStream(ItemStream* stream);

// Hexadecimal text. HexDigitValue answers 0..15 for "0"-"9" and "A"-"F", -1 for anything else.
int HexDigitValue(int character);
// An optional "-", then hexadecimal digits up to the first other character or `available`.
// Answers the characters used (sign included, 0 when no digit follows); *value (may be null) gets
// the value, negated with the sign.
std::int64_t ParseHex(const std::uint8_t* characters, std::int64_t available, std::int64_t* value);
// Up to four digits of `value`, high nibble first; leading zeros are left out while *started is
// false (the first non-zero digit sets it). Answers the characters written.
int FormatHex16(char* out, std::uint16_t value, bool* started);

// Writing. Each primitive grows the buffer when the free room is short (300 bytes before a number,
// the block length plus 311 before a block, plus 313 before a text block).
std::int64_t WriteNumber(ItemStream* stream, std::uint8_t type, std::int64_t value);  // answers the position
void WriteNumberPair(ItemStream* stream, std::int64_t first, std::int64_t second);
void WritePoint(ItemStream* stream, const Point& point);
void WriteRect(ItemStream* stream, const Rect& rect);
void WriteShortRect(ItemStream* stream, const std::int16_t values[4]);
// kind 1: `values` are int16; other kinds: int64.
void WriteNumberArray(ItemStream* stream, const void* values, std::int64_t count, int kind);
void WriteBytes(ItemStream* stream, const void* bytes, std::int64_t length);         // nothing for 0
void WriteText(ItemStream* stream, const char16_t* units, std::int64_t byteLength);  // 0xFE 0xFF + units
void WriteMemoryBlock(ItemStream* stream, MemoryRef ref);                            // nothing for null
// Appends the end marker, folds runs of 3 to 127 equal repeat bytes into the counted form, sets
// the buffer's count to the folded length, closes the stream and answers the buffer.
MemoryRef FinishItems(ItemStream* stream);

// Reading.
std::int64_t ReadNumber(ItemStream* stream);  // 0 at a block, the end marker, the data's end or the limit
void ReadNumberPair(ItemStream* stream, std::int64_t* first, std::int64_t* second);
void ReadPoint(ItemStream* stream, Point* point);
void ReadRect(ItemStream* stream, Rect* rect);
void ReadShortRect(ItemStream* stream, std::int16_t values[4]);
// kind 1: `fields` are int16 (values truncated to 16 bits); other kinds: int64.
void ReadNumberArray(ItemStream* stream, void* fields, std::int64_t count, int kind);
// A block into caller memory of `capacity` bytes: at most `capacity` are copied, the rest of the
// block is skipped. Answers the bytes consumed (type byte, digits, separator, contents); 0 and
// nothing read when the next item is not a block.
std::int64_t ReadBytes(ItemStream* stream, void* bytes, std::int64_t capacity);
// A block into `target` (may be null: the block is skipped), resized to the block length divided
// by its record size, rounded up. Answers the block length; 0 when not at a block.
std::int64_t ReadBlock(ItemStream* stream, MemoryRef target);
// A block into a new reference of one-byte records; null when the next item is not a block.
MemoryRef ReadOptionalBlock(ItemStream* stream);
// The block at the read position, left unread: its bytes (inside the locked buffer) and length;
// 0 when not at a block.
std::int64_t PeekBlock(ItemStream* stream, const std::uint8_t** bytes);
// The unpacked size of the items from the read position to the end marker, left unread.
std::int64_t MeasureItems(ItemStream* stream);
// Raises -39 unless the rest of the data can hold `count` entries of `numbersEach` numbers each
// (every number takes at least one byte, a counted repeat gives 127 in two): call it before
// allocating room for a count taken from the stream.
void RequireItemCount(ItemStream* stream, std::int64_t count, std::int64_t numbersEach);

// Whole groups of items (items closed by the end marker) between memory references.
// PackItems appends to `target` (one-byte records; null: a new reference) the bytes of `source`
// as one group: 16-bit numbers (kind 1, one per 2 bytes), 64-bit numbers (another non-zero kind,
// one per 8 bytes) or one byte block (kind 0; none for empty contents). Answers the target.
MemoryRef PackItems(MemoryRef source, MemoryRef target, int kind);
// UnpackItems reads the group at `offset` of `source` into `target`, which is resized to what
// the group measures: its numbers as 16-bit fields (kind 1) or 64-bit fields (another non-zero
// kind), or the bytes of its one block (kind 0). A group that holds anything else is damaged
// (769). Nothing at the offset (an empty record, an offset outside the source) or a group that
// starts with the end marker empties the target. A null target only skips the group. Answers the
// offset of the group's end marker plus one: where the next group starts.
std::int64_t UnpackItems(MemoryRef source, std::int64_t offset, MemoryRef target, int kind);

// Opens an item stream for a scope and closes it on every exit (a raise included).
class ItemStreamScope {
public:
    ItemStreamScope(MemoryRef buffer, std::int64_t offset) { OpenItemStream(&mStream, buffer, offset); }
    ~ItemStreamScope() { CloseItemStream(&mStream); }
    ItemStreamScope(const ItemStreamScope&) = delete;
    ItemStreamScope& operator=(const ItemStreamScope&) = delete;
    ItemStream* Get() { return &mStream; }

private:
    ItemStream mStream;
};

}  // namespace TextEngine
