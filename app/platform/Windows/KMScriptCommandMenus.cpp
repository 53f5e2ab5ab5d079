/*
 * Builds the Insert, Script and Production menus from constant tables. AddMenu makes a tagged
 * top-level menu, fills it through AddItems and puts it under validation; AddScriptMenus then
 * appends what a flat table cannot hold, the Character Extensions and Reports submenus. Items land
 * in the order of the calls, so the sequence inside AddScriptMenus decides the layout.
 */
#include "app/platform/Windows/KMScriptCommandMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <span>

#include "app/Documents/KVDocumentCommandTable.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Windows/KMScriptMenuItems.h"
#include "script/Document/KVSPCommandIDs.h"

namespace ids = KVSPCommandIDs;

namespace {

struct Item {
    KVCommandID id;  // 0: a separator
    const char* title;
    // False by default, so a command that can show a check mark has to pass true, as Tag Mode and
    // Revision Mode do.
    bool checkable = false;
};

// Describes one top-level menu. The items are a view of a static table, so a temporary Menu can be
// passed to AddMenu.
struct Menu {
    int tag;
    const char* title;
    std::span<const Item> items;
};

constexpr Item kSeparator{0, ""};

const Item kInsertItems[] = {
    {ids::kAddScriptNote, "ScriptNote"},
    {ids::kAddGeneralNote, "General Note"},
    // The script text's: a character present in the caret's scene who does not speak.
    {1211, "Non-Speaking Character..."},
    kSeparator,
    // The beat board's, while its panel is the active one.
    {2800, "New Beat"},
    {2801, "New Structure Point"},
};

// The titles of the script-note and lock items are the validation's.
const Item kScriptItems[] = {
    {ids::kScriptNotes, "Hide ScriptNotes"},
    kSeparator,
    {ids::kEditSceneNumber, "Edit Scene Number..."},
    {ids::kOmitScene, "Omit/Restore Scene"},
    {ids::kLabelParagraph, "Label Paragraph..."},
    kSeparator,
    {ids::kAddAlternate, "Add Alternate"},
    {ids::kRemoveAlternate, "Remove Alternate"},
    kSeparator,
    // N, so that Character Extensions keeps C and Tag Mode keeps T.
    {KMDocumentDialogs::kRenameCharacter, "Re&name Character..."},
    kSeparator,
};

// The upper-case and lower-case forms are separate commands: "O.S." and "o.s." have different ids,
// not just different titles.
const Item kExtensionItems[] = {
    {ids::kContdExtension, "CONT'D", true}, {ids::kOSExtension, "O.S.", true},
    {ids::kLowerOSExtension, "o.s.", true}, {ids::kVOExtension, "V.O.", true},
    {ids::kLowerVOExtension, "v.o.", true},
};

// Kept apart from kScriptItems because the Character Extensions submenu goes between the two
// tables.
const Item kScriptTailItems[] = {
    {ids::kRevertParagraph, "Revert Paragraph"},
    kSeparator,
    {ids::kTagMode, "Tag Mode", true},
    {ids::kTagAllCharacters, "Tag All Characters"},
};

const Item kProductionItems[] = {
    {ids::kRevisionMode, "Revision Mode", true},
    {ids::kMarkRevised, "Mark Revised"},
    {ids::kClearRevised, "Clear Revised"},
    {KVDocumentCommandTable::kRevisionsDialog, "Revisions..."},
    kSeparator,
    {KMDocumentDialogs::kSceneNumbers, "Scene Numbers..."},
    kSeparator,
    {ids::kLockPages, "Lock Pages"},
    {ids::kUnlockAPages, "Unlock Added Pages..."},
    {ids::kUnlockAllPages, "Unlock All Pages..."},
    {ids::kRelockPages, "Relock Pages..."},
    kSeparator,
    {ids::kAdjustLockedPage, "Adjust Locked Page..."},
    {ids::kAddLockedPage, "Lock New Page..."},
    {ids::kUnlockPage, "Unlock Page..."},
    {ids::kEditLockedPageNumber, "Edit Locked Page Number..."},
    kSeparator,
    {KVDocumentCommandTable::kCastListDialog, "Cast List..."},
};

// Production > Reports.
const Item kReportItems[] = {
    {2600, "Scene Report..."},     {2601, "ScriptNote Report..."}, {2602, "Script Report..."},
    {2603, "Character Report..."}, {2604, "Location Report..."},   {2605, "Cast Report..."},
    {2607, "Statistics..."},       {2608, "Tags Report..."},
};

void AddItems(QMenu& menu, std::span<const Item> items, KMCommandValidation* validation,
              const KMScriptMenuBar::CommandHandler& handler) {
    KMScriptMenuItems::Add(menu, items, validation, handler);
}

// The bar owns the new menu; the returned reference lets the caller append more to it, as
// AddScriptMenus does for both of its menus. With a null validation the menu is built but not
// watched.
QMenu& AddMenu(QMenuBar& bar, const Menu& spec, KMCommandValidation* validation,
               const KMScriptMenuBar::CommandHandler& handler) {
    QMenu* menu = bar.addMenu(QString::fromUtf8(spec.title));
    KMMenuUtilities::SetTag(*menu->menuAction(), spec.tag);
    AddItems(*menu, spec.items, validation, handler);
    if (validation) validation->WatchMenu(*menu);
    return *menu;
}

}  // namespace

void KMScriptCommandMenus::AddInsertMenu(QMenuBar& bar, KMCommandValidation* validation,
                                         const KMScriptMenuBar::CommandHandler& handler) {
    AddMenu(bar, {KMMenuTag::kInsert, "Insert", kInsertItems}, validation, handler);
}

void KMScriptCommandMenus::AddScriptMenus(QMenuBar& bar, KMCommandValidation* validation,
                                          const KMScriptMenuBar::CommandHandler& handler) {
    QMenu& script = AddMenu(bar, {KMMenuTag::kScript, "Script", kScriptItems}, validation, handler);
    // No separator is added here, since kScriptItems already ends with one.
    QMenu* extensions = script.addMenu(QStringLiteral("Character Extensions"));
    KMMenuUtilities::SetTag(*extensions->menuAction(), kExtensionsMenuTag);
    AddItems(*extensions, kExtensionItems, validation, handler);
    // The submenu needs its own watch; the call inside AddMenu was for the Script menu itself.
    if (validation) validation->WatchMenu(*extensions);
    // Added after the submenu so that Revert Paragraph comes below it. AddMenu has already put
    // Script under watch by now, so these rows join a watched menu.
    AddItems(script, kScriptTailItems, validation, handler);
    // The lookup can find the item only once the tail rows are in the menu. If it gives null, the
    // status tip is left out and the menu is otherwise unchanged.
    if (QAction* revert = KMMenuUtilities::MenuItemWithTagInMenu(&script, ids::kRevertParagraph))
        revert->setStatusTip(
            QStringLiteral("Gives the paragraphs their element's formats again; with Alt held, "
                           "clears their character formatting too."));
    QMenu& production =
        AddMenu(bar, {KMMenuTag::kProduction, "Production", kProductionItems}, validation, handler);
    // kProductionItems ends with "Cast List...", not with a separator, so the divider before
    // Reports is added by hand.
    production.addSeparator();
    // Given no tag, unlike Character Extensions, so code that needs this submenu cannot rely on a
    // tag to find it.
    QMenu* reports = production.addMenu(QStringLiteral("Reports"));
    AddItems(*reports, kReportItems, validation, handler);
    if (validation) validation->WatchMenu(*reports);
}
