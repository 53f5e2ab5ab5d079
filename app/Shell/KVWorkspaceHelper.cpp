#include "app/Shell/KVWorkspaceHelper.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <utility>

#include "Common/App/KVApp.h"
#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"
#include "Common/Document/KVDocument.h"
#include "Common/Prefs/KVPreferenceBatch.h"
#include "Common/Prefs/KVPreferences.h"

namespace {

// The documents and their order keys, taken once so that the sort asks each document once.
struct OrderedDocument {
    KVDocument* document;
    int order;
};

}  // namespace

std::string KVWorkspaceHelper::MakeWorkspaceKey(int position) {
    return std::string(kKeyPrefix) + std::to_string(position);
}

bool KVWorkspaceHelper::IsWorkspaceKey(const std::string& key) {
    const std::string_view prefix(kKeyPrefix);
    if (key.size() <= prefix.size() || !key.starts_with(prefix)) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void KVWorkspaceHelper::SaveWorkspace() {
    std::vector<KVFileSpec> files = mQuitFiles ? std::move(*mQuitFiles) : CollectOpenDocuments();
    mQuitFiles.reset();
    try {
        WriteWorkspaceList(files);
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        // No preferences or an unwritable preferences file: the quit goes on without a workspace.
    }
}

bool KVWorkspaceHelper::ReopenWorkspace() {
    std::vector<KVFileSpec> files;
    try {
        files = ReadWorkspaceList();
    } catch (const KVAssert&) {
        throw;
    } catch (const KVException&) {
        return false;
    }
    const std::vector<bool> toOpen = FindFilesToOpen(files);
    bool opened = false;
    for (std::size_t i = 0; i < files.size() && i < toOpen.size(); ++i) {
        // A file that is gone is skipped silently; one that exists but does not open counts as
        // nothing reopened, so that the launch still leaves the user a window.
        KVApp* app = KVApp::GetApp();
        if (app && toOpen[i] && app->OpenWorkspaceEntry(files[i])) opened = true;
    }
    return opened;
}

std::vector<bool> KVWorkspaceHelper::FindFilesToOpen(const std::vector<KVFileSpec>& files) {
    std::vector<bool> toOpen;
    toOpen.reserve(files.size());
    for (const KVFileSpec& file : files) toOpen.push_back(file.Exists());
    return toOpen;
}

std::vector<bool> KVWorkspaceHelper::FindFilesToKeep(const std::vector<KVFileSpec>& files) {
    std::vector<bool> keep;
    keep.reserve(files.size());
    for (const KVFileSpec& file : files) keep.push_back(file.Exists());
    return keep;
}

std::vector<KVFileSpec> KVWorkspaceHelper::ReadWorkspaceList() const {
    const KVPreferences preferences;
    std::vector<KVFileSpec> files;
    for (int position = 1;; ++position) {
        const std::string key = MakeWorkspaceKey(position);
        if (!preferences.HasValue(key)) break;
        std::string path;
        preferences.GetString(key, path);
        // Only full paths are this list's own; anything else names no file.
        if (!path.empty() && std::filesystem::path(path).is_absolute()) files.emplace_back(path);
    }
    return files;
}

void KVWorkspaceHelper::WriteWorkspaceList(const std::vector<KVFileSpec>& files) {
    // The removals and the new list are one write of the store, however many keys there are.
    const KVPreferenceBatch batch;
    KVPreferences preferences;
    RemoveWorkspaceKeys(preferences);
    int position = 1;
    for (const KVFileSpec& file : files) preferences.SetString(MakeWorkspaceKey(position++), file.GetPath());
}

void KVWorkspaceHelper::RemoveWorkspaceKeys() {
    const KVPreferenceBatch batch;
    KVPreferences preferences;
    RemoveWorkspaceKeys(preferences);
}

void KVWorkspaceHelper::RemoveWorkspaceKeys(KVPreferences& preferences) {
    for (const std::string& key : preferences.GetKeysWithPrefix(kKeyPrefix))
        if (IsWorkspaceKey(key)) preferences.RemoveValue(key);
    // A store that cannot list its keys still loses the list up to its first gap.
    for (int position = 1; preferences.HasValue(MakeWorkspaceKey(position)); ++position)
        preferences.RemoveValue(MakeWorkspaceKey(position));
}

std::vector<KVFileSpec> KVWorkspaceHelper::CollectOpenDocuments() {
    // A copy: the order keys come from code that may open or close documents.
    const std::vector<KVDocument*> open = KVDocument::GetDocumentList();
    std::vector<OrderedDocument> documents;
    for (KVDocument* document : open)
        if (document && !document->IsClosed()) documents.push_back({document, GetDocumentOrder(*document)});
    std::stable_sort(documents.begin(), documents.end(),
                     [](const OrderedDocument& a, const OrderedDocument& b) { return a.order > b.order; });
    std::vector<KVFileSpec> named;
    for (const OrderedDocument& entry : documents) {
        KVFileSpec file = entry.document->GetFileSpec();
        if (!file.IsEmpty()) named.push_back(std::move(file));
    }
    const std::vector<bool> keep = FindFilesToKeep(named);
    std::vector<KVFileSpec> files;
    for (std::size_t i = 0; i < named.size() && i < keep.size(); ++i)
        if (keep[i]) files.push_back(std::move(named[i]));
    return files;
}

void KVWorkspaceHelper::BeginQuit() {
    mQuitFiles = CollectOpenDocuments();
}

void KVWorkspaceHelper::CancelQuit() {
    mQuitFiles.reset();
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kWorkspaceHelperSeam("app.KVWorkspaceHelper", &KVWorkspaceHelper::IsFilled);

}  // namespace
