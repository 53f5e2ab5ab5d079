/*
 * Forwards the pane's operations to one text that it does not own. Scroll notes the vertical verb
 * before the base class acts on it.
 */
#include "tests/FolioText/support/FTTextPane.h"

#include "FolioText/Text/KVFolioText.h"

namespace FolioTesting {

KVTextInterface* FTTextPane::GetTextInterface() {
    return mText;
}

KVScrollable* FTTextPane::GetScrollable() {
    return mText;
}

void FTTextPane::Scroll(int horizontalVerb, int verticalVerb) {
    mVerticalScrolls.push_back(verticalVerb);
    KVTextPane::Scroll(horizontalVerb, verticalVerb);
}

void FTTextPane::PassKeyToText(KVKeyEvent& event) {
    // Without a text the key is dropped.
    if (mText) mText->CharTyped(event);
}

}  // namespace FolioTesting
