#pragma once
// KVSPPunctuationHandler: the period and the colon that turn a line into a scene heading or a
// transition.

#include "script/Elements/KVElementTypeID.h"
#include "script/Typing/KVSPKeyHandler.h"
#include "script/Typing/KVSPTypingParagraphs.h"

class KVSPText;

// A period or colon typed after INT, EXT or I/E in an Action paragraph makes it a Scene Heading
// and is then typed as usual (the key is never used here). A colon after a transition line ("CUT
// TO", "FADE OUT", ...) of a Scene Heading or Action paragraph is typed here, makes the paragraph
// a Transition ("FADE IN" stays Action in the Transition's font style) and opens the element that
// follows. Keeps no state.
class KVSPPunctuationHandler final : public KVSPKeyHandler {
public:
    // The text (not owned) outlives its handler.
    explicit KVSPPunctuationHandler(KVSPText& text) : mText(text), mParagraphs(text) {}

    bool HandleKey(KVTextKeyEvent& event) override;

private:
    bool DetectSceneHeading(KVElementTypeID type);
    bool DetectTransition(KVElementTypeID type);
    void MakeFadeIn();

    KVSPText& mText;
    KVSPTypingParagraphs mParagraphs;
};
