/*
 * Builds and runs the context menu of a text pane. Show first fits the selection to the click,
 * then gathers the items, then shows them and carries out the choice. The order matters, because
 * the menu bar's Edit and Insert menus are validated while the items are gathered and so can take
 * the new selection into account. A chosen command is offered to the pane, then to the menu bar,
 * and last, for the character extensions, to the script document's command handler.
 */
#include "app/platform/Views/KMScriptContextMenu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVContextMenu.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMMenuCommands.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPCommandHndlr.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextParts.h"

namespace {

KMScriptContextMenu::SpellingItemSource& SpellingSource() {
    static KMScriptContextMenu::SpellingItemSource source;
    return source;
}

// The separator entries the menu is built with: the empty kind titled "None", and the "-" kind.
std::shared_ptr<KVContextMenuItem> NoneSeparator() {
    return KMScriptContextMenu::MakeItem("None", 0, "");
}
std::shared_ptr<KVContextMenuItem> DashSeparator() {
    return KMScriptContextMenu::MakeItem("-", 0, KMScriptContextMenu::kSeparatorKind);
}

// A menu title without its mnemonic markers ("&&" stands for "&").
std::string TitleOf(const QAction& action) {
    const QString text = action.text();
    QString title;
    title.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "Cu&t" gives "Cut" and "Save && Close" gives "Save & Close", as the skip lands on the
        // second mark and appends it; a lone "&" at the very end is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        title.append(text[i]);
    }
    return title.toStdString();
}

// The menu's own item of the command id (one level); null when there is none.
QAction* ItemOf(QMenu* menu, KVCommandID commandID) {
    if (!menu) return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->menu() || action->isSeparator()) continue;
        bool ok = false;
        // Data that is no number reads as 0, so ok is checked too, or such an item would match a
        // command id of 0.
        if (action->data().toInt(&ok) == commandID && ok) return action;
    }
    return nullptr;
}

bool IsEnabled(const QAction* item) {
    return item && item->isEnabled();
}

// The top-level menu of the tag, after its validation ran (as just before it shows).
QMenu* UpdatedMenu(QMenuBar* bar, int tag) {
    if (!bar) return nullptr;
    for (QAction* top : bar->actions()) {
        QMenu* menu = top->menu();
        bool ok = false;
        if (menu && top->property("tag").toInt(&ok) == tag && ok) {
            emit menu->aboutToShow();
            return menu;
        }
    }
    return nullptr;
}

// The window's own menu bar comes first; without a pane, a view, a main window or a bar in it, the
// program's main menu bar serves.
QMenuBar* MenuBarOf(KMFolioTextPP* pane) {
    KMFolioTextView* view = pane ? pane->GetView() : nullptr;
    if (auto* window = view ? qobject_cast<QMainWindow*>(view->window()) : nullptr)
        if (auto* bar = qobject_cast<QMenuBar*>(window->menuWidget())) return bar;
    return KMMenuCommands::MainMenuBar();
}

}  // namespace

KMScriptContextMenu::KMScriptContextMenu(KVGenericPoint<int> menuLocation, KVGenericPoint<int> clickLocation,
                                         KMFolioTextPP* pane)
    : mMenuLocation(menuLocation), mClickLocation(clickLocation), mPane(pane), mMenuBar(MenuBarOf(pane)) {}

void KMScriptContextMenu::Show() {
    PrepareSelection();
    Run(BuildItems());
}

void KMScriptContextMenu::PrepareSelection() {
    KVFolioText* text = mPane ? mPane->GetFolioText() : nullptr;
    if (!text) return;
    const KVFolioText::HitArea area = text->HitTest(mClickLocation);
    // A click inside the selection keeps it, so that Cut or Copy can act on all of it; a click
    // outside the text or in a secured one changes nothing either.
    if (area == KVFolioText::HitArea::kOutside || area == KVFolioText::HitArea::kSelection ||
        text->IsSecured())
        return;
    const int offset = text->GetRange(KVRectangleRangeSpec({mClickLocation.x, mClickLocation.y, 0, 0})).start;
    const KVRangeSpec caret(offset);
    const int end = text->GetRange(KVRangeSpecStartOrEnd(
                                       KVRangeSpecStartOrEnd::kEnd,
                                       KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, caret)))
                        .start;
    // At the end of the paragraph's text there is no word to take, so only the caret is placed.
    // With paragraph text from 10 to 25, a click at 25 sets the caret and one at 12 selects the
    // word there.
    if (offset == end)
        mPane->SetSelection(caret, true);
    else
        mPane->SetSelection(KVWordRangeSpec(caret, false), true);
    mPane->Refresh();
}

KVContextMenuItem::ItemList KMScriptContextMenu::BuildItems() {
    ItemList items;
    // With no menu bar both menus are null and each lookup gives null, which leaves the two
    // separators and "Insert Image..." before the items that depend on the text.
    QMenu* edit = UpdatedMenu(mMenuBar, KMMenuTag::kEdit);
    bool undoOrRedo = false;
    for (KVCommandID id : {KVCommandIDs::kUndo, KVCommandIDs::kRedo}) {
        if (QAction* item = ItemOf(edit, id); IsEnabled(item)) {
            items.push_back(MakeItem(TitleOf(*item), id, kCommandKind));
            undoOrRedo = true;
        }
    }
    if (undoOrRedo) items.push_back(NoneSeparator());
    for (KVCommandID id : {KVCommandIDs::kCut, KVCommandIDs::kCopy, KVCommandIDs::kPaste,
                           KVCommandIDs::kClear, KVCommandIDs::kSelectAll})
        if (QAction* item = ItemOf(edit, id); IsEnabled(item))
            items.push_back(MakeItem(TitleOf(*item), id, kCommandKind));
    items.push_back(NoneSeparator());

    QMenu* insert = UpdatedMenu(mMenuBar, KMMenuTag::kInsert);
    if (IsEnabled(ItemOf(insert, kInsertScriptNote)))
        items.push_back(MakeItem("Insert ScriptNote", kInsertScriptNote, kCommandKind));
    if (IsEnabled(ItemOf(insert, kInsertGeneralNote)))
        items.push_back(MakeItem("Insert General Note", kInsertGeneralNote, kCommandKind));
    if (QAction* item = ItemOf(insert, kInsertItem); IsEnabled(item)) {
        items.push_back(NoneSeparator());
        items.push_back(MakeItem("Insert " + TitleOf(*item), kInsertItem, kCommandKind));
    }
    items.push_back(DashSeparator());
    // Added without asking the menu, so it shows whatever state the Insert menu is in.
    items.push_back(MakeItem("Insert Image...", kInsertImage, kCommandKind));

    KVFolioText* text = mPane ? mPane->GetFolioText() : nullptr;
    // A text that is no script, or no text at all, fails the cast and takes the spelling branch;
    // in a script, a character element gets extensions instead of spelling, and a cast list gets
    // neither.
    if (auto* script = dynamic_cast<KVSPTextParts*>(text)) {
        const KVElementTypeID type = script->GetElementTypeAt(KVRangeSpecStartOrEnd());
        if (type == KVElementTypes::kCharacter)
            AddCharacterExtensionItems(items);
        else if (type != KVElementTypes::kCastList)
            AddSpellingItems(items);
    } else {
        AddSpellingItems(items);
    }
    // The system has no thesaurus: a selection adds no look-up item.
    return items;
}

void KMScriptContextMenu::AddCharacterExtensionItems(ItemList& items) {
    items.push_back(NoneSeparator());
    items.push_back(MakeItem("cont'd", kContd, kCommandKind));
    items.push_back(MakeItem("O.S.", kOS, kCommandKind));
    items.push_back(MakeItem("o.s.", kLowerOS, kCommandKind));
    items.push_back(MakeItem("V.O.", kVO, kCommandKind));
    items.push_back(MakeItem("v.o.", kLowerVO, kCommandKind));
}

void KMScriptContextMenu::AddSpellingItems(ItemList& items) {
    const SpellingItemSource& source = SpellingSource();
    // Without a source or a pane nothing is added, and null entries from the source are skipped.
    if (!source || !mPane) return;
    for (auto& item : source(*mPane, mPane->GetTextInterface()))
        if (item) items.push_back(std::move(item));
}

std::vector<std::string>& KMScriptContextMenu::LastShownItems() {
    static std::vector<std::string> shown;
    return shown;
}

void KMScriptContextMenu::Run(const ItemList& items) {
    KVCommandID chosen = 0;
    // What the keys walk through, for the program's test state: the enabled items, not the lines.
    LastShownItems().clear();
    for (const auto& item : items)
        if (item && item->commandID != 0 && item->enabled) LastShownItems().push_back(item->title);
    {
        // The scope destroys the menu before the chosen command runs.
        KVContextMenu menu;
        chosen = menu.Show(items, mMenuLocation, true).commandID;
    }
    if (chosen == 0) return;
    // The first taker ends the search, so a command the pane carries out does not reach the menu
    // bar as well.
    if (mPane && mPane->ExecuteCommand(chosen)) return;
    if (mMenuBar && KMMenuCommands::PerformCommandWithID(*mMenuBar, chosen)) return;
    // The bounds work only while kContd is the lowest and kLowerVO the highest of the five
    // extension ids; an id between them that is none of the five falls to the default case and
    // does nothing.
    if (chosen >= kContd && chosen <= kLowerVO) {
        SendExtensionAction(chosen);
    }
    // Any other command is dropped.
}

void KMScriptContextMenu::SendExtensionAction(KVCommandID commandID) {
    auto* text = mPane ? dynamic_cast<KVSPTextParts*>(mPane->GetFolioText()) : nullptr;
    KVScript* script = text ? text->GetScript() : nullptr;
    auto* document = script ? dynamic_cast<KVSPDocument*>(script->GetOwner()) : nullptr;
    // Each link from pane to document may be missing, and a null carries down to this one test.
    if (!document) return;
    KVSPCommandHndlr handler = document->GetCommandHandler();
    switch (commandID) {
        case kContd:
            handler.AddContdExtension();
            break;
        case kOS:
            handler.AddOSExtension();
            break;
        case kLowerOS:
            handler.AddLowerOSExtension();
            break;
        case kVO:
            handler.AddVOExtension();
            break;
        case kLowerVO:
            handler.AddLowerVOExtension();
            break;
        default:
            break;
    }
}

// Replaces the source for all menus, one already made included, as it is read when the items are
// built.
void KMScriptContextMenu::SetSpellingItemSource(SpellingItemSource source) {
    SpellingSource() = std::move(source);
}

std::shared_ptr<KVContextMenuItem> KMScriptContextMenu::MakeItem(const std::string& title,
                                                                 KVCommandID commandID, const char* kind) {
    auto item = std::make_shared<KVContextMenuItem>(title, commandID, true, false);
    item->extra1 = kind;
    return item;
}
