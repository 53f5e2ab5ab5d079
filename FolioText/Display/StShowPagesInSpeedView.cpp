/*
 * Switches a speed-view text to page view for a scope; the flag set on entry alone decides whether
 * the exit switches back.
 */
#include "FolioText/Display/StShowPagesInSpeedView.h"

#include "FolioText/Paged/KVMultiPageText.h"

StShowPagesInSpeedView::StShowPagesInSpeedView(KVMultiPageText* text) : mText(text) {
    if (!mText || !mText->IsSpeedView()) return;
    mText->SetPageView();
    mWasInSpeedView = true;
}

StShowPagesInSpeedView::~StShowPagesInSpeedView() {
    if (!mWasInSpeedView) return;
    mText->SetSpeedView();
    mText->Redraw();
}
