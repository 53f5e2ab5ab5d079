#include "script/Macros/KVMacroObject.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

namespace {

constexpr std::size_t kFlagCount = 3;

bool FlagMatches(char flag, bool held) {
    return flag == (held ? '1' : '0');
}

}  // namespace

void KVMacroObject::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version") >> KVNamedValue(mName, "Name") >>
        KVNamedValue(mText, "Text") >> KVNamedValue(mElement, "Element") >>
        KVNamedValue(mTransition, "Transition") >> KVNamedValue(mShortcut, "Shortcut") >>
        KVNamedValue(mAliasOptions, "AliasOptions");
}

void KVMacroObject::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version") << KVNamedValue(mName, "Name") << KVNamedValue(mText, "Text")
           << KVNamedValue(mElement, "Element") << KVNamedValue(mTransition, "Transition")
           << KVNamedValue(mShortcut, "Shortcut") << KVNamedValue(mAliasOptions, "AliasOptions");
}

bool KVMacroObject::MatchesShortcut(bool shift, bool command, bool option, const std::string& keyName) const {
    if (mShortcut.size() <= kFlagCount || keyName.empty()) return false;
    return FlagMatches(mShortcut[0], shift) && FlagMatches(mShortcut[1], command) &&
           FlagMatches(mShortcut[2], option) &&
           mShortcut.compare(kFlagCount, std::string::npos, keyName) == 0;
}
