// Tests of the scene properties of Scene Heading paragraphs in the document format: the written
// element, the values read back into the scene, the arc beats and their order, the link
// vocabulary shared with the list items, and the pages and lengths of one layout per save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVAttributedString.h"
#include "script/Panes/KVScenePane.h"
#include "script/Paragraphs/KVCastMemberList.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLScenePagination.h"
#include "xml/Text/KVSPXMLText.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Only the first scene has a speaking character, so the second shows what is written for a scene
// without a cast.
const std::vector<SCParagraph> kTwoScenes = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},
    {"Rain falls.", Types::kAction},
    {"ANNA", Types::kCharacter},
    {"Hello.", Types::kDialogue},
    {"EXT. ROAD", Types::kSceneHeading},
    {"Cars.", Types::kAction},
};
// The offset of "EXT. ROAD" in the text, counting one separator after each paragraph: 17 + 12 + 5
// + 7 = 41. It must be worked out again whenever one of the first four paragraphs of kTwoScenes
// changes.
constexpr int kSecondHeading = 41;

// Works on a two-scene script. Tests set properties through KVScene, a handle made of an offset
// and a text, and then look at the written element or at a second script that has read it.
// ReadSorted and CastNames serve the tests that start from hand-written XML instead.
class KVXMLScenePropertiesNodeTest : public xmltest::XMLScriptFixture {
protected:
    void SetUp() override {
        XMLScriptFixture::SetUp();
        // The scenes' pages and lengths are measured on the printer's page.
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        ScriptTesting::FillParagraphs(*mScript, kTwoScenes);
        mScript->ScriptChanged();
    }
    void TearDown() override {
        // The base fixture is torn down first, so the letter-page factory stays in place until
        // that is done.
        XMLScriptFixture::TearDown();
        KVPrintFactory::Reset();
    }

    KVScene Scene(int offset) const { return KVScene(offset, mText); }

    // Replaces the scene's cast with the given names and arcs and then marks the list as up to
    // date. The mark matters for a name like BOB, who has no line in the scene and so could not
    // come from its paragraphs.
    void SetCast(const KVScene& scene, const std::vector<std::pair<std::string, std::string>>& members) {
        KVCastMemberList cast;
        for (const auto& [name, arc] : members) cast.Add(name, KVAttributedString(arc, {}), false);
        scene.SetCastList(cast);
        scene.GetParagraphRunForEdit()->SetCastListUpToDate(true);
    }

    // The "SceneProperties" elements of the written content, in order.
    std::vector<xmltest::XMLOutline> WrittenProperties() {
        const std::string xml = Write(*mText);
        EXPECT_TRUE(xmltest::PassesXmllint(xml));
        std::vector<xmltest::XMLOutline> found;
        const xmltest::XMLOutline root = xmltest::ParseOutline(xml);
        for (const xmltest::XMLOutline& paragraph : root.Child("Content")->children) {
            // Looks at all the children, not just the first, so an element in the wrong position
            // is reported and still collected, and a test's count stays meaningful.
            for (std::size_t i = 0; i < paragraph.children.size(); ++i) {
                if (paragraph.children[i].name != "SceneProperties") continue;
                EXPECT_EQ(0u, i) << "the scene properties come first";
                found.push_back(paragraph.children[i]);
            }
        }
        return found;
    }

    // Gives "(none)" for an absent attribute, which keeps it apart from one written with an empty
    // value. The tests need both: a scene without a title has Title="", while one without a colour
    // has no Color at all.
    static std::string Attribute(const xmltest::XMLOutline& element, const std::string& name) {
        for (const auto& [key, value] : element.attributes)
            if (key == name) return value;
        return "(none)";
    }

    // A new script with the sort option, reading the content paragraphs.
    std::unique_ptr<KVScript> ReadSorted(const std::string& paragraphs, int sortOption,
                                         const std::vector<std::string>& customOrder = {}) {
        std::unique_ptr<KVScript> script = MakePagedScript();
        // The sort rule and the custom order are set before the read, so they are already in force
        // when the arc beats arrive.
        script->SetCastListSortOption(sortOption);
        script->SetCustomCastOrder(customOrder);
        auto document = xmltest::Parse("<Korvel><Content>" + paragraphs + "</Content></Korvel>");
        KVSPXMLText(*document, script->GetText()).ReadElement("Content");
        return script;
    }

    static std::vector<std::string> CastNames(KVScript& script, int offset = 0) {
        std::vector<std::string> names;
        const KVSPParagraphRun* run = KVScene(offset, script.GetText()).GetParagraphRun();
        // A scene without a paragraph run gives no names, so the caller's comparison fails instead
        // of a null pointer being followed.
        if (!run) return names;
        // The list is kept in a local so that its members stay alive for the whole loop, whatever
        // kind of value GetCastList returns.
        const KVCastMemberList cast = run->GetCastList();
        for (const KVCastMember& member : cast.GetMembers()) names.push_back(member.name);
        return names;
    }
};

TEST_F(KVXMLScenePropertiesNodeTest, EveryHeadingHoldsItsPropertiesFirstWithTheirAttributesInOrder) {
    const KVScene first = Scene(0);
    first.SetTitle("Arrival");
    first.SetColor(KVColor::Blue);
    first.SetSummaryText("Anna comes home.");
    SetCast(first, {{"ANNA", "Tired"}, {"BOB", ""}});
    first.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 3.0, 1));

    const std::vector<xmltest::XMLOutline> properties = WrittenProperties();
    ASSERT_EQ(2u, properties.size());
    // The page and length are expected as the scene itself reports them, not as fixed text, so
    // this test does not depend on the page metrics. Title and colour are the values set above.
    const xmltest::XMLOutline& element = properties[0];
    // The attributes in the order they are written.
    EXPECT_EQ("SceneProperties Page=\"" + first.GetPageLabel() + "\" Length=\"" + first.GetLengthText() +
                  "\" Title=\"Arrival\" Color=\"" + KVColor::Blue.ToHexString() + "\"",
              element.Line());
    // The order of the children is fixed too: summary, arc beats, link.
    EXPECT_EQ((std::vector<std::string>{"Summary", "SceneArcBeats", "SubordinateTo"}), element.ChildNames());
    EXPECT_EQ("Anna comes home.", element.Find("Summary/Paragraph/Text")->text);
    const xmltest::XMLOutline* beats = element.Child("SceneArcBeats");
    ASSERT_EQ(2u, beats->children.size());
    EXPECT_EQ("CharacterArcBeat Name=\"ANNA\"", beats->children[0].Line());
    EXPECT_EQ("Tired", beats->children[0].Find("Paragraph/Text")->text);
    // An empty arc beat is the name alone: before, it was written as the paragraph of an empty
    // text, the bulk of a script's file.
    EXPECT_EQ("CharacterArcBeat Name=\"BOB\"", beats->children[1].Line());
    EXPECT_TRUE(beats->children[1].ChildNames().empty());
    // The link's number is written with three decimals, so 3.0 becomes 3.000, while the order
    // stays a plain integer.
    EXPECT_EQ("SubordinateTo Type=\"StructurePoint\" Number=\"3.000\" Order=\"1\"",
              element.Child("SubordinateTo")->Line());

    // A scene with nothing of its own: no colour, no summary, no link, no arc beats.
    EXPECT_EQ("(none)", Attribute(properties[1], "Color"));
    EXPECT_EQ("", Attribute(properties[1], "Title"));
    // The list of arc beats is written even when it is empty, unlike the summary and the link,
    // which are left out.
    EXPECT_EQ((std::vector<std::string>{"SceneArcBeats"}), properties[1].ChildNames());
}

TEST_F(KVXMLScenePropertiesNodeTest, WrittenPropertiesReadBackIntoTheScene) {
    const KVScene first = Scene(0);
    first.SetTitle("Arrival");
    first.SetColor(KVColor::Red);
    first.SetSummaryText("Anna comes home.");
    SetCast(first, {{"ANNA", "Tired"}});
    first.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 3.0, 1));
    // 12.125 fits exactly in the three written decimals, so the link can be compared for equality
    // after the read.
    Scene(kSecondHeading).SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kPageGoal, 12.125, 0));

    // The scenes below point into this script's text, so the script has to outlive them.
    std::unique_ptr<KVScript> read = Read(Write(*mText));
    const KVScene back(0, read->GetText());
    EXPECT_EQ("Arrival", back.GetTitle());
    EXPECT_TRUE(back.GetColor().GetColor() == KVColor::Red);
    EXPECT_EQ("Anna comes home.", back.GetSummaryText());
    EXPECT_EQ((std::vector<std::string>{"ANNA"}), CastNames(*read));
    EXPECT_EQ("Tired", back.GetParagraphRun()->GetCastList().GetMembers()[0].arc.GetText());
    EXPECT_EQ(KVSubordinateTo(KVSubordinateTo::kStructurePoint, 3.0, 1), back.GetSubordinateTo());

    // The offset of the second heading holds in the script that was read because the paragraphs
    // come back with the same characters.
    const KVScene second(kSecondHeading, read->GetText());
    EXPECT_EQ("", second.GetSummaryText());
    EXPECT_TRUE(second.GetColor().GetColor() == KVColor::None);
    EXPECT_EQ(KVSubordinateTo(KVSubordinateTo::kPageGoal, 12.125, 0), second.GetSubordinateTo());
    // Read back, the text writes the same element again.
    EXPECT_EQ(Write(*mText), Write(*read->GetText()));
}

// A summary's bold, italic and underlined stretches are written with it and read back on the same
// characters.
TEST_F(KVXMLScenePropertiesNodeTest, ASummarysStylesAreWrittenAndReadBack) {
    // Builds a run over the characters from start up to but not including end. The three styles
    // are marked as valid in every run, so the run with style 0 says "plain" outright instead of
    // leaving the style open.
    const auto run = [](int start, int end, int style) {
        KVFontDesc font;
        font.SetStyle(style);
        font.SetValidStyles(KVFontSpec::kBold | KVFontSpec::kItalic | KVFontSpec::kUnderline);
        return KVAttributedString::Run({start, end}, font);
    };
    // The runs cover all 21 characters without a gap: "Anna " is 0 to 5, "comes " 5 to 11, "home"
    // 11 to 15, and the carriage return with "late." 15 to 21. The last run begins on the line
    // break itself, so the underline has to carry over from one line to the next.
    const KVAttributedString summary(
        "Anna comes home\rlate.",
        {run(0, 5, KVFontSpec::kBold), run(5, 11, 0),
         run(11, 15, KVFontSpec::kItalic | KVFontSpec::kUnderline), run(15, 21, KVFontSpec::kUnderline)});
    Scene(0).SetSummary(summary);
    std::unique_ptr<KVScript> read = Read(Write(*mText));
    const KVAttributedString back = KVScene(0, read->GetText()).GetSummary();
    EXPECT_EQ(summary.GetText(), back.GetText());
    EXPECT_EQ(KVScenePane::SummaryStyles(summary), KVScenePane::SummaryStyles(back));
}

TEST_F(KVXMLScenePropertiesNodeTest, ArcBeatNamesAreUpperCasedOnceEachAndPlainTextIsUnstyled) {
    // Upper-casing comes before the check for duplicates, so "Anna" and "ANNA" are one member, and
    // the first arc met is the one kept. The beat with an empty name adds no member. The arcs
    // stand directly in the element, without a Paragraph or Text around them.
    std::unique_ptr<KVScript> read = ReadSorted(
        "<Paragraph Type='Scene Heading'><SceneProperties Title='x'><SceneArcBeats>"
        "<CharacterArcBeat Name='Anna'>First</CharacterArcBeat>"
        "<CharacterArcBeat Name='ANNA'>Second</CharacterArcBeat>"
        "<CharacterArcBeat Name=''>Nobody</CharacterArcBeat>"
        "</SceneArcBeats></SceneProperties><Text>INT. HALL</Text></Paragraph>",
        KVScript::kOrderOfAppearance);
    EXPECT_EQ((std::vector<std::string>{"ANNA"}), CastNames(*read));
    const KVAttributedString arc =
        KVScene(0, read->GetText()).GetParagraphRun()->GetCastList().GetMembers()[0].arc;
    EXPECT_EQ("First", arc.GetText());
    // Bare text brings no font with it, so the arc has no runs at all, not one run with default
    // settings.
    EXPECT_TRUE(arc.GetRuns().empty());
    EXPECT_EQ("INT. HALL", KVScene(0, read->GetText()).GetHeading());
}

// Files written before empty arcs were the name alone hold each as the paragraph of an empty
// text: such an arc reads as empty, as the name alone does, and both save as the name alone.
TEST_F(KVXMLScenePropertiesNodeTest, AnEmptyArcReadsAsEmptyWrittenEitherWay) {
    // The old form has a full set of paragraph and font attributes but no characters. What makes
    // an arc empty is therefore its text, not the absence of child elements.
    const std::string oldForm =
        "<Paragraph Type='Scene Heading'><SceneProperties Title='x'><SceneArcBeats>"
        "<CharacterArcBeat Name='ANNA'><Paragraph Alignment='Left' Spacing='1' SpaceBefore='0' "
        "Leading='Regular' LeftIndent='0.00' RightIndent='1.39' FirstIndent='0.00' StartsNewPage='No'>"
        "<Text Font='Arial' Size='12' Style='' Color='#000000000000' Background='#FFFFFFFFFFFF' "
        "RevisionID='0' AdornmentStyle='0'/></Paragraph></CharacterArcBeat>"
        "<CharacterArcBeat Name='BOB'/>"
        "</SceneArcBeats></SceneProperties><Text>INT. HALL</Text></Paragraph>";
    std::unique_ptr<KVScript> read = ReadSorted(oldForm, KVScript::kOrderOfAppearance);
    // This must hold before the loop below, which would pass without checking anything if the cast
    // were empty.
    ASSERT_EQ((std::vector<std::string>{"ANNA", "BOB"}), CastNames(*read));
    const KVCastMemberList cast = KVScene(0, read->GetText()).GetParagraphRun()->GetCastList();
    for (const KVCastMember& member : cast.GetMembers()) {
        SCOPED_TRACE(member.name);
        EXPECT_TRUE(member.arc.IsEmpty());
    }
    // Saving shows that the old form does not survive: ANNA's paragraph is gone and both beats are
    // written without children.
    const xmltest::XMLOutline root = xmltest::ParseOutline(Write(*read->GetText()));
    const xmltest::XMLOutline* beats = root.Find("Content/Paragraph/SceneProperties/SceneArcBeats");
    ASSERT_NE(nullptr, beats);
    ASSERT_EQ(2u, beats->children.size());
    for (const xmltest::XMLOutline& beat : beats->children) EXPECT_TRUE(beat.children.empty()) << beat.Line();
}

// One sort rule with the cast it should give. The expected names are in upper case because the
// read changes them, whatever their case in the file.
struct SortCase {
    const char* name;
    int option;
    std::vector<std::string> customOrder;
    std::vector<std::string> names;
};

// The order is the cast-list rule of the script being read, whatever other document is in front.
TEST_F(KVXMLScenePropertiesNodeTest, TheCastIsOrderedByTheRuleOfTheScriptBeingRead) {
    const std::string paragraphs =
        "<Paragraph Type='Scene Heading'><SceneProperties><SceneArcBeats>"
        "<CharacterArcBeat Name='Zoe'/><CharacterArcBeat Name='bob'/><CharacterArcBeat Name='Anna'/>"
        "</SceneArcBeats></SceneProperties><Text>INT. HALL</Text></Paragraph>";
    // The fixture's own script gets a rule that the alphabetical and appearance cases do not use,
    // so taking the rule from it would give the wrong order there.
    mScript->SetCastListSortOption(KVScript::kCustomOrder);
    // The file holds Zoe, bob, Anna. Alphabetical order compares the upper-cased names, and order
    // of appearance keeps the file's order. The custom order matches "Bob" to "bob" regardless of
    // case and puts ZOE, whom it does not list, after those it does.
    const SortCase cases[] = {
        {"alphabetical", KVScript::kAlphabetical, {}, {"ANNA", "BOB", "ZOE"}},
        {"appearance", KVScript::kOrderOfAppearance, {}, {"ZOE", "BOB", "ANNA"}},
        {"custom", KVScript::kCustomOrder, {"Bob", "Anna"}, {"BOB", "ANNA", "ZOE"}},
    };
    for (const SortCase& c : cases) {
        std::unique_ptr<KVScript> read = ReadSorted(paragraphs, c.option, c.customOrder);
        EXPECT_EQ(c.names, CastNames(*read)) << c.name;
    }
}

// An element and the link it should give; an empty link stands for a scene that hangs under
// nothing.
struct LinkCase {
    const char* element;
    KVSubordinateTo link;
};

TEST_F(KVXMLScenePropertiesNodeTest, TheLinkWordsAreThoseOfTheListItems) {
    // The first number of each link is its kind, so 4 is kStructurePoint and 1 is kPageGoal. The
    // number is rounded to thousandths, so 2.0006 reads as 2.001, and "3" reads the same as
    // "3.000". The words are matched with their case, so "structurepoint" gives no link.
    const LinkCase cases[] = {
        {"<SubordinateTo Type='StructurePoint' Number='3' Order='1'/>", {4, 3.0, 1}},
        {"<SubordinateTo Type='PageGoal' Number='2.0006' Order='0'/>", {1, 2.001, 0}},
        {"<SubordinateTo Type='Beat' Number='1.000' Order='2'/>", {2, 1.0, 2}},
        {"<SubordinateTo Type='Navigator' Number='0.000' Order='0'/>", {0, 0.0, 0}},
        // A scene does not hang under a scene; no word, no link.
        {"<SubordinateTo Type='Scene' Number='1.000' Order='0'/>", {}},
        {"<SubordinateTo Type='' Number='1.000' Order='0'/>", {}},
        {"<SubordinateTo Type='structurepoint' Number='1.000' Order='0'/>", {}},
        {"", {}},
    };
    for (const LinkCase& c : cases) {
        std::unique_ptr<KVScript> read =
            ReadContent(std::string("<Paragraph Type='Scene Heading'><SceneProperties>") + c.element +
                        "</SceneProperties><Text>INT. HALL</Text></Paragraph>");
        EXPECT_EQ(c.link, KVScene(0, read->GetText()).GetSubordinateTo()) << c.element;
    }
}

TEST_F(KVXMLScenePropertiesNodeTest, PageAndLengthInAFileHaveNoEffect) {
    // The page and length are well formed but wrong for a script of two short paragraphs, so
    // either would show if it were taken over. The colour cannot be parsed and reads as none.
    std::unique_ptr<KVScript> read = ReadContent(
        "<Paragraph Type='Scene Heading'><SceneProperties Page='99' Length='7 1/8' Color='bad'/>"
        "<Text>INT. HALL</Text></Paragraph><Paragraph Type='Action'><Text>Quiet.</Text></Paragraph>");
    const KVScene scene(0, read->GetText());
    EXPECT_EQ("1", scene.GetPageLabel());
    EXPECT_NE("7 1/8", scene.GetLengthText());
    EXPECT_TRUE(scene.GetColor().GetColor() == KVColor::None);
    // The page written is the one worked out from the script, so the 99 does not reach the next
    // save.
    const std::string xml = Write(*read->GetText());
    EXPECT_NE(std::string::npos, xml.find("Page=\"1\"")) << xml;
}

TEST_F(KVXMLScenePropertiesNodeTest, AnOmittedSceneHasLengthZero) {
    // Asserted, since a refused edit would leave an ordinary scene and make the length below
    // meaningless.
    ASSERT_EQ(KVScene::EditResult::kDone, Scene(kSecondHeading).Omit());
    const std::vector<xmltest::XMLOutline> properties = WrittenProperties();
    // An omitted scene still has its heading and its properties element; only the length drops to
    // zero.
    ASSERT_EQ(2u, properties.size());
    EXPECT_EQ("0", Attribute(properties[1], "Length"));
}

// The pages and lengths of every scene of a long script come from one layout, and are those the
// scenes' own queries give.
TEST_F(KVXMLScenePropertiesNodeTest, OneLayoutGivesEveryScenesPageAndLengthAsItsOwnQueriesDo) {
    std::unique_ptr<KVScript> script = MakePagedScript();
    ScriptTesting::FillParagraphs(*script, ScriptTesting::ReferenceScriptParagraphs(12));
    script->ScriptChanged();
    KVSPText& text = *script->GetText();
    auto document = xmltest::Create("Korvel");
    // The codec is built here instead of through the fixture's Write, because the count of layout
    // reads has to be taken from the very codec that did the writing.
    KVSPXMLText codec(*document, &text);
    codec.WriteElement("Content", {});
    // Twelve scenes share one read of the layout. The count is checked before the scenes are asked
    // for their own pages and lengths further down.
    EXPECT_EQ(1, codec.GetScenePagination()->GetLayoutReads());

    const xmltest::XMLOutline root = xmltest::ParseOutline(xmltest::Serialise(*document));
    std::vector<std::pair<std::string, std::string>> written;
    for (const xmltest::XMLOutline& paragraph : root.Child("Content")->children)
        if (const xmltest::XMLOutline* properties = paragraph.Child("SceneProperties"))
            written.emplace_back(Attribute(*properties, "Page"), Attribute(*properties, "Length"));
    std::vector<std::pair<std::string, std::string>> asked;
    for (const KVScene& scene : script->CollectAllScenes())
        asked.emplace_back(scene.GetPageLabel(), scene.GetLengthText());
    // Besides checking the count, this keeps front and back below from being called on an empty
    // list.
    ASSERT_EQ(12u, asked.size());
    EXPECT_EQ(asked, written);
    // If all the scenes were on one page, equal page labels would say little about the pagination.
    EXPECT_NE(asked.front().first, asked.back().first) << "the script covers several pages";
}

}  // namespace
