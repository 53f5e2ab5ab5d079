#include "engine/port/detail/TEPortLineBatch.h"

#include <QGlyphRun>

#include <cmath>
#include <utility>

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

}  // namespace

LineBatch& LineBatch::Get() {
    static LineBatch batch;
    return batch;
}

void LineBatch::Open() {
    Flush();
    ++mDepth;
}

void LineBatch::Close() {
    Flush();
    if (mDepth > 0) --mDepth;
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

void LineBatch::AddGlyphs(QPainter* painter, const QRawFont& font, const QColor& color,
                          QVector<quint32>&& glyphs, QVector<QPointF>&& points) {
    Use(painter);
    for (GlyphGroup& group : mGroups) {
        if (group.color != color || group.font != font) continue;
        group.glyphs.append(std::move(glyphs));
        group.points.append(std::move(points));
        return;
    }
    mGroups.push_back({font, color, std::move(glyphs), std::move(points)});
}

void LineBatch::FillBackgrounds() {
    for (const Fill& fill : mFills) FillBackground(mPainter, fill.rect, fill.color);
    mFills.clear();
}

void LineBatch::DrawGlyphRuns() {
    for (const GlyphGroup& group : mGroups)
        DrawGlyphRun(mPainter, group.font, group.color, group.glyphs, group.points);
    mGroups.clear();
}

void LineBatch::Flush() {
    if (!mPainter) return;
    FillBackgrounds();
    DrawGlyphRuns();
    mPainter = nullptr;
}

void DrawGlyphRun(QPainter* painter, const QRawFont& font, const QColor& color,
                  const QVector<quint32>& glyphs, const QVector<QPointF>& points) {
    if (glyphs.isEmpty()) return;
    QGlyphRun glyphRun;
    glyphRun.setRawFont(font);
    glyphRun.setGlyphIndexes(glyphs);
    glyphRun.setPositions(points);
    painter->save();
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter->setPen(color);
    painter->drawGlyphRun(QPointF(0, 0), glyphRun);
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

}  // namespace TextEngine
