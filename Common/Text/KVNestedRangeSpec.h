#pragma once
// Base of the range specifications that derive their range from another specification.

#include <memory>

#include "Common/Text/KVRangeSpec.h"

// Holds its own clone of an inner specification, so it never refers to the caller's object.
// The derived kinds resolve the inner specification first and build their range from it.
class KVNestedRangeSpec : public KVRangeSpec {
public:
    // No inner specification (the state NewInstance gives before CopyTo).
    KVNestedRangeSpec() = default;
    explicit KVNestedRangeSpec(const KVRangeSpec& inner) : mInner(inner.Clone()) {}
    KVNestedRangeSpec(const KVNestedRangeSpec& other);
    KVNestedRangeSpec& operator=(const KVNestedRangeSpec& other);
    ~KVNestedRangeSpec() override;

    std::unique_ptr<KVRangeSpec> NewInstance() const override;
    // Gives target a clone of this inner specification (the base range and position are not used).
    void CopyTo(KVRangeSpec* target) const override;

    // The inner specification, or null.
    const KVRangeSpec* GetInner() const { return mInner.get(); }

protected:
    // The inner specification resolved against the accessor; KVAssert when there is none.
    KVGenericRange<int> ResolveInner(KVRangeSpecAccessor& accessor) const;

private:
    std::unique_ptr<KVRangeSpec> mInner;
};
