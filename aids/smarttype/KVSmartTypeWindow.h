#pragma once
// KVSmartTypeWindow: the SmartType pop-up list as the manager drives it, apart from its platform
// window.

#include <functional>
#include <string>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "aids/smarttype/KVSmartTypeListItem.h"

class KVKey;

// The small floating list beside the caret: the entries a typed part matches, the elements after
// Return in an empty paragraph, or a paragraph's alternates. It never takes the keyboard: the
// script view keeps the keys and the manager hands the window the ones that move in it; a click
// on a row chooses it. This class holds the rows, the selection, the badge and the placement; a
// platform window derives from it and shows what it holds (the headless form shows nothing but
// answers as if shown). Main thread only.
class KVSmartTypeWindow {
public:
    using Items = std::vector<KVSmartTypeListItem>;
    // The badge index that means no badge column.
    static constexpr int kNoBadge = 10;

    // Where the window goes: the point below the caret's line (screen pixels), the top of that
    // line (to open above it instead), the size the writer last gave the window and the screen.
    struct Placement {
        KVGenericPoint<int> below{0, 0};
        int lineTop = 0;
        KVGenericRect<int> saved{0, 0, 200, 150};
        KVGenericRect<int> screen{0, 0, 1920, 1080};
    };

    KVSmartTypeWindow() = default;
    // A window that goes while shown lets the text processors work again.
    virtual ~KVSmartTypeWindow();
    KVSmartTypeWindow(const KVSmartTypeWindow&) = delete;
    KVSmartTypeWindow& operator=(const KVSmartTypeWindow&) = delete;

    // Called with "already reported" when a row is chosen (Return, a click, a shortcut letter).
    void SetChooser(std::function<void(bool)> chooser) { mChooser = std::move(chooser); }
    // Called with the frame when a list without badges hides (the alternates list is placed over
    // its paragraph, not sized by the writer, and keeps nothing).
    void SetFrameKeeper(std::function<void(const KVGenericRect<int>&)> keeper) {
        mFrameKeeper = std::move(keeper);
    }
    // Whether rows are sorted by name ignoring case (the alphabetize setting); numbered rows (a
    // badge set) keep their order, since each number stands for its place.
    void SetAlphabetical(bool on) { mAlphabetical = on; }

    // Return chooses the selected row; Up and Down step through the rows, wrapping round. Every
    // key is taken.
    bool HandleKey(const KVKey& key);
    // A plain character while shown: the row with that shortcut letter (either case) is chosen.
    bool HandleShortcutKey(const KVKey& key);
    bool SelectByShortcut(char16_t character);

    const Items& GetItems() const { return mItems; }
    // Rows with the same names (ignoring case) and letters change nothing: neither a reload nor
    // the selection. Answers whether the rows changed.
    bool SetItems(Items items);
    // Out of range: nothing.
    void SelectRow(int row);
    void SelectFirstRow() { SelectRow(0); }
    // The first row of exactly that name; row 0 when none.
    void SelectByName(const std::string& name);
    int GetSelectedRow() const { return mSelected; }
    // An empty item when no row is selected.
    KVSmartTypeListItem GetSelectedItem() const;
    // A click on a row: it is selected and chosen.
    void ClickRow(int row);

    // Pauses the text processors' idle work, then shows the window with its rows.
    void ShowWithTitle(const std::string& title, bool fitWidth, const Placement& placement);
    // Hides, forgets the badge and lets the text processors work again.
    void HideAndReset();
    bool IsVisible() const { return mVisible; }
    const std::string& GetTitle() const { return mTitle; }
    // The frame the last showing took (screen pixels); kept after hiding.
    const KVGenericRect<int>& GetFrame() const { return mFrame; }

    void SetBadgeImage(int badge) { mBadge = badge > kNoBadge ? kNoBadge : badge; }
    // The zoom (thousandths) of the text a numbered list shows the versions of: its rows are
    // drawn at that scale, as the text is.
    void SetTextZoom(int thousandths) { mTextZoom = thousandths > 0 ? thousandths : 1000; }
    int GetTextZoom() const { return mTextZoom; }
    int GetBadgeImage() const { return mBadge; }

    // The width of the rows (28 more than the widest, at least 147; 147 without rows).
    static int RowsWidth(const std::vector<int>& rowWidths);
    // The frame: the rows' width (when fitting it), no narrower than the minimum, the saved
    // height; below the line, or above it when it would pass the screen's bottom.
    static KVGenericRect<int> Place(const Placement& placement, int rowsWidth, int minimumWidth,
                                    bool fitWidth);

    // Each row's shown text with its letter ("[X] Name").
    std::vector<std::string> GetRowTexts() const;
    // How often the rows were replaced (a reload of the platform list).
    int GetReloadCount() const { return mReloads; }

protected:
    // The writer resized the shown window: its frame from now on.
    void FrameResized(const KVGenericRect<int>& frame) { mFrame = frame; }
    // The platform's parts: the width of a row's text in the list's font, and what shows.
    virtual int MeasureRowText(const std::string& text) const;
    virtual int GetMinimumWidth() const { return 60; }
    // The screen area holding the point (the placement's own without a screen).
    virtual KVGenericRect<int> GetScreenArea(const Placement& placement) const { return placement.screen; }
    virtual void ShowFrame(const KVGenericRect<int>&) {}
    virtual void HideFrame() {}
    virtual void RowsChanged() {}
    virtual void SelectionChanged() {}

private:
    Items mItems;
    // Whether any row has a shortcut letter.
    bool mHasShortcuts = false;
    int mSelected = -1;
    bool mVisible = false;
    bool mAlphabetical = false;
    int mBadge = kNoBadge;
    int mTextZoom = 1000;
    int mReloads = 0;
    std::string mTitle;
    KVGenericRect<int> mFrame{0, 0, 0, 0};
    std::function<void(bool)> mChooser;
    std::function<void(const KVGenericRect<int>&)> mFrameKeeper;
};
