#pragma once
// KVGraphicsImp: the platform side of a drawing context.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

class KVBitmap;
class KVBrush;
class KVFontSpec;
class KVGraphics;
class KVPen;
class KVRegion;

// What a platform implements so that KVGraphics can draw, measure and keep drawing state.
// Coordinates are logical units (points, 1/72 inch, before zoom), y growing downward; the
// implementation applies its zoom (thousandths, 1000 = 100 %) to every coordinate and font size.
// Every operation that changes the context's state (colours, line width, clip, dash, text
// attributes) saves and restores it around itself. An implementation without a platform context
// (for instance a print context before its first page) draws nothing and measures {0, 0}.
// No operation throws.
class KVGraphicsImp {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;
    // A range of a text drawn with style bits of its own (KVFontSpec::kBold, kItalic and
    // kUnderline) added to its font's; offsets in UTF-16 units, end exclusive.
    struct StyledRange {
        int start = 0;
        int end = 0;
        std::int32_t style = 0;
        bool operator==(const StyledRange&) const = default;
    };
    // A line of text and the top left point it is drawn at.
    struct PlacedText {
        KVString text;
        Point point;
    };
    // A line segment {from, to}.
    using Segment = std::pair<Point, Point>;
    // Width of a single-line text in logical units, as a platform measures it.
    using WidthMeasurer = std::function<int(const KVString& text)>;

    KVGraphicsImp() = default;
    KVGraphicsImp(const KVGraphicsImp&) = delete;
    KVGraphicsImp& operator=(const KVGraphicsImp&) = delete;
    virtual ~KVGraphicsImp() = default;

    // Creates an offscreen bitmap of the rectangle's size to draw into; false when the width or
    // height is not positive or the bitmap cannot be made.
    virtual bool SetUpOffscreen(const Rect& rect) = 0;
    // As SetUpOffscreen, with the bitmap's pixels per zoomed unit given (0: the screen's). The
    // default ignores the scale.
    virtual bool SetUpOffscreenAt(const Rect& rect, double pixelScale);
    // Device pixels per zoomed unit where this context draws (its painter's scale times its
    // device's pixel ratio); 0 when it cannot tell. A bitmap to be copied into this context is
    // made this fine, so that the copy is not stretched.
    virtual double GetPixelScale() const;

    virtual void DrawLine(const Point& from, const Point& to, const KVPen& pen) = 0;
    // Default: DrawLine for each segment in order.
    virtual void DrawLines(const std::vector<Segment>& segments, const KVPen& pen);
    // Fills the ellipse inscribed in the rectangle unless the brush is hollow, then strokes it.
    virtual void DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush) = 0;
    // A picture of the image table (ids 0 to kMaxImageId; other or unknown ids draw nothing),
    // opaque over what is there. A rectangle of zero width and height draws the picture at its
    // natural size at the rectangle's origin.
    virtual void DrawImage(int imageId, const Rect& rect) = 0;
    // Uses the picture as a mask and fills the rectangle with the colour through it.
    virtual void DrawTintedImage(int imageId, const Rect& rect, const KVColor& color) = 0;
    // A decoded picture scaled into the rectangle, smoothly, over what is there. Default does
    // nothing.
    virtual void DrawBitmap(const KVBitmap& bitmap, const Rect& rect);
    // Copies the source's offscreen bitmap into the rectangle.
    virtual void DrawGraphics(const KVGraphics& source, const Rect& rect) = 0;
    // What a kept picture's drawing draws, into the graphics it is given.
    using KeptDrawing = std::function<void(KVGraphics& graphics)>;
    // Draws what `draw` draws into `area` through a picture of it kept under `key`: made by
    // calling `draw` once over the opaque `background` colour (or `drawHere`, the same drawing
    // into this context, and its pixels read back), then copied pixel for pixel on every later
    // call with the same key, area size and device; an implementation may wait for a key's second
    // call before it keeps a picture. The area must already show `background` all
    // over and `draw` must draw inside it alone; the key must name everything `draw` depends on.
    // False, having drawn nothing, where a copy cannot give the very pixels of drawing (a printer,
    // a vector device, a stretched or fractional transform): the caller draws directly. The
    // default keeps nothing.
    virtual bool DrawKeptPicture(const std::string& key, const Rect& area, const KVColor& background,
                                 const KeptDrawing& draw, const std::function<void()>& drawHere);
    // Outlines every rectangle of the region as one path, fills it unless the brush is hollow,
    // then strokes it.
    virtual void DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush) = 0;
    // Fills unless the brush is hollow, then frames with the pen (dashed 3 on, 3 off for
    // KVPen::kDashed); both without antialiasing.
    virtual void DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush) = 0;
    // Linear gradient from colour `from` at `start` to colour `to` at `end`, clipped to the
    // rectangle and extended beyond the start point.
    virtual void DrawGradient(const Rect& rect, const Point& start, const Point& end, const KVColor& from,
                              const KVColor& to) = 0;
    // As DrawRect with round line caps; the corners need not be rounded.
    virtual void DrawRoundRect(const Rect& rect, int radius, const KVPen& pen, const KVBrush& brush) = 0;
    virtual void FillRect(const Rect& rect, const KVColor& color) = 0;
    // The recessed grey frame of placards: light-to-dark grey edges inside the rectangle.
    virtual void DrawBezel(const Rect& rect) = 0;

    // One line of UTF-8 text with its top left at the point; truncate ends it with an ellipsis
    // when it does not fit the drawing bounds.
    virtual void DrawText(const KVString& text, const Point& point, const KVFontSpec& font,
                          bool truncate) = 0;
    // Lines of one font, each as DrawText draws it untruncated, in one go: a print writer may set
    // them as one run of glyphs (the marks in a printed page's margin). By default one DrawText
    // for each, in order.
    virtual void DrawTexts(const std::vector<PlacedText>& texts, const KVFontSpec& font);
    // Text laid out in the rectangle with a KVParagraphSpec alignment code; truncate ends a line
    // that does not fit with an ellipsis. Boxes under 16 units high grow upward first (see
    // KVGraphicsGeometry::ExpandShortTextBox); the rectangle is then zoomed edge by edge.
    virtual void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                                bool truncate) = 0;
    // Text laid out in the rectangle as DrawTextInRect lays it out without truncation, each
    // range in the font with the range's style bits added (bold, italic and underline only;
    // ranges may overlap, their bits add up; parts outside the text are ignored). Default:
    // DrawTextInRect, the styles left out.
    virtual void DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges,
                                      const Rect& rect, int alignment, const KVFontSpec& font);
    // DrawTextInRect without truncation, answering the height the text takes: MeasureTextInWidth's
    // in the rectangle's width, at most the rectangle's height. Default: those two calls.
    virtual int DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                         const KVFontSpec& font);
    // Text from the rectangle's bottom-left corner along a baseline turned by `degrees`.
    // Default: DrawTextInRect without truncation.
    virtual void DrawRotatedText(const KVString& text, const Rect& rect, int alignment,
                                 const KVFontSpec& font, int degrees);

    // {left, top, right − left, bottom − top}.
    virtual Rect RectFromEdges(int left, int top, int right, int bottom) const;
    // Bounding box of the current clip in logical units (device rectangle divided by the zoom,
    // edges rounded).
    virtual Rect GetClipRect() const = 0;
    // Ascent, descent and leading at the font's point size (unzoomed), each rounded by
    // KVGraphicsGeometry::RoundMetric; overlap 0.
    virtual KVFontMetrics GetFontMetrics(const KVFontSpec& font) = 0;
    virtual Point GetOrigin() const = 0;
    // The drawing area given at creation or by SetBounds.
    virtual Rect GetBounds() const = 0;
    // Zoom in thousandths (1000 = 100 %), truncated.
    virtual int GetZoom() const = 0;
    // Whether the implementation itself draws for a printer.
    virtual bool IsPrinting() const = 0;
    // Moves the drawing origin so that logical (0, 0) lies at the point.
    virtual void SetOrigin(const Point& origin) = 0;
    virtual void SetBounds(const Rect& bounds) = 0;
    // Every later coordinate and font size is multiplied by thousandths / 1000.
    virtual void SetZoom(int thousandths) = 0;
    // Push and pop the drawing state (clip, transform, colours); they nest. Defaults do nothing.
    virtual void SaveState();
    virtual void RestoreState();
    // Default does nothing.
    virtual void SetAntialiasing(bool on);
    // Darker-of blending for what is drawn next (KVGraphics::SetDarkenBlending). Default does
    // nothing.
    virtual void SetDarkenBlending(bool on);
    // How DrawTextInRect lays text out: true (after construction) top-down in the y-down
    // coordinates of views and pages, false in an unflipped text context. Default does nothing.
    virtual void SetPrintingMode(bool on);

    // {width of the single-line UTF-8 text, ascent + descent of the font}, in logical units.
    virtual Point MeasureText(const KVString& text, const KVFontSpec& font) = 0;
    // The text wrapped to the limits' width: {width, height}, the height at most the limits'.
    virtual Point MeasureTextInWidth(const KVString& text, const KVFontSpec& font, const Rect& limits) = 0;
    // The text cut to `width` logical units at 100 % with a trailing ellipsis; see
    // TruncateByMeasure for the rule. `middle` is passed through and may be ignored.
    virtual KVString TruncateText(const KVString& text, int width, const KVFontSpec& font, bool middle) = 0;

    // The truncation rule every implementation follows, over its own width measurer:
    // "" when width <= 1 or the text is empty; the text unchanged when it fits (width not
    // greater than `width`) or has one character; otherwise the last character is replaced by
    // an ellipsis (U+2026) and characters before it are dropped, one at a time, while the result
    // is wider than `width` and more than the first character is left. Characters are Unicode
    // code points, so a UTF-8 sequence is never split.
    static KVString TruncateByMeasure(const KVString& text, int width, const WidthMeasurer& widthOf);

    // Largest image id of the image table.
    static constexpr int kMaxImageId = 10;
};
