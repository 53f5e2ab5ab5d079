/*
 * Holds the rows, selection, badge and frame of the SmartType list and leaves the showing to
 * virtual hooks that a platform window overrides. Rows come in through SetItems, keys and clicks
 * move the selection, and the chooser callback runs when a row is picked. ShowWithTitle pauses the
 * text processors and works out a frame; HideAndReset ends the pause and hands the frame back. The
 * badge steers both sorting and frame keeping, so a numbered list needs it set before its rows and
 * again after a hide.
 */
#include "aids/smarttype/KVSmartTypeWindow.h"

#include <algorithm>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKey.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVTextProcessor.h"
#include "aids/smarttype/KVElementTextUtils.h"

namespace {

// Equals kRowMargin + kNarrowestRows (28 + 119), so an empty list is as wide as the narrowest
// filled one; change the three together.
constexpr int kEmptyWidth = 147;
constexpr int kNarrowestRows = 119;
constexpr int kRowMargin = 28;
constexpr int kTitleHeight = 16;
constexpr int kGapAboveLine = 8;

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

bool SameRows(const KVSmartTypeWindow::Items& a, const KVSmartTypeWindow::Items& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const KVSmartTypeListItem& x, const KVSmartTypeListItem& y) {
            return x.GetShortcut() == y.GetShortcut() &&
                   (x.GetName() == y.GetName() || KVElementTextUtils::EqualsNoCase(x.GetName(), y.GetName()));
        });
}

}  // namespace

KVSmartTypeWindow::~KVSmartTypeWindow() {
    if (mVisible) KVTextProcessor::SetAllEnabled(true);
}

bool KVSmartTypeWindow::HandleKey(const KVKey& key) {
    const int count = static_cast<int>(mItems.size());
    switch (key.GetKeyCode()) {
        case KVKey::kEnter:
            if (mChooser) mChooser(false);
            break;
        case KVKey::kUpArrow:
            // With three rows, Up from row 0 goes to row 2 and Down from row 2 goes to row 0. With
            // nothing selected (-1), Up takes the last row and Down the first.
            if (count > 0) SelectRow(mSelected <= 0 ? count - 1 : mSelected - 1);
            break;
        case KVKey::kDownArrow:
            if (count > 0) SelectRow(mSelected < 0 || mSelected >= count - 1 ? 0 : mSelected + 1);
            break;
        default:
            break;
    }
    return true;
}

bool KVSmartTypeWindow::HandleShortcutKey(const KVKey& key) {
    if (!mVisible || !key.IsCharacterKey()) return false;
    return SelectByShortcut(key.GetCharacter());
}

bool KVSmartTypeWindow::SelectByShortcut(char16_t character) {
    // The rows of a match have no letters: a key typed while they show looks at none of them.
    if (!mHasShortcuts) return false;
    const char16_t wanted = UpperAscii(character);
    for (std::size_t row = 0; row < mItems.size(); ++row) {
        const char letter = mItems[row].GetShortcut();
        if (letter == 0 || UpperAscii(static_cast<unsigned char>(letter)) != wanted) continue;
        SelectRow(static_cast<int>(row));
        KVUsageAnalytics::TrackEvent("ChoseLetter", "ElementChooserPopup", "");
        // True tells the chooser that the choice was already reported, by the event just above;
        // Return and clicks pass false.
        if (mChooser) mChooser(true);
        return true;
    }
    return false;
}

bool KVSmartTypeWindow::SetItems(Items items) {
    // Sorting comes before the comparison below: mItems holds the sorted order, so unsorted input
    // would look like a change.
    if (mAlphabetical && mBadge == kNoBadge)
        std::stable_sort(items.begin(), items.end(),
                         [](const KVSmartTypeListItem& a, const KVSmartTypeListItem& b) {
                             return KVString(a.GetName()).CompareNoCase(b.GetName()) < 0;
                         });
    if (SameRows(items, mItems)) return false;
    mItems = std::move(items);
    mHasShortcuts = std::any_of(mItems.begin(), mItems.end(),
                                [](const KVSmartTypeListItem& item) { return item.GetShortcut() != 0; });
    // The selection is kept by index, not by name: row 5 becomes row 2 when three rows remain, and
    // -1 becomes 0. SelectionChanged isn't called here, so a RowsChanged override has to show the
    // new selection too.
    mSelected = mItems.empty() ? -1 : std::min(std::max(mSelected, 0), static_cast<int>(mItems.size()) - 1);
    ++mReloads;
    RowsChanged();
    return true;
}

void KVSmartTypeWindow::SelectRow(int row) {
    if (row < 0 || row >= static_cast<int>(mItems.size()) || row == mSelected) return;
    mSelected = row;
    SelectionChanged();
}

void KVSmartTypeWindow::SelectByName(const std::string& name) {
    const auto found = std::find_if(mItems.begin(), mItems.end(), [&name](const KVSmartTypeListItem& item) {
        return item.GetName() == name;
    });
    SelectRow(found == mItems.end() ? 0 : static_cast<int>(found - mItems.begin()));
}

KVSmartTypeListItem KVSmartTypeWindow::GetSelectedItem() const {
    if (mSelected < 0 || mSelected >= static_cast<int>(mItems.size())) return KVSmartTypeListItem();
    return mItems[static_cast<std::size_t>(mSelected)];
}

void KVSmartTypeWindow::ClickRow(int row) {
    // Checked here as well as in SelectRow, or a click outside the rows would choose the row
    // selected before.
    if (row < 0 || row >= static_cast<int>(mItems.size())) return;
    SelectRow(row);
    if (mChooser) mChooser(false);
}

void KVSmartTypeWindow::ShowWithTitle(const std::string& title, bool fitWidth, const Placement& placement) {
    KVTextProcessor::SetAllEnabled(false);
    mTitle = title;
    // A window already shown keeps its frame, so new rows or another placement don't move or
    // resize it.
    if (!mVisible) {
        std::vector<int> widths;
        widths.reserve(mItems.size());
        for (const std::string& row : GetRowTexts()) widths.push_back(MeasureRowText(row));
        Placement onScreen = placement;
        onScreen.screen = GetScreenArea(placement);
        mFrame = Place(onScreen, RowsWidth(widths), GetMinimumWidth(), fitWidth);
        mVisible = true;
    }
    ShowFrame(mFrame);
}

void KVSmartTypeWindow::HideAndReset() {
    if (mVisible) {
        mVisible = false;
        HideFrame();
        // Has to run before the badge is cleared, or the frame of a numbered list would be kept
        // too.
        if (mBadge == kNoBadge && mFrameKeeper) mFrameKeeper(mFrame);
    }
    mBadge = kNoBadge;
    KVTextProcessor::SetAllEnabled(true);
}

int KVSmartTypeWindow::RowsWidth(const std::vector<int>& rowWidths) {
    if (rowWidths.empty()) return kEmptyWidth;
    return kRowMargin + std::max(kNarrowestRows, *std::max_element(rowWidths.begin(), rowWidths.end()));
}

KVGenericRect<int> KVSmartTypeWindow::Place(const Placement& placement, int rowsWidth, int minimumWidth,
                                            bool fitWidth) {
    int width = placement.saved.width;
    // The saved width stays only when the rows are at least as wide as both it and the screen:
    // with 200 saved on a 1920 screen, 168 gives 168 but 2000 gives 200.
    if (fitWidth && (rowsWidth < width || rowsWidth < placement.screen.width)) width = rowsWidth;
    width = std::max(width, minimumWidth);
    const int height = std::max(placement.saved.height, kTitleHeight + 1);
    int y = placement.below.y;
    const int screenBottom = placement.screen.y + placement.screen.height;
    // With the line's top at 980, the point below it at 1000, a height of 150 and the bottom at
    // 1080, 1150 is too low, so y becomes 980 - 150 - 8 = 822.
    if (y + height > screenBottom) y = placement.lineTop - height - kGapAboveLine;
    return {placement.below.x, y, width, height};
}

std::vector<std::string> KVSmartTypeWindow::GetRowTexts() const {
    std::vector<std::string> texts;
    texts.reserve(mItems.size());
    for (const KVSmartTypeListItem& item : mItems) texts.push_back(item.GetDisplayText());
    return texts;
}

int KVSmartTypeWindow::MeasureRowText(const std::string& text) const {
    // Seven pixels a character: the width of the list's 13-point font, near enough without one.
    return static_cast<int>(text.size()) * 7;
}
