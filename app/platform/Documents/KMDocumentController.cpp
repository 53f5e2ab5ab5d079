/*
 * Holds the list of open documents and runs file opens one at a time. An open goes from
 * OpenDocumentWithContentsOfURL to OpenNow, which looks for the file among the open documents and
 * otherwise checks it with OpenableType and reads it with ReadDocument. While mOpening is up,
 * further requests land in mPendingOpens, and RunPendingOpens works them off once the running open
 * has lowered it. Closing goes in two steps, from mDocuments to mRemoved and from there to
 * destruction, so a pointer to a document outlives its removal until DestroyRemoved runs.
 */
#include "app/platform/Documents/KMDocumentController.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogUtils.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/platform/Documents/KMFolioDocument.h"
#include "app/platform/Documents/KMFreedMemory.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMOpenPanel.h"
#include "app/platform/Documents/KMRecentDocuments.h"
#include "platform/UI/KMProgressDialog.h"
#include "xml/Cursor/KVXMLFactory.h"

namespace {

// Marks an open as running for its scope, however it ends.
class StOpening {
public:
    explicit StOpening(bool& opening) : mOpening(opening) { mOpening = true; }
    // Lowers the flag instead of restoring its earlier value, so two scopes over one flag must not
    // nest: the inner one would end the outer one early. Both places that make one test mOpening
    // first.
    ~StOpening() { mOpening = false; }
    StOpening(const StOpening&) = delete;
    StOpening& operator=(const StOpening&) = delete;

private:
    bool& mOpening;
};

QString QPath(const std::string& path) {
    return QString::fromStdString(path);
}

void ReportNotOpened(const QFileInfo& file, const char* reason) {
    KVDialogUtils::Alert("The document \"" + file.fileName().toStdString() + "\" could not be opened.",
                         reason, KVDialogUtils::kAlertKindWarning);
}

}  // namespace

// Defined here because the header only declares KMNSDocument, and destroying the unique_ptr lists
// needs the complete type.
KMDocumentController::~KMDocumentController() = default;

KMDocumentController& KMDocumentController::GetShared() {
    static KMDocumentController controller;
    return controller;
}

KMNSDocument& KMDocumentController::AddDocument(std::unique_ptr<KMNSDocument> document) {
    mDocuments.push_back(std::move(document));
    return *mDocuments.back();
}

void KMDocumentController::RemoveDocument(KMNSDocument& document) {
    auto found = std::find_if(mDocuments.begin(), mDocuments.end(),
                              [&document](const auto& held) { return held.get() == &document; });
    if (found == mDocuments.end()) return;
    // Moved out before the erase, which would otherwise destroy the document while the code that
    // closed it may still be using it; erase then drops only the empty pointer.
    mRemoved.push_back(std::move(*found));
    mDocuments.erase(found);
    if (!QCoreApplication::instance()) {
        DestroyRemoved();
        return;
    }
    // Several removals in one turn start several timers: the first destroys them all, and the
    // later ones find mRemoved empty.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] { DestroyRemoved(); });
}

void KMDocumentController::DestroyRemoved() {
    // A document's end may close another: take the list first.
    auto removed = std::move(mRemoved);
    mRemoved.clear();
    const bool destroyed = !removed.empty();
    removed.clear();
    if (destroyed) mFreedMemory.ReturnNow();
}

void KMDocumentController::CloseAllDocuments() {
    // Walks the copy made by GetDocuments, since a Close that removes its document would shift
    // mDocuments under the loop.
    for (KMNSDocument* document : GetDocuments()) document->Close();
    DestroyRemoved();
}

std::vector<KMNSDocument*> KMDocumentController::GetDocuments() const {
    std::vector<KMNSDocument*> documents;
    for (const auto& document : mDocuments) documents.push_back(document.get());
    return documents;
}

std::vector<KMNSDocument*> KMDocumentController::GetOrderedDocuments() const {
    std::vector<KMNSDocument*> documents = GetDocuments();
    std::reverse(documents.begin(), documents.end());
    return documents;
}

std::vector<std::string> KMDocumentController::GetDisplayNames() const {
    std::vector<std::string> names;
    for (const auto& document : mDocuments) names.push_back(document->GetDisplayName());
    return names;
}

bool KMDocumentController::Contains(const KMNSDocument& document) const {
    return std::any_of(mDocuments.begin(), mDocuments.end(),
                       [&document](const auto& held) { return held.get() == &document; });
}

KMNSDocument* KMDocumentController::DocumentForURL(const std::string& path) const {
    // Canonical paths resolve links and dot parts, so one file reached by two paths compares
    // equal. Qt gives an empty string for a file that does not exist; without the early return a
    // missing path would match an open document whose own file has been deleted.
    const QString wanted = QFileInfo(QPath(path)).canonicalFilePath();
    if (wanted.isEmpty()) return nullptr;
    for (const auto& document : mDocuments) {
        if (document->IsClosed() || document->GetFileURL().empty()) continue;
        if (QFileInfo(QPath(document->GetFileURL())).canonicalFilePath() == wanted) return document.get();
    }
    return nullptr;
}

void KMDocumentController::OpenDocument() {
    KVUsageAnalytics::TrackEvent(kFileOpenEvent, "", "");
    const std::vector<std::string> paths =
        KMOpenPanel::Run(KMOpenPanel::Selection::kMultiple, KVDocumentTypes::ReadableFileTypes());
    if (paths.empty()) return;
    // The files open once the dialog has gone, each in turn.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, paths] { OpenURLs(paths); }, Qt::QueuedConnection);
}

void KMDocumentController::OpenURLs(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) OpenDocumentWithContentsOfURL(path, Display::kShown);
}

KMNSDocument* KMDocumentController::OpenDocumentWithContentsOfURL(const std::string& path, Display display,
                                                                  CompletionHandler handler) {
    PendingOpen open{path, display, std::move(handler)};
    if (mOpening) {
        // Never re-entered: the running open finishes first.
        mPendingOpens.push_back(std::move(open));
        return nullptr;
    }
    KMNSDocument* document = nullptr;
    {
        StOpening opening(mOpening);
        document = OpenNow(open);
    }
    // Runs after the scope above has ended: with mOpening still up the loop would stop at once and
    // the queue would stay. For example, the handler of A asks for B; B is queued, A's open ends,
    // B opens here, and only then does the caller get A.
    RunPendingOpens();
    // An open that waited may have closed it.
    return document && Contains(*document) ? document : nullptr;
}

void KMDocumentController::RunPendingOpens() {
    while (!mPendingOpens.empty() && !mOpening) {
        // Taken off the queue before it runs, so requests its handler adds line up behind the
        // others and the loop reaches them too.
        const PendingOpen open = std::move(mPendingOpens.front());
        mPendingOpens.pop_front();
        StOpening opening(mOpening);
        OpenNow(open);
    }
}

KMNSDocument* KMDocumentController::OpenNow(const PendingOpen& open) {
    const QFileInfo file(QPath(open.path));
    const std::string absolute = file.absoluteFilePath().toStdString();
    KMNSDocument* document = DocumentForURL(absolute);
    const bool alreadyOpen = document != nullptr;
    if (alreadyOpen) {
        if (open.display == Display::kShown) document->ShowWindows();
    } else if (const std::string type = OpenableType(file); !type.empty()) {
        document = ReadDocument(absolute, type, open.display);
        mFreedMemory.ReturnNow();
        mFreedMemory.Watch();
    }
    // Called on failure too, with null and false, and before the recent list and the notification.
    // mOpening is still up, so a file the handler opens waits.
    if (open.handler) open.handler(document, alreadyOpen);
    if (!document) return nullptr;

    NoteNewRecentDocumentURL(absolute);
    KMDocument* mac = document->GetMacDocument();
    if (dynamic_cast<KMFolioDocument*>(mac)) {
        KVNotificationCenter::GetInstance().PostNotificationWithData(kDocumentOpenedNotification, absolute,
                                                                     mac->GetCoreDocument());
    }
    TrackOpenFile(*document);
    return document;
}

std::vector<std::string> KMDocumentController::GetRecentDocumentURLs() const {
    return KMRecentDocuments::GetPaths();
}

void KMDocumentController::NoteNewRecentDocumentURL(const std::string& path) {
    KMRecentDocuments::Note(path);
}

void KMDocumentController::RemoveRecentDocumentURLs(const std::vector<std::string>& paths) {
    KMRecentDocuments::Remove(paths);
}

void KMDocumentController::ClearRecentDocuments() {
    KMRecentDocuments::Clear();
}

std::string KMDocumentController::OpenableType(const QFileInfo& file) {
    // The order of the checks picks the message: a missing file would also fail isFile. A folder
    // exists, so it is reported as unreadable.
    if (!file.exists()) {
        ReportNotOpened(file, kMissingFileText);
        return {};
    }
    if (!file.isFile() || !file.isReadable()) {
        ReportNotOpened(file, kUnreadableFileText);
        return {};
    }
    // The suffix is the part after the last dot: draft.final.rtf is looked up as rtf.
    const std::string type = KVDocumentTypes::ReadableTypeForExtension(file.suffix().toStdString());
    if (type.empty()) {
        ReportNotOpened(file, kUnknownKindText);
        return {};
    }
    // No reader takes so large a file: it is refused before a byte of it is read.
    if (static_cast<std::uint64_t>(file.size()) > KVXMLFactory::kMaxDocumentBytes) {
        ReportNotOpened(file, kTooLargeFileText);
        return {};
    }
    return type;
}

KMNSDocument* KMDocumentController::ReadDocument(const std::string& path, const std::string& type,
                                                 Display display) {
    // Up while the file is read; whether it shows for a short read is the dialog's own business.
    KMProgressDialog progress(std::string(), KVDialogFactory::ProgressModality::kModal,
                              KVDialogFactory::ProgressCancel::kNoCancel);
    progress.Start(QFileInfo(QPath(path)).fileName().toStdString(), KVGenericRange<int>{0, 0});
    // Stays outside the list until it has been read, so a failed read destroys it here and a
    // half-read document is never listed.
    auto read = std::make_unique<KMKorvelDocument>();
    // A file the factory cannot read as a document: it has told the user, and nothing is kept.
    if (!read->InitWithContentsOfURL(path, type)) return nullptr;
    KMNSDocument& document = AddDocument(std::move(read));
    document.MakeWindowControllers();
    if (display == Display::kShown) document.ShowWindows();
    return &document;
}

// Counts a file that was open already as well, since OpenNow calls it in either case.
void KMDocumentController::TrackOpenFile(const KMNSDocument& document) {
    const std::string& type = document.GetFileType();
    if (type == KVDocumentTypes::kRTF) {
        KVUsageAnalytics::TrackEvent(kOpenRTFEvent, "", "");
    } else if (type == KVDocumentTypes::kPlainText) {
        KVUsageAnalytics::TrackEvent(kOpenTXTEvent, "", "");
    }
}
