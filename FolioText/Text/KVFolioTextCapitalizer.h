#pragma once
// KVFolioTextCapitalizer: capitalises the first letters of sentences as keys are typed into a text.

#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVCapitalizationChecker.h"

class KVFolioText;
class KVKeyEvent;

// The sentence-capitalisation step of a text's typed keys (made with the text and deleted with
// it): its checker, and the offset where the checker expects the next key. At a paragraph start,
// and wherever the caret has moved since the last key, the checker starts again and first learns
// the characters before the caret.
class KVFolioTextCapitalizer {
public:
    // The text (not owned) outlives its capitalizer.
    explicit KVFolioTextCapitalizer(KVFolioText& text);
    KVFolioTextCapitalizer(const KVFolioTextCapitalizer&) = delete;
    KVFolioTextCapitalizer& operator=(const KVFolioTextCapitalizer&) = delete;

    // Takes the typed key over the selection (UTF-16 offsets, as before the key) in the
    // paragraph that holds the selection's start; a key that starts a sentence comes back as
    // its capital, without modifiers.
    void Capitalize(KVKeyEvent& event, KVGenericRange<int> selection, KVGenericRange<int> paragraph);

private:
    void Restart(int expectedOffset);
    void LearnCharactersBefore(KVGenericRange<int> selection);

    KVFolioText& mText;
    KVCapitalizationChecker mChecker;
    int mExpectedOffset = 0;
};
