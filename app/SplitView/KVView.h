#pragma once
// KVView: a panel of a document window, as the split view and its commands see it.

#include <cstdint>

#include "Common/Graphics/KVGeometry.h"

class KVDisplayPane;

// A panel view shows one pane (the script text, index cards, the outline or the beat board) and
// answers its panel kind and display mode in the numbers of KVSplitViewState. Views are made by the
// platform's pane view factory and owned by the split view that shows them. Main thread only.
class KVView {
public:
    virtual ~KVView() = default;
    KVView(const KVView&) = delete;
    KVView& operator=(const KVView&) = delete;

    // The panel kind (KVSplitViewState::kScriptPanel ...).
    virtual int GetType() const = 0;
    // The pane the view shows; null when it has none.
    virtual KVDisplayPane* GetDisplayPane() const { return nullptr; }
    // Redisplays the pane and brings the window's placards up to date.
    virtual void Refresh() {}
    // The window's script changed ("Script Changed"); a view whose pane follows its script itself
    // repaints only what the change shows. By default the whole pane is redisplayed.
    virtual void ScriptChanged() { Refresh(); }
    // The display mode (KVSplitViewState::kPageViewMode ...) and its change.
    virtual std::int32_t GetDisplayMode() const = 0;
    virtual void SetDisplayMode(std::int32_t mode) = 0;
    // Where the view's content is scrolled to; views that keep no origin answer (0, 0) and ignore
    // a new one.
    virtual KVGenericPoint<int> GetScrollOrigin() const { return {0, 0}; }
    virtual void SetScrollOrigin(const KVGenericPoint<int>&) {}
    // Gives the view the keyboard focus of its window; whether it has it.
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    // Told before the window splits with this view as its first panel.
    virtual void PrepareForSplit() {}
    // Told before another view takes this view's place.
    virtual void WillBeReplaced() {}
    // A new panel takes over what it can of the panel it was split from; answers that view's kind.
    virtual int CopyFrom(KVView& other) { return other.GetType(); }
    // Draws the view again.
    virtual void Redraw() {}

protected:
    KVView() = default;
};
