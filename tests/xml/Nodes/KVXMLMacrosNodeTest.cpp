// Tests of the macros in the document format: the written macros and aliases, the shortcut's
// text form both ways, "None" for what a macro lacks, and the activate-in list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Macros/KVMacroObject.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLMacrosNode.h"

namespace {

// The tests pass a list of KVMacroObject through KVXMLMacrosNode and compare the XML it writes or
// the macros it reads. A shortcut has two forms here: a code of three flag digits followed by the
// key in the macro, and a text such as "Ctrl+Alt+4" in the file. Written and ReadInto both work on
// mMacros, and ReadInto first replaces it with a single "Old" macro, so a test that sets mMacros
// itself calls Written instead.
constexpr char kSep = KVMacroObject::kActivateInSeparator;

// Each macro as name, shortcut code, element, text, transition, alias text, options and the
// activate-in names joined by "/".
std::string Describe(const KVMacroObject& macro) {
    // A "/" follows every name, the last one too. With no names the line ends in a space after the
    // options, which is why the expected texts below end in "8 ]".
    std::string activate;
    for (const std::string& name : macro.GetActivateInNames()) activate += name + "/";
    return "'" + macro.GetName() + "' '" + macro.GetShortcut() + "' '" + macro.GetElement() + "' '" +
           macro.GetText() + "' '" + macro.GetTransition() + "' '" + macro.GetAliasText() + "' " +
           std::to_string(macro.GetAliasOptions()) + " " + activate;
}

std::string Describe(const std::vector<KVMacroObject>& macros) {
    std::string text;
    for (const KVMacroObject& macro : macros) text += "[" + Describe(macro) + "]";
    return text;
}

KVMacroObject Macro(const std::string& name, const std::string& shortcut, const std::string& element,
                    const std::string& transition) {
    // The constructor takes the text second, before element and transition. The alias options are
    // not set here, so they keep the value of a new macro, 8, which is written as
    // SmartReplace="Yes".
    KVMacroObject macro(name, name + " text", element, transition);
    macro.SetShortcut(shortcut);
    return macro;
}

class KVXMLMacrosNodeTest : public ::testing::Test {
protected:
    std::string Written() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLMacrosNode(*document, mMacros).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }
    std::string ReadInto(const std::string& inner) {
        // "Old" shows whether a read replaced the list: it must be gone once a Macros element is
        // found, even an empty one.
        mMacros = {Macro("Old", "0001", "Action", "")};
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLMacrosNode(*document, mMacros).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(mMacros);
    }
    std::string ReadMacro(const std::string& macro) { return ReadInto("<Macros>" + macro + "</Macros>"); }

    std::vector<KVMacroObject> mMacros;
};

TEST_F(KVXMLMacrosNodeTest, EveryMacroIsWrittenWithItsAlias) {
    KVMacroObject day = Macro("DAY", "0114", "Scene Heading", "Action");
    day.SetAliasText("dd");
    // These flags replace the default of 8 rather than adding to it: 2 for Confirm and 4 for
    // MatchCase give 6, so SmartReplace is written as "No".
    day.SetAliasOptions(KVMacroObject::kConfirm | KVMacroObject::kMatchCase);
    day.SetActivateInNames({"Scene Heading", "Shot"});
    // The second macro checks the escaping of & and quotes in attributes, and "None" for an empty
    // shortcut, element and transition. Its empty alias text stays "" instead.
    mMacros = {day, Macro("Plain & \"odd\"", "", "", "")};
    EXPECT_EQ(
        Written(),
        "<Korvel><Macros><Macro Name=\"DAY\" Shortcut=\"Ctrl+Alt+4\" Element=\"Scene Heading\" Text=\"DAY "
        "text\" Transition=\"Action\"><Alias Text=\"dd\" SmartReplace=\"No\" Confirm=\"Yes\" WordOnly=\"No\" "
        "MatchCase=\"Yes\"><ActivateIn Element=\"Scene Heading\"/><ActivateIn "
        "Element=\"Shot\"/></Alias></Macro><Macro Name=\"Plain &amp; &quot;odd&quot;\" Shortcut=\"None\" "
        "Element=\"None\" Text=\"Plain &amp; &quot;odd&quot; text\" Transition=\"None\"><Alias Text=\"\" "
        "SmartReplace=\"Yes\" Confirm=\"No\" WordOnly=\"No\" MatchCase=\"No\"/></Macro></Macros></Korvel>");
}

TEST_F(KVXMLMacrosNodeTest, TheShortcutTextNamesTheFlagsInItsOrderAndTheKeyUpperCased) {
    struct Case {
        const char* code;
        const char* text;
    };
    // The digits of a code stand for Shift, Ctrl and Alt in that order, but the text puts Ctrl
    // first: 111x becomes Ctrl+Shift+Alt+X. The key is whatever follows the three digits, so 0101
    // is Ctrl with the key 1. A key of two bytes is upper-cased as one character, and flags
    // without a key, as in 010, give "None".
    const Case cases[] = {
        {"101k", "Shift+Alt+K"}, {"111x", "Ctrl+Shift+Alt+X"},      {"000a", "A"},
        {"0101", "Ctrl+1"},      {"100\xC3\xA9", "Shift+\xC3\x89"}, {"", "None"},
        {"010", "None"},
    };
    for (const Case& c : cases) {
        mMacros = {Macro("M", c.code, "Action", "")};
        const std::string written = Written();
        EXPECT_NE(written.find(std::string("Shortcut=\"") + c.text + "\""), std::string::npos)
            << c.code << written;
    }
}

TEST_F(KVXMLMacrosNodeTest, TheShortcutIsReadFromItsText) {
    struct Case {
        const char* text;
        const char* code;
    };
    // Flag names count wherever they stand in the text, with or without "+", and the last
    // character is the key: CtrlShift9 gives the digits 110 and the key 9. The key keeps its case
    // on reading. Only the exact word "None" means no shortcut, so "none" has no flags and ends in
    // the key e, giving 000e.
    const Case cases[] = {
        {"Shift+Alt+K", "101K"},
        {"Ctrl+Shift+Alt+X", "111X"},
        {"Alt+Shift+K", "101K"},
        {"k", "000k"},
        {"Ctrl+\xC3\x89", "010\xC3\x89"},
        {"None", ""},
        {"", ""},
        {"CtrlShift9", "1109"},
        {"none", "000e"},
    };
    for (const Case& c : cases) {
        const std::string read = ReadMacro(std::string("<Macro Name=\"M\" Shortcut=\"") + c.text + "\"/>");
        EXPECT_EQ(read, std::string("['M' '") + c.code + "' '' '' '' '' 8 ]") << c.text;
    }
}

TEST_F(KVXMLMacrosNodeTest, NoneReadsAsNoElementAndNoTransition) {
    EXPECT_EQ(
        ReadMacro("<Macro Name=\"M\" Shortcut=\"None\" Element=\"None\" Text=\"t\" Transition=\"None\"/>"),
        "['M' '' '' 't' '' '' 8 ]");
    // The word is matched exactly here too, so "none" in lower case is kept as the name of a
    // transition.
    EXPECT_EQ(ReadMacro("<Macro Name=\"M\" Element=\"Action\" Transition=\"none\"/>"),
              "['M' '' 'Action' '' 'none' '' 8 ]");
}

TEST_F(KVXMLMacrosNodeTest, TheAliasFlagsGiveTheOptions) {
    struct Case {
        const char* attributes;
        int options;
    };
    // WordOnly is 1, Confirm 2, MatchCase 4 and SmartReplace 8, together 15. An Alias element
    // without flags gives 0, not the 8 of a new macro. Only "Yes" in this spelling switches a flag
    // on.
    const Case cases[] = {
        {"", 0},
        {"SmartReplace=\"Yes\"", 8},
        {"Confirm=\"Yes\"", 2},
        {"WordOnly=\"Yes\"", 1},
        {"MatchCase=\"Yes\"", 4},
        {"SmartReplace=\"Yes\" Confirm=\"Yes\" WordOnly=\"Yes\" MatchCase=\"Yes\"", 15},
        {"SmartReplace=\"yes\" Confirm=\"1\"", 0},
    };
    for (const Case& c : cases) {
        ReadMacro(std::string("<Macro Name=\"M\"><Alias Text=\"a\" ") + c.attributes + "/></Macro>");
        // The assertion ends the test when the list is empty, before mMacros[0] would reach past
        // its end.
        ASSERT_EQ(mMacros.size(), 1u);
        EXPECT_EQ(mMacros[0].GetAliasOptions(), c.options) << c.attributes;
        EXPECT_EQ(mMacros[0].GetAliasText(), "a");
    }
}

TEST_F(KVXMLMacrosNodeTest, TheActivateInElementsAreJoinedIntoTheList) {
    ReadMacro(
        "<Macro Name=\"M\"><Alias><ActivateIn Element=\"Action\"/><Other Element=\"No\"/>"
        "<ActivateIn Element=\"Character\"/><ActivateIn/></Alias></Macro>");
    ASSERT_EQ(mMacros.size(), 1u);
    // A separator follows each name, the last included. The Other element is skipped, and an
    // ActivateIn without an Element attribute adds neither a name nor a stray separator.
    EXPECT_EQ(mMacros[0].GetActivateIn(), std::string("Action") + kSep + "Character" + kSep);
}

// An alias that works everywhere stays so when elements are added to the script later.
TEST_F(KVXMLMacrosNodeTest, AnEmptyActivateInListIsWrittenEmptyAndReadsBackEmpty) {
    mMacros = {Macro("M", "0001", "Action", "")};
    EXPECT_EQ(Written().find("ActivateIn"), std::string::npos) << Written();
    auto document = xmlnodetest::EmptyRoot();
    KVXMLMacrosNode(*document, mMacros).Write();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    std::vector<KVMacroObject> other;
    KVXMLMacrosNode(*reread, other).Read();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_TRUE(other[0].GetActivateIn().empty());
}

TEST_F(KVXMLMacrosNodeTest, AMacroWithoutAliasKeepsTheNewMacroOptions) {
    // Without an Alias element the options stay at 8, whereas an Alias element without flags sets
    // them to 0.
    EXPECT_EQ(ReadMacro("<Macro Name=\"M\" Text=\"x\"/>"), "['M' '' '' 'x' '' '' 8 ]");
}

TEST_F(KVXMLMacrosNodeTest, WrittenMacrosReadBackTheSame) {
    // The key has to be upper case for an exact round trip, since writing upper-cases it: 011q
    // would come back as 011Q.
    KVMacroObject day = Macro("DAY", "011Q", "Scene Heading", "Action");
    day.SetAliasText("d/n");
    day.SetAliasOptions(15);
    day.SetActivateInNames({"Scene Heading", "Shot"});
    KVMacroObject bare = Macro("Bare", "", "", "");
    // Options of 0 must survive the trip. They do because the Alias element is written even when
    // nothing in it is set; without it the macro would read back with 8.
    bare.SetAliasOptions(0);
    // A macro named like a flag, with the digit 0 as its key after the three flag digits, checks
    // that name, flags and key are not mixed up.
    mMacros = {day, bare, Macro("Shift", "1000", "Action", "")};
    const std::string before = Describe(mMacros);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLMacrosNode(*document, mMacros).Write();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    std::vector<KVMacroObject> other;
    KVXMLMacrosNode(*reread, other).Read();
    EXPECT_EQ(Describe(other), before);
}

TEST_F(KVXMLMacrosNodeTest, AnEmptyElementEmptiesTheListAndAMissingOneKeepsIt) {
    EXPECT_EQ(ReadInto("<Macros/>"), "");
    EXPECT_EQ(ReadInto("<Macros><Other/></Macros>"), "");
    EXPECT_EQ(ReadInto(""), "['Old' '0001' 'Action' 'Old text' '' '' 8 ]");
}

}  // namespace
