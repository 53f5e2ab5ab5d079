#pragma once
// KVFolioTextScroller: scrolls a text's engine document for the text's scrolling operations.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Display/KVScrollable.h"

class KVFolioText;

// The scrolling behind a text (made by the text and deleted with it; the key handling makes a
// short-lived one for one key). It keeps no scroll state of its own: the position lives in the
// engine document. Every engine call takes the text's draw mode (0 while its drawing is
// suspended). It follows "Check to see if max scroll changed" from its text and keeps the scroll
// position within its maximum when the text shrinks.
class KVFolioTextScroller : public KVScrollable, public KVObserver {
public:
    enum class Axis { kHorizontal, kVertical };

    // The text (not owned) outlives its scroller.
    explicit KVFolioTextScroller(KVFolioText& text);
    ~KVFolioTextScroller() override;
    KVFolioTextScroller(const KVFolioTextScroller&) = delete;
    KVFolioTextScroller& operator=(const KVFolioTextScroller&) = delete;

    using KVScrollable::ScrollToSelection;
    void ScrollToSelection() override;
    void TrackCaret() override;
    bool IsHorizontalAutoScroll() override;
    void SetHorizontalAutoScroll(bool on) override;
    bool IsVerticalAutoScroll() override;
    void SetVerticalAutoScroll(bool on) override;
    // Within the text's drawing bracket (drawing when its draw mode is not 0).
    void ScrollRangeIntoView(int mode, const KVRangeSpec& spec) override;
    // Within the text's drawing bracket, drawing nothing.
    void ScrollByVerbs(int horizontalVerb, int verticalVerb) override;
    // Within a batched update of the text with redraw; the text's scroll event follows.
    void ScrollBy(int dx, int dy) override;
    // Within the text's drawing bracket; the text's scroll event follows unless the range's
    // start was visible and clear of the rectangle already.
    void KeepRangeClearOfRect(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) override;
    KVGenericPoint<int> GetScrollPosition() override;
    // Within a batched update with redraw; the text's scroll event and "Scroll Position Changed"
    // follow.
    void SetScrollPosition(const KVGenericPoint<int>& position) override;
    void SetScrollPositionRaw(const KVGenericPoint<int>& position) override;
    KVGenericPoint<int> GetMaxScrollPosition() override;
    int GetScrollParameter2() override;
    int GetScrollParameter1() override;

    // "Check to see if max scroll changed": the position is clamped to its maximum, and when it
    // moved "Scroll Position Changed" is posted. While the text's drawing is suspended the clamp
    // waits for ClampAfterSuspension: a batch of edits is clamped once, not once an edit.
    void Notify(const KVNotification& notification) override;
    // The clamp a notification asked for while the drawing was suspended; the text calls it when
    // its drawing resumes, before it redraws.
    void ClampAfterSuspension();

    // The engine scroll unit of a scroll verb.
    static std::int64_t VerbForCode(int code);

private:
    std::int64_t DrawMode() const;
    bool IsAutoScroll(Axis axis) const;
    void SetAutoScroll(Axis axis, bool on);
    int GetScrollParameter(Axis axis) const;
    // The offset the caret step brings into view; -1 when the caret is in view already.
    int CaretTarget();
    // The engine's visible area, in the coordinates of the character rectangles.
    KVGenericRect<int> VisibleBounds() const;
    // The vertical amount, in document units, that moves the top of the range's start (in screen
    // coordinates, as the surface) into the larger free band beside the rectangle; 0 when the
    // start lies in that band already.
    int ClearingAmount(const KVGenericRect<int>& screenRect, const KVGenericRect<int>& surface,
                       int startTop) const;
    KVGenericRect<int> ToScreen(const KVGenericRect<int>& rect) const;
    // A distance in view units (zoomed) as the engine scrolls it, in document units.
    int ToDocumentUnits(int amount) const;
    bool ClampToMaximum();
    void PostScrollPositionChanged() const;

    KVFolioText& mText;
    bool mClampDue = false;
};
