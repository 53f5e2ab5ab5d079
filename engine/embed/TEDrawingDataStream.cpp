/*
 * Turns regions, pixel maps and drawing-element lists into number items and byte blocks, and back.
 * Each writer puts a byte size first; the matching reader tests that size, allocates cleared
 * memory for it and takes the items in the same order, so a change to one side needs the same
 * change to the other. PayloadOf picks the form of an element's payload for both directions. Once
 * they have allocated, the readers work under Protect, so that a failure disposes of the
 * half-filled memory before it is raised again to the caller.
 */
#include "engine/embed/TEDrawingDataStream.h"

#include "engine/core/TEFailure.h"
#include "engine/embed/TEEdgeList.h"
#include "engine/embed/TEElementList.h"
#include "engine/embed/TEPixelMap.h"

#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kRegionHeaderBytes = sizeof(RegionHeader);
constexpr std::int64_t kPointBytes = sizeof(Point);
constexpr std::int64_t kListHeaderBytes = sizeof(ElementListHeader);
constexpr std::int64_t kElementBytes = sizeof(ElementRecord);
constexpr std::int64_t kPixelsAt = sizeof(PixelMapHeader);
// In-memory bytes an element takes beyond what its numbers unpack to (the two reserved words).
constexpr std::int64_t kElementUnstreamedBytes = 4;

[[noreturn]] void Damaged(ItemStream* stream) {
    RaiseFailure(GetMemoryGlobals(stream->buffer), kNotEngineStream, nullptr);
}

MemoryGlobals* GlobalsOf(ItemStream* stream) {
    return GetMemoryGlobals(stream->buffer);
}

// A block of exactly `length` bytes into a new byte reference.
MemoryRef ReadExactBlock(ItemStream* stream, std::int64_t length) {
    const std::uint8_t* bytes = nullptr;
    // The block's length is compared before NewMemory, so a size that does not match the data
    // never leads to an allocation.
    if (PeekBlock(stream, &bytes) != length) Damaged(stream);
    MemoryRef ref = NewMemory(GlobalsOf(stream), 1, length, 0, ClearMode::kClear);
    MemoryLock lock(ref);
    ReadBytes(stream, lock.Data(), length);
    return ref;
}

// A block of exactly `length` bytes into caller memory.
void ReadExactBytes(ItemStream* stream, void* into, std::int64_t length) {
    if (length <= 0) return;
    const std::uint8_t* bytes = nullptr;
    if (PeekBlock(stream, &bytes) != length) Damaged(stream);
    ReadBytes(stream, into, length);
}

void WriteRegionBytes(ItemStream* stream, const std::uint8_t* bytes, std::int64_t size) {
    WriteNumber(stream, kItemLong, size);
    if (size < kRegionHeaderBytes) return;
    RegionHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    WriteNumberArray(stream, &header, 4, kShortKind);
    // The bytes present bound the loop as well as the header's count, which keeps the reads inside
    // the region's memory.
    const std::int64_t points =
        std::min<std::int64_t>(header.pointCount, (size - kRegionHeaderBytes) / kPointBytes);
    for (std::int64_t i = 0; i < points; ++i) {
        Point point;
        std::memcpy(&point, bytes + kRegionHeaderBytes + i * kPointBytes, sizeof(point));
        WritePoint(stream, point);
    }
}

// A region's header and points into room bytes at into, checked against its stated size.
void ReadRegionInto(ItemStream* stream, std::uint8_t* into, std::int64_t size) {
    RegionHeader header;
    ReadNumberArray(stream, &header, 4, kShortKind);
    // Size and count must agree exactly, since the memory at into has room for size bytes only: a
    // count of 4 needs a size of 8 + 4 * kPointBytes.
    if (header.pointCount < 0 || size != kRegionHeaderBytes + header.pointCount * kPointBytes)
        Damaged(stream);
    RequireItemCount(stream, header.pointCount, 2);
    std::memcpy(into, &header, sizeof(header));
    for (std::int64_t i = 0; i < header.pointCount; ++i) {
        Point point;
        ReadPoint(stream, &point);
        std::memcpy(into + kRegionHeaderBytes + i * kPointBytes, &point, sizeof(point));
    }
}

// Payload forms by element type.
enum class Payload { kNone, kRegion, kLong, kFourShorts, kCounted, kBytes };

// The stream does not name the form, so the element's type alone must lead writer and reader to
// the same one. Types not listed travel as plain bytes. A type moved to another form here is also
// read differently from streams already written.
Payload PayloadOf(std::int16_t type) {
    switch (type) {
        case kElementRegion:
            return Payload::kRegion;
        case kElementMark:
        case kElementMark2:
            return Payload::kNone;
        case kElementNumber:
        case kElementPenWidth:
            return Payload::kLong;
        case kElementColour:
        case kElementColour2:
        case kElementColour3:
            return Payload::kFourShorts;
        case kElementCounted:
            return Payload::kCounted;
        default:
            return Payload::kBytes;
    }
}

// The fixed number of payload bytes a form needs (the rest of the payload, if any, is ignored).
std::int64_t FixedPayloadBytes(Payload payload) {
    switch (payload) {
        case Payload::kLong:
            return 8;
        case Payload::kFourShorts:
            return 8;
        case Payload::kCounted:
            return 2;
        default:
            return 0;
    }
}

void WritePayload(ItemStream* stream, std::int16_t type, const std::uint8_t* payload, std::int64_t bytes) {
    const Payload form = PayloadOf(type);
    // A payload too short for its form goes out as raw bytes, so that no number is read past its
    // end: a kLong payload of 6 bytes becomes a 6-byte block. ReadPayload takes the same branch
    // because the element's size is streamed before the payload.
    if (bytes < FixedPayloadBytes(form)) {
        WriteBytes(stream, payload, bytes);
        return;
    }
    switch (form) {
        case Payload::kRegion:
            WriteRegionBytes(stream, payload, bytes);
            break;
        case Payload::kNone:
            break;
        case Payload::kLong:
            WriteNumberArray(stream, payload, 1, kLongKind);
            break;
        case Payload::kFourShorts:
            WriteNumberArray(stream, payload, 4, kShortKind);
            break;
        case Payload::kCounted:
            // The leading 16-bit count is a number item and only the bytes after it form a block:
            // 10 payload bytes become one number and 8 bytes.
            WriteNumberArray(stream, payload, 1, kShortKind);
            WriteBytes(stream, payload + 2, bytes - 2);
            break;
        case Payload::kBytes:
            WriteBytes(stream, payload, bytes);
            break;
    }
}

void ReadPayload(ItemStream* stream, std::int16_t type, std::uint8_t* payload, std::int64_t bytes) {
    const Payload form = PayloadOf(type);
    if (bytes < FixedPayloadBytes(form)) {
        ReadExactBytes(stream, payload, bytes);
        return;
    }
    switch (form) {
        case Payload::kRegion:
            // The region's size is in the stream a second time, inside the payload, and must equal
            // what the element's own size leaves for it.
            if (ReadNumber(stream) != bytes) Damaged(stream);
            if (bytes >= kRegionHeaderBytes) ReadRegionInto(stream, payload, bytes);
            break;
        case Payload::kNone:
            break;
        case Payload::kLong:
            ReadNumberArray(stream, payload, 1, kLongKind);
            break;
        case Payload::kFourShorts:
            ReadNumberArray(stream, payload, 4, kShortKind);
            break;
        case Payload::kCounted:
            ReadNumberArray(stream, payload, 1, kShortKind);
            ReadExactBytes(stream, payload + 2, bytes - 2);
            break;
        case Payload::kBytes:
            ReadExactBytes(stream, payload, bytes);
            break;
    }
}

void WriteElement(ItemStream* stream, const std::uint8_t* at) {
    ElementRecord element;
    std::memcpy(&element, at, sizeof(element));
    WriteNumber(stream, kItemShort, element.type);
    // The cast fits the 16 bits into a signed short item: flags of 0x8000 go out as -32768, and
    // the cast in ReadElement gives 0x8000 back.
    WriteNumber(stream, kItemShort, static_cast<std::int16_t>(element.flags));
    WriteNumber(stream, kItemLong, element.value);
    WriteNumber(stream, kItemLong, element.size);
    WriteRect(stream, element.rect);
    WritePayload(stream, element.type, at + kElementBytes, element.size - kElementBytes);
}

// One element at `at`, which has `room` bytes up to the list's end; answers its size.
std::int64_t ReadElement(ItemStream* stream, std::uint8_t* at, std::int64_t room) {
    ElementRecord element;
    element.type = static_cast<std::int16_t>(ReadNumber(stream));
    element.flags = static_cast<std::uint16_t>(ReadNumber(stream));
    element.value = ReadNumber(stream);
    element.size = ReadNumber(stream);
    ReadRect(stream, &element.rect);
    // A size below the record's would make the payload length negative, and one above room would
    // write past the list. The lower limit also makes ReadElementList's offset advance with each
    // element.
    if (element.size < kElementBytes || element.size > room) Damaged(stream);
    std::memcpy(at, &element, sizeof(element));
    ReadPayload(stream, element.type, at + kElementBytes, element.size - kElementBytes);
    return element.size;
}

}  // namespace

void WriteRegion(ItemStream* stream, MemoryRef region) {
    // Size 0 means no region. A region without points still takes 8 bytes, so it comes back as a
    // region and not as null.
    if (region == nullptr || !RegionIsWhole(region)) {
        WriteNumber(stream, kItemLong, 0);
        return;
    }
    MemoryLock lock(region);
    // The size comes from the point count, not from the memory's byte size, because ReadRegionInto
    // accepts no spare bytes.
    WriteRegionBytes(stream, lock.As<std::uint8_t>(),
                     kRegionHeaderBytes + GetRegionHeader(region).pointCount * kPointBytes);
}

MemoryRef ReadRegion(ItemStream* stream) {
    const std::int64_t size = ReadNumber(stream);
    if (size == 0) return nullptr;
    if (size < kRegionHeaderBytes) Damaged(stream);
    // The header is not read yet, so the point count is worked out from the size. A remainder lost
    // in the division is refused later by the exact test in ReadRegionInto.
    RequireItemCount(stream, (size - kRegionHeaderBytes) / kPointBytes, 2);
    MemoryRef region = NewMemory(GlobalsOf(stream), 1, size, 0, ClearMode::kClear);
    // Without Protect a failure here would leave nobody holding region, and its memory would be
    // lost.
    const Status status = Protect(GlobalsOf(stream), [&] {
        MemoryLock lock(region);
        ReadRegionInto(stream, lock.As<std::uint8_t>(), size);
    });
    if (status != kNoFailure) {
        DisposeMemory(region);
        RaiseFailure(GlobalsOf(stream), status, nullptr);
    }
    return region;
}

void WritePixelMap(ItemStream* stream, MemoryRef map, MemoryRef colourTable) {
    const std::int64_t bytes = map ? GetByteSize(map) : 0;
    WriteNumber(stream, kItemLong, bytes);
    WriteMemoryBlock(stream, map);
    const std::int64_t tableBytes = colourTable ? GetByteSize(colourTable) : 0;
    WriteNumber(stream, kItemLong, tableBytes);
    // An empty table has its 0 count but no block; ReadPixelMap skips the block on the same test.
    if (tableBytes > 0) WriteMemoryBlock(stream, colourTable);
}

MemoryRef ReadPixelMap(ItemStream* stream, MemoryRef* outColourTable) {
    // Set first, so that the caller has null and not a stale reference when reading fails.
    if (outColourTable) *outColourTable = nullptr;
    const std::int64_t bytes = ReadNumber(stream);
    if (bytes < kPixelsAt) Damaged(stream);
    MemoryRef map = ReadExactBlock(stream, bytes);
    MemoryRef table = nullptr;
    const Status status = Protect(GlobalsOf(stream), [&] {
        if (!PixelMapIsWhole(map)) Damaged(stream);
        {
            MemoryLock lock(map);
            // The map's bytes arrive as they were stored, this field included. It is cleared
            // because the table is handed over apart from the map.
            lock.As<PixelMapHeader>()->hasColourTable = 0;
        }
        const std::int64_t tableBytes = ReadNumber(stream);
        if (tableBytes < 0) Damaged(stream);
        // The table is read even when the caller does not want it, so that the stream moves past
        // it; it is then disposed of below.
        if (tableBytes > 0) table = ReadExactBlock(stream, tableBytes);
    });
    if (status != kNoFailure) {
        DisposeMemory(map);
        RaiseFailure(GlobalsOf(stream), status, nullptr);
    }
    if (outColourTable)
        *outColourTable = table;
    else
        DisposeMemoryIfAny(table);
    return map;
}

void WriteElementList(ItemStream* stream, MemoryRef list) {
    const std::int64_t total = list ? GetByteSize(list) : 0;
    if (total < kListHeaderBytes) {
        WriteNumber(stream, kItemLong, 0);
        return;
    }
    WriteNumber(stream, kItemLong, total);
    MemoryLock lock(list);
    const auto* bytes = lock.As<std::uint8_t>();
    ElementListHeader header;
    std::memcpy(&header, bytes, sizeof(header));
    WriteNumberArray(stream, &header, 4, kShortKind);
    std::int64_t at = kListHeaderBytes;
    for (std::int64_t i = 0; i < header.elementCount; ++i) {
        ElementRecord element;
        if (at + kElementBytes > total) break;
        std::memcpy(&element, bytes + at, sizeof(element));
        if (element.size < kElementBytes || element.size > total - at) break;
        WriteElement(stream, bytes + at);
        at += element.size;
    }
}

MemoryRef ReadElementList(ItemStream* stream) {
    const std::int64_t total = ReadNumber(stream);
    if (total == 0) return nullptr;
    if (total < kListHeaderBytes) Damaged(stream);
    ElementListHeader header;
    ReadNumberArray(stream, &header, 4, kShortKind);
    if (header.elementCount < 0) Damaged(stream);
    // Eight items are asked for per element: type, flags, value, size and the four sides of its
    // rectangle.
    RequireItemCount(stream, header.elementCount, 8);
    // The list's bytes are what its items unpack to, give or take the unstreamed words.
    if (total > kListHeaderBytes + MeasureItems(stream) + header.elementCount * kElementUnstreamedBytes)
        Damaged(stream);
    // The memory has to start cleared, because ReadPayload leaves bytes untouched that have no
    // items in the stream.
    MemoryRef list = NewMemory(GlobalsOf(stream), 1, total, 0, ClearMode::kClear);
    const Status status = Protect(GlobalsOf(stream), [&] {
        MemoryLock lock(list);
        auto* bytes = lock.As<std::uint8_t>();
        std::memcpy(bytes, &header, sizeof(header));
        std::int64_t at = kListHeaderBytes;
        for (std::int64_t i = 0; i < header.elementCount; ++i) {
            if (at + kElementBytes > total) Damaged(stream);
            at += ReadElement(stream, bytes + at, total - at);
        }
    });
    if (status != kNoFailure) {
        DisposeMemory(list);
        RaiseFailure(GlobalsOf(stream), status, nullptr);
    }
    return list;
}

}  // namespace TextEngine
