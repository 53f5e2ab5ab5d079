/*
 * Answers the menu commands of one document window. HandlesCommand decides whether the document
 * takes a command, from its type, the installed openers and the available reports; UpdateCommand
 * and PerformCommand both rely on it. PerformCommand's casts to KVSPDocument are valid only
 * because HandlesCommand has already refused script commands for other documents, so a new command
 * needs a matching case in both.
 */
#include "app/platform/Documents/KMDocumentCommandHandler.h"

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVSaveAsFormat.h"
#include "Common/Events/KVKey.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVDocumentTypes.h"
#include "app/Documents/KVSaveToMyTemplates.h"
#include "app/Shell/KVNavigator.h"
#include "app/platform/Characters/KMHighlightCharactersDlg.h"
#include "app/platform/Characters/KMScriptCastListDlg.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMPrintCardsDialog.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Revisions/KMRevisionsSheet.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "platform/Document/KMDocument.h"
#include "reports/Factory/KVReportFactory.h"
#include "reports/Factory/KVReportKinds.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/FormatAssistant/KVFormatAssistantFactory.h"
#include "script/Script/KVScript.h"
#include "xml/Document/KVKorvelTemplateFormat.h"

namespace {

using Table = KVDocumentCommandTable;

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

// The usage event of each report command.
const char* ReportEvent(std::int32_t kind) {
    switch (kind) {
        case KVReportKinds::kSceneReport:
            return "Scene Report";
        case KVReportKinds::kCastReport:
            return "Cast Report";
        case KVReportKinds::kScriptReport:
            return "Script Report";
        case KVReportKinds::kStatisticsReport:
            return "Statistics Report";
        case KVReportKinds::kCharacterReport:
            return "Character Report";
        case KVReportKinds::kLocationReport:
            return "Location Report";
        case KVReportKinds::kScriptNoteReport:
            return "ScriptNote Report";
        case KVReportKinds::kTagsReport:
            return "Tags Report";
        default:
            // PerformCommand takes null as "record nothing" and still opens the report.
            return nullptr;
    }
}

// Both ends belong to the range. A report's command number is also its report kind, which is why
// it can be passed to ReportEvent and IsAvailable as it is.
bool IsReportCommand(std::int32_t commandID) {
    return commandID >= Table::kFirstReport && commandID <= Table::kLastReport;
}

}  // namespace

// Null when no platform document is attached or its core document is of another class;
// HandlesCommand turns that into a refusal.
KVFolioDocument* KMDocumentCommandHandler::GetFolioDocument() const {
    KMDocument* platform = mDocument.GetMacDocument();
    return platform ? dynamic_cast<KVFolioDocument*>(platform->GetCoreDocument()) : nullptr;
}

// May be null, in which case the dialogs are opened without a parent window.
QWidget* KMDocumentCommandHandler::GetWindow() const {
    KMDocumentWindowController* controller = mDocument.GetFirstWindowController();
    return controller ? controller->GetWindow() : nullptr;
}

// Supplies KVSaveToMyTemplates with the two steps it cannot do itself, asking for a file and
// writing it, and reports whether a template was stored.
bool KMDocumentCommandHandler::SaveToMyTemplates(KVFolioDocument& document) {
    KVSaveToMyTemplates::Services services;
    services.runSavePanel = [&document](const std::string& proposedName) {
        // A single format is offered, so the panel can produce nothing but a template.
        std::vector<KVSaveAsFormat> formats;
        formats.emplace_back(std::make_unique<KVKorvelTemplateFormat>());
        return document.SaveAs(formats, proposedName, KVSaveToMyTemplates::kNameTitle, true);
    };
    services.writeTemplate = [this](const KVFileSpec& target) {
        // Written beside the document's own file: the document keeps its file and its state.
        return mDocument.WriteSafelyToURL(target.GetPath(), KVDocumentTypes::kScreenplayTemplate,
                                          KMNSDocument::SaveOperation::kSaveTo, nullptr);
    };
    // The document's file name is the second argument; a document without one passes its title
    // twice.
    const auto outcome = KVSaveToMyTemplates::Run(
        document.GetTitle(1),
        mDocument.GetNameOfFile().empty() ? document.GetTitle(1) : mDocument.GetNameOfFile(), services);
    // Any other outcome counts as not saved. PerformCommand ignores this result.
    return outcome == KVSaveToMyTemplates::Outcome::kSavedThroughPanel ||
           outcome == KVSaveToMyTemplates::Outcome::kAdded;
}

// False without a folio document, so a true answer also promises that GetFolioDocument is not
// null.
bool KMDocumentCommandHandler::HandlesCommand(std::int32_t commandID) const {
    KVFolioDocument* document = GetFolioDocument();
    if (!document) return false;
    const bool script = dynamic_cast<KVSPDocument*>(document) != nullptr;
    switch (commandID) {
        case Table::kPrint:
        case Table::kSaveAsPDF:
        case Table::kRevert:
        case Table::kBackup:
            return true;
        // These work on a screenplay, and PerformCommand casts to KVSPDocument for most of them,
        // so other documents must be refused here.
        case Table::kScriptExport:
        case Table::kBeatBoardPDFExport:
        case Table::kSaveToMyTemplates:
        case Table::kTitlePage:
        case Table::kPrintCards:
        case Table::kRevisionsDialog:
        case Table::kHighlightCharacters:
        case Table::kFormatAssistant:
        case Table::kCastListDialog:
            return script;
        // These windows are opened through KMDocumentDialogs, so the command also needs an opener
        // installed for it.
        case KMDocumentDialogs::kElements:
        case KMDocumentDialogs::kReformat:
        case KMDocumentDialogs::kCombineScripts:
        case KMDocumentDialogs::kRenameCharacter:
        case KMDocumentDialogs::kSceneNumbers:
            return script && KMDocumentDialogs::HasOpener(commandID);
        // Any folio document will do here; the opener is still required.
        case KMDocumentDialogs::kHeaderAndFooter:
        case KMDocumentDialogs::kPrintPreview:
        case KMDocumentDialogs::kPageLayout:
            return KMDocumentDialogs::HasOpener(commandID);
        case KVFolioDocument::kWatermarkCommand:
            return true;
        default:
            // Reports are tested before the general script commands, in the same order as in
            // PerformCommand, and a report that is not available is refused even for a screenplay.
            if (IsReportCommand(commandID)) return script && KVReportKinds::IsAvailable(commandID);
            return script && Table::IsScriptCommand(commandID);
    }
}

// The command table has the first word, as it can set an item's state from the document. True
// means the item's state is settled; false leaves it to the caller.
bool KMDocumentCommandHandler::UpdateCommand(KVCommandUIObject& item, const Table::WindowState& window) {
    KVFolioDocument* document = GetFolioDocument();
    if (!document) return false;
    bool decided = false;
    if (auto* script = dynamic_cast<KVSPDocument*>(document))
        decided = Table::UpdateScriptCommand(*script, item, window);
    else if (auto* text = dynamic_cast<KVRTDocument*>(document))
        decided = Table::UpdateTextCommand(*text, item);
    // A decision by the table is final, even if it disabled the item. Otherwise a command the
    // document handles is simply enabled: Print, if the table leaves it open, ends up enabled
    // here.
    if (decided) return true;
    if (!HandlesCommand(item.GetTag())) return false;
    item.SetEnabled(true);
    return true;
}

// Returns true once the command was accepted, even if the user then cancels its window or there
// was nothing to open.
bool KMDocumentCommandHandler::PerformCommand(std::int32_t commandID, KVDisplayPane* notesPane) {
    if (!HandlesCommand(commandID)) return false;
    // The dereference relies on the HandlesCommand test above, which fails when there is no folio
    // document.
    KVFolioDocument& document = *GetFolioDocument();
    // A command may close the document: keep it alive until the command returns.
    const std::shared_ptr<KMDocument> keep = mDocument.GetSharedMacDocument();
    switch (commandID) {
        case Table::kPrint:
            Track("Print");
            document.Print();
            break;
        case Table::kSaveAsPDF:
            document.SaveAsPDF();
            break;
        case Table::kRevert:
            mDocument.RevertDocumentToSaved();
            break;
        case Table::kScriptExport:
            Track("Export");
            static_cast<KVSPDocument&>(document).Export();
            break;
        case Table::kBeatBoardPDFExport:
            static_cast<KVSPDocument&>(document).ExportBeatBoard();
            break;
        case Table::kBackup:
            Track("Backup");
            document.SaveDatedCopy();
            break;
        case Table::kSaveToMyTemplates:
            SaveToMyTemplates(document);
            break;
        case Table::kTitlePage:
            Track("Title Page");
            if (auto* script = dynamic_cast<KMSPDocument*>(mDocument.GetMacDocument()))
                script->OpenTitlePage();
            break;
        case Table::kPrintCards:
            KMPrintCardsDialog::Open(static_cast<KVSPDocument&>(document), {}, KVIndexCard::Content::kSummary,
                                     GetWindow());
            break;
        case Table::kRevisionsDialog:
            KMRevisionsSheet::Open(static_cast<KVSPDocument&>(document), GetWindow());
            break;
        case Table::kHighlightCharacters:
            KMHighlightCharactersDlg::Open(static_cast<KVSPDocument&>(document), GetWindow());
            break;
        case Table::kCastListDialog:
            // A screenplay without a script opens nothing, since the window needs a script to
            // refer to.
            if (KVScript* script = static_cast<KVSPDocument&>(document).GetScript())
                KMScriptCastListDlg::Run(*script, GetWindow());
            break;
        case Table::kFormatAssistant:
            Track("Format Assistant");
            KVFormatAssistantFactory::GetInstance().ShowFormatAssistant();
            break;
        case KMDocumentDialogs::kElements:
        case KMDocumentDialogs::kReformat:
        case KMDocumentDialogs::kHeaderAndFooter:
        case KMDocumentDialogs::kPrintPreview:
        case KMDocumentDialogs::kCombineScripts:
        case KMDocumentDialogs::kRenameCharacter:
        case KMDocumentDialogs::kPageLayout:
        case KMDocumentDialogs::kSceneNumbers:
            // HandlesCommand has already checked that an opener exists for this command.
            KMDocumentDialogs::Open(commandID, document, GetWindow());
            break;
        case KVFolioDocument::kWatermarkCommand:
            document.ExecuteCommand(commandID);
            break;
        default: {
            // Must precede the script commands below, which would otherwise receive the report
            // numbers. Without a report factory no window opens, though the event is recorded.
            if (IsReportCommand(commandID)) {
                if (const char* event = ReportEvent(commandID)) Track(event);
                if (KVReportFactory* factory = KVReportFactory::TryGetInstance())
                    factory->ShowReportDialog(commandID, document.GetWindow(),
                                              static_cast<KVSPDocument&>(document));
                break;
            }
            // What is left has passed Table::IsScriptCommand in HandlesCommand, so the document is
            // a screenplay. The context carries what the table cannot find from the document: the
            // notes pane and a way to show the navigator's notes tab.
            Table::ScriptCommandContext context;
            // Read as the command runs, so the Option key counts only if it is still held at that
            // moment.
            context.alsoClearFormatting = KVKey::IsModifierKeyPressed(KVKey::kOptionKeyCode);
            context.notesPane = notesPane;
            context.showNotesTab = [] { KMApplicationCommands::ShowNavigatorTab(KVNavigator::kNotesTab); };
            Table::RunScriptCommand(static_cast<KVSPDocument&>(document), commandID, context);
            break;
        }
    }
    return true;
}
