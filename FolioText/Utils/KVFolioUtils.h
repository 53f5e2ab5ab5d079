#pragma once
// Value conversions between the program's types and the text engine's: points and rectangles,
// colours, document scaling, zoom levels and mouse modifiers. None of them fails.

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVShape.h"
#include "engine/core/TEGeometry.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

class KVMouseEvent;

namespace KVFolioUtils {

using Point = KVGenericPoint<int>;
using Rect = KVGenericRect<int>;

// Engine modifier bits of a mouse action.
enum EngineModifier : std::int64_t {
    kModifierShift = 0x1,
    kModifierDoubleClick = 0x2,
    kModifierMultiClick = 0x4,
    kModifierCommand = 0x200,
};

TextEngine::Point PointToEnginePoint(const Point& point);
Point EnginePointToPoint(const TextEngine::Point& point);
// {x, y, w, h} to {top y, left x, bottom y + h, right x + w} and back.
TextEngine::Rect RectToEngineRect(const Rect& rect);
Rect EngineRectToRect(const TextEngine::Rect& rect);

// Through the platform colour the engine's port converts with (16-bit channels).
TextEngine::Color ColorToEngineColor(const KVColor& color);
KVColor EngineColorToColor(const TextEngine::Color& color);

// Both corners scaled around the scaling record's origin by its ratio (document to view), or
// divided by it (view to document).
TextEngine::Rect DocumentToViewRect(const TextEngine::ScalingRecord& scaling, const TextEngine::Rect& rect);
TextEngine::Rect ViewToDocumentRect(const TextEngine::ScalingRecord& scaling, const TextEngine::Rect& rect);
// Every edge times factor, rounded half up; the result's origin is at the smaller edges.
Rect ScaleRect(const Rect& rect, double factor);
// One value scaled by the record's ratio (around 0).
int ScaleValue(const TextEngine::ScalingRecord& scaling, int value);

// A 16.16 scale (numerator high, denominator low; 0 = 1:1) as thousandths (the zoom level,
// integer division) and as a ratio.
int ScaleToPerMille(std::int64_t scale);
double ScaleToRatio(std::int64_t scale);

// A stacked shape of one rectangle per component of an engine shape (its records after the
// bounds), or of the given engine rectangles.
KVShape ShapeFromEngineShape(TextEngine::MemoryRef shape);
KVShape ShapeFromRects(const TextEngine::Rect* rects, std::int64_t count);

// Shift, Command, and the click count as engine modifier bits.
std::int64_t MouseModifiers(const KVMouseEvent& event);

}  // namespace KVFolioUtils
