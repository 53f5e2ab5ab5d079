/*
 * Holds what the native files of all document kinds share: the root header, the template mark and
 * the ways out to a string or a file. Subclasses supply the content through Read and Write. Every
 * full output calls WriteHeader before Write, since the header creates the document that the
 * content goes into. Reading attaches the target document and sets its template mark before the
 * content is read.
 */
#include "xml/Document/KVXMLDocument.h"

#include "Common/Document/KVDocument.h"
#include "Common/Files/KVSafeSave.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

KVXMLDocument::KVXMLDocument(std::shared_ptr<KVXML> xml) : mXML(std::move(xml)) {}

KVXMLDocument::~KVXMLDocument() = default;

std::string KVXMLDocument::GetXMLText() {
    return mXML->SaveToString();
}

void KVXMLDocument::WriteXMLText(const KVXML::SharedPieceSink& piece) {
    mXML->SaveInSharedPieces(piece);
}

// The document is kept by plain pointer after the call, for later headers and for clearing the
// modified state, so it must outlive those uses.
void KVXMLDocument::ReadInto(KVDocument& document) {
    mDocument = &document;
    SetTemplateDocument(document, KVXMLUtils::ToBool(GetRootAttribute(kTemplateAttribute), false));
    // GetRootAttribute put the cursor back where it was, which need not be the root, so it is set
    // again for Read.
    mXML->SetCurrentNode(mXML->GetRootNode());
    Read();
}

// Lets the const getters look at the root in the middle of other work: the value is taken by copy,
// then the cursor returns to its former node.
template <class Reading>
auto KVXMLDocument::ReadAtRoot(Reading reading) const {
    const KVXMLNodeHandle cursor = mXML->GetCurrentNode();
    mXML->SetCurrentNode(mXML->GetRootNode());
    auto value = reading(*mXML);
    mXML->SetCurrentNode(cursor);
    return value;
}

std::string KVXMLDocument::GetRootAttribute(const std::string& name) const {
    return ReadAtRoot([&name](const KVXML& xml) { return xml.GetAttribute(name); });
}

int KVXMLDocument::GetVersion() const {
    return ReadAtRoot([](const KVXML& xml) { return xml.GetIntAttribute(kVersionAttribute); });
}

void KVXMLDocument::WriteHeader() {
    mXML->CreateDocument(kRootName);
    mXML->SetIntAttribute(kVersionAttribute, GetCurrentVersion());
    mXML->SetAttribute(kDocumentTypeAttribute, GetDocumentType());
    // With no document attached the mark is written as false.
    mXML->SetAttribute(kTemplateAttribute, KVXMLUtils::FromBool(mDocument && IsTemplateDocument(*mDocument)));
}

std::string KVXMLDocument::GetXMLString() {
    WriteHeader();
    Write();
    return GetXMLText();
}

// The returned callable holds a plain pointer to this object and must not be run after the object
// is gone.
KVSafeSave::RestartableProducer KVXMLDocument::MakeWhileSaved() {
    // The document is made while its temporary file is written: the large streamed element's
    // bytes go to the file as they are printed, so the disk takes them while the rest is made. A
    // failure on the way leaves the target as it was.
    return [this](const KVSafeSave::ByteSink& sink, const KVSafeSave::Restart& restart) {
        const auto make = [this] {
            WriteHeader();
            Write();
        };
        const auto save = [this](const KVXML::PieceSink& piece) {
            // The owner that comes with each piece is dropped, because this sink takes bytes
            // alone. SaveToFileLater passes its shared sink straight through instead, so the
            // owners reach the pending save.
            WriteXMLText(
                [&piece](std::string_view bytes, const std::shared_ptr<const void>&) { piece(bytes); });
        };
        mXML->SaveWhileMade(make, save, sink, restart);
    };
}

void KVXMLDocument::SaveToFile(const KVFileSpec& target, SavedState state) {
    KVSafeSave::WriteAsMade(target, MakeWhileSaved());
    // Reached only when the save did not throw, so a failed save leaves the modified state as it
    // was.
    if (mDocument && state == SavedState::kMarkUnmodified) mDocument->SetModified(false);
}

// Nothing reaches the file before the save thread writes it, so the document is made whole first
// and then handed over in its pieces.
std::shared_ptr<KVPendingSave> KVXMLDocument::SaveToFileLater(const KVFileSpec& target,
                                                              KVPendingSave::Finished finished) {
    return KVSafeSave::WriteSharedLater(
        target,
        [this](const KVSafeSave::SharedSink& sink) {
            WriteHeader();
            Write();
            WriteXMLText(sink);
        },
        std::move(finished));
}

// Each of the two classes has its own mark, so both are tried; a document of another kind counts
// as no template.
bool KVXMLDocument::IsTemplateDocument(const KVDocument& document) {
    if (const auto* screenplay = dynamic_cast<const KVSPDocument*>(&document))
        return screenplay->IsTemplate();
    if (const auto* richText = dynamic_cast<const KVRTDocument*>(&document)) return richText->IsTemplate();
    return false;
}

// Does nothing for other kinds of document. A class added here belongs in IsTemplateDocument too,
// or its mark would be read from files but written back as false.
void KVXMLDocument::SetTemplateDocument(KVDocument& document, bool isTemplate) {
    if (auto* screenplay = dynamic_cast<KVSPDocument*>(&document)) screenplay->SetTemplate(isTemplate);
    if (auto* richText = dynamic_cast<KVRTDocument*>(&document)) richText->SetTemplate(isTemplate);
}
