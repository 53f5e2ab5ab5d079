/*
 * Links each value to its delegate by a weak reference: construction takes the shared default, and
 * ReportChange locks the reference before it calls ValueChanged.
 */
#include "Common/Notify/KVValueBase.h"

#include <mutex>

#include "Common/Notify/KVValueBaseDelegate.h"

namespace {

// The shared default delegate: made once, released when static objects are destroyed at exit.
std::shared_ptr<KVValueBaseDelegate> sDefaultDelegate;
std::once_flag sDefaultDelegateOnce;

}  // namespace

KVValueBase::KVValueBase() : mDelegate(GetDefaultDelegate()) {}

KVValueBase::KVValueBase(const KVValueBase& other)
    : KVSubject(other), mDelegate(other.mDelegate), mChangeCount(other.mChangeCount) {}

KVValueBase& KVValueBase::operator=(const KVValueBase& other) {
    KVSubject::operator=(other);
    mDelegate = other.mDelegate;
    mChangeCount = other.mChangeCount;
    return *this;
}

KVValueBase::~KVValueBase() {
    mDelegate.reset();
}

KVValueBase::DelegateRef KVValueBase::GetDefaultDelegate() {
    // Competing first callers wait here until the delegate is stored, so none of them gets an
    // empty reference.
    std::call_once(sDefaultDelegateOnce, [] { sDefaultDelegate = std::make_shared<KVValueBaseDelegate>(); });
    return sDefaultDelegate;
}

void KVValueBase::ReportChange() {
    // The locked pointer keeps the delegate alive through the call, even if a handler releases its
    // last other owner.
    if (std::shared_ptr<KVValueBaseDelegate> delegate = mDelegate.lock()) delegate->ValueChanged(*this);
}
