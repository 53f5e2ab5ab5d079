#include "app/Shell/KVAppKeys.h"

#include "Common/Files/KVDirectoryFactory.h"
#include "FolioText/Utils/KVCapitalizePreference.h"

namespace KVAppKeys {

// The record the text objects already read their capitalisation switch from.
const std::string kAppPrefs = KVCapitalizePreference::kRecordKey;
const std::string kNavTagsDefaultListType = "NavTags.DefListType";

// The directory factory makes these folders; the names are its own.
const std::string kProductName = KVDirectoryFactory::kCompanyFolderName;
const std::string kAppDataFolder = KVDirectoryFactory::kAppDataFolderName;
const std::string kTemplatesFolder = "Templates";

const std::string kSpeechPlaying = "kPlayingString";
const std::string kSpeechPaused = "kPausedString";
const std::string kSpeechStopped = "kStoppedString";

namespace {

constexpr const char* kTemplateExtension = ".kvxt";

}  // namespace

const std::set<std::string>& GetBuiltInTemplates() {
    static const std::set<std::string> templates = {"Outline.kvxt", "Query Letter.kvxt", "Text Document.kvxt",
                                                    "Treatment.kvxt"};
    return templates;
}

std::string GetReportedTemplateName(const std::string& fileName) {
    if (!GetBuiltInTemplates().count(fileName)) return std::string();
    return fileName.substr(0, fileName.size() - std::string(kTemplateExtension).size());
}

}  // namespace KVAppKeys
