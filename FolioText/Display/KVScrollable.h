#pragma once
// KVScrollable: the scrolling face of a text, which panes and commands scroll it through.

#include "Common/Graphics/KVGeometry.h"

class KVRangeSpec;

// Positions are document units. Step codes of ScrollByUnits: 1 a unit towards the end, 2 a unit
// towards the start, 3 a page towards the end, 4 a page towards the start, 5 home, 6 end; any
// other code leaves its axis alone.
class KVScrollable {
public:
    virtual ~KVScrollable() = default;

    // Brings the selection into view.
    virtual void ScrollToSelection() = 0;
    // Takes the rectangle as the visible rectangle, then brings the selection into view.
    virtual void SetViewRectAndScroll(const KVGenericRect<int>& rect) = 0;
    virtual void KeepCaretVisible() = 0;
    // Automatic scrolling towards the caret and the mouse, per axis.
    virtual bool IsHorizontalAutoScroll() = 0;
    virtual void SetHorizontalAutoScroll(bool on) = 0;
    virtual bool IsVerticalAutoScroll() = 0;
    virtual void SetVerticalAutoScroll(bool on) = 0;
    // The range's end and then its start are brought into view, so that the start shows.
    virtual void ScrollToRange(const KVRangeSpec& spec) = 0;
    virtual void ScrollByUnits(int horizontalCode, int verticalCode) = 0;
    // Positive amounts move towards the start.
    virtual void ScrollBy(int horizontal, int vertical) = 0;
    // Keeps the range's start clear of a screen rectangle (a panel over the text): it is moved
    // into the larger free band of the surface, above or below the rectangle.
    virtual void ScrollRectIntoView(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) = 0;
    virtual KVGenericPoint<int> GetScrollPosition() = 0;
    virtual void SetScrollPosition(const KVGenericPoint<int>& position) = 0;
    // Without drawing.
    virtual void SetScrollPositionQuietly(const KVGenericPoint<int>& position) = 0;
    virtual KVGenericPoint<int> GetMaxScroll() = 0;
    virtual int GetScrollUnitH() = 0;
    virtual int GetScrollUnitV() = 0;
};
