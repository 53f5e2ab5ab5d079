#pragma once
// KVAppKeys: the application-wide names that several subsystems share: the keys of the stored
// preference records, the folders of the application's data, the status keys of the speech
// window and the built-in templates that usage reporting names.
//
// The stream identifiers of the screenplay text's data sections are the text data's own
// (script/Text/KVSPTextData.cpp), which writes and reads them.

#include <set>
#include <string>

namespace KVAppKeys {

// Keys of whole preference records, each stored as one binary record in the preferences.
extern const std::string kAppPrefs;  // "AppP": the application preferences
// The preference of the tag display's default list type.
extern const std::string kNavTagsDefaultListType;  // "NavTags.DefListType"

// The application's folder in the user's data folder, the version folder inside it (the
// application data folder: the product name, a blank and the major version) and the templates
// folder.
extern const std::string kProductName;      // "Korvel"
extern const std::string kAppDataFolder;    // "Korvel 11"
extern const std::string kTemplatesFolder;  // "Templates"

// Status keys of the text-to-speech control window.
extern const std::string kSpeechPlaying;  // "kPlayingString"
extern const std::string kSpeechPaused;   // "kPausedString"
extern const std::string kSpeechStopped;  // "kStoppedString"

// The templates that come with the application, by file name.
const std::set<std::string>& GetBuiltInTemplates();
// The name usage reporting gives a document made from the template file: a built-in template's
// file name without ".kvxt"; empty for any other template.
std::string GetReportedTemplateName(const std::string& fileName);

}  // namespace KVAppKeys
