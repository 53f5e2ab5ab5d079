#pragma once
// KVAppCommandUpdater: how the application answers for the commands no window handles.

#include <cstdint>

#include "Common/UI/KVCommandID.h"
#include "app/Shell/KVHelpLinks.h"
#include "app/Shell/KVTutorialCommand.h"

class KVCommandUIObject;

// The application's part of command validation, at the end of every responder chain: the help,
// link and About commands are always available, Find Next needs a search text, the navigator
// command is titled by the navigator's visibility, the tutorials answer for themselves. Commands of
// features that do not exist yet (spelling engine, story map) are answered as unavailable. Main
// thread only.
class KVAppCommandUpdater {
public:
    // Command ids the application answers for.
    static constexpr std::int32_t kNewDocument = 1;
    static constexpr std::int32_t kOpenDocument = 2;
    static constexpr std::int32_t kNewFromTemplate = 8;
    static constexpr std::int32_t kQuit = 4;
    static constexpr std::int32_t kAbout = 1000;
    static constexpr std::int32_t kFindNext = 1401;
    static constexpr std::int32_t kFindPrevious = 1402;
    static constexpr std::int32_t kSpelling = 1410;
    static constexpr std::int32_t kShowHideNavigator = 1439;
    static constexpr std::int32_t kShowHideStoryMap = KVCommandIDs::kShowHideStoryMap;
    // The navigator opened on one of its tabs.
    static constexpr std::int32_t kShowScenesNavigator = 1470;
    static constexpr std::int32_t kShowScriptNotesNavigator = 1471;
    static constexpr std::int32_t kShowCharactersNavigator = 1472;
    static constexpr std::int32_t kShowTagsNavigator = 1473;
    static constexpr std::int32_t kVisitHome = KVHelpLinks::kHomePage;
    static constexpr std::int32_t kCheckForUpdates = KVHelpLinks::kCheckForUpdates;
    static constexpr std::int32_t kVisitLearn = KVHelpLinks::kLearn;
    static constexpr std::int32_t kRegisterScript = KVHelpLinks::kRegisterScript;
    static constexpr std::int32_t kSubmitFeedback = KVHelpLinks::kFeedback;
    // The customer support window (its links lead to the support pages).
    static constexpr std::int32_t kCustomerSupportDialog = 1663;
    static constexpr std::int32_t kWhatsNew = 1753;
    static constexpr std::int32_t kAcknowledgments = 1754;
    static constexpr std::int32_t kPreferences = 1776;
    static constexpr std::int32_t kTutorialProduction = KVTutorialCommand::kProduction;
    static constexpr std::int32_t kTutorialScript = KVTutorialCommand::kScript;
    static constexpr std::int32_t kTutorialShootingScript = KVTutorialCommand::kShootingScript;

    static constexpr const char* kShowNavigatorTitle = "Show Navigator";
    static constexpr const char* kHideNavigatorTitle = "Hide Navigator";

    // Sets the item of a command the application answers for and answers true; false (the item
    // untouched) for any other command.
    static bool Update(KVCommandUIObject& command);

    KVAppCommandUpdater() = delete;
};
