/*
 * Builds, checks and copies pixel maps held as one block, the header first and the pixel rows
 * straight after it. Building derives the row length and total size from the rectangle and depth
 * before writing anything. Copying relies on the check, so a header that asks for more than its
 * block holds is refused.
 */
#include "engine/embed/TEPixelMap.h"

#include "engine/core/TEFailure.h"
#include "engine/draw/TEPortRecord.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int64_t kPixelsAt = sizeof(PixelMapHeader);

// The index is cut to the pixel's width, then shifted in once per pixel the byte holds: index 3 at
// 4 bits gives 0x33, index 1 at 1 bit gives 0xFF.
std::uint8_t FillByte(std::int64_t bitsPerPixel, std::int64_t fillIndex) {
    if (bitsPerPixel <= 0 || bitsPerPixel > 8) return 0;
    const std::uint32_t index = static_cast<std::uint32_t>(fillIndex) & ((1u << bitsPerPixel) - 1);
    std::uint32_t byte = 0;
    for (std::int64_t i = 0; i < 8 / bitsPerPixel; ++i) byte = (byte << bitsPerPixel) | index;
    return static_cast<std::uint8_t>(byte);
}

}  // namespace

std::int64_t PixelMapRowBytes(std::int64_t bitsPerPixel, std::int64_t width) {
    // Ten 8-bit pixels give (80 + 31) >> 4 = 6, so 24 bytes; a width of zero still gives 4.
    return ((bitsPerPixel * width + 31) >> 4) * 4;
}

std::int64_t PixelMapBytes(const PixelMapHeader& header) {
    return static_cast<std::int64_t>(header.rowBytes) * header.height + kPixelMapExtraBytes;
}

std::uint8_t* NewPixelMap(const PortRecord& state, const Rect& rect, std::int64_t bitsPerPixel,
                          bool colourTable, std::int64_t value, std::int64_t fillIndex, MemoryRef map) {
    PixelMapHeader header;
    header.kind = kPixelMapKind;
    header.horizontalResolution = static_cast<std::int64_t>(state.resolutionH) << 16;
    header.verticalResolution = static_cast<std::int64_t>(state.resolutionV) << 16;
    header.bounds = rect;
    header.width = static_cast<std::int16_t>(rect.right - rect.left);
    header.height = static_cast<std::int16_t>(rect.bottom - rect.top);
    header.bitsPerPixel = static_cast<std::int16_t>(bitsPerPixel);
    header.rowBytes = static_cast<std::int16_t>(PixelMapRowBytes(bitsPerPixel, header.width));
    header.hasColourTable = colourTable && bitsPerPixel <= 8 ? 1 : 0;
    header.value = value;
    const std::int64_t bytes = PixelMapBytes(header);
    SetRecordCount(map, bytes);
    auto* data = static_cast<std::uint8_t*>(LockMemory(map));
    // Must come before the header copy, which it would otherwise wipe. A map with no rows has 86
    // bytes, so the minimum keeps the clear inside it.
    std::memset(data, 0, static_cast<std::size_t>(std::min(bytes, kPixelMapClearedBytes)));
    std::memcpy(data, &header, sizeof(header));
    // A negative height counts as no rows; converted to an unsigned size it would become huge.
    std::memset(data + kPixelsAt, FillByte(bitsPerPixel, fillIndex),
                static_cast<std::size_t>(header.rowBytes) *
                    static_cast<std::size_t>(std::max<std::int16_t>(header.height, 0)));
    return data + kPixelsAt;
}

PixelMapHeader ReadPixelMapHeader(MemoryRef map) {
    PixelMapHeader header;
    if (map == nullptr || GetByteSize(map) < kPixelsAt) return header;
    MemoryLock lock(map);
    std::memcpy(&header, lock.Data(), sizeof(header));
    return header;
}

bool PixelMapIsWhole(MemoryRef map) {
    if (map == nullptr || GetByteSize(map) < kPixelsAt) return false;
    const PixelMapHeader header = ReadPixelMapHeader(map);
    // Signs are tested before the sizes, since a negative row length times a negative height would
    // pass as a positive size.
    if (header.rowBytes < 0 || header.height < 0 || header.width < 0 || header.bitsPerPixel < 0) return false;
    // A row must hold its pixels, and the rows must fit in the map.
    const std::int64_t rowBits = static_cast<std::int64_t>(header.rowBytes) * 8;
    return rowBits >= static_cast<std::int64_t>(header.bitsPerPixel) * header.width &&
           GetByteSize(map) >= PixelMapBytes(header);
}

MemoryRef CopyPixelMap(MemoryRef source) {
    KV_ASSERT(source);
    if (!PixelMapIsWhole(source)) RaiseFailure(GetMemoryGlobals(source), kEndOfFile, source);
    // The size comes from the header, so bytes beyond what it asks for are left out of the copy.
    const std::int64_t bytes = PixelMapBytes(ReadPixelMapHeader(source));
    MemoryLock lock(source);
    return NewMemoryFromBytes(GetMemoryGlobals(source), lock.Data(), 1, bytes);
}

}  // namespace TextEngine
