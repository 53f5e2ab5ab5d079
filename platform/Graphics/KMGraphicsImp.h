#pragma once
// KMGraphicsImp: drawing, measuring and drawing state on a QPainter.

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <memory>
#include <vector>

#include "Common/Graphics/KVGraphicsImp.h"

class QPaintDevice;
class KMGraphicsFont;
namespace TextEngine {
struct PortGraphics;
}

// The Linux graphics implementation: draws through a QPainter on a widget, an offscreen QImage,
// a printer or a PDF writer. Logical units are points; every rectangle and point is zoomed by
// the zoom factor (each edge rounded) before it reaches the painter, and every operation saves
// and restores the painter's state around itself. Without a painter it draws nothing and
// measures {0, 0}. Main thread only.
class KMGraphicsImp : public KVGraphicsImp {
public:
    // Whether KMGraphicsImp began the painter on the device itself (and ends it when done).
    enum class PainterOwnership { kBorrowed, kOwned };

    // No drawing context yet: SetUpOffscreen gives it one.
    KMGraphicsImp();
    // Over a painter that is already active (a print or PDF page, a widget's paint event); the
    // painter is borrowed and must outlive this object. Its current transform is the base that
    // zoom and origin apply on top of.
    KMGraphicsImp(QPainter& painter, const Rect& bounds);
    // Begins a painter of its own on the device (widget, printer, PDF writer, image) and ends it
    // when destroyed; without a painter when the device cannot be painted.
    KMGraphicsImp(QPaintDevice& device, const Rect& bounds);
    ~KMGraphicsImp() override;

    // A bitmap of the rectangle's size times the device pixel ratio of the screen (the window's
    // screen when a window is active), drawn in points; false for a non-positive width or height.
    bool SetUpOffscreen(const Rect& rect) override;
    // The same bitmap at `pixelScale` device pixels per point (the screen's when not positive).
    bool SetUpOffscreenAt(const Rect& rect, double pixelScale) override;
    // The painter's scale to device pixels (its transform and the device's pixel ratio); 0
    // without a painter.
    double GetPixelScale() const override;

    void DrawLine(const Point& from, const Point& to, const KVPen& pen) override;
    void DrawEllipse(const Rect& rect, const KVPen& pen, const KVBrush& brush) override;
    void DrawImage(int imageId, const Rect& rect) override;
    void DrawTintedImage(int imageId, const Rect& rect, const KVColor& color) override;
    void DrawBitmap(const KVBitmap& bitmap, const Rect& rect) override;
    void DrawGraphics(const KVGraphics& source, const Rect& rect) override;
    // Kept in KMKeptPictures on a raster device (a picture or a pixmap of 32-bit pixels) whose
    // painter maps the zoomed area onto whole device pixels without turning it or stretching one
    // axis more than the other, and draws with source-over at full opacity; drawn directly the
    // first time a key is asked for (KMKeptPictures::WantsPicture). A new picture is drawn
    // here and read back when the painter's clip holds the whole area, else drawn apart with this
    // painter's render hints and zoom at the same logical coordinates.
    bool DrawKeptPicture(const std::string& key, const Rect& area, const KVColor& background,
                         const KeptDrawing& draw, const std::function<void()>& drawHere) override;
    void DrawRegion(const KVRegion& region, const KVPen& pen, const KVBrush& brush) override;
    void DrawRect(const Rect& rect, const KVPen& pen, const KVBrush& brush) override;
    void DrawGradient(const Rect& rect, const Point& start, const Point& end, const KVColor& from,
                      const KVColor& to) override;
    void DrawRoundRect(const Rect& rect, int radius, const KVPen& pen, const KVBrush& brush) override;
    void FillRect(const Rect& rect, const KVColor& color) override;
    void DrawBezel(const Rect& rect) override;

    void DrawText(const KVString& text, const Point& point, const KVFontSpec& font, bool truncate) override;
    // One glyph run for all the lines, unless the font has a background or an underline.
    void DrawTexts(const std::vector<PlacedText>& texts, const KVFontSpec& font) override;
    void DrawTextInRect(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                        bool truncate) override;
    // Each style's pieces in the face of the font with that style; lines wrap as DrawTextInRect
    // wraps them.
    void DrawStyledTextInRect(const KVString& text, const std::vector<StyledRange>& ranges, const Rect& rect,
                              int alignment, const KVFontSpec& font) override;
    // The text shaped and wrapped once, for its lines and its height alike.
    int DrawTextInRectAndMeasure(const KVString& text, const Rect& rect, int alignment,
                                 const KVFontSpec& font) override;
    void DrawRotatedText(const KVString& text, const Rect& rect, int alignment, const KVFontSpec& font,
                         int degrees) override;

    Rect GetClipRect() const override;
    KVFontMetrics GetFontMetrics(const KVFontSpec& font) override;
    Point GetOrigin() const override { return mOrigin; }
    Rect GetBounds() const override;
    // The zoom exactly as set (thousandths).
    int GetZoom() const override { return mZoom; }
    bool IsPrinting() const override { return false; }
    // Translates the painter so that logical (0, 0) lies at the point (painter units, before
    // zoom is applied to later coordinates).
    void SetOrigin(const Point& origin) override;
    void SetBounds(const Rect& bounds) override;
    // Thousandths; values that are not positive are ignored.
    void SetZoom(int thousandths) override;
    void SaveState() override;
    void RestoreState() override;
    void SetAntialiasing(bool on) override;
    // The painter's darken composition.
    void SetDarkenBlending(bool on) override;
    // Stored and answered by GetPrintingMode. Our painters are y-down in every mode, so the text
    // of DrawTextInRect is laid out top-down either way.
    void SetPrintingMode(bool on) override { mPrintingMode = on; }
    bool GetPrintingMode() const { return mPrintingMode; }

    // Width measured with the zoomed font; height the unzoomed ascent + descent.
    Point MeasureText(const KVString& text, const KVFontSpec& font) override;
    Point MeasureTextInWidth(const KVString& text, const KVFontSpec& font, const Rect& limits) override;
    // Measured at 100 %, by KVGraphicsImp::TruncateByMeasure.
    KVString TruncateText(const KVString& text, int width, const KVFontSpec& font, bool middle) override;

    // The drawing context: null without one. Borrowed.
    QPainter* GetPainter() const { return mPainter; }
    // The text engine's drawing context over the painter, so that texts draw into this graphics;
    // made on first use and kept while the painter is. Null without a painter.
    TextEngine::PortGraphics* GetEnginePort();
    // The offscreen bitmap made by SetUpOffscreen; null otherwise.
    const QImage* GetImage() const { return mImage ? mImage.get() : nullptr; }
    // The bounds as doubles.
    QRectF GetBoundsF() const { return mBounds; }

private:
    // Saves the painter's state for one operation and restores it when the operation ends.
    class PainterScope {
    public:
        explicit PainterScope(QPainter* painter) : mPainter(painter) {
            if (mPainter) mPainter->save();
        }
        ~PainterScope() {
            if (mPainter) mPainter->restore();
        }
        PainterScope(const PainterScope&) = delete;
        PainterScope& operator=(const PainterScope&) = delete;

    private:
        QPainter* mPainter;
    };

    void AttachOwnPainter(QPaintDevice& device);
    void EndOwnPainter();
    // Fills the rectangle with the brush and frames it inside with the pen, its line ends in the cap.
    void DrawFramedRect(const Rect& rect, const KVPen& pen, const KVBrush& brush, Qt::PenCapStyle cap);
    QRect Zoomed(const Rect& rect) const;
    QPoint Zoomed(const Point& point) const;
    void StrokeAndFill(const QPainterPath& path, const KVPen& pen, const KVBrush& brush, Qt::PenCapStyle cap);
    // What DrawTextLines drew: its lines, and whether the box's bottom cut them short.
    struct DrawnLines {
        int count = 0;
        bool cut = false;
    };
    // The text's lines from the box's top down, those that start above its bottom.
    DrawnLines DrawTextLines(const KVString& text, const QRectF& box, int alignment, const KVFontSpec& font,
                             bool truncate);
    const KMGraphicsFont& FontFor(const KVFontSpec& font, int thousandths);

    QPainter* mPainter = nullptr;
    std::unique_ptr<QPainter> mOwnPainter;
    std::unique_ptr<QImage> mImage;
    QRectF mBounds;
    Point mOrigin;
    int mZoom = 1000;
    std::vector<Point> mOriginStack;  // origins saved by SaveState
    bool mPrintingMode = true;
    std::unique_ptr<TextEngine::PortGraphics> mEnginePort;
};
