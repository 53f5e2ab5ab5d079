#include "Common/Events/KVKey.h"

#include <unicode/uchar.h>

#include "Common/Events/KVKeyMap.h"
#include "Common/Events/KVKeyboardState.h"

namespace {

// UTF-8 form of a code point; surrogates and values beyond Unicode become U+FFFD.
std::string ToUTF8(char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The first code point of UTF-8 text; U+FFFD when the text does not start with a well-formed
// sequence.
char32_t FirstCodePoint(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return lead;
    std::size_t length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0xFFFD;
    }
    if (text.size() < length) return 0xFFFD;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte(i) & 0x3F);
    }
    return c > 0x10FFFF ? 0xFFFD : c;
}

// Characters whose key is looked up in the key map rather than taken as typed.
bool IsBoundCharacter(char32_t c) {
    const auto cp = static_cast<UChar32>(c);
    return c == 9 || !u_isprint(cp) || u_isdigit(cp);
}

}  // namespace

KVKey::KVKey(char32_t character, std::int32_t virtualKeyCode)
    : mCharacters(ToUTF8(character)), mVirtualKeyCode(virtualKeyCode) {
    if (IsBoundCharacter(character)) {
        mKeyCode = KVKeyMap::GetInstance().LookupBinding(character, virtualKeyCode);
    }
}

KVKey::KVKey(std::int32_t keyCode) {
    SetFromKeyCode(keyCode);
}

KVKey KVKey::MakeCharacterKey(const std::string& charactersUTF8, std::int32_t virtualKeyCode) {
    KVKey key;
    key.mCharacters = charactersUTF8;
    key.mVirtualKeyCode = virtualKeyCode;
    return key;
}

KVKey::KVKey(const std::string& name) {
    const std::int32_t code = KVKeyMap::GetInstance().FindCode(name);
    if (code == kCharacterKey) {
        mCharacters = name;
        return;
    }
    SetFromKeyCode(code);
}

void KVKey::SetFromKeyCode(std::int32_t keyCode) {
    const auto binding = static_cast<std::uint32_t>(KVKeyMap::GetInstance().FindBinding(keyCode));
    mKeyCode = keyCode;
    mCharacters = std::string(1, static_cast<char>(binding & 0xFFFF));
    mVirtualKeyCode = static_cast<std::int32_t>(binding >> 16);
}

char16_t KVKey::GetCharacter() const {
    if (mCharacters.empty()) return 0xFFFF;
    const char32_t c = FirstCodePoint(mCharacters);
    if (c < 0x10000) return static_cast<char16_t>(c);
    return static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));  // the high surrogate
}

std::string KVKey::GetName() const {
    if (IsCharacterKey()) return mCharacters;
    return KVKeyMap::GetInstance().GetName(mKeyCode);
}

bool KVKey::IsModifierKeyPressed(std::int32_t virtualKeyCode) {
    if (virtualKeyCode > 127) return false;
    const std::uint32_t flags = KVKeyboardState::GetInstance().GetModifierFlags();
    switch (virtualKeyCode) {
        case kShiftKeyCode:
            return (flags & KVKeyboardState::kShift) != 0;
        case kOptionKeyCode:
            return (flags & KVKeyboardState::kOption) != 0;
        case kCommandKeyCode:
            return (flags & KVKeyboardState::kCommand) != 0;
        case kControlKeyCode:
            return (flags & KVKeyboardState::kControl) != 0;
        default:
            return false;
    }
}

bool operator==(const KVKey& left, const KVKey& right) {
    if (left.mKeyCode == right.mKeyCode) {
        return !left.IsCharacterKey() || left.mCharacters == right.mCharacters;
    }
    return left.IsCharacterKey() && left.mCharacters == "\r" && right.mKeyCode == KVKey::kEnter;
}
