#pragma once
// KMFolioDocument: the platform document of every document whose content is a text object.

#include <memory>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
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
    static constexpr const char* kBeingSavedNotification = KVNotificationNames::kDocumentBeingSaved;
    static constexpr const char* kWillSaveNotification = KVNotificationNames::kDocumentWillSave;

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
    // Writes the copy, then keeps a backup of it.
    bool SaveCopy(const KVFileSpec& spec) override;
    // After the application document wrote the file of that name: a backup of the file written
    // (see BackupSavedFile). Nothing without a write under way.
    void BackupFile(const std::string& fileName) override;
    // The core document's own save (automatic saving among others) is the application
    // document's native save, which tells the user when it fails; false, without a word, for an
    // application document without a file. A document kept only as data saves as the platform
    // document does.
    bool Save() override;
    // The application document's file; the platform document's own without one.
    KVFileSpec GetFileSpec() override;
    bool HasFile() override;
    // The native XML text of the core document, made by the XML document of its kind; throws
    // when it cannot be made (never a partial text).
    std::string GetXMLString() override;

    // The lists of the core document's kind: the screenplay's or the rich text's (none for
    // another kind).
    std::vector<KVSaveAsFormat> GetExportFormats() override;
    std::vector<KVSaveAsFormat> GetNativeFormats() override;

    // After a read that took over the application document's window controller failed: takes
    // the controller back and makes this document's window object again. Nothing for a document
    // without an application document or controller.
    virtual void RemakeWindow() {}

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
    // When backups are on and there is a core document: a dated copy of the file just saved, the
    // same bytes, in the backup folder (see KVBackupUtils). Copying the saved file, rather than
    // writing the document again, keeps the backup equal to the save and tells the document's
    // observers of one save only.
    void BackupSavedFile(const KVFileSpec& saved);

    std::unique_ptr<KMDocumentWindowController> mPendingController;
};
