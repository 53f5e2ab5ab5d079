/*
 * Returns a reference to one function-local static, so callers share a single string.
 */
#include "script/Characters/Filters/KVFilterHashText.h"

namespace KVFilterHashText {

const std::string& Separator() {
    static const std::string kSeparator = ":";
    return kSeparator;
}

}  // namespace KVFilterHashText
