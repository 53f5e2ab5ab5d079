// The spelling marks of the text view: the findings of its pane's automatic spell checker drawn
// as red wavy lines under the words.
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/draw/TECaret.h"

namespace {

using Range = KVGenericRange<int>;

// The wave, in text units: its height, the length of one rise or fall, and how far above the
// bottom of the line's highlight its middle runs (about the descent's middle).
constexpr double kWaveHeight = 1.5;
constexpr double kWaveStep = 2.0;
constexpr double kWaveRaise = 2.0;

const KVFolioTextSpellMgr* SpellMgrOf(const KMFolioTextPP* pane) {
    if (!pane) return nullptr;
    const std::shared_ptr<KVAutoSpellChecker>& checker = pane->GetAutoSpellChecker();
    return checker ? dynamic_cast<const KVFolioTextSpellMgr*>(&checker->GetEngine()) : nullptr;
}

QColor MarkColor() {
    return QColor(220, 20, 20);
}

// One period of the wave in device pixels at the scale (device pixels a text unit), drawn once
// for each scale: a mark fills the band under its word with it, a copy of pixels where stroking
// the wave afresh at each paint costs a path through the antialiasing stroker.
const QPixmap& WaveTile(double scale) {
    static QPixmap tile;
    static double madeFor = 0;
    if (!tile.isNull() && madeFor == scale) return tile;
    const int width = std::max(2, qRound(2 * kWaveStep * scale));
    const int height = std::max(2, static_cast<int>(std::ceil((kWaveHeight + 1.0) * scale)));
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(MarkColor());
    pen.setWidthF(scale);
    painter.setPen(pen);
    const double middle = height / 2.0;
    const double rise = kWaveHeight * scale / 2;
    const QPointF wave[] = {
        {0, middle + rise}, {width / 2.0, middle - rise}, {static_cast<double>(width), middle + rise}};
    painter.drawPolyline(wave, 3);
    painter.end();
    tile = pixmap;
    madeFor = scale;
    return tile;
}

}  // namespace

Range KMFolioTextView::MarkAtCaret() const {
    KVFolioText* text = GetFolioText();
    const KVFolioTextSpellMgr* manager = SpellMgrOf(mDisplayPane.get());
    if (!text || !manager) return {0, 0};
    const Range selection = text->GetSelection();
    if (!selection.IsEmpty()) return {0, 0};
    const std::vector<KVFolioTextSpellMgr::Mark>& marks = manager->GetMarks();
    const auto at = std::lower_bound(
        marks.begin(), marks.end(), selection.start,
        [](const KVFolioTextSpellMgr::Mark& mark, int offset) { return mark.range.end < offset; });
    if (at == marks.end() || at->range.start > selection.start) return {0, 0};
    return at->range;
}

std::vector<Range> KMFolioTextView::GetShownSpellingMarks() const {
    std::vector<Range> shown;
    KVFolioText* text = GetFolioText();
    const KVFolioTextSpellMgr* manager = SpellMgrOf(mDisplayPane.get());
    if (!text || !manager) return shown;
    const Range visible = text->GetVisibleRange();
    const Range typed = MarkAtCaret();
    for (const KVFolioTextSpellMgr::Mark& mark : manager->GetMarks()) {
        if (mark.range.end <= visible.start) continue;
        if (mark.range.start >= visible.end) break;
        if (!typed.IsEmpty() && mark.range == typed) continue;
        shown.push_back(mark.range);
    }
    return shown;
}

void KMFolioTextView::DrawSpellingMarks(QPainter& painter, const KVGenericRect<int>& area) {
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const std::vector<Range> marks = GetShownSpellingMarks();
    if (marks.empty()) return;
    const QRect band(area.x, area.y, area.width, area.height);
    const QTransform toDevice = painter.transform();
    const QPixmap& tile = WaveTile(toDevice.m11());
    painter.save();
    painter.resetTransform();
    for (const Range& mark : marks) {
        for (const TextEngine::Rect& r :
             TextEngine::GetShownRangeArea(text->GetEngineRef(), mark.start, mark.end)) {
            const QRect line(static_cast<int>(r.left), static_cast<int>(r.top),
                             static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
            if (!line.intersects(band)) continue;
            // The wave runs from the line's left to its right, its middle kWaveRaise above the
            // line's bottom, in whole periods of the tile from the left.
            const double middle = static_cast<double>(line.bottom() + 1) - kWaveRaise;
            const QPointF from = toDevice.map(QPointF(line.left(), middle));
            const QPointF to = toDevice.map(QPointF(line.right() + 1, middle));
            const QRect wave(qRound(from.x()), qRound(from.y() - tile.height() / 2.0),
                             std::max(1, qRound(to.x() - from.x())), tile.height());
            painter.setBrushOrigin(wave.topLeft());
            painter.fillRect(wave, QBrush(tile));
        }
    }
    painter.restore();
}

QRegion KMFolioTextView::MarkArea(const Range& range) {
    QRegion area;
    KVFolioText* text = GetFolioText();
    if (!text || range.IsEmpty()) return area;
    const double scale = text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    for (const TextEngine::Rect& r :
         TextEngine::GetShownRangeArea(text->GetEngineRef(), range.start, range.end))
        area += QRectF(r.left * scale, r.top * scale, (r.right - r.left) * scale, (r.bottom - r.top) * scale)
                    .toAlignedRect()
                    .adjusted(-1, -1, 1, 1);
    return area;
}

// A mark around the caret is not drawn, before the change or after it: the view repaints nothing
// for it, and keeps the one hidden there now, to show it once the caret leaves.
void KMFolioTextView::UpdateTextRange(const Range& range) {
    mMarkAtCaret = MarkAtCaret();
    KVFolioText* text = GetFolioText();
    if (!text) return;
    const Range selection = text->GetSelection();
    if (selection.IsEmpty() && range.start <= selection.start && selection.start <= range.end) return;
    const QRegion area = MarkArea(range) & rect();
    if (!area.isEmpty()) update(area);
}

// Runs once each key, click or edit has settled. The words an edit left behind are checked now,
// from the edit itself, not at the checker's next idle pass: a word ended by a space or a Return,
// or left by Backspace, a move or a click, shows its mark at once.
void KMFolioTextView::FollowMarkAtCaret() {
    // The check repaints the marks it changes, each as the caret is now; the one hidden before it
    // is compared here.
    const Range before = mMarkAtCaret;
    if (mDisplayPane) {
        if (const std::shared_ptr<KVAutoSpellChecker>& checker = mDisplayPane->GetAutoSpellChecker())
            checker->FollowCaret();
    }
    const Range now = MarkAtCaret();
    mMarkAtCaret = now;
    if (now == before) return;
    const QRegion changed = MarkArea(before).united(MarkArea(now));
    if (!changed.isEmpty()) update(changed & rect());
}
