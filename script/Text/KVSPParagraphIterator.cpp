/*
 * Walks a scene by replacing the current handle with the one its Next answers, until that is an
 * end handle.
 */
#include "script/Text/KVSPParagraphIterator.h"

#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Script/KVScript.h"

KVSPParagraphIterator::KVSPParagraphIterator() : mCurrent(std::make_shared<KVSPParagraph>()) {}

// Without a script the handle has no text but is not an end handle, so a walk visits one empty
// paragraph before it stops.
KVSPParagraphIterator::KVSPParagraphIterator(KVScript* script, int offset)
    : mCurrent(std::make_shared<KVSPParagraph>(offset, script ? script->GetText() : nullptr)),
      mScript(script) {}

bool operator==(const KVSPParagraphIterator& a, const KVSPParagraphIterator& b) {
    const bool aEnd = a.mCurrent->IsEnd();
    const bool bEnd = b.mCurrent->IsEnd();
    // Decided before offsets are compared: an end handle keeps the last paragraph's offset and
    // text and would otherwise equal it.
    if (aEnd || bEnd) return aEnd == bEnd;
    return *a.mCurrent == *b.mCurrent;
}

KVSPParagraphIterator& KVSPParagraphIterator::operator++() {
    // A dual-dialogue handle moves itself through its columns as it answers; the old handle goes.
    mCurrent = mCurrent->Next();
    return *this;
}

KVTextInterface* KVSPParagraphIterator::GetTextInterface() const {
    return mScript ? mScript->GetPagedText() : nullptr;
}
