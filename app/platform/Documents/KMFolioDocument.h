#pragma once
// KMFolioDocument: the platform document of every document whose content is a text object.

#include <memory>

#include "Common/Notify/KVObserver.h"
#include "platform/Document/KMDocument.h"

class KMDocumentWindowController;
class KVFolioDocument;

// Sits between the application document that owns it and the core document it owns; makes the
// window controller and the window object of its kind. Closing its window, and its end, tell the
// rest of the program that the window is gone ("document window deactivated"). Main thread only.
class KMFolioDocument : public KMDocument, public KVObserver {
public:
    // Posted (without sender) around a save of a document to its file.
    static constexpr const char* kBeingSavedNotification = "document is being saved";
    static constexpr const char* kWillSaveNotification = "document will save";

    explicit KMFolioDocument(KMNSDocument* owner);
    // Posts "document window deactivated" (no sender without a window) and drops every
    // notification registration of the core document and of this document.
    ~KMFolioDocument() override;

    // Follows nothing.
    void Notify(const KVNotification& notification) override;

    // Posts "document window deactivated", then closes the application document.
    void CloseWindow() override;
    // Closes the window unless the core document refuses.
    void Close() override;
    // Writes the copy, then keeps a backup under the file's name.
    bool SaveCopy(const KVFileSpec& spec) override;

    // The core document as a text document; null when there is none or it is another kind.
    virtual KVFolioDocument* GetFolioDocument() const;

    // The window controller made for a document that had none, until the application document
    // takes it; null once taken or when a previous controller was reused.
    std::unique_ptr<KMDocumentWindowController> TakeWindowController();

protected:
    // Keeps the controller made for this document until the application document takes it.
    KMDocumentWindowController& AdoptWindowController(std::unique_ptr<KMDocumentWindowController> made);
    // The application document's first window controller; null without one.
    KMDocumentWindowController* FindExistingController() const;

private:
    void PostWindowDeactivated() const;

    std::unique_ptr<KMDocumentWindowController> mPendingController;
};
