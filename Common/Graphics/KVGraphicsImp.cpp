/*
 * Gives platform implementations their inherited defaults and the shared truncation rule. The
 * richer text and line calls fall back on the pure virtual DrawLine, DrawText and DrawTextInRect,
 * so a platform must not build those three on a default it has not overridden, or the calls would
 * recurse endlessly. State and blending calls do nothing here.
 */
#include "Common/Graphics/KVGraphicsImp.h"

#include <algorithm>
#include <string>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"

bool KVGraphicsImp::SetUpOffscreenAt(const Rect& rect, double) {
    return SetUpOffscreen(rect);
}

double KVGraphicsImp::GetPixelScale() const {
    return 0;
}

bool KVGraphicsImp::DrawKeptPicture(const std::string&, const Rect&, const KVColor&, const KeptDrawing&,
                                    const std::function<void()>&) {
    // False tells the caller that nothing was drawn and that it has to draw directly.
    return false;
}

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // U+2026

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Byte offset where the code point that ends before `end` starts.
std::size_t PreviousCodePoint(const std::string& text, std::size_t end) {
    // Steps back over continuation bytes to the lead byte, so a cut at the result never splits a
    // character; an `end` of 0 gives 0.
    std::size_t start = end;
    while (start > 0) {
        --start;
        if (!IsContinuationByte(text[start])) break;
    }
    return start;
}

// Byte length of the first code point.
std::size_t FirstCodePointLength(const std::string& text) {
    // Starts at 1 because the lead byte always counts; callers must rule out an empty text first.
    std::size_t end = 1;
    while (end < text.size() && IsContinuationByte(text[end])) ++end;
    return end;
}

}  // namespace

void KVGraphicsImp::DrawLines(const std::vector<Segment>& segments, const KVPen& pen) {
    for (const Segment& segment : segments) DrawLine(segment.first, segment.second, pen);
}

void KVGraphicsImp::DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>&,
                                         const Rect& rect, int alignment, const KVFontSpec& font) {
    DrawTextInRect(text, rect, alignment, font, false);
}

int KVGraphicsImp::DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                            const KVFontSpec& font) {
    if (text.IsEmpty()) return 0;
    DrawTextInRect(text, rect, alignment, font, false);
    // Measuring here bypasses the KVGraphics facade, which otherwise maps the case, so the mapping
    // is done by hand; upper case text can be wider and wrap into more lines.
    const int height = MeasureTextInWidth(KVGraphics::MapCaseForMeasuring(text, font), font, rect).y;
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    return std::clamp(height, 0, std::max(rect.height, 0));
}

void KVGraphicsImp::DrawRotatedText(const KVString& text, const Rect& rect, int alignment,
                                    const KVFontSpec& font, int /*degrees*/) {
    DrawTextInRect(text, rect, alignment, font, false);
}

KVGraphicsImp::Rect KVGraphicsImp::RectFromEdges(int left, int top, int right, int bottom) const {
    return KVGraphicsGeometry::RectFromEdges(left, top, right, bottom);
}

void KVGraphicsImp::SaveState() {}

void KVGraphicsImp::RestoreState() {}

void KVGraphicsImp::SetAntialiasing(bool /*on*/) {}

void KVGraphicsImp::SetDarkenBlending(bool /*on*/) {}

void KVGraphicsImp::DrawBitmap(const KVBitmap& /*bitmap*/, const Rect& /*rect*/) {}

void KVGraphicsImp::SetPrintingMode(bool /*on*/) {}

KVString KVGraphicsImp::TruncateByMeasure(const KVString& text, int width, const WidthMeasurer& widthOf) {
    const std::string& bytes = text.StdString();
    if (width <= 1 || bytes.empty()) return KVString();
    const std::size_t firstLength = FirstCodePointLength(bytes);
    // A single character is returned whole, however wide, and without being measured.
    if (firstLength >= bytes.size() || widthOf(text) <= width) return text;

    // Replace the last character by the ellipsis, then drop characters before it while too wide.
    std::size_t keep = PreviousCodePoint(bytes, bytes.size());
    KVString result(bytes.substr(0, keep) + kEllipsis);
    // With every character and the ellipsis 10 wide, "abcd" at width 35 becomes "abc…" (40), then
    // "ab…" (30), which fits. The first character always stays, so the result can still be wider
    // than `width`.
    while (keep > firstLength && widthOf(result) > width) {
        keep = PreviousCodePoint(bytes, keep);
        result = KVString(bytes.substr(0, keep) + kEllipsis);
    }
    return result;
}

void KVGraphicsImp::DrawTexts(const std::vector<PlacedText>& texts, const KVFontSpec& font) {
    for (const PlacedText& placed : texts) DrawText(placed.text, placed.point, font, false);
}
