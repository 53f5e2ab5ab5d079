/*
 * Drives a script's element handling against its text: retyping paragraphs, with the parentheses
 * and scene data that depend on the type, searching by element, and filling or restyling the
 * element list. A test first fills the text with typed paragraphs and then works through character
 * offsets, so a literal offset counts the paragraphs before it plus one separator each. Retyping
 * mostly goes through Apply(), which takes the element from the script's own list. Results are
 * read back from the text, the paragraph runs or a notification recorder, which is made after the
 * filling so that the setup isn't counted.
 */
#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::ContentOf;
using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;
using ScriptTesting::SCParagraph;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;
namespace Types = KVElementTypes;

class KVScriptElementsTest : public SCOpenScriptFixture {
protected:
    // Dereferences the lookup without a check, so the type must be one the script's list holds.
    // The answer refers into that list; a test that wants to alter the element takes a copy.
    const KVElement& ElementOf(KVElementTypeID type) { return *mScript->GetElements().FindByType(type); }
    // The defaults are the ordinary retyping: parentheses are fixed, scene numbers are cleared and
    // the style is reapplied. An empty range such as {5, 5} still retypes the paragraph at that
    // offset.
    void Apply(KVElementTypeID type, KVGenericRange<int> range, Fixups fixups = Fixups::kApply,
               SceneNumbers numbers = SceneNumbers::kClear) {
        mScript->ApplyElement(ElementOf(type), KVRangeSpec(range), fixups, Restyle::kYes, numbers);
    }
    // Sets a default run at the offset and then asks the manager for it again, because the
    // temporary passed in is gone after the call. The pointer belongs to the manager, and values
    // set through it are what the script later sees.
    KVSPParagraphRun* GiveRun(int offset) {
        auto* manager = static_cast<KVSPParagraphDataMgr*>(mText->GetParagraphDataMgr());
        manager->SetRunAt(KVSPParagraphRun(), offset);
        return manager->GetRunAt(KVPositionSpec(offset));
    }
};

// ---- Parentheses -------------------------------------------------------------------------

// The middle paragraph of a heading, the case's paragraph and an action is retyped with the
// caret standing in it; the caret is answered from the paragraph's start.
struct ParenthesesCase {
    const char* text;
    KVElementTypeID from;
    KVElementTypeID to;
    Fixups fixups;
    const char* result;
    // Offset inside the retyped paragraph; -1 leaves the selection unchecked. The rows that start
    // from an empty paragraph give one, since there the new parentheses decide where typing goes
    // on.
    int caret;
};

// Takes the script helpers from the fixture and the row from the parameter interface, so each row
// runs on a script of its own.
class KVScriptParenthesesTest : public KVScriptElementsTest,
                                public ::testing::WithParamInterface<ParenthesesCase> {};

TEST_P(KVScriptParenthesesTest, RetypingAddsOrRemovesTheParentheses) {
    const ParenthesesCase& c = GetParam();
    FillParagraphs(*mScript,
                   {{"INT. HOUSE", Types::kSceneHeading}, {c.text, c.from}, {"She waits.", Types::kAction}});
    // "INT. HOUSE" has 10 characters and its separator is one more, so the middle paragraph starts
    // at 11. A different heading text would need a different value here.
    constexpr int kStart = 11;
    mText->SetSelection(KVRangeSpec(kStart), KVFolioText::CaretDisplay::kShown);
    Apply(c.to, {kStart, kStart}, c.fixups);
    // Comparing the whole list also proves that the heading and the action next to the paragraph
    // kept their text and type.
    EXPECT_EQ(ParagraphsOf(*mScript),
              (std::vector<SCParagraph>{
                  {"INT. HOUSE", Types::kSceneHeading}, {c.result, c.to}, {"She waits.", Types::kAction}}));
    if (c.caret >= 0) {
        // For the empty action turned into "()" the caret is 1, so the selection must be 12 to 12,
        // between the two parentheses.
        EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(kStart + c.caret, kStart + c.caret));
    }
}

// The rows cover both directions with none, one or both parentheses present. Only what is lacking
// is added: "(looks up" gains just its closing one. Leaving the parenthetical type removes
// whichever is there, so "beat)" becomes "beat". With kNone the type changes and the text stays as
// typed.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVScriptParenthesesTest,
    ::testing::Values(
        ParenthesesCase{"looks up", Types::kAction, Types::kParenthetical, Fixups::kApply, "(looks up)", -1},
        ParenthesesCase{"(looks up)", Types::kAction, Types::kParenthetical, Fixups::kApply, "(looks up)",
                        -1},
        ParenthesesCase{"(looks up", Types::kAction, Types::kParenthetical, Fixups::kApply, "(looks up)", -1},
        ParenthesesCase{"", Types::kAction, Types::kParenthetical, Fixups::kApply, "()", 1},
        ParenthesesCase{"(beat)", Types::kParenthetical, Types::kDialogue, Fixups::kApply, "beat", -1},
        ParenthesesCase{"(beat", Types::kParenthetical, Types::kDialogue, Fixups::kApply, "beat", -1},
        ParenthesesCase{"beat)", Types::kParenthetical, Types::kDialogue, Fixups::kApply, "beat", -1},
        ParenthesesCase{"", Types::kParenthetical, Types::kDialogue, Fixups::kApply, "", 0},
        // The same style sheet: nothing to fix.
        ParenthesesCase{"beat", Types::kParenthetical, Types::kParenthetical, Fixups::kApply, "beat", -1},
        ParenthesesCase{"looks up", Types::kAction, Types::kParenthetical, Fixups::kNone, "looks up", -1},
        ParenthesesCase{"(beat)", Types::kParenthetical, Types::kDialogue, Fixups::kNone, "(beat)", -1},
        ParenthesesCase{"", Types::kAction, Types::kParenthetical, Fixups::kNone, "", 0}));

// Regression: "()" went in at the selection, so a selection over the retyped paragraphs was
// typed over and their text lost.
TEST_F(KVScriptElementsTest, AnEmptyParagraphInsideASelectionGetsItsParenthesesWhereItStands) {
    FillParagraphs(*mScript, {{"nods", Types::kAction}, {"", Types::kAction}, {"smiles", Types::kAction}});
    // The text is "nods", an empty paragraph and "smiles": 4 + 1 + 0 + 1 + 6 = 12 characters, so
    // the selection and the range are both 0 to 12.
    const KVGenericRange<int> all{0, mText->GetTextLength()};
    mText->SetSelection(KVRangeSpec(all), KVFolioText::CaretDisplay::kHidden);
    Apply(Types::kParenthetical, all);
    // The first pair moves the empty paragraph from offset 5 to 7, so the walk has to follow the
    // growing text for "()" to land between its neighbours.
    EXPECT_EQ(ContentOf(*mText), "(nods)\r()\r(smiles)");
}

TEST_F(KVScriptElementsTest, AnEmptyParagraphAwayFromTheCaretLeavesTheCaretWhereItWas) {
    FillParagraphs(*mScript, {{"nods", Types::kAction}, {"", Types::kAction}});
    // The caret stands inside "nods", while the empty paragraph begins at 5. The insertion comes
    // after the caret, so the offset 1 needs no shift.
    mText->SetSelection(KVRangeSpec(1), KVFolioText::CaretDisplay::kShown);
    Apply(Types::kParenthetical, {5, 5});
    EXPECT_EQ(ContentOf(*mText), "nods\r()");
    EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(1, 1));
}

// ---- The walk and its notifications --------------------------------------------------------

TEST_F(KVScriptElementsTest, EveryParagraphTheRangeTouchesIsRetypedAndAnnouncedOnce) {
    FillParagraphs(*mScript, {{"JOHN", Types::kCharacter},
                              {"beat", Types::kAction},
                              {"Hi.", Types::kAction},
                              {"She waits.", Types::kAction}});
    SCNotificationRecorder recorder({KVScript::kElementChanged, KVFolioText::kTextChanged});
    // "beat" starts at 5 and "Hi." at 10, so 7 and 11 fall inside them. Both are retyped whole
    // although the range covers neither completely, and the paragraphs on either side stay.
    Apply(Types::kParenthetical, {7, 11});
    EXPECT_EQ(ParagraphsOf(*mScript), (std::vector<SCParagraph>{{"JOHN", Types::kCharacter},
                                                                {"(beat)", Types::kParenthetical},
                                                                {"(Hi.)", Types::kParenthetical},
                                                                {"She waits.", Types::kAction}}));
    EXPECT_EQ(recorder.Count(KVScript::kElementChanged), 2);
    // Only a lower bound, because the number of text edits it takes to put in a pair of
    // parentheses is not part of the contract. The element change above is counted exactly.
    EXPECT_GE(recorder.Count(KVFolioText::kTextChanged), 2);
}

TEST_F(KVScriptElementsTest, WithoutFixupsNoElementChangeIsAnnounced) {
    FillParagraphs(*mScript, {{"beat", Types::kAction}, {"Hi.", Types::kAction}});
    SCNotificationRecorder recorder({KVScript::kElementChanged});
    // "Hi." starts at 5, so the end at 6 reaches into it and both paragraphs are retyped.
    Apply(Types::kParenthetical, {0, 6}, Fixups::kNone);
    EXPECT_EQ(ParagraphsOf(*mScript),
              (std::vector<SCParagraph>{{"beat", Types::kParenthetical}, {"Hi.", Types::kParenthetical}}));
    // The types did change, as the list above shows; the announcement goes with the fixups and not
    // with the retyping.
    EXPECT_EQ(recorder.Count(KVScript::kElementChanged), 0);
}

TEST_F(KVScriptElementsTest, ARangeThatEndsBeforeItsFirstParagraphChangesNothing) {
    FillParagraphs(*mScript, {{"beat", Types::kAction}, {"Hi.", Types::kAction}});
    SCNotificationRecorder recorder({KVScript::kElementChanged, KVFolioText::kTextChanged});
    // Offset 7 lies in "Hi.", which starts at 5, and the end at 3 comes before that start. The
    // walk must stop before its first paragraph, unlike with an empty range, which still retypes
    // one.
    Apply(Types::kParenthetical, {7, 3});
    EXPECT_EQ(ContentOf(*mText), "beat\rHi.");
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(KVScriptElementsTest, ATypeTheListLacksAppliesNothing) {
    FillParagraphs(*mScript, {{"beat", Types::kAction}});
    // The type is passed by ID because ElementOf() would dereference a lookup for an element the
    // list doesn't hold.
    mScript->ApplyElementOfType(Types::kAct, KVRangeSpec(0), Fixups::kApply, Restyle::kYes);
    EXPECT_EQ(ParagraphsOf(*mScript), (std::vector<SCParagraph>{{"beat", Types::kAction}}));
}

// ---- Scene data ----------------------------------------------------------------------------

struct SceneData {
    // The four run values that retyping may clear, copied out of the run so that one comparison
    // covers them all.
    std::string title;
    std::string summary;
    KVColor color;
    std::string number;
    // Compares every member, so a field added here is checked by the tests without further code.
    bool operator==(const SceneData&) const = default;
};

// Starts each test with a heading at offset 0 and an action at 11, the two offsets that the tests
// store and read at.
class KVScriptSceneDataTest : public KVScriptElementsTest {
protected:
    void SetUp() override {
        KVScriptElementsTest::SetUp();
        FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading}, {"She waits.", Types::kAction}});
    }
    // Writes through the run that GiveRun() has just put there, so the paragraph needs no run
    // beforehand.
    void Store(int offset, const SceneData& data) {
        KVSPParagraphRun* run = GiveRun(offset);
        run->SetTitle(data.title);
        run->SetSummaryText(data.summary);
        run->SetColor(data.color);
        run->SetSceneNumber(data.number);
    }
    SceneData Stored(int offset) {
        auto* run =
            static_cast<KVSPParagraphRun*>(mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset)));
        // A paragraph without a run answers a default SceneData, so a missing run shows up as a
        // failed comparison and not as a null access.
        if (!run) return {};
        return {run->GetTitle(), run->GetSummaryText(), run->GetColor(), run->GetSceneNumber()};
    }

    // No field is left empty, so the loss of any single one changes the comparison.
    const SceneData kScene{"Arrival", "She comes home.", KVColor(100, 200, 300), "12"};
};

TEST_F(KVScriptSceneDataTest, AHeadingThatBecomesActionLosesItsSceneData) {
    Store(0, kScene);
    Apply(Types::kAction, {0, 0});
    // Scene data belongs to headings: once the paragraph is an action, title, summary and colour
    // go along with the number.
    EXPECT_EQ(Stored(0), (SceneData{"", "", KVColor::None, ""}));
}

TEST_F(KVScriptSceneDataTest, ActionThatBecomesAHeadingKeepsItsDataButNotItsNumber) {
    Store(11, kScene);
    // Apply() passes kClear by default, which is why the number "12" is gone below while the other
    // three values stay.
    Apply(Types::kSceneHeading, {11, 11});
    EXPECT_EQ(Stored(11), (SceneData{"Arrival", "She comes home.", KVColor(100, 200, 300), ""}));
}

TEST_F(KVScriptSceneDataTest, SceneNumbersCanBeKept) {
    Store(0, kScene);
    // The heading is retyped as a heading; kKeep is what saves its number here.
    Apply(Types::kSceneHeading, {0, 0}, Fixups::kApply, SceneNumbers::kKeep);
    EXPECT_EQ(Stored(0), kScene);
}

// ---- Searches by element -------------------------------------------------------------------

class KVScriptCueTest : public KVScriptElementsTest {
protected:
    // Answers the start offset of the cue, or -1. The name and the two flags come back through the
    // members, so each call overwrites what the last one reported.
    int Find(int offset, KVScript::CueName cueName = KVScript::CueName::kAsTyped) {
        return mScript->FindCharacterCue(name, KVPositionSpec(offset), actionSeen, headingSeen, cueName);
    }
    KVString name;
    // Both flags start out true, so a false one after a search proves that the search itself
    // cleared it.
    bool actionSeen = true;
    bool headingSeen = true;
};

TEST_F(KVScriptCueTest, TheCueAboveADialogueIsFoundWithNothingBetween) {
    FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                              {"JOHN", Types::kCharacter},
                              {"(beat)", Types::kParenthetical},
                              {"Hello.", Types::kDialogue}});
    // "JOHN" starts at 11, "(beat)" at 16 and "Hello." at 23, so 25 is inside the dialogue. The
    // parenthetical counts as nothing between, and the heading above the cue is never reached.
    EXPECT_EQ(Find(25), 11);
    EXPECT_EQ(name.ToStdString(), "JOHN");
    EXPECT_FALSE(actionSeen);
    EXPECT_FALSE(headingSeen);
}

TEST_F(KVScriptCueTest, TheSearchGoesOnPastActionAndHeadingsAndSaysSo) {
    FillParagraphs(*mScript, {{"JOHN (CONT'D)", Types::kCharacter},
                              {"INT. HOUSE", Types::kSceneHeading},
                              {"She waits.", Types::kAction},
                              {"Hello.", Types::kDialogue}});
    // The first three paragraphs take 14, 11 and 11 characters with their separators, so "Hello."
    // starts at 36 and 38 is inside it. Stripping also removes the space before "(CONT'D)".
    EXPECT_EQ(Find(38, KVScript::CueName::kStripParentheses), 0);
    EXPECT_EQ(name.ToStdString(), "JOHN");
    EXPECT_TRUE(actionSeen);
    EXPECT_TRUE(headingSeen);
}

TEST_F(KVScriptCueTest, WithoutACueAboveTheSearchFails) {
    FillParagraphs(
        *mScript,
        {{"She waits.", Types::kAction}, {"Hello.", Types::kDialogue}, {"JOHN", Types::kCharacter}});
    // The search starts in "Hello." at 11 and only goes up. The cue at 18 is below it and must not
    // be found.
    EXPECT_EQ(Find(13), -1);
    EXPECT_TRUE(actionSeen);
}

TEST_F(KVScriptElementsTest, TheNextParagraphOfAnElementIsFoundByNameIgnoringCase) {
    FillParagraphs(*mScript, {{"JOHN", Types::kCharacter},
                              {"Hello.", Types::kDialogue},
                              {"MARY", Types::kCharacter},
                              {"Hi.", Types::kDialogue}});
    // A copy, so that the new name stays out of the script's list and only the spelling of the
    // name differs.
    KVElement character = ElementOf(Types::kCharacter);
    character.SetName("CHARACTER");
    // The paragraphs start at 0, 5, 12 and 17. The one that holds the position counts as a match,
    // so 2 still answers 0, while 6 is in "Hello." and goes on to "MARY" at 12.
    EXPECT_EQ(mScript->FindNextParagraphOfElement(character, KVPositionSpec(0)), 0);
    EXPECT_EQ(mScript->FindNextParagraphOfElement(character, KVPositionSpec(2)), 0);
    EXPECT_EQ(mScript->FindNextParagraphOfElement(character, KVPositionSpec(6)), 12);
    EXPECT_EQ(mScript->FindNextParagraphOfElement(character, KVPositionSpec(17)), -1);
    EXPECT_EQ(mScript->FindNextParagraphOfElement(ElementOf(Types::kTransition), KVPositionSpec(0)), -1);
}

// ---- Element styles and the standard elements ----------------------------------------------

TEST_F(KVScriptElementsTest, ResettingGivesTheDefaultSetEachWithAnEngineStyleOfItsOwn) {
    // Replaces the fixture's list first, so that the elements counted below come from the reset.
    mScript->GetElements() = KVElementList();
    mScript->ResetElementsToDefault();
    const std::vector<KVElement>& elements = mScript->GetElements().GetElements();
    ASSERT_EQ(elements.size(), 11u);
    std::set<int> styles;
    for (const KVElement& element : elements) {
        EXPECT_FALSE(element.GetParagraphSpec().GetStyleSheetID().IsEmpty()) << element.GetName();
        styles.insert(element.GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID());
    }
    // A set drops duplicates, so equal sizes mean that no two elements share a paragraph style.
    EXPECT_EQ(styles.size(), elements.size());
}

TEST_F(KVScriptElementsTest, AnElementWithAStyleKeepsItUnlessRestyled) {
    // A reference into the script's list, since DefineElementStyle() is given the address of the
    // element it is to style.
    KVElement& action = mScript->GetElements().GetElements()[2];
    const KVStyleSheetID before = action.GetParagraphSpec().GetStyleSheetID();
    mScript->DefineElementStyle(&action, Restyle::kNo);
    mScript->DefineElementStyle(&action, Restyle::kYes);
    mScript->DefineElementStyle(nullptr, Restyle::kYes);
    // The ID has to survive kYes as well: restyling an element must not move it to another style
    // sheet. The null element in between has to be accepted without effect.
    EXPECT_EQ(action.GetParagraphSpec().GetStyleSheetID(), before);
}

// Regression: a list read from a file or built in the dialog without these kinds made every
// fallback on them take whatever element came first.
TEST_F(KVScriptElementsTest, AListWithoutTheStandardElementsGetsThem) {
    KVElement character = ElementOf(Types::kCharacter);
    // Takes the shortcut that Dialogue would otherwise get, to show that a shortcut already in use
    // is not handed out twice.
    character.SetShortcut("5");
    KVElementList list({character});
    KVScript::AddMissingStandardElements(list);
    // The character stays and the three standard kinds join it, 1 + 3 = 4.
    ASSERT_EQ(list.GetElements().size(), 4u);
    EXPECT_EQ(list.GetGeneralElement().GetTypeID(), Types::kGeneral);
    EXPECT_EQ(list.GetActionElement().GetTypeID(), Types::kAction);
    EXPECT_EQ(list.GetDialogueElement().GetTypeID(), Types::kDialogue);
    // Dialogue's default shortcut is taken by the cue.
    EXPECT_EQ(list.GetDialogueElement().GetShortcut(), "");
    EXPECT_EQ(list.GetActionElement().GetShortcut(), "2");
    // The call gets a bare list and no script, so the added elements have no engine style yet;
    // DefineElementStyle() gives one later.
    EXPECT_TRUE(list.GetActionElement().GetParagraphSpec().GetStyleSheetID().IsEmpty());
    // A second call finds all three kinds present and must add nothing, so it can be repeated on
    // any list.
    KVScript::AddMissingStandardElements(list);
    EXPECT_EQ(list.GetElements().size(), 4u);
}

}  // namespace
