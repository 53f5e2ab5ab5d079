#pragma once
// KVXMLArcBeatReads: the arc beat last read in one read of a screenplay, to reuse for its twins.

#include <memory>

#include "Common/Strings/KVAttributedString.h"
#include "xml/Cursor/KVXMLNodeHandle.h"

class KVXML;

// Reading an arc beat's paragraphs makes a text object of their own; most arc beats of a file
// are the same empty paragraph. The last one read is kept with the string it gave, and an arc
// beat whose content is the same tree (whoever it names) gives that string again without a text
// being made. A beat of the same document is compared with the last one where it stands, without
// a copy; the document is not loaded again while the reads are kept (they belong to one read).
class KVXMLArcBeatReads {
public:
    KVXMLArcBeatReads();
    ~KVXMLArcBeatReads();
    KVXMLArcBeatReads(const KVXMLArcBeatReads&) = delete;
    KVXMLArcBeatReads& operator=(const KVXMLArcBeatReads&) = delete;

    // The styled text of the paragraphs of the "CharacterArcBeat" under the document's cursor,
    // where the cursor stays.
    KVAttributedString Read(KVXML& document);

private:
    // The document and node of the last arc beat read, for comparing in place.
    const KVXML* mLastDocument = nullptr;
    KVXMLNodeHandle mLastNode;
    // A copy of the last arc beat read, its cursor on the copied element.
    std::unique_ptr<KVXML> mLast;
    KVAttributedString mLastArc;
};
