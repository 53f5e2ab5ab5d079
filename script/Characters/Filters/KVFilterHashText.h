#pragma once
// KVFilterHashText: the separator of the texts that filters and filter sets are hashed by.

#include <string>

namespace KVFilterHashText {

// ":", made once on first use. It keeps the fields apart, so that the name "A" with index 12 and
// the name "A1" with index 2 give different texts.
const std::string& Separator();

}  // namespace KVFilterHashText
