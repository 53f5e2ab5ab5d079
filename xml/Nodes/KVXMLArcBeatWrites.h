#pragma once
// KVXMLArcBeatWrites: the arc beat last written in one save of a screenplay, to copy for its twins.

#include <memory>

#include "Common/Strings/KVAttributedString.h"

class KVXML;

// Writing an arc beat's paragraphs makes a text object of their own; most arc beats of a script
// are one and the same empty string. The form written for the last string is kept and copied
// while the same string comes again.
class KVXMLArcBeatWrites {
public:
    KVXMLArcBeatWrites();
    ~KVXMLArcBeatWrites();
    KVXMLArcBeatWrites(const KVXMLArcBeatWrites&) = delete;
    KVXMLArcBeatWrites& operator=(const KVXMLArcBeatWrites&) = delete;

    // Appends to the document's current element what the text codec writes for the string.
    void Write(KVXML& document, const KVAttributedString& arc);

private:
    // The last arc written and its paragraphs, as children of the root.
    std::unique_ptr<KVAttributedString> mLastArc;
    std::unique_ptr<KVXML> mLastArcText;
};
