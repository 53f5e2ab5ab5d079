#include "Common/Strings/KVStringResourceMgr.h"

#include <atomic>
#include <utility>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectoryIterator.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileKind.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVITextStream.h"
#include "Common/Strings/KVStringID.h"

namespace {
constexpr const char* kResourcesFolderName = "Resources";
constexpr int kPlainTextFileKind = KVFileKind::kText;

std::atomic<KVStringResourceMgr*> sOverride{nullptr};
}  // namespace

KVStringResourceMgr& KVStringResourceMgr::GetInstance() {
    if (KVStringResourceMgr* manager = sOverride.load()) return *manager;
    // Before the platform has installed a directory factory there is nowhere to read the string
    // files from: lookups then fail soft with the empty text, and the real manager is built on the
    // first lookup after the factory exists.
    if (!KVAbstractSingleton<KVDirectoryFactory>::TryGetInstance()) {
        static KVStringResourceMgr empty{EmptyTag{}};
        return empty;
    }
    // Built under the guarded initialisation of function-local statics: a concurrent first call
    // waits, and a build that throws leaves the manager unbuilt for the next call to retry.
    static KVStringResourceMgr instance;
    return instance;
}

std::string KVStringResourceMgr::GetLocalizedString(const KVStringID& id) {
    return GetInstance().GetString(id);
}

KVStringResourceMgr* KVStringResourceMgr::SetOverride(KVStringResourceMgr* manager) {
    return sOverride.exchange(manager);
}

KVStringResourceMgr::KVStringResourceMgr() {
    LoadResources();
}

KVStringResourceMgr::KVStringResourceMgr(const KVDirectory& folder) {
    try {
        LoadFolder(folder);
    } catch (const KVPathNotFoundException&) {
        // A missing folder or an unreadable file ends the loading; the lists read so far stay.
    }
}

KVStringResourceMgr::~KVStringResourceMgr() = default;

void KVStringResourceMgr::LoadResources() {
    try {
        KVDirectory data = KVDirectoryFactory::GetDataDirectory();
        LoadFolder(data.GetSubdirectory(kResourcesFolderName));
    } catch (const KVPathNotFoundException&) {
        // As above: loading stops silently.
    }
}

void KVStringResourceMgr::LoadFolder(const KVDirectory& folder) {
    if (!folder.Exists()) return;
    for (KVDirectoryIterator it(folder, 0), end(folder); !(it == end); ++it) {
        if (it->GetFileType() != kPlainTextFileKind) continue;
        if (auto* file = dynamic_cast<KVFile*>(&*it)) LoadStringFile(*file);
    }
}

void KVStringResourceMgr::LoadStringFile(const KVFile& file) {
    KVFileStream fileStream(file, KVFileStream::kRead);
    // A file that cannot be opened (no permission, removed meanwhile) adds no list; the other
    // files still load.
    if (fileStream.GetStatus() != 0) return;
    KVITextStream text(fileStream);
    auto list = std::make_unique<KVStringResList>();
    while (!text.IsAtEnd()) list->AddLine(text.ReadLine());
    AddList(std::move(list));
}

void KVStringResourceMgr::LoadStringText(std::string_view bytes) {
    auto list = std::make_unique<KVStringResList>();
    list->AddText(bytes);
    AddList(std::move(list));
}

void KVStringResourceMgr::AddList(std::unique_ptr<KVStringResList> list) {
    if (!list) return;
    mListsByName[list->GetName()].push_back(list.get());
    mLists.push_back(std::move(list));
}

std::string KVStringResourceMgr::GetString(const KVStringID& id) const {
    const auto named = mListsByName.find(id.GetListName());
    if (named == mListsByName.end()) return std::string();
    for (const KVStringResList* list : named->second)
        if (const std::string* stored = list->GetStoredString(id.GetIndex())) return Unescape(*stored);
    return std::string();
}

std::string KVStringResourceMgr::Unescape(const std::string& stored) {
    // Most strings have no escape at all.
    if (stored.find('\\') == std::string::npos) return stored;
    std::string result;
    result.reserve(stored.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const char c = stored[i];
        if (c != '\\') {
            result += c;
            continue;
        }
        if (++i == stored.size()) break;  // a backslash at the very end is dropped
        switch (stored[i]) {
            case '\\':
                result += '\\';
                break;
            case 'n':
                result += '\n';
                break;
            case 'r':
                result += '\r';
                break;
            case 't':
                result += '\t';
                break;
            default:
                break;  // an unknown escape drops both bytes
        }
    }
    return result;
}
