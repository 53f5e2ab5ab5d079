/*
 * Chains three delegates from the menu bar down: the main one makes the Format menu's, which makes
 * the element submenu's, each a Qt child of the menu or bar it serves and deleted with it.
 * Format's opening decides whether the element item is enabled, and the submenu's own opening
 * rebuilds its items from the front screenplay. A chosen item passes on only its index in the
 * element list, which goes to the handler, else to the focused script view's controller, else to
 * the front document.
 */
#include "app/platform/Menus/KMMenuDelegates.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <memory>

#include "Common/Document/KVDocument.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Colors/KMColorMenuMgr.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Views/KMScriptFolioTextView.h"
#include "app/platform/Views/KMScriptViewController.h"
#include "collab/Session/KVCollabFactory.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"

// ---- Element submenu -------------------------------------------------------------------------

KMChangeElementMenuDelegate::KMChangeElementMenuDelegate(QMenu& menu) : QObject(&menu) {
    QMenu* watched = &menu;
    connect(watched, &QMenu::aboutToShow, this, [this, watched] { BuildElementsMenu(*watched); });
}

void KMChangeElementMenuDelegate::BuildElementsMenu(QMenu& menu) {
    BuildElementsMenu(menu, KMFormatMenuDelegate::GetDocument());
}

void KMChangeElementMenuDelegate::BuildElementsMenu(QMenu& menu, KVSPDocument* document) {
    // Clearing comes first so that each early return below leaves an empty submenu instead of the
    // items of an earlier document. It also deletes the actions the menu owns, and their
    // connections go with them.
    menu.clear();
    KVScript* script = document ? document->GetScript() : nullptr;
    KVSPText* text = document ? document->GetText() : nullptr;
    if (!script || !text) return;
    const KVElement* current = KVSPTextParts::Of(*text).GetElementAt(KVSelectionRangeSpec());
    if (!current) return;
    const std::string currentName = current->GetName();
    const std::vector<KVElement>& elements = script->GetElements().GetElements();
    for (std::size_t index = 0; index < elements.size(); ++index) {
        const std::string name = elements[index].GetName();
        QAction* item = menu.addAction(QString::fromStdString(name));
        item->setData(kChangeElementTag);
        item->setProperty(kElementIndexProperty, static_cast<int>(index));
        item->setCheckable(true);
        // The check goes by name, so elements that share the current name are checked together.
        item->setChecked(name == currentName);
        // The connection captures the index by value, because neither a reference to the loop
        // variable nor a pointer into the element list would be sure to last until the item is
        // chosen.
        const int chosen = static_cast<int>(index);
        connect(item, &QAction::triggered, this, [this, chosen] { PerformChangeElement(chosen); });
    }
}

void KMChangeElementMenuDelegate::PerformChangeElement(int elementIndex) {
    if (mHandler) {
        mHandler(elementIndex);
        return;
    }
    // From a script view, its controller changes the element of its own text.
    if (auto* view = qobject_cast<KMScriptFolioTextView*>(QApplication::focusWidget()))
        if (KMScriptViewController* controller = view->GetScriptViewController()) {
            controller->PerformChangeElement(elementIndex);
            return;
        }
    // Reached when no script view has the focus, or when the focused one has no controller.
    KVSPDocument* document = KMFormatMenuDelegate::GetDocument();
    KVScript* script = document ? document->GetScript() : nullptr;
    KVSPText* text = document ? document->GetText() : nullptr;
    // Nothing changes when the front document is missing or no screenplay, or when its paged text
    // is secured.
    if (!script || !text || KVSPTextParts::Of(*text).GetPagedText().IsSecured()) return;
    const std::vector<KVElement>& elements = script->GetElements().GetElements();
    // The index dates from when the submenu was built, and the list may have become shorter since:
    // index 7 with five elements left changes nothing.
    if (elementIndex < 0 || static_cast<std::size_t>(elementIndex) >= elements.size()) return;
    // A copy: the change may rebuild the list.
    const KVElement element = elements[static_cast<std::size_t>(elementIndex)];
    // The default range stands for the selection, the same range from which BuildElementsMenu
    // takes the element to check.
    KVSPElementChanges::Of(*text).SetParagraphElement(
        element, KVSelectionRangeSpec(), KVScript::ElementFixups::kApply, KVScript::Restyle::kYes,
        KVScript::SceneNumbers::kClear);
}

// ---- Format menu -----------------------------------------------------------------------------

KMFormatMenuDelegate::KMFormatMenuDelegate(QMenu& menu, KMCommandValidation* validation)
    : QObject(&menu), mValidation(validation) {
    QMenu* watched = &menu;
    connect(watched, &QMenu::aboutToShow, this, [this, watched] { MenuNeedsUpdate(*watched); });
    // Only the items present now are looked at: a submenu added to the Format menu later gets
    // neither an element delegate nor a colour rebuild from here.
    const QList<QAction*> items = menu.actions();
    for (QAction* item : items) {
        QMenu* submenu = item->menu();
        if (!submenu) continue;
        const int tag = KMMenuUtilities::TagOf(*item);
        // The first item 52000 with a submenu gets the delegate and a further one is passed over.
        // Colour submenus are rebuilt here once, not at each opening.
        if (tag == KMChangeElementMenuDelegate::kChangeElementTag && !mChangeElement)
            mChangeElement = new KMChangeElementMenuDelegate(*submenu);
        else if (tag == kTextColorTag || tag == kHighlightColorTag)
            KMColorMenuMgr::RebuildColorMenu(*submenu);
    }
}

KVSPDocument* KMFormatMenuDelegate::GetDocument() {
    KVDisplayMgr* manager = KVDisplayMgr::TryGetInstance();
    if (!manager) return nullptr;
    // The cast gives null both when there is no current document and when the current one is of
    // another kind, so callers need a single null check.
    return dynamic_cast<KVSPDocument*>(manager->GetCurrentDocumentPtr().get());
}

void KMFormatMenuDelegate::MenuNeedsUpdate(QMenu& menu) {
    // The item is looked up again at each opening, so no pointer is kept to an action that might
    // be removed in between.
    QAction* item = nullptr;
    for (QAction* candidate : menu.actions())
        if (KMMenuUtilities::TagOf(*candidate) == KMChangeElementMenuDelegate::kChangeElementTag) {
            item = candidate;
            break;
        }
    if (!item) return;
    // Without a validation object the validator is null, which CanChangeElement answers with
    // false, so the item is disabled.
    item->setEnabled(CanChangeElement(mValidation ? mValidation->CurrentValidator() : nullptr));
}

bool KMFormatMenuDelegate::CanChangeElement(KMCommandValidator* validator) {
    if (!validator ||
        !KMCommandUtils::IsCommandEnabled(KMChangeElementMenuDelegate::kChangeElementTag, *validator))
        return false;
    const KVCollabFactory* collaboration = KVCollabFactory::TryGetInstance();
    // Reached only once the validator has accepted the command. Without a collaboration factory,
    // or with a front document outside the session, the answer is true; for a session document it
    // is whatever HasControl says.
    return !collaboration || !collaboration->IsSessionDocument(GetDocument()) || collaboration->HasControl();
}

// ---- Main menu -------------------------------------------------------------------------------

KMMainMenuDelegate::KMMainMenuDelegate(QMenuBar& bar, KMCommandValidation* validation) : QObject(&bar) {
    // The Format menu is looked up only here, so it must already be in the bar with its tag and
    // its items; otherwise mFormat stays null for good.
    if (QMenu* format = KMMenuUtilities::MenuWithTag(bar, KMMenuTag::kFormat))
        mFormat = new KMFormatMenuDelegate(*format, validation);
}
