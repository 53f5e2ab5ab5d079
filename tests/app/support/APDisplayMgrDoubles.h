#pragma once
// A display manager that answers a front document the test chooses, installed for a scope.

#include <memory>
#include <utility>

#include "Common/Document/KVDocument.h"
#include "app/Windows/KVDisplayMgr.h"

namespace apptest {

// Answers the document it is given as the front one and nothing else (no window, no pane).
class FrontDocumentDisplayMgr : public KVDisplayMgr {
public:
    explicit FrontDocumentDisplayMgr(std::weak_ptr<KVDocument> document) : mDocument(std::move(document)) {}

    KVDisplayPane* GetActiveDisplayPane() const override { return nullptr; }
    KVTextDisplay* GetActiveTextDisplay() const override { return nullptr; }
    KVTextDisplay* GetFocusedTextDisplay() const override { return nullptr; }
    KVFolioDocument* GetCurrentDocument() const override { return nullptr; }
    std::shared_ptr<KVDocument> GetCurrentDocumentPtr() const override { return mDocument.lock(); }
    KVSplitView* GetActiveSplitView() const override { return nullptr; }
    bool IsScriptWindowActive() const override { return false; }
    KVTextDisplay* GetTextDisplayOfDocument(const KVDocument*) const override { return nullptr; }
    void RegisterNotifications(KVNotificationCenter&) override {}

private:
    std::weak_ptr<KVDocument> mDocument;
};

// Installs a FrontDocumentDisplayMgr for its lifetime; the display manager's storage is empty
// again afterwards.
class ScopedFrontDocument {
public:
    explicit ScopedFrontDocument(std::weak_ptr<KVDocument> document) {
        KVDisplayMgr::SetInstance(std::make_unique<FrontDocumentDisplayMgr>(std::move(document)));
    }
    ~ScopedFrontDocument() { KVDisplayMgr::Reset(); }
    ScopedFrontDocument(const ScopedFrontDocument&) = delete;
    ScopedFrontDocument& operator=(const ScopedFrontDocument&) = delete;
};

}  // namespace apptest
