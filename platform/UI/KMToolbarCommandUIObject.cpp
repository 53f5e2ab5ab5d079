/*
 * Carries one validation's answers to a toolbar action and tells which command the action stands
 * for. The enabled answer goes only into the caller's Boolean, and SetState reads that Boolean
 * before it swaps an image, so SetEnabled has to come first. The action is held weakly: SetState
 * and GetTag check that it still exists before they use it.
 */
#include "platform/UI/KMToolbarCommandUIObject.h"

#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QVariant>

#include "Common/Strings/KVStringResource.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"

KMToolbarCommandUIObject::KMToolbarCommandUIObject(QAction* item, bool* result)
    : mItem(item), mResult(result) {}

void KMToolbarCommandUIObject::SetEnabled(bool enabled) {
    *mResult = enabled;
}

void KMToolbarCommandUIObject::SetState(int state) {
    if (!mItem) return;
    if (mItem->isCheckable()) {
        mItem->setChecked(state != kStateOff);
        return;
    }
    const QString name = mItem->property(kImageProperty).toString();
    // On turns "Notes" into "NotesSelected"; off cuts that name at position 5, back to "Notes". An
    // image already in the wanted form isn't loaded again.
    const qsizetype selected = name.indexOf(QLatin1String(kSelectedSuffix));
    if (!*mResult) return;
    if (state != kStateOff && selected < 0) {
        ShowImage(name + QLatin1String(kSelectedSuffix));
    } else if (state == kStateOff && selected >= 0) {
        ShowImage(name.left(selected));
    }
}

std::int32_t KMToolbarCommandUIObject::GetTag() const {
    if (!mItem) return 0;
    // An action without data gives 0, which is returned as it is. Tag -1 becomes 9 on the item
    // named "Print" and stays -1 on others; tag 2901 is likewise settled by the identifier.
    const std::int32_t tag = mItem->data().toInt();
    const QString identifier = mItem->objectName();
    if (tag == kStoryMapTag) {
        const std::string storyMap = KVStringResource(kStoryMapIdentifierResource).GetString();
        return identifier.toStdString() == storyMap ? kShowHideStoryMapCommand : kStoryMapTag;
    }
    if (tag == kUnassignedTag)
        return identifier == QLatin1String(kPrintItemIdentifier) ? kPrintCommand : kUnassignedTag;
    return tag;
}

QString KMToolbarCommandUIObject::ImagePath(const QString& name) {
    if (name.isEmpty()) return QString();
    const QString path = QString::fromStdString(KMKorvelDirectoryFactory::ResourcesFolder()) +
                         QStringLiteral("/Images/") + name + QStringLiteral(".png");
    return QFileInfo::exists(path) ? path : QString();
}

// A name without a picture leaves the item with none (and no name), as a missing image does.
void KMToolbarCommandUIObject::ShowImage(const QString& name) {
    const QString path = ImagePath(name);
    mItem->setIcon(path.isEmpty() ? QIcon() : QIcon(path));
    mItem->setProperty(kImageProperty, path.isEmpty() ? QString() : name);
}

QAction* KMToolbarCommandUIObject::GetItem() const {
    return mItem;
}
