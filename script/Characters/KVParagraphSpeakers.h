#pragma once
// KVParagraphSpeakers: who speaks each paragraph asked for, kept for one state of the text.

#include <cstdint>
#include <map>
#include <string>

#include "Common/Text/KVGenericRange.h"
#include "script/Text/KVSPTextStamp.h"

class KVSPText;

// A highlighted character's speeches are drawn on its colour, so drawing asks every run for the
// speaker of its paragraph. Finding a paragraph's range and walking back to its cue searches the
// text each time; the answers are kept by paragraph for one state of the text, known by the
// engine's change count, the text's edit generation and its length (any edit, undo or restyle
// starts afresh), and a speech takes its speaker from the paragraph before it once that one is
// known, so a page drawn in order reads each paragraph's element once.
// Owned by the text's side data; main thread only.
class KVParagraphSpeakers {
public:
    // The name of the character who speaks the paragraph at the position (a UTF-16 offset): the
    // cue (its extension left out) that a Dialogue or Parenthetical paragraph follows, or the
    // Character paragraph's own; empty for any other paragraph. The reference stays good until
    // the next call.
    const std::string& SpeakerAt(KVSPText& text, int position);

private:
    struct Paragraph {
        int end = 0;
        std::string name;
        // A Character paragraph or a speech: a speech after it has its speaker.
        bool carries = false;
    };
    // Forgets every paragraph when the text is no longer in the state they were read in.
    void Follow(KVSPText& text);
    // The kept paragraph holding the position; null when there is none.
    const Paragraph* Containing(int position) const;
    // Reads the paragraph of the range, walking back over the speeches before it to their cue
    // or to a paragraph already kept, and keeps every paragraph it read.
    const Paragraph& Read(KVSPText& text, KVGenericRange<int> range);

    KVSPTextStamp mState;
    std::map<int, Paragraph> mByStart;
};
