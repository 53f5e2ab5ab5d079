#pragma once
// Records of a document's smaller lists: hypertext links, style-sheet entries and anchored
// exclusion rectangles. Each list is a memory reference of these records carrying the document's
// memory tag.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct LinkRecord;

// Told when a link is clicked (verbs 0, 1), at the end of a click (2) or when its text was deleted (3).
using LinkProc = void (*)(Document* doc, LinkRecord* link, std::int64_t verb, std::int64_t linkStart,
                          const char16_t* name);

inline constexpr int kLinkNameUnits = 68;
inline constexpr int kLinkNameInlineMax = 63;  // longer names live in nameRef

// One link over [start, end). Each list is ordered by offset and ends with an end marker whose
// start and end are the text length + 2.
struct LinkRecord {
    std::int64_t start = 0;
    std::int64_t end = 0;
    char16_t name[kLinkNameUnits] = {};  // zero-terminated when shorter than 64 units
    MemoryRef nameRef = nullptr;         // 2-byte records (length + 1) for longer names
    LinkProc proc = nullptr;
    std::int16_t currentStyle = 0;
    std::int16_t stateStyles[3] = {};
};

inline constexpr std::int16_t kLinkListGrowBy = 2;
inline constexpr std::int64_t kLinkEndMarkerExtra = 2;  // the end marker sits at text length + 2

inline constexpr int kStyleSheetNameUnits = 64;

// A named pair of one named character style and one named paragraph style (ids 0 = none).
struct StyleSheetEntry {
    char16_t name[kStyleSheetNameUnits] = {};  // zero-terminated, at most 63 units
    std::uint16_t reserved = 0;
    std::int16_t namedStyleId = 0;
    std::int16_t namedParagraphStyleId = 0;
};
static_assert(sizeof(StyleSheetEntry) == 134);

// A rectangle of the exclusion area that moves with a text offset.
struct AnchoredExclusion {
    std::int64_t textOffset = 0;
    std::int64_t rectIndex = 0;
};

inline constexpr std::int16_t kAnchoredExclusionGrowBy = 2;

}  // namespace TextEngine
