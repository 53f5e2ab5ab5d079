#include "FolioText/Rich/KVRTText.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Common/Core/KVUnits.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFrontTextDisplay.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Utils/KVCapitalizePreference.h"

namespace {

// The text's own theme answers while it is the registry's current one; the registry otherwise.
KVColor CurrentThemeColor(const KVThemes::KVTheme& theme, const char* key) {
    return KVThemes::GetThemes().GetColor(&theme, key);
}

KVColor FileModeColor(const KVThemes::KVTheme& theme, const char* key) {
    return KVThemes::GetThemes().GetFileModeColor(&theme, key);
}

void StoreFileModeColor(KVThemes::KVTheme& theme, const char* key, const KVColor& color) {
    KVThemes::GetThemes().SetThemeColor(&theme, KVThemes::kFileMode, key, color);
}

// A level in points as an engine scale in pixels, rounded; out-of-range scales stay out of range.
int PointsToScale(int zoom) {
    const long scale = std::lround(KVUnits::PointsToPixels(zoom, KVRTText::kMinimumScreenResolution));
    return static_cast<int>(std::clamp<long>(scale, 0, INT_MAX));
}

}  // namespace

void KVRTText::OnTextChanged(int position, int delta) {
    KVMultiPageText::OnTextChanged(position, delta);
    KVTextProcessorRegistry::GetInstance().TextChanged(*this, position, delta);
}

KVRTText::KVRTText(KVUndoMgr* undoMgr, const KVPaperType* paper)
    : KVMultiPageText(undoMgr, paper), mParagraphData(std::make_shared<ParagraphDataMgr>(this)) {
    KVNotificationCenter::GetInstance().AddObserver(this, kThemeChanged);
}

KVRTText::~KVRTText() {
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
    // Holders that keep the manager must not reach this text any more.
    mParagraphData->SetText(nullptr);
    mParagraphData.reset();
}

KVAbstractParagraphDataMgr* KVRTText::ProvideParagraphDataMgr() {
    return mParagraphData.get();
}

// ---- Zoom --------------------------------------------------------------------------------

int KVRTText::GetZoomLevel() const {
    const int scale = KVFolioText::GetZoomLevel();
    const int minimum = static_cast<int>(kMinimumScreenResolution);
    return static_cast<int>(std::lround(KVUnits::PixelsToPoints(scale, minimum)));
}

void KVRTText::SetZoomLevel(int zoom) {
    KVFolioText::SetZoomLevel(PointsToScale(zoom));
    // Headers and footers are drawn at the screen's actual size whatever the text's zoom.
    const double actualSize = KVUnits::PointsToPixels(kDefaultZoom, kMinimumScreenResolution);
    GetMultiPageData().headerMgr.SetZoomLevel(static_cast<int>(actualSize));
}

int KVRTText::GetDisplayZoom() const {
    return KVFolioText::GetZoomLevel();
}

void KVRTText::SetDisplayZoom(int zoom) {
    KVFolioText::SetZoomLevel(zoom);
}

// ---- Theme colours -----------------------------------------------------------------------

KVColor KVRTText::GetBackgroundColor() {
    return CurrentThemeColor(*this, KVThemeKeys::kPageColor);
}

KVColor KVRTText::GetFileModeBackgroundColor() {
    return FileModeColor(*this, KVThemeKeys::kPageColor);
}

KVColor KVRTText::GetForegroundColor() {
    return CurrentThemeColor(*this, KVThemeKeys::kTextColor);
}

KVColor KVRTText::GetFileModeForegroundColor() {
    return FileModeColor(*this, KVThemeKeys::kTextColor);
}

void KVRTText::SetBackgroundColor(const KVColor& color) {
    StoreFileModeColor(*this, KVThemeKeys::kPageColor, color);
    KVMultiPageText::SetBackgroundColor(GetBackgroundColor());
}

void KVRTText::SetForegroundColor(const KVColor& color) {
    StoreFileModeColor(*this, KVThemeKeys::kTextColor, color);
    KVMultiPageText::SetForegroundColor(GetForegroundColor());
}

KVColor KVRTText::GetWindowBackgroundColor() {
    return CurrentThemeColor(*this, KVThemeKeys::kBackgroundColor);
}

KVColor KVRTText::GetFallbackPageColor() {
    return CurrentThemeColor(*this, KVThemeKeys::kBackgroundColor);
}

KVColor KVRTText::GetBorderColor() {
    return CurrentThemeColor(*this, KVThemeKeys::kBorderStrokeColor);
}

KVColor KVRTText::GetPageColor(int) {
    return GetBackgroundColor();
}

void KVRTText::Notify(const KVNotification& notification) {
    if (notification.GetName() != kThemeChanged) return;
    ApplyThemeColors();
    KVFrontTextDisplay::GetInstance().Refresh();
}

// ---- Preferences and pasting -------------------------------------------------------------

bool KVRTText::PrintsColoredText() const {
    return KVPrintPrefs::GetInstance().GetPrintColoredText();
}

bool KVRTText::IsAutoCapitalize() const {
    return KVCapitalizePreference::IsOn();
}

int KVRTText::PasteFromScrap(KVFolioScrapText& scrap, int offset) {
    const int pasteOffset = KVMultiPageText::PasteFromScrap(scrap, offset);
    if (scrap.GetText()) scrap.GetText()->ClearStyleSheets(KVDocumentRangeSpec());
    return pasteOffset;
}
