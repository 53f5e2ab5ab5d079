/*
 * Swaps the text's pane and back, each nested scope restoring the pane its own constructor found.
 */
#include "FolioText/Display/StSetDisplayPane.h"

#include "Common/Text/KVTextInterface.h"

StSetDisplayPane::StSetDisplayPane(KVTextInterface& text, KVDisplayPane* pane)
    : mText(text), mPrevious(text.GetPane()) {
    mText.SetPane(pane);
}

StSetDisplayPane::~StSetDisplayPane() {
    mText.SetPane(mPrevious);
}
