// The macro's shortcut in its text form and its activate-in list.

#include "script/Macros/KVMacroObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(KVMacroObjectTest, TheShortcutTextRoundTripsEveryFlagCombination) {
    for (int flags = 0; flags < 8; ++flags) {
        const std::string code = std::string(1, (flags & 1) ? '1' : '0') + ((flags & 2) ? '1' : '0') +
                                 ((flags & 4) ? '1' : '0') + "K";
        KVMacroObject macro;
        macro.SetShortcut(code);
        KVMacroObject read;
        read.SetShortcutText(macro.GetShortcutText());
        EXPECT_EQ(read.GetShortcut(), code) << macro.GetShortcutText();
    }
}

TEST(KVMacroObjectTest, ShiftAltKIsWrittenAndReadAsShiftAltK) {
    KVMacroObject macro;
    macro.SetShortcut("101k");
    EXPECT_EQ(macro.GetShortcutText(), "Shift+Alt+K");
    macro.SetShortcutText("Shift+Alt+K");
    EXPECT_EQ(macro.GetShortcut(), "101K");
    EXPECT_TRUE(macro.MatchesShortcut(true, false, true, "K"));
}

// A macro without a shortcut is saved as "None": it must not come back bound to the key e.
TEST(KVMacroObjectTest, NoneAndAnEmptyTextGiveNoShortcut) {
    KVMacroObject macro;
    macro.SetShortcut("0001");
    macro.SetShortcutText("None");
    EXPECT_EQ(macro.GetShortcut(), "");
    EXPECT_EQ(macro.GetShortcutText(), "");
    macro.SetShortcut("0001");
    macro.SetShortcutText("");
    EXPECT_EQ(macro.GetShortcut(), "");
}

TEST(KVMacroObjectTest, TheKeyIsTheLastCharacterWhole) {
    KVMacroObject macro;
    macro.SetShortcutText("Ctrl+\xC3\xA9");
    EXPECT_EQ(macro.GetShortcut(), "010\xC3\xA9");
    EXPECT_EQ(macro.GetShortcutText(), "Ctrl+\xC3\x89");
    macro.SetShortcutText("\xA9");
    EXPECT_EQ(macro.GetShortcut(), "000\xA9");
}

TEST(KVMacroObjectTest, TheActivateInListHoldsNamesEachFollowedByTheSeparator) {
    KVMacroObject macro;
    EXPECT_TRUE(macro.GetActivateInNames().empty());
    macro.SetActivateInNames({"Action", "", "Scene Heading"});
    EXPECT_EQ(macro.GetActivateIn(), std::string("Action\xFF") + "Scene Heading\xFF");
    EXPECT_EQ(macro.GetActivateInNames(), (std::vector<std::string>{"Action", "Scene Heading"}));
    macro.SetActivateIn(std::string("\xFF\xFF") + "Shot");
    EXPECT_EQ(macro.GetActivateInNames(), std::vector<std::string>{"Shot"});
}

// A named key keeps its name both ways; "+" itself can be the key.
TEST(KVMacroObjectTest, ANamedKeyAndThePlusKeyRoundTrip) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {{"010F5", "Ctrl+F5"}, {"001Space", "Alt+Space"}, {"100+", "Shift++"}, {"010k", "Ctrl+K"}};
    for (const auto& c : cases) {
        KVMacroObject macro;
        macro.SetShortcut(c.code);
        EXPECT_EQ(macro.GetShortcutText(), c.text) << c.code;
        KVMacroObject read;
        read.SetShortcutText(c.text);
        const std::string code = c.code;
        EXPECT_EQ(read.GetShortcut(), code == "010k" ? "010K" : code) << c.text;
    }
}

TEST(KVMacroObjectTest, CtrlShiftKIsStoredAs110K) {
    KVMacroObject macro;
    macro.SetShortcutText("Ctrl+Shift+K");
    EXPECT_EQ(macro.GetShortcut(), "110K");
    EXPECT_EQ(macro.GetShortcutText(), "Ctrl+Shift+K");
}

TEST(KVMacroObjectTest, FindByAliasTakesTheFirstAndKeepsMatchCase) {
    std::vector<KVMacroObject> macros(3);
    macros[0].SetAliasText("IR");
    macros[0].SetAliasOptions(KVMacroObject::kMatchCase);
    macros[1].SetAliasText("ir");
    macros[2].SetAliasText("Ir");
    EXPECT_EQ(KVMacroObject::FindByAlias(macros, "IR"), &macros[0]);
    EXPECT_EQ(KVMacroObject::FindByAlias(macros, "iR"), &macros[1]);
    EXPECT_EQ(KVMacroObject::FindByAlias(macros, "x"), nullptr);
}
