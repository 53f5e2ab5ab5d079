#include "xml/Nodes/KVXMLArcBeatWrites.h"

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Text/KVXMLText.h"

KVXMLArcBeatWrites::KVXMLArcBeatWrites() = default;

KVXMLArcBeatWrites::~KVXMLArcBeatWrites() = default;

void KVXMLArcBeatWrites::Write(KVXML& document, const KVAttributedString& arc) {
    if (!mLastArc || !(*mLastArc == arc)) {
        mLastArcText = KVXMLFactory::GetInstance().CreateXML();
        mLastArcText->CreateDocument("root");
        KVXMLText::WriteString(*mLastArcText, arc, nullptr);
        mLastArc = std::make_unique<KVAttributedString>(arc);
    }
    if (!mLastArcText->MoveToFirstChild()) return;
    do {
        if (mLastArcText->GetNodeType() == KVXML::kElementNode) document.AppendCopyOf(*mLastArcText);
    } while (mLastArcText->MoveToNextSibling());
    mLastArcText->MoveToParent();
}
