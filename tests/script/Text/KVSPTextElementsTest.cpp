/*
 * Checks how a screenplay text changes the elements of its paragraphs: when the script's element
 * set is replaced, when a range is retyped directly, when the change runs as an undoable command,
 * and when typing replaces a selection. The tests fill the script with pairs of text and element
 * type, make one change through the text, and compare the pairs read back afterwards. Offsets
 * count the return between two paragraphs as one unit, so a second paragraph starts one past the
 * length of the first. SetParagraphElement changes the paragraphs straight away, while
 * ApplyElement first asks the command delegate, if one is set. Alerts and notifications are
 * collected in lists, so a test can demand exactly the expected ones.
 */
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPElementChanges.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using FolioTesting::FTFakeCommandDelegate;
using ScriptTesting::ContentOf;
using ScriptTesting::FillParagraphs;
using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCAlertingScriptFixture;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCParagraph;
using Fixups = KVScript::ElementFixups;
using Restyle = KVScript::Restyle;
using SceneNumbers = KVScript::SceneNumbers;
using Paragraphs = std::vector<SCParagraph>;
using Strings = std::vector<std::string>;
namespace Types = KVElementTypes;

// Adds shortcuts for looking up elements, building reduced element sets and marking a paragraph as
// having alternates. The alerts checked below gather in the base fixture's mAlerts.
class KVSPTextElementsTest : public SCAlertingScriptFixture {
protected:
    // The lookup result is dereferenced unchecked, so the type must be in the script's current
    // set. The reference points to the script's own element; tests that want to alter one copy it
    // first.
    const KVElement& ElementOf(KVElementTypeID type) { return *mScript->GetElements().FindByType(type); }
    // The script's elements without those of the types.
    KVElementList ListWithout(const std::vector<KVElementTypeID>& types) {
        // Elements are copied in their order, so the script's own set stays as it is until the new
        // list is handed to SetElements.
        std::vector<KVElement> kept;
        for (const KVElement& element : mScript->GetElements().GetElements())
            if (std::find(types.begin(), types.end(), element.GetTypeID()) == types.end())
                kept.push_back(element);
        return KVElementList(std::move(kept));
    }
    // Stores a run with one alternate ID on the paragraph at the offset, straight through the data
    // manager. Call it after FillParagraphs, since the offset refers to the paragraphs just filled
    // in.
    void GiveAlternates(int offset) {
        auto* manager = static_cast<KVSPParagraphDataMgr*>(mText->GetParagraphDataMgr());
        KVSPParagraphRun run;
        run.AddAltID(7);
        manager->SetRunAt(run, offset);
    }
};

// ---- Replacing the element set -----------------------------------------------------------

TEST_F(KVSPTextElementsTest, ARemovedElementsParagraphsBecomeActionAndItsMacrosLoseItsName) {
    FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                              {"ANGLE ON JOHN", Types::kShot},
                              {"He waits.", Types::kAction}});
    // The last two arguments are the macro's element and its transition. The three macros cover
    // both names removed, only the transition removed, and neither removed, so the test shows that
    // each name is cleared on its own.
    mText->GetMacros() = {KVMacroObject("Angle", "ANGLE ON", "Shot", "Shot"),
                          KVMacroObject("Int", "INT. ", "Scene Heading", "Shot"),
                          KVMacroObject("Cut", "CUT TO:", "Transition", "Scene Heading")};
    // Created after the paragraphs are filled in, so it hears only what SetElements causes. The
    // comparisons at the end need the name to arrive exactly once, with the script's sender and
    // not the text's.
    SCNotificationRecorder recorder({KVScript::kElementsChanged});
    KVElementList list = ListWithout({Types::kShot});
    mText->SetElements(list, Restyle::kYes);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"INT. HOUSE", Types::kSceneHeading},
                                                  {"ANGLE ON JOHN", Types::kAction},
                                                  {"He waits.", Types::kAction}}));
    EXPECT_EQ(mScript->GetElements().FindByType(Types::kShot), nullptr);
    const std::vector<KVMacroObject>& macros = mText->GetMacros();
    EXPECT_EQ(macros[0].GetElement(), "");
    EXPECT_EQ(macros[0].GetTransition(), "");
    EXPECT_EQ(macros[1].GetElement(), "Scene Heading");
    EXPECT_EQ(macros[1].GetTransition(), "");
    EXPECT_EQ(macros[2].GetElement(), "Transition");
    EXPECT_EQ(macros[2].GetTransition(), "Scene Heading");
    EXPECT_EQ(recorder.names, Strings{KVScript::kElementsChanged});
    EXPECT_EQ(recorder.senders, std::vector<const void*>{mScript->GetSubjectSender()});
}

TEST_F(KVSPTextElementsTest, ARemovedParentheticalsParagraphsLoseTheirParentheses) {
    // The parentheses are part of the stored text, so becoming Action has to take out two
    // characters: "(beat)" of six units ends as "beat" of four. The cue above it keeps its element
    // and its text.
    FillParagraphs(*mScript, {{"JOHN", Types::kCharacter}, {"(beat)", Types::kParenthetical}});
    KVElementList list = ListWithout({Types::kParenthetical});
    mText->SetElements(list, Restyle::kYes);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"JOHN", Types::kCharacter}, {"beat", Types::kAction}}));
}

TEST_F(KVSPTextElementsTest, ARenamedElementKeepsItsParagraphsAndItsMacros) {
    FillParagraphs(*mScript, {{"ANGLE ON JOHN", Types::kShot}});
    mText->GetMacros() = {KVMacroObject("Angle", "ANGLE ON", "Shot", "")};
    KVElementList list = mScript->GetElements();
    // Index 7 is the Shot element in the script's default order. Only the name changes while the
    // style stays, and the style is what ties the paragraph to its element, so the paragraph then
    // answers "Camera".
    list.GetElements()[7].SetName("Camera");
    mText->SetElements(list, Restyle::kYes);
    EXPECT_EQ(mText->GetElementAt(KVRangeSpec(0))->GetName(), "Camera");
    // The macro goes on holding the name it was given. Renaming does not clear it as removing
    // does, nor does it rewrite it to "Camera".
    EXPECT_EQ(mText->GetMacros()[0].GetElement(), "Shot");
}

TEST_F(KVSPTextElementsTest, ANewElementGetsAStyleOfItsOwnAndOneWithAKnownStyleIsTheKnownElement) {
    KVElementList list = mScript->GetElements();
    KVElement insert = ElementOf(Types::kAction);
    insert.SetName("Insert");
    // Style 900 belongs to no element of the script. It marks Insert as new, in contrast to Speech
    // below, which keeps the style copied from Dialogue.
    insert.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(900, 900, true));
    KVElement copy = ElementOf(Types::kDialogue);
    copy.SetName("Speech");
    list.GetElements().push_back(insert);
    list.GetElements().push_back(copy);
    mText->SetElements(list, Restyle::kYes);

    const std::vector<KVElement>& elements = mScript->GetElements().GetElements();
    // The script starts with eleven elements, at 0 to 10, so Insert lands at 11 and Speech at 12.
    const KVStyleSheetID inserted = elements[11].GetParagraphSpec().GetStyleSheetID();
    EXPECT_FALSE(inserted.IsEmpty());
    EXPECT_NE(inserted.GetParagraphStyleID(), 900);
    // The style given to Insert must differ from the style of each of the eleven earlier elements.
    // If two elements shared one, a paragraph's style could no longer tell which of them it has.
    for (std::size_t i = 0; i < 11; ++i)
        EXPECT_FALSE(elements[i].GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(inserted));
    EXPECT_EQ(elements[12].GetParagraphSpec().GetStyleSheetID(),
              ElementOf(Types::kDialogue).GetParagraphSpec().GetStyleSheetID());
}

// Regression: the paragraphs of removed elements took the Action element of the list being
// replaced, which itself went with it, so they were left on a style no element had.
TEST_F(KVSPTextElementsTest, ASetWithoutActionGetsOneAndRemovedParagraphsTakeIt) {
    FillParagraphs(*mScript, {{"ANGLE ON JOHN", Types::kShot}, {"He waits.", Types::kAction}});
    // Both paragraphs lose their element here, the second because Action itself is left out. The
    // type expected for them can only come from the Action element that the text adds to the new
    // set.
    KVElementList list = ListWithout({Types::kShot, Types::kAction});
    mText->SetElements(list, Restyle::kYes);
    EXPECT_EQ(ParagraphsOf(*mScript),
              (Paragraphs{{"ANGLE ON JOHN", Types::kAction}, {"He waits.", Types::kAction}}));
    ASSERT_NE(mScript->GetElements().FindByType(Types::kAction), nullptr);
}

// ---- The alternates guard ----------------------------------------------------------------

// Regression: only the first paragraph of the range was looked at, so a later Dialogue
// paragraph with alternates was retyped and its alternates could no longer be reached.
TEST_F(KVSPTextElementsTest, AParagraphWithAlternatesAnywhereInTheRangeStopsTheChange) {
    const Paragraphs before{
        {"Hello.", Types::kDialogue}, {"Hi.", Types::kDialogue}, {"Bye.", Types::kDialogue}};
    FillParagraphs(*mScript, before);
    // The text is "Hello.", "Hi." and "Bye." with returns at 6 and 10, so the paragraphs start at
    // 0, 7 and 11. Offset 7 is the second one, neither the first nor the last that the range 2 to
    // 13 touches.
    GiveAlternates(7);
    mText->SetParagraphElement(ElementOf(Types::kAction), KVRangeSpec(2, 13), Fixups::kApply, Restyle::kYes,
                               SceneNumbers::kClear);
    // The refusal covers the whole range: the first and third paragraphs, which have no
    // alternates, keep Dialogue too, and the user gets a single alert.
    EXPECT_EQ(ParagraphsOf(*mScript), before);
    EXPECT_EQ(mAlerts, Strings{KVSPText::kAltsRefusal});
}

// The element-change face reaches the same text: its guard, its alternates query and its change.
TEST_F(KVSPTextElementsTest, TheElementChangeFaceRetypesThroughTheTextsGuard) {
    struct Case {
        KVGenericRange<int> range;
        Paragraphs after;
        Strings alerts;
    };
    const Paragraphs before{
        {"Hello.", Types::kDialogue}, {"Hi.", Types::kDialogue}, {"Bye.", Types::kDialogue}};
    // Alternates sit on the third paragraph, which starts at 11. The range 2 to 13 reaches it and
    // is refused as a whole; 2 to 9 ends inside "Hi." and retypes the first two paragraphs without
    // an alert.
    const std::vector<Case> cases{
        {{2, 13}, before, Strings{KVSPText::kAltsRefusal}},
        {{2, 9}, {{"Hello.", Types::kAction}, {"Hi.", Types::kAction}, {"Bye.", Types::kDialogue}}, {}},
    };
    for (const Case& c : cases) {
        // Both cases share one fixture, so the paragraphs, the alert list and the alternates are
        // set up anew for each. Without the clear, the first case's alert would show up in the
        // second.
        FillParagraphs(*mScript, before);
        mAlerts.clear();
        GiveAlternates(11);
        KVSPElementChanges& changes = KVSPElementChanges::Of(*mText);
        // The face is the text object itself seen through another type, not a helper beside it, so
        // both pointers must be equal.
        EXPECT_EQ(static_cast<KVSPElementChanges*>(mText), &changes);
        EXPECT_TRUE(changes.ParagraphHoldsAlternates(11));
        EXPECT_FALSE(changes.ParagraphHoldsAlternates(0));
        changes.SetParagraphElement(ElementOf(Types::kAction), KVRangeSpec(c.range), Fixups::kApply,
                                    Restyle::kYes, SceneNumbers::kClear);
        EXPECT_EQ(ParagraphsOf(*mScript), c.after) << c.range.start << "-" << c.range.end;
        EXPECT_EQ(mAlerts, c.alerts) << c.range.start << "-" << c.range.end;
    }
}

TEST_F(KVSPTextElementsTest, ARangeWithoutAlternatesIsChanged) {
    FillParagraphs(*mScript,
                   {{"Hello.", Types::kDialogue}, {"Hi.", Types::kDialogue}, {"Bye.", Types::kDialogue}});
    // The alternates stand just outside the range: it ends at 9, and their paragraph starts at 11.
    // The guard must look only at the paragraphs the range touches, not at the whole text.
    GiveAlternates(11);
    mText->SetParagraphElement(ElementOf(Types::kAction), KVRangeSpec(2, 9), Fixups::kApply, Restyle::kYes,
                               SceneNumbers::kClear);
    EXPECT_EQ(ParagraphsOf(*mScript),
              (Paragraphs{{"Hello.", Types::kAction}, {"Hi.", Types::kAction}, {"Bye.", Types::kDialogue}}));
    EXPECT_TRUE(mAlerts.empty());
}

// ---- The element command -----------------------------------------------------------------

TEST_F(KVSPTextElementsTest, TheElementChangeIsACommandTheDelegateMayRefuse) {
    FillParagraphs(*mScript, {{"looks up", Types::kAction}});
    FTFakeCommandDelegate delegate;
    mText->SetCommandDelegate(&delegate);
    // While the delegate refuses, the call must leave text and element alone. The same call is
    // repeated once it allows, so the delegate's answer is the only difference between the two.
    delegate.DecideAll(FTFakeCommandDelegate::Decision::kRefuse);
    mText->ApplyElement(ElementOf(Types::kParenthetical), KVRangeSpec(0), Fixups::kApply, Restyle::kYes,
                        SceneNumbers::kClear);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"looks up", Types::kAction}}));
    delegate.DecideAll(FTFakeCommandDelegate::Decision::kAllow);
    mText->ApplyElement(ElementOf(Types::kParenthetical), KVRangeSpec(0), Fixups::kApply, Restyle::kYes,
                        SceneNumbers::kClear);
    // The delegate is a local of this test and goes before the fixture's text does, so the text
    // must let go of it here.
    mText->SetCommandDelegate(nullptr);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"(looks up)", Types::kParenthetical}}));
    // The edits the element change makes, and the selection changes they cause, are offered as
    // its nested commands: the element change stays the delegate's current command until it
    // completes.
    EXPECT_EQ(delegate.events,
              (Strings{"refuse ApplyElement", "allow ApplyElement", "allow ApplyElement",
                       "completed SetStyleSheetID", "allow ApplyElement", "completed SelectionChanged",
                       "allow ApplyElement", "completed SetText", "allow ApplyElement", "allow ApplyElement",
                       "completed SelectionChanged", "allow ApplyElement", "completed SelectionChanged",
                       "completed SetText", "completed ApplyElement"}));
}

TEST_F(KVSPTextElementsTest, UndoingAnElementChangeRestoresTextElementAndFormats) {
    FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading}, {"looks up", Types::kAction}});
    // "looks up" starts at 11, after the ten letters of the heading and its return. Bold covers
    // "looks", 11 to 16, and leaves " up", 16 to 19, plain, so undo has two different formats to
    // bring back.
    mText->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(11, 16),
                         KVFolioText::UndoRecording::kNone);
    const KVFontDesc bold = mText->GetFontDesc(KVRangeSpec(11, 16));
    const KVFontDesc plain = mText->GetFontDesc(KVRangeSpec(16, 19));
    // Drops the history of the setup, so the count of one below is the element change alone and a
    // single undo cannot reach further back.
    mDocument->ClearAll();

    mText->ApplyElement(ElementOf(Types::kParenthetical), KVRangeSpec(12), Fixups::kApply, Restyle::kYes,
                        SceneNumbers::kClear);
    // Stops the test if the change did not happen; otherwise the checks after the undo would pass
    // on a text that was never altered.
    ASSERT_EQ(ContentOf(*mText), "INT. HOUSE\r(looks up)");
    EXPECT_EQ(mDocument->GetUndoCount(), 1u);
    mDocument->Undo();
    EXPECT_EQ(ParagraphsOf(*mScript),
              (Paragraphs{{"INT. HOUSE", Types::kSceneHeading}, {"looks up", Types::kAction}}));
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(11, 16)), bold);
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(16, 19)), plain);
}

// Regression: the scene data cleared from a heading that became Action stayed cleared when the
// change was undone.
TEST_F(KVSPTextElementsTest, UndoingAnElementChangeRestoresTheParagraphsSceneData) {
    FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading}, {"She waits.", Types::kAction}});
    auto* manager = static_cast<KVSPParagraphDataMgr*>(mText->GetParagraphDataMgr());
    // Title, summary, color and scene number are each given a value, so undo has to restore the
    // whole run and not just some of its fields.
    KVSPParagraphRun stored;
    stored.SetTitle("Arrival");
    stored.SetSummaryText("She comes home.");
    stored.SetColor(KVColor(100, 200, 300));
    stored.SetSceneNumber("12");
    manager->SetRunAt(stored, 0);
    mDocument->ClearAll();
    // Asks the manager again on each call, so each check reads the run as it stands after the
    // latest change, undo or redo, and not one fetched earlier.
    const auto runAtStart = [&] { return manager->GetRunAt(KVPositionSpec(0)); };

    mText->ApplyElement(ElementOf(Types::kAction), KVRangeSpec(0), Fixups::kApply, Restyle::kYes,
                        SceneNumbers::kClear);
    ASSERT_EQ(runAtStart()->GetTitle(), "");
    mDocument->Undo();
    EXPECT_EQ(mText->GetElementTypeAt(KVRangeSpec(0)), Types::kSceneHeading);
    EXPECT_EQ(runAtStart()->GetTitle(), "Arrival");
    EXPECT_EQ(runAtStart()->GetSummaryText(), "She comes home.");
    EXPECT_EQ(runAtStart()->GetColor(), KVColor(100, 200, 300));
    EXPECT_EQ(runAtStart()->GetSceneNumber(), "12");
    // Redo has to clear the scene data again as well as retype the paragraph, or an Action
    // paragraph would keep a title and a scene number.
    mDocument->Redo();
    EXPECT_EQ(mText->GetElementTypeAt(KVRangeSpec(0)), Types::kAction);
    EXPECT_EQ(runAtStart()->GetTitle(), "");
    EXPECT_EQ(runAtStart()->GetSceneNumber(), "");
}

TEST_F(KVSPTextElementsTest, ApplyingATypeUsesTheListsFirstElementOfIt) {
    FillParagraphs(*mScript, {{"beat", Types::kAction}});
    // The caller names only a type and the text finds the element in the script's list. The added
    // parentheses show that the fixups run on this path as well.
    mText->ApplyElementType(Types::kParenthetical, KVRangeSpec(0), Fixups::kApply, Restyle::kYes);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"(beat)", Types::kParenthetical}}));
}

// ---- The typing style cache --------------------------------------------------------------

TEST_F(KVSPTextElementsTest, TypingOverASelectionIntoTheNextParagraphKeepsTheFirstParagraphsElement) {
    FillParagraphs(*mScript, {{"INT. HOUSE", Types::kSceneHeading},
                              {"Hello there", Types::kDialogue},
                              {"JOHN", Types::kCharacter}});
    const KVParagraphDesc dialogueFormat = mText->GetParagraphDesc(KVRangeSpec(11));
    // The paragraphs start at 0, 11 and 23. The selection 16 to 25 takes " there", the return at
    // 22 and "JO", leaving "Hello" and "HN" to join around the typed x as "HelloxHN".
    mText->SetSelection(KVRangeSpec(16, 25), KVFolioText::CaretDisplay::kHidden);
    KVKeyEvent event(KVKey(U'x', 0));
    mText->CharTyped(event);
    EXPECT_EQ(ParagraphsOf(*mScript),
              (Paragraphs{{"INT. HOUSE", Types::kSceneHeading}, {"HelloxHN", Types::kDialogue}}));
    // The left indent is compared with the one read before typing, as the joined paragraph must
    // keep Dialogue's format as well as its element.
    EXPECT_EQ(mText->GetParagraphDesc(KVRangeSpec(11)).GetLeftIndent(), dialogueFormat.GetLeftIndent());
}

TEST_F(KVSPTextElementsTest, TypingOverASelectionFromAParagraphsStartTakesTheNextParagraphsElement) {
    FillParagraphs(*mScript, {{"Hello there", Types::kDialogue}, {"JOHN", Types::kCharacter}});
    // The selection 0 to 14 removes the whole Dialogue paragraph with its return at 11, and "JO".
    // Nothing of the first paragraph is left to give its element, so "xHN" stays Character, unlike
    // in the test above where "Hello" remains.
    mText->SetSelection(KVRangeSpec(0, 14), KVFolioText::CaretDisplay::kHidden);
    KVKeyEvent event(KVKey(U'x', 0));
    mText->CharTyped(event);
    EXPECT_EQ(ParagraphsOf(*mScript), (Paragraphs{{"xHN", Types::kCharacter}}));
}

}  // namespace
