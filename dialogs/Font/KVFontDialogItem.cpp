/*
 * Holds one row's edited description between the dialog and its target: GetFontDesc loads it on
 * demand through the getter, and WriteFontDesc is the one way out through the setter.
 */
#include "dialogs/Font/KVFontDialogItem.h"

#include <utility>

KVFontDialogItem::KVFontDialogItem(std::string name, std::uint64_t identifier, KVFontDialogItemType type,
                                   Getter getter, Setter setter, Predicate predicate)
    : mName(std::move(name)),
      mIdentifier(identifier),
      mType(type),
      mGetter(std::move(getter)),
      mSetter(std::move(setter)),
      mPredicate(std::move(predicate)) {}

const KVFontDesc& KVFontDialogItem::GetFontDesc() {
    // While the target yields no valid field the description stays unloaded, so the getter runs
    // again at the next call.
    if (!mDesc.HasAnyValid()) mDesc = ReadFontDesc();
    return mDesc;
}

KVFontDesc KVFontDialogItem::ReadFontDesc() const {
    return mGetter ? mGetter() : KVFontDesc();
}

void KVFontDialogItem::ApplyFontDesc() const {
    WriteFontDesc(mDesc);
}

void KVFontDialogItem::WriteFontDesc(const KVFontDesc& desc) const {
    if (mSetter && desc.HasAnyValid()) mSetter(desc);
}

bool KVFontDialogItem::IsControlEnabled(KVFontDialogControlID control) const {
    return !mPredicate || mPredicate(control);
}
