#pragma once
// KVDisplayBoardDelegate: what a board tells the views that show it, and the few things it asks them.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;
class KVFileSpec;
class KVItem;
class KVListItem;
class KVScript;
class KVUndoObject;

// A view of a board implements the operations it needs; every one has a default, so a delegate
// overrides only what it uses. The board holds its delegates weakly and passes itself first.
// Announcements are told to every delegate; the queries are collected as the board says (see
// KVDisplayBoard). Delegates may read the board while being told; they must not add or remove
// delegates of the same board then. Main thread only.
class KVDisplayBoardDelegate {
public:
    using UndoHandler = std::function<void(KVUndoObject&, KVUndoObject&)>;
    // A view's answer to a position query: whether it is the active view, and its answer.
    template <class Value>
    using Answer = std::pair<bool, Value>;

    KVDisplayBoardDelegate() = default;
    virtual ~KVDisplayBoardDelegate() = default;

    virtual void ExportToPDF(KVDisplayBoard&, const KVFileSpec&) {}
    // The item under the board point; the default is the board's own hit test of its items.
    virtual std::shared_ptr<KVListItem> FindItemAtPoint(KVDisplayBoard& board,
                                                        const KVGenericPoint<int>& point);
    virtual void PushListItemToBack(KVDisplayBoard&, const KVUUID&) {}
    virtual void PushListItemToFront(KVDisplayBoard&, const KVUUID&) {}
    virtual void SelectItem(KVDisplayBoard&, const KVUUID&) {}
    virtual void SelectItemText(KVDisplayBoard&) {}
    virtual void UnSelectItem(KVDisplayBoard&, const KVUUID&) {}
    virtual void UpdateItem(KVDisplayBoard&, const KVUUID&) {}
    virtual void UpdateItems(KVDisplayBoard&, const std::vector<std::shared_ptr<KVItem>>&) {}
    virtual void AddItem(KVDisplayBoard&, const KVUUID&) {}
    virtual void RemoveItem(KVDisplayBoard&, const KVUUID&) {}
    virtual void WillUndoItemAttribute(KVDisplayBoard&, const KVUUID&, const std::string&) {}
    virtual void DidUndoItemAttribute(KVDisplayBoard&, const KVUUID&, const std::string&) {}
    virtual void EditItemAtPoint(KVDisplayBoard&, const KVGenericPoint<int>&, const KVUUID&) {}
    // The point is the scroll amount; view is the view the scroll comes from (may be null).
    virtual void ScrollBy(KVDisplayBoard&, const KVGenericPoint<int>&, void* /*view*/, bool /*sync*/) {}
    virtual void SetDisplayArea(KVDisplayBoard&, const KVGenericRect<int>&) {}
    // Asked before the board moves the selection; false stops the move and asks no further delegate.
    virtual bool DragSelected(KVDisplayBoard&, const KVGenericPoint<int>&, const KVGenericPoint<int>&) {
        return true;
    }
    virtual void InvalidateRect(KVDisplayBoard&, const KVGenericRect<int>&) {}
    virtual void WillInitFromScript(KVDisplayBoard&, KVScript&) {}
    virtual void DidInitFromScript(KVDisplayBoard&, KVScript&) {}
    // How an undo record of the board restores the view; the default (no handler) leaves the
    // record to undo its own change into the redo record.
    virtual UndoHandler PrepareUndo(KVDisplayBoard&);
    // Zoom levels in percent.
    virtual void ZoomChanged(KVDisplayBoard&, double /*previous*/) {}
    virtual void WillChangeZoom(KVDisplayBoard&, double /*next*/) {}
    virtual void ZOrderChanged(KVDisplayBoard&) {}
    virtual void ClearPopup(KVDisplayBoard&) {}
    virtual void WillChangeFocusedItem(KVDisplayBoard&, const KVUUID& /*current*/, const KVUUID& /*next*/) {}
    virtual void DidChangeFocusedItem(KVDisplayBoard&, const KVUUID& /*now*/, const KVUUID& /*previous*/) {}
    virtual void SetEnabled(KVDisplayBoard&, bool) {}
    // The board's items may (or may no longer) be changed by the writer.
    virtual void SetEditable(KVDisplayBoard&, bool) {}
    virtual void ThemeChanged(KVDisplayBoard&) {}
    // The view's scroll origin, in board units, when it is the active view.
    virtual Answer<KVGenericPoint<int>> GetActiveScrollPosition(KVDisplayBoard&) { return {false, {}}; }
    virtual void SetActiveScrollPosition(KVDisplayBoard&, const KVGenericPoint<int>&) {}
    // Never called by the board: the view side's own step to follow the board's area.
    virtual void SyncDisplayArea(KVDisplayBoard&) {}
    virtual Answer<KVGenericRect<int>> GetActiveVisibleArea(KVDisplayBoard&) { return {false, {}}; }
    virtual void HandleCommandError(KVDisplayBoard&, std::exception_ptr) {}
};
