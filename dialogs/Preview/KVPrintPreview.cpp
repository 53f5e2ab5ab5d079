/*
 * Keeps which pages the preview shows and works out where their sheets and holes lie, while the
 * document is in its preview state. The constructor begins that state, and Close, EndForPrint and
 * the destructor all finish it through End. Moves by key go through SetCurrentPage, which does the
 * limiting, so callers may pass pages out of range. GetSheets splits the view into areas, and
 * FitSheet places a paper in one.
 */
#include "dialogs/Preview/KVPrintPreview.h"

#include <algorithm>
#include <cmath>

#include "Common/Core/KVUnitConversion.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Paged/KVMultiPageText.h"

KVPrintPreview::KVPrintPreview(KVFolioDocument& document) : mDocument(document) {
    mDocument.BeginPrintPreview();
    // Read before the switch to page view below, so that it tells how the text was when the
    // preview opened.
    if (KVFolioText* text = mDocument.GetFolioText()) mWasPaginated = text->IsPaginated();
    KVMultiPageText* paged = mDocument.GetText();
    if (paged && !paged->IsPageView()) paged->SetPageView();
    bool twoPages = true;
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kTwoPagesKey, twoPages);
    mTwoPages = twoPages;
    SetCurrentPage(mDocument.ClampPageIndex(mDocument.GetFirstVisiblePage()));
}

KVPrintPreview::~KVPrintPreview() {
    End();
}

int KVPrintPreview::GetPageCount() const {
    return std::max(0, mDocument.GetPageCount());
}

void KVPrintPreview::SetCurrentPage(int page) {
    // The inner max keeps the upper bound from falling to -1 with no pages; std::clamp needs a
    // lower bound that is not above the upper one.
    mCurrentPage = std::clamp(page, 0, std::max(0, GetPageCount() - 1));
}

void KVPrintPreview::HandleKey(Key key) {
    switch (key) {
        case Key::kUp:
        case Key::kPageUp:
            // With two sheets, page 1 asks for -1 here and lands on 0.
            SetCurrentPage(mCurrentPage - GetStep());
            break;
        case Key::kDown:
        case Key::kPageDown:
            SetCurrentPage(mCurrentPage + GetStep());
            break;
        case Key::kHome:
            SetCurrentPage(0);
            break;
        case Key::kEnd:
            SetCurrentPage(GetPageCount() - 1);
            break;
    }
}

bool KVPrintPreview::GoToLabel(const std::string& label) {
    if (label.empty()) return false;
    const int page = mDocument.GetPageIndexForLabel(label);
    if (page < 0 || page >= GetPageCount()) return false;
    // The label lookup reads a number from the text's start ("5x" as 5): the page found must be
    // the one whose label was typed.
    if (mDocument.GetPageLabel(page).StdString() != label) return false;
    // Set directly, as the range was checked above.
    mCurrentPage = page;
    return true;
}

KVPrintPreview::Rect KVPrintPreview::GetPaperRect() const {
    const KVMultiPageText* paged = mDocument.GetText();
    if (!paged) return {};
    const Rect paper = paged->GetPageRect();
    return {0, 0, paper.width, paper.height};
}

// The caller must go by count: with one sheet the second entry is just a filler, whose page 0 is
// not to be drawn.
std::array<KVPrintPreview::Sheet, 2> KVPrintPreview::GetSheets(const Rect& bounds, int& count) const {
    if (!mTwoPages) {
        count = 1;
        return {Sheet{bounds, mCurrentPage}, Sheet{}};
    }
    count = 2;
    // An odd width leaves its last column unused: 801 gives two halves of 400.
    const int half = bounds.width / 2;
    return {Sheet{{bounds.x, bounds.y, half, bounds.height}, mCurrentPage},
            Sheet{{bounds.x + half, bounds.y, half, bounds.height}, mCurrentPage + 1}};
}

// A 600 x 800 paper in a 410 x 410 area has 400 x 400 available, so the scale is the smaller of
// 0.67 and 0.5; the sheet becomes 300 x 400, at offset 55, 5.
KVPrintPreview::Rect KVPrintPreview::FitSheet(const Rect& area, int paperWidth, int paperHeight) {
    const float available[2] = {static_cast<float>(area.width - kSheetRoom),
                                static_cast<float>(area.height - kSheetRoom)};
    float width = static_cast<float>(paperWidth);
    float height = static_cast<float>(paperHeight);
    if ((width > available[0] || height > available[1]) && width > 0 && height > 0) {
        // An area smaller than kSheetRoom makes the available size negative; the scale then stops
        // at 0 instead of turning the sheet inside out.
        const float scale = std::max(0.0f, std::min(available[0] / width, available[1] / height));
        width *= scale;
        height *= scale;
    }
    const int sheetWidth = static_cast<int>(std::lround(width));
    const int sheetHeight = static_cast<int>(std::lround(height));
    const int dx = static_cast<int>(std::trunc((area.width - width) * 0.5f));
    const int dy = static_cast<int>(std::trunc((area.height - height) * 0.5f));
    return {area.x + dx, area.y + dy, sheetWidth, sheetHeight};
}

std::array<KVPrintPreview::Rect, 3> KVPrintPreview::GetHoleRects(int sheetHeight) {
    const int inch = KVUnitConversion::InchesToPoints(1.0);
    // Half a hole, so that the middle one is centred on the sheet's height. For a height of 792
    // the tops are 72, 387 and 702, which leaves an inch below the lowest hole.
    const int eighth = KVUnitConversion::InchesToPoints(0.125);
    const int lower = KVUnitConversion::InchesToPoints(1.25);
    return {Rect{kHoleInset, inch, kHoleSize, kHoleSize},
            Rect{kHoleInset, sheetHeight / 2 - eighth, kHoleSize, kHoleSize},
            Rect{kHoleInset, sheetHeight - lower, kHoleSize, kHoleSize}};
}

bool KVPrintPreview::HasContent(int page) const {
    return page >= 0 && page < GetPageCount();
}

bool KVPrintPreview::IsSheetPage(int page) const {
    return page >= 0 && page <= GetPageCount();
}

void KVPrintPreview::Close() {
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().SetBool(kTwoPagesKey, mTwoPages);
    End();
}

void KVPrintPreview::EndForPrint() {
    End();
}

void KVPrintPreview::End() {
    // Close is normally followed by the destructor, and both come here; the flag lets
    // EndPrintPreview run once.
    if (mEnded) return;
    mEnded = true;
    mDocument.EndPrintPreview();
}
