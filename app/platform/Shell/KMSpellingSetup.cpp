#include "app/platform/Shell/KMSpellingSetup.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "Common/Spelling/KVSpellDictionary.h"
#include "FolioText/Spelling/KVSpellingMenu.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMScriptContextMenu.h"
#include "platform/Spelling/KMHunspellDictionary.h"

namespace KMSpellingSetup {

std::string GetUserDictionaryPath(const std::string& language) {
    const std::string folder = KVKorvelApp::GetVersionFolder(KVKorvelApp::kMajorVersion);
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / language / KVKorvelApp::kUserDictionaryFileName).string();
}

bool Install(const std::string& folder, const std::string& userDictionaryPath) {
    // Hunspell reads its word list while the launch goes on.
    std::shared_ptr<KVSpellDictionary> dictionary =
        KMHunspellDictionary::OpenInBackground(folder, kLanguage, userDictionaryPath);
    if (!dictionary) {
        Uninstall();
        return false;
    }
    KVSpellDictionary::SetShared(dictionary);
    KMScriptContextMenu::SetSpellingItemSource(
        [](KMFolioTextPP& pane, KVTextInterface*) { return KVSpellingMenu::Build(pane); });
    return true;
}

bool InstallSystemDictionary() {
    return Install(KMHunspellDictionary::kSystemFolder, GetUserDictionaryPath(kLanguage));
}

void Uninstall(Release release) {
    if (release == Release::kLeftToProcessEnd) {
        // Never destroyed before the process ends without its static objects' destructors; a
        // process that returns from main after all frees it with them.
        static std::vector<std::shared_ptr<KVSpellDictionary>> kept;
        if (std::shared_ptr<KVSpellDictionary> dictionary = KVSpellDictionary::GetShared())
            kept.push_back(std::move(dictionary));
    }
    KVSpellDictionary::SetShared(nullptr);
    KMScriptContextMenu::SetSpellingItemSource({});
}

}  // namespace KMSpellingSetup
