/*
 * Keeps a run's range arithmetic: the offset test, the shift and the handing of edits to user
 * data.
 */
#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"

#include "Common/Document/KVUserDataCollection.h"

void KVAbstractParagraphRun::OnEdit(int, int) {}

bool KVAbstractParagraphRun::EndsAfterOrIsEmptyAt(int offset) const {
    return mRange.end > offset || (mRange.IsEmpty() && mRange.start == offset);
}

void KVAbstractParagraphRun::Shift(int delta) {
    mRange.start += delta;
    mRange.end += delta;
}

void KVAbstractParagraphRun::MoveUserDataAnchors(KVUserDataCollection& data, int delta, int offset) const {
    // Both ends count as inside, so an edit right at the run's end still reaches the anchors.
    if (offset < mRange.start || offset > mRange.end) return;
    data.UpdateOffsets(delta, offset - mRange.start, mRange.end - mRange.start);
}
