#pragma once
// KVBoardPointer: what a board makes of the pointer events its view hands it.

#include <list>
#include <unordered_set>

#include <boost/functional/hash.hpp>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"

class KVDisplayBoard;
class KVMouseEvent;

// The gesture state of one board and the steps of its gestures: clicks that change the selection,
// the lasso that inverts the selection of the beats it passes over, moving and resizing the
// selection, and scrolling while the pointer is held near an edge of the visible area. A press
// starts a gesture, the first drag step decides what it is (from what lies under the press
// point), the release ends it. Points are board units. Owned by its board, which forwards its
// pointer operations here; main thread only.
class KVBoardPointer {
public:
    // Tracking and resize edges: below kBodyEdgeLimit the body of an item, else these bits.
    static constexpr int kBodyEdgeLimit = 5;
    static constexpr int kLeftEdge = 8;
    static constexpr int kTopEdge = 16;
    static constexpr int kRightEdge = 32;
    static constexpr int kBottomEdge = 64;
    // Within this distance of a visible edge a held pointer scrolls.
    static constexpr int kAutoScrollMargin = 25;
    static constexpr double kMoveScrollSpeed = 30.0;
    static constexpr int kResizeScrollStep = 20;
    static constexpr int kLassoScrollStep = 12;

    explicit KVBoardPointer(KVDisplayBoard& board) : mBoard(board) {}
    KVBoardPointer(const KVBoardPointer&) = delete;
    KVBoardPointer& operator=(const KVBoardPointer&) = delete;

    void MouseDown(const KVMouseEvent& event);
    void MouseUp(const KVMouseEvent& event);
    void HandleClick(const KVMouseEvent& event, bool onRelease);
    void MouseDragged(const KVMouseEvent& event, const KVGenericRect<int>& visible);
    // The base gesture step: lasso, moving or resizing as decided by the first step.
    void TrackDrag(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible);
    void BeginResize(const KVMouseEvent& event, const KVGenericRect<int>& bounds);
    void RightMouseDown(const KVMouseEvent& event);
    void RightMouseUp();
    void HandleContextClick(const KVMouseEvent& event);
    // Answers whether the selection changed to the item under the point alone.
    bool SelectItemAtPoint(const KVGenericPoint<int>& point);

    void BeginLasso(const KVGenericPoint<int>& point);
    void UpdateLasso(const KVGenericPoint<int>& point);
    void EndLasso() { mLassoActive = false; }
    void LassoAddItem(const KVUUID& id);
    void LassoRemoveItem(const KVUUID& id);
    bool IsInLasso(const KVUUID& id) const { return mLassoItems.contains(id); }
    bool IsLassoActive() const { return mLassoActive; }
    const KVGenericRect<int>& GetLassoRect() const { return mLassoRect; }

    // Moves the selection by to - from in one undo step, unless a delegate moves it itself.
    void DragSelected(const KVGenericPoint<int>& from, const KVGenericPoint<int>& to);
    // Moves the items by to - from; with snapping the item under the press point lands on the grid.
    void MoveItems(const std::list<KVUUID>& ids, const KVGenericPoint<int>& from,
                   const KVGenericPoint<int>& to);
    void ResizeSelectedItem(const KVGenericPoint<int>& point);
    // Answers whether the button is still pressed.
    bool MouseDragInArea(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible, void* view);
    void DragSelectedWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                    void* view);
    void DragLassoWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                                 void* view);
    void ResizeWithAutoScroll(const KVGenericPoint<int>& point, const KVGenericRect<int>& visible,
                              void* view);

    bool IsMousePressed() const { return mMousePressed; }
    int GetResizeEdge() const { return mResizeEdge; }
    void SetResizeEdge(int edge) { mResizeEdge = edge; }
    void SetResizeBounds(const KVGenericRect<int>& bounds) { mResizeBounds = bounds; }

private:
    void SetDragMarks(bool mark);
    // The previous drag point becomes the drag point, the drag point becomes the point.
    void AdvanceDragPoint(const KVGenericPoint<int>& point);
    int SnapCoordinate(int value) const;

    KVDisplayBoard& mBoard;
    bool mMousePressed = false;
    int mResizeEdge = 0;
    KVGenericRect<int> mResizeBounds;
    bool mLassoActive = false;
    KVGenericRect<int> mLassoRect;
    KVGenericPoint<int> mLassoAnchor;
    std::unordered_set<KVUUID, boost::hash<boost::uuids::uuid>> mLassoItems;
};
