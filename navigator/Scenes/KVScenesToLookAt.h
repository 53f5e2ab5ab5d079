#pragma once
// The scenes whose rows a kept scene table looks at again after edits.

#include <utility>
#include <vector>

namespace KVScenesToLookAt {

// Each scene once, in order, with whether its text changed: the scenes of `touched` (their text
// changed) and those of the summary `entries` (entry k is scene k - 1; its length or page label
// changed), each within [0, count). Either list may name a scene many times.
std::vector<std::pair<int, bool>> Gather(const std::vector<int>& touched, const std::vector<int>& entries,
                                         int count);

}  // namespace KVScenesToLookAt
