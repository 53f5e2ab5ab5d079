#pragma once
// KMDocScroller: the handler of the Home, End, PageUp and PageDown keys that only scroll.

#include "FolioText/Keys/KVTextNavigatorImp.h"

// Scrolls the pane by its vertical verb (KVScrollable::ScrollByVerbs: 3 a page down, 4 a page
// up, 5 to the top, 6 to the bottom) and leaves the selection where it is.
class KMDocScroller : public KVTextNavigatorImp {
public:
    KMDocScroller(KVTextPane* pane, int verticalVerb)
        : KVTextNavigatorImp(pane), mVerticalVerb(verticalVerb) {}

    int GetVerticalVerb() const { return mVerticalVerb; }

protected:
    bool Navigate() override;

private:
    int mVerticalVerb;
};
