#pragma once
// KMSpellingSetup: puts the system's spelling dictionary behind the text views' spell checking.

#include <string>

// Run once at launch. Where the dictionary cannot be found, nothing is installed: the checkers
// mark nothing and the text panes' context menus have no spelling section.
namespace KMSpellingSetup {

// The dictionary's language, as Hunspell names its files.
inline constexpr const char* kLanguage = "en_US";

// The file of the user's learned words for the language: "User Dictionary.kvdct" in the
// language's folder of the data folder; empty when no data folder can be named.
std::string GetUserDictionaryPath(const std::string& language);

// Opens the dictionary from the folder with the user's words and makes it the process's; the
// context menus of the text panes gain their spelling section. Answers whether it was opened;
// when it was not, spelling is off, whatever was installed before.
bool Install(const std::string& folder, const std::string& userDictionaryPath);
// Install from the system's folder with the user's own dictionary file.
bool InstallSystemDictionary();
// What Uninstall does with the dictionary it takes away.
enum class Release {
    kDestroyed,        // destroyed now
    kLeftToProcessEnd  // kept until the process ends, which follows at once: its word tables are
                       // hundreds of thousands of blocks, freeing them a good part of a quit
};
// Takes the dictionary and the context menus' spelling section away again: spelling is off.
// The user's learned words are written as each is learned, so a kept dictionary loses none.
void Uninstall(Release release = Release::kDestroyed);

}  // namespace KMSpellingSetup
