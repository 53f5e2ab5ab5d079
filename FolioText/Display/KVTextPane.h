#pragma once
// KVTextPane: the input plumbing of a pane that shows a text: key handlers, mouse listener and
// the caret blink.

#include <memory>

#include "Common/App/KVPeriodicAction.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Events/KVMouseListener.h"
#include "Common/Graphics/KVGeometry.h"

class KVKeyEvent;
class KVKeyHandlerFactory;
class KVMouseEvent;
class KVRangeSpec;
class KVScrollable;
class KVTextInterface;

// Base of KVTextDisplay. It owns the key-handler factory the platform pane installs (null until
// then), a periodic invoker that runs the pane twice a second to blink the caret, and the mouse
// listener that takes the pane's mouse events (a do-nothing listener while none is set).
class KVTextPane : public KVPeriodicAction, public KVMouseListener {
public:
    // Calls of the caret-blink action per second.
    static constexpr double kBlinkRate = 2.0;

    KVTextPane();
    KVTextPane(const KVTextPane&) = delete;
    KVTextPane& operator=(const KVTextPane&) = delete;
    ~KVTextPane() override;

    // The periodic action: one idle step of the shown text (the caret blink), when there is one.
    void Perform() override;
    // The caret blinks while the user types too.
    bool IsUrgent() override { return true; }

    // The shown text; null when none.
    virtual KVTextInterface* GetTextInterface() = 0;
    // The view's bounds, in points.
    virtual KVGenericRect<int> GetViewBounds() = 0;
    // Base: makes the range the text's selection, redrawn when asked.
    virtual void SetSelection(const KVRangeSpec& spec, bool redraw);
    // Base: hands the position (document units) to the text's scrollable.
    virtual void SetScrollPosition(const KVGenericPoint<int>& position);
    // Forwards to the mouse listener.
    void MouseDragged(KVMouseEvent& event) override;
    // Base: passes the two scroll verbs (1 to 6 per axis, 0 for none) to the text's scrollable.
    virtual void Scroll(int horizontalVerb, int verticalVerb);
    // The shown text's scrollable; null when there is no text.
    virtual KVScrollable* GetScrollable() = 0;
    // Hands a key to the text's own key handling; the base does nothing with it.
    virtual void PassKeyToText(KVKeyEvent& event);
    virtual void ViewResized() = 0;
    // A point of the view in the coordinates the text takes.
    virtual KVGenericPoint<int> ConvertPoint(const KVGenericPoint<int>& point) = 0;

    // Takes ownership of the factory (may be null); deletes the previous one.
    void SetKeyHandlerFactory(std::unique_ptr<KVKeyHandlerFactory> factory);
    KVKeyHandlerFactory* GetKeyHandlerFactory() const { return mKeyHandlerFactory.get(); }

    // Takes ownership of a newly made listener, releasing the previous one.
    void SetMouseListener(std::unique_ptr<KVMouseListener> listener);
    // Installs a shared listener (may be null) and hands back the previous one, so that a
    // delegate can swap its own in and restore the old one afterwards.
    std::shared_ptr<KVMouseListener> ExchangeMouseListener(std::shared_ptr<KVMouseListener> listener);
    // The installed listener, or the do-nothing listener when none is set; never null.
    KVMouseListener& GetMouseListener() const;

private:
    std::unique_ptr<KVKeyHandlerFactory> mKeyHandlerFactory;
    std::unique_ptr<KVPeriodicActionInvoker> mBlinkInvoker;
    std::shared_ptr<KVMouseListener> mMouseListener;
};
