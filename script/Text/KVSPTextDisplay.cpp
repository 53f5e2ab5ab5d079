// The display answers of the screenplay text: theme colours, output state, the zoom in screen
// terms, the view switches, the MORE/CONTINUED settings the pages make room for and the displays
// of header fields.

#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Pages/KVSPPageMetrics.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextColors.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUnits.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "script/Elements/KVElementList.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Pages/KVSPHeaderDisplayObject.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"

namespace {

// 100 % in the engine's thousandths.
constexpr int kUnitZoom = 1000;
// The document option of speed view: no gap between pages.
constexpr int kNoPageGap = 0;

// Engine scale (screen pixels) from a zoom in points, and back; the screen counts as at least
// kMinimumScreenResolution dots per inch.
int ScaleOfZoom(int zoom) {
    const long scale = std::lround(KVUnits::PointsToPixels(zoom, KVSPText::kMinimumScreenResolution));
    return static_cast<int>(std::clamp<long>(scale, 0, INT_MAX));
}

int ZoomOfScale(int scale) {
    const int minimum = static_cast<int>(KVSPText::kMinimumScreenResolution);
    return static_cast<int>(std::lround(KVUnits::PixelsToPoints(scale, minimum)));
}

}  // namespace

// ---- Colours ------------------------------------------------------------------------------

KVColor KVSPTextColors::Get(const char* key) const {
    return KVThemes::GetThemes().GetColor(&mText, key);
}

KVColor KVSPTextColors::GetDefaultBackground() const {
    return KVThemes::GetThemes().GetFileModeColor(&mText, KVThemeKeys::kPageColor);
}

KVColor KVSPTextColors::GetDefaultForeground() const {
    return KVThemes::GetThemes().GetFileModeColor(&mText, KVThemeKeys::kTextColor);
}

KVColor KVSPTextColors::GetWindow() const {
    return Get(KVThemeKeys::kBackgroundColor);
}

// A set of id 0 or less colours no page.
KVColor KVSPTextColors::GetPage(int page) const {
    if (ShowsRevisionPageColors()) {
        const KVRevisionObject* governing = mText.GetTextData().GetRevisionMgr().GetRevisionAt(
            KVRevisionUtils::GetPageRevisionIndex(mText, page));
        if (governing && governing->GetID() > 0) return governing->GetPageColor();
    }
    return Get(KVThemeKeys::kPageColor);
}

KVColor KVSPTextColors::GetPageFallback() const {
    return ShowsRevisionPageColors() ? KVColor::White : Get(KVThemeKeys::kBackgroundColor);
}

bool KVSPTextColors::ShowsRevisionPageColors() const {
    return mText.GetTextData().GetRevisionMgr().GetShowPageColor();
}

KVSPTextColors& KVSPText::GetColors() {
    return *mColors;
}

KVColor KVSPText::GetBackgroundColor() {
    return mColors->Get(KVThemeKeys::kPageColor);
}

KVColor KVSPText::GetForegroundColor() {
    return mColors->Get(KVThemeKeys::kTextColor);
}

KVColor KVSPText::GetFileModeBackgroundColor() {
    return mColors->GetDefaultBackground();
}

KVColor KVSPText::GetFileModeForegroundColor() {
    return mColors->GetDefaultForeground();
}

KVColor KVSPText::GetWindowBackgroundColor() {
    return mColors->GetWindow();
}

KVColor KVSPText::GetBorderColor() {
    return mColors->Get(KVThemeKeys::kBorderStrokeColor);
}

KVColor KVSPText::GetPageColor(int page) {
    return mColors->GetPage(page);
}

KVColor KVSPText::GetFallbackPageColor() {
    return mColors->GetPageFallback();
}

bool KVSPText::UsesRevisionPageColors() const {
    return mColors->ShowsRevisionPageColors();
}

// ---- Output state -------------------------------------------------------------------------

bool KVSPText::PrintsColoredText() const {
    return KVPrintPrefs::GetInstance().GetPrintColoredText();
}

// ---- Zoom ---------------------------------------------------------------------------------

int KVSPText::GetZoomLevel() const {
    return ZoomOfScale(KVFolioText::GetZoomLevel());
}

void KVSPText::SetZoomLevel(int zoom) {
    if (zoom != GetZoomLevel()) KVFolioText::SetZoomLevel(ScaleOfZoom(zoom));
    // Headers and footers stay at 100 % of the screen whatever the text's zoom.
    const float actualSize = KVUnits::PointsToPixels(kUnitZoom, kMinimumScreenResolution);
    GetMultiPageData().headerMgr.SetZoomLevel(static_cast<int>(actualSize));
    // The revision marks are measured again at the new scale.
    mRevisionMarks->MarkStale();
}

int KVSPText::GetDisplayZoom() const {
    return KVFolioText::GetZoomLevel();
}

void KVSPText::SetDisplayZoom(int zoom) {
    KVFolioText::SetZoomLevel(zoom);
}

// ---- Views --------------------------------------------------------------------------------

void KVSPText::SetPageView() {
    SetDocumentOption(kTwoTenthsInch);
    KVMultiPageText::SetPageView();
}

void KVSPText::SetNormalView() {
    SetDocumentOption(kTwoTenthsInch);
    KVMultiPageText::SetNormalView();
}

void KVSPText::SetSpeedView() {
    if (IsSpeedView()) return;
    SetDocumentOption(kNoPageGap);
    KVMultiPageText::SetSpeedView();
    ApplySpeedViewPageSize();
    KVNotificationCenter::GetInstance().PostNotification(kDocumentWasPaginated, this);
}

void KVSPText::OnScriptComplete() {
    const KVSPPageMetrics before = mPageBands->GetPageMetrics();
    mScriptComplete = true;
    RefitPagesAfter(before);
}

int KVSPText::GetEffectiveTopMargin() {
    return mPageBands->GetPageMetrics().effectiveTopMargin;
}

int KVSPText::GetEffectiveBottomMargin() {
    return mPageBands->GetPageMetrics().effectiveBottomMargin;
}

// The engine keeps a right indent as the distance from the page's right edge, so a new page
// width would move it: the elements' engine styles are defined again for the new width (which
// restyling does; defining them without it keeps the styles as they are). The same width needs
// nothing, which spares speed view, whose pages are as wide as the paper, a new layout. A script
// still being made has no elements to apply yet.
void KVSPText::OnPageSizeChanged() {
    const int width = GetPageRect().width;
    if (!HasMarkSettings() || width == mElementsPageWidth) return;
    mElementsPageWidth = width;
    KVElementList elements = mScript->GetElements();
    SetElements(elements, KVScript::Restyle::kYes);
}

KVGenericDimension<int> KVSPText::GetEffectiveMargins() {
    const KVSPPageMetrics metrics = mPageBands->GetPageMetrics();
    return {metrics.effectiveTopMargin, metrics.effectiveBottomMargin};
}

void KVSPText::ApplySpeedViewPageSize() {
    const KVGenericRect<int> paper = WithViewMode(ViewMode::kPage, [this] { return GetPageRect(); });
    const KVSPPageMetrics pageView =
        WithViewMode(ViewMode::kPage, [this] { return mPageBands->GetPageMetrics(); });
    // The speed view's own metrics: no margins, header or footer, only the marks' lines.
    const KVSPPageMetrics marks = mPageBands->GetPageMetrics();
    const int height = paper.height + marks.sceneTopLine + marks.dialogueTopLine + marks.bottomLine -
                       pageView.effectiveTopMargin - pageView.effectiveBottomMargin;
    SetPageSize({paper.x, paper.y, paper.width, std::max(height, 1)});
}

// ---- MORE/CONTINUED settings ----------------------------------------------------------------

KVMoreContinued& KVSPText::GetMoreContinued() {
    KV_ASSERT(mScript);
    return mScript->GetMoreContinued();
}

void KVSPText::SetMoreContinued(const KVMoreContinued& settings) {
    if (!mScript) return;
    const KVSPPageMetrics before = mPageBands->GetPageMetrics();
    KVMoreContinued& target = mScript->GetMoreContinued();
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which)
        target.SetBreakSwitch(which, settings.GetBreakSwitch(which));
    target.SetAutomaticCharacterContinueds(settings.GetAutomaticCharacterContinueds());
    target.SetContinuedNumber(settings.GetContinuedNumber());
    for (int which = 0; which < KVMoreContinued::kMarkCount; ++which)
        target.SetMarkerText(which, settings.GetMarkerText(which));
    const KVFontSpec& font = settings.GetFontSpec();
    KVFontSpec& targetFont = target.GetFontSpec();
    targetFont.SetBackgroundColor(font.GetBackgroundColor());
    targetFont.SetTextColor(font.GetTextColor());
    targetFont.SetName(font.GetName());
    targetFont.SetSize(font.GetSize());
    targetFont.SetStyle(font.GetStyle());
    RefitPagesAfter(before);
}

void KVSPText::RefitPagesAfter(const KVSPPageMetrics& before) {
    if (mPageBands->GetPageMetrics() == before) return;
    if (IsSpeedView()) {
        ApplySpeedViewPageSize();
    } else {
        ReapplyPageRect();
    }
}

// ---- Fonts --------------------------------------------------------------------------------

bool KVSPText::ApplyDefaultFont(const KVRangeSpec& range, UndoRecording undo) {
    if (!mScript) return false;
    const KVElement element = GetElement(range);
    return ApplyFontDesc(KVFontDesc(element.GetFontSpec()), range, undo);
}

// ---- Header fields --------------------------------------------------------------------------

std::unique_ptr<KVHeaderDisplayObject> KVSPText::CreateHeaderDisplay(int kind) {
    return std::make_unique<KVSPHeaderDisplayObject>(kind, this);
}
