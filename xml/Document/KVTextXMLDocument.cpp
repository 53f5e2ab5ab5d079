#include "xml/Document/KVTextXMLDocument.h"

#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVXMLUserDataNodeReader.h"
#include "xml/Images/KVXMLWrittenImages.h"
#include "xml/Text/KVXMLText.h"

void KVTextXMLDocument::Write() {
    // The pictures this write stores are those its content names from now on.
    KVXMLWrittenImages::GetInstance().Clear();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification(kBeingSavedNotification);
    center.PostNotification(kWillSaveNotification);
    std::unique_ptr<KVXMLText> codec = CreateTextCodec();
    WriteElements(*codec);
}

void KVTextXMLDocument::Read() {
    std::unique_ptr<KVXMLText> codec = CreateTextCodec();
    ReadElements(*codec);
}

void KVTextXMLDocument::ReadContent() {
    std::unique_ptr<KVXMLText> codec = CreateTextCodec();
    KVXMLStepContext context = MakeContext(*codec);
    KVXMLDocumentSteps::RunStep(KVXMLDocumentSteps::ReadOrder(), "Content", context);
    KVXMLDocumentSteps::RunStep(KVXMLDocumentSteps::ReadOrder(), "UnanchoredScriptNotes", context);
}

std::unique_ptr<KVXMLText> KVTextXMLDocument::CreateTextCodec() {
    return std::make_unique<KVXMLText>(*GetXML(), GetFolioDocument().GetFolioText());
}

void KVTextXMLDocument::WriteElements(KVXMLText& codec) {
    KVXMLStepContext context = MakeContext(codec);
    KVXMLDocumentSteps::Run(KVXMLDocumentSteps::WriteOrder(), context);
}

// The text is laid out after every node that changes it or its pages has been read, and only as
// far as it is shown or asked for: a window lays out the pages it shows and leaves the rest to its
// idle layout; a query of a later page (the page count, a print) lays the text out first.
void KVTextXMLDocument::ReadElements(KVXMLText& codec) {
    KVXMLStepContext context = MakeContext(codec);
    KVLayoutBatch layout(*GetFolioDocument().GetFolioText());
    KVXMLDocumentSteps::Run(KVXMLDocumentSteps::ReadOrder(), context);
    layout.End(KVLayoutBatch::Finish::kLeaveMarked);
}

void KVTextXMLDocument::ReadUserData(KVXMLText& codec) {
    KVUserDataCollection* collection = GetFolioDocument().GetUserData();
    KVXML& xml = *GetXML();
    if (!collection || !xml.MoveToChild(kUserDataElement)) return;
    do {
        KVXMLUserDataNodeReader(&codec, xml, *collection, kUserDataElement).Read();
    } while (xml.MoveToNextSiblingNamed(kUserDataElement));
    xml.MoveToParent();
}

KVFolioDocument& KVTextXMLDocument::GetFolioDocument() const {
    auto* document = dynamic_cast<KVFolioDocument*>(GetDocument());
    if (!document) throw KVException("The native file has no text document attached", 0);
    return *document;
}

KVXMLStepContext KVTextXMLDocument::MakeContext(KVXMLText& codec) {
    return {*this, *GetXML(), codec, GetFolioDocument(), GetScreenplay()};
}
