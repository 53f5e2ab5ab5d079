#include "app/platform/Menus/KMRecentOpenedMgr.h"

#include <algorithm>
#include <set>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMRecentDocuments.h"
#include "app/platform/Menus/KMFileExistenceChecker.h"
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"
#include "app/platform/Shell/KMKorvelApp.h"

namespace {

KMRecentOpenedMgr* gShared = nullptr;

}  // namespace

KMRecentOpenedMgr::KMRecentOpenedMgr() : KMRecentOpenedMgr(nullptr) {}

KMRecentOpenedMgr::KMRecentOpenedMgr(std::unique_ptr<KMFileExistenceChecker> checker)
    : mChecker(checker ? std::move(checker) : std::make_unique<KMFileExistenceChecker>()) {
    gShared = this;
    mURLs.reserve(static_cast<std::size_t>(mMaxCount));
    if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) {
        try {
            store->Load(*this, kRecordKey);
        } catch (const KVAssert&) {
            throw;
        } catch (const KVException&) {
            // A damaged record leaves the default maximum.
        }
    }
    Refresh();
    TrimToMax();
    mDelegate = std::make_unique<KMRecentOpenedMenuDelegate>(*this);
}

KMRecentOpenedMgr::~KMRecentOpenedMgr() {
    if (gShared == this) gShared = nullptr;
}

KMRecentOpenedMgr* KMRecentOpenedMgr::GetShared() {
    return gShared;
}

void KMRecentOpenedMgr::Read(KVIStream& stream) {
    std::int32_t count = kDefaultMaxCount;
    stream >> count;
    mMaxCount = std::clamp<std::int32_t>(count, 0, KMRecentDocuments::kMaximumCount);
}

void KMRecentOpenedMgr::Write(KVOStream& stream) {
    stream << mMaxCount;
}

void KMRecentOpenedMgr::OpenRecent(const std::string& path) {
    if (KMKorvelApp* app = KMKorvelApp::GetInstance()) app->OpenURL(path);
}

void KMRecentOpenedMgr::SetMaxCount(std::int32_t count) {
    mMaxCount = std::clamp<std::int32_t>(count, 0, KMRecentDocuments::kMaximumCount);
    TrimToMax();
    KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance();
    if (!store) return;
    try {
        store->Save(*this, kRecordKey);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // An unwritable preferences file: the new maximum holds for this session.
    }
}

void KMRecentOpenedMgr::Refresh() {
    RemoveMissingFiles();
    MergeSystemRecents();
}

void KMRecentOpenedMgr::MergeSystemRecents() {
    const std::vector<std::string> system = KMDocumentController::GetShared().GetRecentDocumentURLs();
    for (auto it = system.rbegin(); it != system.rend(); ++it) AddURL(*it);
}

void KMRecentOpenedMgr::RemoveMissingFiles() {
    KMDocumentController& controller = KMDocumentController::GetShared();
    std::vector<std::string> paths = controller.GetRecentDocumentURLs();
    for (const std::string& path : mURLs)
        if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    if (paths.empty()) return;
    const std::vector<bool> exists = mChecker->CheckAll(paths);
    std::vector<std::string> missing;
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (!exists[i]) missing.push_back(paths[i]);
    if (missing.empty()) return;
    controller.RemoveRecentDocumentURLs(missing);
    const std::set<std::string> gone(missing.begin(), missing.end());
    std::erase_if(mURLs, [&gone](const std::string& path) { return gone.contains(path); });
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
