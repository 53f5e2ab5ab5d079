/*
 * Arranges the selected cards onto the grid, into a column or row, or as a cascade. Each
 * arrangement opens an undo scope, records the board, and records a card's old rectangle before
 * SetItemRect replaces it. MakeColumn and MakeRow share MakeLine and differ only in the axis.
 * Selection and cards belong to the board and are read and changed through mBoard.
 */
#include "boards/Canvas/KVBoardArrangement.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVBoardActions.h"

namespace {

// The selected items that have display data, most recently selected first.
struct Placed {
    KVUUID id;
    std::shared_ptr<KVItem> item;
};

// Keeps the order of the selection and leaves out ids without an item, so the result can be
// shorter than the selected count.
std::vector<Placed> SelectedItems(const KVDisplayBoard& board) {
    std::vector<Placed> placed;
    for (const KVUUID& id : board.GetSelectedItems())
        if (std::shared_ptr<KVItem> item = board.GetItem(id)) placed.push_back({id, std::move(item)});
    return placed;
}

}  // namespace

void KVBoardArrangement::Redraw() {
    const KVGenericRect<int> area = mBoard.GetDisplayArea();
    mBoard.ForEachDelegate([&](KVDisplayBoardDelegate& d) { d.InvalidateRect(mBoard, area); });
}

void KVBoardArrangement::AlignToGrid() {
    if (mBoard.GetSelectedCount() < 1) return;
    KVUsageAnalytics::TrackEvent("AlignBeatsToGrid", KVDisplayBoard::kUsageCategory, "");
    {
        const KVUndoScope undo(mBoard.GetScript(), KVBoardAction::kArrange);
        mBoard.RecordBoardForUndo();
        for (const Placed& placed : SelectedItems(mBoard)) {
            KVGenericRect<int> r = placed.item->GetRect();
            mBoard.RecordItemRectForUndo(placed.id, r);
            const KVGenericPoint<int> origin = mBoard.GetSnappedPoint({r.x, r.y});
            r.x = origin.x;
            r.y = origin.y;
            mBoard.SetItemRect(*placed.item, r);
        }
        // The selection is cleared only now, because the loop takes its cards from it.
        mBoard.UnSelectAll();
        Redraw();
    }
}

void KVBoardArrangement::MakeColumn(const KVGenericPoint<int>& anchor) {
    MakeLine(anchor, Axis::kColumn);
}

void KVBoardArrangement::MakeRow(const KVGenericPoint<int>& anchor) {
    MakeLine(anchor, Axis::kRow);
}

void KVBoardArrangement::MakeLine(const KVGenericPoint<int>& anchor, Axis axis) {
    const bool column = axis == Axis::kColumn;
    if (mBoard.GetSelectedCount() < 2) {
        Redraw();
        return;
    }
    KVUsageAnalytics::TrackEvent(column ? "AlignBeatsAsCol" : "AlignBeatsAsRow",
                                 KVDisplayBoard::kUsageCategory, "");
    {
        const KVUndoScope undo(mBoard.GetScript(),
                               column ? KVBoardAction::kArrangeInColumn : KVBoardAction::kArrangeInRow);
        mBoard.RecordBoardForUndo();
        // Top to bottom (left to right); the selection keeps this order afterwards.
        std::vector<Placed> items = SelectedItems(mBoard);
        // Cards level on the main axis are ordered by the other one: for a column, (50, 10), (20,
        // 10) and (0, 200) become (20, 10), (50, 10), (0, 200).
        std::stable_sort(items.begin(), items.end(), [column](const Placed& a, const Placed& b) {
            const KVGenericRect<int>& ra = a.item->GetRect();
            const KVGenericRect<int>& rb = b.item->GetRect();
            if (column) return ra.y != rb.y ? ra.y < rb.y : ra.x < rb.x;
            return ra.x != rb.x ? ra.x < rb.x : ra.y < rb.y;
        });
        std::deque<KVUUID> order;
        for (const Placed& placed : items) order.push_back(placed.id);
        // Selected ids without an item go to the end, so that ReorderSelection gets the whole
        // selection.
        for (const KVUUID& id : mBoard.GetSelectedItems())
            if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
        mBoard.ReorderSelection(order);
        if (items.empty()) {
            Redraw();
            return;
        }

        KVItem& first = *items.front().item;
        // Without an anchor the first card stays where it is and the line starts from there.
        if (anchor != kNoAnchor) {
            const KVGenericPoint<int> at = mBoard.IsSnapToGrid() ? mBoard.SnapPointToGrid(anchor) : anchor;
            KVGenericRect<int> r = first.GetRect();
            mBoard.RecordItemRectForUndo(items.front().id, r);
            r.x = at.x;
            r.y = at.y;
            mBoard.SetItemRect(first, r);
        }
        const KVGenericRect<int> r = first.GetRect();
        const KVGenericRect<int> visible = mBoard.GetActiveVisibleArea();
        if (!visible.Contains(r)) {
            // The scroll distance is target minus current position. A card nearer to the canvas
            // edge than the margin gives target 0, so a visible x of 300 makes dx -300.
            const int dx = std::max(0, r.x - kScrollMargin) - visible.x;
            const int dy = std::max(0, r.y - kScrollMargin) - visible.y;
            mBoard.ScrollWindow(dx, dy, nullptr, true);
        }

        const int gap = mBoard.GetGridSize() / 2;
        const KVGenericRect<int> area = mBoard.GetDisplayArea();
        std::vector<KVUUID> placed;
        const KVItem* current = &first;
        for (std::size_t n = 1; n < items.size(); ++n) {
            const KVGenericRect<int>& c = current->GetRect();
            KVGenericRect<int> next = items[n].item->GetRect();
            // Each card is placed from the one before it, so sizes may differ. In a column with
            // grid size 50 the gap is 25, and a card at y 100 with height 80 puts the next at 205.
            next.x = column ? c.x : c.x + c.width + gap;
            next.y = column ? c.y + c.height + gap : c.y;
            // The first card that does not fit ends the run: it and those after it keep their old
            // places, while those already placed stay in line.
            if (!area.Contains(next)) {
                KVDialogUtils::Alert(column ? kColumnAlert : kRowAlert);
                break;
            }
            mBoard.RecordItemRectForUndo(items[n].id, items[n].item->GetRect());
            mBoard.SetItemRect(*items[n].item, next);
            placed.push_back(items[n].id);
            current = items[n].item.get();
        }
        // The last placed first, so the upper (left) of them lies in front.
        for (auto id = placed.rbegin(); id != placed.rend(); ++id) mBoard.BringItemToFront(*id);
    }
    Redraw();
}

void KVBoardArrangement::Cascade(const KVGenericPoint<int>& anchor) {
    if (mBoard.GetSelectedCount() >= 2) {
        KVGenericPoint<int> p = mBoard.IsSnapToGrid() ? mBoard.SnapPointToGrid(anchor) : anchor;
        const int step = mBoard.GetGridSize() / 2;
        KVUsageAnalytics::TrackEvent("CascadeBeats", KVDisplayBoard::kUsageCategory, "");
        const KVUndoScope undo(mBoard.GetScript(), KVBoardAction::kArrange);
        mBoard.RecordBoardForUndo();
        const std::deque<KVUUID> selection = mBoard.GetSelectedItems();
        // Runs backwards through a selection that has the latest first, so the earliest selected
        // card lands on the anchor and the latest ends in front.
        for (auto id = selection.rbegin(); id != selection.rend(); ++id) {
            mBoard.BringItemToFront(*id);
            if (const std::shared_ptr<KVItem> item = mBoard.GetItem(*id)) {
                KVGenericRect<int> r = item->GetRect();
                mBoard.RecordItemRectForUndo(*id, r);
                r.x = p.x;
                r.y = p.y;
                mBoard.SetItemRect(*item, r);
            }
            // Advances for an id without an item too, which leaves a gap. With anchor (100, 100)
            // and grid size 50, three cards land at 100, 125 and 150 on both axes.
            p.x += step;
            p.y += step;
        }
    }
    // Reached with fewer than two cards as well, so the selection is cleared even when nothing
    // moved.
    mBoard.UnSelectAll();
    Redraw();
}
