#pragma once
// KVForwardingScrollable: a scrolling face whose operations another scrollable carries out.

#include "FolioText/Display/KVScrollable.h"

// Passes every operation to the scrollable the derived class names (a text and the scroller that
// holds its scrolling); the derived class overrides those it adds to.
class KVForwardingScrollable : public KVScrollable {
public:
    using KVScrollable::ScrollToSelection;
    void ScrollToSelection() override { ScrollTarget().ScrollToSelection(); }
    void TrackCaret() override { ScrollTarget().TrackCaret(); }
    bool IsHorizontalAutoScroll() override { return ScrollTarget().IsHorizontalAutoScroll(); }
    void SetHorizontalAutoScroll(bool on) override { ScrollTarget().SetHorizontalAutoScroll(on); }
    bool IsVerticalAutoScroll() override { return ScrollTarget().IsVerticalAutoScroll(); }
    void SetVerticalAutoScroll(bool on) override { ScrollTarget().SetVerticalAutoScroll(on); }
    void ScrollRangeIntoView(int mode, const KVRangeSpec& spec) override {
        ScrollTarget().ScrollRangeIntoView(mode, spec);
    }
    void ScrollByVerbs(int horizontalVerb, int verticalVerb) override {
        ScrollTarget().ScrollByVerbs(horizontalVerb, verticalVerb);
    }
    void ScrollBy(int dx, int dy) override { ScrollTarget().ScrollBy(dx, dy); }
    void KeepRangeClearOfRect(const KVGenericRect<int>& screenRect, const KVRangeSpec& spec) override {
        ScrollTarget().KeepRangeClearOfRect(screenRect, spec);
    }
    KVGenericPoint<int> GetScrollPosition() override { return ScrollTarget().GetScrollPosition(); }
    void SetScrollPosition(const KVGenericPoint<int>& position) override {
        ScrollTarget().SetScrollPosition(position);
    }
    void SetScrollPositionRaw(const KVGenericPoint<int>& position) override {
        ScrollTarget().SetScrollPositionRaw(position);
    }
    KVGenericPoint<int> GetMaxScrollPosition() override { return ScrollTarget().GetMaxScrollPosition(); }
    int GetScrollParameter2() override { return ScrollTarget().GetScrollParameter2(); }
    int GetScrollParameter1() override { return ScrollTarget().GetScrollParameter1(); }

protected:
    // What carries the operations out.
    virtual KVScrollable& ScrollTarget() = 0;
};
