// Drawing a paged text: the pages' surround and frames, the margin bands, the headers and
// footers, and the text into a graphics context.

#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVMultiPageText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Display/KVWatermarkFitter.h"
#include "FolioText/Paged/detail/KVMultiPageTextShownParts.h"
#include "FolioText/Text/KVFolioTextLayoutWatch.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentAreas.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEPagePainting.h"
#include "engine/draw/TEScroll.h"
#include "engine/shape/TEShape.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;

constexpr int kUnitZoom = 1000;

Rect Grown(const Rect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

Rect FromEdges(int left, int top, int right, int bottom) {
    return KVGraphicsGeometry::RectFromEdges(left, top, right, bottom);
}

// outer without the hole, as up to four bands: above, below, left and right of it.
std::vector<Rect> Without(const Rect& outer, const Rect& hole) {
    const Rect inner = outer.Intersection(hole);
    if (inner.IsEmpty()) return {outer};
    const Rect bands[] = {
        FromEdges(outer.x, outer.y, outer.Right(), inner.y),
        FromEdges(outer.x, inner.Bottom(), outer.Right(), outer.Bottom()),
        FromEdges(outer.x, inner.y, inner.x, inner.Bottom()),
        FromEdges(inner.Right(), inner.y, outer.Right(), inner.Bottom()),
    };
    std::vector<Rect> parts;
    for (const Rect& band : bands)
        if (!band.IsEmpty()) parts.push_back(band);
    return parts;
}

void Frame(KVGraphics& graphics, const Rect& rect, const KVColor& color) {
    graphics.DrawRect(rect, KVPen(color), KVBrush::Hollow());
}

void FillAll(KVGraphics& graphics, const std::vector<Rect>& rects, const KVColor& color) {
    for (const Rect& rect : rects) graphics.FillRect(rect, color);
}

// The surface's pixels in the units a view draws the text in: the view's painter scales those
// units to the display zoom, so at a zoom below 1000 they reach past the surface's pixel bounds.
// The edges go outwards.
Rect InTextUnits(const Rect& pixels, int displayZoom) {
    if (displayZoom <= 0 || displayZoom == kUnitZoom) return pixels;
    const double scale = static_cast<double>(displayZoom) / kUnitZoom;
    const auto down = [scale](int v) { return static_cast<int>(std::floor(v / scale)); };
    const auto up = [scale](int v) { return static_cast<int>(std::ceil(v / scale)); };
    return FromEdges(down(pixels.x), down(pixels.y), up(pixels.Right()), up(pixels.Bottom()));
}

// The surface's bounds in the text's units, where a view draws the text; printing and export
// draw each page on their own surface, at its pixels.
Rect DrawnSurface(const KVMultiPageText& text) {
    const Rect bounds = text.GetSurfaceBounds();
    if (text.IsDrawingForExport() || text.IsDrawingForPrint()) return bounds;
    return InTextUnits(bounds, text.GetDisplayZoom());
}

// Draws at zoom 1000 for a scope; the graphics' zoom comes back at its end.
class UnitZoom {
public:
    explicit UnitZoom(KVGraphics& graphics) : mGraphics(graphics), mZoom(graphics.GetZoom()) {
        mGraphics.SetZoom(kUnitZoom);
    }
    ~UnitZoom() { mGraphics.SetZoom(mZoom); }
    UnitZoom(const UnitZoom&) = delete;
    UnitZoom& operator=(const UnitZoom&) = delete;

    int Scale(int value) const { return KVGraphicsGeometry::ZoomValue(value, mZoom); }
    Rect Scale(const Rect& rect) const { return KVGraphicsGeometry::ZoomRect(rect, mZoom); }

private:
    KVGraphics& mGraphics;
    int mZoom;
};

// Points the graphics at a drawing for a scope, for the page procedures.
class DrawingGraphicsScope {
public:
    DrawingGraphicsScope(KVGraphics*& slot, KVGraphics& graphics) : mSlot(slot), mPrevious(slot) {
        mSlot = &graphics;
    }
    ~DrawingGraphicsScope() { mSlot = mPrevious; }
    DrawingGraphicsScope(const DrawingGraphicsScope&) = delete;
    DrawingGraphicsScope& operator=(const DrawingGraphicsScope&) = delete;

private:
    KVGraphics*& mSlot;
    KVGraphics* mPrevious;
};

}  // namespace

// ---- One page -----------------------------------------------------------------------------

bool KVMultiPageText::DrawPageExtras(KVGraphics& graphics, int page, const Rect& pageRect, PageKind kind) {
    if (!IsPaginated()) return false;
    if (mShownPages && !IsPlainDrawing()) {
        if (page >= GetPageCount(PageLayout::kAsLaidOut)) {
            mShownPages->metPagesPastLast = true;
            DrawPagePastLast(graphics, pageRect);
            return true;
        }
        mShownPages->metPages = true;
        if (kind == PageKind::kLast) {
            const UnitZoom zoom(graphics);
            mShownPages->lastFrameBottom = Grown(zoom.Scale(pageRect), 1).Bottom();
        }
    }
    if (!IsPlainDrawing()) {
        DrawPageBackground(graphics, page, pageRect, kind);
        // The page's paper: the engine document's own page colour, whatever a subclass answers
        // for the page, unless a revision colours the page.
        PaintMarginBands(graphics, pageRect, GetPaperColor(page));
        if (mWatermarkedPages) mWatermarkedPages->push_back(pageRect);
    }
    DrawHeaderAndFooter(graphics, page, pageRect);
    return true;
}

void KVMultiPageText::DrawShownWatermark(KVGraphics& graphics, const Rect& pageRect) {
    const KVString text = GetWatermarkText();
    if (text.IsEmpty() || IsSpeedView() || IsDrawingForPrint() || IsDrawingForExport()) return;
    // Fitted in the view's own units.
    const UnitZoom zoom(graphics);
    const std::optional<KVWatermarkFitter::Fit> fit =
        KVWatermarkFitter::Shared().GetPlacedFit(graphics, text, zoom.Scale(pageRect));
    if (!fit) return;
    const Rect& placed = fit->rect;
    // Over the page as drawn, keeping the darker colour: the text stays as dark as it was.
    graphics.SaveState();
    graphics.SetDarkenBlending(true);
    graphics.DrawRotatedText(text, placed, 0, KVPrintPageDrawer::WatermarkFont(fit->fontSize), fit->degrees);
    graphics.RestoreState();
}

void KVMultiPageText::DrawPageBackground(KVGraphics& graphics, int page, const Rect& pageRect,
                                         PageKind kind) {
    if (IsPageView()) {
        DrawPageViewSurround(graphics, page, pageRect, kind);
    } else {
        DrawPageBottom(graphics, pageRect);
    }
}

// Around the page: the desk (the window background) across the whole surface from the middle of
// the gap above the page to the middle of the gap below it (the first page from the surface's
// top, the last to its bottom), so that nothing but the desk lies around and between the pages;
// beside the page a ring a page gap wide on either side in the page's colour when that is not
// the desk's; the frames. Exported pages keep only the ring and the frame around the page.
void KVMultiPageText::DrawPageViewSurround(KVGraphics& graphics, int page, const Rect& pageRect,
                                           PageKind kind) {
    const UnitZoom zoom(graphics);
    const Rect p = zoom.Scale(pageRect);
    const int gap = zoom.Scale(GetDocumentOption());
    const Rect s = zoom.Scale(DrawnSurface(*this));
    const int bandTop = page == 0 ? s.y : p.y - gap + 1;
    const int bandBottom = kind == PageKind::kLast ? s.Bottom() : p.Bottom() + gap - 1;
    const Rect band = FromEdges(s.x, bandTop, s.Right(), bandBottom);
    const Rect wide = Grown(Rect{p.x - 2 * gap - 1, p.y, p.width + 4 * gap, p.height}.Intersection(s), 1);
    const Rect frame = Grown(p, 1);
    const std::vector<Rect> ring = Without(wide, frame);

    const KVColor pageColor = GetPageRingColor(page);
    const KVColor window = GetWindowBackgroundColor();
    const KVColor border = GetBorderColor();
    if (!IsDrawingForExport()) {
        FillAll(graphics, Without(band, frame), window);
        if (pageColor != window) {
            FillAll(graphics, ring, pageColor);
            Frame(graphics, wide, border);
        }
        Frame(graphics, frame, border);
        return;
    }
    graphics.FillRect(band.Intersection(wide), window);
    if (UsesRevisionPageColors()) {
        FillAll(graphics, ring, pageColor);
        Frame(graphics, frame, border);
    } else {
        FillAll(graphics, ring, window);
        Frame(graphics, frame, window);
    }
}

void KVMultiPageText::DrawPagePastLast(KVGraphics& graphics, const Rect& pageRect) {
    const UnitZoom zoom(graphics);
    const Rect p = zoom.Scale(pageRect);
    const Rect s = zoom.Scale(DrawnSurface(*this));
    const int top = p.y - zoom.Scale(GetDocumentOption()) + 1;
    graphics.FillRect(FromEdges(s.x, top, s.Right(), s.Bottom()), GetWindowBackgroundColor());
}

void KVMultiPageText::CoverPagesPastLast(KVGraphics& graphics, const Rect& area) {
    const UnitZoom zoom(graphics);
    const Rect a = zoom.Scale(area);
    int top = a.Bottom();
    if (mShownPages->lastFrameBottom) {
        top = std::max(a.y, *mShownPages->lastFrameBottom);
    } else if (mShownPages->metPagesPastLast && !mShownPages->metPages) {
        top = a.y;
    }
    if (top < a.Bottom())
        graphics.FillRect(FromEdges(a.x, top, a.Right(), a.Bottom()), GetWindowBackgroundColor());
}

void KVMultiPageText::OnIdleLayoutStarted() {
    KVFolioText::OnIdleLayoutStarted();
    ReportPastTextEnd();
}

void KVMultiPageText::OnIdleLayoutDone() {
    KVFolioText::OnIdleLayoutDone();
    ReportPastTextEnd();
}

// Whether the desk covers the pages past the last one depends on whether the last page is known
// (DrawSurface), which the idle layout's start and end change without moving a line.
void KVMultiPageText::ReportPastTextEnd() {
    if (!IsPaginated() || !IsPageView()) return;
    OnLinesChanged(TextEngine::GetTextBottom(GetEngineRef()), KVTextLayoutListener::kToEnd);
}

KVColor KVMultiPageText::GetPageRingColor(int page) {
    const KVColor color = GetPageColor(page);
    return color == GetBackgroundColor() ? GetFallbackPageColor() : color;
}

KVColor KVMultiPageText::GetPaperColor(int page) {
    if (IsDrawingPaperColors()) return KVFolioUtils::EngineColorToColor(EnginePaperColor(page));
    // Printed and exported pages get their paper colour from the page drawer, under the page.
    if (!UsesRevisionPageColors() || IsDrawingForExport() || IsDrawingForPrint() || page < 0 ||
        page >= GetPageCount(PageLayout::kAsLaidOut))
        return KVFolioText::GetBackgroundColor();
    const KVColor color = GetPageColor(page);
    return color == GetBackgroundColor() ? KVFolioText::GetBackgroundColor() : color;
}

// ---- Paper colours while a surface is drawn ---------------------------------------------------

struct KVMultiPageText::PaperColors {
    // Set while a surface is drawn.
    bool drawing = false;
    TextEngine::Color own{};
    // The colours of the pages met in this drawing.
    std::unordered_map<int, TextEngine::Color> pages;
    // The colour each page was last drawn in, and the pages met in another colour this time.
    std::unordered_map<int, TextEngine::Color> shown;
    std::vector<int> recoloured;
};

// Each page's colour is looked up once per drawing: the engine erases many areas of a page. A
// page drawn before in another colour (a revision reached it or left it, or pages moved) is drawn
// again whole once this drawing ends: the parts of it that were not redrawn show the old paper.
TextEngine::Color KVMultiPageText::EnginePaperColor(int page) {
    PaperColors& colors = *mPaperColors;
    const auto found = colors.pages.find(page);
    if (found != colors.pages.end()) return found->second;
    TextEngine::Color color = colors.own;
    if (page >= 0 && page < GetPageCount(PageLayout::kAsLaidOut)) {
        const KVColor pageColor = GetPageColor(page);
        if (pageColor != GetBackgroundColor()) color = KVFolioUtils::ColorToEngineColor(pageColor);
    }
    colors.pages.emplace(page, color);
    const auto [shown, first] = colors.shown.try_emplace(page, color);
    if (!first && !(shown->second == color)) {
        shown->second = color;
        colors.recoloured.push_back(page);
    }
    return color;
}

void KVMultiPageText::BeginPaperColors() {
    if (!mPaperColors) mPaperColors = std::make_shared<PaperColors>();
    PaperColors& colors = *mPaperColors;
    colors.drawing = true;
    colors.pages.clear();
    colors.recoloured.clear();
    TextEngine::GetDocumentPageColor(GetEngineRef(), &colors.own);
}

// The erase hook left the document's page colour at the last page's paper.
void KVMultiPageText::EndPaperColors() {
    if (!mPaperColors || !mPaperColors->drawing) return;
    PaperColors& colors = *mPaperColors;
    {
        TextEngine::MemoryLock lock(GetEngineRef());
        lock.As<TextEngine::Document>()->pageColor = colors.own;
    }
    colors.drawing = false;
    const std::vector<int> recoloured = std::move(colors.recoloured);
    colors.recoloured.clear();
    const Rect page = GetViewRect();
    const int gap = GetDocumentOption();
    for (const int index : recoloured) {
        const std::int64_t top = page.y + static_cast<std::int64_t>(index) * (page.height + gap);
        OnLinesChanged(top - gap, top + page.height + gap);
    }
}

bool KVMultiPageText::IsDrawingPaperColors() const {
    return mPaperColors && mPaperColors->drawing;
}

// Below the page: the gap in the background colour and, in normal view, a line at the page's end.
void KVMultiPageText::DrawPageBottom(KVGraphics& graphics, const Rect& pageRect) {
    const UnitZoom zoom(graphics);
    const Rect p = zoom.Scale(pageRect);
    const Rect s = zoom.Scale(DrawnSurface(*this));
    graphics.FillRect({s.x, p.Bottom(), s.width, zoom.Scale(GetDocumentOption())}, GetBackgroundColor());
    if (!IsSpeedView())
        graphics.DrawLine({p.x, p.Bottom()}, {p.Right(), p.Bottom()}, KVPen(GetForegroundColor()));
}

void KVMultiPageText::PaintMarginBands(KVGraphics& graphics, const Rect& pageRect, const KVColor& color) {
    const UnitZoom zoom(graphics);
    const Rect p = zoom.Scale(pageRect);
    const int top = zoom.Scale(GetEffectiveTopMargin());
    const int bottom = zoom.Scale(GetEffectiveBottomMargin());
    graphics.FillRect({p.x, p.y - 1, p.width, top + 2}, color);
    graphics.FillRect({p.x, p.Bottom() - bottom, p.width, bottom}, color);
}

void KVMultiPageText::FillWithPageColor(KVGraphics& graphics, int page) {
    graphics.FillRect(graphics.GetBounds(), GetPageColor(page));
}

// ---- Header and footer ------------------------------------------------------------------

void KVMultiPageText::DrawHeaderAndFooter(KVGraphics& graphics, int page, const Rect& pageRect) {
    const KVGenericDimension<int> heights = GetHeaderFooterHeights();
    const Rect header{pageRect.x, pageRect.y + GetHeaderMargin(), pageRect.width, heights.width};
    const Rect footer{pageRect.x, pageRect.Bottom() - GetFooterMargin() - heights.height, pageRect.width,
                      heights.height};
    const Rect clip = graphics.GetClipRect();
    if (header.Intersects(clip)) DrawHeader(graphics, page, header);
    if (footer.Intersects(clip)) DrawFooter(graphics, page, footer);
}

void KVMultiPageText::DrawHeader(KVGraphics& graphics, int page, const Rect& rect) {
    if (ShouldDrawPart(KVHeaderMgr::Part::kHeader, page))
        DrawPart(KVHeaderMgr::Part::kHeader, graphics, page, rect);
}

void KVMultiPageText::DrawFooter(KVGraphics& graphics, int page, const Rect& rect) {
    if (ShouldDrawPart(KVHeaderMgr::Part::kFooter, page))
        DrawPart(KVHeaderMgr::Part::kFooter, graphics, page, rect);
}

bool KVMultiPageText::ShouldDrawPart(KVHeaderMgr::Part part, int page) {
    const KVHeaderMgr& headers = mPageData->headerMgr;
    const bool header = part == KVHeaderMgr::Part::kHeader;
    if (!TextEngine::IsExternalDrawing(GetEngineRef()) || IsSpeedView()) return false;
    if (!(header ? IsHeaderShown() : IsFooterShown())) return false;
    if (page == 0 && !(header ? headers.headerFirstPage : headers.footerFirstPage)) return false;
    // A view draws the pages it shows, already laid out; the pages below them wait for idle time.
    const bool finished = IsDrawingForPrint() || IsDrawingForExport();
    return HasPage(page, finished ? PageLayout::kLayOut : PageLayout::kAsLaidOut);
}

// The kept copy of the text, its fields shown for the page, laid out and drawn in the rectangle.
void KVMultiPageText::DrawPart(KVHeaderMgr::Part part, KVGraphics& graphics, int page, const Rect& rect) {
    KVFolioText& shown = ShownPartText(part, graphics.GetZoom(), page);
    GiveHeaderColors(shown, page);
    const TextEngine::MemoryRef document = shown.GetEngineRef();
    const KVFolioUtils::ExternalDrawingScope external(document);
    const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
        KVFolioUtils::SetPortFromGraphics(document, graphics);
    // Laid out at the width the header's height was measured at.
    UseColumn((*mShownParts)[static_cast<std::size_t>(part)],
              TextEngine::Rect{0, 0, rect.height, rect.width});
    const TextEngine::Rect destination = KVFolioUtils::RectToEngineRect(rect);
    TextEngine::DrawInRect(document, nullptr, &destination, nullptr, 1);
}

void KVMultiPageText::UseColumn(ShownPart& shown, const TextEngine::Rect& column) {
    if (shown.column == column && shown.columnZoom == shown.zoom) return;
    const TextEngine::MemoryRef document = shown.text->GetEngineRef();
    const TextEngine::Shape columnShape =
        TextEngine::NewShape(TextEngine::GetMemoryGlobals(document), &column);
    TextEngine::SetAreas(document, nullptr, columnShape, nullptr);
    TextEngine::DisposeShape(columnShape);
    shown.column = column;
    shown.columnZoom = shown.zoom;
}

// ---- The whole text ---------------------------------------------------------------------

void KVMultiPageText::DrawWithGraphics(KVGraphics& graphics) {
    DrawRect(graphics, GetSurfaceBounds());
}

// Straight into the graphics: a view's paint already draws into the window's back buffer, so only
// the part of the surface asked for is drawn, once. The rectangle is in the text's units.
void KVMultiPageText::DrawRect(KVGraphics& graphics, const Rect& rect) {
    if (IsPlainDrawing() || IsDrawingForExport() || IsDrawingForPrint()) return;
    const Rect area = DrawnSurface(*this).Intersection(rect);
    if (area.IsEmpty()) return;
    const KVTextUpdateScope noDraw(*this, /*redraw=*/false);
    DrawSurface(graphics, area);
}

int KVMultiPageText::PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset) {
    const DrawingGraphicsScope drawing(mDrawingGraphics, graphics);
    mPrintedHeaderPages.clear();
    return KVFolioText::PrintPage(graphics, page, offset);
}

void KVMultiPageText::DrawSurface(KVGraphics& graphics, const Rect& area) {
    const DrawingGraphicsScope drawing(mDrawingGraphics, graphics);
    // Revised pages show their colour on their paper, under the text, as they print.
    struct PaperScope {
        KVMultiPageText* text = nullptr;
        ~PaperScope() {
            if (text) text->EndPaperColors();
        }
    } paper;
    if (!IsPaginated() || !UsesRevisionPageColors()) {
        mPaperColors.reset();
    } else if (!IsDrawingPaperColors()) {
        BeginPaperColors();
        paper.text = this;
    }
    if (IsPaginated()) graphics.FillRect(area, GetBackgroundColor());
    // While pages wait for idle time the text's last page is not known yet.
    const bool desk = IsPaginated() && IsPageView() && !GetLayoutWatch().IsLayoutPending();
    if (desk) mShownPages.emplace();
    // The pages drawn are kept, to draw the watermark over each once the text is on them.
    const bool watermarked = IsPaginated() && !IsSpeedView() && !GetWatermarkText().IsEmpty();
    if (watermarked) mWatermarkedPages.emplace();
    KVFolioText::DrawRect(graphics, area);
    if (watermarked) {
        const std::vector<Rect> pages = std::move(*mWatermarkedPages);
        mWatermarkedPages.reset();
        for (const Rect& page : pages) DrawShownWatermark(graphics, page);
    }
    if (!desk) return;
    CoverPagesPastLast(graphics, area);
    mShownPages.reset();
}

void KVMultiPageText::ScrollTowardPoint(const Point& point) {
    const KVTextUpdateScope batch(*this, /*redraw=*/false);
    TextEngine::Point scroll{};
    TextEngine::GetScrollPosition(GetEngineRef(), &scroll);
    // Positive scroll amounts move toward the start of the text.
    const int direction = point.y < scroll.v ? kUnitZoom : point.y > scroll.v ? -kUnitZoom : 0;
    const int amount = direction * GetSurfaceBounds().height / std::max(GetDisplayZoom(), 1);
    ScrollBy(0, amount / 2);
}

void KVMultiPageText::SetBackgroundColor(const KVColor& color) {
    mPageData->headerMgr.SetBackgroundColor(color);
    KVFolioText::SetBackgroundColor(color);
}

void KVMultiPageText::SetForegroundColor(const KVColor& color) {
    KVFolioText::SetForegroundColor(color);
    mPageData->headerMgr.SetForegroundColor(color);
}
