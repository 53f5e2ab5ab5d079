#pragma once
// KVDocumentCommandTable: the enabled states of the document window's items that the document
// itself answers, for a script and for a rich-text document, and the script's own commands.

#include <functional>

#include "Common/UI/KVCommandID.h"
#include "reports/Factory/KVReportKinds.h"

class KVCommandUIObject;
class KVDisplayPane;
class KVRTDocument;
class KVSPDocument;

// The two validation tables of the document command handler. Each answers whether it decided the
// item; an item it leaves is the platform's to validate (an item whose command the handler runs
// is then enabled, as any other responder's would be). Main thread only.
class KVDocumentCommandTable {
public:
    static constexpr KVCommandID kRevert = 7;
    static constexpr KVCommandID kPrint = 9;
    static constexpr KVCommandID kSaveToMyTemplates = 416;
    static constexpr KVCommandID kScriptExport = 1004;
    static constexpr KVCommandID kSaveAsPDF = 1005;
    static constexpr KVCommandID kBeatBoardPDFExport = 1007;
    // Save Backup As: a copy under a dated name.
    static constexpr KVCommandID kBackup = 1009;
    static constexpr KVCommandID kPrintCards = 1010;
    static constexpr KVCommandID kTitlePage = 1103;
    static constexpr KVCommandID kPageLayout = 1205;
    // The highlight-characters dialog and the revisions dialog of a script.
    static constexpr KVCommandID kHighlightCharacters = 1512;
    static constexpr KVCommandID kRevisionsDialog = 2209;
    // The floating format assistant window over the script.
    static constexpr KVCommandID kFormatAssistant = 1513;
    // The script's cast-list order window.
    static constexpr KVCommandID kCastListDialog = 1514;
    static constexpr KVCommandID kFirstReport = KVReportKinds::kSceneReport;
    static constexpr KVCommandID kLastReport = KVReportKinds::kTagsReport;

    // What only the window knows.
    struct WindowState {
        // The active split view shows one panel.
        bool singlePanel = true;
    };

    // What a script command needs from the window that runs it.
    struct ScriptCommandContext {
        // Alt is held: reverting a paragraph clears its character formatting too.
        bool alsoClearFormatting = false;
        // The text pane of the split view's first panel showing the script (may be null): the
        // pane that redraws while script notes are shown or hidden.
        KVDisplayPane* notesPane = nullptr;
        // Shows the navigator's script-note tab after an anchored note was added (may be empty).
        std::function<void()> showNotesTab;
    };

    // Whether the id is one of the script's own commands (notes, labels, scene numbers, omitted
    // scenes, alternates, extensions, revisions, locked pages, tags, reverting paragraphs).
    static bool IsScriptCommand(KVCommandID id);
    // Runs a script command through the document's command handler with the usage events its
    // menu action records, redrawing the window where the command asks; false for another id.
    static bool RunScriptCommand(KVSPDocument& document, KVCommandID id, const ScriptCommandContext& context);

    // The script handler first, then the script table.
    static bool UpdateScriptCommand(KVSPDocument& document, KVCommandUIObject& item,
                                    const WindowState& window);
    static bool UpdateTextCommand(KVRTDocument& document, KVCommandUIObject& item);

    KVDocumentCommandTable() = delete;
};
