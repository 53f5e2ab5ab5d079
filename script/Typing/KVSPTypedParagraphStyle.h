#pragma once
// KVSPTypedParagraphStyle: the paragraph style a typed key keeps when it replaces a selection.

#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"

class KVSPText;

// Typing over a selection that runs from inside a paragraph into the next (or to its end) keeps
// the first paragraph's style sheet and paragraph format for the merged paragraph. Owns that
// style from the moment the key is about to replace the selection until the key went in.
class KVSPTypedParagraphStyle {
public:
    // The text (not owned) outlives this.
    explicit KVSPTypedParagraphStyle(KVSPText& text) : mText(text) {}

    // Before the typed key replaces the selection: the style to keep, when there is one.
    void Remember();
    // After the key went in: the caret paragraph gets the style kept, when there is one.
    void Restore();

private:
    KVSPText& mText;
    // Empty when the key keeps no style.
    KVStyleSheetID mStyleSheet;
    KVParagraphDesc mParagraphFormat;
};
