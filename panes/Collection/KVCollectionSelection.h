#pragma once
// KVCollectionSelection: which cells of a collection view are selected, and how clicks and keys
// change that.

#include <cstdint>
#include <vector>

// The selection of a collection view's cells, apart from any window: the set of selected indexes
// (the authority on what is selected) and the selection list, the same indexes without repeats
// in the order they were added, whose first element is the anchor a Shift-click or a Shift-arrow
// extends from and whose last is the current cell. Indexes at or past the cell count are ignored
// by every operation. Besides the primitives it carries out what a press and a release of the
// mouse button and the movement keys do to the selection. Main thread only.
class KVCollectionSelection {
public:
    static constexpr int kNoIndex = -1;

    // Whether a selection replaces the one before or joins it.
    enum class Mode { kReplace, kAdd };
    // The modifier keys a click is read with; Ctrl on this platform plays the Command key's part.
    enum Modifier : unsigned { kNoModifiers = 0, kShift = 1u << 0, kCommand = 1u << 1, kControl = 1u << 2 };
    // What a press asks of the view beyond the change of selection.
    enum class Press {
        kNone,
        // The press fell on a cell that was selected already, and was left as it was (a drag may
        // take the whole selection; a release without one reduces it to the cell).
        kOnSelectedCell,
        // Control alone: the press is the context menu's.
        kContextMenu,
    };
    // The movement keys' actions; each moves the current cell and, extended, the selection.
    enum class Move { kLeft, kRight, kUp, kDown, kToBeginning, kToEnd };
    enum class Extent { kMove, kModifySelection };
    // A movement's outcome: whether it changed the selection, and the cell to scroll into view
    // (kNoIndex for none) or a scroll to the beginning or the end of the whole view.
    enum class Scroll { kNone, kToCell, kToBeginning, kToEnd };
    struct MoveResult {
        bool changed = false;
        Scroll scroll = Scroll::kNone;
        int cell = kNoIndex;
        bool operator==(const MoveResult&) const = default;
    };

    // ---- Settings ----
    void SetCellCount(int count) { mCount = count < 0 ? 0 : count; }
    int GetCellCount() const { return mCount; }
    void SetAllowsSelection(bool allows) { mAllowsSelection = allows; }
    void SetAllowsMultipleSelection(bool allows) { mAllowsMultiple = allows; }
    // When on, every release of the button first clears the selection.
    void SetUnselectOnRelease(bool unselect) { mUnselectOnRelease = unselect; }

    // ---- State ----
    const std::vector<int>& GetList() const { return mList; }
    // The selected indexes in ascending order.
    const std::vector<int>& GetSelected() const { return mSelected; }
    bool IsSelected(int index) const;
    int GetCurrent() const { return mList.empty() ? kNoIndex : mList.back(); }
    int GetAnchor() const { return mList.empty() ? kNoIndex : mList.front(); }
    // How many times the selected set has changed: a view compares it to learn whether to repaint.
    std::uint64_t GetChangeCount() const { return mChanges; }

    // ---- Primitives; each answers whether the selected set changed ----
    bool Select(int index, Mode mode);
    // The cells from `from` to `to`, both included, counting toward `to`, so `to` becomes current.
    bool SelectRun(int from, int to, Mode mode);
    // From the anchor to the index, the anchor kept first; without an anchor the index alone.
    bool Extend(int index);
    bool Deselect(int index);
    bool DeselectAll();
    // The selection kept by position after the cell count changed to `count`: an index past the new
    // last cell becomes the last cell, in the list's order, and none is left without cells.
    void ClampTo(int count);

    // ---- Clicks and keys ----
    // A press of the button on a cell (kNoIndex or an index past the last for none) with the
    // modifiers (Modifier flags).
    Press PressAt(int index, unsigned modifiers);
    // The release that follows a press with `pressModifiers`: a plain press ends with the cell under
    // the release (`index`) selected alone.
    bool ReleaseAt(int index, unsigned pressModifiers);
    // A movement key with a grid of `columns` columns.
    MoveResult MoveBy(Move move, Extent extent, int columns);

private:
    // The list without the index, then with it at its end.
    void AppendToList(int index);
    // Makes the set the selection; false when it already was.
    bool Apply(std::vector<int> selected);
    bool InRange(int index) const { return index >= 0 && index < mCount; }

    int mCount = 0;
    bool mAllowsSelection = true;
    bool mAllowsMultiple = false;
    bool mUnselectOnRelease = false;
    std::vector<int> mList;
    std::vector<int> mSelected;
    std::uint64_t mChanges = 0;
};
