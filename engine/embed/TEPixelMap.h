#pragma once
// Pixel maps of embedded objects: a byte reference holding an 80-byte header and the pixel rows
// (row bytes x height + 86 bytes in all). Maps are kept, copied and written, but not drawn. The
// colour table travels beside the map (never as an address inside it).

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstddef>
#include <cstdint>

namespace TextEngine {

struct PortRecord;

inline constexpr std::uint16_t kPixelMapKind = 256;
inline constexpr std::int64_t kPixelMapExtraBytes = 86;
inline constexpr std::int64_t kPixelMapClearedBytes = 88;

// The header, at the offsets of the map's stream form.
struct PixelMapHeader {
    std::uint16_t kind = 0;
    std::int64_t horizontalResolution = 0;  // 16.16 in the low 32 bits
    std::int64_t verticalResolution = 0;
    Rect bounds{};
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t bitsPerPixel = 0;
    std::int16_t rowBytes = 0;
    std::uint64_t hasColourTable = 0;  // nonzero when a table was given for a map of 8 bits or fewer
    std::int64_t value = 0;
};
static_assert(offsetof(PixelMapHeader, width) == 56 && offsetof(PixelMapHeader, rowBytes) == 62);
static_assert(sizeof(PixelMapHeader) == 80);

// ((bitsPerPixel x width + 31) >> 4) x 4: a row of 32 one-bit pixels takes 12 bytes.
std::int64_t PixelMapRowBytes(std::int64_t bitsPerPixel, std::int64_t width);
// The bytes a map with this header must hold.
std::int64_t PixelMapBytes(const PixelMapHeader& header);

// Sizes map for rect, fills the header (resolution from state) and fills the pixels with
// fillIndex repeated across each byte (maps of 8 bits or fewer; 0 for deeper maps). Answers the
// map's pixels, locked (the caller unlocks map).
std::uint8_t* NewPixelMap(const PortRecord& state, const Rect& rect, std::int64_t bitsPerPixel,
                          bool colourTable, std::int64_t value, std::int64_t fillIndex, MemoryRef map);

// The header of map (zeros when it is too short to hold one).
PixelMapHeader ReadPixelMapHeader(MemoryRef map);
// Whether map holds the pixels its header asks for, in rows long enough for its width.
bool PixelMapIsWhole(MemoryRef map);
// A copy of the header and pixels of source; raises -39 when source holds fewer bytes than its
// header asks for.
MemoryRef CopyPixelMap(MemoryRef source);

}  // namespace TextEngine
