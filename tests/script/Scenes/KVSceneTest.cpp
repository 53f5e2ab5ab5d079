/*
 * Tests KVScene, which stands for one scene as an offset into a screenplay text. The fixture
 * builds a script of two scenes; a test makes KVScene objects from paragraph starts, changes data
 * through one and reads it back, often through another made at the same offset. That works because
 * the data stays with the heading in the text and not in the KVScene. The later tests rewrite
 * headings that hold embedded objects or tags, one of them with a parts factory that must be in
 * place before its script is made.
 */
#include "script/Scenes/KVScene.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVSceneSummaryEmbedRef.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/script/support/SCScriptParts.h"

namespace {

using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
namespace Types = KVElementTypes;
using Range = KVGenericRange<int>;

// Two scenes; the first heading typed in lower case.
const std::vector<SCParagraph> kScript = {
    {"int. house - day", Types::kSceneHeading},  // 0: scene 0
    {"BOB", Types::kCharacter},                  // 1
    {"Hello.", Types::kDialogue},                // 2
    {"EXT. ROAD", Types::kSceneHeading},         // 3: scene 1
    {"Cars pass.", Types::kAction},              // 4
};

// Holds one script filled with kScript for the length of a test. mText is borrowed from mScript.
// mStarts is worked out once as 0, 17, 21, 28 and 38, since a paragraph takes its letters plus one
// return; after an edit to a heading the entries behind it no longer fit the text.
class KVSceneTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        // Called once the paragraphs are in, so that the script hears of the finished text and not
        // of an empty one.
        mScript->ScriptChanged();
        mText = mScript->GetText();
        mStarts = ScriptTesting::ParagraphStarts(kScript);
    }
    void TearDown() override {
        // The script goes while the base fixture it was made under is still set up. mText dangles
        // from here on.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Takes an index into kScript, not a scene number: Scene(3) is the second scene, at offset 28.
    // Each call makes a fresh KVScene.
    KVScene Scene(int paragraph) const {
        return KVScene(mStarts[static_cast<std::size_t>(paragraph)], mText);
    }
    // A scene of the text whose offset lies past its end.
    KVScene BeyondTheEnd() const { return KVScene(mText->GetTextLength() + 5, mText); }
    // Lets a test notice a paragraph run that was added although the letters stayed the same.
    int RunCount() const { return mText->GetParagraphDataMgr()->GetRunCount(); }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::vector<int> mStarts;
};

// Every query of a scene that is not live answers its empty value.
TEST_F(KVSceneTest, ScenesThatAreNotLiveAnswerEmptyValues) {
    // The third scene has a real text but an offset five past its length, which shows that having
    // a text is not enough to be live.
    const KVScene scenes[] = {KVScene(), KVScene(0, nullptr), BeyondTheEnd()};
    for (const KVScene& scene : scenes) {
        SCOPED_TRACE(scene.GetOffset());
        EXPECT_TRUE(scene.GetRange().IsUnresolved());
        EXPECT_TRUE(scene.GetHeadingRange().IsUnresolved());
        EXPECT_EQ("", scene.GetHeading());
        EXPECT_EQ("", scene.GetNumberedHeading());
        EXPECT_EQ("", scene.GetText());
        EXPECT_EQ("0", scene.GetLengthText());
        EXPECT_EQ(0.0f, scene.GetPageCount());
        EXPECT_EQ(0.0f, scene.GetPaginatedPageCount());
        EXPECT_EQ("", scene.GetPageLabel());
        EXPECT_EQ("", scene.GetEndPageLabel());
        EXPECT_TRUE(scene.GetPageLabels().empty());
        EXPECT_EQ("", scene.GetSummaryText());
        EXPECT_EQ("", scene.GetTitle());
        EXPECT_TRUE(scene.GetCastList().IsEmpty());
        EXPECT_EQ(KVSubordinateTo(), scene.GetSubordinateTo());
        EXPECT_EQ("", scene.GetPageGoalText());
        EXPECT_FALSE(scene.IsOmitted());
        EXPECT_EQ(nullptr, scene.GetParagraphRun());
        EXPECT_EQ(nullptr, scene.GetParagraphRunForEdit());
        // Begin equals end, so a loop over the paragraphs of such a scene runs zero times.
        EXPECT_TRUE(scene.ParagraphsBegin() == scene.ParagraphsEnd());
    }
}

// A scene with no text once dereferenced the missing text for its end label.
TEST_F(KVSceneTest, EndLabelOfASceneWithoutTextIsEmpty) {
    EXPECT_EQ("", KVScene().GetEndPageLabel());
    EXPECT_EQ("", BeyondTheEnd().GetEndPageLabel());
}

// The setters are const because they write to the text and not to the KVScene, so the list can
// take const references. Its functions return nothing, which is why the SetHeading entry checks
// its result on the spot; the rest is judged by run count and content afterwards.
TEST_F(KVSceneTest, SettersOnScenesThatAreNotLiveChangeNothing) {
    const int runs = RunCount();
    const std::vector<std::function<void(const KVScene&)>> setters = {
        [](const KVScene& s) { s.SetSummaryText("summary"); },
        [](const KVScene& s) { s.SetTitle("title"); },
        [](const KVScene& s) { s.SetColor(KVColor::Red); },
        [](const KVScene& s) { s.AddCastMember("ANNA", KVAttributedString(), true); },
        [](const KVScene& s) { s.SetCharacterSummary("ANNA", KVAttributedString("beat", {})); },
        [](const KVScene& s) { s.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kPageGoal, 2, 0)); },
        [](const KVScene& s) { s.RebuildCastList(); },
        [](const KVScene& s) { EXPECT_EQ(KVScene::EditResult::kNotAvailable, s.SetHeading("X")); },
    };
    // Taken before the loop, as is the run count, so that a change made by an early setter is not
    // mistaken for the starting state.
    const std::string before = ScriptTesting::ContentOf(*mText);
    for (const auto& set : setters) {
        set(KVScene());
        set(BeyondTheEnd());
    }
    EXPECT_EQ(runs, RunCount());
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mText));
}

// GetHeading answers in capitals what is stored in lower case, while GetText gives the letters as
// typed. The scene runs from 0 to 28, up to the next heading; the heading's own range ends at 16,
// before its return.
TEST_F(KVSceneTest, TextQueriesOfALiveScene) {
    const KVScene scene = Scene(0);
    EXPECT_TRUE(scene.IsValid());
    EXPECT_EQ(mScript.get(), scene.GetScript());
    EXPECT_EQ(Range(0, mStarts[3]), scene.GetRange());
    EXPECT_EQ(Range(0, 16), scene.GetHeadingRange());
    EXPECT_EQ("INT. HOUSE - DAY", scene.GetHeading());
    EXPECT_EQ("int. house - day\rBOB\rHello.\r", scene.GetText());
    EXPECT_EQ("INT. HOUSE - DAY", scene.GetNumberedHeading());
    // The number is kept in the heading's paragraph run, so the run is asked for in its editing
    // form. Without a number the numbered heading equals the plain one; with one, the number and
    // two spaces stand in front.
    scene.GetParagraphRunForEdit()->SetSceneNumber("12");
    EXPECT_EQ("12", scene.GetSceneNumber());
    EXPECT_EQ("12  INT. HOUSE - DAY", scene.GetNumberedHeading());
    KVAttributedString heading;
    scene.GetHeadingAttributedString(heading);
    EXPECT_EQ("INT. HOUSE - DAY", heading.GetText());
    EXPECT_FALSE(scene.IsOmitted());
}

// The fixture's text lays its pages out small, so the scene runs over several of them. The end
// label is that of the scene's exclusive end, the next heading.
TEST_F(KVSceneTest, PageLabelsRunFromTheHeadingPageToTheEndPage) {
    const KVScene scene = Scene(0);
    // std::stoi throws on a label that does not begin with a number, so this test relies on
    // plainly numbered pages.
    const int first = std::stoi(scene.GetPageLabel());
    const int end = scene.GetRange().end;
    EXPECT_EQ(mText->GetPageLabelAt(KVRangeSpec(end), KVFolioText::PageLayout::kLayOut).StdString(),
              scene.GetEndPageLabel());
    // Read at end - 1, here offset 27, the return after "Hello.". The end itself belongs to the
    // next scene and may already stand on a later page, which GetPageLabels must then leave out.
    const int last =
        std::stoi(mText->GetPageLabelAt(KVRangeSpec(end - 1), KVFolioText::PageLayout::kLayOut).StdString());
    // Pages between the first and the last count too: a scene from page 1 to page 3 has to answer
    // "1", "2" and "3".
    std::set<std::string> expected;
    for (int page = first; page <= last; ++page) expected.insert(std::to_string(page));
    EXPECT_EQ(expected, scene.GetPageLabels());
    EXPECT_EQ(mText->GetPageLabelAt(KVRangeSpec(mStarts[3]), KVFolioText::PageLayout::kLayOut).StdString(),
              Scene(3).GetPageLabel());
}

// GetParagraphRun only looks and answers null while the heading has no run; GetParagraphRunForEdit
// makes one. The null check has to come first, since the run exists after the second call. It
// covers 28 to 38: the nine letters of "EXT. ROAD" and the return.
TEST_F(KVSceneTest, ARunForEditCoversTheWholeHeadingParagraph) {
    const KVScene scene = Scene(3);
    ASSERT_EQ(nullptr, scene.GetParagraphRun());
    KVSPParagraphRun* run = scene.GetParagraphRunForEdit();
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(Range(mStarts[3], mStarts[4]), run->GetRange());
    EXPECT_EQ(run, scene.GetParagraphRun());
}

TEST_F(KVSceneTest, DataKeptWithTheHeading) {
    const KVScene scene = Scene(0);
    scene.SetSummaryText("They meet.");
    scene.SetTitle("Meeting");
    // The summary can be read as plain text or as an attributed string, and both getters must
    // agree.
    EXPECT_EQ("They meet.", scene.GetSummaryText());
    EXPECT_EQ("They meet.", scene.GetSummary().GetText());
    EXPECT_EQ("Meeting", scene.GetTitle());
    EXPECT_EQ("", Scene(3).GetTitle()) << "the other scene keeps its own data";
}

// Names are matched without regard to case or surrounding blanks. "anna" is kept as ANNA and found
// again with a space before and a tab behind it, while "bob" finds the speaking BOB instead of
// adding a silent one.
TEST_F(KVSceneTest, ACharacterSummaryForANewNameAddsANonSpeakingMember) {
    const KVScene scene = Scene(0);
    scene.AddCastMember("BOB", KVAttributedString(), true);
    scene.SetCharacterSummary("anna", KVAttributedString("waits", {}));
    scene.SetCharacterSummary("bob", KVAttributedString("talks", {}));
    EXPECT_EQ("waits", scene.GetCharacterSummary(" anna\t").GetText());
    EXPECT_EQ("talks", scene.GetCharacterSummary("BOB").GetText());
    // Looking a name up adds nobody: the count of one below would be two if CARL had been entered
    // here.
    EXPECT_EQ("", scene.GetCharacterSummary("CARL").GetText());
    const KVCastMemberList silent = scene.GetNonSpeakingCast();
    ASSERT_EQ(1u, silent.GetCount());
    EXPECT_EQ("ANNA", silent.GetMembers()[0].name);
}

// The list is read through the run because scene.GetCastList asks for a rebuild when the list is
// stale, and that could replace the members under test.
TEST_F(KVSceneTest, CastMembersAreRemovedRenamedAndPurged) {
    const KVScene scene = Scene(0);
    scene.AddCastMember("EXTRA", KVAttributedString("waves", {}), false);
    scene.AddCastMember("BOB", KVAttributedString(), true);
    scene.RemoveCastMember("bob");
    EXPECT_EQ(2u, scene.GetParagraphRun()->GetCastList().GetCount()) << "a speaking member stays";
    // A rename puts the new name in capitals and keeps the member's place and arc, so CROWD is
    // still first and still "waves".
    scene.RenameCastMember("EXTRA", "crowd");
    const KVCastMemberList cast = scene.GetParagraphRun()->GetCastList();
    EXPECT_EQ("CROWD", cast.GetMembers()[0].name);
    EXPECT_EQ("waves", cast.GetMembers()[0].arc.GetText());
    scene.PurgeCastMember("Crowd");
    EXPECT_EQ(1u, scene.GetParagraphRun()->GetCastList().GetCount());
}

// The script answers the request at once; the caller still sees the list as it was stored.
TEST_F(KVSceneTest, AStaleCastListAsksForARebuildAndAnswersTheStoredList) {
    const KVScene scene = Scene(0);
    // ZED has no cue in the scene, so a rebuild would gather BOB instead. Getting ZED back shows
    // that the answer was taken before the rebuild.
    KVCastMemberList stored;
    stored.Add("ZED", KVAttributedString(), true);
    scene.SetCastList(stored);
    // Made after SetCastList, so that only requests caused by GetCastList are counted.
    SCNotificationRecorder recorder({KVScript::kRebuildSceneCastList});
    EXPECT_EQ(stored, scene.GetCastList());
    EXPECT_EQ(1, recorder.Count(KVScript::kRebuildSceneCastList));
    EXPECT_TRUE(scene.GetParagraphRun()->IsCastListUpToDate());
    scene.GetCastList();
    EXPECT_EQ(1, recorder.Count(KVScript::kRebuildSceneCastList)) << "an up-to-date list asks nothing";
}

// Scene 0 has one cue, BOB in paragraph 1, and a member gathered from a cue counts as speaking.
// The rebuild also marks the list as up to date, so that a later GetCastList does not ask for
// another.
TEST_F(KVSceneTest, RebuildingGathersTheCuesOfTheScene) {
    const KVScene scene = Scene(0);
    scene.RebuildCastList();
    const KVCastMemberList cast = scene.GetParagraphRun()->GetCastList();
    ASSERT_EQ(1u, cast.GetCount());
    EXPECT_EQ("BOB", cast.GetMembers()[0].name);
    EXPECT_TRUE(cast.GetMembers()[0].speaking);
    EXPECT_TRUE(scene.GetParagraphRun()->IsCastListUpToDate());
}

// Pairs a colour with the name that GetColor must supply, since SetColor is given none.
struct ColorCase {
    KVColor stored;
    std::string name;
};

// A colour that is not built in is named by its three components, four hex digits each: 0x1234,
// 0x5678 and 0x9ABC give "#123456789ABC". The check without a run has to come before the loop,
// which stores colours on the same scene.
TEST_F(KVSceneTest, ColoursCarryTheirBuiltInNames) {
    EXPECT_EQ(KVNamedColor(KVColor::None, "None"), Scene(0).GetColor()) << "without a run";
    const ColorCase cases[] = {
        {KVColor::Red, "Red"},
        {KVColor(0x1234, 0x5678, 0x9ABC), "#123456789ABC"},
        {KVColor::None, "None"},
    };
    for (const ColorCase& entry : cases) {
        Scene(0).SetColor(entry.stored);
        EXPECT_EQ(KVNamedColor(entry.stored, entry.name), Scene(0).GetColor()) << entry.name;
    }
}

struct PageGoalCase {
    KVSubordinateTo link;
    std::string text;
};

// The goal counts from zero and the text from one, with the rest in eighths that are not reduced:
// 2.5 gives page 3 and 4/8. The rest is rounded, not cut off: 7.99 leaves 7.92 eighths, which
// become 8 and carry over, so the text is "[g.9]" and not "[g.8 7/8]".
TEST_F(KVSceneTest, PageGoalTexts) {
    const PageGoalCase cases[] = {
        {{KVSubordinateTo::kPageGoal, 0, 0}, "[g.1]"},
        {{KVSubordinateTo::kPageGoal, 0.125, 0}, "[g.1 1/8]"},
        {{KVSubordinateTo::kPageGoal, 2.5, 0}, "[g.3 4/8]"},
        {{KVSubordinateTo::kPageGoal, 7.99, 0}, "[g.9]"},
        {{KVSubordinateTo::kPageGoal, -1, 0}, ""},
        {{KVSubordinateTo::kStructurePoint, 2, 0}, ""},
    };
    // The cases share one scene, each link replacing the one before. The last two must give an
    // empty text although a goal was shown just before them.
    for (const PageGoalCase& entry : cases) {
        Scene(0).SetSubordinateTo(entry.link);
        EXPECT_EQ(entry.text, Scene(0).GetPageGoalText()) << entry.link.GetNumber();
    }
}

// SetSubordinateTo answers the link now in force, or the empty link both when it refuses and when
// it clears. GetSubordinateTo tells the two apart: after kScene the old goal stands, after kNone
// it is gone, along with the 3 and 2 passed in.
TEST_F(KVSceneTest, APageGoalLinkCanBeCleared) {
    const KVScene scene = Scene(0);
    const KVSubordinateTo goal(KVSubordinateTo::kPageGoal, 3, 2);
    EXPECT_EQ(goal, scene.SetSubordinateTo(goal));
    EXPECT_EQ(goal, scene.GetSubordinateTo());
    EXPECT_EQ(KVSubordinateTo(), scene.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kScene, 1, 0)));
    EXPECT_EQ(goal, scene.GetSubordinateTo()) << "a scene never hangs under a scene";
    EXPECT_EQ(KVSubordinateTo(), scene.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kNone, 3, 2)));
    EXPECT_EQ(KVSubordinateTo(), scene.GetSubordinateTo());
    EXPECT_EQ("", scene.GetPageGoalText());
}

TEST_F(KVSceneTest, ParagraphsWalkFromTheSceneStart) {
    const KVScene scene = Scene(3);
    auto it = scene.ParagraphsBegin();
    // An ASSERT and not an EXPECT, because the end iterator must not be dereferenced below.
    ASSERT_TRUE(it != scene.ParagraphsEnd());
    EXPECT_EQ(mStarts[3], it->GetRange().start);
}

TEST_F(KVSceneTest, SettingTheHeadingKeepsTheSummary) {
    const KVScene scene = Scene(3);
    scene.SetSummaryText("On the road.");
    EXPECT_EQ(KVScene::EditResult::kDone, scene.SetHeading("EXT. HIGHWAY - NIGHT"));
    EXPECT_EQ("EXT. HIGHWAY - NIGHT", scene.GetHeading());
    EXPECT_EQ("On the road.", scene.GetSummaryText());
    // The new heading has 20 letters and ends at 48, so end + 1 skips its return and lands on the
    // action at 49; mStarts[4] still says 38. The qualified call picks the GetText of KVFolioText,
    // which takes a range.
    EXPECT_EQ("Cars pass.", mText
                                ->KVFolioText::GetText(
                                    KVRangeSpec(scene.GetHeadingRange().end + 1, mText->GetTextLength()),
                                    KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep)
                                .StdString());
}

// KVScene() has an empty heading, so sharing offset 0 does not make it equal to Scene(0). Order
// goes by offset.
TEST_F(KVSceneTest, ScenesCompareByOffsetAndHeading) {
    EXPECT_EQ(Scene(0), Scene(0));
    EXPECT_EQ(KVScene(), KVScene());
    EXPECT_FALSE(Scene(0) == Scene(3));
    EXPECT_FALSE(Scene(0) == KVScene()) << "same offset, another heading";
    EXPECT_TRUE(Scene(0) < Scene(3));
    EXPECT_FALSE(Scene(3) < Scene(0));
}

TEST_F(KVSceneTest, OnlyAScreenplayTextIsTaken) {
    EXPECT_FALSE(KVScene(0, nullptr).IsValid());
    // After the cast the pointer's type no longer says that this is a screenplay text, so the
    // constructor has to find that out from the object.
    EXPECT_TRUE(KVScene(0, static_cast<KVTextInterface*>(mText)).IsValid());
}

// The summaries of the scene-summary objects of a range, in text order.
std::vector<std::string> SummariesIn(KVFolioText& text, const KVRangeSpec& range) {
    std::vector<std::string> summaries;
    // The callback fills a local by reference, which works because the search calls it before it
    // returns.
    text.FindEmbeddedRef(kSceneSummaryType, range, [&summaries](const KVEmbeddedObjectRef& object) {
        summaries.push_back(KVSceneSummaryEmbedRef(object.GetEngineObject()).GetSummary());
    });
    return summaries;
}

// Before, a heading holding an embedded object was refused; now the objects survive the rewrite
// byte for byte, in their order, at the heading's start.
TEST_F(KVSceneTest, SettingAHeadingThatHoldsEmbeddedObjectsKeepsThem) {
    const KVScene scene = Scene(3);
    // One summary holds a two-byte UTF-8 letter, so that a conversion on the way would show.
    KVSceneSummaryEmbedRef first("Caf\xC3\xA9 at dawn.");
    KVSceneSummaryEmbedRef second("Later.");
    const int start = mStarts[3];
    // The first object goes in behind "EXT.". It takes two positions, which makes the nine-letter
    // heading 11 long, so start + 11 puts the second object at the heading's end, before the
    // return.
    mText->InsertEmbeddedRef(first, KVRangeSpec(start + 4, start + 4));
    const TextEngine::MemoryRef record =
        mText->InsertEmbeddedRef(second, KVRangeSpec(start + 11, start + 11));
    // Copied out as plain numbers, since the old record need not outlive the rewrite.
    const std::int64_t width = TextEngine::EmbedLock(record)->width;
    const std::int16_t version = TextEngine::EmbedLock(record)->recordVersion;
    // The heading reads as before although two objects now stand in it: GetHeading leaves them
    // out.
    ASSERT_EQ("EXT. ROAD", scene.GetHeading());

    EXPECT_EQ(KVScene::EditResult::kDone, scene.SetHeading("EXT. HIGHWAY - NIGHT"));
    EXPECT_EQ("EXT. HIGHWAY - NIGHT", scene.GetHeading());
    const KVRangeSpec heading(scene.GetHeadingRange());
    EXPECT_EQ((std::vector<std::string>{"Caf\xC3\xA9 at dawn.", "Later."}), SummariesIn(*mText, heading));
    // The second object is expected right behind the first one's two positions, so its width and
    // version are the ones compared.
    const KVEmbeddedObjectRef moved = mText->GetEmbeddedRefAt(start + 2);
    ASSERT_FALSE(moved.IsNull());
    EXPECT_EQ(start + 2, moved.GetOffset());
    EXPECT_EQ(width, TextEngine::EmbedLock(moved.GetEngineObject())->width);
    EXPECT_EQ(version, TextEngine::EmbedLock(moved.GetEngineObject())->recordVersion);
    // Parsing skips the objects too; otherwise they would end up in one of the parts.
    EXPECT_EQ("HIGHWAY", scene.GetParsedHeading().GetLocation());
}

// The tag number is applied as a font attribute to the characters from start up to, but not
// including, end. No undo step is recorded for it.
void TagRange(KVFolioText& text, int start, int end, int number) {
    text.ApplyFontDesc(KVFontDesc::MakeTagNumber(number), KVRangeSpec(start, end),
                       KVFolioText::UndoRecording::kNone);
}

// Without a tag manager that can be asked, a tagged heading would lose its tags.
TEST_F(KVSceneTest, ATaggedHeadingWithoutTaggingIsLeftAsItIs) {
    const KVScene scene = Scene(3);
    // Tagging the three letters "EXT" is enough: one tag on part of the heading makes SetHeading
    // refuse before it changes anything.
    TagRange(*mText, mStarts[3], mStarts[3] + 3, 5);
    const std::string before = ScriptTesting::ContentOf(*mText);
    EXPECT_EQ(KVScene::EditResult::kNotAvailable, scene.SetHeading("EXT. HIGHWAY"));
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mText));
}

// A tag manager that knows one definition for tag number 5 and records what is attached.
class RetaggingFactory : public ScriptTesting::SCPartsFactory {
public:
    // The list is shared because the factory is handed over to the scope, while the test still has
    // to read what was attached.
    RetaggingFactory(std::shared_ptr<std::vector<std::string>> attached, const KVUUID& definition)
        : SCPartsFactory(std::make_shared<ScriptTesting::SCPartsLog>()),
          mAttached(std::move(attached)),
          mDefinition(definition) {}
    // An empty set means that the number was looked up and has no definition, which is not the
    // same as no answer. Tag 6 is therefore dropped without stopping the rewrite.
    std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager&, std::uint16_t number) override {
        if (number == 5) return std::set<KVUUID>{mDefinition};
        return std::set<KVUUID>{};
    }
    // Resolves the range at once, so that the log holds plain offsets as they were at the time of
    // the call.
    void AddTag(KVTagManager& manager, const KVUUID& definition, const KVRangeSpec& range) override {
        const Range resolved = manager.text->ResolveRange(range);
        mAttached->push_back(KVUUID::ToString(definition) + " " + std::to_string(resolved.start) + "-" +
                             std::to_string(resolved.end));
    }

private:
    std::shared_ptr<std::vector<std::string>> mAttached;
    KVUUID mDefinition;
};

TEST_F(KVSceneTest, ATaggedHeadingGetsItsTagsBackOnTheWholeNewHeading) {
    auto attached = std::make_shared<std::vector<std::string>>();
    const KVUUID definition = KVUUID::Create();
    // In place before the script is made, so that the script gets its parts from this factory. As
    // locals go in reverse order, the script is also destroyed before the scope ends.
    KVScriptPartsFactoryScope scope(std::make_unique<RetaggingFactory>(attached, definition));
    const std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    ScriptTesting::FillParagraphs(*script, kScript);
    KVSPText& text = *script->GetText();
    // mStarts was worked out for the fixture's script, but this one is filled from the same
    // kScript, so the offsets hold here too.
    const int start = mStarts[3];
    TagRange(text, start, start + 3, 5);
    TagRange(text, start + 5, start + 7, 6);
    KVSceneSummaryEmbedRef summary("Kept.");
    text.InsertEmbeddedRef(summary, KVRangeSpec(start + 9, start + 9));
    const KVScene scene(start, &text);

    EXPECT_EQ(KVScene::EditResult::kDone, scene.SetHeading("EXT. HIGHWAY"));
    EXPECT_EQ("EXT. HIGHWAY", scene.GetHeading());
    // Tag 5 sat on three letters and comes back on twelve, the length of "EXT. HIGHWAY"; the
    // embedded object is not counted. A single entry also shows that nothing was attached for tag
    // 6.
    EXPECT_EQ((std::vector<std::string>{KVUUID::ToString(definition) + " " + std::to_string(start) + "-" +
                                        std::to_string(start + 12)}),
              *attached);
    EXPECT_EQ((std::vector<std::string>{"Kept."}), SummariesIn(text, KVRangeSpec(scene.GetHeadingRange())));
}

// The parts come from the capitalised heading, without the dot and the dash that separate them. A
// scene without a text gives empty parts.
TEST_F(KVSceneTest, TheParsedHeadingSplitsTheHeading) {
    const KVSceneDynamicSceneHeading parts = Scene(0).GetParsedHeading();
    EXPECT_EQ("INT", parts.GetIntro());
    EXPECT_EQ("HOUSE", parts.GetLocation());
    EXPECT_EQ("DAY", parts.GetTime());
    EXPECT_EQ("", KVScene().GetParsedHeading().GetLocation());
}

}  // namespace
