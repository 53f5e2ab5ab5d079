#pragma once
// KVGraphics: the drawing context that all cross-platform drawing code receives.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Graphics/KVGraphicsImp.h"
#include "Common/Strings/KVString.h"

class KVBitmap;
class KVBrush;
class KVFontSpec;
class KVPen;
class KVRegion;
class KVShape;

// Text panes, embedded objects, boards, index cards, print pages, previews and offscreen
// measuring all draw through it. A thin value-like facade over a shared KVGraphicsImp: copies
// share one implementation, deleted with the last copy. Every drawing, measuring and state call
// forwards unchanged, except that text is case-mapped by its font's style before it is measured
// or truncated, empty texts measure {0, 0} without asking the implementation, and IsPrinting
// also reports the process-wide printing flag. Coordinates are logical units (points, 1/72 inch,
// before zoom), y growing downward. Main thread only; nothing throws.
class KVGraphics {
public:
    using Point = KVGenericPoint<int>;
    using Rect = KVGenericRect<int>;
    using Segment = KVGraphicsImp::Segment;
    // Three words a caller may store and read back; the facade never interprets them.
    using DrawingContext = std::array<std::uint32_t, 3>;

    // Over a new implementation from the graphics factory.
    KVGraphics();
    // Takes ownership of the implementation (not null).
    explicit KVGraphics(std::unique_ptr<KVGraphicsImp> imp);
    explicit KVGraphics(KVGraphicsImp* imp);
    // Copies share the implementation and copy the drawing context value.
    KVGraphics(const KVGraphics&) = default;
    KVGraphics& operator=(const KVGraphics&) = default;
    virtual ~KVGraphics();

    // A new graphics over a factory implementation set up as a 10 × 10 offscreen bitmap (cheap,
    // for measuring when no view exists), or over `rect`; null when the bitmap cannot be made.
    static std::unique_ptr<KVGraphics> CreateOffscreen();
    static std::unique_ptr<KVGraphics> CreateOffscreen(const Rect& rect);
    // An offscreen over `rect` whose bitmap is as fine as the target's pixels, for drawing that
    // is then copied into the target (DrawGraphics) unstretched; null when it cannot be made.
    static std::unique_ptr<KVGraphics> CreateOffscreenFor(const KVGraphics& target, const Rect& rect);

    virtual void SetAntialiasing(bool on);
    // While on, what is drawn keeps the darker of its colour and the colour under it in each
    // channel (a light watermark drawn over black text leaves the text black).
    void SetDarkenBlending(bool on);
    // True (after construction) lays DrawTextInRect text out top-down in y-down coordinates;
    // false in an unflipped text context (a print footer uses it).
    virtual void SetPrintingMode(bool on);

    void DrawLine(const Point& from, const Point& to, const KVPen& pen);
    void DrawLines(const std::vector<Segment>& segments, const KVPen& pen);
    void DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush);
    void DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush);
    // A one-unit solid frame in KVColor::Gray204 (kLight) or KVColor::Gray102 (kDark), not filled.
    enum class FrameTone { kDark, kLight };
    void FrameRect(const Rect& rect, FrameTone tone);
    void FrameRect(const Rect& rect, bool light) {
        FrameRect(rect, light ? FrameTone::kLight : FrameTone::kDark);
    }
    void DrawRoundRect(const Rect& rect, int radius, const KVPen& pen, const KVBrush& brush);
    void FillRect(const Rect& rect, const KVColor& color);
    void DrawGradient(const Rect& rect, const Point& start, const Point& end, const KVColor& from,
                      const KVColor& to);
    void DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush);
    // Draws the region made of the shape's rectangles, added one by one in order.
    void DrawShape(const KVShape& shape, const KVPen& pen, const KVBrush& brush);
    void DrawBezel(const Rect& rect);
    // Image ids 0 to KVGraphicsImp::kMaxImageId; other ids draw nothing.
    void DrawImage(int imageId, const Rect& rect);
    // At the picture's natural size with its top left at the point.
    void DrawImage(int imageId, const Point& point);
    void DrawTintedImage(int imageId, const Rect& rect, const KVColor& color);
    // A decoded picture scaled into the rectangle.
    void DrawBitmap(const KVBitmap& bitmap, const Rect& rect);
    // Copies the source's offscreen bitmap into the rectangle.
    void DrawGraphics(const KVGraphics& source, const Rect& rect);
    // What `draw` draws into `area`, through a picture the implementation keeps under `key` when it
    // can copy one pixel for pixel (KVGraphicsImp::DrawKeptPicture), else drawn here directly;
    // always directly while printing. `draw` gets the graphics to draw into, at the same logical
    // coordinates.
    void DrawKept(const std::string& key, const Rect& area, const KVColor& background,
                  const KVGraphicsImp::KeptDrawing& draw);
    void DrawText(const KVString& text, const Point& point, const KVFontSpec& font, bool truncate);
    // `alignment` is a KVParagraphSpec alignment code.
    // Lines of one font at their points, in one go (see KVGraphicsImp::DrawTexts).
    void DrawTexts(const std::vector<KVGraphicsImp::PlacedText>& texts, const KVFontSpec& font);
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                        bool truncate);
    // Wrapped into the rectangle as DrawTextInRect wraps it, each range with its style bits
    // (bold, italic, underline) added to the font's (see KVGraphicsImp::DrawStyledTextInRect).
    using StyledRange = KVGraphicsImp::StyledRange;
    void DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges, const Rect& rect,
                              int alignment, const KVFontSpec& font);
    // DrawTextInRect without truncation, answering the height the text takes in the rectangle
    // (see KVGraphicsImp::DrawTextInRectAndMeasure); 0 for an empty text.
    int DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                 const KVFontSpec& font);
    void DrawRotatedText(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                         int degrees);

    // {left, top, right − left, bottom − top}.
    Rect RectFromEdges(int left, int top, int right, int bottom) const;
    // {width, height} in logical units; {0, 0} for an empty text.
    Point MeasureText(const KVString& text, const KVFontSpec& font) const;
    // The text wrapped to the limits' width; {0, 0} for an empty text.
    Point MeasureTextInWidth(const KVString& text, const KVFontSpec& font, const Rect& limits) const;
    // The (case-mapped) text cut to `width` logical units with a trailing ellipsis.
    KVString TruncateText(const KVString& text, int width, const KVFontSpec& font, bool middle) const;
    KVFontMetrics GetFontMetrics(const KVFontSpec& font) const;

    Rect GetClipRect() const;
    Point GetOrigin() const;
    void SetOrigin(const Point& origin);
    Rect GetBounds() const;
    void SetBounds(const Rect& bounds);
    // Zoom in thousandths, 1000 = 100 %.
    int GetZoom() const;
    void SetZoom(int thousandths);
    // Must be paired within one drawing pass; they nest.
    void SaveState();
    void RestoreState();
    // The implementation draws for a printer, or the process-wide printing flag is set.
    bool IsPrinting() const;

    // Borrowed; never null.
    KVGraphicsImp* GetImp() const { return mImp.get(); }
    const DrawingContext& GetDrawingContext() const { return mDrawingContext; }
    void SetDrawingContext(const DrawingContext& context) { mDrawingContext = context; }

    // The text as it is measured: upper case for KVFontSpec::kUpperCase, else lower case for
    // KVFontSpec::kLowerCase, else unchanged.
    static KVString MapCaseForMeasuring(const KVString& text, const KVFontSpec& font);

    // Screen helpers over the graphics factory (points, global desktop coordinates).
    static Rect GetScreenBounds(bool withoutMenuBar);
    static Rect GetScreenFrame(int index, bool visible);
    // The visible frame of the screen that best holds the rectangle (KVGraphicsScreens::ChooseFrame).
    static Rect GetScreenForRect(const Rect& rect);
    // See KVGraphicsScreens::MoveInside.
    static Rect MoveRectInside(const Rect& rect, const Rect& area);
    // MoveRectInside of the rectangle and GetScreenBounds(true).
    static Rect ConstrainToScreens(const Rect& rect);
    // Centred in the size of GetScreenBounds(true) (its origin not added), or in its upper third.
    static Rect CenterOnScreen(const Rect& rect, bool upperThird);
    // Dots per inch.
    static float GetScreenResolution();

private:
    std::shared_ptr<KVGraphicsImp> mImp;
    DrawingContext mDrawingContext{};
};
