#pragma once
// KMDisplayBoardDelegate: how a board's changes reach the widget that shows it.

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/Boards/KMBoardView.h"
#include "boards/Canvas/KVDisplayBoardDelegate.h"

// A thin translator: each board change becomes one or a few calls on the view. It restores the
// view's scroll position and editor after the board was built from its script, and gives every
// undoable board change a handler that brings the view's panel forward again when the change is
// undone or redone; when that panel has been closed since, the undo still runs and only the
// panel step is left out. Made by the view, which owns it; the board holds it weakly. Main
// thread only.
class KMDisplayBoardDelegate : public KVDisplayBoardDelegate {
public:
    explicit KMDisplayBoardDelegate(KMBoardView& view);
    ~KMDisplayBoardDelegate() override;

    void SelectItem(KVDisplayBoard& board, const KVUUID& id) override;
    void UnSelectItem(KVDisplayBoard& board, const KVUUID& id) override;
    void UpdateItem(KVDisplayBoard& board, const KVUUID& id) override;
    void UpdateItems(KVDisplayBoard& board, const std::vector<std::shared_ptr<KVItem>>& items) override;
    void AddItem(KVDisplayBoard& board, const KVUUID& id) override;
    void RemoveItem(KVDisplayBoard& board, const KVUUID& id) override;
    void PushListItemToFront(KVDisplayBoard& board, const KVUUID& id) override;
    void PushListItemToBack(KVDisplayBoard& board, const KVUUID& id) override;
    void EditItemAtPoint(KVDisplayBoard& board, const KVGenericPoint<int>& point, const KVUUID& id) override;
    // Ignored when it comes from another view's event.
    void ScrollBy(KVDisplayBoard& board, const KVGenericPoint<int>& offset, void* view, bool sync) override;
    void SetDisplayArea(KVDisplayBoard& board, const KVGenericRect<int>& area) override;
    void InvalidateRect(KVDisplayBoard& board, const KVGenericRect<int>& rect) override;
    void WillInitFromScript(KVDisplayBoard& board, KVScript& script) override;
    void DidInitFromScript(KVDisplayBoard& board, KVScript& script) override;
    // Empty while the keyboard focus is outside the view: undo then switches no panel.
    UndoHandler PrepareUndo(KVDisplayBoard& board) override;
    void ZoomChanged(KVDisplayBoard& board, double previous) override;
    void ZOrderChanged(KVDisplayBoard& board) override;
    void ClearPopup(KVDisplayBoard& board) override;
    void DidChangeFocusedItem(KVDisplayBoard& board, const KVUUID& now, const KVUUID& previous) override;
    void ThemeChanged(KVDisplayBoard& board) override;
    Answer<KVGenericPoint<int>> GetActiveScrollPosition(KVDisplayBoard& board) override;
    void SetActiveScrollPosition(KVDisplayBoard& board, const KVGenericPoint<int>& point) override;
    void SyncDisplayArea(KVDisplayBoard& board) override;
    Answer<KVGenericRect<int>> GetActiveVisibleArea(KVDisplayBoard& board) override;

    // The undo handler of a change made while the view had the focus: the panel of the view
    // comes forward when it still exists, then the reverse record gets the board's handler anew.
    static UndoHandler MakePanelHandler(QPointer<KMBoardView> view, std::weak_ptr<KVDisplayBoard> board);

private:
    // Saves the scroll origin, re-applies the area and scrolls back to it.
    void SyncScrollOrigin();

    KMBoardView& mView;
    KVGenericPoint<int> mSavedScrollOrigin{0, 0};
    // The display area the view was last repainted for.
    std::optional<KVGenericRect<int>> mAreaShown;
    int mInitDepth = 0;
};
