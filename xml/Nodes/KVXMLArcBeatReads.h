#pragma once
// KVXMLArcBeatReads: the arc beat last read in one read of a screenplay, to reuse for its twins.

#include <memory>

#include "Common/Strings/KVAttributedString.h"

class KVXML;

// Reading an arc beat's paragraphs makes a text object of their own; most arc beats of a file
// are the same empty paragraph. The last one read is kept with the string it gave, and an arc
// beat whose content is the same tree (whoever it names) gives that string again without a text
// being made.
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
    // A copy of the last arc beat read, its cursor on the copied element.
    std::unique_ptr<KVXML> mLast;
    KVAttributedString mLastArc;
};
