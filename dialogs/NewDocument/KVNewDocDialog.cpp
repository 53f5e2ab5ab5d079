#include "dialogs/NewDocument/KVNewDocDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

struct Known {
    const char* folder;
    int sortKey;
    const char* icon;
};
constexpr Known kKnownCategories[] = {
    {"Scripts", 1, "Film_Template"},
    {"TV Templates", 2, "TV_Template"},
    {"Graphic Novels", 3, "GraphicNovel_Template"},
    {"Text Documents", 4, "Text_Template"},
};
constexpr int kUserSortKey = 0;
constexpr const char* kUserIcon = "MyTemplate";
constexpr const char* kOtherIcon = "appicon";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsTemplateName(const std::string& name) {
    const std::string extension = KVNewDocDialog::kTemplateExtension;
    return name.size() > extension.size() && Lower(name.substr(name.size() - extension.size())) == extension;
}

}  // namespace

KVNewDocDialog::KVNewDocDialog(const std::string& builtInFolder, const std::string& userFolder) {
    std::error_code error;
    if (!builtInFolder.empty() && fs::is_directory(builtInFolder, error)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(builtInFolder, error)) {
            std::error_code kind;
            if (!entry.is_directory(kind)) continue;
            const std::string name = entry.path().filename().string();
            mCategories.push_back({name, entry.path().string(), SortKeyOf(name), IconNameOf(name)});
        }
    }
    if (!userFolder.empty()) {
        fs::create_directories(userFolder, error);
        if (fs::is_directory(userFolder, error))
            mCategories.push_back({kUserCategoryName, userFolder, kUserSortKey, kUserIcon});
    }
    // Equal keys (the other folders) by name, so that the order does not depend on the disk's.
    std::sort(mCategories.begin(), mCategories.end(), [](const Category& a, const Category& b) {
        if (a.sortKey != b.sortKey) return a.sortKey < b.sortKey;
        return Lower(a.name) < Lower(b.name);
    });
    // The second category (the user's, when no other folder comes first) is shown at the start.
    SelectCategory(mCategories.size() > 1 ? 1 : 0);
}

int KVNewDocDialog::SortKeyOf(const std::string& folderName) {
    for (const Known& known : kKnownCategories)
        if (folderName == known.folder) return known.sortKey;
    return -1;
}

std::string KVNewDocDialog::IconNameOf(const std::string& folderName) {
    for (const Known& known : kKnownCategories)
        if (folderName == known.folder) return known.icon;
    return kOtherIcon;
}

void KVNewDocDialog::SelectCategory(int index) {
    if (index < 0 || index >= static_cast<int>(mCategories.size())) return;
    mSelected = index;
    mTemplates.clear();
    std::error_code error;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(mCategories[static_cast<std::size_t>(index)].folder, error)) {
        std::error_code kind;
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(kind) && IsTemplateName(name)) mTemplates.push_back(name);
    }
    std::sort(mTemplates.begin(), mTemplates.end(), [](const std::string& a, const std::string& b) {
        const std::string la = Lower(a), lb = Lower(b);
        return la != lb ? la < lb : a < b;
    });
}

KVFileSpec KVNewDocDialog::GetTemplateFile(int row) const {
    if (mSelected < 0 || row < 0 || row >= static_cast<int>(mTemplates.size())) return {};
    const fs::path folder = mCategories[static_cast<std::size_t>(mSelected)].folder;
    return KVFileSpec((folder / mTemplates[static_cast<std::size_t>(row)]).string());
}

int KVNewDocDialog::FindRow(const KVFileSpec& file) const {
    if (file.GetPath().empty()) return -1;
    std::error_code error;
    for (int row = 0; row < static_cast<int>(mTemplates.size()); ++row) {
        const std::string path = GetTemplateFile(row).GetPath();
        if (path == file.GetPath() || fs::equivalent(path, file.GetPath(), error)) return row;
    }
    return -1;
}
