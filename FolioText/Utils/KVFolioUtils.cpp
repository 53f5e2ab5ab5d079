/*
 * Translates values between the program's geometry, colour and event types and the text engine's
 * records. The engine puts the vertical coordinate first and stores rectangles as edges, where the
 * program stores an origin and a size. Both directions of document scaling go through one engine
 * call, and both zoom readings split the packed scale in the same helper.
 */
#include "FolioText/Utils/KVFolioUtils.h"

#include "Common/Core/KVMath.h"
#include "Common/Events/KVMouseEvent.h"
#include "engine/port/TEPort.h"
#include "engine/shape/TERect.h"
#include "engine/shape/TEShape.h"

#include <algorithm>
#include <cmath>

namespace KVFolioUtils {
namespace {

constexpr double kChannelMax = 65535.0;

struct ScaleParts {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;
};

// A zero factor, or one with a zero half, stands for 1:1.
ScaleParts SplitScale(std::int64_t scale) {
    // Each half is read as a signed 16-bit number: 0x00030002 splits into 3 and 2, which
    // ScaleToPerMille answers as 1500 and ScaleToRatio as 1.5.
    const auto numerator = static_cast<std::int16_t>((scale >> 16) & 0xFFFF);
    const auto denominator = static_cast<std::int16_t>(scale & 0xFFFF);
    // The default members make this 1/1, so neither caller divides by zero.
    if (numerator == 0 || denominator == 0) return {};
    return {numerator, denominator};
}

TextEngine::Rect ScaledWith(TextEngine::ScalingRecord scaling, TextEngine::Rect rect) {
    TextEngine::ScaleRect(&scaling, nullptr, &rect);
    return rect;
}

}  // namespace

TextEngine::Point PointToEnginePoint(const Point& point) {
    return {point.y, point.x};
}

Point EnginePointToPoint(const TextEngine::Point& point) {
    return {static_cast<int>(point.h), static_cast<int>(point.v)};
}

TextEngine::Rect RectToEngineRect(const Rect& rect) {
    // The sums are made in 64 bits, because an origin near the int limit plus a size would
    // overflow an int.
    return {rect.y, rect.x, static_cast<std::int64_t>(rect.y) + rect.height,
            static_cast<std::int64_t>(rect.x) + rect.width};
}

Rect EngineRectToRect(const TextEngine::Rect& rect) {
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
            static_cast<int>(rect.bottom - rect.top)};
}

TextEngine::Color ColorToEngineColor(const KVColor& color) {
    TextEngine::PortColor platform;
    platform.red = color.GetRed() / kChannelMax;
    platform.green = color.GetGreen() / kChannelMax;
    platform.blue = color.GetBlue() / kChannelMax;
    return TextEngine::ColorFromCGColor(platform);
}

KVColor EngineColorToColor(const TextEngine::Color& color) {
    const TextEngine::PortColor platform = TextEngine::CGColorFromColor(color);
    return KVColor::FromUnitComponents(platform.red, platform.green, platform.blue);
}

TextEngine::Rect DocumentToViewRect(const TextEngine::ScalingRecord& scaling, const TextEngine::Rect& rect) {
    return ScaledWith(scaling, rect);
}

TextEngine::Rect ViewToDocumentRect(const TextEngine::ScalingRecord& scaling, const TextEngine::Rect& rect) {
    TextEngine::ScalingRecord inverse = scaling;
    // A negated factor asks the engine for the inverse scaling. The change is made on a copy,
    // which keeps the origin of the caller's record.
    inverse.factor = -scaling.factor;
    return ScaledWith(inverse, rect);
}

Rect ScaleRect(const Rect& rect, double factor) {
    // Edges are rounded instead of sizes, so rectangles that touch before scaling still touch
    // afterwards. With x 1, width 1 and factor 1.5 the edges 1.5 and 3 round to 2 and 3, a width
    // of 1, where the width rounded alone would be 2.
    const int left = KVMath::Round(rect.x * factor);
    const int top = KVMath::Round(rect.y * factor);
    const int right = KVMath::Round((static_cast<double>(rect.x) + rect.width) * factor);
    const int bottom = KVMath::Round((static_cast<double>(rect.y) + rect.height) * factor);
    // A negative factor swaps the edges, hence the minimum for the origin and the absolute
    // differences for the size.
    return {std::min(left, right), std::min(top, bottom), std::abs(right - left), std::abs(bottom - top)};
}

int ScaleValue(const TextEngine::ScalingRecord& scaling, int value) {
    std::int64_t scaled = value;
    TextEngine::ScaleValue(scaling.factor, 0, &scaled);
    return static_cast<int>(scaled);
}

int ScaleToPerMille(std::int64_t scale) {
    const ScaleParts parts = SplitScale(scale);
    return static_cast<int>(parts.numerator * 1000 / parts.denominator);
}

double ScaleToRatio(std::int64_t scale) {
    const ScaleParts parts = SplitScale(scale);
    return static_cast<double>(parts.numerator) / static_cast<double>(parts.denominator);
}

KVShape ShapeFromEngineShape(TextEngine::MemoryRef shape) {
    const std::int64_t count = TextEngine::ShapeRectCount(shape);
    if (count <= 0) return ShapeFromRects(nullptr, 0);
    // The rectangles are read straight from the engine's block, so the lock has to last until
    // ShapeFromRects has returned.
    TextEngine::MemoryLock lock(shape);
    return ShapeFromRects(lock.As<TextEngine::Rect>() + 1, count);
}

KVShape ShapeFromRects(const TextEngine::Rect* rects, std::int64_t count) {
    KVShape result;
    result.SetStacking(KVShape::Stacking::kStacked);
    for (std::int64_t i = 0; i < count; ++i) result.AddRect(EngineRectToRect(rects[i]));
    return result;
}

std::int64_t MouseModifiers(const KVMouseEvent& event) {
    std::int64_t modifiers = 0;
    if (event.IsShiftDown()) modifiers |= kModifierShift;
    if (event.IsCommandDown()) modifiers |= kModifierCommand;
    // The two click bits exclude each other: a double click sets 0x2, and three or more clicks set
    // 0x4 without it. A triple click with Shift gives 0x5.
    if (event.GetClickCount() == 2) modifiers |= kModifierDoubleClick;
    if (event.GetClickCount() >= 3) modifiers |= kModifierMultiClick;
    return modifiers;
}

}  // namespace KVFolioUtils
