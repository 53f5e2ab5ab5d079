/*
 * Supplies the auto-save manager with the currently open documents. GetDocuments walks the
 * document base's list and wraps each live entry in an adapter that forwards every call.
 */
#include "Common/Document/KVAutoSaveHost.h"

#include "Common/Document/KVAutoSaveDocument.h"
#include "Common/Document/KVDocument.h"

namespace {

// Presents one live document of the document base to automatic saving; does not own it.
class KVAutoSaveDocumentRef : public KVAutoSaveDocument {
public:
    explicit KVAutoSaveDocumentRef(KVDocument& document) : mDocument(document) {}
    bool IsModified() const override { return mDocument.IsModified(); }
    std::string GetFileName() const override { return mDocument.GetFileName(); }
    void ShowStatusText(const std::string& text) override { mDocument.ShowStatusText(KVString(text)); }
    void HideStatusText() override { mDocument.HideStatusText(); }
    void SaveWithCommand() override { mDocument.SaveWithCommand(); }

private:
    // A plain reference: the shared pointer in the list keeps only this adapter alive, so the
    // adapter must not be used after its document is destroyed.
    KVDocument& mDocument;
};

}  // namespace

KVAutoSaveHost::DocumentList KVAutoSaveHost::GetDocuments() const {
    DocumentList documents;
    for (KVDocument* document : KVDocument::GetDocumentList()) {
        // Null entries and documents already closed are left out, so the result can be shorter
        // than the source list or empty.
        if (document && !document->IsClosed()) {
            documents.push_back(std::make_shared<KVAutoSaveDocumentRef>(*document));
        }
    }
    return documents;
}
