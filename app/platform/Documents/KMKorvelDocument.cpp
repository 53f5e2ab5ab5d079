/*
 * Makes documents that have no file, replaces the content of open ones and answers which types a
 * save may offer, while the document factory builds the content itself. The static makers share
 * one path: create the object, give it content, then pass it with the outcome to AddBlank, which
 * registers it and makes its windows. A refresh builds the new content beside the old and swaps it
 * in only when it was made. The export state is read from the core document at each question and
 * not kept here.
 */
#include "app/platform/Documents/KMKorvelDocument.h"

#include <stdexcept>

#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"

KMKorvelDocument::KMKorvelDocument() = default;

KMKorvelDocument::~KMKorvelDocument() = default;

bool KMKorvelDocument::InitWithBlankScript() {
    SetMacDocument(KMKorvelDocumentFactory::GetInstance().NewScriptDocument(*this));
    auto* script = dynamic_cast<KMSPDocument*>(GetMacDocument());
    // The script's parts are prepared only where there is a script to hold them; the answer below
    // depends on the content alone.
    if (script && script->GetSPDocument() && script->GetSPDocument()->GetScript())
        KVAppScriptPartsFactory::PrepareNewScript(*script->GetSPDocument()->GetScript());
    return GetMacDocument() != nullptr;
}

bool KMKorvelDocument::InitWithBlankText() {
    SetMacDocument(KMKorvelDocumentFactory::GetInstance().NewTextDocument(*this));
    return GetMacDocument() != nullptr;
}

// Takes ownership in both cases: with made false the document is destroyed here and the controller
// never hears of it.
KMKorvelDocument* KMKorvelDocument::AddBlank(std::unique_ptr<KMKorvelDocument> document, bool made,
                                             Show show) {
    if (!made) return nullptr;
    auto& added =
        static_cast<KMKorvelDocument&>(KMDocumentController::GetShared().AddDocument(std::move(document)));
    // The window controllers are made for a hidden document too, so it can be shown later without
    // further setup.
    added.MakeWindowControllers();
    if (show == Show::kShown) added.ShowWindows();
    return &added;
}

KMKorvelDocument* KMKorvelDocument::DocumentWithBlankScriptDoc(Show show) {
    auto document = std::make_unique<KMKorvelDocument>();
    const bool made = document->InitWithBlankScript();
    // A new script is named as one made from the default stationery: "Untitled Screenplay", then
    // "Untitled Screenplay 2" while that name is open.
    if (made)
        document->SetUntitledName(KVAppPrefs::kDefaultStationeryName, KVDocumentTypes::kScreenplayTemplate);
    return AddBlank(std::move(document), made, show);
}

KMKorvelDocument* KMKorvelDocument::DocumentWithBlankTextDoc(Show show) {
    auto document = std::make_unique<KMKorvelDocument>();
    const bool made = document->InitWithBlankText();
    return AddBlank(std::move(document), made, show);
}

KMKorvelDocument* KMKorvelDocument::DocumentWithXmlString(const std::string& xml) {
    auto document = std::make_unique<KMKorvelDocument>();
    // A document whose text could not be read has no content: it would save as an empty file.
    const bool made = document->ReadFromData(xml, KVDocumentTypes::kNative);
    return AddBlank(std::move(document), made, Show::kShown);
}

bool KMKorvelDocument::RefreshWithData(const std::string& data, const std::string& type) {
    if (!GetMacDocument()) throw std::runtime_error(kRefreshWithoutDocument);
    // The old content stays in place during this call, because the factory compares the kind of
    // the new data with it. The type travels as its preferred extension, and one that does not map
    // to the native kind gives null.
    std::shared_ptr<KMDocument> fresh = KMKorvelDocumentFactory::GetInstance().RefreshDocument(
        *this, data, KVDocumentTypes::PreferredExtension(type), GetDisplayName());
    if (!fresh) return false;
    SetMacDocument(std::move(fresh));
    FinishReading(type);
    return true;
}

bool KMKorvelDocument::ReplaceWithXmlString(const std::string& xml) {
    return RefreshWithData(xml, KVDocumentTypes::kNative);
}

KVDocumentTypes::ExportState KMKorvelDocument::GetExportState() const {
    KMDocument* document = GetMacDocument();
    auto* script = document ? dynamic_cast<KVSPDocument*>(document->GetCoreDocument()) : nullptr;
    if (!script) return KVDocumentTypes::ExportState::kNone;
    // The beat board is asked first, so it wins if the script reports both exports at once.
    if (script->IsExportingBeatBoard()) return KVDocumentTypes::ExportState::kBeatBoard;
    if (script->IsExportingScript()) return KVDocumentTypes::ExportState::kScript;
    return KVDocumentTypes::ExportState::kNone;
}

bool KMKorvelDocument::IsExportingBeatBoard() const {
    return GetExportState() == KVDocumentTypes::ExportState::kBeatBoard;
}

bool KMKorvelDocument::IsExportingScript() const {
    return GetExportState() == KVDocumentTypes::ExportState::kScript;
}

std::vector<std::string> KMKorvelDocument::WritableTypesForSaveOperation(SaveOperation operation) {
    KMDocument* document = GetMacDocument();
    // A document without content, or with a core that is not rich text, counts as a screenplay
    // here.
    const bool richText = document && dynamic_cast<KVRTDocument*>(document->GetCoreDocument());
    return KVDocumentTypes::TypesForSaveOperation(
        operation, GetExportState(),
        richText ? KVDocumentTypes::ContentKind::kRichText : KVDocumentTypes::ContentKind::kScreenplay);
}

const std::vector<std::string>& KMKorvelDocument::WritableTypes() {
    return KVDocumentTypes::KorvelWritableTypes();
}
