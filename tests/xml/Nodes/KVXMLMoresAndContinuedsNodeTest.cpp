// Tests of the MORE and CONTINUED settings in the document format: the written element, its
// defaults, the reading rules of texts and switches, and a round trip into another script.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLMoresAndContinuedsNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// Every setting in one line: font, the four texts, the four switches, numbering, automatic
// continueds.
std::string Describe(const KVMoreContinued& settings) {
    const KVFontSpec& font = settings.GetFontSpec();
    std::string text = font.GetName() + " " + std::to_string(font.GetSize()) + " " +
                       std::to_string(font.GetStyle()) + " " + KVXMLUtils::FromColor(font.GetTextColor()) +
                       " " + KVXMLUtils::FromColor(font.GetBackgroundColor()) + " |";
    // The marks run dialogue bottom, dialogue top, scene bottom, scene top. The standard settings
    // therefore give "(MORE)|(CONT'D)|(CONTINUED)|CONTINUED:|" and then 1100: the dialogue
    // switches on, the scene switches off.
    for (int mark = 0; mark < KVMoreContinued::kMarkCount; ++mark) text += settings.GetMarkerText(mark) + "|";
    for (int mark = 0; mark < KVMoreContinued::kMarkCount; ++mark)
        text += settings.GetBreakSwitch(mark) ? "1" : "0";
    text += settings.GetContinuedNumber() ? " numbered" : " unnumbered";
    text += settings.GetAutomaticCharacterContinueds() ? " automatic" : " manual";
    return text;
}

// Settings go in through the script's text and are looked at through the script, so the tests rely
// on mText and mScript sharing one set of settings.
class KVXMLMoresAndContinuedsNodeTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // The script's settings after reading the element (or nothing) under the root, starting from
    // settings unlike the standard ones.
    std::string ReadInto(const std::string& inner) {
        // Starting from unusual settings shows where a value came from. A standard marker after
        // the read was put there by Read, while "mark 0" would mean that the old text had been
        // left.
        SetUnusualSettings(*mText);
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLMoresAndContinuedsNode(*document, *mText).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(mScript->GetMoreContinued());
    }

    static void SetUnusualSettings(KVSPText& text) {
        KVMoreContinued settings;
        settings.SetFontSpec(KVFontSpec("Times", 10, 1, KVColor(0xFFFF, 0, 0), KVColor(0, 0, 0xFFFF)));
        for (int mark = 0; mark < KVMoreContinued::kMarkCount; ++mark) {
            settings.SetMarkerText(mark, "mark " + std::to_string(mark));
            // Odd marks are on and even ones off, giving 0101 against the standard 1100.
            // Neighbouring switches differ, so exchanging the two of a pair would show in the
            // round trip.
            settings.SetBreakSwitch(mark, mark % 2 == 1);
        }
        settings.SetContinuedNumber(true);
        settings.SetAutomaticCharacterContinueds(false);
        text.SetMoreContinued(settings);
    }

    static std::string Standard() { return Describe(KVMoreContinued::StandardSettings()); }
};

TEST_F(KVXMLMoresAndContinuedsNodeTest, TheStandardSettingsAreWrittenInAttributeOrder) {
    // The standard settings are set explicitly, so the expected text does not depend on what the
    // fixture's script starts with.
    mText->SetMoreContinued(KVMoreContinued::StandardSettings());
    auto document = xmlnodetest::EmptyRoot();
    KVXMLMoresAndContinuedsNode(*document, *mText).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    // The comparison fixes the order of attributes as well as their values: texts come before
    // switches in DialogueBreaks, but after them in SceneBreaks. Colours are written with four hex
    // digits per channel, so white has twelve F digits.
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><MoresAndContinueds><FontSpec Font=\"Courier Korvel\" Size=\"12\" Style=\"\" "
              "Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" "
              "AdornmentStyle=\"0\"/><DialogueBreaks DialogueBottom=\"(MORE)\" DialogueTop=\"(CONT'D)\" "
              "BottomOfPage=\"Yes\" TopOfNext=\"Yes\" AutomaticCharacterContinueds=\"Yes\"/><SceneBreaks "
              "SceneBottomOfPage=\"No\" SceneTopOfNext=\"No\" ContinuedNumber=\"No\" "
              "SceneBottom=\"(CONTINUED)\" SceneTop=\"CONTINUED:\"/></MoresAndContinueds></Korvel>");
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, AFileWithoutTheElementGetsTheStandardSettings) {
    // A missing element resets everything to the standard settings. This differs from locked pages
    // and macros, where a missing element leaves the present values alone.
    EXPECT_EQ(ReadInto(""), Standard());
    // The literal text pins the standard settings themselves. Comparing only with Standard() would
    // not notice if a default changed.
    EXPECT_EQ(Standard(),
              "Courier Korvel 12 0 #000000000000 #FFFFFFFFFFFF |(MORE)|(CONT'D)|(CONTINUED)|CONTINUED:|1100 "
              "unnumbered automatic");
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, AnElementWithoutFontSpecGetsTheDefaultFormatNotTheMarkerFont) {
    const std::string read = ReadInto("<MoresAndContinueds/>");
    // Only the font name at the start of the line is exchanged; size, style, colours and all the
    // settings after them must still equal the standard ones.
    const std::string expected =
        Standard().replace(0, std::string("Courier Korvel").size(), KVFontSpec::GetDefaultFontName());
    EXPECT_EQ(read, expected);
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, SwitchesTakeYesAndNoInAnyCaseAndKeepTheDefaultOtherwise) {
    struct Case {
        const char* value;
        bool bottomOfPage;    // default on
        bool sceneTopOfNext;  // default off
    };
    // Each value is given to one switch that is on by default and one that is off. An unknown
    // value then shows as true and false, unlike Yes or No, which make both equal. Case does not
    // matter, but spaces are not trimmed, so " Yes" counts as unknown.
    const Case cases[] = {
        {"Yes", true, true}, {"No", false, false},   {"YES", true, true}, {"no", false, false},
        {"yEs", true, true}, {"maybe", true, false}, {"", true, false},   {" Yes", true, false},
    };
    for (const Case& c : cases) {
        const std::string value = c.value;
        ReadInto("<MoresAndContinueds><DialogueBreaks BottomOfPage=\"" + value +
                 "\"/><SceneBreaks SceneTopOfNext=\"" + value + "\"/></MoresAndContinueds>");
        const KVMoreContinued& settings = mScript->GetMoreContinued();
        EXPECT_EQ(settings.GetBottomOfPage(), c.bottomOfPage) << value;
        EXPECT_EQ(settings.GetSceneTopOfNext(), c.sceneTopOfNext) << value;
    }
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, EmptyOrMissingTextsKeepTheStandardMarkers) {
    // An empty attribute (DialogueBottom, SceneTop) and a missing one (SceneBottom) are treated
    // alike. DialogueTop has a text of its own, which shows that the group was read at all.
    ReadInto(
        "<MoresAndContinueds><DialogueBreaks DialogueBottom=\"\" DialogueTop=\"(MORE TO COME)\"/>"
        "<SceneBreaks SceneTop=\"\"/></MoresAndContinueds>");
    const KVMoreContinued& settings = mScript->GetMoreContinued();
    EXPECT_EQ(settings.GetDialogueBottom(), "(MORE)");
    EXPECT_EQ(settings.GetDialogueTop(), "(MORE TO COME)");
    EXPECT_EQ(settings.GetSceneBottom(), "(CONTINUED)");
    EXPECT_EQ(settings.GetSceneTop(), "CONTINUED:");
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, EitherGroupIsReadWithoutTheOther) {
    ReadInto(
        "<MoresAndContinueds><SceneBreaks SceneBottomOfPage=\"Yes\" SceneBottom=\"(MORE SCENE)\"/>"
        "</MoresAndContinueds>");
    EXPECT_TRUE(mScript->GetMoreContinued().GetSceneBottomOfPage());
    EXPECT_EQ(mScript->GetMoreContinued().GetSceneBottom(), "(MORE SCENE)");
    EXPECT_TRUE(mScript->GetMoreContinued().GetBottomOfPage());

    // This read starts again from the unusual settings, and the group it lacks takes standard
    // values. The "Yes" for SceneBottomOfPage from the first read must therefore not show up here.
    ReadInto("<MoresAndContinueds><DialogueBreaks TopOfNext=\"No\"/></MoresAndContinueds>");
    EXPECT_FALSE(mScript->GetMoreContinued().GetTopOfNext());
    EXPECT_FALSE(mScript->GetMoreContinued().GetSceneBottomOfPage());
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, TheSceneGroupIsFoundBeforeTheDialogueGroupToo) {
    // The groups stand in the opposite order to the written one, with an unknown element between
    // them, so they have to be found by name. Both values differ from the standard ones, which a
    // group that was not found would give.
    ReadInto(
        "<MoresAndContinueds><SceneBreaks ContinuedNumber=\"Yes\"/><Other/>"
        "<DialogueBreaks AutomaticCharacterContinueds=\"No\"/></MoresAndContinueds>");
    EXPECT_TRUE(mScript->GetMoreContinued().GetContinuedNumber());
    EXPECT_FALSE(mScript->GetMoreContinued().GetAutomaticCharacterContinueds());
}

TEST_F(KVXMLMoresAndContinuedsNodeTest, WrittenSettingsReadBackTheSameIntoAnotherScript) {
    SetUnusualSettings(*mText);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLMoresAndContinuedsNode(*document, *mText).Write();
    // A second script receives the settings, so nothing left over in the first one can make the
    // comparison succeed.
    std::unique_ptr<KVScript> other = MakeScript();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    KVXMLMoresAndContinuedsNode(*reread, *other->GetText()).Read();
    EXPECT_EQ(Describe(other->GetMoreContinued()), Describe(mScript->GetMoreContinued()));
    // This guards the comparison above: had the unusual settings never been stored, both scripts
    // could agree on the standard ones and the round trip would prove nothing.
    EXPECT_NE(Describe(other->GetMoreContinued()), Standard());
}

}  // namespace
