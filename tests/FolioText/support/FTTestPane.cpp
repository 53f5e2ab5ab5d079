/*
 * Lets one text serve as the display's text interface, scrollable, undoable and key listener. The
 * accessors convert the same pointer to each base type, so a pane without a text answers null from
 * each of them. The paint surface belongs to the pane, is drawn offscreen and takes its size from
 * the bounds given.
 */
#include "tests/FolioText/support/FTTestPane.h"

#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "FolioText/Display/KVSurfaceUpdate.h"
#include "FolioText/Text/KVFolioText.h"

namespace FolioTesting {

FTTestPane::FTTestPane(KVFolioText* text, const KVGenericRect<int>& bounds)
    : mText(text), mBounds(bounds), mSurface(std::make_unique<KVPaintSurfaceOffscreen>(bounds)) {}

KVTextInterface* FTTestPane::GetTextInterface() {
    return mText;
}

KVScrollable* FTTestPane::GetScrollable() {
    return mText;
}

void FTTestPane::AttachPaintSurface() {
    // The text gets the surface only through this call; the constructor does not attach it.
    if (mText) mText->SetPaintSurface(mSurface, KVFolioText::SurfaceUpdate::kForce);
}

void FTTestPane::SetScrollPosition(const KVGenericPoint<int>& position) {
    scrollPosition = position;
    mSurface.SetScrollPosition(position);
}

void FTTestPane::Scroll(int horizontalVerb, int verticalVerb) {
    verticalScrolls.push_back(verticalVerb);
    KVTextDisplay::Scroll(horizontalVerb, verticalVerb);
}

KVUndoable* FTTestPane::GetTextUndoable() {
    return mText;
}

KVKeyListener* FTTestPane::GetTextKeyListener() {
    return mText;
}

}  // namespace FolioTesting
