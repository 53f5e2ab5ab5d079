/*
 * Looks up command ids in constant tables: two give the rule that enables or disables a menu item,
 * the third gives the code that runs a script command. An update finds the first row holding the
 * item's id and applies its rule to the document; an id without a row is answered false and left
 * to the caller. A run finds the entry, checks that the document has a script to work on, records
 * the usage event, calls the command and then redraws if the entry asks for it. The tables never
 * change, so each answer is computed afresh from the document and the window state passed in.
 */
#include "app/Documents/KVDocumentCommandTable.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "collab/Session/KVCollabFactory.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"

namespace {

using Table = KVDocumentCommandTable;

// What decides an item of a row.
enum class Rule {
    kEnabled,
    kDisabled,
    // The document's undo handler decides, and it may leave the item unanswered.
    kUndoRedo,
    kRevert,       // the document has a file and unsaved changes
    kHasText,      // the text holds at least one character
    kNotSecured,   // page layout among them
    kNotShared,    // not secured, and no collaboration session edits the document
    kSinglePanel,  // the split view shows one panel
};

// The list only refers to its ids and does not own them. The arrays behind it last as long as the
// namespace-scope tables below; a Row built as a local variable and copied out would refer to ids
// that are gone.
struct Row {
    std::initializer_list<KVCommandID> ids;
    Rule rule;
};

// Tag-mode (2208) and locked-page (2505, 2506) items, undo and redo: the script handler answers
// them before this table is asked.
const Row kScriptRows[] = {
    {{18, 1655, Table::kSaveAsPDF, Table::kTitlePage, Table::kSaveToMyTemplates, 2702, 1306, 1501,
      Table::kBackup, Table::kCastListDialog},
     Rule::kEnabled},
    {{KVCommandIDs::kUndo, KVCommandIDs::kRedo}, Rule::kUndoRedo},
    {{Table::kRevert}, Rule::kRevert},
    {{2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 1415, Table::kPrintCards}, Rule::kHasText},
    {{Table::kPageLayout}, Rule::kNotShared},
    {{1304, 1313}, Rule::kNotSecured},
    {{7500, 7501}, Rule::kSinglePanel},
};

// Items that do not apply to a rich text are listed as disabled instead of being left out, because
// an item without a row is answered false and may then be enabled elsewhere. Page layout asks only
// about security here, while the script table also rules out a collaboration session.
const Row kTextRows[] = {
    {{Table::kSaveAsPDF, 1006, Table::kPrint, Table::kBackup}, Rule::kEnabled},
    {{Table::kRevert}, Rule::kRevert},
    {{Table::kSaveToMyTemplates, Table::kBeatBoardPDFExport, Table::kPrintCards, Table::kFormatAssistant,
      Table::kCastListDialog},
     Rule::kDisabled},
    {{KVCommandIDs::kUndo, KVCommandIDs::kRedo}, Rule::kUndoRedo},
    {{1301, 1313, Table::kPageLayout}, Rule::kNotSecured},
    {{1103, 1201, 1203, 1204, 1302, 1304, 1306, 1308, 1412, 1414, 1415, 1421, 1423, 1501, 2200, 2201,
      2202, 2203, 2204, 2207, 2208, 2400, 2402, 2405, 2450, 2451, 2500, 2501, 2502, 2503, 2504, 2505,
      2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607, 2608, 2700, 2701, 2702, 7500, 7501, 7502},
     Rule::kDisabled},
};

// Searches in table order and stops at the first hit, so an id put in two rows of one table would
// follow the earlier row. Null means that the table does not decide the item.
const Row* FindRow(std::span<const Row> rows, KVCommandID id) {
    for (const Row& row : rows)
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) return &row;
    return nullptr;
}

// A document without a text object counts as having no text, which disables the items that need
// some.
bool HasText(KVFolioDocument& document) {
    KVFolioText* text = document.GetFolioText();
    return text && text->GetTextSize() > 0;
}

bool CanRevert(KVFolioDocument& document) {
    // The checks stop at the first one that fails: a document with changes but no file gets false
    // without being asked whether it is modified.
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
            // Naming the base class selects its own version of the call, with no virtual dispatch
            // to an override. Its result is passed on, so this is the one rule that can leave an
            // item undecided.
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
        case Rule::kNotShared: {
            // A secured document is already refused, so the factory is not asked for. A null
            // factory means that no session can hold the document: unsecured with no factory gives
            // true && !(false), and the item is enabled.
            const KVCollabFactory* collaboration =
                document.IsSecured() ? nullptr : KVCollabFactory::TryGetInstance();
            item.SetEnabled(!document.IsSecured() &&
                            !(collaboration && collaboration->IsSessionDocument(&document)));
            return true;
        }
        case Rule::kSinglePanel:
            item.SetEnabled(window.singlePanel);
            return true;
    }
    // Reached only by a value outside the enumerators, since each case above returns.
    return false;
}

bool Update(std::span<const Row> rows, KVFolioDocument& document, KVCommandUIObject& item,
            const Table::WindowState& window) {
    const Row* row = FindRow(rows, item.GetTag());
    // False has two sources: no row for the id, or an undo handler that left the item. The item's
    // state is not set here when the row is missing.
    return row && Apply(row->rule, document, item, window);
}

}  // namespace

bool KVDocumentCommandTable::UpdateScriptCommand(KVSPDocument& document, KVCommandUIObject& item,
                                                 const WindowState& window) {
    // An item the handler answers never reaches the table, so a row for such an id would have no
    // effect.
    if (document.GetCommandHandler().UpdateCommand(item)) return true;
    return Update(kScriptRows, document, item, window);
}

bool KVDocumentCommandTable::UpdateTextCommand(KVRTDocument& document, KVCommandUIObject& item) {
    // The default window state is never read: no text row uses kSinglePanel, and 7500 and 7501 are
    // disabled outright.
    return Update(kTextRows, document, item, WindowState{});
}

namespace {

namespace ids = KVSPCommandIDs;

void Track(const char* event) {
    KVUsageAnalytics::TrackEvent(event, std::string(), std::string());
}

using Handler = KVSPCommandHndlr;
using Context = Table::ScriptCommandContext;

// One script command: what runs it, the usage event its menu action records (the handler
// records its own), and whether the window is redrawn afterwards.
struct ScriptCommand {
    KVCommandID id;
    // A plain function pointer, which a lambda converts to only when it captures nothing. Whatever
    // a new command needs from the window has to travel through the context.
    void (*run)(KVSPDocument& document, Handler& handler, const Context& context);
    // Null records no event from this table.
    const char* event = nullptr;
    bool redraw = false;
};

const ScriptCommand kScriptCommands[] = {
    {ids::kScriptNotes,
     [](KVSPDocument& document, Handler& handler, const Context& context) {
         // The object must have a name: it then lasts until the lambda ends and covers the toggle,
         // while an unnamed temporary would be destroyed before it. The text is dereferenced
         // unchecked because RunScriptCommand has already turned away a document without one.
         const StSetDisplayPane pane(*document.GetText(), context.notesPane);
         handler.ToggleScriptNotes();
     }},
    {ids::kAddScriptNote,
     [](KVSPDocument&, Handler& handler, const Context& context) {
         handler.AddScriptNote(Handler::NoteKind::kAnchored);
         // Calling an empty std::function throws std::bad_function_call, hence the test.
         if (context.showNotesTab) context.showNotesTab();
     }},
    {ids::kAddGeneralNote, [](KVSPDocument&, Handler& handler,
                              const Context&) { handler.AddScriptNote(Handler::NoteKind::kGeneral); }},
    {ids::kLabelParagraph, [](KVSPDocument&, Handler& handler, const Context&) { handler.LabelParagraph(); }},
    {ids::kAddAlternate, [](KVSPDocument&, Handler& handler, const Context&) { handler.AddAlternate(); },
     "MenuAddAlt"},
    {ids::kRemoveAlternate,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.RemoveAlternate(); }, "MenuDelAlt"},
    {ids::kEditSceneNumber,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.EditSceneNumber(); }, "Edit Scene Number"},
    {ids::kOmitScene, [](KVSPDocument&, Handler& handler, const Context&) { handler.OmitCurrentScene(); }},
    {ids::kRevisionMode,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.ToggleRevisionMode(); }},
    {ids::kMarkRevised, [](KVSPDocument&, Handler& handler, const Context&) { handler.MarkRevised(); }},
    {ids::kClearRevised, [](KVSPDocument&, Handler& handler, const Context&) { handler.ClearRevised(); }},
    {ids::kLockPages, [](KVSPDocument&, Handler& handler, const Context&) { handler.LockPages(); }},
    {ids::kUnlockAPages, [](KVSPDocument&, Handler& handler, const Context&) { handler.UnlockAPages(); },
     nullptr, true},
    {ids::kUnlockAllPages, [](KVSPDocument&, Handler& handler, const Context&) { handler.UnlockAllPages(); },
     nullptr, true},
    {ids::kRelockPages, [](KVSPDocument&, Handler& handler, const Context&) { handler.RelockPages(); }},
    {ids::kAdjustLockedPage,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.AdjustCurrentLockedPage(); }, nullptr,
     true},
    {ids::kEditLockedPageNumber,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.EditLockedPageNumber(); }},
    {ids::kAddLockedPage, [](KVSPDocument&, Handler& handler, const Context&) { handler.AddLockedPage(); }},
    {ids::kUnlockPage, [](KVSPDocument&, Handler& handler, const Context&) { handler.UnlockPage(); }},
    {ids::kTagMode, [](KVSPDocument&, Handler& handler, const Context&) { handler.ToggleTagMode(); }},
    {ids::kTagAllCharacters,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.TagAllCharacters(); }},
    {ids::kRevertParagraph,
     [](KVSPDocument&, Handler& handler, const Context& context) {
         handler.RevertParagraph(context.alsoClearFormatting ? Handler::Formatting::kClear
                                                             : Handler::Formatting::kKeep);
     }},
    {ids::kContdExtension,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.AddContdExtension(); }},
    {ids::kOSExtension, [](KVSPDocument&, Handler& handler, const Context&) { handler.AddOSExtension(); }},
    {ids::kLowerOSExtension,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.AddLowerOSExtension(); }},
    {ids::kVOExtension, [](KVSPDocument&, Handler& handler, const Context&) { handler.AddVOExtension(); }},
    {ids::kLowerVOExtension,
     [](KVSPDocument&, Handler& handler, const Context&) { handler.AddLowerVOExtension(); }},
};

const ScriptCommand* FindScriptCommand(KVCommandID id) {
    for (const ScriptCommand& command : kScriptCommands)
        if (command.id == id) return &command;
    return nullptr;
}

}  // namespace

// Uses the same lookup as RunScriptCommand, so the two agree on which ids belong to the script.
bool KVDocumentCommandTable::IsScriptCommand(KVCommandID id) {
    return FindScriptCommand(id) != nullptr;
}

bool KVDocumentCommandTable::RunScriptCommand(KVSPDocument& document, KVCommandID id,
                                              const ScriptCommandContext& context) {
    const ScriptCommand* command = FindScriptCommand(id);
    // False is kept for foreign ids. A known command on a document without text or script returns
    // true although nothing ran, so the caller does not pass it on.
    if (!command) return false;
    // Every script command works on the script text.
    if (!document.GetText() || !document.GetScript()) return true;
    // Recorded before the command runs, so the menu action counts whatever the command then does.
    // Adding an alternate records "MenuAddAlt" here; unlocking the A pages records nothing here.
    if (command->event) Track(command->event);
    Handler handler = document.GetCommandHandler();
    command->run(document, handler, context);
    // Must follow the run so that the redraw shows its result; an exception from the command skips
    // it.
    if (command->redraw) document.InvalidateWindow();
    return true;
}
