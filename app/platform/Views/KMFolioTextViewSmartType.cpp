// The SmartType rest of a script view: the untyped rest of the offered entry, drawn after the part
// being typed in the SmartType colour. It is no part of the text: the view
// paints it within its paint event and repaints where it was when it changes or goes.

#include <algorithm>
#include <cmath>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMetrics.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "engine/draw/TECaret.h"
#include "script/Text/KVSPText.h"

namespace {

// The line box the rest starts on (text units, the view's origin): its left edge is where the
// rest starts. Empty when the offset does not show.
TextEngine::Rect RestLine(KVFolioText& text, int offset) {
    // The caret's box spans the line's text alone (a paragraph's first line box also holds the
    // space before it): the rest stands where the caret does, at the end of the part.
    const std::vector<TextEngine::Rect> caret = TextEngine::GetShownSelectionArea(text.GetEngineRef());
    if (!text.GetSelection().IsEmpty() || caret.empty()) return {};
    TextEngine::Rect line = caret.front();
    if (offset != text.GetSelection().start && offset > text.GetParagraphRange(offset).start) {
        // A part that ends away from the caret: just after its last character.
        const std::vector<TextEngine::Rect> area =
            TextEngine::GetShownRangeArea(text.GetEngineRef(), offset - 1, offset);
        if (area.empty()) return {};
        line.left = area.back().right;
    }
    return line;
}

}  // namespace

KVSmartTypeShownRest KMFolioTextView::CurrentSmartTypeRest() const {
    const auto* text = dynamic_cast<const KVSPText*>(GetFolioText());
    if (!text || !isVisible()) return {};
    const KVSmartTypeHooks* hooks = KVSmartTypeHooks::PeekInstance();
    return hooks ? hooks->GetShownRest(*text) : KVSmartTypeShownRest();
}

QRect KMFolioTextView::SmartTypeRestArea(const QRectF& line) {
    KVFolioText* text = GetFolioText();
    if (!text || line.height() <= 0) return {};
    const double scale = text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const int left = static_cast<int>(std::floor(line.left() * scale)) - 1;
    const int top = static_cast<int>(std::floor(line.top() * scale)) - 1;
    // The rest's descent reaches below the caret's box: half a line more covers it.
    const int bottom = static_cast<int>(std::ceil((line.bottom() + line.height() / 2) * scale)) + 1;
    return QRect(left, top, std::max(1, width() - left), bottom - top) & rect();
}

QRectF KMFolioTextView::SmartTypeRestLine(const KVSmartTypeShownRest& rest) {
    KVFolioText* text = GetFolioText();
    if (!text || rest.IsEmpty()) return {};
    const TextEngine::Rect line = RestLine(*text, rest.offset);
    if (line.bottom <= line.top) return {};
    return QRectF(line.left, line.top, line.right - line.left, line.bottom - line.top);
}

void KMFolioTextView::FollowSmartTypeRest() {
    KVFolioText* text = GetFolioText();
    const KVSmartTypeShownRest now = CurrentSmartTypeRest();
    if (!text || (now.IsEmpty() && mShownRest.IsEmpty())) return;
    // The same rest at the same caret in the same scroll stands where it stood.
    const int caret = text->GetSelection().start;
    const KVGenericPoint<int> scroll = text->GetScrollPosition();
    const int zoom = text->GetDisplayZoom();
    if (now == mShownRest && caret == mShownRestCaret && scroll == mShownRestScroll && zoom == mShownRestZoom)
        return;
    const QRectF line = SmartTypeRestLine(now);
    const QRect area = SmartTypeRestArea(line);
    mShownRestCaret = caret;
    mShownRestScroll = scroll;
    mShownRestZoom = zoom;
    if (now == mShownRest && area == mShownRestArea) return;
    const QRegion changed = QRegion(area).united(mShownRestArea);
    mShownRest = now;
    mShownRestArea = area;
    mShownRestLine = line;
    if (!changed.isEmpty()) update(changed);
}

void KMFolioTextView::DrawSmartTypeRest(KVGraphics& graphics, const KVGenericRect<int>& area) {
    KVFolioText* text = GetFolioText();
    const KVSmartTypeShownRest rest = CurrentSmartTypeRest();
    if (!text || rest.IsEmpty()) return;
    // The rest followed last stands where it was found while the view neither scrolled nor zoomed;
    // another is looked up afresh.
    const bool followed = rest == mShownRest && text->GetScrollPosition() == mShownRestScroll &&
                          text->GetDisplayZoom() == mShownRestZoom;
    const QRectF line = followed ? mShownRestLine : SmartTypeRestLine(rest);
    if (line.height() <= 0) return;
    // Where it is drawn is where it is to be erased, whatever moved the view since it was followed.
    if (!followed) mShownRestArea = mShownRestArea.united(SmartTypeRestArea(line));
    const int top = static_cast<int>(line.top());
    const int bottom = static_cast<int>(line.bottom());
    if (bottom < area.y || top > area.y + area.height) return;
    KVFontDesc font = text->GetFontDesc(KVRangeSpec(text->GetSelection()));
    font.SetTextColor(rest.colour);
    const KVString shown(rest.text);
    const KVGenericPoint<int> size = graphics.MeasureText(shown, font);
    // The rest stands on the baseline the caret's box ends at, as the typed text does.
    const KVFontMetrics metrics = graphics.GetFontMetrics(font);
    const KVGenericRect<int> box{static_cast<int>(line.left()), bottom - metrics.GetAscent(), size.x,
                                 metrics.GetAscent() + metrics.GetDescent()};
    graphics.DrawTextInRect(shown, box, 0, font, false);
}
