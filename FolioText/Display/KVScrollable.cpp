/*
 * The base rectangle form ignores its argument and scrolls without it.
 */
#include "FolioText/Display/KVScrollable.h"

void KVScrollable::ScrollToSelection(const KVGenericRect<int>&) {
    ScrollToSelection();
}
