#include "Common/Text/KVPositionSpec.h"

#include "Common/Text/KVRangeSpecAccessor.h"

// A relative position is the start or end of its specification's inner range, which is exactly
// the caret the start-or-end specification resolves to.
int KVPositionSpec::GetOffset(KVRangeSpecAccessor& accessor) const {
    if (!mRelative) return mOffset;
    return mSpec.GetRange(accessor).start;
}
