/*
 * Turns what a QPainter draws into the content stream of one PDF page at a time. BeginPage starts
 * the stream with a flip to a downward y axis, the drawing calls append operators, and FinishPage
 * closes the stream and hands back its text. updateState only records the painter's pen, brush,
 * transform, opacity and clip; drawing writes them when needed and compares them with mWritten,
 * which mirrors what the stream has already set. Shapes are mapped by the painter's transform
 * before they are written, so the stream holds device coordinates. Consecutive text runs can share
 * one text object, which other drawing has to end first.
 */
#include "platform/Print/Pdf/KMPdfPaintEngine.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRawFont>
#include <QTextItem>

#include <cmath>
#include <span>
#include <utility>

#include "platform/Print/Pdf/KMPdfFace.h"
#include "platform/Print/Pdf/KMPdfResources.h"

namespace {

// Bits of the paint masks that PaintOf builds, Prepare reduces and Finish turns into a painting
// operator.
constexpr int kFill = 1;
constexpr int kStroke = 2;
// A pen this far past a glyph's place (thousandths of the em) is left there: rounding, not
// spacing (a thousandth of a point at 10 points).
constexpr double kNoAdjustment = 0.1;

// The result is the operand of PDF's J operator; flat caps take the default, 0.
int CapOf(Qt::PenCapStyle cap) {
    switch (cap) {
        case Qt::RoundCap:
            return 1;
        case Qt::SquareCap:
            return 2;
        default:
            return 0;
    }
}

// The result is the operand of PDF's j operator; the miter joins take the default, 0.
int JoinOf(Qt::PenJoinStyle join) {
    switch (join) {
        case Qt::RoundJoin:
            return 1;
        case Qt::BevelJoin:
            return 2;
        default:
            return 0;
    }
}

// The rectangle the path outlines when it is one rectangle with upright sides (as clips mostly
// are), written then as one operator.
bool IsUprightRect(const QPainterPath& path, QRectF* rect) {
    // Five points are a rectangle that returns to its start, four one left open, which clipping
    // closes by itself.
    const int count = path.elementCount();
    if (count != 5 && count != 4) return false;
    for (int i = 1; i < count; ++i)
        if (path.elementAt(i).type != QPainterPath::LineToElement) return false;
    // The corners (0,0), (10,0), (10,5), (0,5) pass as "across", and p0 with p2 gives the
    // rectangle at (0,0), 10 wide and 5 high. "down" accepts the same corners walked the other way
    // round. Either diagonal direction may come in, hence the normalizing.
    const QPointF p0 = path.elementAt(0), p1 = path.elementAt(1), p2 = path.elementAt(2),
                  p3 = path.elementAt(3);
    if (count == 5 && QPointF(path.elementAt(4)) != p0) return false;
    const bool across = p0.y() == p1.y() && p1.x() == p2.x() && p2.y() == p3.y() && p3.x() == p0.x();
    const bool down = p0.x() == p1.x() && p1.y() == p2.y() && p2.x() == p3.x() && p3.y() == p0.y();
    if (!across && !down) return false;
    *rect = QRectF(p0, p2).normalized();
    return true;
}

// The factor by which the transform scales lengths (its mean scale).
double ScaleOf(const QTransform& transform) {
    // The determinant is the factor for areas, so its root is the one for lengths: scales of 2
    // across and 8 down give 4. The absolute value keeps mirrored transforms positive.
    return std::sqrt(std::abs(transform.determinant()));
}

}  // namespace

// Claiming all features makes QPainter pass the state on instead of emulating what an engine
// lacks, so transform, clip and opacity have to be applied here.
KMPdfPaintEngine::KMPdfPaintEngine(KMPdfResources& resources)
    : QPaintEngine(QPaintEngine::AllFeatures), mResources(resources) {}

KMPdfPaintEngine::~KMPdfPaintEngine() = default;

// Must come before any drawing on the page. The painter's state recorded by updateState carries
// over from the page before, while everything about the stream starts afresh.
void KMPdfPaintEngine::BeginPage(double height) {
    mPageHeight = height;
    mContent.Clear();
    mInText = false;
    // The device's y axis runs down from the paper's top-left corner; the outer state keeps that
    // flip while clips are replaced by restoring the inner one.
    mContent.Raw("1 0 0 -1 0 ").Number(height).Op("cm").Op("q");
    // A new stream has none of the colours, widths or alpha states written before, so the mirror
    // is emptied with it. The clip counts as changed only when one is in force, since a fresh page
    // is unclipped anyway.
    mWritten = Written();
    mClipDirty = mClipEnabled;
}

// The Q matches the inner q that BeginPage opened and ApplyClip keeps open. The view returned does
// not own its characters: use it before the next BeginPage clears the content.
std::string_view KMPdfPaintEngine::FinishPage() {
    EndText();
    mContent.Op("Q");
    return mContent.Text();
}

// Resets only the painter's side of the state; the stream and its mirror belong to BeginPage.
bool KMPdfPaintEngine::begin(QPaintDevice*) {
    mPen = QPen();
    mBrush = QBrush();
    mTransform = QTransform();
    mOpacity = 1;
    mClips.clear();
    mClipEnabled = false;
    mClipDirty = false;
    setActive(true);
    return true;
}

bool KMPdfPaintEngine::end() {
    setActive(false);
    return true;
}

void KMPdfPaintEngine::updateState(const QPaintEngineState& state) {
    const DirtyFlags flags = state.state();
    // The transform is taken first because UpdateClip maps the new clip path with it.
    if (flags & DirtyTransform) mTransform = state.transform();
    if (flags & DirtyPen) mPen = state.pen();
    if (flags & DirtyBrush) mBrush = state.brush();
    if (flags & DirtyOpacity) mOpacity = state.opacity();
    // Read before the clip path and region, because UpdateClip sets mClipEnabled itself and has
    // the last word when both arrive in one update.
    if (flags & DirtyClipEnabled) {
        mClipEnabled = state.isClipEnabled();
        mClipDirty = true;
    }
    if (flags & DirtyClipPath) UpdateClip(state.clipPath(), state.clipOperation());
    if (flags & DirtyClipRegion) {
        QPainterPath path;
        path.addRegion(state.clipRegion());
        UpdateClip(path, state.clipOperation());
    }
}

// Collects the clip as a list of paths whose intersection is the clip. Setting a clip also enables
// it, and nothing is written until ApplyClip runs.
void KMPdfPaintEngine::UpdateClip(const QPainterPath& path, Qt::ClipOperation operation) {
    mClipDirty = true;
    if (operation == Qt::NoClip) {
        mClips.clear();
        mClipEnabled = false;
        return;
    }
    if (operation == Qt::ReplaceClip) mClips.clear();
    // Stored in device coordinates, so a later change of the painter's transform does not move a
    // clip already set.
    mClips.push_back(mTransform.map(path));
    mClipEnabled = true;
}

// Brings the stream's clip up to date before something is drawn. It must run before colours and
// alphas are written, since the restore below would discard them.
void KMPdfPaintEngine::ApplyClip() {
    if (!mClipDirty) return;
    mClipDirty = false;
    // Saving and restoring the graphics state is not allowed inside a text object.
    EndText();
    // Only a restore widens a clip: the inner state is restored and saved again, and everything
    // it set is written anew.
    mContent.Op("Q").Op("q");
    mWritten = Written();
    if (!mClipEnabled) return;
    // Each W intersects the clip with the one before it, so writing the paths in turn gives their
    // intersection; n then drops the path without painting it.
    for (const QPainterPath& clip : mClips) {
        if (QRectF rect; IsUprightRect(clip, &rect)) {
            mContent.Number(rect.x())
                .Number(rect.y())
                .Number(rect.width())
                .Number(rect.height())
                .Op("re W n");
            continue;
        }
        AppendPath(clip);
        mContent.Op(clip.fillRule() == Qt::OddEvenFill ? "W* n" : "W n");
    }
}

// One graphics state carries both alphas, so they are set together even when only one is about to
// be used.
void KMPdfPaintEngine::UseAlphas(double fill, double stroke) {
    const bool opaque = fill >= 0.999 && stroke >= 0.999;
    // Opaque is what the stream starts with, so it needs no operator until another state has been
    // written. After a fill at 0.5, alphaState is no longer empty and the opaque state is written
    // by name to undo it.
    if (opaque && mWritten.alphaState.empty()) return;
    std::string name = mResources.AlphaStateFor(fill, stroke);
    if (name == mWritten.alphaState) return;
    mContent.Name(name).Op("gs");
    mWritten.alphaState = std::move(name);
}

bool KMPdfPaintEngine::UseFill(const QColor& colour) {
    // Passes the alpha that UseStroke will ask for, so a shape both filled and stroked requests
    // the same pair twice instead of switching states between the two. Without a pen, 1 keeps
    // opaque fills free of an alpha state.
    return UseFill(colour, mPen.style() == Qt::NoPen ? 1 : mPen.color().alphaF() * mOpacity);
}

bool KMPdfPaintEngine::UseFill(const QColor& colour, double strokeAlpha) {
    const double alpha = colour.alphaF() * mOpacity;
    // False means the fill would be invisible; nothing has been written then and the caller leaves
    // the fill out.
    if (alpha <= 0) return false;
    // The alpha byte is masked off because transparency goes through UseAlphas; colours differing
    // only in alpha need no new rg.
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    if (!mWritten.fillKnown || mWritten.fill != rgb) {
        mContent.Number(qRed(rgb) / 255.0).Number(qGreen(rgb) / 255.0).Number(qBlue(rgb) / 255.0).Op("rg");
        mWritten.fill = rgb;
        mWritten.fillKnown = true;
    }
    UseAlphas(alpha, strokeAlpha);
    return true;
}

// Writes whichever of the pen's settings differ from the stream's, and answers false when the
// stroke would not show.
bool KMPdfPaintEngine::UseStroke() {
    const QColor colour = mPen.color();
    const double alpha = colour.alphaF() * mOpacity;
    if (alpha <= 0 || mPen.style() == Qt::NoPen) return false;
    const QRgb rgb = colour.rgb() & 0xFFFFFF;
    if (!mWritten.strokeKnown || mWritten.stroke != rgb) {
        mContent.Number(qRed(rgb) / 255.0).Number(qGreen(rgb) / 255.0).Number(qBlue(rgb) / 255.0).Op("RG");
        mWritten.stroke = rgb;
        mWritten.strokeKnown = true;
    }
    // A cosmetic pen keeps its width on the device; a zero width is the thinnest line.
    const double width = mPen.isCosmetic() ? mPen.widthF() : mPen.widthF() * ScaleOf(mTransform);
    // Paths are written already mapped, so the reader does not scale the line by the painter's
    // transform: a pen of 2 under a scale of 3 has to be written as 6.
    if (width != mWritten.width) {
        mContent.Number(width).Op("w");
        mWritten.width = width;
    }
    const int cap = CapOf(mPen.capStyle());
    if (cap != mWritten.cap) {
        mContent.Integer(cap).Op("J");
        mWritten.cap = cap;
    }
    const int join = JoinOf(mPen.joinStyle());
    if (join != mWritten.join) {
        mContent.Integer(join).Op("j");
        mWritten.join = join;
    }
    std::string dash(1, '[');
    if (mPen.style() != Qt::SolidLine) {
        // Qt counts dash lengths in pen widths, PDF in units of the page: a pattern of 4 and 2
        // with a width of 1.5 becomes 6 and 3. Taking at least 1 keeps the dashes of a zero-width
        // pen from shrinking to nothing.
        const double unit = std::max(width, 1.0);
        for (double length : mPen.dashPattern()) {
            KMPdfContent::AppendNumber(dash, length * unit);
            dash.push_back(' ');
        }
    }
    // A solid pen leaves the array empty, which turns an earlier dash off.
    dash += "]0 d";
    if (dash != mWritten.dash) {
        mContent.Op(dash);
        mWritten.dash = std::move(dash);
    }
    const double fillAlpha = mBrush.style() == Qt::NoBrush ? 1 : mBrush.color().alphaF() * mOpacity;
    UseAlphas(fillAlpha, alpha);
    return true;
}

bool KMPdfPaintEngine::Fills() const {
    return mBrush.style() != Qt::NoBrush;
}

bool KMPdfPaintEngine::Strokes() const {
    return mPen.style() != Qt::NoPen;
}

int KMPdfPaintEngine::PaintOf(bool closed) const {
    // An open shape is not filled, whatever the brush.
    return (closed && Fills() ? kFill : 0) | (Strokes() ? kStroke : 0);
}

// Makes the stream ready for a path and answers what is left to paint; on 0 the caller must draw
// nothing. All state goes out here because PDF allows no colour or state operators between a
// path's construction and its painting.
int KMPdfPaintEngine::Prepare(int paint) {
    if (paint == 0) return 0;
    EndText();
    // Before the colours, since a changed clip restores the graphics state and empties mWritten.
    ApplyClip();
    if ((paint & kFill) && !UseFill(mBrush.color())) paint &= ~kFill;
    if ((paint & kStroke) && !UseStroke()) paint &= ~kStroke;
    return paint;
}

// Paints the path just written. Any mask without the fill bit strokes, so callers return on 0
// before they get here. The starred operators fill by the even-odd rule, the others by non-zero
// winding.
void KMPdfPaintEngine::Finish(int paint, bool oddEven) {
    if (paint == (kFill | kStroke)) {
        mContent.Op(oddEven ? "B*" : "B");
    } else if (paint == kFill) {
        mContent.Op(oddEven ? "f*" : "f");
    } else {
        mContent.Op("S");
    }
}

// Writes the coordinates as they are; callers map the path to the device first.
void KMPdfPaintEngine::AppendPath(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& element = path.elementAt(i);
        switch (element.type) {
            case QPainterPath::MoveToElement:
                mContent.Number(element.x).Number(element.y).Op("m");
                break;
            case QPainterPath::LineToElement:
                mContent.Number(element.x).Number(element.y).Op("l");
                break;
            case QPainterPath::CurveToElement: {
                // A curve takes three elements: this one is its first control point, and the two
                // data elements after it are the second control point and the end. A curve cut
                // short ends the path here, and the i += 2 below skips the data elements already
                // used.
                if (i + 2 >= path.elementCount()) return;
                const QPainterPath::Element& second = path.elementAt(i + 1);
                const QPainterPath::Element& end = path.elementAt(i + 2);
                mContent.Number(element.x).Number(element.y).Number(second.x).Number(second.y);
                mContent.Number(end.x).Number(end.y).Op("c");
                i += 2;
                break;
            }
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
}

void KMPdfPaintEngine::drawRects(const QRectF* rects, int rectCount) {
    const int paint = Prepare(PaintOf(true));
    if (paint == 0) return;
    // Without rotation or shear a rectangle stays upright when mapped and fits the single re
    // operator; otherwise its corners are written as a path.
    const bool axisAligned = mTransform.type() <= QTransform::TxScale;
    for (int i = 0; i < rectCount; ++i) {
        if (axisAligned) {
            const QRectF rect = mTransform.mapRect(rects[i]);
            mContent.Number(rect.x()).Number(rect.y()).Number(rect.width()).Number(rect.height()).Op("re");
        } else {
            QPainterPath path;
            path.addRect(rects[i]);
            AppendPath(mTransform.map(path));
        }
    }
    // The rectangles form one path painted once, so a translucent brush does not darken where they
    // overlap.
    Finish(paint, false);
}

void KMPdfPaintEngine::drawRects(const QRect* rects, int rectCount) {
    for (int i = 0; i < rectCount; ++i) {
        const QRectF rect(rects[i]);
        // One call per rectangle costs little: Prepare writes only the state that changed.
        drawRects(&rect, 1);
    }
}

void KMPdfPaintEngine::drawLines(const QLineF* lines, int lineCount) {
    // Lines enclose no area, so the brush is not asked for.
    if (Prepare(Strokes() ? kStroke : 0) == 0) return;
    for (int i = 0; i < lineCount; ++i) {
        const QLineF line = mTransform.map(lines[i]);
        mContent.Number(line.x1()).Number(line.y1()).Op("m").Number(line.x2()).Number(line.y2()).Op("l");
    }
    mContent.Op("S");
}

void KMPdfPaintEngine::drawLines(const QLine* lines, int lineCount) {
    for (int i = 0; i < lineCount; ++i) {
        const QLineF line(lines[i]);
        drawLines(&line, 1);
    }
}

void KMPdfPaintEngine::drawPath(const QPainterPath& path) {
    const int paint = Prepare(PaintOf(true));
    if (paint == 0 || path.isEmpty()) return;
    AppendPath(mTransform.map(path));
    Finish(paint, path.fillRule() == Qt::OddEvenFill);
}

void KMPdfPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) {
    if (pointCount < 2) return;
    // A polyline is neither closed nor filled; the other modes are both.
    const bool closed = mode != PolylineMode;
    const int paint = Prepare(PaintOf(closed));
    if (paint == 0) return;
    for (int i = 0; i < pointCount; ++i) {
        const QPointF point = mTransform.map(points[i]);
        mContent.Number(point.x()).Number(point.y()).Op(i == 0 ? "m" : "l");
    }
    // Closing with h joins the last side to the first, where a line back to the start would leave
    // two caps.
    if (closed) mContent.Op("h");
    Finish(paint, mode == OddEvenMode);
}

void KMPdfPaintEngine::drawPolygon(const QPoint* points, int pointCount, PolygonDrawMode mode) {
    std::vector<QPointF> converted(points, points + pointCount);
    drawPolygon(converted.data(), pointCount, mode);
}

void KMPdfPaintEngine::drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) {
    drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
}

void KMPdfPaintEngine::drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                                 Qt::ImageConversionFlags) {
    if (image.isNull() || rect.isEmpty()) return;
    // Prepare is not used because an image needs neither pen nor brush, but the text object and
    // clip still have to be dealt with.
    EndText();
    ApplyClip();
    const QRect whole = image.rect();
    // Widened to whole pixels, then kept within the image.
    const QRect part = source.toAlignedRect().intersected(whole);
    const std::string name = mResources.ImageFor(part == whole ? image : image.copy(part));
    // Set before the q below, so that the Q after the image does not undo what mWritten records.
    UseAlphas(mOpacity, mOpacity);
    // The image's unit square onto the rectangle, its first row at the top.
    const QTransform placed =
        QTransform(rect.width(), 0, 0, -rect.height(), rect.left(), rect.bottom()) * mTransform;
    // For a rectangle at (10,20), 100 wide and 50 high, under no transform, the unit square's y of
    // 0 lands on 70, the bottom, and 1 on 20, the top. The q and Q keep this matrix from reaching
    // later drawing.
    mContent.Op("q")
        .Number(placed.m11())
        .Number(placed.m12())
        .Number(placed.m21())
        .Number(placed.m22())
        .Number(placed.dx())
        .Number(placed.dy())
        .Op("cm")
        .Name(name)
        .Op("Do")
        .Op("Q");
}

void KMPdfPaintEngine::drawTextItem(const QPointF& at, const QTextItem& textItem) {
    // Several runs may be lent at once. They are drawn in order up to the first whose face cannot
    // be embedded, and SetLentRunsDrawn reports how many are done.
    if (const std::span<const TextEngine::LentGlyphs> runs = LentRuns(); !runs.empty()) {
        std::size_t drawn = 0;
        for (const TextEngine::LentGlyphs& run : runs) {
            KMPdfFace* face = mResources.FaceFor(*run.font);
            if (!face) break;
            // With fewer positions than glyphs the run counts as empty: DrawRun then draws
            // nothing, and the run still counts as drawn.
            const qsizetype count = run.points->size() < run.glyphs->size() ? 0 : run.glyphs->size();
            DrawRun(*face, *run.font, run.glyphs->constData(), run.points->constData(), count, QPointF(0, 0),
                    run.color);
            ++drawn;
        }
        // A first run whose face cannot be embedded is this item: its outlines.
        if (drawn == 0) {
            QPaintEngine::drawTextItem(at, textItem);
            drawn = 1;
        }
        SetLentRunsDrawn(drawn);
        return;
    }
    // A single lent run has positions relative to LentOrigin, whereas the runs above are drawn
    // from an origin of (0,0).
    const QGlyphRun* run = LentRun();
    if (KMPdfFace* face = run ? mResources.FaceFor(run->rawFont()) : nullptr) {
        const QRawFont font = run->rawFont();
        const QList<quint32> glyphs = run->glyphIndexes();
        const QList<QPointF> positions = run->positions();
        const qsizetype count = positions.size() < glyphs.size() ? 0 : glyphs.size();
        DrawRun(*face, font, glyphs.constData(), positions.constData(), count, LentOrigin(), LentColor());
        return;
    }
    // Text not lent as glyphs, or a face that cannot be embedded: its outlines.
    QPaintEngine::drawTextItem(at, textItem);
}

// Has to run before any operator not allowed between BT and ET, such as those of paths, images and
// saved states. It does nothing when no text object is open.
void KMPdfPaintEngine::EndText() {
    if (!mInText) return;
    mContent.Op("ET");
    mInText = false;
}

// The matrix from glyph space, whose y axis runs up, to the device, whose y axis runs down. Under
// a scale of 2 with no translation, a glyph at (10,20) gets 2 0 0 -2 20 40.
QTransform KMPdfPaintEngine::GlyphSpaceAt(const QPointF& at) const {
    // Upright and unrotated (all text but a watermark's): the product of the flip, the move and
    // the painter's transform written out, each number as the product gives it.
    if (mTransform.type() <= QTransform::TxScale) {
        // Adding 0.0 turns a negative zero into a plain one and changes no other value.
        const double x = 0.0 + at.x();
        const double y = 0.0 + at.y();
        return QTransform(mTransform.m11(), 0, 0, -mTransform.m22(), x * mTransform.m11() + mTransform.dx(),
                          y * mTransform.m22() + mTransform.dy());
    }
    return QTransform(1, 0, 0, -1, 0, 0) * QTransform::fromTranslate(at.x(), at.y()) * mTransform;
}

// Starts a text line at the matrix's origin and keeps in mLineMatrix the origin the reader has,
// not the one asked for, so that rounding does not add up from line to line.
void KMPdfPaintEngine::MoveTextLine(const QTransform& matrix) {
    // The same upright axes as the line before: a move of its origin, in the line's own units,
    // from where the reader has that origin (the numbers as written), rounded up across.
    const bool sameAxes = matrix.m11() == mLineMatrix.m11() && matrix.m12() == mLineMatrix.m12() &&
                          matrix.m21() == mLineMatrix.m21() && matrix.m22() == mLineMatrix.m22();
    // A positive m11 is needed because rounding up would otherwise move the line left instead of
    // right.
    if (sameAxes && matrix.m12() == 0 && matrix.m21() == 0 && matrix.m11() > 0 && matrix.m22() != 0) {
        // Td counts from the start of the last line, not from the pen, and in the line's units.
        // With axes 2 and -2, going from (20,40) to (20,64) gives 0 and 24 / -2 = -12; the origin
        // recorded is then 40 + -12 * -2 = 64.
        const double dx = KMPdfContent::RoundedUp((matrix.dx() - mLineMatrix.dx()) / matrix.m11());
        const double dy = KMPdfContent::Rounded((matrix.dy() - mLineMatrix.dy()) / matrix.m22());
        mContent.Number(dx).Number(dy).Op("Td");
        mLineMatrix = QTransform(matrix.m11(), 0, 0, matrix.m22(), mLineMatrix.dx() + dx * matrix.m11(),
                                 mLineMatrix.dy() + dy * matrix.m22());
        return;
    }
    // Other axes need the whole matrix, which Tm sets regardless of the line before. The first
    // upright line after BT usually comes here, as its flipped y axis differs from the identity.
    const double dx = KMPdfContent::RoundedUp(matrix.dx());
    const double dy = KMPdfContent::Rounded(matrix.dy());
    mContent.Number(matrix.m11()).Number(matrix.m12()).Number(matrix.m21()).Number(matrix.m22());
    mContent.Number(dx).Number(dy).Op("Tm");
    mLineMatrix = QTransform(matrix.m11(), matrix.m12(), matrix.m21(), matrix.m22(), dx, dy);
}

// Writes a run as one TJ array for each stretch of glyphs with the same y. A number goes into the
// array only where the widths from UseGlyph do not bring the pen to the next glyph's place.
void KMPdfPaintEngine::DrawRun(KMPdfFace& face, const QRawFont& font, const quint32* glyphs,
                               const QPointF* positions, qsizetype count, const QPointF& origin,
                               const QColor* color) {
    const double size = font.pixelSize();
    if (count <= 0 || size <= 0) return;
    // Used in place of Prepare, which would end the text object before each run; here it ends only
    // when the clip has changed.
    ApplyClip();
    // A run lent in a colour is drawn as with a pen of that colour.
    if (color ? !UseFill(*color, color->alphaF() * mOpacity) : !UseFill(mPen.color())) return;
    if (!mInText) {
        // BT resets the line matrix to the identity. The font is forgotten as well, because a
        // restore since the last text may have dropped it.
        mContent.Op("BT");
        mInText = true;
        mTextFont.clear();
        mLineMatrix = QTransform();
    }
    // The painter's scale is in the line matrix, so a change of transform alone needs no new Tf.
    if (mTextFont != face.GetResourceName() || mTextSize != size) {
        mTextFont = face.GetResourceName();
        mTextSize = size;
        mContent.Name(mTextFont).Number(size).Op("Tf");
    }
    // At a size of 12, glyphs 6 apart are 500 thousandths apart.
    const double toThousandths = 1000.0 / size;
    // Where the reader puts the pen on the line, from the numbers as written, in thousandths of
    // the em from the line's start; each glyph is placed at or a hair after its own place.
    double pen = 0;
    double lineStart = 0;
    bool newLine = true;
    for (qsizetype i = 0; i < count; ++i) {
        if (newLine) {
            if (i > 0) mContent.Op(")]TJ");
            MoveTextLine(GlyphSpaceAt(origin + positions[i]));
            mContent.Raw("[(");
            lineStart = positions[i].x();
            pen = 0;
        }
        mContent.Glyph(glyphs[i]);
        // The y values must be exactly equal; any difference closes the array and starts a new
        // line at the next glyph.
        const bool lineGoesOn = i + 1 < count && positions[i + 1].y() == positions[i].y();
        newLine = !lineGoesOn;
        const double advance = lineGoesOn ? (positions[i + 1].x() - positions[i].x()) * toThousandths : -1;
        // Must be the width the font object will declare, since the reader moves its pen by that
        // one.
        pen += face.UseGlyph(glyphs[i], advance);
        if (!lineGoesOn) continue;
        // Measured from the line's start rather than glyph by glyph, so errors cannot build up.
        const double next = (positions[i + 1].x() - lineStart) * toThousandths;
        const double past = pen - next;  // how far the pen is past the next glyph's place
        // Only a small overshoot is left, and it stays in pen: three glyphs each 0.04 too wide
        // leave 0.04, then 0.08, and at 0.12 an adjustment is written. A pen short of the place is
        // corrected however small the gap.
        if (past >= 0 && past < kNoAdjustment) continue;
        // A TJ number moves the pen back by itself: the most that leaves it at or after the place.
        const double adjustment = std::floor(past * 1000.0 + 1e-6) / 1000.0;
        // At a size of 10, a glyph 500 wide whose neighbour stands 5.1 further on leaves the pen
        // at 500 against 510. The number is -10, and as TJ subtracts it, the pen moves on to 510.
        mContent.Raw(")").Number(adjustment).Raw("(");
        pen -= adjustment;
    }
    // Closes the last array; count is above zero here, so one is open.
    mContent.Op(")]TJ");
}
