#pragma once
// KVScrollable: the scrolling face of a text, which panes and commands scroll it through.

#include "Common/Graphics/KVGeometry.h"

class KVRangeSpec;

// Positions are document units. Scroll verbs of ScrollByVerbs, per axis: 1 a unit towards the
// end, 2 a unit towards the start, 3 a page towards the end (page down), 4 a page towards the
// start (page up), 5 to the top, 6 to the bottom; 0 or any other verb leaves its axis alone.
class KVScrollable {
public:
    // How ScrollRangeIntoView places the range's start.
    enum RangeMode : int {
        // The top of the start at the top of the view, always.
        kRangeAtTop = 0,
        // The engine brings the start into view with margins of a third of the view.
        kRangeWithMargins = 1,
        // Only when outside the view: just inside the view's middle band.
        kRangeIntoMiddle = 2,
        // An eighth of the view below its top, always.
        kRangeBelowTop = 3,
    };

    virtual ~KVScrollable() = default;

    // Brings the start of the selection into view.
    virtual void ScrollToSelection() = 0;
    // The view rectangle's form: a text takes the rectangle as its view first. Base: the first form.
    virtual void ScrollToSelection(const KVGenericRect<int>& viewRect);
    // Brings the moving end of the selection into view, when vertical automatic scrolling is on.
    virtual void TrackCaret() = 0;
    // Automatic scrolling towards the caret and the mouse, per axis.
    virtual bool IsHorizontalAutoScroll() = 0;
    virtual void SetHorizontalAutoScroll(bool on) = 0;
    virtual bool IsVerticalAutoScroll() = 0;
    virtual void SetVerticalAutoScroll(bool on) = 0;
    // `mode` is a RangeMode; any other value puts the top of the start at the top of the view,
    // but only when the start lies outside the view. Posts "Scroll Position Changed" when it acts.
    virtual void ScrollRangeIntoView(int mode, const KVRangeSpec& spec) = 0;
    virtual void ScrollByVerbs(int horizontalVerb, int verticalVerb) = 0;
    // Amounts in pixels; positive amounts move towards the start.
    virtual void ScrollBy(int dx, int dy) = 0;
    // Keeps the range's start clear of a screen rectangle (a panel over the text): it is moved
    // into the larger free band of the surface, above or below the rectangle.
    virtual void KeepRangeClearOfRect(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) = 0;
    virtual KVGenericPoint<int> GetScrollPosition() = 0;
    virtual void SetScrollPosition(const KVGenericPoint<int>& position) = 0;
    // The engine's position alone: nothing drawn, nothing posted.
    virtual void SetScrollPositionRaw(const KVGenericPoint<int>& position) = 0;
    virtual KVGenericPoint<int> GetMaxScrollPosition() = 0;
    // The engine's second and first scroll parameters (the vertical and horizontal scroll units).
    virtual int GetScrollParameter2() = 0;
    virtual int GetScrollParameter1() = 0;
};
