#include "app/platform/Shell/KMApplicationParts.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "aids/find/KVFindCommandMaker.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "analytics/KVUsageService.h"
#include "app/Documents/KVAppCommandServices.h"
#include "app/Documents/KVAppDocumentParts.h"
#include "app/Documents/KVAppExportObjectFactory.h"
#include "app/Documents/KVAppScriptPartsFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVStoryMapCommands.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Boards/KMBeatBoardPDFWriter.h"
#include "app/platform/Characters/KMCharacterPicker.h"
#include "app/platform/Collaboration/KMCollabFactory.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Dialogs/KMDialogs.h"
#include "app/platform/Dialogs/KMDocumentSettingsDialogs.h"
#include "app/platform/Dialogs/KMReplaceCharacterDlg.h"
#include "app/platform/Dialogs/KMToolsDialogs.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPPrintDialog.h"
#include "app/platform/Documents/KMSaveAsPDFDialogImpFactory.h"
#include "app/platform/FormatAssistant/KMFormatAssistantFactory.h"
#include "app/platform/Interchange/KMScriptCompareController.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Notes/KMScriptNoteWindow.h"
#include "app/platform/Reports/KMReportFactory.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelApplication.h"
#include "app/platform/Shell/KMWorkspaceHelper.h"
#include "app/platform/SmartType/KMSmartTypeWindow.h"
#include "app/platform/Speech/KMSpeechControlDialog.h"
#include "app/platform/Tagging/KMTagModeDisplay.h"
#include "app/platform/Tagging/KMTagsPicker.h"
#include "app/platform/Tagging/KMTagsRefresh.h"
#include "app/platform/Views/KMFolioCommandFactory.h"
#include "app/platform/Views/KMScriptPaneDialogs.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMToolsMenu.h"
#include "collab/Session/KVCollabFactory.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "navigator/Window/KVRebuildNavigator.h"
#include "platform/App/KMPlatform.h"
#include "platform/UI/NoSlashDelegate1.h"
#include "script/FormatAssistant/KVProofreader.h"
#include "script/FormatAssistant/KVProofreaderIncrementalActionTaker.h"

namespace {

// The save panels refuse the files of the documents open in the application.
void InstallOpenDocumentPaths() {
    NoSlashDelegate1::SetOpenDocumentPaths([] {
        std::vector<std::string> paths;
        for (const KMNSDocument* document : KMDocumentController::GetShared().GetDocuments())
            if (!document->GetFileURL().empty()) paths.push_back(document->GetFileURL());
        return paths;
    });
}

// The navigator's models follow the active pane of the display manager's front window.
void InstallActivePaneSource() {
    KVNavigatorPanes::SetActivePaneSource([]() -> KVDisplayPane* {
        const KVDisplayMgr* displays = KVDisplayMgr::TryGetInstance();
        return displays ? displays->GetActiveDisplayPane() : nullptr;
    });
}

// The windows, menus and documents below the shell reach the application object through these.
void InstallApplicationCommands() {
    KMApplicationCommands::Handlers handlers;
    handlers.perform = [](std::int32_t commandID) {
        if (auto* application = KMKorvelApplication::GetInstance()) application->PerformCommand(commandID);
    };
    handlers.update = [](KVCommandUIObject& command) {
        if (auto* application = KMKorvelApplication::GetInstance()) application->UpdateCommand(command);
    };
    handlers.showNavigatorTab = [](std::int32_t tab) {
        if (auto* application = KMKorvelApplication::GetInstance())
            application->GetMenuActions().ShowNavTabAtIndex(tab);
    };
    handlers.openPath = [](const std::string& path) {
        if (KMKorvelApp* app = KMKorvelApp::GetInstance()) app->OpenURL(path);
    };
    handlers.isCommandLineConversion = [] {
        const KMKorvelApp* app = KMKorvelApp::GetInstance();
        return app && app->IsCommandLineConversion();
    };
    KMApplicationCommands::Install(std::move(handlers));
}

}  // namespace

namespace KMApplicationParts {

void Install() {
    // ---- the platform ----
    // Files, streams, fonts, preferences, strings, timers (the idle timer too), notifications,
    // the main queue, colours, dialogs, commands, graphics, the desktop, printing and speech.
    KMPlatform::Install();
    KVUsageService::Install();  // every usage event goes through the service, with the writer's consent

    // ---- text and documents ----
    // Before any document: every script made from now on gets its tag manager and its boards.
    KVAppScriptPartsFactory::Install();
    KVAppCommandServices::Install();  // tag mode and Tag All Characters through the tagging layer
    // The panes' editing commands and the XML user data of documents and paragraphs.
    KVAppDocumentParts::Install();
    // The panes' command maker with their find and go-to command added, in the editing one's place.
    KVFindCommandMaker::Install({[] {
                                     KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
                                     return app && app->GetFindDialog();
                                 },
                                 [](int page) {
                                     KVKorvelApp* app = KVKorvelApp::GetKorvelApp();
                                     if (KVFindDialog* find = app ? app->GetFindDialog() : nullptr)
                                         find->Show(page);
                                 }});
    KMFolioCommandFactory::Install();        // the font, size, space-before and zoom commands
    InstallOpenDocumentPaths();              // the save panels refuse the open documents' files
    KVAppPrefs::ApplyUndoHistoryBounds();    // the undo histories' bounds, in bytes and steps
    KMSaveAsPDFDialogImpFactory::Install();  // the dialogs of Save as PDF
    KMSPPrintDialog::Install();              // screenplays print through their own dialog
    KVAppExportObjectFactory::Install();     // the exporters of the Export panel's formats
    KMFormatAssistantFactory::Install();     // the format assistant's window and dialogs
    KMReportFactory::Install();              // the report sheets and the report documents
    // SmartType: completion as the writer types, its list in a window beside the caret.
    KVSmartTypeHooks::SetInstance(std::make_unique<KVSmartTypeMgrImp>(
        KVSmartTypeMgrImp::Settings::Read(), [] { return std::make_unique<KMSmartTypeWindow>(); }));
    // The format check before printing runs the proofreader under the stored rules.
    KVProofreaderIncrementalActionTaker::SetProblemFinder(&KVProofreader::FindFirstProblem);
    KMBeatBoardPDFWriter::Install();  // Export Beat Board as PDF draws a board view of its own

    // ---- windows ----
    KMDisplayMgr::Install();               // the display manager, which follows the document windows
    KMWorkspaceHelper::Install();          // the workspace kept between sessions
    KMColorMenuMgrFactory::Install();      // the colour menus
    KMScriptPaneDialogs::Install();        // the bookmarks and "MORE"/"CONT'D" dialogs of the script pane
    KMDialogs::Install();                  // the Font, Elements, Header and Footer and Reformat dialogs
    KMDocumentSettingsDialogs::Install();  // page layout, watermark, scene numbers, the locked page chooser
    KMReplaceCharacterDlg::Install();      // Script > Rename Character...
    KMScriptNoteWindowFactory::Install();  // the script notes' windows
    InstallApplicationCommands();          // the application's commands, as the windows and menus ask them
    KMCollabFactory::Install();            // the collaboration session windows and server settings
    // The Tools menu's windows; Collaborate... while no session starts or runs.
    KMToolsMenu::SetItems({{"Speech Control...", &KMSpeechControlDialog::Show},
                           {KMScriptCompareController::kMenuTitle, &KMScriptCompareController::Run,
                            [] { return KMScriptCompareController::FrontScript() != nullptr; }},
                           {"Collaborate...",
                            [] {
                                if (auto* application = KMKorvelApplication::GetInstance())
                                    application->GetMenuActions().DisplayCollabDialog();
                            },
                            [] {
                                const KVCollabFactory* collaboration = KVCollabFactory::TryGetInstance();
                                return !collaboration || !collaboration->IsSessionActive();
                            }}});
    // Before Collaborate..., the dialogs over the front screenplay: names database, macros,
    // SmartType lists, voices.
    std::vector<KMToolsMenu::Item> tools = KMToolsMenu::GetItems();
    std::vector<KMToolsMenu::Item> dialogs = KMToolsDialogs::Items();
    tools.insert(tools.end() - 1, dialogs.begin(), dialogs.end());
    KMToolsMenu::SetItems(std::move(tools));

    // ---- the story map ----
    KVStoryMapCommands::Install();  // the story map's target length, Hide Story Map and scene navigation
    // The buffered script, text and selection messages the boards follow, with or without the
    // navigator window.
    if (KVPeriodicActionFactory::TryGetInstance()) KVRebuildNavigator::KeepShared();

    // ---- the navigator ----
    // The navigator the shell shows is the Qt window; a scene's double click shows the scene in
    // the other half of the split front window.
    KMNavigatorWindow::Install();
    InstallActivePaneSource();     // the navigator's models follow the front window's active pane
    KMCharacterPicker::Install();  // "Show Character..." and "Show Character Arc..." of the scenes table

    // ---- tagging ----
    KMTagsPicker::Install();      // "Show Tag..." and "Show Category..." of the tags table
    KMTagsRefresh::Install();     // an undo of tag changes rebuilds the front window's tag display
    KMTagModeDisplay::Install();  // tag mode redraws the front window; a first tag shows the Tags tab

    // The application object's quit takes back the script parts, the tagging commands, the story
    // map's commands, the navigator's active pane and the buffered messages (KVKorvelApp::Shutdown).
    // Filled later, by what they belong to: the documents' proxies with the application's
    // delegate; the spelling items of the context menu with the system's dictionary.
}

}  // namespace KMApplicationParts
