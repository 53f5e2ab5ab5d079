#pragma once
// KVScriptPaneKeyHandler: base of the script pane's key handlers, and its navigation-key
// handlers.

#include <memory>

#include "Common/Events/KVKeyEvent.h"
#include "FolioText/Keys/KVKeyHandler.h"

class KVSPText;
class KVTextPane;

// A key of the script pane with the handler the general factory made for it (null for Tab), the
// pane and its screenplay text.
class KVScriptPaneKeyHandler : public KVKeyHandler {
public:
    // The pane may be null; the text (not owned) outlives the handler.
    KVScriptPaneKeyHandler(const KVKeyEvent& event, std::unique_ptr<KVKeyHandler> fallback, KVTextPane* pane,
                           KVSPText& text);
    ~KVScriptPaneKeyHandler() override;

protected:
    // The general handling of the key; false without a fallback.
    bool RunFallback();

    KVKeyEvent mEvent;
    std::unique_ptr<KVKeyHandler> mFallback;
    KVTextPane* mPane;
    KVSPText& mText;
};

// Up, Down, Home, End, PageUp and PageDown: they move in an open smart-typing list; otherwise
// smart typing may take the key before the caret moves as in any text pane.
class KVScriptPaneNavKeyHandler : public KVScriptPaneKeyHandler {
public:
    using KVScriptPaneKeyHandler::KVScriptPaneKeyHandler;

    bool HandleKey() override;

protected:
    virtual bool HandleListKey();
    virtual bool HandleTextKey();
};

// Right Arrow: with a list showing it accepts the highlighted match.
class KVScriptPaneRightArrowKeyHandler : public KVScriptPaneNavKeyHandler {
public:
    using KVScriptPaneNavKeyHandler::KVScriptPaneNavKeyHandler;

protected:
    bool HandleListKey() override;
};

// Left Arrow: with a list showing it drops the match, then moves the caret as in any text pane.
class KVScriptPaneLeftArrowKeyHandler : public KVScriptPaneNavKeyHandler {
public:
    using KVScriptPaneNavKeyHandler::KVScriptPaneNavKeyHandler;

protected:
    bool HandleListKey() override;
};

// Control+Shift+"<" and ">": the previous and the next alternate of the caret paragraph; false
// when it has none to flip between.
class KVScriptPaneNavAltsHandler : public KVScriptPaneKeyHandler {
public:
    using KVScriptPaneKeyHandler::KVScriptPaneKeyHandler;

    bool HandleKey() override;
};

// Space: in an empty paragraph it goes to smart typing (which opens its list), otherwise it is
// typed.
class KVScriptPaneSpaceKeyHandler : public KVKeyHandler {
public:
    KVScriptPaneSpaceKeyHandler(KVSPText& text, const KVKeyEvent& event,
                                std::unique_ptr<KVKeyHandler> fallback);
    ~KVScriptPaneSpaceKeyHandler() override;

    bool HandleKey() override;

private:
    KVSPText& mText;
    KVKeyEvent mEvent;
    std::unique_ptr<KVKeyHandler> mFallback;
};
