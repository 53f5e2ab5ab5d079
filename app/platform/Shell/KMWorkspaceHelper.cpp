/*
 * Splits stored workspace files into those to open now and those to ask about again, going by a
 * file existence checker's answers. FindFilesToOpen queues the late ones in mLateFiles and starts
 * a one-second timer; OpenLateFiles works through that queue with the application object and stops
 * the timer once it is empty. FindFilesToKeep asks the same checker but queues nothing.
 */
#include "app/platform/Shell/KMWorkspaceHelper.h"

#include <QCoreApplication>
#include <QTimer>

#include <string>
#include <utility>

#include "Common/App/KVApp.h"
#include "app/platform/Menus/KMFileExistenceChecker.h"

namespace {

std::vector<std::string> PathsOf(const std::vector<KVFileSpec>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const KVFileSpec& file : files) paths.push_back(file.GetPath());
    return paths;
}

}  // namespace

KMWorkspaceHelper::KMWorkspaceHelper(std::unique_ptr<KMFileExistenceChecker> checker)
    : mChecker(checker ? std::move(checker)
                       : std::make_unique<KMFileExistenceChecker>(&KMFileExistenceChecker::Stat, kWait)) {}

KMWorkspaceHelper::~KMWorkspaceHelper() = default;

int KMWorkspaceHelper::GetDocumentOrder(KVDocument&) {
    return 0;
}

std::vector<bool> KMWorkspaceHelper::FindFilesToOpen(const std::vector<KVFileSpec>& files) {
    const std::vector<KMFileExistenceChecker::Answer> answers = mChecker->Answers(PathsOf(files));
    std::vector<bool> toOpen;
    toOpen.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        // A late file gets false here and also joins the queue, so the caller skips it now and the
        // timer asks about it again.
        toOpen.push_back(answers[i] == KMFileExistenceChecker::Answer::kExists);
        if (answers[i] == KMFileExistenceChecker::Answer::kLate) mLateFiles.push_back(files[i]);
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!mLateFiles.empty() && application) {
        if (!mLateTimer) {
            mLateTimer = std::make_unique<QTimer>();
            mLateTimer->setInterval(1000);
            // The timer is the receiver here or the sender, so both connections end with it, and
            // it is a member: neither lambda can run after the helper is gone.
            QObject::connect(mLateTimer.get(), &QTimer::timeout, [this] { OpenLateFiles(); });
            // The files left waiting are given up with the event loop.
            QObject::connect(application, &QCoreApplication::aboutToQuit, mLateTimer.get(), [this] {
                mLateFiles.clear();
                mLateTimer->stop();
            });
        }
        mLateTimer->start();
    }
    return toOpen;
}

std::vector<bool> KMWorkspaceHelper::FindFilesToKeep(const std::vector<KVFileSpec>& files) {
    return mChecker->CheckAll(PathsOf(files));
}

void KMWorkspaceHelper::OpenLateFiles() {
    // An open turns the event loop when it asks or tells something: the timer may fire inside it.
    if (mOpeningLate) return;
    KVApp* app = KVApp::GetApp();
    // Without an application object nothing could open the files, so they are dropped and the
    // timer stops below. During a quit they stay queued and unopened.
    if (!app) mLateFiles.clear();
    if (!mLateFiles.empty() && !IsQuitting()) {
        struct Opening {
            bool& flag;
            explicit Opening(bool& opening) : flag(opening) { flag = true; }
            ~Opening() { flag = false; }
        } opening(mOpeningLate);
        // Emptying the queue first lets files still late be added afresh, and an open that queues
        // more files cannot disturb this loop.
        const std::vector<KVFileSpec> files = std::exchange(mLateFiles, {});
        const std::vector<KMFileExistenceChecker::Answer> answers = mChecker->Answers(PathsOf(files));
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (answers[i] == KMFileExistenceChecker::Answer::kLate) {
                mLateFiles.push_back(files[i]);
            } else if (answers[i] == KMFileExistenceChecker::Answer::kExists) {
                app->OpenWorkspaceEntry(files[i]);
            }
        }
    }
    if (mLateFiles.empty() && mLateTimer) mLateTimer->stop();
}

void KMWorkspaceHelper::Install() {
    KVWorkspaceHelper::SetCreator([] { return std::make_unique<KMWorkspaceHelper>(); });
}
