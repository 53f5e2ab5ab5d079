/*
 * Forwards document operations to the attached platform document and keeps the list of live
 * documents. Window, file and print calls go through the platform document: some throw without
 * one, while queries such as GetFileSpec, GetWindow and IsModified answer an empty value. Save As
 * and Export gather their formats, then share one path through RunSaveFlow and SaveAs to the modal
 * dialog. An optional delegate is asked before closing, applying a window state or reporting
 * changes. Calls that may close the document or run a dialog first take a shared reference to it.
 */
#include "Common/Document/KVDocument.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Document/KVDocumentDelegate.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Document/KVNullSaveAsFormat.h"
#include "Common/Document/KVPlatformDocument.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Files/KVFileSpecImp.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintSettingsScope.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

// Whether the file at `spec` exists and can be opened for reading.
bool CanOpenAgain(const KVFileSpec& spec) {
    if (spec.IsEmpty() || !spec.Exists()) {
        return false;
    }
    // Existing is not enough: opening also catches a file that may not be read. The stream closes
    // itself on return.
    std::ifstream in(spec.GetPath(), std::ios::binary);
    return in.is_open();
}

}  // namespace

KVDocument::KVDocument() : KVDocument(nullptr) {}

KVDocument::KVDocument(KVPlatformDocument* platformDocument) : mUserData(KVUserDataCollection::Create()) {
    Attach(platformDocument);
}

KVDocument::~KVDocument() {
    // The list holds plain pointers, so a destroyed document must take itself out or leave a
    // dangling entry.
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<KVDocument*>& KVDocument::List() {
    // Built on first use, so a document made during static initialization still finds a
    // constructed list.
    static std::vector<KVDocument*> list;
    return list;
}

const std::vector<KVDocument*>& KVDocument::GetDocumentList() {
    return List();
}

void KVDocument::Attach(KVPlatformDocument* platformDocument) {
    mPlatformDocument = platformDocument;
    auto& list = List();
    // Removing the old entry first keeps each document listed once. With A, B, C listed, attaching
    // A again gives B, C, A.
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        list.erase(it);
    }
    list.push_back(this);
}

void KVDocument::PlatformDocumentDestroyed(KVPlatformDocument* platformDocument) {
    mClosed = true;
    // A document may already be attached to another platform document; that newer pointer must
    // stay, though the document is marked closed either way.
    if (mPlatformDocument == platformDocument) {
        mPlatformDocument = nullptr;
    }
}

// For operations that cannot go on without a platform document; the exception replaces a null
// dereference.
KVPlatformDocument& KVDocument::RequirePlatformDocument() const {
    if (!mPlatformDocument) {
        throw KVException("The document has no platform document", 0);
    }
    return *mPlatformDocument;
}

void KVDocument::SetModified(bool modified) {
    if (!mPlatformDocument) {
        return;
    }
    // Posted before the platform document receives the new flag, and also when the flag is
    // cleared.
    KVNotificationCenter::GetInstance().PostNotification(kMarkedDirtyNotification);
    mPlatformDocument->SetModified(modified);
}

bool KVDocument::IsModified() {
    // The delegate can only hide changes: when it agrees to report, the platform document still
    // decides.
    if (mDelegate && !mDelegate->ShouldReportModified(*this)) {
        return false;
    }
    return mPlatformDocument && mPlatformDocument->IsModified();
}

void KVDocument::InvalidateWindow() {
    RequirePlatformDocument().InvalidateWindow();
}

void KVDocument::SaveToFile(const KVFileSpec& spec, LockedFilePolicy policy) {
    KVPlatformDocument& platform = RequirePlatformDocument();
    // The platform document writes only into the temporary file handed to the callback; KVSafeSave
    // handles the replacement of the target.
    KVSafeSave::Write(
        spec, [&platform](KVFile& temporary) { platform.WriteToFile(temporary); },
        policy == kReplaceLockedFile);
}

bool KVDocument::SaveAs(const std::vector<KVSaveAsFormat>& formats, const std::string& defaultName,
                        const std::string& title, bool flag) {
    KVDocumentSaveAsDialog::Request request;
    request.document = this;
    // Both vectors are filled in the same pass, so one index means the same format in each.
    for (const KVSaveAsFormat& format : formats) {
        request.descriptions.push_back(format.GetDescription());
        request.extensions.push_back(format.GetExtension());
    }
    request.title = title;
    request.defaultName = defaultName;
    std::unique_ptr<KVDocumentSaveAsDialog> dialog = KVDocumentSaveAsDialog::Create(request);
    return dialog->RunModal(flag);
}

bool KVDocument::RunSaveFlow(const std::vector<KVSaveAsFormat>& formats, const std::string& defaultName,
                             const std::string& title, bool flag) {
    // Must be a named object: it lasts until SaveAs has returned, whereas an unnamed temporary
    // would end before the dialog ran. Without a platform document this throws before any dialog
    // appears.
    const KVPrintSettingsScope wholeDocument(RequirePlatformDocument().GetPrintSpec());
    return SaveAs(formats, defaultName, title, flag);
}

bool KVDocument::Export() {
    // Holds the document through the modal dialog. For a document not owned by a shared pointer,
    // lock() gives null and nothing is held.
    std::shared_ptr<KVDocument> keep = weak_from_this().lock();
    return RunSaveFlow(GetExportFormats(), GetDefaultFileName(), "Export", true);
}

bool KVDocument::RunSaveAsFlow() {
    std::shared_ptr<KVDocument> keep = weak_from_this().lock();
    return RunSaveFlow(GetSaveAsFormats(), std::string(), std::string(), false);
}

void KVDocument::Revert() {
    // Closing may release the last other owner of the document: keep it alive for the call.
    std::shared_ptr<KVDocument> keep = weak_from_this().lock();
    // Copied before closing, because GetFileSpec answers an empty spec once the platform document
    // has detached.
    KVFileSpec spec = GetFileSpec();
    // Checked before Close, since after it the edits could not be kept.
    if (!CanOpenAgain(spec)) {
        KVDialogUtils::Alert("The document could not be reverted because its file cannot be opened.",
                             spec.IsEmpty() ? std::string() : spec.GetPath(),
                             KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(0), GetWindow());
        return;
    }
    RequirePlatformDocument().Close();
    mClosed = true;
    if (KVApp* app = KVApp::GetApp()) {
        app->OpenWorkspaceEntry(spec);
    }
}

KVCommand KVDocument::CreateCommand(int) {
    return KVCommand();
}

KVFileSpec KVDocument::GetFileSpec() {
    return mPlatformDocument ? mPlatformDocument->GetFileSpec() : KVFileSpec();
}

KVSaveAsFormat KVDocument::GetSaveAsFormat(const std::string&) {
    // The null format stands for "no such format", so callers always get an object; document kinds
    // override this.
    return KVSaveAsFormat(std::make_unique<KVNullSaveAsFormat>());
}

KVSaveAsFormat KVDocument::GetExportFormat(const std::string&) {
    return KVSaveAsFormat(std::make_unique<KVNullSaveAsFormat>());
}

bool KVDocument::CanClose() {
    return !mDelegate || mDelegate->CanCloseDocument(*this);
}

std::string KVDocument::GetWindowTitle(int mode) {
    return RequirePlatformDocument().GetWindowTitle(mode);
}

std::string KVDocument::GetTitle(int mode) {
    std::string title = GetWindowTitle(mode);
    if (mode != 1) {
        return title;
    }
    // Only the last dot counts: "Plan.v2.txt" gives "Plan.v2", "Plan" stays whole, and ".txt"
    // gives an empty string.
    const std::size_t dot = title.rfind('.');
    return dot == std::string::npos ? title : title.substr(0, dot);
}

void KVDocument::SetWindowTitle(const std::string& title) {
    RequirePlatformDocument().SetWindowTitle(title);
    if (mDelegate) {
        mDelegate->DocumentTitleChanged(*this, title);
    }
}

std::string KVDocument::GetFileName() {
    KVFileSpec spec = GetFileSpec();
    // A spec may name a file that has since been moved or deleted; the window title is used then.
    if (!spec.IsEmpty() && spec.Exists()) {
        return spec.GetFileName();
    }
    return GetWindowTitle(0);
}

bool KVDocument::HasFile() {
    return RequirePlatformDocument().HasFile();
}

bool KVDocument::Save() {
    return RequirePlatformDocument().Save();
}

void KVDocument::SaveWithCommand() {
    RequirePlatformDocument().SaveWithCommand();
}

void KVDocument::ShowStatusText(const KVString& text) {
    RequirePlatformDocument().ShowStatusText(text);
}

void KVDocument::HideStatusText() {
    RequirePlatformDocument().HideStatusText();
}

KVWindow* KVDocument::GetWindow() {
    return mPlatformDocument ? mPlatformDocument->GetWindow() : nullptr;
}

KVWindowState KVDocument::GetWindowState() {
    return mPlatformDocument ? mPlatformDocument->GetWindowState() : KVWindowState();
}

void KVDocument::ApplyWindowState(const KVWindowState& state) {
    if (!mPlatformDocument) {
        return;
    }
    // Asked only when a platform document exists, so a refusal always concerns a state that would
    // have been applied.
    if (mDelegate && !mDelegate->AllowWindowStateChange(*this, state)) {
        return;
    }
    mPlatformDocument->ApplyWindowState(state);
}

KVPrintSpec KVDocument::GetPrintSpec() {
    return RequirePlatformDocument().GetPrintSpec();
}

void KVDocument::Close() {
    // The platform document may drop the last other owner while it closes.
    std::shared_ptr<KVDocument> keep = weak_from_this().lock();
    RequirePlatformDocument().Close();
    // Writes a member after the platform document has closed, which is why the reference above
    // must outlive this line. If Close throws, the flag stays unchanged.
    mClosed = true;
}
