#pragma once
// KVDocumentCommandTable: the enabled states of the document window's items that the document
// itself answers, for a script and for a rich-text document.

#include "Common/UI/KVCommandID.h"

class KVCommandUIObject;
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
    static constexpr KVCommandID kFirstReport = 2600;
    static constexpr KVCommandID kLastReport = 2608;

    // What only the window knows.
    struct WindowState {
        // The active split view shows one panel.
        bool singlePanel = true;
    };

    // The script handler first, then the script table.
    static bool UpdateScriptCommand(KVSPDocument& document, KVCommandUIObject& item,
                                    const WindowState& window);
    static bool UpdateTextCommand(KVRTDocument& document, KVCommandUIObject& item);

    KVDocumentCommandTable() = delete;
};
