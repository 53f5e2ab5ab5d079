#pragma once
// KVTextPane: the input side of a pane that shows a text: its key-handler factory and the pane
// operations the key handlers and navigators work through.

#include <memory>

class KVKeyEvent;
class KVKeyHandlerFactory;
class KVRangeSpec;
class KVScrollable;
class KVTextInterface;

// Base of the displayed text panes. Every key event of the pane becomes one handler made by the
// pane's key-handler factory (installed by the platform pane; null until then). The platform
// pane answers the pure operations. Not copyable.
class KVTextPane {
public:
    KVTextPane();
    KVTextPane(const KVTextPane&) = delete;
    KVTextPane& operator=(const KVTextPane&) = delete;
    virtual ~KVTextPane();

    // The shown text; null when none.
    virtual KVTextInterface* GetTextInterface() = 0;
    // Selects the range in the text; `redraw` shows the change at once. Base: forwards to the text.
    virtual void SetSelection(const KVRangeSpec& spec, bool redraw);
    // Scrolls by one horizontal and one vertical verb of KVScrollable::ScrollByUnits (0 for none).
    // Base: forwards to the text's scrollable.
    virtual void Scroll(int horizontalVerb, int verticalVerb);
    // The text's scrolling face; null when there is no text.
    virtual KVScrollable* GetScrollable() = 0;
    // Hands a key to the text's own key handling. Base: nothing.
    virtual void PassKeyToText(KVKeyEvent& event);

    // Brings the caret into view through the scrollable.
    void ScrollCaretIntoView();

    // Null until one is installed; the pane owns it.
    KVKeyHandlerFactory* GetKeyHandlerFactory() const { return mKeyHandlerFactory.get(); }
    // Replaces (and deletes) the previous factory.
    void SetKeyHandlerFactory(std::unique_ptr<KVKeyHandlerFactory> factory);

private:
    std::unique_ptr<KVKeyHandlerFactory> mKeyHandlerFactory;
};
