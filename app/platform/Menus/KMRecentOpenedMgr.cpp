/*
 * Keeps mURLs in step with the document controller's list. Refresh is the main path: one existence
 * check covers both lists, the missing paths leave mURLs, and Merge then adds what the controller
 * has and mURLs lacks. Refresh only queues its removals from the controller in mForgetLater, which
 * a zero timer or the destructor writes out. Additions go through AddURL, which refuses duplicates
 * and trims, so mURLs holds each path once.
 */
#include "app/platform/Menus/KMRecentOpenedMgr.h"

#include <algorithm>
#include <set>

#include <QCoreApplication>
#include <QTimer>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMRecentDocuments.h"
#include "app/platform/Menus/KMFileExistenceChecker.h"
#include "app/platform/Menus/KMRecentCountRecord.h"
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"

namespace {

KMRecentOpenedMgr* gShared = nullptr;

}  // namespace

KMRecentOpenedMgr::KMRecentOpenedMgr() : KMRecentOpenedMgr(nullptr) {}

KMRecentOpenedMgr::KMRecentOpenedMgr(std::unique_ptr<KMFileExistenceChecker> checker)
    : mChecker(checker ? std::move(checker) : std::make_unique<KMFileExistenceChecker>()) {
    gShared = this;
    mURLs.reserve(static_cast<std::size_t>(mMaxCount));
    // The stored maximum has to be in place before Refresh, because every AddURL in the merge
    // trims to mMaxCount.
    mMaxCount = KMRecentCountRecord::Load();
    Refresh();
    TrimToMax();
    mDelegate = std::make_unique<KMRecentOpenedMenuDelegate>(*this);
}

KMRecentOpenedMgr::~KMRecentOpenedMgr() {
    // Queued removals are written now: a timer still pending looks up GetShared and not this
    // object, so it could not do it afterwards.
    ForgetSystemRecentsNow();
    // A manager made later may have replaced this one in gShared, and then it has to stay.
    if (gShared == this) gShared = nullptr;
}

KMRecentOpenedMgr* KMRecentOpenedMgr::GetShared() {
    return gShared;
}

void KMRecentOpenedMgr::OpenRecent(const std::string& path) {
    KMApplicationCommands::OpenPath(path);
}

void KMRecentOpenedMgr::SetMaxCount(std::int32_t count) {
    mMaxCount = std::clamp<std::int32_t>(count, 0, KMRecentDocuments::kMaximumCount);
    TrimToMax();
    KMRecentCountRecord::Store(mMaxCount);
}

void KMRecentOpenedMgr::Refresh() {
    const std::vector<std::string> system = KMDocumentController::GetShared().GetRecentDocumentURLs();
    const std::set<std::string> missing = FindMissingFiles(system);
    Forget(missing);
    // The controller still lists the missing paths at this point, so Merge has to skip them or it
    // would bring back what Forget just dropped.
    Merge(system, missing);
    // Writing the controller's list waits until the menu has shown.
    ForgetSystemRecentsLater(missing);
}

void KMRecentOpenedMgr::MergeSystemRecents() {
    Merge(KMDocumentController::GetShared().GetRecentDocumentURLs(), {});
}

void KMRecentOpenedMgr::RemoveMissingFiles() {
    KMDocumentController& controller = KMDocumentController::GetShared();
    const std::set<std::string> missing = FindMissingFiles(controller.GetRecentDocumentURLs());
    Forget(missing);
    if (!missing.empty()) controller.RemoveRecentDocumentURLs({missing.begin(), missing.end()});
}

std::set<std::string> KMRecentOpenedMgr::FindMissingFiles(const std::vector<std::string>& system) const {
    std::vector<std::string> paths = system;
    for (const std::string& path : mURLs)
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    std::set<std::string> missing;
    if (paths.empty()) return missing;
    // The answers match paths by index. With A, B from the controller and B, C listed here, A, B,
    // C are checked, B only once.
    const std::vector<bool> exists = mChecker->CheckAll(paths);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!exists[i]) missing.insert(paths[i]);
    return missing;
}

void KMRecentOpenedMgr::Forget(const std::set<std::string>& missing) {
    if (!missing.empty())
        std::erase_if(mURLs, [&missing](const std::string& path) { return missing.contains(path); });
}

void KMRecentOpenedMgr::Merge(const std::vector<std::string>& system, const std::set<std::string>& missing) {
    // Walking backwards while AddURL inserts at the front keeps the controller's order: A, B, C
    // merged into an empty list gives C, then B C, then A B C; with a maximum of 2 the last trim
    // leaves A B.
    for (auto it = system.rbegin(); it != system.rend(); ++it)
        if (!missing.contains(*it)) AddURL(*it);
}

void KMRecentOpenedMgr::ForgetSystemRecentsLater(const std::set<std::string>& missing) {
    if (missing.empty()) return;
    // A non-empty set means a flush is already scheduled, so further paths just join it.
    const bool scheduled = !mForgetLater.empty();
    mForgetLater.insert(missing.begin(), missing.end());
    if (scheduled) return;
    const auto forget = [] {
        if (KMRecentOpenedMgr* manager = KMRecentOpenedMgr::GetShared()) manager->ForgetSystemRecentsNow();
    };
    if (QCoreApplication::instance()) {
        QTimer::singleShot(0, QCoreApplication::instance(), forget);
    } else {
        ForgetSystemRecentsNow();
    }
}

void KMRecentOpenedMgr::ForgetSystemRecentsNow() {
    // The set is emptied before the controller is called; the clear is needed because a moved-from
    // set has unspecified contents. A timer that fires after an early flush finds nothing and does
    // nothing.
    const std::set<std::string> missing = std::move(mForgetLater);
    mForgetLater.clear();
    if (!missing.empty())
        KMDocumentController::GetShared().RemoveRecentDocumentURLs({missing.begin(), missing.end()});
}

void KMRecentOpenedMgr::AddURL(const std::string& path) {
    if (!mEnabled) return;
    if (std::find(mURLs.begin(), mURLs.end(), path) == mURLs.end()) mURLs.insert(mURLs.begin(), path);
    TrimToMax();
}

void KMRecentOpenedMgr::RemoveURL(const std::string& path) {
    std::erase(mURLs, path);
}

std::string KMRecentOpenedMgr::GetURLAtIndex(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return mURLs[static_cast<std::size_t>(index)];
}

void KMRecentOpenedMgr::TrimToMax() {
    if (GetCount() > mMaxCount) mURLs.resize(static_cast<std::size_t>(mMaxCount));
}

void KMRecentOpenedMgr::Clear() {
    KMDocumentController::GetShared().ClearRecentDocuments();
    mURLs.clear();
}
