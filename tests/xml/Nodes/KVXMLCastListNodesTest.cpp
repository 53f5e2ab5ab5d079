// Tests of how a screenplay lists and marks its characters in the document format: the cast-list
// order ("CastList") and the character highlights ("CharacterHighlighting").
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Characters/KVCharacterHighlight.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLCastListNode.h"
#include "xml/Nodes/KVXMLCharacterHighlightingNode.h"

namespace {

namespace Types = KVElementTypes;
using Highlights = std::vector<KVCharacterHighlight>;

// Two scenes: BOB and ANNA speak in the first, which also lists a non-speaking EXTRA; Carl speaks
// in the second, and BOB again.
const std::vector<ScriptTesting::SCParagraph> kParagraphs = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"BOB", Types::kCharacter},
    {"Hello.", Types::kDialogue},
    {"ANNA (V.O.)", Types::kCharacter},
    {"Hi.", Types::kDialogue},
    {"EXT. ROAD", Types::kSceneHeading},
    {"Carl", Types::kCharacter},
    {"Go.", Types::kDialogue},
    {"BOB", Types::kCharacter},
    {"Wait.", Types::kDialogue},
};

class KVXMLCastListNodesTest : public xmltest::XMLScriptFixture {
protected:
    void SetUp() override {
        XMLScriptFixture::SetUp();
        mCast = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mCast, kParagraphs);
        mCast->ScriptChanged();
        KVCastMemberList stored;
        stored.Add("EXTRA", KVAttributedString(), false);
        mCast->GetScene(0).SetCastList(stored);
    }
    void TearDown() override {
        mCast.reset();
        XMLScriptFixture::TearDown();
    }

    Highlights& Stored() { return KVSPTextData::Of(*mCast->GetText()).GetCharacterHighlights(); }

    std::string WriteCastList() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLCastListNode(*document, *mCast).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }
    void ReadCastList(const std::string& inner) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLCastListNode(*document, *mCast).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
    }
    std::string WriteHighlights(KVXMLCharacterHighlightingNode::CastSource source = {}) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLCharacterHighlightingNode(*document, *mCast, std::move(source)).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }
    void ReadHighlights(const std::string& inner) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLCharacterHighlightingNode(*document, *mCast).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
    }

    std::unique_ptr<KVScript> mCast;
};

// ---- CastList --------------------------------------------------------------------------------

TEST_F(KVXMLCastListNodesTest, TheSortOptionHasItsWordAndAnyOtherOptionIsAlphabetical) {
    struct Case {
        int option;
        const char* word;
    };
    const Case cases[] = {
        {KVScript::kAlphabetical, "Alphabetical"},
        {KVScript::kOrderOfAppearance, "Order of appearance in each scene"},
        {KVScript::kCustomOrder, "Custom order"},
        {3, "Alphabetical"},
        {-1, "Alphabetical"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KVXMLCastListNode::SortOptionToWord(c.option), c.word) << c.option;
        mCast->SetCastListSortOption(c.option);
        EXPECT_EQ(WriteCastList(), std::string("<Korvel><CastList SortOption=\"") + c.word +
                                       "\"><CustomOrder/></CastList></Korvel>");
    }
}

TEST_F(KVXMLCastListNodesTest, OnlyTheExactWordsReadAsTheirOption) {
    struct Case {
        const char* word;
        int option;
    };
    const Case cases[] = {
        {"Alphabetical", KVScript::kAlphabetical},
        {"Order of appearance in each scene", KVScript::kOrderOfAppearance},
        {"Custom order", KVScript::kCustomOrder},
        {"custom order", KVScript::kAlphabetical},
        {"Custom Order", KVScript::kAlphabetical},
        {"Order of Appearance in each scene", KVScript::kAlphabetical},
        {"2", KVScript::kAlphabetical},
        {"", KVScript::kAlphabetical},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KVXMLCastListNode::SortOptionFromWord(c.word), c.option) << c.word;
        mCast->SetCastListSortOption(KVScript::kOrderOfAppearance);
        ReadCastList(std::string("<CastList SortOption=\"") + c.word + "\"/>");
        EXPECT_EQ(mCast->GetCastListSortOption(), c.option) << c.word;
    }
}

TEST_F(KVXMLCastListNodesTest, TheCustomOrderIsWrittenAsCharacterTexts) {
    mCast->SetCastListSortOption(KVScript::kCustomOrder);
    mCast->SetCustomCastOrder({"CARL", "ANNA", "BOB & SON"});
    EXPECT_EQ(
        WriteCastList(),
        "<Korvel><CastList SortOption=\"Custom order\"><CustomOrder><Character>CARL</Character>"
        "<Character>ANNA</Character><Character>BOB &amp; SON</Character></CustomOrder></CastList></Korvel>");
}

TEST_F(KVXMLCastListNodesTest, TheCustomOrderIsReadWithoutEmptyNames) {
    ReadCastList(
        "<CastList SortOption=\"Custom order\"><CustomOrder><Character>CARL</Character>"
        "<Character/><Other>X</Other><Character>ANNA</Character><Character>CARL</Character>"
        "</CustomOrder></CastList>");
    EXPECT_EQ(mCast->GetCastListSortOption(), KVScript::kCustomOrder);
    EXPECT_EQ(mCast->GetCustomCastOrder(), (std::vector<std::string>{"CARL", "ANNA", "CARL"}));
}

TEST_F(KVXMLCastListNodesTest, WithoutTheElementOrTheOrderTheListIsAlphabeticalWithoutCustomOrder) {
    for (const char* inner : {"", "<CastList SortOption=\"Custom order\"/>"}) {
        mCast->SetCastListSortOption(KVScript::kOrderOfAppearance);
        mCast->SetCustomCastOrder({"KEPT"});
        ReadCastList(inner);
        EXPECT_TRUE(mCast->GetCustomCastOrder().empty()) << inner;
    }
    EXPECT_EQ(mCast->GetCastListSortOption(), KVScript::kCustomOrder);
    ReadCastList("");
    EXPECT_EQ(mCast->GetCastListSortOption(), KVScript::kAlphabetical);
}

// ---- CharacterHighlighting -------------------------------------------------------------------

TEST_F(KVXMLCastListNodesTest, EveryCharacterOfTheScriptIsWrittenTheUnhighlightedOnesInWhite) {
    Stored() = {{"anna", true, KVColor(0xFFFF, 0, 0)}, {"ZED", true, KVColor::Blue}};
    EXPECT_EQ(WriteHighlights(),
              "<Korvel><CharacterHighlighting><Character Name=\"anna\" Color=\"#FFFF00000000\" "
              "Visible=\"Yes\"/><Character Name=\"BOB\" Color=\"#FFFFFFFFFFFF\" Visible=\"No\"/><Character "
              "Name=\"CARL\" Color=\"#FFFFFFFFFFFF\" Visible=\"No\"/><Character Name=\"EXTRA\" "
              "Color=\"#FFFFFFFFFFFF\" Visible=\"No\"/></CharacterHighlighting></Korvel>");
}

TEST_F(KVXMLCastListNodesTest, TheCharactersFollowTheCastListOrder) {
    mCast->SetCastListSortOption(KVScript::kOrderOfAppearance);
    const std::string appearance = WriteHighlights();
    EXPECT_LT(appearance.find("BOB"), appearance.find("ANNA"));
    EXPECT_LT(appearance.find("EXTRA"), appearance.find("CARL"));
    mCast->SetCastListSortOption(KVScript::kCustomOrder);
    mCast->SetCustomCastOrder({"CARL", "EXTRA"});
    const std::string custom = WriteHighlights();
    EXPECT_LT(custom.find("CARL"), custom.find("EXTRA"));
    EXPECT_LT(custom.find("EXTRA"), custom.find("BOB"));
}

// Before, writing added an entry for every character without one to the text's own list.
TEST_F(KVXMLCastListNodesTest, WritingLeavesTheTextsHighlightsAsTheyAre) {
    Stored() = {{"anna", true, KVColor::Red}};
    const Highlights before = Stored();
    WriteHighlights();
    EXPECT_EQ(Stored(), before);
}

// Before, the whole script's cast was gathered again for every character written.
TEST_F(KVXMLCastListNodesTest, TheCastIsGatheredOncePerWrite) {
    int gathered = 0;
    const std::string written = WriteHighlights([&gathered](KVScript& script) {
        ++gathered;
        return KVXMLCharacterHighlightingNode::ScriptCast(script);
    });
    EXPECT_EQ(gathered, 1);
    EXPECT_EQ(written, WriteHighlights());
}

TEST_F(KVXMLCastListNodesTest, NamelessCastMembersAreNotWritten) {
    KVCastMemberList cast;
    cast.Add("", KVAttributedString(), true);
    cast.Add("BOB", KVAttributedString(), true);
    EXPECT_EQ(WriteHighlights([cast](KVScript&) { return cast; }),
              "<Korvel><CharacterHighlighting><Character Name=\"BOB\" Color=\"#FFFFFFFFFFFF\" "
              "Visible=\"No\"/></CharacterHighlighting></Korvel>");
}

TEST_F(KVXMLCastListNodesTest, ReadingReplacesTheHighlightsWithTheFilesEntries) {
    Stored() = {{"OLD", true, KVColor::Red}};
    ReadHighlights(
        "<CharacterHighlighting>"
        "<Character Name=\"ANNA\" Color=\"#FFFF00000000\" Visible=\"Yes\"/>"
        "<Character Name=\"\" Color=\"#FFFF00000000\" Visible=\"Yes\"/>"
        "<Character Color=\"#FFFF00000000\" Visible=\"Yes\"/>"
        "<Character Name=\"ANNA\" Color=\"#0000FFFF0000\" Visible=\"No\"/>"
        "<Character Name=\"anna\" Color=\"#00000000ffff\" Visible=\"yes\"/>"
        "<Character Name=\"BOB\" Color=\"red\" Visible=\"Yes\"/>"
        "<Character Name=\"CARL\"/>"
        "<Character Name=\"DORA\" Color=\"#RRRRGGGGBBBB\" Visible=\"No\"/>"
        "</CharacterHighlighting>");
    EXPECT_EQ(Stored(), (Highlights{{"ANNA", true, KVColor(0xFFFF, 0, 0)},
                                    {"anna", false, KVColor(0, 0, 0xFFFF)},
                                    {"BOB", true, KVColor::White},
                                    {"CARL", false, KVColor::White},
                                    {"DORA", false, KVColor::None}}));
}

TEST_F(KVXMLCastListNodesTest, WithoutTheElementTheHighlightsStayAndAnEmptyOneClearsThem) {
    Stored() = {{"OLD", true, KVColor::Red}};
    ReadHighlights("");
    EXPECT_EQ(Stored().size(), 1u);
    ReadHighlights("<CharacterHighlighting/>");
    EXPECT_TRUE(Stored().empty());
}

TEST_F(KVXMLCastListNodesTest, WrittenHighlightsReadBackTheSame) {
    Stored() = {{"ANNA", true, KVColor(0x1234, 0xABCD, 0x0001)}, {"CARL", true, KVColor::Green}};
    const std::string written = WriteHighlights();
    const Highlights expected = {{"ANNA", true, KVColor(0x1234, 0xABCD, 0x0001)},
                                 {"BOB", false, KVColor::White},
                                 {"CARL", true, KVColor::Green},
                                 {"EXTRA", false, KVColor::White}};
    Stored().clear();
    ReadHighlights(written.substr(8, written.size() - 17));
    EXPECT_EQ(Stored(), expected);
}

}  // namespace
