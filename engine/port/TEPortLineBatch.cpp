#include "engine/port/detail/TEPortLineBatch.h"

#include <QGlyphRun>
#include <QPaintEngine>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/port/TEGlyphRunSink.h"
#include "engine/port/detail/TEPortDraw.h"

namespace TextEngine {
namespace {

// Backgrounds closer than this (in painter units) abut: the runs of a line meet at the same
// measured position, give or take rounding.
constexpr double kAbutting = 1e-3;

bool Abuts(const QRectF& left, const QRectF& right) {
    return std::abs(left.top() - right.top()) < kAbutting &&
           std::abs(left.height() - right.height()) < kAbutting &&
           std::abs(left.right() - right.left()) < kAbutting;
}

template <class T>
void AppendTo(QVector<T>& list, const T* items, qsizetype count) {
    const qsizetype at = list.size();
    list.resize(at + count);
    std::copy(items, items + count, list.data() + at);
}

}  // namespace

LineBatch& LineBatch::Get() {
    static LineBatch batch;
    return batch;
}

void LineBatch::Open() {
    // A held line before this one waits on; a line opened within a line draws what waits first.
    if (mHolds == 0 || mDepth > 0) Flush();
    ++mDepth;
    mBand.reset();
}

void LineBatch::SetBand(double top, double bottom, double left, double right) {
    mBand = LineBand{top, bottom, left, right};
}

LineExtraGlyphsScope::LineExtraGlyphsScope(const LineExtraGlyphs& extra)
    : mExtra(extra), mOuter(LineBatch::Get().mExtra) {
    LineBatch::Get().mExtra = this;
}

LineExtraGlyphsScope::~LineExtraGlyphsScope() {
    LineBatch::Get().mExtra = mOuter;
}

void LineBatch::AddExtraGlyphs() {
    if (!mExtra || mExtra->mDrawn || mDepth != 1 || !mBand || !mPainter) return;
    const LineExtraGlyphs& extra = mExtra->mExtra;
    // The line whose rows hold them and whose box holds where they begin (of two columns side by
    // side on the same rows, the one they follow).
    const LineGlyphs& run = extra.run;
    if (run.glyphs.isEmpty() || run.glyphs.size() != run.points.size() || extra.top < mBand->top ||
        extra.bottom > mBand->bottom || run.points.front().x() < mBand->left ||
        run.points.front().x() > mBand->right)
        return;
    // A group of its own, after the line's: drawn over the line's glyphs as it would be after them.
    mGroups.push_back(run);
    mExtra->mDrawn = true;
}

void LineBatch::Close() {
    AddExtraGlyphs();
    if (mHolds > 0 && mDepth == 1) {
        for (GlyphGroup& group : mGroups) mHeldGroups.push_back(std::move(group));
        mGroups.clear();
    } else {
        Flush();
    }
    if (mDepth > 0) --mDepth;
    mBand.reset();
}

void LineBatch::Hold() {
    ++mHolds;
}

void LineBatch::Release() {
    if (mHolds > 0) --mHolds;
    if (mHolds == 0) Flush();
}

void LineBatch::Use(QPainter* painter) {
    if (mPainter && mPainter != painter) Flush();
    mPainter = painter;
}

void LineBatch::AddBackground(QPainter* painter, const QRectF& rect, const QColor& color) {
    Use(painter);
    if (!mFills.empty() && mFills.back().color == color && Abuts(mFills.back().rect, rect)) {
        mFills.back().rect.setRight(rect.right());
        return;
    }
    mFills.push_back({rect, color});
}

LineBatch::GlyphGroup* LineBatch::GroupOf(const QRawFont& font, const QColor& color) {
    for (GlyphGroup& group : mGroups)
        if (group.color == color && group.font == font) return &group;
    return nullptr;
}

void LineBatch::AddGlyphs(QPainter* painter, const QRawFont& font, const QColor& color,
                          QVector<quint32>&& glyphs, QVector<QPointF>&& points) {
    Use(painter);
    if (GlyphGroup* group = GroupOf(font, color)) {
        group->glyphs.append(std::move(glyphs));
        group->points.append(std::move(points));
        return;
    }
    mGroups.push_back({font, color, std::move(glyphs), std::move(points)});
}

void LineBatch::AddGlyphs(QPainter* painter, const QRawFont& font, const QColor& color, const quint32* glyphs,
                          const QPointF* points, std::size_t count) {
    Use(painter);
    const auto size = static_cast<qsizetype>(count);
    if (GlyphGroup* group = GroupOf(font, color)) {
        AppendTo(group->glyphs, glyphs, size);
        AppendTo(group->points, points, size);
        return;
    }
    mGroups.push_back(
        {font, color, QVector<quint32>(glyphs, glyphs + size), QVector<QPointF>(points, points + size)});
}

void LineBatch::FillBackgrounds() {
    if (mFills.empty()) return;
    // A painter's own fill of a rectangle on a device without a fill of its own (a print writer)
    // puts the pen aside, draws the rectangle in the brush and puts the pen back, and the writer
    // writes its state again at every change: there the rectangles are drawn so with the pen,
    // brush and hint set once for them all. Other devices fill each as they do.
    const QPaintEngine* engine = mPainter->paintEngine();
    if (mFills.size() == 1 || !engine || engine->isExtended()) {
        for (const Fill& fill : mFills) FillBackground(mPainter, fill.rect, fill.color);
        mFills.clear();
        return;
    }
    const QPen pen = mPainter->pen();
    const QBrush brush = mPainter->brush();
    const bool antialiased = mPainter->testRenderHint(QPainter::Antialiasing);
    if (antialiased) mPainter->setRenderHint(QPainter::Antialiasing, false);
    mPainter->setPen(Qt::NoPen);
    for (const Fill& fill : mFills) {
        mPainter->setBrush(fill.color);
        mPainter->drawRect(fill.rect);
    }
    mPainter->setBrush(brush);
    mPainter->setPen(pen);
    if (antialiased) mPainter->setRenderHint(QPainter::Antialiasing, true);
    mFills.clear();
}

void LineBatch::DrawGroups(const std::vector<GlyphGroup>& groups) {
    mLent.clear();
    for (const GlyphGroup& group : groups)
        if (!group.glyphs.isEmpty())
            mLent.push_back({&group.font, &group.color, &group.glyphs, &group.points});
    const std::span<const LentGlyphs> lent(mLent);
    for (std::size_t next = 0; next < lent.size();) {
        const std::size_t drawn = DrawGlyphRunsInColor(*mPainter, lent.subspan(next));
        if (drawn == 0) {
            for (const LentGlyphs& run : lent.subspan(next))
                DrawGlyphRun(mPainter, *run.font, *run.color, *run.glyphs, *run.points);
            break;
        }
        next += drawn;
    }
    mLent.clear();
}

void LineBatch::DrawGlyphRuns() {
    DrawGroups(mHeldGroups);
    mHeldGroups.clear();
    if (mGroups.empty() || !mBand || !DrawLineFromPicture(*mPainter, mGroups, *mBand)) DrawGroups(mGroups);
    mGroups.clear();
}

void LineBatch::Flush() {
    if (!mPainter) return;
    FillBackgrounds();
    DrawGlyphRuns();
    mPainter = nullptr;
}

namespace {

// The glyphs of the run whose ink may reach across the clip, sideways: those outside it would
// draw nothing. Only pixels are
// culled so: a writer of text (print, export, a recording sink) and a painter without a clip keep
// every glyph. Answers whether any was left out.
bool GlyphsAcrossClip(const QPainter& painter, const QRawFont& font, const QVector<quint32>& glyphs,
                      const QVector<QPointF>& points, QVector<quint32>& keptGlyphs,
                      QVector<QPointF>& keptPoints) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    if (!painter.hasClipping() || glyphs.size() != points.size()) return false;
    const QRectF clip = painter.clipBoundingRect();
    if (clip.isEmpty()) return false;
    // A glyph's ink lies right of its pen position by at most the font's widest glyph, and
    // reaches either way beyond it by less than half its size (an italic slant, a descender's
    // hook).
    const double overhang = std::max(font.pixelSize(), 1.0) / 2;
    const double left = clip.left() - std::max(font.maxCharWidth(), font.pixelSize()) - overhang;
    const double right = clip.right() + overhang;
    const auto outside = [&](const QPointF& point) { return point.x() < left || point.x() > right; };
    if (std::none_of(points.begin(), points.end(), outside)) return false;
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (outside(points[k])) continue;
        keptGlyphs.push_back(glyphs[k]);
        keptPoints.push_back(points[k]);
    }
    return true;
}

}  // namespace

void DrawGlyphRun(QPainter* painter, const QRawFont& font, const QColor& color,
                  const QVector<quint32>& glyphs, const QVector<QPointF>& points) {
    if (glyphs.isEmpty()) return;
    QVector<quint32> keptGlyphs;
    QVector<QPointF> keptPoints;
    const bool culled = GlyphsAcrossClip(*painter, font, glyphs, points, keptGlyphs, keptPoints);
    if (culled && keptGlyphs.isEmpty()) return;
    QGlyphRun glyphRun;
    glyphRun.setRawFont(font);
    glyphRun.setGlyphIndexes(culled ? keptGlyphs : glyphs);
    glyphRun.setPositions(culled ? keptPoints : points);
    // A sink draws the run in its colour, the painter's state untouched.
    if (DrawGlyphRunInColor(*painter, glyphRun, color)) return;
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(color);
    DrawGlyphRun(*painter, QPointF(0, 0), glyphRun);
    painter->restore();
}

void FillBackground(QPainter* painter, const QRectF& rect, const QColor& color) {
    // The hint alone is switched, not the painter's whole state: a print writer puts the state
    // back with every restore.
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    if (antialiased) painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(rect, color);
    if (antialiased) painter->setRenderHint(QPainter::Antialiasing, true);
}

void PortOpenLineBatch() {
    LineBatch::Get().Open();
}

void PortFlushLineBatch() {
    LineBatch::Get().Flush();
}

void PortCloseLineBatch() {
    LineBatch::Get().Close();
}

void PortSetLineBand(const Rect& line) {
    LineBatch::Get().SetBand(static_cast<double>(line.top), static_cast<double>(line.bottom),
                             static_cast<double>(line.left), static_cast<double>(line.right));
}

void PortHoldLineBatches() {
    LineBatch::Get().Hold();
}

void PortReleaseLineBatches() {
    LineBatch::Get().Release();
}

}  // namespace TextEngine
