#pragma once
// KVSPReturnKeyHandler: Return and Enter in a screenplay text.

#include "script/Typing/KVSPKeyHandler.h"
#include "script/Typing/KVSPTypingParagraphs.h"

class KVSPMacroTyper;
class KVSPText;

// Return confirms a pending macro; Shift-Return breaks the line inside the paragraph; on a
// selected omitted-scene marker it asks whether to restore the scene. Otherwise Return at the end
// of the paragraph's text, on trailing white space or just before a closing parenthesis opens a
// paragraph of the element that follows (the element's Return key) and starts smart typing there;
// inside text the key goes on to the base text, which splits the paragraph. An empty paragraph,
// or a whole one selected, only beeps. Keeps no state.
class KVSPReturnKeyHandler final : public KVSPKeyHandler {
public:
    // The text and its macro typer (not owned) outlive the handler.
    KVSPReturnKeyHandler(KVSPText& text, KVSPMacroTyper& macros)
        : mText(text), mMacros(macros), mParagraphs(text) {}

    bool HandleKey(KVTextKeyEvent& event) override;

private:
    void InsertLineBreak();
    bool OpensParagraph(KVTextKeyEvent& event);

    KVSPText& mText;
    KVSPMacroTyper& mMacros;
    KVSPTypingParagraphs mParagraphs;
};
