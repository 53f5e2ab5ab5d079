/*
 * Lets the pane process the stored event, then reports its handled mark.
 */
#include "FolioText/Keys/KVTextCharacterKeyHandler.h"

#include "FolioText/Display/KVTextPane.h"

bool KVTextCharacterKeyHandler::HandleKey() {
    if (!mPane) return false;
    mPane->PassKeyToText(mEvent);
    return mEvent.IsHandled();
}
