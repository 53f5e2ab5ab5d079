#include "script/Macros/KVMacroObject.h"

namespace {

constexpr std::size_t kFlagCount = 3;

bool FlagMatches(char flag, bool held) {
    return flag == (held ? '1' : '0');
}

}  // namespace

bool KVMacroObject::MatchesShortcut(bool shift, bool command, bool option, const std::string& keyName) const {
    if (mShortcut.size() <= kFlagCount || keyName.empty()) return false;
    return FlagMatches(mShortcut[0], shift) && FlagMatches(mShortcut[1], command) &&
           FlagMatches(mShortcut[2], option) &&
           mShortcut.compare(kFlagCount, std::string::npos, keyName) == 0;
}
