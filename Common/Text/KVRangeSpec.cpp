/*
 * Implements the base specification, which resolves to a fixed range or to a caret at a position.
 * Copying and cloning both end in AssignFrom, which gives the new object its own position.
 */
#include "Common/Text/KVRangeSpec.h"

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecAccessor.h"

KVRangeSpec::KVRangeSpec(const KVRangeSpec& other) {
    AssignFrom(other);
}

KVRangeSpec& KVRangeSpec::operator=(const KVRangeSpec& other) {
    if (this != &other) AssignFrom(other);
    return *this;
}

KVRangeSpec::~KVRangeSpec() = default;

void KVRangeSpec::PositionDeleter::operator()(const KVPositionSpec* position) const {
    delete position;
}

// A copy owns its position: the original's may be a stack object of the caller.
void KVRangeSpec::AssignFrom(const KVRangeSpec& other) {
    mRange = other.mRange;
    if (other.mPosition == nullptr) {
        mOwnedPosition.reset();
        mPosition = nullptr;
        return;
    }
    // The copy is finished before the old position is released, so a failed allocation leaves the
    // old one in place.
    std::unique_ptr<const KVPositionSpec, PositionDeleter> copy(new KVPositionSpec(*other.mPosition));
    mPosition = copy.get();
    mOwnedPosition = std::move(copy);
}

KVGenericRange<int> KVRangeSpec::GetRange(KVRangeSpecAccessor& accessor) const {
    if (mPosition == nullptr) return mRange;
    const int offset = accessor.GetOffset(*mPosition);
    return {offset, offset};
}

// A subclass must override this: otherwise Clone would pass CopyTo an object of the base class,
// and its class check would fail.
std::unique_ptr<KVRangeSpec> KVRangeSpec::NewInstance() const {
    return std::make_unique<KVRangeSpec>();
}

void KVRangeSpec::CopyTo(KVRangeSpec* target) const {
    KVRangeSpec& base = CopyTarget(*this, target);
    base.AssignFrom(*this);
}

std::unique_ptr<KVRangeSpec> KVRangeSpec::Clone() const {
    std::unique_ptr<KVRangeSpec> clone = NewInstance();
    CopyTo(clone.get());
    return clone;
}
