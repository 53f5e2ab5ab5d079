#pragma once
// KVSPElementChanges: the element changes of a screenplay text, as commands and key handlers ask for them.

#include "script/Elements/KVElementTypeID.h"

class KVElement;
class KVRangeSpec;
class KVSPText;
// The element change's options (script/Script/KVElementOptions.h).
enum class KVElementFixups;
enum class KVElementRestyle;
enum class KVElementSceneNumbers;

// What the menus, the command handlers, the typing handlers and the pane key handlers use of a
// screenplay text to retype its paragraphs, and the undo action ids their typing steps are named
// by. A caller that includes this and the parts face instead of the whole text does not compile the
// screenplay layer. The screenplay text answers it.
class KVSPElementChanges {
public:
    // Undo action ids of the typing steps (an element change and a macro are KVScriptAction's).
    static constexpr int kTransitionAction = 16;
    static constexpr int kDeleteKeyAction = 11;
    static constexpr int kLineBreakAction = 1;

    // The role of the text; for callers that hold the text but not its header.
    static KVSPElementChanges& Of(KVSPText& text);

    // The element change as a command: performed through the script as one undo step unless the
    // command delegate refuses it. Nothing without a script.
    virtual void ApplyElement(const KVElement& element, const KVRangeSpec& range, KVElementFixups fixups,
                              KVElementRestyle restyle, KVElementSceneNumbers sceneNumbers) = 0;
    // The element change of the user's commands: when a paragraph the range touches holds
    // alternates, the alert is shown and nothing changes; else ApplyElement.
    virtual void SetParagraphElement(const KVElement& element, const KVRangeSpec& range,
                                     KVElementFixups fixups, KVElementRestyle restyle,
                                     KVElementSceneNumbers sceneNumbers) = 0;
    // The script's first element of the type, as one undo step; no command and no alternates check.
    virtual void ApplyElementType(KVElementTypeID type, const KVRangeSpec& range, KVElementFixups fixups,
                                  KVElementRestyle restyle) = 0;
    // The caret paragraph has no text, or is a Parenthetical holding only "(" or "()".
    virtual bool IsParagraphEffectivelyEmpty() = 0;
    // Whether the paragraph at the offset holds alternate lines of dialogue.
    virtual bool ParagraphHoldsAlternates(int offset) = 0;

protected:
    // Never deleted through the role.
    ~KVSPElementChanges() = default;
};
