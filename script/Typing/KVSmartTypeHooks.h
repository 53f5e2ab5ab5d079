#pragma once
// KVSmartTypeHooks: where the screenplay text hands keys and clicks to smart typing.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Graphics/KVColor.h"
#include "script/Elements/KVElementTypeID.h"

struct KVAltsListRequest;
class KVSPText;
class KVTextKeyEvent;
class KVTextMouseEvent;

// The untyped rest of an offered entry, drawn after the end of the part being typed in the
// SmartType colour; not part of the text. Empty when nothing is offered.
struct KVSmartTypeShownRest {
    // UTF-16 offset in the text where the rest starts; -1 for none.
    int offset = -1;
    std::string text;
    KVColor colour;

    bool IsEmpty() const { return offset < 0 || text.empty(); }
    bool operator==(const KVSmartTypeShownRest& other) const {
        return offset == other.offset && text == other.text && colour == other.colour;
    }
};

// The few calls the screenplay text makes of the smart-typing manager of the writing aids. Until
// the writing aids install theirs, the form made by Create takes no key and starts no session.
class KVSmartTypeHooks : public KVAbstractSingleton<KVSmartTypeHooks> {
public:
    ~KVSmartTypeHooks() override = default;

    static std::unique_ptr<KVSmartTypeHooks> Create();

    // Offered every key of an active text first; true takes it.
    virtual bool HandleKey(KVTextKeyEvent&) { return false; }
    // Whether SmartType is on for paragraphs of the element type (the text's "SmartTypeEnabled").
    virtual bool IsEnabledFor(KVElementTypeID) const { return false; }
    // After the text handled a typed key (taken by HandleKey or not).
    virtual void AfterKey(KVTextKeyEvent&) {}
    // What the text's view draws after the caret's part while an entry is offered.
    virtual KVSmartTypeShownRest GetShownRest(const KVSPText&) const { return {}; }
    // A press in an active text.
    virtual void HandleMouse(KVTextMouseEvent&) {}
    // Starts the session for the caret paragraph's element (after Return opened a paragraph).
    virtual void BeginParagraph(KVSPText&) {}
    // Picks the session for the caret paragraph again (after editing finished).
    virtual void RefreshSession(KVSPText&) {}
    // Shows the list of a paragraph's versions in the list window.
    virtual void ShowAltsList(KVSPText&, const KVAltsListRequest&) {}
    // Adds the parts of the heading, cue or transition at the text's selection to the text's
    // lists, as leaving it does while SmartType runs; any other paragraph adds nothing.
    virtual void LearnParagraphAtSelection(KVSPText&) {}

    // The script pane's navigation keys. While the list window shows, the keys move in the list:
    // HandleListKey takes them, and Right Arrow accepts the highlighted match (AcceptMatch).
    virtual bool IsListShowing() const { return false; }
    virtual void HandleListKey(KVTextKeyEvent&) {}
    virtual void AcceptMatch(bool) {}
    // Picks the session of the element type for the keys that follow.
    virtual void SelectSession(KVSPText&, KVElementTypeID) {}
    // Offered a navigation key before the caret moves; true takes it.
    virtual bool HandleNavigationKey(KVTextKeyEvent&) { return false; }
    // Shows the list of the caret paragraph's element (after Tab changed it).
    virtual void ShowListForCurrentElement(KVSPText&) {}
};
