/*
 * Appends the XML of a string and encodes it anew only when it differs from the string before.
 * Write offers the kept form to the document first, then tries to make one, and falls back to
 * CopyTree, whose tree then serves later calls with the same string.
 */
#include "xml/Nodes/KVXMLArcBeatWrites.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Text/KVXMLText.h"

KVXMLArcBeatWrites::KVXMLArcBeatWrites() = default;

KVXMLArcBeatWrites::~KVXMLArcBeatWrites() = default;

void KVXMLArcBeatWrites::Write(KVXML& document, const KVAttributedString& arc) {
    // Both stored forms belong to mLastArc; left in place for a new string, they would append the
    // old paragraphs.
    if (!mLastArc || !(*mLastArc == arc)) {
        mLastArc = std::make_unique<KVAttributedString>(arc);
        mKept.reset();
        mLastArcText.reset();
    }
    if (mKept && document.AppendKept(*mKept)) return;
    // A tree exists only after the kept form failed for this string, so keeping is not tried
    // again.
    if (!mLastArcText) {
        mKept = document.KeepChildren([&arc](KVXML& into) { KVXMLText::WriteString(into, arc, nullptr); });
        if (mKept && document.AppendKept(*mKept)) return;
    }
    CopyTree(document, arc);
}

void KVXMLArcBeatWrites::CopyTree(KVXML& document, const KVAttributedString& arc) {
    if (!mLastArcText) {
        mLastArcText = KVXMLFactory::GetInstance().CreateXML();
        mLastArcText->CreateDocument("root");
        KVXMLText::WriteString(*mLastArcText, arc, nullptr);
    }
    if (!mLastArcText->MoveToFirstChild()) return;
    do {
        if (mLastArcText->GetNodeType() == KVXML::kElementNode) document.AppendCopyOf(*mLastArcText);
    } while (mLastArcText->MoveToNextSibling());
    // The next call starts with MoveToFirstChild and so needs the cursor back on the root.
    mLastArcText->MoveToParent();
}
