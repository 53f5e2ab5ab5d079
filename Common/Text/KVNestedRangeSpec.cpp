/*
 * Copies and resolves a range specification that owns another one; each way of copying clones the
 * inner specification, so two objects never share it.
 */
#include "Common/Text/KVNestedRangeSpec.h"

#include "Common/Core/KVException.h"

KVNestedRangeSpec::KVNestedRangeSpec(const KVNestedRangeSpec& other)
    : KVRangeSpec(other), mInner(other.mInner ? other.mInner->Clone() : nullptr) {}

KVNestedRangeSpec& KVNestedRangeSpec::operator=(const KVNestedRangeSpec& other) {
    if (this != &other) {
        KVRangeSpec::operator=(other);
        // The clone is complete before the old inner specification is released.
        mInner = other.mInner ? other.mInner->Clone() : nullptr;
    }
    return *this;
}

KVNestedRangeSpec::~KVNestedRangeSpec() = default;

std::unique_ptr<KVRangeSpec> KVNestedRangeSpec::NewInstance() const {
    return std::make_unique<KVNestedRangeSpec>();
}

void KVNestedRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVNestedRangeSpec& nested = CopyTarget(*this, target);
    // A target that is this very object keeps its inner specification untouched.
    if (&nested == this) return;
    nested.mInner = mInner ? mInner->Clone() : nullptr;
}

KVGenericRange<int> KVNestedRangeSpec::ResolveInner(KVRangeSpecAccessor& accessor) const {
    KV_ASSERT(mInner != nullptr);
    return mInner->GetRange(accessor);
}
