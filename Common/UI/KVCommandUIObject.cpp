/*
 * Forwards updates and queries of a command's item to a shared platform object. Both constructors
 * pass through Checked, which is why the forwarding methods dereference mImp without testing it.
 */
#include "Common/UI/KVCommandUIObject.h"

#include "Common/Core/KVException.h"
#include "Common/UI/KVCommandUIObjectImp.h"

namespace {

std::shared_ptr<KVCommandUIObjectImp> Checked(std::shared_ptr<KVCommandUIObjectImp> imp) {
    if (!imp) throw KVException("A command UI object needs a platform item", 0);
    return imp;
}

}  // namespace

// The shared_ptr owns the raw pointer from here on, so the caller must neither delete it nor build
// a second handle from it; copy the handle instead.
KVCommandUIObject::KVCommandUIObject(KVCommandUIObjectImp* imp)
    : KVCommandUIObject(std::shared_ptr<KVCommandUIObjectImp>(imp)) {}

KVCommandUIObject::KVCommandUIObject(std::shared_ptr<KVCommandUIObjectImp> imp)
    : mImp(Checked(std::move(imp))) {}

void KVCommandUIObject::SetTitle(const std::string& title) {
    mImp->SetTitle(title);
}

std::string KVCommandUIObject::GetTitle() const {
    return mImp->GetTitle();
}

void KVCommandUIObject::SetEnabled(bool enabled) {
    mImp->SetEnabled(enabled);
}

void KVCommandUIObject::SetState(int state) {
    mImp->SetState(state);
}

void KVCommandUIObject::SetMarked(bool marked) {
    mImp->SetMarked(marked);
}

std::int32_t KVCommandUIObject::GetTag() const {
    return mImp->GetTag();
}

bool KVCommandUIObject::IsToolbarItem() const {
    return mImp->IsToolbarItem();
}
