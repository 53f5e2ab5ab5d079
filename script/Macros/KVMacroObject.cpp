/*
 * Converts a macro's shortcut and activate-in list between stored and readable forms, streams its
 * record, and finds macros by typed alias. The shortcut string links several methods:
 * SetShortcutText builds it, while MatchesShortcut and GetShortcutText index its first three
 * characters, so both first require more than three. LastCharacterLength serves both text
 * conversions, so a key may be one multi-byte character.
 */
#include "script/Macros/KVMacroObject.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"

namespace {

constexpr std::size_t kFlagCount = 3;
constexpr const char* kNoShortcutText = "None";

// The flags in stored order and the words of the text form.
constexpr const char* kShiftWord = "Shift";
constexpr const char* kCtrlWord = "Ctrl";
constexpr const char* kAltWord = "Alt";

// The byte length of the UTF-8 character that ends the text (1 for a stray byte).
std::size_t LastCharacterLength(const std::string& text) {
    // The text must not be empty, or this subtraction wraps. For "é" (bytes C3 A9) the scan steps
    // back over A9 to C3, and the length is 2.
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        --start;
    const auto lead = static_cast<unsigned char>(text[start]);
    if ((lead & 0x80) == 0 || (lead & 0xC0) == 0x80) return 1;
    return text.size() - start;
}

bool FlagMatches(char flag, bool held) {
    return flag == (held ? '1' : '0');
}

}  // namespace

void KVMacroObject::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    // Names and order mirror Write, so the two must change together. The alias text and
    // activate-in list keep their present values.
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

const KVMacroObject* KVMacroObject::FindByAlias(const std::vector<KVMacroObject>& macros,
                                                const std::string& text) {
    KVString upperText(text);
    upperText.ToUpper();
    // List order beats exactness: with "int" (no Match Case) ahead of "INT", the text "INT" finds
    // the first. The pointer refers into the vector and lasts only while that is unchanged.
    for (const KVMacroObject& macro : macros) {
        if (macro.mAliasText == text) return &macro;
        if (macro.HasAliasOption(kMatchCase)) continue;
        KVString upperAlias(macro.mAliasText);
        upperAlias.ToUpper();
        if (upperAlias.StdString() == upperText.StdString()) return &macro;
    }
    return nullptr;
}

bool KVMacroObject::MatchesShortcut(bool shift, bool command, bool option, const std::string& keyName) const {
    if (mShortcut.size() <= kFlagCount || keyName.empty()) return false;
    // Keys compare byte for byte: "0111" needs Shift up, Command and Option down, and the key name
    // "1".
    return FlagMatches(mShortcut[0], shift) && FlagMatches(mShortcut[1], command) &&
           FlagMatches(mShortcut[2], option) &&
           mShortcut.compare(kFlagCount, std::string::npos, keyName) == 0;
}

std::string KVMacroObject::GetShortcutText() const {
    if (mShortcut.size() <= kFlagCount) return {};
    std::string text;
    // Ctrl is written first although its flag is stored second: "110F5" reads "Ctrl+Shift+F5".
    if (mShortcut[1] == '1') text += std::string(kCtrlWord) + "+";
    if (mShortcut[0] == '1') text += std::string(kShiftWord) + "+";
    if (mShortcut[2] == '1') text += std::string(kAltWord) + "+";
    const std::string key = mShortcut.substr(kFlagCount);
    // A key map's name ("F5", "Space") is written as it is; a character upper-cased.
    if (LastCharacterLength(key) != key.size()) return text + key;
    KVString character(key);
    character.ToUpper();
    return text + character.StdString();
}

void KVMacroObject::SetShortcutText(const std::string& text) {
    if (text.empty() || text == kNoShortcutText) {
        mShortcut.clear();
        return;
    }
    const auto flag = [&text](const char* word) { return text.find(word) != std::string::npos ? '1' : '0'; };
    // The readers index these flags by position, so the order is fixed: "Ctrl+Alt+1" gives "011",
    // then the key "1".
    mShortcut = {flag(kShiftWord), flag(kCtrlWord), flag(kAltWord)};
    // The key is what follows the last "+" (a key map's name may be longer than a character);
    // a text without one, or ending in "+", ends with its key character.
    const std::size_t plus = text.rfind('+');
    // In "Ctrl++" nothing follows the last "+", so the other branch takes that "+" as the key,
    // giving "010+".
    if (plus != std::string::npos && plus + 1 < text.size())
        mShortcut += text.substr(plus + 1);
    else
        mShortcut += text.substr(text.size() - LastCharacterLength(text));
}

std::vector<std::string> KVMacroObject::GetActivateInNames() const {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < mActivateIn.size()) {
        std::size_t end = mActivateIn.find(kActivateInSeparator, start);
        if (end == std::string::npos) end = mActivateIn.size();
        if (end > start) names.push_back(mActivateIn.substr(start, end - start));
        // Steps past the separator; after an unterminated last name, start exceeds the size and
        // the loop ends.
        start = end + 1;
    }
    return names;
}

void KVMacroObject::SetActivateInNames(const std::vector<std::string>& names) {
    mActivateIn.clear();
    for (const std::string& name : names) {
        // An empty name would leave a bare separator, making the list non-empty although
        // GetActivateInNames finds no name in it.
        if (!name.empty()) mActivateIn += name + kActivateInSeparator;
    }
}
