/*
 * Carries a paragraph's style across a typed replacement: Remember reads it while the selection
 * still stands, and Restore applies it at the caret afterwards.
 */
#include "script/Typing/KVSPTypedParagraphStyle.h"

#include "Common/Text/KVRangeSpec.h"
#include "script/Text/KVSPText.h"

void KVSPTypedParagraphStyle::Remember() {
    mStyleSheet = KVStyleSheetID();
    const KVGenericRange<int> selection = mText.GetSelection();
    const KVGenericRange<int> first = mText.GetParagraphRange(selection.start);
    const KVGenericRange<int> lastHeld =
        selection.IsEmpty() ? first : mText.GetParagraphRange(selection.end - 1);
    const bool insideFirst = selection.start > first.start;
    // With a first paragraph of 10 to 20, a selection of 15 to 20 or 15 to 25 keeps its style,
    // while 15 to 18 or 10 to 25 keeps none.
    if (!insideFirst || (lastHeld == first && selection.end != first.end)) return;
    mParagraphFormat = mText.GetParagraphDesc(KVRangeSpec(selection.start));
    mStyleSheet = mText.GetStyleSheetID(KVRangeSpec(selection.start));
}

void KVSPTypedParagraphStyle::Restore() {
    if (mStyleSheet.IsEmpty()) return;
    const int caret = mText.GetSelection().start;
    mText.SetStyleSheetID(mStyleSheet, KVRangeSpec(mText.GetParagraphRange(caret)));
    mText.SetParagraphDesc(mParagraphFormat, KVRangeSpec(caret));
}
