#pragma once
// KVDocumentDelegate: an object that may veto or observe some of a document's actions.
#include <string>

class KVDocument;
class KVWindowState;

// Installed on a document while a shared editing session runs (the collaboration controller).
// The document keeps a plain pointer; the delegate removes itself before it goes.
class KVDocumentDelegate {
public:
    virtual ~KVDocumentDelegate() = default;

    // After the document's window title was set to `title`.
    virtual void DocumentTitleChanged(KVDocument& document, const std::string& title) = 0;
    // Asked by KVDocument::CanClose.
    virtual bool CanCloseDocument(KVDocument& document) = 0;
    // Not called by the document: sets the answer of AllowWindowStateChange.
    virtual void SetAllowWindowStateChange(bool allow) = 0;
    // Asked before a stored window state is applied; false skips it.
    virtual bool AllowWindowStateChange(KVDocument& document, const KVWindowState& state) = 0;
    // Asked first by KVDocument::IsModified; false makes the document report it is not modified.
    virtual bool ShouldReportModified(KVDocument& document) = 0;
};
