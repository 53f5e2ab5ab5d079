/*
 * Converts a folder of legacy documents as a chain of event loop turns. Begin checks the arguments
 * and folders, fills the queue and schedules the first file; ConvertNextFile opens the file at the
 * front, ConvertOpened writes and closes it, and FinishFile removes it and schedules the next or
 * ends the run. The front entry stays in the queue until FinishFile, so the steps before that read
 * the same path there. Once a run has started, its ends go through Finish, which lifts the backup
 * suspension and then calls the finish hook.
 */
#include "app/platform/Shell/KMLegacyConversion.h"

#include <QFileInfo>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Common/Document/KVDocument.h"
#include "app/Documents/KVConversionLog.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Documents/KVFreeFileName.h"
#include "app/Shell/KVConversionMessages.h"
#include "app/Shell/KVConversionRequest.h"
#include "app/Shell/KVLaunchFiles.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Shell/KMConsoleOutput.h"
#include "platform/Document/KMDocument.h"
#include "xml/Document/KVXMLFormat.h"

namespace fs = std::filesystem;

namespace {

std::string FileURL(const std::string& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString();
}

std::string FileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// Whether the path names a file the document controller can read (its own test). Anything else
// would make it tell the user in a dialog, and nobody is there to answer one.
bool IsReadableFile(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    return file.isFile() && file.isReadable();
}

// Compares addresses only and reads nothing through the pointer, so it can be asked about a
// document that has been destroyed meanwhile. Null is never open.
bool IsOpen(const KMNSDocument* document) {
    const std::vector<KMNSDocument*> open = KMDocumentController::GetShared().GetDocuments();
    return document && std::find(open.begin(), open.end(), document) != open.end();
}

}  // namespace

KMLegacyConversion::KMLegacyConversion(Hooks hooks)
    : mHooks(std::move(hooks)), mContext(std::make_unique<QObject>()) {}

KMLegacyConversion::~KMLegacyConversion() = default;

KMLegacyConversion::Outcome KMLegacyConversion::Begin(const std::vector<std::string>& arguments) {
    const std::optional<std::string> source =
        KVConversionRequest::FolderAfter(arguments, KVLaunchFiles::kConversionSourceOption);
    if (!source) return Outcome::kNotAsked;
    const std::optional<std::string> destination =
        KVConversionRequest::FolderAfter(arguments, KVLaunchFiles::kConversionDestinationOption);
    if (!destination) return Outcome::kNotAsked;

    mRunning = true;
    if (mHooks.begin) mHooks.begin();
    mSuspendedBackups.emplace();
    std::optional<std::vector<std::string>> files = ListSource(*source);
    std::error_code error;
    // Made absolute before the current directory changes: "out" given in /home/w becomes
    // /home/w/out. Left relative, it would be looked up below itself once the run has moved there.
    // When the absolute path cannot be found, the argument is kept as given.
    mDestination = fs::absolute(*destination, error).lexically_normal().string();
    if (error) mDestination = *destination;
    // A source that could not be listed stops the test before PrepareDestination, so no
    // destination folder is made for it.
    if (!files || !PrepareDestination()) {
        Finish(kFailureStatus);
        return Outcome::kEnded;
    }
    // The conversion log is written in the current directory: a run that cannot make the
    // destination its current directory would leave the log in the folder it was started from.
    fs::current_path(mDestination, error);
    if (error) {
        Print(KVConversionMessages::CouldNotChangeDirectory(mDestination, error.message()));
        Finish(kFailureStatus);
        return Outcome::kEnded;
    }
    mQueue.assign(files->begin(), files->end());
    // A source without legacy files is a success: the run ends with status 0, though the
    // destination has been made by now.
    if (mQueue.empty()) {
        Print(KVConversionMessages::NoLegacyFiles());
        Finish(0);
        return Outcome::kEnded;
    }
    mNumber = 1;
    ScheduleNextFile();
    return Outcome::kConverting;
}

std::optional<std::vector<std::string>> KMLegacyConversion::ListSource(const std::string& source) {
    std::error_code error;
    // Links are followed, so a link to a folder is accepted as the source.
    const fs::file_status status = fs::status(source, error);
    if (!fs::exists(status)) {
        Print(KVConversionMessages::SourceMissing(source));
        return std::nullopt;
    }
    if (!fs::is_directory(status)) {
        Print(KVConversionMessages::SourceNotAFolder(source));
        return std::nullopt;
    }
    std::vector<std::string> files = KVConversionRequest::ListLegacyFiles(source, &error);
    if (error) {
        Print(KVConversionMessages::CouldNotReadSource(source, error.message()));
        return std::nullopt;
    }
    return files;
}

bool KMLegacyConversion::PrepareDestination() {
    std::error_code error;
    // The first test looks at the entry itself, so a broken link counts as present; the second
    // follows it, so a link to a folder will do.
    if (fs::exists(fs::symlink_status(mDestination, error))) {
        // Whatever stands there (a file, a link to nothing) is refused before anything is converted.
        if (fs::is_directory(fs::status(mDestination, error))) return true;
        Print(KVConversionMessages::DestinationNotAFolder(mDestination));
        return false;
    }
    fs::create_directories(mDestination, error);
    if (!error) return true;
    Print(KVConversionMessages::CouldNotCreateDestination(error.message()));
    return false;
}

void KMLegacyConversion::ScheduleNextFile() {
    // Begin therefore returns before the first file is touched, and a long queue does not nest one
    // file's calls inside another's.
    QTimer::singleShot(0, mContext.get(), [this] { ConvertNextFile(); });
}

void KMLegacyConversion::ConvertNextFile() {
    const std::string path = mQueue.front();
    Print(KVConversionMessages::Opening(FileURL(path)));
    // Taken before the open, so that a failure logged during the read is recognised later and not
    // logged twice.
    mRecordedBeforeOpen = KVConversionLog::GetFailureCount();
    // Passed on as a document that did not open, so it is printed, counted and logged like any
    // other failed read.
    if (!IsReadableFile(path)) {
        ConvertOpened(nullptr);
        return;
    }
    // The open may wait for one under way; the document then comes to the handler later.
    const QPointer<QObject> context = mContext.get();
    KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
        path, KMDocumentController::Display::kHidden, [this, context](KMNSDocument* document, bool) {
            // The controller still has work of its own on the document: it is written on the next turn.
            if (context)
                QTimer::singleShot(0, context.data(), [this, document] {
                    // The document may have closed since the handler ran, so it is looked up
                    // again; one that is gone is treated as a failed read.
                    ConvertOpened(IsOpen(document) ? document : nullptr);
                });
        });
}

void KMLegacyConversion::ConvertOpened(KMNSDocument* opened) {
    auto* document = dynamic_cast<KMKorvelDocument*>(opened);
    if (!document || !document->GetMacDocument()) {
        Print(KVConversionMessages::ReadFailed());
        RecordFailure(FileName(mQueue.front()), mRecordedBeforeOpen);
        // Something did open but cannot be converted; it is closed here, or it would stay open,
        // hidden, for the rest of the run.
        if (opened) opened->Close();
        FinishFile();
        return;
    }
    const std::string name = document->GetDisplayName();
    // The total stays the same through the run: at the third of five files the queue holds 3 and
    // mNumber is 3, so 3 + 3 - 1 = 5.
    const unsigned long total = static_cast<unsigned long>(mQueue.size()) + mNumber - 1;
    Print(KVConversionMessages::Converting(name, mNumber, total));
    // A candidate name is taken when any entry bears it, even a broken link, because the link
    // itself is tested and not its target.
    const std::string target =
        (fs::path(mDestination) /
         KVFreeFileName::First(name, KVXMLFormat::kExtension, [this](const std::string& candidate) {
             std::error_code error;
             return fs::exists(fs::symlink_status(fs::path(mDestination) / candidate, error));
         })).string();
    // Counted anew, since the open may have logged something although a document came of it; only
    // an entry made during this write stands for this failure.
    const unsigned long recorded = KVConversionLog::GetFailureCount();
    KMDocumentError error;
    if (document->WriteSafelyToURL(target, KVDocumentTypes::kNative, KVDocumentTypes::SaveOperation::kSaveAs,
                                   &error)) {
        // The document takes the new file's type and place and loses its modified mark before
        // Close, so that it closes as an unmodified native document.
        document->SetFileType(KVDocumentTypes::kNative);
        document->SetFileURL(target);
        document->GetMacDocument()->GetCoreDocument()->SetModified(false);
        Print(KVConversionMessages::Saved(name));
    } else {
        Print(KVConversionMessages::SaveFailed(name));
        RecordFailure(name, recorded);
    }
    document->Close();
    FinishFile();
}

void KMLegacyConversion::RecordFailure(const std::string& name, unsigned long recorded) {
    // The failure counts towards the end status whoever logs it. With 2 entries recorded before
    // the step, a count of 3 now means it is logged already; a count still at 2 means it is logged
    // here.
    ++mFailures;
    // The document factory records what it sees fail itself.
    if (KVConversionLog::GetFailureCount() == recorded) KMKorvelDocumentFactory::LogConversionFailure(name);
}

void KMLegacyConversion::FinishFile() {
    // Both change together, which keeps the total in the progress line constant. The file's path
    // is lost here, so messages that need it must come earlier.
    mQueue.pop_front();
    ++mNumber;
    if (mQueue.empty()) {
        // One failed file does not stop the others, but it is enough to give the whole run the
        // failure status.
        Finish(mFailures > 0 ? kFailureStatus : 0);
    } else {
        ScheduleNextFile();
    }
}

void KMLegacyConversion::Finish(int status) {
    mRunning = false;
    // Backups are released and the running flag is cleared before the hook, so the hook finds the
    // run over.
    mSuspendedBackups.reset();
    if (mHooks.finish) mHooks.finish(status);
}

void KMLegacyConversion::Print(const std::string& line) const {
    KMConsoleOutput::PrintLine(mHooks.print, line, stdout);
}
