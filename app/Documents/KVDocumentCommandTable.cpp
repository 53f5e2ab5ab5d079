#include "app/Documents/KVDocumentCommandTable.h"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"

namespace {

using Table = KVDocumentCommandTable;

// What decides an item of a row.
enum class Rule {
    kEnabled,
    kDisabled,
    kUndoRedo,
    kRevert,       // the document has a file and unsaved changes
    kHasText,      // the text holds at least one character
    kNotSecured,   // page layout among them
    kSinglePanel,  // the split view shows one panel
};

struct Row {
    std::initializer_list<KVCommandID> ids;
    Rule rule;
};

// Tag-mode (2208) and locked-page (2505, 2506) items, undo and redo: the script handler answers
// them before this table is asked.
const Row kScriptRows[] = {
    {{18, 1655, Table::kSaveAsPDF, Table::kTitlePage, Table::kSaveToMyTemplates, 2702, 1306, 1501,
      Table::kBackup},
     Rule::kEnabled},
    {{KVCommandIDs::kUndo, KVCommandIDs::kRedo}, Rule::kUndoRedo},
    {{Table::kRevert}, Rule::kRevert},
    {{2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 1415, Table::kPrintCards}, Rule::kHasText},
    {{Table::kPageLayout, 1304, 1313}, Rule::kNotSecured},
    {{7500, 7501}, Rule::kSinglePanel},
};

const Row kTextRows[] = {
    {{Table::kSaveAsPDF, 1006, Table::kPrint, Table::kBackup}, Rule::kEnabled},
    {{Table::kRevert}, Rule::kRevert},
    {{Table::kSaveToMyTemplates, Table::kBeatBoardPDFExport, Table::kPrintCards}, Rule::kDisabled},
    {{KVCommandIDs::kUndo, KVCommandIDs::kRedo}, Rule::kUndoRedo},
    {{1301, 1313, Table::kPageLayout}, Rule::kNotSecured},
    {{1103, 1201, 1203, 1204, 1302, 1304, 1306, 1308, 1412, 1414, 1415, 1421, 1423, 1501, 2200, 2201,
      2202, 2203, 2204, 2207, 2208, 2400, 2402, 2405, 2450, 2451, 2500, 2501, 2502, 2503, 2504, 2505,
      2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 2700, 2701, 2702, 7500, 7501, 7502},
     Rule::kDisabled},
};

const Row* FindRow(std::span<const Row> rows, KVCommandID id) {
    for (const Row& row : rows)
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) return &row;
    return nullptr;
}

bool HasText(KVFolioDocument& document) {
    KVFolioText* text = document.GetFolioText();
    return text && text->GetTextSize() > 0;
}

bool CanRevert(KVFolioDocument& document) {
    return document.GetPlatformDocument() && document.HasFile() && document.IsModified();
}

// Applies the rule; false only for the undo items when the document's undo handler leaves them.
bool Apply(Rule rule, KVFolioDocument& document, KVCommandUIObject& item, const Table::WindowState& window) {
    switch (rule) {
        case Rule::kEnabled:
            item.SetEnabled(true);
            return true;
        case Rule::kDisabled:
            item.SetEnabled(false);
            return true;
        case Rule::kUndoRedo:
            return document.KVUndoCmdHandler::UpdateCommandUI(item);
        case Rule::kRevert:
            item.SetEnabled(CanRevert(document));
            return true;
        case Rule::kHasText:
            item.SetEnabled(HasText(document));
            return true;
        case Rule::kNotSecured:
            item.SetEnabled(!document.IsSecured());
            return true;
        case Rule::kSinglePanel:
            item.SetEnabled(window.singlePanel);
            return true;
    }
    return false;
}

bool Update(std::span<const Row> rows, KVFolioDocument& document, KVCommandUIObject& item,
            const Table::WindowState& window) {
    const Row* row = FindRow(rows, item.GetTag());
    return row && Apply(row->rule, document, item, window);
}

}  // namespace

bool KVDocumentCommandTable::UpdateScriptCommand(KVSPDocument& document, KVCommandUIObject& item,
                                                 const WindowState& window) {
    if (document.GetCommandHandler().UpdateCommand(item)) return true;
    return Update(kScriptRows, document, item, window);
}

bool KVDocumentCommandTable::UpdateTextCommand(KVRTDocument& document, KVCommandUIObject& item) {
    return Update(kTextRows, document, item, WindowState{});
}
