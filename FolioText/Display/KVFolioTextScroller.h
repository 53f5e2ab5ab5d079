#pragma once
// KVFolioTextScroller: scrolls a text's engine document for the text's scrolling operations.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Display/KVScrollable.h"

class KVFolioText;

// The scrolling behind a text (made by the text and deleted with it). It keeps no scroll state
// of its own: the position lives in the engine document. Every engine call takes the text's
// draw mode (0 while its drawing is suspended); the quiet position change draws nothing.
class KVFolioTextScroller : public KVScrollable {
public:
    enum class Axis { kHorizontal, kVertical };

    // The text (not owned) outlives its scroller.
    explicit KVFolioTextScroller(KVFolioText& text);

    void ScrollToSelection() override;
    void SetViewRectAndScroll(const KVGenericRect<int>& rect) override;
    void KeepCaretVisible() override;
    bool IsHorizontalAutoScroll() override;
    void SetHorizontalAutoScroll(bool on) override;
    bool IsVerticalAutoScroll() override;
    void SetVerticalAutoScroll(bool on) override;
    void ScrollToRange(const KVRangeSpec& spec) override;
    void ScrollByUnits(int horizontalCode, int verticalCode) override;
    void ScrollBy(int horizontal, int vertical) override;
    // Within the pane's drawing bracket; the text's scroll event follows unless the range's
    // start was visible and clear of the rectangle already.
    void ScrollRectIntoView(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) override;
    KVGenericPoint<int> GetScrollPosition() override;
    void SetScrollPosition(const KVGenericPoint<int>& position) override;
    void SetScrollPositionQuietly(const KVGenericPoint<int>& position) override;
    KVGenericPoint<int> GetMaxScroll() override;
    int GetScrollUnitH() override;
    int GetScrollUnitV() override;

    // The engine scroll verb of a step code.
    static std::int64_t VerbForCode(int code);

private:
    std::int64_t DrawMode() const;
    void ScrollToResolved(const KVGenericRange<int>& range);
    void MoveTo(const KVGenericPoint<int>& position, std::int64_t drawMode);
    bool IsAutoScroll(Axis axis) const;
    void SetAutoScroll(Axis axis, bool on);
    int GetScrollUnit(Axis axis) const;
    // The vertical amount, in document units, that moves the top of the range's start (in screen
    // coordinates, as the surface) into the larger free band beside the rectangle; 0 when the
    // start lies in that band already.
    int ClearingAmount(const KVGenericRect<int>& screenRect, const KVGenericRect<int>& surface,
                       int startTop) const;
    KVGenericRect<int> ToScreen(const KVGenericRect<int>& rect) const;

    KVFolioText& mText;
};
