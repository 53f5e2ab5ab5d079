// What a screenplay text read from a file does with the element list and the cast-list settings
// that came with it.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCParagraph;
using Paragraphs = std::vector<SCParagraph>;
namespace Types = KVElementTypes;

// Each test fills the fixture's mScript, changes its element list or the settings in its text
// data, and looks at the script RoundTrip() gives back. What reading does thus shows as a
// difference between the copy and mScript.
class KVSPTextReadingTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // The text written, then read into a new script's text.
    std::unique_ptr<KVScript> RoundTrip() { return ReadBackInNewScript(*mText); }
    // The script's elements without those of the type.
    void RemoveElementsOfType(KVElementTypeID type) {
        std::vector<KVElement> kept;
        for (const KVElement& element : mScript->GetElements().GetElements())
            if (element.GetTypeID() != type) kept.push_back(element);
        // The list alone is replaced here and no element is applied, so paragraphs of the removed
        // type stay in the text with nothing in the list to match them.
        mScript->GetElements() = KVElementList(kept);
    }
    // Stores the settings in the text data without applying them. The paragraphs keep their
    // elements until the text is read back, which is the step under test.
    void SetCastListSettings(bool generate, const std::string& elementName) {
        mText->GetTextData().SetCastListSwitch(generate);
        mText->GetTextData().SetCastListElementName(elementName);
    }
};

// Regression: the list came in as the file had it, so a file without Dialogue made every
// fallback on the Dialogue element take the first element of the list.
TEST_F(KVSPTextReadingTest, AnElementListWithoutDialogueGetsItWithAStyleOfItsOwn) {
    // "BOB" and its paragraph break take offsets 0 to 3, so offset 4 is the start of "Hello.", the
    // Dialogue paragraph the test follows.
    FillParagraphs(*mScript,
                   {{"BOB", Types::kCharacter}, {"Hello.", Types::kDialogue}, {"He runs.", Types::kAction}});
    // Must be taken while Dialogue is still in the list; it is compared below with the style the
    // added element gets.
    const KVStyleSheetID oldDialogue = mText->GetStyleSheetID(KVRangeSpec(4));
    RemoveElementsOfType(Types::kDialogue);
    // Counted after the removal, so written + 1 means that reading added the Dialogue element and
    // nothing else.
    const std::size_t written = mScript->GetElements().GetElements().size();

    std::unique_ptr<KVScript> copy = RoundTrip();
    const KVElementList& elements = copy->GetElements();
    EXPECT_EQ(elements.GetElements().size(), written + 1);
    EXPECT_EQ(elements.GetDialogueElement().GetTypeID(), Types::kDialogue);
    const KVStyleSheetID added = elements.GetDialogueElement().GetParagraphSpec().GetStyleSheetID();
    EXPECT_FALSE(added.IsEmpty());
    EXPECT_FALSE(added.HasSameParagraphStyle(oldDialogue));
    // The paragraph of the element the file lacked has no element, and can be given one.
    KVSPText& text = *copy->GetText();
    EXPECT_EQ(text.GetElementTypeAt(KVRangeSpec(4)), Types::kInvalid);
    // The two lookups answer differently for a paragraph without an element: GetElementTypeAt()
    // says kInvalid, while GetElement() falls back to the Action element.
    EXPECT_EQ(text.GetElement(KVRangeSpec(4)).GetTypeID(), Types::kAction);
    text.ApplyElementType(Types::kDialogue, KVRangeSpec(4), KVScript::ElementFixups::kApply,
                          KVScript::Restyle::kYes);
    EXPECT_EQ(text.GetElementTypeAt(KVRangeSpec(4)), Types::kDialogue);
    // The Character paragraph before it keeps its type, so applying Dialogue at offset 4 did not
    // spill over to its neighbour.
    EXPECT_EQ(text.GetElementTypeAt(KVRangeSpec(0)), Types::kCharacter);
}

TEST_F(KVSPTextReadingTest, ACompleteElementListIsReadAsItStands) {
    FillParagraphs(*mScript, {{"He runs.", Types::kAction}});
    std::unique_ptr<KVScript> copy = RoundTrip();
    const std::vector<KVElement>& read = copy->GetElements().GetElements();
    const std::vector<KVElement>& written = mScript->GetElements().GetElements();
    // A fatal check, because the loop indexes both lists by the size of the one read.
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].GetName(), written[i].GetName()) << i;
    EXPECT_EQ(copy->GetText()->GetElementTypeAt(KVRangeSpec(0)), Types::kAction);
}

// One paragraph is a Cast List already and one is a Shot, the element some cases name as the cast
// list's, so a conversion in either direction shows.
const Paragraphs kCastListScene{
    {"INT. HOUSE", Types::kSceneHeading}, {"BOB, ANN", Types::kCastList}, {"EXTRAS", Types::kShot}};

// The first two settings go into the file; the last two are the types expected for the second and
// third paragraphs of kCastListScene after reading.
struct CastListCase {
    const char* name;
    bool generate;
    const char* elementName;
    KVElementTypeID castListBecomes;
    KVElementTypeID shotBecomes;
};

class KVSPTextCastListSettingsTest : public KVSPTextReadingTest,
                                     public ::testing::WithParamInterface<CastListCase> {};

TEST_P(KVSPTextCastListSettingsTest, TheSettingsReadTakeEffectOnTheParagraphs) {
    FillParagraphs(*mScript, kCastListScene);
    SetCastListSettings(GetParam().generate, GetParam().elementName);
    std::unique_ptr<KVScript> copy = RoundTrip();
    const Paragraphs read = ParagraphsOf(*copy);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[0].type, Types::kSceneHeading);
    EXPECT_EQ(read[1].type, GetParam().castListBecomes);
    EXPECT_EQ(read[2].type, GetParam().shotBecomes);
    // The applied settings are those the file had, even where no element has the name, as with
    // "Crowd". They are kept apart from the text data, which may name another element after a
    // migration.
    const KVScript::CastListSettings applied = copy->GetAppliedCastListSettings();
    EXPECT_EQ(applied.generate, GetParam().generate);
    EXPECT_EQ(applied.elementName, GetParam().elementName);
}

// With "Shot" named, BOB, ANN turns from Cast List into General and EXTRAS from Shot into Cast
// List. "Crowd" names no element, so the old cast list still becomes General but nothing takes its
// place.
INSTANTIATE_TEST_SUITE_P(
    Settings, KVSPTextCastListSettingsTest,
    ::testing::Values(CastListCase{"Standard", true, "Cast List", Types::kCastList, Types::kShot},
                      CastListCase{"NotGenerated", false, "Cast List", Types::kGeneral, Types::kShot},
                      CastListCase{"GeneratedIntoShot", true, "Shot", Types::kGeneral, Types::kCastList},
                      CastListCase{"GeneratedIntoAnUnknownElement", true, "Crowd", Types::kGeneral,
                                   Types::kShot}),
    [](const auto& info) { return std::string(info.param.name); });

// Regression: the text kept the file's settings, so a migrated file saved and opened again turned
// its Cast List paragraphs into General.
TEST_F(KVSPTextReadingTest, MigratedCastListsSurviveASecondSaveAndOpen) {
    FillParagraphs(*mScript, kCastListScene);
    SetCastListSettings(true, "Shot");
    std::unique_ptr<KVScript> opened = RoundTrip();
    EXPECT_TRUE(opened->GetText()->GetTextData().GetCastListSwitch());
    // The file said "Shot", but its Shot paragraphs are Cast Lists now, so the text data has to
    // name "Cast List" for the next save.
    EXPECT_EQ(opened->GetText()->GetTextData().GetCastListElementName(), "Cast List");
    mScript = std::move(opened);
    // RoundTrip() writes *mText, and the assignment above destroyed the script mText belonged to,
    // so the pointer has to follow before the second round trip.
    mText = mScript->GetText();
    const Paragraphs reopened = ParagraphsOf(*RoundTrip());
    ASSERT_EQ(reopened.size(), 3u);
    EXPECT_EQ(reopened[2].type, Types::kCastList);
}

// Applying the same settings again would turn the converted paragraphs into General.
TEST_F(KVSPTextReadingTest, SettingsEqualToTheLastAppliedChangeNothing) {
    FillParagraphs(*mScript, kCastListScene);
    KVCastListUtils utils(*mScript);
    utils.ApplyAutoCastListSettings(true, "Shot");
    // The first call left General and Cast List in the last two paragraphs. A second pass would
    // find EXTRAS as a Cast List and no Shot to replace it.
    utils.ApplyAutoCastListSettings(true, "Shot");
    const Paragraphs paragraphs = ParagraphsOf(*mScript);
    EXPECT_EQ(paragraphs[1].type, Types::kGeneral);
    EXPECT_EQ(paragraphs[2].type, Types::kCastList);
    // A changed switch alone makes the settings differ from the last applied, so they take effect:
    // EXTRAS goes from Cast List to General.
    utils.ApplyAutoCastListSettings(false, "Shot");
    EXPECT_EQ(ParagraphsOf(*mScript)[2].type, Types::kGeneral);
}

}  // namespace
