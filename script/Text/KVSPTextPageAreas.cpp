// The bands outside a screenplay page's running text: their room, their rectangles and their
// redrawing after content and layout changes.

#include "script/Text/KVSPText.h"

#include <algorithm>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TERect.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVHeaderFooterTimeHandler.h"

namespace {

using Rect = KVGenericRect<int>;

}  // namespace

// ---- Metrics -----------------------------------------------------------------------------

int KVSPText::GetMoreContinuedLineHeight() {
    // GetMoreContinued asserts that there is a script, so this test has to come before it.
    if (!HasMarkSettings()) return 0;
    const KVFontSpec& font = GetMoreContinued().GetFontSpec();
    // The kept height holds as long as the settings' font equals the one it was measured with. A
    // changed font is noticed by this comparison, so whoever changes the settings needn't reset
    // anything.
    if (mMoreContinuedFont && *mMoreContinuedFont == font) return mMoreContinuedLineHeight;
    // Without a graphics platform nothing can be measured, and nothing is kept.
    if (KVGraphicsFactory::TryGetInstance() == nullptr) return 0;
    const std::unique_ptr<KVGraphics> graphics = CreateGraphics();
    return GetMoreContinuedLineHeight(*graphics);
}

// Lets a caller that already has a graphics fill the cache without another one being created. The
// tests of the other overload are repeated because this one can also be called directly.
int KVSPText::GetMoreContinuedLineHeight(const KVGraphics& graphics) {
    if (!HasMarkSettings()) return 0;
    const KVFontSpec& font = GetMoreContinued().GetFontSpec();
    if (mMoreContinuedFont && *mMoreContinuedFont == font) return mMoreContinuedLineHeight;
    const int height = graphics.GetFontMetrics(font).GetHeight();
    // A graphics that measured nothing (no fonts to be had yet) leaves the next one to measure.
    if (height <= 0) return 0;
    // Height and font are stored together, and only after a positive measurement: a font that is
    // set therefore means the height beside it is valid.
    mMoreContinuedLineHeight = height;
    mMoreContinuedFont = font;
    return mMoreContinuedLineHeight;
}

bool KVSPText::HasMarkSettings() const {
    return mScript && mScriptComplete;
}

KVSPPageMetrics KVSPText::GetPageMetrics() {
    return GetPageMetrics(GetMoreContinuedLineHeight());
}

// Each effective margin is the larger of the set margin and the room its bands need. With a top
// margin of 72, a header margin of 36, a header of 12 and two marker lines of 12, the bands need
// 72 and the margin stays as set; a header of 20 needs 80 and pushes the running text down by 8.
KVSPPageMetrics KVSPText::GetPageMetrics(int moreContinuedLineHeight) {
    KVSPPageMetrics metrics;
    // The dimension serves as a pair of heights here: its width is the header's height, its height
    // the footer's.
    const KVGenericDimension<int> heights = GetHeaderFooterHeights();
    metrics.headerHeight = heights.width;
    metrics.footerHeight = heights.height;
    if (HasMarkSettings()) {
        const KVMoreContinued& settings = GetMoreContinued();
        const bool top = settings.GetTopOfNext();
        const bool sceneTop = settings.GetSceneTopOfNext();
        // Either bottom switch reserves the same single line, while the two top switches reserve a
        // line each.
        const bool bottom = settings.GetSceneBottomOfPage() || settings.GetBottomOfPage();
        const int line = moreContinuedLineHeight;
        metrics.dialogueTopLine = top ? line : 0;
        metrics.sceneTopLine = sceneTop ? line : 0;
        metrics.bottomLine = bottom ? line : 0;
    }
    metrics.effectiveTopMargin = std::max(GetTopMargin(), GetHeaderMargin() + metrics.headerHeight +
                                                              metrics.sceneTopLine + metrics.dialogueTopLine);
    metrics.effectiveBottomMargin =
        std::max(GetBottomMargin(), GetFooterMargin() + metrics.footerHeight + metrics.bottomLine);
    return metrics;
}

// ---- Areas -------------------------------------------------------------------------------

std::optional<KVSPPageAreas> KVSPText::GetPageAreas(int page) {
    const KVPaintSurface* surface = std::as_const(*this).GetPaintSurface();
    if (surface == nullptr || !surface->IsValid() || page < 0) return std::nullopt;
    const std::optional<Rect> pageRect = GetLaidOutPageRect(page);
    if (!pageRect) return std::nullopt;
    TextEngine::ScalingRecord scaling{};
    TextEngine::GetScaling(GetEngineRef(), &scaling);

    const KVSPPageMetrics m = GetPageMetrics();
    const Rect view = GetViewRect();
    // Only the origin comes from the page's rectangle; the size of the bands comes from the view
    // rectangle.
    const int left = pageRect->x;
    const int top = pageRect->y;
    const int width = view.width;
    const int height = view.height;
    const int topLines = m.dialogueTopLine + m.sceneTopLine;
    const int footerTop = top + height - GetFooterMargin() - m.footerHeight;
    // Capped so that the band for the bottom markers never gets a negative height. With the footer
    // top at 744, a last line ending at 700 leaves a band of 44, and one ending at 750 is cut to
    // 744 and leaves none. A page without characters gets the fallback, so its band is empty too.
    const int lastLineBottom = std::min(GetLastLineBottom(page, footerTop), footerTop);

    KVSPPageAreas areas;
    areas.header = {left, top + GetHeaderMargin(), width, m.headerHeight};
    areas.footer = {left, footerTop, width, GetFooterMargin() + m.footerHeight};
    areas.body = {left, top + m.headerHeight + topLines, width,
                  height - m.headerHeight - topLines - m.footerHeight};
    // This line hangs from the effective top margin, while the scene line below follows the header
    // directly. With a top margin of 100, a header margin of 36, a header of 12 and lines of 12,
    // the scene line covers 48 to 60 and this one 88 to 100.
    areas.dialogueTop = {left, top + m.effectiveTopMargin - m.dialogueTopLine, width, m.dialogueTopLine};
    areas.sceneTop = {left, top + GetHeaderMargin() + m.headerHeight, width, m.sceneTopLine};
    areas.bottomMarkers = {left, lastLineBottom, width, footerTop - lastLineBottom};
    // The sums above are all done in document units; the six rectangles are converted together, in
    // place, once they are complete.
    for (Rect* rect : {&areas.body, &areas.header, &areas.footer, &areas.dialogueTop, &areas.sceneTop,
                       &areas.bottomMarkers})
        *rect = KVFolioUtils::EngineRectToRect(
            KVFolioUtils::DocumentToViewRect(scaling, KVFolioUtils::RectToEngineRect(*rect)));
    return areas;
}

std::optional<Rect> KVSPText::GetLaidOutPageRect(int page) {
    TextEngine::Rect pageRect{};
    // The lock must outlive doc, which points into the memory it holds.
    const TextEngine::MemoryLock lock(GetEngineRef());
    const TextEngine::Document* doc = lock.As<TextEngine::Document>();
    if (page < 0 || !TextEngine::ContainerRect(doc, page, &pageRect)) return std::nullopt;
    // Takes the scroll position off: a page at 1000 with a visual origin of 300 ends up at 700.
    TextEngine::OffsetRect(&pageRect, -doc->visualOrigin.h, -doc->visualOrigin.v);
    return KVFolioUtils::EngineRectToRect(pageRect);
}

// The bottom of the line of the page's last character, scrolled as the page is; fallback when
// the page holds no character.
int KVSPText::GetLastLineBottom(int page, int fallback) {
    const KVGenericRange<int> range = GetPageRange(page);
    if (range.end <= range.start) return fallback;
    // The page's range ends one past its last character, hence the step back; the test above makes
    // sure there is one.
    const Rect line = GetLineRect(RectOrigin::kDocument, RectUnits::kDocument, KVRangeSpec(range.end - 1));
    return line.Bottom();
}

// ---- Refresh -----------------------------------------------------------------------------

void KVSPText::RefreshPageAreas(PageAreas areas, int offset) {
    if (GetTextLength() == 0) return;
    const KVScopedDrawPrep drawing(std::as_const(*this).GetPane(), IsDrawingSuspended()
                                                                       ? KVScopedDrawPrep::Arming::kDisarmed
                                                                       : KVScopedDrawPrep::Arming::kArmed);
    const int position = std::clamp(offset, 0, GetTextLength());
    // A change that lies wholly below the visible pages can't alter their bands. One above them
    // can, since it may move text across pages, so it goes on.
    if (GetPageIndexAt(KVRangeSpec(position), PageLayout::kAsLaidOut) > GetLastVisiblePage()) return;
    RefreshPageBands(areas);
}

void KVSPText::RefreshPageBands(PageAreas areas) {
    const int first = GetFirstVisiblePage();
    if (areas == PageAreas::kBottomMarkers) {
        if (const std::optional<KVSPPageAreas> page = GetPageAreas(first))
            InvalidateVisible(page->bottomMarkers);
        return;
    }
    const int last = GetLastVisiblePage();
    for (int index = first; index <= last; ++index) {
        const std::optional<KVSPPageAreas> page = GetPageAreas(index);
        // A page without areas, such as one not laid out, ends the walk.
        if (!page) return;
        InvalidateVisible(page->header);
        InvalidateVisible(page->sceneTop);
        InvalidateVisible(page->dialogueTop);
        // Pages further down lie below the visible part as well.
        if (!page->footer.Intersects(GetSurfaceBounds())) return;
        // Comes after the visibility test, so a footer outside the surface stops the loop
        // whichever areas were asked for.
        if (areas == PageAreas::kHeadersAndFooters) InvalidateVisible(page->footer);
    }
}

void KVSPText::InvalidateVisible(const Rect& rect) {
    const KVPaintSurface* surface = std::as_const(*this).GetPaintSurface();
    if (surface == nullptr) return;
    // Bands can be empty, as when a marker's switch is off, or lie partly outside the surface;
    // only a visible remainder is invalidated.
    const Rect visible = rect.Intersection(surface->GetBounds());
    if (!visible.IsEmpty()) surface->InvalidateRect(visible);
}

void KVSPText::ScheduleHeaderFooterRefresh(int flags) {
    // Redrawing isn't done here but requested from the timer, and only when the content or layout
    // bit is set.
    if ((flags & (kEventContent | kEventLayout)) != 0 && mHeaderFooterTimer) mHeaderFooterTimer->Request();
}
