/*
 * Builds a script window's menu bar from static tables of command ids, titles and keys, and sends
 * chosen items to one handler. Install passes the table rows through AddItem to AddCommandItem,
 * which makes a disabled action that carries its command id as data; the validation object watches
 * the menus and decides what is enabled. That id is the link between the parts: choosing, finding
 * and placing items go by it, not by title or position. Submenus go in once their parent's table
 * rows exist, and mnemonics are assigned once the bar is complete.
 */
#include "app/platform/Windows/KMScriptMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "Common/Document/KVDocument.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "aids/find/KVFindReplaceCommand.h"
#include "app/Documents/KVDocumentCommandTable.h"
#include "app/Shell/KVAppCommandUpdater.h"
#include "app/Shell/KVStoryMapZoomHandler.h"
#include "app/platform/Commands/KMApplicationCommands.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "app/platform/Menus/KMMenuEscape.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Menus/KMRecentOpenedMenuDelegate.h"
#include "app/platform/Navigator/KMNavigatorWindow.h"
#include "app/platform/Panes/KMScenePaneMenus.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMTextCommandIDs.h"
#include "app/platform/Windows/KMFormatMenu.h"
#include "app/platform/Windows/KMNavigateMenu.h"
#include "app/platform/Windows/KMScriptCommandMenus.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMToolsMenu.h"
#include "platform/UI/KMMenuMnemonics.h"

namespace {

// A row is filled by position, so a new field belongs at the end, with a default that AddItem
// takes to mean nothing to set.
struct Item {
    std::int32_t id;  // 0: a separator
    const char* title;
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
    const char* objectName = nullptr;  // the names of the items that are always available
    // A default QKeyCombination holds Qt::Key_unknown, which AddItem reads as no key. A bare
    // Qt::Key converts implicitly, so the Spelling row can simply give Qt::Key_F7.
    QKeyCombination keys = {};         // a key of the program's own, where no standard key serves
    // The key is taken by the focused view or field itself (the text's editing keys): the item
    // shows it, and matches it only while its own menu has the keys, so that it never takes the
    // key from the widget that has the focus.
    bool keyOfTheFocus = false;
};

// The span only refers to its rows, so the table behind it has to live as long as the Menu; the
// tables here have static storage.
struct Menu {
    int tag;
    const char* title;
    std::span<const Item> items;
};

// Copied into the tables wherever a line is wanted. AddItem returns on the zero id before it reads
// the title, so the empty text is never shown.
constexpr Item kSeparator{0, ""};

// The order of the rows is the order on screen. Install finds the Open... row by its id to place
// Open Recent, so rows can move freely as long as that id stays in the table.
const Item kFileItems[] = {
    {KVAppCommandUpdater::kNewDocument, "New", QKeySequence::New},
    // Ctrl+Shift+N is the navigator's.
    {KVAppCommandUpdater::kNewFromTemplate, "New from Template..."},
    {KVAppCommandUpdater::kOpenDocument, "Open...", QKeySequence::Open},
    kSeparator,
    {KMScriptMenuBar::kCloseCommand, "Close", QKeySequence::Close, KMApplicationCommands::kCloseActionName},
    {KVDocument::kSaveCommand, "Save", QKeySequence::Save},
    {KVDocument::kSaveAsCommand, "Save As...", QKeySequence::SaveAs},
    {KVDocumentCommandTable::kSaveToMyTemplates, "Save to My Templates..."},
    {KVDocumentCommandTable::kBackup, "Save Backup As..."},
    {KMDocumentDialogs::kCombineScripts, "Combine Scripts..."},
    kSeparator,
    {KVDocumentCommandTable::kScriptExport, "Export..."},
    {KVDocumentCommandTable::kBeatBoardPDFExport, "Export Beat Board as PDF..."},
    {KVDocumentCommandTable::kSaveAsPDF, "Export as PDF..."},
    kSeparator,
    {KVDocumentCommandTable::kTitlePage, "Title Page..."},
    {KMScriptWindowController::kTargetScriptLengthCommand, "Target Script Length..."},
    kSeparator,
    {KVDocumentCommandTable::kPrintCards, "Print Cards..."},
    {KMDocumentDialogs::kPrintPreview, "Print Preview..."},
    {KVDocumentCommandTable::kPrint, "Print...", QKeySequence::Print},
    kSeparator,
    {KVAppCommandUpdater::kQuit, "Quit", QKeySequence::Quit, KMApplicationCommands::kTerminateActionName},
};

// The text view and the fields take their editing keys themselves; the items show the keys.
const Item kEditItems[] = {
    {KMScriptMenuBar::kUndoCommand, "Undo", QKeySequence::Undo, nullptr, {}, true},
    {KMScriptMenuBar::kRedoCommand, "Redo", QKeySequence::Redo, nullptr, {}, true},
    kSeparator,
    {KMScriptMenuBar::kCutCommand, "Cut", QKeySequence::Cut, nullptr, {}, true},
    {KMScriptMenuBar::kCopyCommand, "Copy", QKeySequence::Copy, nullptr, {}, true},
    {KMScriptMenuBar::kPasteCommand, "Paste", QKeySequence::Paste, nullptr, {}, true},
    kSeparator,
    {KMScriptMenuBar::kSelectAllCommand, "Select All", QKeySequence::SelectAll, nullptr, {}, true},
    kSeparator,
    {KVFindReplaceCommand::kFindCommand, "Find...", QKeySequence::UnknownKey, nullptr,
     QKeyCombination(Qt::ControlModifier, Qt::Key_F)},
    {KVAppCommandUpdater::kFindNext, "Find Next", QKeySequence::UnknownKey, nullptr,
     QKeyCombination(Qt::ControlModifier, Qt::Key_G)},
    {KVAppCommandUpdater::kFindPrevious, "Find Previous", QKeySequence::UnknownKey, nullptr,
     QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_G)},
    {KMTextCommandIDs::kFindSelection, "Use Selection for Find"},
    {KVFindReplaceCommand::kGoToCommand, "Go To..."},
    kSeparator,
    {KVAppCommandUpdater::kSpelling, "Spelling...", QKeySequence::UnknownKey, nullptr, Qt::Key_F7},
    kSeparator,
    {KVAppCommandUpdater::kPreferences, "Preferences...", QKeySequence::Preferences},
};

// The panel kinds and the split of the script window's split view.
const Item kViewItems[] = {
    {7102, "Page View"},
    {50309, "Normal View"},
    {50308, "Speed View"},
    {7103, "Index Cards - Summary"},
    {1703, "Index Cards - Script"},
    {1705, "Scene View"},
    {7101, "Beat Board"},
    kSeparator,
    {KVAppCommandUpdater::kShowHideStoryMap, "Show Story Map"},
    {KVAppCommandUpdater::kShowHideNavigator, KVAppCommandUpdater::kShowNavigatorTitle,
     QKeySequence::UnknownKey, nullptr, KMNavigatorWindow::kToggleKey},
    {2855, "Snap to Grid"},
    kSeparator,
    {50305, "Split Vertically"},
    {50304, "Split Horizontally"},
    {50306, "Unsplit"},
    {50307, "Swap Panels"},
    kSeparator,
    {KVZoomSteps::kZoomInCommand, "Zoom In"},
    {KVZoomSteps::kZoomOutCommand, "Zoom Out"},
    kSeparator,
    {KMFolioTextViewController::kShowHideRulerCommand, "Show Ruler"},
    {KMFolioTextViewController::kShowHideAltsCommand, "Show Alts."},
};

// The web links and the tutorial samples, all answered for by the application.
// The navigator opened on each of its tabs.
const Item kNavigatorTabItems[] = {
    {KVAppCommandUpdater::kShowScenesNavigator, "Scenes", QKeySequence::UnknownKey, nullptr,
     KMNavigatorWindow::kTabKeys[0]},
    {KVAppCommandUpdater::kShowScriptNotesNavigator, "Script Notes", QKeySequence::UnknownKey, nullptr,
     KMNavigatorWindow::kTabKeys[1]},
    {KVAppCommandUpdater::kShowCharactersNavigator, "Characters", QKeySequence::UnknownKey, nullptr,
     KMNavigatorWindow::kTabKeys[2]},
    {KVAppCommandUpdater::kShowTagsNavigator, "Tags", QKeySequence::UnknownKey, nullptr,
     KMNavigatorWindow::kTabKeys[3]},
};

const Item kHelpItems[] = {
    {KVAppCommandUpdater::kVisitHome, "Korvel Home Page"},
    {KVAppCommandUpdater::kVisitLearn, "Learning Resources"},
    {KVAppCommandUpdater::kWhatsNew, "What's New"},
    {KVAppCommandUpdater::kAcknowledgments, "Acknowledgments"},
    {KVAppCommandUpdater::kSubmitFeedback, "Submit Feedback..."},
    {KVAppCommandUpdater::kCheckForUpdates, "Check for Updates..."},
    {KVAppCommandUpdater::kRegisterScript, "Register Script..."},
    {KVAppCommandUpdater::kCustomerSupportDialog, "Customer Support..."},
    kSeparator,
    {KVAppCommandUpdater::kTutorialScript, "Sample Script"},
    {KVAppCommandUpdater::kTutorialShootingScript, "Sample Shooting Script"},
    {KVAppCommandUpdater::kTutorialProduction, "Sample Production Script"},
};

// Top-level menus from left to right. Besides naming the menu for FindMenu, the tag decides in
// Install which menu gets the extra submenus: View the navigator tabs and zooms, File the recent
// documents.
const Menu kMenus[] = {
    {KMMenuTag::kFile, "File", kFileItems},
    {KMMenuTag::kEdit, "Edit", kEditItems},
    {KMMenuTag::kView, "View", kViewItems},
};

// Kept apart from kMenus because Install adds the menus of other modules between View and Help.
const Menu kHelpMenu{KMMenuTag::kHelp, "Help", kHelpItems};

constexpr const char* kZoomMenuTitle = "Zoom";
constexpr const char* kCardsAcrossMenuTitle = "Cards Across";
constexpr const char* kStoryMapZoomMenuTitle = "Story Map Zoom";
constexpr const char* kNavigatorMenuTitle = "Navigator";

// Turns one table row into an action or a separator. The Spelling row, for example, has no
// standard key and no object name, so it gets its id and title from AddCommandItem and then just
// the F7 shortcut.
void AddItem(QMenu& menu, const Item& item, KMCommandValidation* validation,
             const KMScriptMenuBar::CommandHandler& handler) {
    if (item.id == 0) {
        menu.addSeparator();
        return;
    }
    QAction& action = KMScriptMenuBar::AddCommandItem(menu, item.id, item.title, validation, handler);
    // A QKeySequence made from a standard key holds the first binding the platform lists for it;
    // further bindings of the same key are not attached to the item.
    if (item.shortcut != QKeySequence::UnknownKey) action.setShortcut(QKeySequence(item.shortcut));
    // An action's shortcut context is the whole window by default, and in that context Ctrl+C
    // would compete with the focused field's own copy key.
    if (item.keyOfTheFocus) action.setShortcutContext(Qt::WidgetShortcut);
    // Set after the standard key and replaces it, so a row that gave both would end up with this
    // one alone.
    if (item.keys.key() != Qt::Key_unknown) action.setShortcut(QKeySequence(item.keys));
    if (item.objectName) action.setObjectName(QString::fromLatin1(item.objectName));
}

// A submenu of checkable items, one for each step from first to last: the command id and title
// that `itemOf` gives the step.
template <class ItemOf>
void AddCheckableSteps(QMenu& parent, const char* title, int first, int last, ItemOf itemOf,
                       KMCommandValidation* validation, const KMScriptMenuBar::CommandHandler& handler) {
    // Both ends are included, and a last step below the first gives an empty submenu. Where the
    // steps are command ids themselves, as for the two zoom menus, those ids have to be
    // consecutive.
    QMenu* menu = parent.addMenu(QString::fromUtf8(title));
    for (int step = first; step <= last; ++step) {
        // The label lives until the end of this pass of the loop, which is long enough:
        // AddCommandItem copies the text into a QString, so the pointer from c_str() is not kept.
        const auto [id, label] = itemOf(step);
        AddItem(*menu, Item{id, label.c_str()}, validation, handler);
        // AddItem returns nothing, so the new action is fetched as the last one in the menu. An id
        // of 0 from itemOf would make that a separator.
        menu->actions().back()->setCheckable(true);
    }
    // The submenu is a QMenu of its own, so it is watched separately from the parent, which
    // Install watches.
    if (validation) validation->WatchMenu(*menu);
}

using StepItem = std::pair<std::int32_t, std::string>;

// The nine zoom steps, titled by the view that validates them.
void AddZoomSteps(QMenu& view, KMCommandValidation* validation,
                  const KMScriptMenuBar::CommandHandler& handler) {
    // The step is the command id itself, so the lambda only has to add the label.
    AddCheckableSteps(
        view, kZoomMenuTitle, KVZoomSteps::kFirstStepCommand, KVZoomSteps::kLastStepCommand,
        [](int id) {
            return StepItem{id, KVZoomSteps::CommandLabel(id)};
        },
        validation, handler);
}

// The story map's six zoom levels, enabled while the story map is shown.
void AddStoryMapZoom(QMenu& view, KMCommandValidation* validation,
                     const KMScriptMenuBar::CommandHandler& handler) {
    AddCheckableSteps(
        view, kStoryMapZoomMenuTitle, KVStoryMapZoomHandler::kFirstCommand,
        KVStoryMapZoomHandler::kLastCommand,
        [](int id) {
            // The factor is already a percentage. The cast drops any fraction, so a factor of 75.0
            // is titled "75%" and not "75.000000%", as to_string would write a floating-point
            // number.
            return StepItem{
                id, std::to_string(static_cast<int>(KVStoryMapZoomHandler::ZoomFactorOfCommand(id))) + "%"};
        },
        validation, handler);
}

// The navigator's tabs, after its show and hide item.
void AddNavigatorTabs(QMenu& view, KMCommandValidation* validation,
                      const KMScriptMenuBar::CommandHandler& handler) {
    // insertMenu does not take ownership of a menu, so the submenu is made a child of the view
    // menu and is deleted with it.
    auto* tabs = new QMenu(QString::fromUtf8(kNavigatorMenuTitle), &view);
    for (const Item& item : kNavigatorTabItems) AddItem(*tabs, item, validation, handler);
    // Stays null when the navigator item is missing or is the last one; insertMenu then appends
    // the submenu at the end.
    QAction* before = nullptr;
    const QList<QAction*> items = view.actions();
    // Stops one short of the end so that items[index + 1] exists. With the rows of kViewItems the
    // match is followed by Snap to Grid, so the tabs go in just before that item.
    for (qsizetype index = 0; index + 1 < items.size(); ++index)
        if (items[index]->data().toInt() == KVAppCommandUpdater::kShowHideNavigator)
            before = items[index + 1];
    view.insertMenu(before, tabs);
    if (validation) validation->WatchMenu(*tabs);
}

// The numbers of index cards across, for the index-card panel while it is active.
void AddCardsAcross(QMenu& view, KMCommandValidation* validation,
                    const KMScriptMenuBar::CommandHandler& handler) {
    // These items share one command id and differ only in their titles, "1", "2" and so on. The
    // handler therefore needs the whole sender to know which number was chosen, and FindItem on
    // this id returns the "1" item.
    AddCheckableSteps(
        view, kCardsAcrossMenuTitle, 1, KMScenePaneMenus::kMostCardsAcross,
        [](int n) {
            return StepItem{KMScenePaneMenus::kCardsAcrossItem, std::to_string(n)};
        },
        validation, handler);
}

// F10 opens the first menu, as the desktop's menu key does, unless the focused text takes the
// key for one of the script's shortcuts (it then accepts the key's shortcut override).
void InstallMenuKey(QMainWindow& window, QMenuBar& bar) {
    // The shortcut is a child of the window, not of the bar, so it is not an item of any menu and
    // goes with the window.
    auto* key = new QShortcut(QKeySequence(QKeyCombination(KMScriptMenuBar::kMenuKey)), &window);
    key->setContext(Qt::WindowShortcut);
    // Naming the bar as the receiver's context ends the connection when the bar is destroyed, so
    // the captured reference is not used after that.
    QObject::connect(key, &QShortcut::activated, &bar, [&bar] {
        // Looks for the menu at the time of the key press, so a first menu that has been hidden is
        // passed over and the next visible one opens.
        for (QAction* action : bar.actions()) {
            if (action->menu() && action->isVisible()) {
                bar.setActiveAction(action);
                return;
            }
        }
    });
}

}  // namespace

// The counterpart of Install for windows with small menus: the rows give standard keys only, no
// tags are set, so FindMenu has nothing to go by here, and no extra submenus are added. Calling it
// again on the same bar appends further menus.
void KMScriptMenuBar::AddWindowMenus(QMenuBar& bar, std::span<const WindowMenu> menus,
                                     KMCommandValidation* validation, const CommandHandler& handler) {
    for (const WindowMenu& spec : menus) {
        QMenu* menu = bar.addMenu(QString::fromUtf8(spec.title));
        for (const WindowItem& item : spec.items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction& action = AddCommandItem(*menu, item.id, item.title, validation, handler);
            if (item.key != QKeySequence::UnknownKey) action.setShortcut(QKeySequence(item.key));
            if (item.keyOfTheFocus) action.setShortcutContext(Qt::WidgetShortcut);
        }
        // Done when the menu has all its rows; with a null validation both watching steps are
        // skipped.
        if (validation) validation->WatchMenu(*menu);
    }
    // The keys of the items are validated as they are pressed.
    if (validation) validation->WatchMenuBar(bar);
}

// The one place where command items are made, for the tables here and for KMScriptMenuItems. The
// returned reference is to an action owned by the menu, so a caller may set its keys or check
// state but must not delete it.
QAction& KMScriptMenuBar::AddCommandItem(QMenu& menu, std::int32_t commandID, const char* title,
                                         KMCommandValidation* validation, const CommandHandler& handler) {
    QAction* action = menu.addAction(QString::fromUtf8(title));
    // FindIn and the searches for Open... and the navigator item read the id back from here.
    // Separators have no data, which is how they are told apart.
    action->setData(commandID);
    // Disabled until a validator enables it.
    action->setEnabled(false);
    // The handler is copied into the connection, so the caller's may go away, but the validation
    // is held as a bare pointer and has to outlive the action. With the action as its own context,
    // the connection ends with it.
    QObject::connect(action, &QAction::triggered, action, [action, validation, handler] {
        // What was enabled when the menu showed may have changed since.
        if (validation && !validation->ValidateItem(*action)) return;
        // The sender is read from the action after validation, so a title that validation has
        // changed is the title the handler sees. An empty handler makes the choice do nothing.
        if (handler) handler(KMCommandSender::FromAction(*action, KMCommandSender::Kind::kMenuItem));
    });
    return *action;
}

// Builds the whole bar before the window receives it. The order of the calls is the order of the
// menus from left to right, and each module that adds menus gets the same validation and handler,
// except the Tools menu, which takes only the bar.
QMenuBar& KMScriptMenuBar::Install(QMainWindow& window, KMCommandValidation* validation,
                                   CommandHandler handler) {
    auto* bar = new QMenuBar(&window);
    for (const Menu& spec : kMenus) {
        QMenu* menu = bar->addMenu(QString::fromUtf8(spec.title));
        KMMenuUtilities::SetTag(*menu->menuAction(), spec.tag);
        for (const Item& item : spec.items) AddItem(*menu, item, validation, handler);
        // The table rows are in the menu by now, which AddNavigatorTabs relies on to find its
        // place. The other three submenus are appended, so they follow Show Alts. in this order.
        if (spec.tag == KMMenuTag::kView) {
            AddNavigatorTabs(*menu, validation, handler);
            AddZoomSteps(*menu, validation, handler);
            AddStoryMapZoom(*menu, validation, handler);
            AddCardsAcross(*menu, validation, handler);
        }
        if (spec.tag == KMMenuTag::kFile) {
            // Open Recent follows Open...
            const QList<QAction*> items = menu->actions();
            // Separators answer 0 here, since an invalid QVariant converts to 0, and so do not
            // match the id of Open...
            const auto open = std::find_if(items.begin(), items.end(), [](const QAction* item) {
                return item->data().toInt() == KVAppCommandUpdater::kOpenDocument;
            });
            // The end is tested before the step past Open..., as advancing an end iterator is
            // undefined. With kFileItems the next action is the separator, so Open Recent lands
            // between Open... and that line.
            QAction* before = open != items.end() && open + 1 != items.end() ? *(open + 1) : nullptr;
            KMRecentOpenedMenuDelegate::AddRecentOpenedMenu(*menu, before);
        }
        if (validation) validation->WatchMenu(*menu);
    }
    KMScriptCommandMenus::AddInsertMenu(*bar, validation, handler);
    KMFormatMenu::Add(*bar, validation, handler);
    KMScriptCommandMenus::AddScriptMenus(*bar, validation, handler);
    KMToolsMenu::Add(*bar);
    KMNavigateMenu::Add(*bar, validation, handler);
    // Help comes last.
    QMenu* help = bar->addMenu(QString::fromUtf8(kHelpMenu.title));
    KMMenuUtilities::SetTag(*help->menuAction(), kHelpMenu.tag);
    for (const Item& item : kHelpMenu.items) AddItem(*help, item, validation, handler);
    if (validation) validation->WatchMenu(*help);
    // The Format menu's dynamic parts: the element submenu and the colour submenus.
    new KMMainMenuDelegate(*bar, validation);
    KMMenuEscape::Install(*bar);
    // Comes after the last menu has been added, so it is given the complete bar and can choose
    // letters with all the titles present.
    KMMenuMnemonics::Assign(*bar);
    InstallMenuKey(window, *bar);
    // The main window takes ownership of the bar and deletes a menu bar it had before, so pointers
    // to an earlier bar or its items are invalid from here on.
    window.setMenuBar(bar);
    if (validation) validation->WatchMenuBar(*bar);
    return *bar;
}

QMenu* KMScriptMenuBar::FindMenu(const QMenuBar& bar, int tag) {
    return KMMenuUtilities::MenuWithTag(bar, tag);
}

namespace {

// Searches depth first in menu order. An action that opens a submenu is only descended into, never
// returned itself, and the validity test keeps a search for 0 from returning a separator.
QAction* FindIn(const QMenu& menu, std::int32_t commandID) {
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            if (QAction* found = FindIn(*submenu, commandID)) return found;
        } else if (action->data().isValid() && action->data().toInt() == commandID) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

// Menus are searched from left to right, so when several items share an id the leftmost menu's
// item is the one returned.
QAction* KMScriptMenuBar::FindItem(const QMenuBar& bar, std::int32_t commandID) {
    for (QAction* action : bar.actions())
        if (QMenu* menu = action->menu())
            if (QAction* found = FindIn(*menu, commandID)) return found;
    return nullptr;
}
