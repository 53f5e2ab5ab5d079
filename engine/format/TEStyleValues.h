#pragma once
// Values a style gives beyond its fields, shared by the engine and its drawing port: its slots
// as a bit mask, the kind of underline it draws, its text in the case it displays, and the words
// of a run for decorations drawn under words only.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;

// Bit k is set when slot k+1 is nonzero; the reverse writes -1 or 0 into the 32 slots.
std::uint32_t StyleBitsToMask(const StyleRecord* style);
void MaskToStyleBits(std::uint32_t mask, std::int16_t* styleValues);

// The named style a record is (id N) or is derived from (-N): the same for the two records.
inline bool SameNamedStyle(const StyleRecord& a, const StyleRecord& b) {
    const auto id = [](const StyleRecord& r) {
        const auto stored = static_cast<std::int16_t>(r.namedStyleId);
        return stored < 0 ? -stored : stored;
    };
    return id(a) == id(b);
}

// Whether two style records lay out alike: equal but for their tag numbers (slot 31, which
// neither shapes nor measures: the drawing hook draws it, when it does), their use counts, and
// whether the record is the named style itself or a record derived from it (a derived record
// carries its named style's values, and lays out by its own values as the named record does).
// Runs of such styles measure and take line metrics as one style.
bool LaysOutAlike(const StyleRecord& a, const StyleRecord& b);
// The same, told at once for most pairs that differ (a run of another element's style).
inline bool MayLayOutAlike(const StyleRecord& a, const StyleRecord& b) {
    return a.fontIndex == b.fontIndex && a.pointSize == b.pointSize && SameNamedStyle(a, b) &&
           a.classFlags == b.classFlags && LaysOutAlike(a, b);
}
// Whether two records are the same record but for their tag numbers and use counts: one may
// stand for the other in the style table.
bool SameButForTag(const StyleRecord& a, const StyleRecord& b);

// The underline kind the drawing port draws: 1 slot 8, +2 slot 10, +4 slot 9 (without class
// 0x1000), +16 slot 19; with class 0x1000 and nothing else, 8 for slot 3 or 9.
std::int64_t DecorationKind(const StyleRecord* style);

// The characters in upper or lower case for display (all capitals, lower case, small capitals)
// in the document's conversion buffer (doc->values16), or null when the style maps no case.
MemoryRef CaseTransformedText(MemoryRef document, const StyleRecord* style, const char16_t* chars,
                              std::int64_t count);

// Word boundaries of a run for word-only decorations: calls segment(context, first, last) with
// the character indexes of each word (first inclusive, last exclusive), leaving out the blanks.
using WordSegmentProc = void (*)(void* context, std::int64_t first, std::int64_t last);
void ForEachWordSegment(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                        std::int64_t count, WordSegmentProc segment, void* context);

}  // namespace TextEngine
