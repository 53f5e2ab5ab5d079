/*
 * Resolves a specification by passing this accessor to its virtual GetRange.
 */
#include "Common/Text/KVRangeSpecAccessor.h"

#include "Common/Text/KVRangeSpec.h"

KVGenericRange<int> KVRangeSpecAccessor::GetRange(const KVRangeSpec& spec) {
    return spec.GetRange(*this);
}
