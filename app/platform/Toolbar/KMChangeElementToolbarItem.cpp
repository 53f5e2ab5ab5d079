#include "app/platform/Toolbar/KMChangeElementToolbarItem.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr const char* kFollowed[] = {KVFolioText::kSelectionChanged, KVScript::kElementChanged,
                                     KVScript::kElementsChanged};

}  // namespace

KMChangeElementToolbarItem::KMChangeElementToolbarItem(QObject* parent)
    : KMDropDownToolbarItem(QStringLiteral("Element"), parent) {
    mDelegate = new KMChangeElementMenuDelegate(*GetPopUpMenu());

    auto* form = new QAction(text(), this);
    auto* submenu = new QMenu;
    connect(form, &QObject::destroyed, submenu, &QObject::deleteLater);
    mFormDelegate = new KMChangeElementMenuDelegate(*submenu);
    form->setMenu(submenu);
    SetMenuFormRepresentation(form);

    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : kFollowed) center.AddObserver(this, name);
}

KMChangeElementToolbarItem::~KMChangeElementToolbarItem() {
    KVNotificationCenter::GetInstance().RemoveObserver(this);
}

void KMChangeElementToolbarItem::Validate() {
    GetPopUpButton()->setEnabled(KMFormatMenuDelegate::CanChangeElement(CurrentValidator()));
    UpdatePopStatus();
}

void KMChangeElementToolbarItem::Notify(const KVNotification& notification) {
    if (notification.GetName().empty() || mUpdatePending) return;
    mUpdatePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            mUpdatePending = false;
            UpdatePopStatus();
        },
        Qt::QueuedConnection);
}

KVSPDocument* KMChangeElementToolbarItem::GetWindowScript() const {
    auto* controller = dynamic_cast<KMScriptWindowController*>(GetWindowController());
    return controller ? controller->GetKVSPDocument() : nullptr;
}

void KMChangeElementToolbarItem::UpdatePopStatus() {
    if (!IsInVisibleWindow()) return;
    QMenu& menu = *GetPopUpMenu();
    // An open menu is left as it is; it was built as it opened.
    if (menu.isVisible()) return;
    KVSPDocument* document = GetWindowScript();
    mDelegate->BuildElementsMenu(menu, document);
    KVScript* script = document ? document->GetScript() : nullptr;
    KVSPText* text = document ? document->GetText() : nullptr;
    if (!script || !text) return;
    const KVElement* element = text->GetElementAt(KVSelectionRangeSpec());
    const std::string name =
        element ? element->GetName() : script->GetElements().GetDefaultElement().GetName();
    if (name == mSelected) return;
    const QString title = QString::fromStdString(name);
    for (QAction* entry : menu.actions())
        if (entry->text() == title) {
            mSelected = name;
            GetPopUpButton()->setText(title);
            return;
        }
}
