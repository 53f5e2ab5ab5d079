#include "app/platform/Documents/KMFolioDocument.h"

#include "Common/Core/KVException.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

KMFolioDocument::KMFolioDocument(KMNSDocument* owner) : KMDocument(owner) {}

KMFolioDocument::~KMFolioDocument() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    if (GetFolioDocument()) {
        PostWindowDeactivated();
        if (auto* observer = dynamic_cast<KVObserver*>(GetCoreDocument())) center.RemoveObserver(observer);
    }
    center.RemoveObserver(this);
}

void KMFolioDocument::Notify(const KVNotification&) {}

void KMFolioDocument::PostWindowDeactivated() const {
    KMDocumentWindow* window = GetDocumentWindow();
    KVNotificationCenter::GetInstance().PostNotification(KMDocumentWindow::kDeactivatedNotification,
                                                         window ? window->GetSubjectSender() : nullptr);
}

void KMFolioDocument::CloseWindow() {
    PostWindowDeactivated();
    if (KMNSDocument* owner = GetNSDocument()) owner->Close();
}

void KMFolioDocument::Close() {
    if (CanCloseDocument()) CloseWindow();
}

bool KMFolioDocument::SaveCopy(const KVFileSpec& spec) {
    const bool saved = KMDocument::SaveCopy(spec);
    if (saved) BackupFile(spec.GetFileName());
    return saved;
}

void KMFolioDocument::BackupFile(const std::string& fileName) {
    if (!KVBackupUtils::IsBackupActive() || !GetCoreDocument()) return;
    KVBackupUtils::BackupDocument(
        [this](const KVFileSpec& target) {
            const std::optional<std::string> text =
                KMKorvelDocumentFactory::GetInstance().WriteDocument(this);
            if (!text) throw KVException("The document has no native text", 0);
            KVSafeSave::WriteBytes(target, *text);
        },
        fileName);
}

bool KMFolioDocument::Save() {
    KMNSDocument* owner = GetNSDocument();
    if (!owner) return KMDocument::Save();
    // A document without a file is saved only when the user names one, never in passing.
    return !owner->GetFileURL().empty() && owner->SaveDocument();
}

KVFileSpec KMFolioDocument::GetFileSpec() {
    KMNSDocument* owner = GetNSDocument();
    if (!owner) return KMDocument::GetFileSpec();
    return owner->GetFileURL().empty() ? KVFileSpec() : KVFileSpec(owner->GetFileURL());
}

bool KMFolioDocument::HasFile() {
    const KVFileSpec spec = GetFileSpec();
    return !spec.IsEmpty() && spec.Exists();
}

std::string KMFolioDocument::GetXMLString() {
    KVFolioDocument* document = GetFolioDocument();
    if (!document) throw KVException("The document has no native form", 0);
    return KVFolioXMLFile::GetXMLString(*document);
}

KVFolioDocument* KMFolioDocument::GetFolioDocument() const {
    return dynamic_cast<KVFolioDocument*>(GetCoreDocument());
}

std::unique_ptr<KMDocumentWindowController> KMFolioDocument::TakeWindowController() {
    return std::move(mPendingController);
}

KMDocumentWindowController* KMFolioDocument::FindExistingController() const {
    KMNSDocument* owner = GetNSDocument();
    return owner ? owner->GetFirstWindowController() : nullptr;
}

KMDocumentWindowController& KMFolioDocument::AdoptWindowController(
    std::unique_ptr<KMDocumentWindowController> made) {
    mPendingController = std::move(made);
    return *mPendingController;
}
