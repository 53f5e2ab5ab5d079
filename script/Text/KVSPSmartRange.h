#pragma once
// KVSPSmartRange: a range of a screenplay text that knows the elements around it.

#include "Common/Text/KVGenericRange.h"
#include "script/Elements/KVElementTypeID.h"

class KVElement;
class KVRangeSpec;
class KVScript;
class KVSPText;

// A range of the script's text, with the element queries the scrap and typing use. Adjust turns
// a selection that starts inside a cue or a parenthetical and ends in the speech below into one
// that a typed key can replace without merging a cue with its dialogue: it may delete the
// selected speech. The script must have a text.
class KVSPSmartRange {
public:
    // The selection of the script's text.
    explicit KVSPSmartRange(KVScript& script);
    KVSPSmartRange(KVScript& script, const KVRangeSpec& range);

    KVScript& GetScript() const { return mScript; }
    KVGenericRange<int> GetRange() const { return mRange; }

    // Null when the paragraph has no element; after the end: null in the text's last paragraph.
    const KVElement* GetElementAtStart() const;
    // At end - 1 when the range ends with a return.
    const KVElement* GetElementAtEnd() const;
    const KVElement* GetElementAfterEnd() const;

    void Adjust();
    bool ContainsSceneHeading() const { return ContainsType(KVElementTypes::kSceneHeading); }
    bool ContainsDialogue() const { return ContainsType(KVElementTypes::kDialogue); }

private:
    KVSPText& Text() const;
    KVGenericRange<int> WholeParagraphAt(int offset) const;
    bool StartsWithReturn() const;
    bool EndsWithReturn() const;
    int EndElementOffset() const;
    KVElementTypeID TypeAtStart() const;
    KVElementTypeID TypeAtEnd() const;
    KVElementTypeID TypeAfterEnd() const;
    bool StartsInCue() const;
    bool ContainsType(KVElementTypeID type) const;
    void TrimParentheses();
    void ExtendOverCue();
    // Deleted as a text deletion is, recorded for undo.
    void DeleteWithUndo(KVGenericRange<int> range);

    KVScript& mScript;
    KVGenericRange<int> mRange;
};
