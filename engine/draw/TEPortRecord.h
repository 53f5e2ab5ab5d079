#pragma once
// The drawing port's record for one graphics context the engine draws into (the document's port
// and the engine's default one). Platform objects are held as opaque pointers so that the engine
// core includes no platform header; engine/port/ gives them their types.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct PortRecord {
    void* context = nullptr;  // the drawing context: a PortGraphics (engine/port/detail/TEPortGraphics.h)
    void* contextCopy = nullptr;
    Color pageColor{};
    void* updateList = nullptr;  // platform rectangle lists
    void* secondList = nullptr;
    void* clipList = nullptr;
    std::int64_t value = -1;
    void* currentFont = nullptr;       // the current font entry while a style's font is installed
    MemoryRef bracketStack = nullptr;  // {previous port record, its context} records
    double verticalSize = 0;           // the context's height, for flipping coordinates
    std::int16_t resolutionH = 72;
    std::int16_t resolutionV = 72;
    std::uint16_t flags = 0;       // 0x20: clipping off
    std::uint16_t changeBits = 0;  // 1 page area, 2 visible area, 4 exclusion area changed
    std::int64_t originH = 0;
    std::int64_t originV = 0;
    std::int64_t drawingMode = 0;
    std::int64_t scaleFactor = 0;  // as last given
    bool needsSetUp = false;
    MemoryRef edgeList = nullptr;  // while installed, outlines are recorded as edges, not painted
};

inline constexpr std::uint16_t kPortClippingOff = 0x20;

}  // namespace TextEngine
