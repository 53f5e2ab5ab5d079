/*
 * Hands itself to the spec, which works out the range.
 */
#include "Common/KVRangeSpecAccessor.h"

#include "Common/KVRangeSpec.h"

KVGenericRange<int> KVRangeSpecAccessor::GetRange(const KVRangeSpec& spec) { return spec.GetRange(*this); }
