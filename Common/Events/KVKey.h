#pragma once
// A key value in platform-neutral form: ordinary characters are character keys (code
// kCharacterKey), the special keys have the fixed codes and names of the key map. The virtual
// key code is the platform's code of the physical key, or, for keys built by commands, the code
// of the modifier key to apply (kCommandKeyCode and the others below).

#include <cstdint>
#include <string>

class KVKey {
public:
    static constexpr std::int32_t kCharacterKey = 0x1FFFF;
    static constexpr std::int32_t kUpArrow = 0x20000;
    static constexpr std::int32_t kDownArrow = 0x20001;
    static constexpr std::int32_t kLeftArrow = 0x20002;
    static constexpr std::int32_t kRightArrow = 0x20003;
    static constexpr std::int32_t kEnter = 0x20004;
    static constexpr std::int32_t kDelete = 0x20005;
    static constexpr std::int32_t kFwdDelete = 0x20006;
    static constexpr std::int32_t kTab = 0x20007;
    static constexpr std::int32_t kEsc = 0x20008;
    static constexpr std::int32_t kHome = 0x20009;
    static constexpr std::int32_t kEnd = 0x2000A;
    static constexpr std::int32_t kPageUp = 0x2000B;
    static constexpr std::int32_t kPageDown = 0x2000C;
    static constexpr std::int32_t kF1 = 0x2000D;  // F1 … F15 follow in order
    static constexpr std::int32_t kF15 = 0x2001B;
    static constexpr std::int32_t kNum0 = 0x2001C;  // Num0 … Num9 follow in order
    static constexpr std::int32_t kNum9 = 0x20025;

    // Virtual key codes of the modifier keys, used by keys that commands build.
    static constexpr std::int32_t kCommandKeyCode = 55;
    static constexpr std::int32_t kShiftKeyCode = 56;
    static constexpr std::int32_t kOptionKeyCode = 58;
    static constexpr std::int32_t kControlKeyCode = 59;

    // A key from a typed character (Unicode code point) and the platform virtual key code. Tab,
    // characters that are not printable and digits are looked up in the key map, so a keypad
    // digit becomes "Num0" … "Num9" while a main-keyboard digit stays a character key.
    KVKey(char32_t character, std::int32_t virtualKeyCode);
    // The named key with this code; characters and virtual key code from its first binding.
    explicit KVKey(std::int32_t keyCode);
    // The named key with this name; a name not in the key map makes a character key whose
    // characters are the name itself.
    explicit KVKey(const std::string& name);
    explicit KVKey(const char* name) : KVKey(std::string(name)) {}
    // A character key with exactly these UTF-8 characters (several when a sequence was
    // composed), never looked up by name.
    static KVKey MakeCharacterKey(const std::string& charactersUTF8, std::int32_t virtualKeyCode);
    virtual ~KVKey() = default;
    KVKey(const KVKey&) = default;
    KVKey& operator=(const KVKey&) = default;

    std::int32_t GetKeyCode() const { return mKeyCode; }
    // The UTF-8 characters typed (for a named key, its one-character binding).
    std::string GetCharacters() const { return mCharacters; }
    // The low 16 bits of the virtual key code.
    std::int32_t GetVirtualKeyCode() const { return mVirtualKeyCode & 0xFFFF; }
    void SetVirtualKeyCode(std::int32_t code) { mVirtualKeyCode = code; }
    // The first UTF-16 code unit of the characters; 0xFFFF when there are none.
    char16_t GetCharacter() const;

    bool IsCharacterKey() const { return mKeyCode == kCharacterKey; }
    bool IsArrowKey() const { return mKeyCode >= kUpArrow && mKeyCode <= kRightArrow; }
    bool IsPageNavigationKey() const { return mKeyCode >= kHome && mKeyCode <= kPageDown; }
    bool IsFunctionKey() const { return mKeyCode >= kF1 && mKeyCode <= kF15; }

    // The characters of a character key; the key map's name of a named key (empty when none).
    std::string GetName() const;

    // Whether the modifier key with this virtual key code (55, 56, 58, 59) is held now; false
    // for any code above 127.
    static bool IsModifierKeyPressed(std::int32_t virtualKeyCode);

    // Equal key codes and, for character keys, equal characters byte for byte; in addition a
    // character key of one carriage return on the left equals Enter on the right.
    friend bool operator==(const KVKey& left, const KVKey& right);
    friend bool operator!=(const KVKey& left, const KVKey& right) { return !(left == right); }

private:
    KVKey() = default;
    void SetFromKeyCode(std::int32_t keyCode);

    std::int32_t mKeyCode = kCharacterKey;
    std::string mCharacters;
    std::int32_t mVirtualKeyCode = 0;
};
