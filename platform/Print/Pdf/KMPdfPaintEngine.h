#pragma once
// KMPdfPaintEngine: the paint engine that turns a painter's drawing into PDF page content.

#include <QBrush>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <string>
#include <string_view>
#include <vector>

#include "engine/port/TEGlyphRunSink.h"
#include "platform/Print/Pdf/KMPdfContent.h"

class KMPdfFace;
class KMPdfResources;
class QRawFont;

// Writes what a painter draws on the current page as content operators in the device's points
// (y down, flipped once per page): glyph runs lent through TextEngine::DrawGlyphRun as one text
// operator per run in their embedded faces, with each glyph's position kept; other text as its
// outlines; rectangles, lines, paths and polygons with the pen's and brush's colours, widths and
// alphas; images as image objects drawn once each. Clips are intersected as the painter sets
// them. Composition modes and brush patterns other than solid are drawn as plain solid colour.
class KMPdfPaintEngine : public QPaintEngine, public TextEngine::GlyphRunSink {
public:
    explicit KMPdfPaintEngine(KMPdfResources& resources);
    ~KMPdfPaintEngine() override;

    // Starts the content of a page `height` points tall.
    void BeginPage(double height);
    // Ends the current page: its whole content, valid until the next page begins.
    std::string_view FinishPage();

    bool begin(QPaintDevice* device) override;
    bool end() override;
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawRects(const QRect* rects, int rectCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawLines(const QLine* lines, int lineCount) override;
    void drawPath(const QPainterPath& path) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override;
    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags flags) override;
    void drawTextItem(const QPointF& at, const QTextItem& textItem) override;
    Type type() const override { return kEngineType; }

private:
    enum class Paint { kFill = 1, kStroke = 2, kBoth = 3 };

    // What the content has set since the last restore; unknown values are written again.
    struct Written {
        QRgb fill = 0;
        QRgb stroke = 0;
        bool fillKnown = false;
        bool strokeKnown = false;
        double width = -1;
        int cap = -1;
        int join = -1;
        std::string dash;
        std::string alphaState;
    };

    // The glyphs (count of them, at the positions from the origin, in the painter's logical
    // coordinates) in the face at the font's size, filled in the colour or, when null, the pen's.
    void DrawRun(KMPdfFace& face, const QRawFont& font, const quint32* glyphs, const QPointF* positions,
                 qsizetype count, const QPointF& origin, const QColor* color);
    // The matrix from glyph space (y up) to the device of a line whose origin is at the point
    // (the painter's logical coordinates).
    QTransform GlyphSpaceAt(const QPointF& at) const;
    // Starts a line of text at the matrix (glyph space to the device): a move from the line
    // before where only its origin differs.
    void MoveTextLine(const QTransform& matrix);
    // Ends the text object that consecutive runs share, before anything else is drawn.
    void EndText();
    void ApplyClip();
    void UpdateClip(const QPainterPath& path, Qt::ClipOperation operation);
    // Sets the fill colour and alpha; false when it is fully transparent.
    bool UseFill(const QColor& colour);
    // The same with the stroke alpha the state's alpha is written with.
    bool UseFill(const QColor& colour, double strokeAlpha);
    // Sets the stroke colour, alpha, width, caps, joins and dashes of the pen.
    bool UseStroke();
    void UseAlphas(double fill, double stroke);
    bool Fills() const;
    bool Strokes() const;
    // Which of fill and stroke a shape gets; 0 when neither.
    int PaintOf(bool closed) const;
    // Prepares fill and stroke for a shape painted `paint`; answers what remains to paint.
    int Prepare(int paint);
    void AppendPath(const QPainterPath& devicePath);
    void Finish(int paint, bool oddEven);

    KMPdfResources& mResources;
    KMPdfContent mContent;
    double mPageHeight = 0;
    QPen mPen;
    QBrush mBrush;
    QTransform mTransform;
    double mOpacity = 1;
    std::vector<QPainterPath> mClips;  // in device points, intersected
    bool mClipEnabled = false;
    bool mClipDirty = false;
    Written mWritten;
    bool mInText = false;   // a text object is open
    std::string mTextFont;  // its font resource and size as last set
    double mTextSize = 0;
    QTransform mLineMatrix;  // the text line matrix as last set in it
};
