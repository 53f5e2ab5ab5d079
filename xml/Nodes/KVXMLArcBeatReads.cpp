#include "xml/Nodes/KVXMLArcBeatReads.h"

#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLText.h"

namespace {

constexpr const char* kArcBeat = "CharacterArcBeat";

}  // namespace

KVXMLArcBeatReads::KVXMLArcBeatReads() = default;

KVXMLArcBeatReads::~KVXMLArcBeatReads() = default;

KVAttributedString KVXMLArcBeatReads::Read(KVXML& document) {
    if (mLast && document.IsSameTree(*mLast)) return mLastArc;
    KVFolioText scratch;
    KVXMLText(document, &scratch).ReadCursorElement();
    KVAttributedString arc;
    scratch.GetAttributedText(arc);
    mLast = document.CopyCurrentNode();
    if (!mLast->MoveToChild(kArcBeat)) mLast.reset();
    mLastArc = arc;
    return arc;
}
