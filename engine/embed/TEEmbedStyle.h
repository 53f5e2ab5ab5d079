#pragma once
// The style of an embedded object's character: the style record holds the object and carries the
// procedures that measure, draw, copy and release the object instead of text. This header gives
// the procedures and the building of such a style (its fields: engine/format/TEEmbedFields.h).

#include "engine/core/TEGeometry.h"
#include "engine/core/TEGlobals.h"
#include "engine/format/TEEmbedFields.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct RunWalker;

// The application value compared when objects are shared: the value slot of style bit 20.
inline constexpr int kSlotEmbedStyleValue = 21;

// A new instance id from the document's counter.
std::int64_t NextEmbedInstanceId(Document* doc);

enum class EmbedStyleUse : bool { kInsertion = false, kRange = true };

// The style and mask that insertion (kInsertion) or range setting (kRange) apply for object at
// offset: the style and font at the offset with the object's fields and procedures set (the
// callback may be null: the default), every field valid in both masks. Places the caret at the
// offset and tells the callback verb 3.
void PrepareEmbedStyle(MemoryRef document, std::int64_t offset, MemoryRef object, std::int64_t styleValue,
                       EmbedProc callback, std::int64_t userValue, StyleRecord* outStyle,
                       StyleRecord* outMask, FontRecord* outFont, FontRecord* outFontMask, EmbedStyleUse use);

// Makes style (already holding the character format to start from) the style of object: its
// fields and procedures as PrepareEmbedStyle sets them, then the callback is told verb 3.
void SetEmbedStyleFields(Document* doc, MemoryRef object, std::int64_t styleValue, EmbedProc callback,
                         std::int64_t userValue, StyleRecord* style, EmbedStyleUse use);

// The procedures a style holding an object carries (also for styles read from a stream). With
// twoUnits the two-unit character information is installed, else the engine's default.
enum class EmbedCharInfo : bool { kDefault = false, kTwoUnits = true };
void InstallEmbedStyleProcs(const Document* doc, StyleRecord* style, EmbedCharInfo charInfo);

// Insertion-style procedures: the first use keeps the object style (handing the copy the
// detaching procedure); the detaching procedure makes the copy a plain style. Both answer 1.
std::int64_t EmbedFirstUseStyle(Document* doc, StyleRecord* style, std::int64_t offset);
std::int64_t EmbedDetachStyle(Document* doc, StyleRecord* style, std::int64_t offset);

// Character information of a non-text object: U+005D answers mask & 0x1036, other units mask &
// 0x0806.
std::uint32_t EmbedTwoUnitCharInfo(Document* doc, RunWalker* walker, const char16_t* chars,
                                   std::int64_t textOffset, std::int64_t count, std::int64_t index,
                                   std::uint32_t mask);

// Phases of a click handed to EmbedStyleClick.
enum class ClickPhase : std::int64_t { kDown = 0, kStillDown = 1, kUp = 2 };
inline constexpr std::uint32_t kClickDoubleBit = 0x2;
inline constexpr std::uint32_t kCustomVerbModifiers = 0x30000;

// The click procedure of a style holding an object: a down is taken only when modifiers has no
// bit other than 0x2 and point (document coordinates) lies inside the object's rectangle at
// offset; still-down and up always go on. The callback's answer (verb 8, 11 for a double click,
// 9 or 10) sets bit 0x20 of both points of the current range when nonzero and clears it when 0.
// Answers the callback's answer, or 0 for a down not taken.
std::int64_t EmbedStyleClick(Document* doc, StyleRecord* style, ClickPhase phase, std::uint32_t modifiers,
                             const Point& point, std::int64_t offset);
// The custom verb: the callback with verb 7 when modifiers has bits 0x30000, else 6.
std::int64_t EmbedCustomVerb(Document* doc, StyleRecord* style, std::uint32_t modifiers, void* argument);

// Counts one use less of the style's object; the last release has the callback dispose of the
// data (verb 12) and frees the record.
void ReleaseStyleEmbed(Document* doc, StyleRecord* style);

}  // namespace TextEngine
