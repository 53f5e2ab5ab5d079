/*
 * Fills a toolbar pop-up with the bookmarks of the front script and jumps to the one chosen. The
 * item builds the button, the menu's fixed entries and a delegate; when the menu is about to show,
 * the delegate replaces what stands between the fixed entries. A bookmark item carries its name as
 * text and its paragraph offset as data, from which MenuItemSelected rebuilds the bookmark to
 * select. The button's own enabled state is set separately, by Validate.
 */
#include "app/platform/Toolbar/KMBookmarkToolbarItem.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <QVariant>

#include <memory>

#include "Common/App/KVApp.h"
#include "Common/Document/KVDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Numbers/KVParDataFinder.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

bool IsVetoed(std::int32_t commandID) {
    KVApp* app = KVApp::GetApp();
    return app && app->IsCommandDisabled(commandID);
}

// The panel's widget may be the text view itself or a container around it. findChild searches only
// descendants, so the widget is tested first. A null view is accepted and gives null.
KVTextDisplay* DisplayOf(KVView* view) {
    auto* panel = dynamic_cast<KMView*>(view);
    QWidget* widget = panel ? panel->GetWidget() : nullptr;
    if (!widget) return nullptr;
    auto* text = qobject_cast<KMFolioTextView*>(widget);
    if (!text) text = widget->findChild<KMFolioTextView*>();
    return text ? text->GetTextDisplay() : nullptr;
}

int ActiveKind(const KVSplitView* split) {
    const KVView* view = split ? split->GetActiveView() : nullptr;
    return view ? view->GetType() : 0;
}

}  // namespace

// ---- Menu delegate ---------------------------------------------------------------------------

KMBookmarksToolbarItemMenuDelegate::KMBookmarksToolbarItemMenuDelegate(QMenu& menu) : QObject(&menu) {
    // The delegate is a child of the menu and the context of the connection, so the captured
    // pointer is not used after the menu has gone.
    QMenu* watched = &menu;
    connect(watched, &QMenu::aboutToShow, this, [this, watched] { UpdateMenu(*watched); });
}

KVTextDisplay* KMBookmarksToolbarItemMenuDelegate::FrontTextDisplay() {
    KVDisplayMgr* manager = KVDisplayMgr::TryGetInstance();
    if (!manager) return nullptr;
    if (KVTextDisplay* display = manager->GetActiveTextDisplay()) return display;
    // The active panel shows the cards or the outline: the script panel beside it.
    if (KVSplitView* split = manager->GetActiveSplitView())
        for (KVView* view : {split->GetFirstView(), split->GetSecondView()})
            if (KVTextDisplay* display = DisplayOf(view)) return display;
    return nullptr;
}

void KMBookmarksToolbarItemMenuDelegate::UpdateMenu(QMenu& menu) {
    KVDisplayMgr* manager = KVDisplayMgr::TryGetInstance();
    // Without a manager or a current document the menu keeps the items of its last update.
    if (!manager || !manager->GetCurrentDocumentPtr()) return;
    // The bookmarks are the window's text's, whichever panel is in front.
    auto* script = dynamic_cast<KVSPDocument*>(manager->GetCurrentDocumentPtr().get());
    KVSPText* text = script ? script->GetText() : nullptr;

    bool enabled = !IsVetoed(kBookmarksCommand);
    if (manager->IsScriptWindowActive()) {
        const int kind = ActiveKind(manager->GetActiveSplitView());
        if (kind == KVSplitViewState::kIndexCardPanel || kind == KVSplitViewState::kOutlinePanel)
            enabled = false;
    }
    if (text && KVSPTextParts::Of(*text).GetPagedText().IsSecured()) enabled = false;

    // Without a script text or a scene number manager this list stays empty, and the menu gets the
    // disabled placeholder.
    std::vector<KVParDataObject> bookmarks;
    if (KVSceneNumberMgr* numbers =
            text ? KVSPTextParts::Of(*text).GetTextData().GetSceneNumberMgr() : nullptr)
        for (const KVParDataInfo& found : numbers->CollectParagraphData(KVSceneNumberMgr::kBookmarkKind))
            bookmarks.emplace_back(found.GetText(), found.GetOffset());

    // Only the first item and the last two stay.
    while (menu.actions().size() >= 4) {
        // Each removal moves the next item to index 1. With two bookmarks the menu has five
        // actions (edit, A, B, separator, add), so two passes leave three; the placeholder is
        // removed in the same way in one pass.
        QAction* gone = menu.actions().at(1);
        menu.removeAction(gone);
        // removeAction only detaches. An action the menu owns must also be deleted, or old items
        // would pile up as its children with each opening; one owned elsewhere is left to its
        // owner.
        if (gone->parent() == &menu) delete gone;
    }
    const QList<QAction*> kept = menu.actions();
    // In the pop-up this is the separator. Inserting one item after another before the same action
    // keeps the bookmarks in the order collected; a null action makes insertAction append.
    QAction* before = kept.size() > 1 ? kept.at(1) : nullptr;
    if (bookmarks.empty()) {
        auto* none = new QAction(QString::fromLatin1(kNoBookmarksTitle), &menu);
        none->setEnabled(false);
        menu.insertAction(before, none);
    } else {
        for (const KVParDataObject& bookmark : bookmarks) {
            auto* item = new QAction(QString::fromStdString(bookmark.GetName()), &menu);
            item->setData(bookmark.GetOffset());
            item->setEnabled(enabled);
            connect(item, &QAction::triggered, this, [this, item] { MenuItemSelected(*item); });
            menu.insertAction(before, item);
        }
    }
    if (!menu.actions().isEmpty()) menu.actions().back()->setEnabled(enabled);
}

// The display is looked up when the item is chosen, since the front window may have none; then
// nothing happens. The offset is the one stored when the menu was last filled.
void KMBookmarksToolbarItemMenuDelegate::MenuItemSelected(const QAction& item) {
    KVTextDisplay* display = FrontTextDisplay();
    if (!display) return;
    KVParDataFinder().SelectItem(KVParDataObject(item.text().toStdString(), item.data().toInt()), *display);
}

// ---- Toolbar item ----------------------------------------------------------------------------

KMBookmarkToolbarItem::KMBookmarkToolbarItem(QObject* parent)
    : KMToolbarItem(QStringLiteral("Bookmarks"), parent) {
    mButton = new QToolButton;
    mButton->setText(text());
    mButton->setPopupMode(QToolButton::InstantPopup);
    // Without focus of its own, the button leaves the keyboard focus where it was when it is
    // clicked.
    mButton->setFocusPolicy(Qt::NoFocus);
    mMenu = new QMenu(mButton);
    mButton->setMenu(mMenu);
    setDefaultWidget(mButton);
    // The delegate relies on this order: it keeps index 0 and the last two actions and deletes
    // from index 1 while there are four or more. A fourth fixed entry would make it delete one of
    // them on the first opening.
    QAction* edit = mMenu->addAction(QStringLiteral("Edit Bookmarks..."));
    edit->setData(kEditBookmarksCommand);
    connect(edit, &QAction::triggered, this, [this] { RunCommand(kEditBookmarksCommand); });
    mMenu->addSeparator();
    QAction* add = mMenu->addAction(QStringLiteral("Add Bookmark..."));
    add->setData(kAddBookmarkCommand);
    connect(add, &QAction::triggered, this, [this] { RunCommand(kAddBookmarkCommand); });
    mDelegate = new KMBookmarksToolbarItemMenuDelegate(*mMenu);
}

void KMBookmarkToolbarItem::Validate() {
    // Outside a visible window, or without a controller, the button keeps its last enabled state.
    if (!IsInVisibleWindow() || !GetWindowController()) return;
    const KVSplitView* split = mSplitView ? mSplitView->GetMacSplitView() : nullptr;
    mButton->setEnabled(!IsVetoed(KMBookmarksToolbarItemMenuDelegate::kBookmarksCommand) &&
                        ActiveKind(split) == KVSplitViewState::kScriptPanel);
}
