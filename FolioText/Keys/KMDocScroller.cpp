/*
 * Sends the pane one vertical scroll verb and always reports success.
 */
#include "FolioText/Keys/KMDocScroller.h"

#include "FolioText/Display/KVTextPane.h"

bool KMDocScroller::Navigate() {
    GetPane()->Scroll(0, mVerticalVerb);
    return true;
}
