#include "FolioText/Paragraphs/KVAbstractParagraphRun.h"

void KVAbstractParagraphRun::OnEdit(int, int) {}

bool KVAbstractParagraphRun::EndsAfterOrIsEmptyAt(int offset) const {
    return mRange.end > offset || (mRange.IsEmpty() && mRange.start == offset);
}

void KVAbstractParagraphRun::Shift(int delta) {
    mRange.start += delta;
    mRange.end += delta;
}
