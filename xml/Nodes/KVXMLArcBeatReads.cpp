/*
 * Gives the string of an arc beat, decoding its paragraphs only when its children differ from
 * those of the beat decoded last. Two comparisons come first: against the remembered node when the
 * document is the same, then against a private copy of the last beat. When both fail, the beat is
 * decoded and the document, node, copy and string are replaced together, so they describe one
 * beat.
 */
#include "xml/Nodes/KVXMLArcBeatReads.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kArcBeat = "CharacterArcBeat";

// Whether the current elements of the two documents have equal children, whatever their own
// attributes (an arc beat's "Name"); both cursors end where they began.
bool HaveSameChildren(KVXML& one, KVXML& other) {
    const bool oneHas = one.MoveToFirstChild();
    const bool otherHas = other.MoveToFirstChild();
    bool same = oneHas == otherHas;
    for (bool more = oneHas && same; more && same;) {
        same = one.IsSameTree(other);
        const bool oneMore = one.MoveToNextSibling();
        // With two children against three, the second pass gets false from one and true from the
        // other, so same turns false.
        same = same && oneMore == other.MoveToNextSibling();
        more = oneMore;
    }
    // A cursor that found no child never went down; moving it up would leave the beat.
    if (oneHas) one.MoveToParent();
    if (otherHas) other.MoveToParent();
    return same;
}

}  // namespace

KVXMLArcBeatReads::KVXMLArcBeatReads() = default;

KVXMLArcBeatReads::~KVXMLArcBeatReads() = default;

KVAttributedString KVXMLArcBeatReads::Read(KVXML& document) {
    if (mLastDocument == &document && document.HasSameChildrenAs(mLastNode)) return mLastArc;
    if (mLast && HaveSameChildren(document, *mLast)) return mLastArc;
    const KVXMLNodeHandle node = document.GetCurrentNode();
    const KVAttributedString arc = KVXMLText::ReadString(document, nullptr);
    mLastDocument = &document;
    mLastNode = node;
    mLast = document.CopyCurrentNode();
    // HaveSameChildren compares from the copy's cursor, so a copy in which the element can't be
    // reached is dropped.
    if (!mLast->MoveToChild(kArcBeat)) mLast.reset();
    mLastArc = arc;
    return arc;
}
