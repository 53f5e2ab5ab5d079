/*
 * Answers a control's queries from its item's settings, which are looked up by key on each call,
 * so no answer is cached here.
 */
#include "app/platform/Controls/KMDisplayItemControl.h"

#include <utility>

#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"

KMDisplayItemControl::KMDisplayItemControl(std::string keyName, std::weak_ptr<KVValueBase> value,
                                           std::weak_ptr<KVItem> item)
    : mKeyName(std::move(keyName)), mValue(std::move(value)), mItem(std::move(item)) {}

// The lock on the item ends with this call and the raw pointer keeps nothing alive, so callers
// read it at once and do not store it.
const KVAttributeControlSpec* KMDisplayItemControl::ControlSpec() const {
    const std::shared_ptr<KVItem> item = mItem.lock();
    return item ? item->GetControlSpec(mKeyName) : nullptr;
}

bool KMDisplayItemControl::WantsFirstFocus() const {
    const KVAttributeControlSpec* spec = ControlSpec();
    return spec && spec->wantsFirstFocus;
}

int KMDisplayItemControl::EditControlID() const {
    const KVAttributeControlSpec* spec = ControlSpec();
    return spec ? static_cast<int>(spec->controlID) : 0;
}

bool KMDisplayItemControl::IsEditable() const {
    const KVAttributeControlSpec* spec = ControlSpec();
    return !spec || spec->editable != 0;
}
