/*
 * Turns presses, releases and movement keys into changes of a sorted set of selected cells and of
 * an ordered list whose ends are the anchor and the current cell. Clicks and keys go through
 * Select, Extend and the two deselecting methods, which update the list directly, build a new set
 * and hand it to Apply. Apply alone replaces the set and counts the change, so the count tells of
 * set changes and not of a new list order. After the cell count shrinks, ClampTo brings both down
 * to it, while SetCellCount by itself leaves old indexes in place.
 */
#include "panes/Collection/KVCollectionSelection.h"

#include <algorithm>
#include <utility>

namespace {

// The vector must be sorted on entry and stays so, and an index already there is not added twice.
// IsSelected and Deselect rely on that order for their binary searches.
void Insert(std::vector<int>& sorted, int index) {
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), index);
    if (at == sorted.end() || *at != index) sorted.insert(at, index);
}

}  // namespace

bool KVCollectionSelection::IsSelected(int index) const {
    return std::binary_search(mSelected.begin(), mSelected.end(), index);
}

void KVCollectionSelection::AppendToList(int index) {
    mList.erase(std::remove(mList.begin(), mList.end(), index), mList.end());
    mList.push_back(index);
}

// The count rises only when the set differs: choosing the one selected cell again answers false,
// even if the caller has just rebuilt the list.
bool KVCollectionSelection::Apply(std::vector<int> selected) {
    if (selected == mSelected) return false;
    mSelected = std::move(selected);
    ++mChanges;
    return true;
}

bool KVCollectionSelection::Select(int index, Mode mode) {
    if (!mAllowsSelection || !InRange(index)) return false;
    if (mode == Mode::kReplace) mList.clear();
    AppendToList(index);
    std::vector<int> selected;
    if (mode == Mode::kAdd && mAllowsMultiple) selected = mSelected;
    Insert(selected, index);
    return Apply(std::move(selected));
}

bool KVCollectionSelection::SelectRun(int from, int to, Mode mode) {
    if (!mAllowsSelection || !mAllowsMultiple) return false;
    if (mode == Mode::kReplace) mList.clear();
    std::vector<int> selected;
    if (mode == Mode::kAdd) selected = mSelected;
    // The direction sets the list's order. A replacing run from 5 to 3 gives the list 5, 4, 3,
    // with 5 the anchor and 3 the current cell, while the set is 3, 4, 5.
    const int step = from <= to ? 1 : -1;
    for (int index = from;; index += step) {
        if (InRange(index)) {
            AppendToList(index);
            Insert(selected, index);
        }
        if (index == to) break;
    }
    return Apply(std::move(selected));
}

bool KVCollectionSelection::Extend(int index) {
    if (!mAllowsSelection || !mAllowsMultiple || !InRange(index)) return false;
    // The anchor is read before SelectRun empties the list. With anchor 2 and current cell 5,
    // extending to 4 leaves 2, 3, 4: the run is rebuilt, so 5 drops out.
    const int anchor = GetAnchor();
    if (anchor == kNoIndex) return Select(index, Mode::kReplace);
    return SelectRun(anchor, index, Mode::kReplace);
}

bool KVCollectionSelection::Deselect(int index) {
    if (!IsSelected(index)) return false;
    mList.erase(std::remove(mList.begin(), mList.end(), index), mList.end());
    std::vector<int> selected = mSelected;
    selected.erase(std::lower_bound(selected.begin(), selected.end(), index));
    return Apply(std::move(selected));
}

bool KVCollectionSelection::DeselectAll() {
    mList.clear();
    return Apply({});
}

void KVCollectionSelection::ClampTo(int count) {
    SetCellCount(count);
    std::vector<int> list;
    std::vector<int> selected;
    // Indexes that clamp to the same cell keep the last place, so the current cell stays last: the
    // list 5, 2, 9 clamped to 4 cells becomes 2, 3, and the anchor is then 2.
    for (const int index : mList) {
        const int clamped = std::min(index, mCount - 1);
        if (clamped < 0) continue;
        list.erase(std::remove(list.begin(), list.end(), clamped), list.end());
        list.push_back(clamped);
    }
    for (const int index : mSelected)
        if (mCount > 0) Insert(selected, std::min(index, mCount - 1));
    mList = std::move(list);
    Apply(std::move(selected));
}

KVCollectionSelection::Press KVCollectionSelection::PressAt(int index, unsigned modifiers) {
    const bool shift = modifiers & kShift;
    const bool command = modifiers & kCommand;
    const bool control = modifiers & kControl;
    if (shift && (command || control)) {
        // Both kinds at once choose the cell alone.
        Select(index, Mode::kReplace);
    } else if (shift) {
        if (GetAnchor() == kNoIndex)
            Select(index, Mode::kReplace);
        else
            Extend(index);
    } else if (command) {
        if (IsSelected(index))
            Deselect(index);
        else
            Select(index, Mode::kAdd);
    } else if (control) {
        return Press::kContextMenu;
    } else if (InRange(index) && IsSelected(index)) {
        return Press::kOnSelectedCell;
    } else {
        Select(index, Mode::kReplace);
    }
    return Press::kNone;
}

bool KVCollectionSelection::ReleaseAt(int index, unsigned pressModifiers) {
    bool changed = false;
    if (mUnselectOnRelease) changed = DeselectAll();
    if ((pressModifiers & (kShift | kCommand | kControl)) == 0)
        changed = Select(index, Mode::kReplace) || changed;
    return changed;
}

KVCollectionSelection::MoveResult KVCollectionSelection::MoveBy(Move move, Extent extent, int columns) {
    // The keys are ignored while nothing is selected.
    const int current = GetCurrent();
    if (current == kNoIndex) return {};
    int target = kNoIndex;
    Scroll scroll = Scroll::kToCell;
    switch (move) {
        case Move::kLeft:
            if (current != 0) target = current - 1;
            scroll = Scroll::kNone;
            break;
        case Move::kRight:
            if (current + 1 < mCount) target = current + 1;
            scroll = Scroll::kNone;
            break;
        case Move::kUp:
            if (columns > 0 && current >= columns) target = current - columns;
            break;
        case Move::kDown:
            // With 10 cells in 4 columns, down from 5 reaches 9, but down from 6 would need cell
            // 10, so nothing moves.
            if (columns > 0 && current + columns < mCount) target = current + columns;
            break;
        case Move::kToBeginning:
            if (extent == Extent::kMove) return {false, Scroll::kToBeginning, kNoIndex};
            target = 0;
            break;
        case Move::kToEnd:
            if (extent == Extent::kMove) return {false, Scroll::kToEnd, kNoIndex};
            target = mCount - 1;
            break;
    }
    // A move with no cell to go to still has kNoIndex here and ends without a change or a scroll.
    if (!InRange(target)) return {};
    const bool alone = extent == Extent::kMove || move == Move::kToBeginning || move == Move::kToEnd;
    const bool changed = alone ? Select(target, Mode::kReplace) : Extend(target);
    return {changed, scroll, scroll == Scroll::kNone ? kNoIndex : target};
}
