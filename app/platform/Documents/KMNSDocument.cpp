#include "app/platform/Documents/KMNSDocument.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVPendingSave.h"
#include "Common/Files/KVSafeSave.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressIndeterminate.h"
#include "Common/UI/KVProgressMessages.h"
#include "aids/Alerts/KVDocumentAlerts.h"
#include "app/Documents/KVUntitledName.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "platform/UI/KMSaveAsViewController.h"
#include "platform/UI/KMSavePanel.h"
#include "platform/UI/KMUndoActions.h"
#include "script/Document/KVSPDocument.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

using KVUntitledName::kUntitled;
constexpr const char* kSaveAsTitle = "Save As";

// The last path component of a path; empty for an empty path.
std::string LastPathComponent(const std::string& path) {
    return path.empty() ? std::string() : QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

// Sets a screenplay's template flag for the scope and puts the old value back at its end, also
// when the write in between throws.
class StTemplateFlag {
public:
    explicit StTemplateFlag(KVSPDocument* document) : mDocument(document) {
        if (!mDocument) return;
        mWas = mDocument->IsTemplate();
        mDocument->SetTemplate(true);
    }
    ~StTemplateFlag() {
        if (mDocument) mDocument->SetTemplate(mWas);
    }
    StTemplateFlag(const StTemplateFlag&) = delete;
    StTemplateFlag& operator=(const StTemplateFlag&) = delete;

private:
    KVSPDocument* mDocument;
    bool mWas = false;
};

// Clears the path being written when the write ends, however it ends.
class StWriteToURL {
public:
    StWriteToURL(std::string& target, const std::string& path) : mTarget(target) { mTarget = path; }
    ~StWriteToURL() { mTarget.clear(); }
    StWriteToURL(const StWriteToURL&) = delete;
    StWriteToURL& operator=(const StWriteToURL&) = delete;

private:
    std::string& mTarget;
};

// Runs a write of the type, telling a failure by the error where given: a full disk by its own
// code, any other failure of the native type as a failed save. An assertion passes through.
bool RunWrite(bool native, KMDocumentError* error, const std::function<bool()>& write) {
    try {
        return write();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVDiskFullException&) {
        if (error) *error = {KMDocumentError::kSaveErrorDomain, KMDocumentError::kDiskFullCode};
    } catch (const std::exception&) {
        if (native && error) *error = {KMDocumentError::kSaveErrorDomain, KMDocumentError::kSaveErrorCode};
    }
    return false;
}

}  // namespace

// What a save that finishes on the save thread took: the platform document and its modified
// count when it took the content, and the file.
struct KMNSDocument::PendingSave {
    std::shared_ptr<KVPendingSave> save;
    std::weak_ptr<KMDocument> document;
    std::uint64_t modifiedCount = 0;
    std::string path;
};

KMNSDocument::KMNSDocument() = default;

KMNSDocument::~KMNSDocument() {
    FinishPendingSave();
    // The windows go before the platform document whose text they show.
    mWindowControllers.clear();
    SetMacDocument(nullptr);
}

bool KMNSDocument::InitWithType() {
    const std::string url = KMKorvelDocumentFactory::GetInstance().GetDefaultTemplateURL();
    if (url.empty() || !InitWithContentsOfURL(url, KVDocumentTypes::kScreenplayTemplate)) return false;
    // The new document is untitled and has no type of its own.
    mFileURL.clear();
    mFileType.clear();
    return true;
}

namespace {

// The file's bytes, read piece by piece up to the largest document the readers take; false when
// the file is larger, told by its size before any of it is read or, whatever size it said it
// had, as it goes on past the largest; the user has then been told.
bool ReadBounded(QFile& file, std::string& data) {
    const auto refuse = [&file] {
        KVDialogUtils::Alert(
            "The document \"" + QFileInfo(file).fileName().toStdString() + "\" could not be opened.",
            KMDocumentController::kTooLargeFileText, KVDialogUtils::kAlertKindWarning);
        return false;
    };
    if (!file.isSequential()) {
        if (static_cast<std::uint64_t>(file.size()) > KVXMLFactory::kMaxDocumentBytes) return refuse();
        // Held once: a file of known size gets its room at the start.
        data.reserve(static_cast<std::size_t>(file.size()));
    }
    constexpr qint64 kPiece = qint64{1} << 20;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(kPiece);
        if (piece.isEmpty()) break;
        if (data.size() + static_cast<std::size_t>(piece.size()) > KVXMLFactory::kMaxDocumentBytes)
            return refuse();
        data.append(piece.constData(), static_cast<std::size_t>(piece.size()));
    }
    return true;
}

}  // namespace

bool KMNSDocument::InitWithContentsOfURL(const std::string& path, const std::string& type) {
    std::string data;
    {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) return false;
        if (!ReadBounded(file, data)) return false;
    }
    mFileURL = path;
    mFileType = type;
    return ReadFromData(data, type);
}

std::shared_ptr<KMDocument> KMNSDocument::CreateFromData(const std::string& data, const std::string& type) {
    try {
        return KMKorvelDocumentFactory::GetInstance().CreateDocument(
            *this, data, KVDocumentTypes::PreferredExtension(type), GetDisplayName());
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool KMNSDocument::ReadFromData(const std::string& data, const std::string& type) {
    SetMacDocument(CreateFromData(data, type));
    if (!mKMDocument) return false;
    FinishReading(type);
    return true;
}

void KMNSDocument::FinishReading(const std::string& type) {
    if (!KVDocumentTypes::IsNativeType(type)) {
        mFileType = type;
        SetUniqueDisplayName(GetDisplayName());
        SetFileURL({});
    }
    mUndoManager = std::make_unique<KMUndoActions>();
    mUndoManager->SetUndoMgr(mKMDocument->GetCoreDocument());
    KVNotificationCenter::GetInstance().PostNotification(KMCommandValidation::kActiveDocumentChanged);
}

void KMNSDocument::SetMacDocument(std::shared_ptr<KMDocument> document) {
    // The undo actions drive the old core document: they let go of it before it may go.
    mUndoManager.reset();
    mKMDocument = std::move(document);
    if (mKMDocument) mKMDocument->SetNSDocument(this);
}

std::optional<std::string> KMNSDocument::DataOfType(const std::string& type, KMDocumentError* error) {
    if (!KVDocumentTypes::IsNativeType(type)) return WriteNonNativeType(type);
    std::optional<std::string> data = WriteNativeType();
    if (!data && error) *error = {KMDocumentError::kSaveErrorDomain, KMDocumentError::kSaveErrorCode};
    return data;
}

std::optional<std::string> KMNSDocument::WriteNativeType() {
    // A document without content has nothing to write: never an empty file over a good one.
    if (!mKMDocument) return std::nullopt;
    try {
        return KMKorvelDocumentFactory::GetInstance().WriteDocument(mKMDocument.get());
    } catch (const KVAssert&) {
        throw;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> KMNSDocument::WriteNonNativeType(const std::string& type) {
    RecordExportEvent(type);
    if (!mKMDocument) return std::nullopt;
    if (KVDocumentTypes::IsScreenplayTemplate(type)) {
        StTemplateFlag flag(dynamic_cast<KVSPDocument*>(mKMDocument->GetCoreDocument()));
        return KMKorvelDocumentFactory::GetInstance().WriteDocument(mKMDocument.get());
    }
    // The exporters of the other types are not part of this build: nothing is written.
    return std::nullopt;
}

bool KMNSDocument::WriteSafelyToURL(const std::string& path, const std::string& type, SaveOperation operation,
                                    KMDocumentError* error) {
    FinishPendingSave();
    StWriteToURL writing(mWriteToURL, path);
    const bool written = RunWrite(KVDocumentTypes::IsNativeType(type), error, [&] {
        const std::optional<std::string> data = DataOfType(type, error);
        if (!data) return false;
        KVSafeSave::WriteBytes(KVFileSpec(path), *data);
        return true;
    });
    if (!written) return false;
    if (operation != SaveOperation::kSaveTo) NoteSavedFile(path);
    return true;
}

void KMNSDocument::NoteSavedFile(const std::string& path) {
    StWriteToURL writing(mWriteToURL, path);
    KMDocumentController::GetShared().NoteNewRecentDocumentURL(path);
    if (mKMDocument) mKMDocument->BackupFile(LastPathComponent(path));
}

bool KMNSDocument::StartOwnFileSave() {
    auto pending = std::make_shared<PendingSave>();
    pending->document = mKMDocument;
    pending->modifiedCount = mKMDocument->GetModifiedCount();
    pending->path = mFileURL;
    // Once the save thread is done, the outcome is taken on the main thread; a document gone by
    // then took it when it closed.
    const std::weak_ptr<PendingSave> weak = pending;
    KVPendingSave::Finished finished = [this, weak] {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application) return;
        QMetaObject::invokeMethod(
            application,
            [this, weak] {
                const std::shared_ptr<PendingSave> still = weak.lock();
                if (still && still == mPendingSave) FinishPendingSave();
            },
            Qt::QueuedConnection);
    };
    KMDocumentError error;
    const bool started = RunWrite(true, &error, [&] {
        StWriteToURL writing(mWriteToURL, mFileURL);
        pending->save = KMKorvelDocumentFactory::GetInstance().WriteDocumentLater(
            mKMDocument.get(), KVFileSpec(mFileURL), std::move(finished));
        if (!pending->save) error = {KMDocumentError::kSaveErrorDomain, KMDocumentError::kSaveErrorCode};
        return pending->save != nullptr;
    });
    if (!started) {
        ReportSaveFailure(error, GetDisplayName());
        return false;
    }
    mPendingSave = std::move(pending);
    return true;
}

bool KMNSDocument::FinishPendingSave() {
    if (!mPendingSave) return true;
    const std::shared_ptr<PendingSave> pending = std::move(mPendingSave);
    mPendingSave.reset();
    KMDocumentError error;
    if (!RunWrite(true, &error, [&pending] {
            pending->save->Wait();
            return true;
        })) {
        ReportSaveFailure(error, GetDisplayName());
        return false;
    }
    NoteSavedFile(pending->path);
    // An edit since the save took its content keeps the document modified.
    if (mKMDocument && mKMDocument == pending->document.lock() &&
        mKMDocument->GetModifiedCount() == pending->modifiedCount)
        mKMDocument->GetCoreDocument()->SetModified(false);
    return true;
}

bool KMNSDocument::RevertDocumentToSaved() {
    KVUsageAnalytics::TrackEvent("Revert", "", "");
    FinishPendingSave();
    if (mFileURL.empty()) return false;
    return RevertToContentsOfURL(mFileURL, mFileType.empty() ? KVDocumentTypes::kNative : mFileType);
}

bool KMNSDocument::RevertToContentsOfURL(const std::string& path, const std::string& type) {
    KMDocumentWindowController* controller = GetFirstWindowController();
    QWidget* window = controller ? controller->GetWindow() : nullptr;
    if (window) {
        if (window->isFullScreen()) window->showNormal();
        window->hide();
    }
    const bool reverted = [&] {
        KVProgressIndeterminate progress("Reverting " + LastPathComponent(path), std::string());
        return ReadAgain(path, type);
    }();
    KVNotificationCenter::GetInstance().PostNotification(KVProgressMessages::kStopProgress);
    if (window) {
        // The document is shown again also when it kept its content: it is still open.
        window->show();
        window->raise();
        window->activateWindow();
    }
    return reverted;
}

bool KMNSDocument::ReadAgain(const std::string& path, const std::string& type) {
    FinishPendingSave();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        KVDialogUtils::Alert(kRevertUnreadableMessage, path, KVDialogUtils::kAlertKindWarning);
        return false;
    }
    std::string data;
    if (!ReadBounded(file, data)) return false;
    // The window's modified mark is the document's: the content read from the file starts
    // unmodified (unless its read says otherwise), and the edits keep theirs when it fails.
    KVDocument* core = mKMDocument ? mKMDocument->GetCoreDocument() : nullptr;
    const bool wasModified = IsModified();
    if (core) core->SetModified(false);
    // The factory tells the user when the data does not read, and gives the window back to the
    // document it keeps.
    std::shared_ptr<KMDocument> made = CreateFromData(data, type);
    if (!made) {
        if (core) core->SetModified(wasModified);
        return false;
    }
    SetMacDocument(std::move(made));
    FinishReading(type);
    SynchronizeWindowTitles();
    return true;
}

std::vector<std::string> KMNSDocument::WritableTypesForSaveOperation(SaveOperation) {
    return KVDocumentTypes::WritableTypes();
}

void KMNSDocument::MakeWindowControllers() {
    if (mKMDocument) {
        if (auto controller = KMKorvelDocumentFactory::GetInstance().GetWindowController(*mKMDocument))
            AddWindowController(std::move(controller));
    }
    SynchronizeWindowTitles();
}

void KMNSDocument::AddWindowController(std::unique_ptr<KMDocumentWindowController> controller) {
    // Closing the window closes the document when the document agrees; the document itself goes
    // once the close request has been answered.
    controller->SetCloseHandler([this] {
        if (!CanClose()) return false;
        if (!mClosed && mKMDocument) mKMDocument->CloseWindow();
        return true;
    });
    mWindowControllers.push_back(std::move(controller));
}

void KMNSDocument::ShowWindows() {
    for (const auto& controller : mWindowControllers) controller->ShowWindow();
}

KMDocumentWindowController* KMNSDocument::GetFirstWindowController() const {
    return mWindowControllers.empty() ? nullptr : mWindowControllers.front().get();
}

void KMNSDocument::SynchronizeWindowTitles() {
    for (const auto& controller : mWindowControllers) controller->SynchronizeWindowTitle(GetDisplayName());
}

bool KMNSDocument::CanClose() {
    // A save still finishing decides whether there is anything left to save.
    FinishPendingSave();
    if (mKMDocument && !mKMDocument->CanCloseDocument()) return false;
    if (!IsModified()) return true;
    switch (KMSaveChangesPrompt::GetInstance().AskToSave(GetDisplayName())) {
        case KMSaveChangesPrompt::Answer::kDontSave:
            return true;
        case KMSaveChangesPrompt::Answer::kSave:
            return SaveToOwnFile(Finishing::kBeforeAnswering);
        case KMSaveChangesPrompt::Answer::kCancel:
            break;
    }
    return false;
}

bool KMNSDocument::IsModified() const {
    KVDocument* core = mKMDocument ? mKMDocument->GetCoreDocument() : nullptr;
    return core && core->IsModified();
}

bool KMNSDocument::SaveDocument(Finishing finishing) {
    KVUsageAnalytics::TrackEvent("Save", "", "");
    return SaveToOwnFile(finishing);
}

bool KMNSDocument::SaveDocumentAs() {
    KVUsageAnalytics::TrackEvent("Save As", "", "");
    return RunSaveAsPanel();
}

// A full disk says so; the old file was left whole by the safe save.
void KMNSDocument::ReportSaveFailure(const KMDocumentError& error, const std::string& name) {
    if (error.code == KMDocumentError::kDiskFullCode)
        KVDocumentAlerts::ShowDiskFull(name);
    else
        KMSaveChangesPrompt::GetInstance().ReportSaveFailed(name);
}

bool KMNSDocument::SaveToOwnFile(Finishing finishing) {
    if (mFileURL.empty()) return RunSaveAsPanel();
    // The save before, if still finishing, is taken first (its failure reported): saves end in
    // the order they were made.
    FinishPendingSave();
    if (finishing == Finishing::kOnSaveThread && mKMDocument) return StartOwnFileSave();
    KMDocumentError error;
    if (WriteSafelyToURL(mFileURL, KVDocumentTypes::kNative, SaveOperation::kSave, &error)) {
        mKMDocument->GetCoreDocument()->SetModified(false);
        return true;
    }
    ReportSaveFailure(error, GetDisplayName());
    return false;
}

std::string KMNSDocument::GetProposedSaveName() const {
    return mFileURL.empty() ? GetDisplayName() : GetNameOfFile();
}

bool KMNSDocument::RunSaveAsPanel() {
    if (!mKMDocument || !mKMDocument->GetCoreDocument()) return false;
    const std::vector<std::string> types =
        KVDocumentTypes::TypesForSaveOperation(SaveOperation::kSaveAs, KVDocumentTypes::ExportState::kNone,
                                               KVDocumentTypes::ContentKind::kScreenplay);
    std::vector<std::string> descriptions;
    std::vector<std::string> extensions;
    for (const std::string& type : types) {
        descriptions.push_back(KVDocumentTypes::TypeDescription(type));
        extensions.push_back(KVDocumentTypes::PreferredExtension(type));
    }
    const KMDocumentWindowController* controller = GetFirstWindowController();
    KMSavePanel panel(controller ? controller->GetWindow() : nullptr);
    panel.SetTitle(kSaveAsTitle);
    // A document with a file is saved anew beside it unless the user goes elsewhere.
    if (!mFileURL.empty()) panel.setDirectory(QFileInfo(QString::fromStdString(mFileURL)).absolutePath());
    panel.SetDefaultName(GetProposedSaveName());
    panel.SetAllowedFileTypes(extensions);
    KMSaveAsViewController formats(panel);
    formats.InitFileTypesPopup(descriptions, extensions);
    if (!panel.Run()) return false;
    const auto chosen = std::find(descriptions.begin(), descriptions.end(), formats.FileFormat());
    const std::string type =
        chosen == descriptions.end() ? types.front() : types[chosen - descriptions.begin()];
    const std::string path = panel.GetChosenPath();
    KMDocumentError error;
    if (!WriteSafelyToURL(path, type, SaveOperation::kSaveAs, &error)) {
        ReportSaveFailure(error, LastPathComponent(path));
        return false;
    }
    // Only the native type makes the file the document's own; any other was an export.
    if (!KVDocumentTypes::IsNativeType(type)) return true;
    SetFileType(type);
    SetFileURL(path);
    mKMDocument->GetCoreDocument()->SetModified(false);
    return true;
}

void KMNSDocument::Close() {
    FinishPendingSave();
    if (mClosed) return;
    mClosed = true;
    KVUsageAnalytics::TrackEvent("Close", "", "");
    for (const auto& controller : mWindowControllers) {
        controller->SetCloseHandler({});
        controller->GetWindow()->close();
    }
    KMDocumentController& controller = KMDocumentController::GetShared();
    if (controller.Contains(*this)) {
        // The close may come from the window's own close request: the windows, and then the
        // platform document, go with this document once the request has been answered.
        controller.RemoveDocument(*this);
        return;
    }
    mWindowControllers.clear();
    SetMacDocument(nullptr);
}

std::string KMNSDocument::GetDisplayName() const {
    if (!mDocumentTitle.empty()) return mDocumentTitle;
    if (!mFileURL.empty()) return LastPathComponent(mFileURL);
    return kUntitled;
}

void KMNSDocument::SetFileURL(const std::string& path) {
    if (!path.empty()) mDocumentTitle.clear();
    mFileURL = path;
    SynchronizeWindowTitles();
}

std::string KMNSDocument::GetDescription() const {
    if (!mDocumentTitle.empty()) return mDocumentTitle;
    if (!mFileURL.empty()) return LastPathComponent(mFileURL);
    return mKMDocument ? mKMDocument->GetWindowTitle(0) : std::string();
}

std::string KMNSDocument::GetNameOfFile() const {
    if (mFileURL.empty()) return {};
    return QFileInfo(QString::fromStdString(mFileURL)).completeBaseName().toStdString();
}

void KMNSDocument::SetUniqueDisplayName(const std::string& name) {
    SetUntitledName(name, mFileType);
}

void KMNSDocument::SetDocumentTitle(const std::string& name) {
    mDocumentTitle = name;
    SynchronizeWindowTitles();
}

void KMNSDocument::SetUntitledName(const std::string& name, const std::string& type) {
    mDocumentTitle =
        KVUntitledName::UniqueDisplayName(name, type, KMDocumentController::GetShared().GetDisplayNames());
    SynchronizeWindowTitles();
}

void KMNSDocument::RecordExportEvent(const std::string& type) {
    const std::string event = KVDocumentTypes::ExportEventName(type);
    if (!event.empty()) KVUsageAnalytics::TrackEvent(event, "", "");
}
