/*
 * Ties a text document's saving, closing and backups to the application document that owns it.
 * Where there is an owner, the file, the save and the existing window controller come from it;
 * without one, Save and GetFileSpec fall back to KMDocument. SaveCopy and BackupFile both end in
 * BackupSavedFile, which copies the bytes now on disk. A new window controller waits in
 * mPendingController from AdoptWindowController until TakeWindowController hands it over.
 */
#include "app/platform/Documents/KMFolioDocument.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>

#include "Common/Core/KVException.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/Documents/KVDocumentFormats.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Document/KVFolioXMLFile.h"
#include "xml/Document/KVXMLDocument.h"
#include "xml/Document/KVXMLDocumentFactory.h"

namespace {

// The whole content of the file; throws KVException when it cannot be read.
std::string ReadWholeFile(const KVFileSpec& spec) {
    QFile file(QString::fromStdString(spec.GetPath()));
    if (!file.open(QIODevice::ReadOnly)) throw KVException("The saved file cannot be read", 0);
    const QByteArray bytes = file.readAll();
    // readAll returns what it got even when the read broke off, so the error is checked
    // afterwards; otherwise a partial file would pass as the whole backup.
    if (file.error() != QFileDevice::NoError) throw KVException("The saved file cannot be read", 0);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

KMFolioDocument::KMFolioDocument(KMNSDocument* owner) : KMDocument(owner) {}

KMFolioDocument::~KMFolioDocument() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // During destruction the virtual call stops at this class's own version. A document closed
    // through CloseWindow has posted the notification once already, so observers have to bear it
    // twice.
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
    if (saved) BackupSavedFile(spec);
    return saved;
}

void KMFolioDocument::BackupFile(const std::string& fileName) {
    KMNSDocument* owner = GetNSDocument();
    if (!owner || owner->GetWriteToURL().empty()) return;
    const KVFileSpec saved(owner->GetWriteToURL());
    // The name only confirms the write: the path copied is the owner's, and another name does
    // nothing.
    if (saved.GetFileName() == fileName) BackupSavedFile(saved);
}

void KMFolioDocument::BackupSavedFile(const KVFileSpec& saved) {
    if (!KVBackupUtils::IsBackupActive() || !GetCoreDocument()) return;
    // The lambda reads the saved file before WriteBytes is called, so a file that cannot be read
    // throws before the backup target is written.
    KVBackupUtils::BackupDocument(
        [&saved](const KVFileSpec& target) { KVSafeSave::WriteBytes(target, ReadWholeFile(saved)); },
        saved.GetFileName());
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
    // An owner without a file gives an empty spec, not the one KMDocument would give.
    return owner->GetFileURL().empty() ? KVFileSpec() : KVFileSpec(owner->GetFileURL());
}

bool KMFolioDocument::HasFile() {
    const KVFileSpec spec = GetFileSpec();
    // A file deleted since the last save counts as none.
    return !spec.IsEmpty() && spec.Exists();
}

std::string KMFolioDocument::GetXMLString() {
    KVFolioDocument* document = GetFolioDocument();
    if (!document) throw KVException("The document has no native form", 0);
    return KVFolioXMLFile::GetXMLString(*document);
}

std::vector<KVSaveAsFormat> KMFolioDocument::GetExportFormats() {
    // dynamic_cast of a null pointer gives null, so a missing core document also ends in the empty
    // list.
    KVDocument* core = GetCoreDocument();
    if (dynamic_cast<KVSPDocument*>(core)) return KVDocumentFormats::GetScriptExportFormats();
    if (dynamic_cast<KVRTDocument*>(core)) return KVDocumentFormats::GetTextExportFormats();
    return {};
}

std::vector<KVSaveAsFormat> KMFolioDocument::GetNativeFormats() {
    KVDocument* core = GetCoreDocument();
    if (dynamic_cast<KVSPDocument*>(core)) return KVDocumentFormats::GetScriptNativeFormats();
    if (dynamic_cast<KVRTDocument*>(core)) return KVDocumentFormats::GetTextNativeFormats();
    return {};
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
    // Replaces, and so destroys, a controller that has not been taken yet. The reference stays
    // valid after TakeWindowController, because only the ownership moves; made must not be null.
    mPendingController = std::move(made);
    return *mPendingController;
}
