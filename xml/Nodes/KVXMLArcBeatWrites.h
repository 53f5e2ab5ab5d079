#pragma once
// KVXMLArcBeatWrites: the arc beat last written in one save of a screenplay, to copy for its twins.

#include <memory>

#include "Common/Strings/KVAttributedString.h"

class KVXML;
class KVXMLKeptChildren;

// Writing an arc beat's paragraphs makes a text object of their own; most arc beats of a script
// are one and the same empty string. The form written for the last string is kept and appended
// again while the same string comes: as the printed text where the document keeps that
// (KVXML::KeepChildren), else as a tree to copy.
class KVXMLArcBeatWrites {
public:
    KVXMLArcBeatWrites();
    ~KVXMLArcBeatWrites();
    KVXMLArcBeatWrites(const KVXMLArcBeatWrites&) = delete;
    KVXMLArcBeatWrites& operator=(const KVXMLArcBeatWrites&) = delete;

    // Appends to the document's current element what the text codec writes for the string.
    void Write(KVXML& document, const KVAttributedString& arc);

private:
    void CopyTree(KVXML& document, const KVAttributedString& arc);

    // The last arc written, and its paragraphs as the document kept them or as children of the
    // root of a tree (null until needed).
    std::unique_ptr<KVAttributedString> mLastArc;
    std::unique_ptr<KVXMLKeptChildren> mKept;
    std::unique_ptr<KVXML> mLastArcText;
};
