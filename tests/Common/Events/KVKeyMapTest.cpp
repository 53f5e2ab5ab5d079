/*
 * Checks the key map against a second, hand-written list of its rows. Each row ties a key code and
 * a name to a character and a hardware key code, and the tests follow these ties in every
 * direction, both through KVKeyMap and through the KVKey constructors built on the same data. A
 * binding is one number with the character in the low 16 bits and the hardware code above it.
 */
#include "Common/Events/KVKeyMap.h"

#include <gtest/gtest.h>

#include "Common/Events/KVKey.h"

namespace {

struct KeyRow {
    std::int32_t code;
    const char* name;
    std::uint32_t character;
    std::int32_t virtualKeyCode;
};

// The key map as the application documents it, written out independently of the code's table.
const KeyRow kExpected[] = {
    {0x20000, "UpArrow", 0x1E, 126},    {0x20001, "DownArrow", 0x1F, 125}, {0x20002, "LeftArrow", 0x1C, 123},
    {0x20003, "RightArrow", 0x1D, 124}, {0x20004, "Enter", 0x0D, 36},      {0x20004, "Enter", 0x03, 76},
    {0x20005, "Delete", 0x08, 51},      {0x20006, "FwdDelete", 0x7F, 117}, {0x20007, "Tab", 0x09, 48},
    {0x20008, "Esc", 0x1B, 53},         {0x20009, "Home", 0x01, 115},      {0x2000A, "End", 0x04, 119},
    {0x2000B, "PageUp", 0x0B, 116},     {0x2000C, "PageDown", 0x0C, 121},  {0x2000D, "F1", 0x10, 122},
    {0x2000E, "F2", 0x10, 120},         {0x2000F, "F3", 0x10, 99},         {0x20010, "F4", 0x10, 118},
    {0x20011, "F5", 0x10, 96},          {0x20012, "F6", 0x10, 97},         {0x20013, "F7", 0x10, 98},
    {0x20014, "F8", 0x10, 100},         {0x20015, "F9", 0x10, 101},        {0x20016, "F10", 0x10, 109},
    {0x20017, "F11", 0x10, 103},        {0x20018, "F12", 0x10, 111},       {0x20019, "F13", 0x10, 105},
    {0x2001A, "F14", 0x10, 107},        {0x2001B, "F15", 0x10, 113},       {0x2001C, "Num0", '0', 82},
    {0x2001D, "Num1", '1', 83},         {0x2001E, "Num2", '2', 84},        {0x2001F, "Num3", '3', 85},
    {0x20020, "Num4", '4', 86},         {0x20021, "Num5", '5', 87},        {0x20022, "Num6", '6', 88},
    {0x20023, "Num7", '7', 89},         {0x20024, "Num8", '8', 91},        {0x20025, "Num9", '9', 92},
};

// Looks up by character and hardware code together, since neither is enough alone: F1 to F15 all
// share the character 0x10 and differ only in the hardware code.
TEST(KVKeyMapTest, EveryBindingOfTheTable) {
    const KVKeyMap& map = KVKeyMap::GetInstance();
    for (const KeyRow& row : kExpected) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(map.LookupBinding(row.character, row.virtualKeyCode), row.code);
        EXPECT_EQ(map.GetName(row.code), row.name);
        EXPECT_EQ(map.FindCode(row.name), row.code);
        // The key code, the named key and the character with its hardware code agree.
        const KVKey byChar(static_cast<char32_t>(row.character), row.virtualKeyCode);
        EXPECT_EQ(byChar.GetKeyCode(), row.code);
        EXPECT_EQ(KVKey(row.name).GetKeyCode(), row.code);
    }
    // The loop finds rows that are missing or wrong in the table, but not extra ones; the equal
    // count rules those out.
    std::size_t count = 0;
    KVKeyMap::GetTable(count);
    EXPECT_EQ(count, std::size(kExpected));
}

// Enter is the one code with two rows. As binding numbers they are 0x24000D (13, 36) and 0x4C0003
// (3, 76), so the smaller one, the main key, is what a key made from the code alone receives.
TEST(KVKeyMapTest, NamedKeyTakesItsFirstBindingInBindingKeyOrder) {
    for (const KeyRow& row : kExpected) {
        if (row.code == KVKey::kEnter && row.virtualKeyCode == 76) continue;  // second binding
        SCOPED_TRACE(row.name);
        const KVKey key(row.code);
        EXPECT_EQ(key.GetCharacters(), std::string(1, static_cast<char>(row.character)));
        EXPECT_EQ(key.GetVirtualKeyCode(), row.virtualKeyCode);
        EXPECT_EQ(KVKeyMap::GetInstance().FindBinding(row.code),
                  static_cast<std::int32_t>(row.character | (row.virtualKeyCode << 16)));
    }
}

// A failed lookup answers kCharacterKey, while FindBinding answers 0. In the last check, 0x10001E
// simply combined by OR with 0x7E shifted up 16 bits would give 0x7E001E, the binding of UpArrow,
// so an oversized character has to be turned away before the two are joined.
TEST(KVKeyMapTest, UnknownEntries) {
    const KVKeyMap& map = KVKeyMap::GetInstance();
    EXPECT_EQ(map.LookupBinding('a', 0), KVKey::kCharacterKey);
    // 0x0D does belong to Enter, but only with hardware code 36, so the pair misses.
    EXPECT_EQ(map.LookupBinding(0x0D, 0), KVKey::kCharacterKey);
    EXPECT_EQ(map.FindBinding(0x30000), 0);
    EXPECT_EQ(map.FindCode("F16"), KVKey::kCharacterKey);
    EXPECT_EQ(map.FindCode("enter"), KVKey::kCharacterKey);  // names match exactly
    EXPECT_EQ(map.GetName(KVKey::kCharacterKey), "");
    // A character beyond 16 bits never reaches into the virtual-code half of a binding.
    EXPECT_EQ(map.LookupBinding(0x10001E, 0x7E), KVKey::kCharacterKey);
}

}  // namespace
