/*
 * Turns a paper, four margins and a view mode into the page rectangle and flags the engine lays
 * the text out with. Paper changes and the switches to page and normal view end in ApplyPageRect,
 * while margin setters only store. The geometry getters branch on speed view, so the mode must be
 * set before the page rectangle is asked for. Header and footer heights feed the text insets,
 * which RefitToPageInsets compares with the laid-out ones before a write or a layout read.
 */
#include "FolioText/Paged/KVMultiPageText.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUnitConversion.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVHeaderDisplayObject.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Paged/KVPaperTable.h"
#include "FolioText/Paged/KVPaperType.h"
#include "FolioText/Paged/KVWatermark.h"
#include "FolioText/Paged/detail/KVMultiPageTextShownParts.h"
#include "FolioText/Wrapper/KVHookPatch.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/layout/TELayoutHold.h"

using namespace TextEngine;

namespace {

// Set for a paginated text; the misfit bit goes in either case.
constexpr std::int64_t kPaginationFlags = kPagesRepeatDown | kBreakAtBreakChars;
constexpr std::int64_t kMisfitFlag = 0x40;

std::string FormatDecimal(int number) {
    return std::to_string(number);
}

// Reads a leading number and ignores what follows it, so "12A" gives 12; a label that starts with
// no number gives -1.
int ParseDecimal(const std::string& label) {
    int number = 0;
    return std::sscanf(label.c_str(), "%d", &number) == 1 ? number : -1;
}

// The page setup's paper follows the text's page; without a print factory there is none to tell.
void GivePaperRectToPrintArea(const KVGenericRect<int>& rect) {
    if (!KVPrintFactory::TryGetInstance()) return;
    try {
        KVPrintAreaInfo area;
        area.SetPaperRect(rect);
    } catch (const KVException&) {
        // The platform made no print area: nothing keeps a paper to set.
    }
}

}  // namespace

KVMultiPageText::KVMultiPageText(KVUndoMgr* undoMgr, const KVPaperType* paper)
    : KVMultiPageText(undoMgr, paper, KVHookPatch()) {
    // Written only after the delegated constructor is done, because the hooks lead back to this
    // text and its margins are read from mPageData.
    WriteHooks();
}

// Copies the paper, so the caller's object need not outlive the call. Only the pagination flags
// are set here; the paper's rectangle waits for ApplyPageRect.
KVMultiPageText::KVMultiPageText(KVUndoMgr* undoMgr, const KVPaperType* paper,
                                 const KVHookPatch& derivedHooks)
    : KVFolioText(undoMgr, PageHooks().Add(derivedHooks)),
      mPageData(std::make_unique<KVMultiPageData>()),
      mLabelFormatter(FormatDecimal),
      mLabelParser(ParseDecimal),
      mPaper(std::make_unique<KVPaperType>(paper ? *paper : KVPaperTable::GetDefaultPaper())),
      mWatermark(std::make_unique<KVWatermark>()),
      mShownParts(std::make_unique<std::array<ShownPart, 2>>()) {
    SetPaginated(true);
}

KVMultiPageText::~KVMultiPageText() = default;

// ---- Page settings ----------------------------------------------------------------------

void KVMultiPageText::SetTopMargin(int points) {
    mPageData->topMargin = points;
}
void KVMultiPageText::SetBottomMargin(int points) {
    mPageData->bottomMargin = points;
}
void KVMultiPageText::SetHeaderMargin(int points) {
    mPageData->headerMargin = points;
}
void KVMultiPageText::SetFooterMargin(int points) {
    mPageData->footerMargin = points;
}
KVMultiPageText::ViewMode KVMultiPageText::GetViewMode() const {
    return mPageData->viewMode;
}
bool KVMultiPageText::IsPageView() const {
    return GetViewMode() == ViewMode::kPage;
}
bool KVMultiPageText::IsSpeedView() const {
    return GetViewMode() == ViewMode::kSpeed;
}
void KVMultiPageText::SetViewModeOnly(ViewMode mode) {
    mPageData->viewMode = mode;
}

int KVMultiPageText::MarginOrZero(std::int32_t margin) const {
    return IsSpeedView() ? 0 : margin;
}

int KVMultiPageText::GetTopMargin() const {
    return MarginOrZero(mPageData->topMargin);
}

int KVMultiPageText::GetBottomMargin() const {
    return MarginOrZero(mPageData->bottomMargin);
}

int KVMultiPageText::GetHeaderMargin() const {
    return MarginOrZero(mPageData->headerMargin);
}

int KVMultiPageText::GetFooterMargin() const {
    return MarginOrZero(mPageData->footerMargin);
}

void KVMultiPageText::ReadData(KVIStream& stream) {
    KVFolioText::ReadData(stream);
    stream.ReadObject(*mPageData);
}

void KVMultiPageText::WriteData(KVOStream& stream) {
    KVFolioText::WriteData(stream);
    stream.WriteObject(*mPageData);
}

void KVMultiPageText::WillWrite(KVOStream& stream) {
    KVFolioText::WillWrite(stream);
    RefitToPageInsets();
}

// ---- Paper ------------------------------------------------------------------------------

const std::string& KVMultiPageText::GetPaperName() const {
    return mPaper->name;
}

void KVMultiPageText::SetPaperName(const std::string& name) {
    *mPaper = KVPaperTable::FindByName(name);
    ApplyPageRect(GetPageRect());
}

void KVMultiPageText::SetPaperSize(double widthInches, double heightInches) {
    *mPaper = KVPaperTable::FindBySizeEitherWay(widthInches, heightInches);
    ApplyPageRect(GetPageRect());
}

double KVMultiPageText::GetPaperWidth() const {
    return IsSpeedView() ? GetViewRect().width : mPaper->size.width;
}

double KVMultiPageText::GetPaperHeight() const {
    return IsSpeedView() ? GetViewRect().height : mPaper->size.height;
}

// An 8.5 by 11 inch paper gives 612 by 792 points, placed at the origin SaveViewOrigin last kept.
KVGenericRect<int> KVMultiPageText::GetPageRect() const {
    if (IsSpeedView()) return GetViewRect();
    return {mPageOrigin.x, mPageOrigin.y, KVUnitConversion::InchesToPoints(mPaper->size.width),
            KVUnitConversion::InchesToPoints(mPaper->size.height)};
}

int KVMultiPageText::GetLineWidth() const {
    return GetPageRect().width;
}

// ---- View modes and pagination ----------------------------------------------------------

// A view mode draws every page (its edges, the gutter between pages, the page breaks) its own way:
// the whole view is drawn again, as after a zoom.
void KVMultiPageText::SetPageView() {
    // Set first, because GetPageRect reads the mode: coming from speed view, the old mode would
    // give the view rectangle instead of the paper's.
    mPageData->viewMode = ViewMode::kPage;
    ApplyPageRect(GetPageRect());
    Invalidate();
}

void KVMultiPageText::SetNormalView() {
    mPageData->viewMode = ViewMode::kNormal;
    ApplyPageRect(GetPageRect());
    Invalidate();
}

// The view rectangle stays as it is. mLaidOutInsets is kept too, but RefitToPageInsets ignores it
// in speed view and the next ApplyPageRect drops it.
void KVMultiPageText::SetSpeedView() {
    SetPaginated(false);
    mPageData->viewMode = ViewMode::kSpeed;
    Invalidate();
}

void KVMultiPageText::SaveViewOrigin() {
    const KVGenericRect<int> view = GetViewRect();
    mPageOrigin = {view.x, view.y};
}

void KVMultiPageText::ApplyPageRect(const KVGenericRect<int>& rect) {
    // Dropped before the engine calls below, since these may lay pages out and a later reset would
    // lose the insets recorded then.
    mLaidOutInsets.reset();
    GivePaperRectToPrintArea(rect);
    SetPaginated(true);
    SetViewRect(rect);
    ApplySurfaceFlags();
    OnLayoutDone();
}

void KVMultiPageText::SetPageSize(const KVGenericRect<int>& rect) {
    mLaidOutInsets.reset();
    GivePaperRectToPrintArea(rect);
    SetViewRect(rect);
    ApplySurfaceFlags();
    OnLayoutDone();
}

// Reads the whole document info, changes only the flags and writes it back, so the other settings
// stay. The notification is posted even when the flags were already right.
void KVMultiPageText::SetPaginated(bool on) {
    DocInfo info{};
    GetDocInfo(GetEngineRef(), &info);
    info.flags &= ~kMisfitFlag;
    info.flags = on ? info.flags | kPaginationFlags : info.flags & ~kPaginationFlags;
    // While the layout is held (a file being read), the text waits for the release: it is laid
    // out once, or as far as it is shown or asked for, not again at each page setting read.
    const bool deferred = TextEngine::DeferWholeLayout(GetEngineRef());
    SetDocInfo(GetEngineRef(), &info, TextInvalidation::kInvalidate, deferred ? 0 : GetDrawMode(1));
    KVNotificationCenter::GetInstance().PostNotification(kMaxScrollMayHaveChanged, GetSubjectSender());
}

// ---- Header, footer and insets ----------------------------------------------------------

bool KVMultiPageText::IsHeaderShown() const {
    // Tells only whether a header is in use at all; headerFirstPage plays no part, so the insets
    // keep room for the header on page 0 even when it is not drawn there.
    return !IsSpeedView() && mPageData->headerMgr.headerVisible;
}

bool KVMultiPageText::IsFooterShown() const {
    return !IsSpeedView() && mPageData->headerMgr.footerVisible;
}

// The dimension is only a pair: width carries the header's height and height the footer's, both
// measured for the view rectangle.
KVGenericDimension<int> KVMultiPageText::GetHeaderFooterHeights() const {
    if (!IsHeaderShown() && !IsFooterShown()) return {0, 0};
    const KVHeaderMgr& headers = mPageData->headerMgr;
    const KVGenericRect<int> view = GetViewRect();
    return {IsHeaderShown() ? headers.GetHeaderHeight(view) : 0,
            IsFooterShown() ? headers.GetFooterHeight(view) : 0};
}

// Without recorded insets there is nothing to compare, so nothing is done. GetEffectiveMargins is
// virtual, so extra room that a derived text reserves is compared too.
void KVMultiPageText::RefitToPageInsets() {
    if (!mLaidOutInsets || IsSpeedView() || GetEffectiveMargins() == *mLaidOutInsets) return;
    ReapplyPageRect();
}

// With a top margin of 72 and a header margin of 36, a header 14 high ends at 50 and the text
// starts at 72; a header 50 high ends at 86 and pushes the text down to 86.
int KVMultiPageText::GetTopTextInset() const {
    return std::max(GetTopMargin(), GetHeaderMargin() + GetHeaderFooterHeights().width);
}

// A hidden footer adds no height but its margin still counts: a bottom margin of 20 and a footer
// margin of 36 give 36.
int KVMultiPageText::GetBottomTextInset() const {
    return std::max(GetBottomMargin(), GetFooterMargin() + GetHeaderFooterHeights().height);
}

KVGenericRect<int> KVMultiPageText::GetHeaderRect() const {
    const KVGenericRect<int> view = GetViewRect();
    return {view.x, view.y + GetHeaderMargin(), view.width, GetHeaderFooterHeights().width};
}

// Placed from the bottom up: in a view from 0 to 792, a footer margin of 36 and a height of 14
// give 742 to 756.
KVGenericRect<int> KVMultiPageText::GetFooterRect() const {
    const KVGenericRect<int> view = GetViewRect();
    const int height = GetHeaderFooterHeights().height;
    return {view.x, view.Bottom() - GetFooterMargin() - height, view.width, height};
}

// ---- Page labels ------------------------------------------------------------------------

void KVMultiPageText::SetPageLabelProcs(LabelFormatter formatter, LabelParser parser) {
    // The two must undo each other, since GetPageLabel uses one and PageIndexFromLabel the other;
    // calling an empty function throws std::bad_function_call.
    mLabelFormatter = std::move(formatter);
    mLabelParser = std::move(parser);
    ++mLabelProcsSerial;
}

KVString KVMultiPageText::GetPageLabel(int page) const {
    return KVString(mLabelFormatter(page + mPageData->headerMgr.startingPage + 1));
}

// The reverse of GetPageLabel: with a starting page of 4, page 2 is labelled 7 and label 7 gives
// page 2. The default parser's -1 for an unreadable label comes out as -2 when the starting page
// is 0.
int KVMultiPageText::PageIndexFromLabel(const KVString& label) const {
    return mLabelParser(label.c_str()) - mPageData->headerMgr.startingPage - 1;
}

KVString KVMultiPageText::GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) {
    return GetPageLabel(GetPageIndexAt(spec, layout));
}

// ---- Watermark --------------------------------------------------------------------------

KVString KVMultiPageText::GetWatermarkText() const {
    KVFolioText& text = *mWatermark->GetText();
    return text.GetText(KVRangeSpec(0, text.GetTextLength()), CaseMapping::kAsStored, EmbeddedMarks::kKeep);
}

// The range spans the watermark's current length, so the new text replaces the old one whole.
void KVMultiPageText::SetWatermarkText(const KVString& text) {
    KVFolioText& watermark = *mWatermark->GetText();
    watermark.SetText(text, KVRangeSpec(0, watermark.GetTextLength()));
}
