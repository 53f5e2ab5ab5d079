#pragma once
// Finding embedded objects in a document and asking or changing their geometry. Queries walk the
// style runs of a range (or the selection, or, with neither, the insertion style) and count runs
// whose style holds an object, not characters.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct StyleRecord;

// The object whose refCon equals refCon, or null.
MemoryRef FindEmbedByRefCon(MemoryRef document, std::int64_t refCon);
// The object of the style with this instance id, or null.
MemoryRef FindEmbedById(MemoryRef document, std::int64_t instanceId);
// The next object at or after *offset whose style's user value masked by mask equals value (any
// object for mask 0); *offset becomes its run's start, or the text length when there is none.
MemoryRef FindNextEmbed(MemoryRef document, std::int64_t* offset, std::int64_t value, std::int64_t mask);
// Runs holding an object in range (null: the selection, or the insertion style at a caret).
std::int64_t CountEmbeds(MemoryRef document, const OffsetRange* range);
// The n-th (from 1) such run: its object, its start in *outOffset and its style in *outStyle
// (each may be null); null when there are fewer.
MemoryRef GetNthEmbed(MemoryRef document, const OffsetRange* range, std::int64_t n, std::int64_t* outOffset,
                      StyleRecord* outStyle);
// The position (from 1) of the style's object among the document's object runs; 0 when none.
std::int64_t GetEmbedIndex(MemoryRef document, const StyleRecord* style);

// The rectangle the object at offset is drawn in (document coordinates less the scroll origin,
// scaled with the document), from the line segment holding the offset.
void GetEmbedRect(Document* doc, MemoryRef object, std::int64_t offset, Rect* out);
void GetEmbedRect(MemoryRef document, MemoryRef object, std::int64_t offset, Rect* out);

enum class EmbedNotify : bool { kNo = false, kYes = true };
// The object of the style at point (document coordinates) when the point lies inside its
// rectangle, else null; *outOffset and *outStyle (each may be null) get the character's offset
// and style. With kYes the callback is told verb 5 with the point and the rectangle.
MemoryRef EmbedAtPoint(MemoryRef document, const Point* point, std::int64_t* outOffset, StyleRecord* outStyle,
                       EmbedNotify notify);

// What EmbedAtPoint hands the callback with verb 5.
struct EmbedPointNotice {
    Point point{};
    Rect rect{};
};

// The n-th object of range: its rectangle, descent and rectangle's top-left (each may be null).
// Answers the object's offset, or -1 when there is none.
std::int64_t GetEmbedInfo(MemoryRef document, std::int64_t n, const OffsetRange* range, Rect* outRect,
                          std::int64_t* outDescent, Point* outOrigin);

// The n-th object of range gets the size of newRect (may be null: the size stays) and newDescent
// (may be null); when anything changed the text holding it is laid out again and, with a draw
// mode, the whole text redrawn (1 stands for 5).
void SetEmbedSize(MemoryRef document, std::int64_t n, const OffsetRange* range, const Rect* newRect,
                  const std::int64_t* newDescent, std::int64_t drawMode);

}  // namespace TextEngine
