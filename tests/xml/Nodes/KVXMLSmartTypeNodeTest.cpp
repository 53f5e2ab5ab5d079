// Tests of the "SmartType" node: the six lists and two separators of a screenplay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVNameObject.h"
#include "script/Characters/KVCharacter.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLSmartTypeNode.h"

namespace {

// Works for any entry type with a GetName, which lets the characters and the plain named entries
// of the other five lists be compared in the same way.
template <class Entry>
std::vector<std::string> NamesOf(const std::vector<Entry>& entries) {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.GetName());
    return names;
}

using Names = std::vector<std::string>;

// The six lists in the element's order and the two separators.
struct SmartTypeState {
    Names characters, extensions, sceneIntros, locations, timesOfDay, transitions;
    std::string introSeparator, timeSeparator;
};

// FillLists sets a known state straight in the text data, Read applies an element to it, and State
// takes a copy of the result to compare. Write and read go through the same text, so a test has to
// change the lists in between to see that a read did anything.
class KVXMLSmartTypeNodeTest : public xmltest::XMLScriptFixture {
protected:
    void SetUp() override {
        XMLScriptFixture::SetUp();
        FillLists();
    }

    // Entries in every list and both separators set.
    void FillLists() {
        KVSPTextData& data = Data();
        KVCharacter anna("ANNA");
        // The actor is there to be lost: the element holds names only, and the last test checks
        // that it does not come back.
        anna.SetActor("Voice 2");
        data.GetSmartTypeCharacters() = {anna, KVCharacter("BOB")};
        data.GetSmartTypeExtensions() = {KVNameObject("V.O.")};
        data.GetSmartTypeSceneIntros() = {KVNameObject("INT."), KVNameObject("EXT.")};
        data.GetSmartTypeLocations() = {KVNameObject("HOUSE")};
        data.GetSmartTypeTimesOfDay() = {KVNameObject("DAY")};
        data.GetSmartTypeTransitions() = {KVNameObject("CUT TO:")};
        data.SetSceneIntroSeparator(". ");
        data.SetTimeOfDaySeparator(" - ");
    }

    KVSPTextData& Data() { return mText->GetTextData(); }

    SmartTypeState State() {
        KVSPTextData& data = Data();
        return {NamesOf(data.GetSmartTypeCharacters()),  NamesOf(data.GetSmartTypeExtensions()),
                NamesOf(data.GetSmartTypeSceneIntros()), NamesOf(data.GetSmartTypeLocations()),
                NamesOf(data.GetSmartTypeTimesOfDay()),  NamesOf(data.GetSmartTypeTransitions()),
                data.GetSceneIntroSeparator(),           data.GetTimeOfDaySeparator()};
    }

    // Hides the base fixture's Read, which returns a new script; this one reads into the fixture's
    // own text. The cursor must be back on the root afterwards, even when there was no SmartType
    // element to enter.
    void Read(const std::string& children) {
        auto document = xmlnodetest::UnderRoot(children);
        KVXMLSmartTypeNode(*document, *mText).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    }
};

// Uses expectations that do not stop the test, so one run shows every list and separator that
// differs, with the label telling which case it was.
void ExpectState(const SmartTypeState& actual, const SmartTypeState& expected, const std::string& label) {
    EXPECT_EQ(actual.characters, expected.characters) << label;
    EXPECT_EQ(actual.extensions, expected.extensions) << label;
    EXPECT_EQ(actual.sceneIntros, expected.sceneIntros) << label;
    EXPECT_EQ(actual.locations, expected.locations) << label;
    EXPECT_EQ(actual.timesOfDay, expected.timesOfDay) << label;
    EXPECT_EQ(actual.transitions, expected.transitions) << label;
    EXPECT_EQ(actual.introSeparator, expected.introSeparator) << label;
    EXPECT_EQ(actual.timeSeparator, expected.timeSeparator) << label;
}

TEST_F(KVXMLSmartTypeNodeTest, EveryListIsWrittenInOrderWithTheSeparatorsOnTheirLists) {
    // An emptied list shows that its element is still written, as a bare Transitions, and is not
    // left out.
    Data().GetSmartTypeTransitions().clear();
    auto document = xmlnodetest::EmptyRoot();
    KVXMLSmartTypeNode(*document, *mText).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    // The separators are attributes of SceneIntros and TimesOfDay only. ANNA's actor does not
    // appear anywhere in the element.
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><SmartType>"
              "<Characters><Character>ANNA</Character><Character>BOB</Character></Characters>"
              "<Extensions><Extension>V.O.</Extension></Extensions>"
              "<SceneIntros Separator=\". "
              "\"><SceneIntro>INT.</SceneIntro><SceneIntro>EXT.</SceneIntro></SceneIntros>"
              "<Locations><Location>HOUSE</Location></Locations>"
              "<TimesOfDay Separator=\" - \"><TimeOfDay>DAY</TimeOfDay></TimesOfDay>"
              "<Transitions/>"
              "</SmartType></Korvel>");
}

struct ReadCase {
    const char* name;
    const char* children;
    SmartTypeState state;
};

TEST_F(KVXMLSmartTypeNodeTest, TheElementReplacesEveryListAndSeparator) {
    // The presence of SmartType is what clears the old state: a list or separator it does not
    // mention ends up empty and does not keep its former value. Items are neither sorted nor
    // merged, so CAL, an empty item, ANNA and CAL give CAL, ANNA, CAL.
    const ReadCase cases[] = {
        {"only Locations: the other lists and the separators are emptied",
         "<SmartType><Locations><Location>HALL</Location><Location>ROOF</Location></Locations></SmartType>",
         {{}, {}, {}, {"HALL", "ROOF"}, {}, {}, "", ""}},
        {"empty items are skipped, a name met twice is kept twice in file order",
         "<SmartType><Characters><Character>CAL</Character><Character/><Character>ANNA</Character>"
         "<Character>CAL</Character></Characters></SmartType>",
         {{"CAL", "ANNA", "CAL"}, {}, {}, {}, {}, {}, "", ""}},
        {"separators as written; a list element without one gives the empty separator",
         "<SmartType><SceneIntros Separator=\". \"><SceneIntro>INT.</SceneIntro></SceneIntros>"
         "<TimesOfDay><TimeOfDay>NIGHT</TimeOfDay></TimesOfDay></SmartType>",
         {{}, {}, {"INT."}, {}, {"NIGHT"}, {}, ". ", ""}},
        {"other elements between the items are passed over",
         "<SmartType><Transitions><Transition>FADE OUT.</Transition><Other>X</Other>"
         "<Transition>CUT TO:</Transition></Transitions><Unknown/></SmartType>",
         {{}, {}, {}, {}, {}, {"FADE OUT.", "CUT TO:"}, "", ""}},
    };
    for (const ReadCase& c : cases) {
        // Every list has to hold something before each read, otherwise an empty result would not
        // prove that the read emptied it.
        FillLists();
        Read(c.children);
        ExpectState(State(), c.state, c.name);
    }
}

// The counterpart of the test above: an empty SmartType would clear everything, but a file without
// one leaves the lists as they are.
TEST_F(KVXMLSmartTypeNodeTest, WithoutTheElementTheListsAndSeparatorsStay) {
    const SmartTypeState before = State();
    Read("<Other/>");
    ExpectState(State(), before, "no SmartType");
}

TEST_F(KVXMLSmartTypeNodeTest, ACharacterReadBackHasItsNameOnly) {
    auto document = xmlnodetest::EmptyRoot();
    KVXMLSmartTypeNode(*document, *mText).Write();
    // Taken before the lists are changed below, so it holds what the document was written from.
    const SmartTypeState written = State();
    const std::string xml = xmltest::Serialise(*document);
    // Only the characters and one separator are cleared. The other lists stay full, so a read that
    // added to them instead of replacing them would show up, for example as four scene intros
    // instead of two.
    Data().GetSmartTypeCharacters().clear();
    Data().SetSceneIntroSeparator("");
    auto again = xmltest::Parse(xml);
    KVXMLSmartTypeNode(*again, *mText).Read();
    ExpectState(State(), written, "read back");
    // Guards the index below, which would reach past the end of an empty list.
    ASSERT_EQ(Data().GetSmartTypeCharacters().size(), 2u);
    EXPECT_EQ(Data().GetSmartTypeCharacters()[0].GetActor(), "");
}

}  // namespace
