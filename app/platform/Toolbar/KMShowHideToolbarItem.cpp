/*
 * Brings the pop-up's entries up to date in a single pass over its menu, putting every entry with
 * a nonzero tag to the current validator.
 */
#include "app/platform/Toolbar/KMShowHideToolbarItem.h"

#include <QAction>
#include <QMenu>
#include <QVariant>

#include "app/platform/Commands/KMCommandUtils.h"

KMShowHideToolbarItem::KMShowHideToolbarItem(QObject* parent)
    : KMShowHideToolbarItem(QStringLiteral("Show/Hide"), parent) {}

KMShowHideToolbarItem::KMShowHideToolbarItem(const QString& label, QObject* parent)
    : KMDropDownToolbarItem(label, parent) {}

void KMShowHideToolbarItem::Validate() {
    if (!IsInVisibleWindow()) return;
    KMCommandValidator* validator = CurrentValidator();
    for (QAction* entry : GetPopUpMenu()->actions()) {
        if (entry->isSeparator()) continue;
        // toInt() also gives 0 for an entry without data, so an untagged entry stays enabled even
        // when there is no validator.
        if (entry->data().toInt() == 0) {
            entry->setEnabled(true);
            continue;
        }
        entry->setEnabled(validator && KMCommandUtils::ValidateUserInterfaceItem(
                                           entry, *validator, KMCommandUtils::ItemKind::kMenuItem));
    }
}
