/*
 * Covers the ways to make a KVKey: from a typed character with its hardware code, from a name,
 * from a key code, or as plain text. A key that matches the key map gets a named code, and
 * anything else becomes a character key that carries its text as UTF-8. The later tests depend on
 * that split, because named keys compare by code and character keys by text. Modifier state comes
 * from the scripted keyboard of the fixture, not from a key object.
 */
#include "Common/Events/KVKey.h"

#include <gtest/gtest.h>

#include "tests/Common/Events/KVEventTestSupport.h"

namespace {

struct CharacterCase {
    char32_t character;
    std::int32_t virtualKeyCode;
    std::int32_t expectedCode;
    const char* expectedCharacters;
};

// The pair of character and hardware code decides the result: '1' with 18 stays a character, '1'
// with 83 is the keypad key. Text comes back as UTF-8, and a lone surrogate such as 0xD800, which
// UTF-8 cannot hold, turns into U+FFFD. The hardware code is kept even when no binding matches.
TEST(KVKeyTest, KeyFromATypedCharacter) {
    const CharacterCase cases[] = {
        {'a', 0, KVKey::kCharacterKey, "a"},
        {'1', 18, KVKey::kCharacterKey, "1"},  // main-keyboard digit stays a character
        {'1', 83, KVKey::kNum0 + 1, "1"},      // keypad digit
        {'9', 92, KVKey::kNum9, "9"},
        {13, 36, KVKey::kEnter, "\r"},   // Return
        {3, 76, KVKey::kEnter, "\x03"},  // keypad Enter
        {9, 48, KVKey::kTab, "\t"},
        {9, 0, KVKey::kCharacterKey, "\t"},  // no such binding
        {0x1E, 126, KVKey::kUpArrow, "\x1E"},
        {0x10, 120, KVKey::kF1 + 1, "\x10"},
        {'0', 0, KVKey::kCharacterKey, "0"},
        {' ', 49, KVKey::kCharacterKey, " "},
        {0xE9, 0, KVKey::kCharacterKey, "\xC3\xA9"},
        {0x1F600, 0, KVKey::kCharacterKey, "\xF0\x9F\x98\x80"},
        {0xD800, 0, KVKey::kCharacterKey, "\xEF\xBF\xBD"},  // a lone surrogate
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.character));
        const KVKey key(c.character, c.virtualKeyCode);
        EXPECT_EQ(key.GetKeyCode(), c.expectedCode);
        EXPECT_EQ(key.GetCharacters(), c.expectedCharacters);
        EXPECT_EQ(key.GetVirtualKeyCode(), c.virtualKeyCode);
    }
}

// A known name fills in the character and hardware code from its binding. An unknown one is no
// error: it becomes a character key whose text, and also whose name, is the string itself.
TEST(KVKeyTest, KeyFromANameOrCode) {
    const KVKey f2("F2");
    EXPECT_EQ(f2.GetKeyCode(), 0x2000E);
    EXPECT_EQ(f2.GetCharacter(), 0x10);
    EXPECT_EQ(f2.GetVirtualKeyCode(), 120);
    EXPECT_TRUE(f2.IsFunctionKey());

    const KVKey unknown("Hello");
    EXPECT_TRUE(unknown.IsCharacterKey());
    EXPECT_EQ(unknown.GetCharacters(), "Hello");
    EXPECT_EQ(unknown.GetVirtualKeyCode(), 0);
    EXPECT_EQ(unknown.GetName(), "Hello");

    // A code without a binding is kept, but its binding number is 0, so the character is NUL. The
    // text is therefore one zero byte long and not empty.
    const KVKey unbound(0x30000);
    EXPECT_EQ(unbound.GetKeyCode(), 0x30000);
    EXPECT_EQ(unbound.GetCharacters(), std::string(1, '\0'));
    EXPECT_EQ(unbound.GetVirtualKeyCode(), 0);
    EXPECT_EQ(unbound.GetName(), "");

    EXPECT_EQ(KVKey(KVKey::kEnter).GetVirtualKeyCode(), 36);  // the main Return key binding
    EXPECT_EQ(KVKey(KVKey::kPageDown).GetName(), "PageDown");
}

// Changing the hardware code leaves the key code alone, so the key is still PageDown although it
// now carries the code of Shift.
TEST(KVKeyTest, VirtualKeyCodeOfACommandKey) {
    KVKey key("PageDown");
    key.SetVirtualKeyCode(KVKey::kShiftKeyCode);
    EXPECT_EQ(key.GetVirtualKeyCode(), 56);
    EXPECT_EQ(key.GetKeyCode(), KVKey::kPageDown);
    key.SetVirtualKeyCode(0x12345);
    EXPECT_EQ(key.GetVirtualKeyCode(), 0x2345);  // the low 16 bits
}

// An empty text answers 0xFFFF. A character past 16 bits gives its high surrogate: 0x1F600 -
// 0x10000 = 0xF600, whose upper ten bits are 0x3D, and 0xD800 + 0x3D = 0xD83D.
TEST(KVKeyTest, FirstUTF16CodeUnit) {
    EXPECT_EQ(KVKey("").GetCharacter(), 0xFFFF);
    EXPECT_EQ(KVKey("abc").GetCharacter(), u'a');
    EXPECT_EQ(KVKey(char32_t{0xE9}, 0).GetCharacter(), 0xE9);
    EXPECT_EQ(KVKey(char32_t{0x1F600}, 0).GetCharacter(), 0xD83D);
    EXPECT_EQ(KVKey("\xFF").GetCharacter(), 0xFFFD);  // not UTF-8
}

// The rows take keys at the edges of the groups, such as Home and PageDown or F1 and F15. Enter
// and the keypad digits belong to none of the three groups, yet they are not character keys
// either.
TEST(KVKeyTest, KindPredicates) {
    struct Case {
        std::int32_t code;
        bool arrow, page, function;
    };
    const Case cases[] = {
        {KVKey::kUpArrow, true, false, false},  {KVKey::kRightArrow, true, false, false},
        {KVKey::kEnter, false, false, false},   {KVKey::kHome, false, true, false},
        {KVKey::kPageDown, false, true, false}, {KVKey::kF1, false, false, true},
        {KVKey::kF15, false, false, true},      {KVKey::kNum0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const KVKey key(c.code);
        EXPECT_EQ(key.IsArrowKey(), c.arrow);
        EXPECT_EQ(key.IsPageNavigationKey(), c.page);
        EXPECT_EQ(key.IsFunctionKey(), c.function);
        EXPECT_FALSE(key.IsCharacterKey());
    }
}

// Equality is not symmetric, so the order of operands matters to callers. With the CR character
// key on the left, Enter matches; with Enter on the left, the codes differ and the answer is
// false.
TEST(KVKeyTest, Equality) {
    const KVKey carriageReturn("\r");
    const KVKey enter("Enter");
    EXPECT_TRUE(carriageReturn.IsCharacterKey());
    EXPECT_TRUE(carriageReturn == enter);   // a CR character key equals Enter on the right
    EXPECT_FALSE(enter == carriageReturn);  // not the other way round
    EXPECT_TRUE(enter != carriageReturn);

    // A one-letter string that names no key and the same letter typed with code 0 both end as
    // character keys with the text "a".
    EXPECT_EQ(KVKey("a"), KVKey(char32_t{'a'}, 0));
    EXPECT_NE(KVKey("a"), KVKey("A"));
    EXPECT_NE(KVKey("a"), KVKey("ab"));
    // Named keys compare by code alone, whatever their characters and virtual codes.
    EXPECT_EQ(KVKey(char32_t{3}, 76), enter);
    KVKey shifted("PageDown");
    shifted.SetVirtualKeyCode(KVKey::kShiftKeyCode);
    EXPECT_EQ(shifted, KVKey("PageDown"));
    EXPECT_NE(KVKey("PageDown"), KVKey("PageUp"));
}

class KVKeyModifierTest : public kvtest::ManualClockTest {};

// Each hardware code answers to its own modifier: 55 Command, 56 Shift, 58 Option, 59 Control.
// Codes 57, 128 and 200 stand for none of these and must give false even with the four low flag
// bits set.
TEST_F(KVKeyModifierTest, IsModifierKeyPressed) {
    struct Case {
        std::uint32_t flags;
        std::int32_t code;
        bool pressed;
    };
    const Case cases[] = {
        {KVKeyboardState::kShift, 56, true},
        {KVKeyboardState::kShift, 55, false},
        {KVKeyboardState::kOption, 58, true},
        {KVKeyboardState::kCommand, 55, true},
        {KVKeyboardState::kControl, 59, true},
        {KVKeyboardState::kControl, 58, false},
        {0, 56, false},
        {0xF, 57, false},
        {0xF, 200, false},
        {0xF, 128, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The answer is read from the installed keyboard state, so the flags have to be set before
        // the call.
        Keyboard().modifiers = c.flags;
        EXPECT_EQ(KVKey::IsModifierKeyPressed(c.code), c.pressed);
    }
}

}  // namespace

namespace {

// Both arguments would point to the Tab key elsewhere: KVKey("Tab") finds the name, and 48 is its
// hardware code. MakeCharacterKey consults neither, so composed text that happens to spell a key
// name stays text.
TEST(KVKeyTest, CharacterKeyWithComposedText) {
    const KVKey key = KVKey::MakeCharacterKey("Tab", 48);  // never read as the key name
    EXPECT_TRUE(key.IsCharacterKey());
    EXPECT_EQ(key.GetCharacters(), "Tab");
    EXPECT_EQ(key.GetVirtualKeyCode(), 48);
}

}  // namespace
