/*
 * Works out the room that the bands around a screenplay page's text take, places them as
 * rectangles and marks them for redrawing. Refresh opens the drawing bracket and hands over to
 * RefreshBands, which asks GetPageAreas for the visible pages and invalidates the wanted bands.
 * GetPageAreas joins the metrics, the laid-out page rectangle and the bottom of the last line,
 * then turns the result into view coordinates. Two caches serve this: the line height, kept by
 * font, and the page answers, kept by layout key. Both compare their key on each use, so no caller
 * has to clear them.
 */
#include "script/Pages/KVSPPageBands.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/shape/TERect.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Text/KVSPText.h"

namespace {

using Rect = KVGenericRect<int>;
constexpr auto kAsLaidOut = KVFolioText::PageLayout::kAsLaidOut;

}  // namespace

// ---- Metrics -----------------------------------------------------------------------------

int KVSPPageBands::GetMoreContinuedLineHeight() {
    if (!mText.HasMarkSettings()) return 0;
    const KVFontSpec& font = mText.GetMoreContinued().GetFontSpec();
    // Comparing the font first avoids creating a graphics when the height is already known.
    if (mMoreContinuedFont && *mMoreContinuedFont == font) return mMoreContinuedLineHeight;
    // Without a graphics platform nothing can be measured, and nothing is kept.
    if (KVGraphicsFactory::TryGetInstance() == nullptr) return 0;
    const std::unique_ptr<KVGraphics> graphics = mText.CreateGraphics();
    return GetMoreContinuedLineHeight(*graphics);
}

int KVSPPageBands::GetMoreContinuedLineHeight(const KVGraphics& graphics) {
    if (!mText.HasMarkSettings()) return 0;
    const KVFontSpec& font = mText.GetMoreContinued().GetFontSpec();
    if (mMoreContinuedFont && *mMoreContinuedFont == font) return mMoreContinuedLineHeight;
    const int height = graphics.GetFontMetrics(font).GetHeight();
    // A graphics that measured nothing (no fonts to be had yet) leaves the next one to measure.
    if (height <= 0) return 0;
    // Height and font are stored together and only after a successful measurement, so a failed one
    // leaves the earlier pair intact and still matching.
    mMoreContinuedLineHeight = height;
    mMoreContinuedFont = font;
    return mMoreContinuedLineHeight;
}

KVSPPageMetrics KVSPPageBands::GetPageMetrics() {
    return GetPageMetrics(GetMoreContinuedLineHeight());
}

KVSPPageMetrics KVSPPageBands::GetPageMetrics(int moreContinuedLineHeight) {
    KVSPPageMetrics metrics;
    const KVGenericDimension<int> heights = mText.GetHeaderFooterHeights();
    // The dimension is used as a pair of heights: its width carries the header's height and its
    // height the footer's.
    metrics.headerHeight = heights.width;
    metrics.footerHeight = heights.height;
    if (mText.HasMarkSettings()) {
        const KVMoreContinued& settings = mText.GetMoreContinued();
        const bool top = settings.GetTopOfNext();
        const bool sceneTop = settings.GetSceneTopOfNext();
        // Both kinds of bottom marker share a single line, so either switch reserves it, whereas
        // the two top lines are reserved separately and can add up.
        const bool bottom = settings.GetSceneBottomOfPage() || settings.GetBottomOfPage();
        const int line = moreContinuedLineHeight;
        metrics.dialogueTopLine = top ? line : 0;
        metrics.sceneTopLine = sceneTop ? line : 0;
        metrics.bottomLine = bottom ? line : 0;
    }
    // The set margin holds until the bands need more. With a top margin of 72, a header margin of
    // 36, a header of 12 and two lines of 12, the bands need exactly 72 and nothing moves; a
    // header of 24 pushes the margin to 84.
    metrics.effectiveTopMargin =
        std::max(mText.GetTopMargin(), mText.GetHeaderMargin() + metrics.headerHeight + metrics.sceneTopLine +
                                           metrics.dialogueTopLine);
    metrics.effectiveBottomMargin = std::max(
        mText.GetBottomMargin(), mText.GetFooterMargin() + metrics.footerHeight + metrics.bottomLine);
    return metrics;
}

// ---- Areas -------------------------------------------------------------------------------

std::optional<KVSPPageAreas> KVSPPageBands::GetPageAreas(int page) {
    const KVPaintSurface* surface = std::as_const(mText).GetPaintSurface();
    if (surface == nullptr || !surface->IsValid() || page < 0) return std::nullopt;
    const std::optional<Rect> pageRect = GetLaidOutPageRect(page);
    if (!pageRect) return std::nullopt;
    TextEngine::ScalingRecord scaling{};
    TextEngine::GetScaling(mText.GetEngineRef(), &scaling);

    const KVSPPageMetrics m = GetPageMetrics();
    const Rect view = mText.GetViewRect();
    // Only the origin comes from the page rectangle; the width and height of the page are those of
    // the view rectangle.
    const int left = pageRect->x;
    const int top = pageRect->y;
    const int width = view.width;
    const int height = view.height;
    const int headerMargin = mText.GetHeaderMargin();
    const int footerMargin = mText.GetFooterMargin();
    const int topLines = m.dialogueTopLine + m.sceneTopLine;
    // The footer band reaches down through the footer margin to the page's end: on a page 792 high
    // with a margin of 36 and a footer of 12, it starts at 744 and is 48 high.
    const int footerTop = top + height - footerMargin - m.footerHeight;
    // Text that runs past the footer's top would give the marker band a negative height, so the
    // bottom is capped there. A page without characters gets footerTop as its fallback, which
    // leaves the band empty.
    const int lastLineBottom = std::min(GetLastLineBottom(page, footerTop), footerTop);

    KVSPPageAreas areas;
    areas.header = {left, top + headerMargin, width, m.headerHeight};
    areas.footer = {left, footerTop, width, footerMargin + m.footerHeight};
    areas.body = {left, top + m.headerHeight + topLines, width,
                  height - m.headerHeight - topLines - m.footerHeight};
    areas.dialogueTop = {left, top + m.effectiveTopMargin - m.dialogueTopLine, width, m.dialogueTopLine};
    areas.sceneTop = {left, top + headerMargin + m.headerHeight, width, m.sceneTopLine};
    areas.bottomMarkers = {left, lastLineBottom, width, footerTop - lastLineBottom};
    // Up to here the six rectangles are in scrolled document units; each is converted in place, so
    // any band added to the struct has to join this list too.
    for (Rect* rect : {&areas.body, &areas.header, &areas.footer, &areas.dialogueTop, &areas.sceneTop,
                       &areas.bottomMarkers})
        *rect = KVFolioUtils::EngineRectToRect(
            KVFolioUtils::DocumentToViewRect(scaling, KVFolioUtils::RectToEngineRect(*rect)));
    return areas;
}

// ---- The page ----------------------------------------------------------------------------

template <class Read>
std::int64_t KVSPPageBands::KeptOrRead(Answer answer, int page, Read read) {
    // A layout stamp moves with every change of the lines or the blocks, so an answer kept for
    // the stamp still stands; a reading that finishes waiting page breaks moves it first.
    if (TextEngine::LayoutKeyOf(mText.GetEngineRef()) == mKeptFor)
        for (const KeptAnswer& kept : mKept)
            if (kept.answer == answer && kept.page == page) return kept.value;
    const std::int64_t value = read();
    // The key is taken again after the reading, because the reading itself may lay out; filing the
    // value under the earlier key would tie it to a layout that is gone.
    const TextEngine::LayoutKey after = TextEngine::LayoutKeyOf(mText.GetEngineRef());
    if (!(after == mKeptFor)) {
        mKeptFor = after;
        mKept.clear();
    }
    // A paint asks a few pages: the oldest answers give way past a handful.
    constexpr std::size_t kMostKept = 16;
    // Answers are appended at the back, so the first one is the oldest.
    if (mKept.size() == kMostKept) mKept.erase(mKept.begin());
    mKept.push_back({answer, page, value});
    return value;
}

int KVSPPageBands::GetPageStartOffset(int page) {
    if (page < 0 || page >= mText.GetPageCount(kAsLaidOut)) return -1;
    return static_cast<int>(KeptOrRead(
        Answer::kStart, page, [&] { return TextEngine::PageStartOffset(mText.GetEngineRef(), page); }));
}

std::optional<Rect> KVSPPageBands::GetLaidOutPageRect(int page) {
    TextEngine::Rect pageRect{};
    const TextEngine::MemoryLock lock(mText.GetEngineRef());
    const TextEngine::Document* doc = lock.As<TextEngine::Document>();
    if (page < 0 || !TextEngine::ContainerRect(doc, page, &pageRect)) return std::nullopt;
    // Subtracting the visual origin applies the scroll position: a page whose top is at 1500 in a
    // document scrolled by 1200 comes out at 300.
    TextEngine::OffsetRect(&pageRect, -doc->visualOrigin.h, -doc->visualOrigin.v);
    return KVFolioUtils::EngineRectToRect(pageRect);
}

int KVSPPageBands::GetLastLineBottom(int page, int fallback) {
    const std::int64_t bottom = KeptOrRead(
        Answer::kTextBottom, page, [&] { return TextEngine::PageTextBottom(mText.GetEngineRef(), page); });
    // The sign is tested before the origin is subtracted, since a real bottom can turn negative
    // once its line is scrolled off the top.
    if (bottom < 0) return fallback;
    const TextEngine::MemoryLock lock(mText.GetEngineRef());
    // The kept value leaves out the scroll position, which is applied on each call, so a kept
    // answer stays right after scrolling.
    return static_cast<int>(bottom - lock.As<TextEngine::Document>()->visualOrigin.v);
}

// ---- Refresh -----------------------------------------------------------------------------

void KVSPPageBands::Refresh(PageAreas areas, int offset) {
    if (mText.GetTextLength() == 0) return;
    const KVScopedDrawPrep drawing(std::as_const(mText).GetPane(), mText.IsDrawingSuspended()
                                                                       ? KVScopedDrawPrep::Arming::kDisarmed
                                                                       : KVScopedDrawPrep::Arming::kArmed);
    // An offset outside the text counts as its nearest end: in a text of 100, -5 becomes 0 and 250
    // becomes 100.
    const int position = std::clamp(offset, 0, mText.GetTextLength());
    // Only a position after the visible pages ends the refresh; one on an earlier page still
    // redraws the visible bands.
    if (mText.GetPageIndexAt(KVRangeSpec(position), kAsLaidOut) > mText.GetLastVisiblePage()) return;
    RefreshBands(areas);
}

void KVSPPageBands::RefreshBands(PageAreas areas) {
    const int first = mText.GetFirstVisiblePage();
    if (areas == PageAreas::kBottomMarkers) {
        if (const std::optional<KVSPPageAreas> page = GetPageAreas(first))
            InvalidateVisible(page->bottomMarkers);
        return;
    }
    const int last = mText.GetLastVisiblePage();
    for (int index = first; index <= last; ++index) {
        const std::optional<KVSPPageAreas> page = GetPageAreas(index);
        if (!page) return;
        // The top bands are marked before the footer is tested, because a page can show its top
        // while its footer lies below the surface.
        InvalidateVisible(page->header);
        InvalidateVisible(page->sceneTop);
        InvalidateVisible(page->dialogueTop);
        // Pages further down lie below the visible part as well.
        if (!page->footer.Intersects(mText.GetSurfaceBounds())) return;
        if (areas == PageAreas::kHeadersAndFooters) InvalidateVisible(page->footer);
    }
}

void KVSPPageBands::InvalidateVisible(const Rect& rect) {
    const KVPaintSurface* surface = std::as_const(mText).GetPaintSurface();
    if (surface == nullptr) return;
    // Clipping to the surface first means a band scrolled wholly out of sight invalidates nothing.
    const Rect visible = rect.Intersection(surface->GetBounds());
    if (!visible.IsEmpty()) surface->InvalidateRect(visible);
}
