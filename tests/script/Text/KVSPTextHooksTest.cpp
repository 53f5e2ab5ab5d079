// The screenplay text's hooks of its base text objects: notifications, the redisplay after typing
// in a cue, the raw deletion with the notes of deleted paragraphs, and the undo records by action.

#include "FolioText/Text/KVFolioData.h"
#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceImp.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Undo/KVAltUndoObject.h"
#include "script/Undo/KVKorvelFolioUndo.h"
#include "script/Undo/KVOmitSceneUndoObject.h"
#include "script/Undo/KVScriptActions.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// A view on screen that counts the rectangles marked for display.
class CountingSurface : public KVPaintSurfaceImp {
public:
    // The surface is handed over as a unique_ptr inside a KVPaintSurface, so the test can't read a
    // plain member afterwards; the shared counter stays reachable from both sides.
    CountingSurface(const Rect& bounds, std::shared_ptr<int> count)
        : KVPaintSurfaceImp(this, this, bounds, {0, 0}, 1.0), mCount(std::move(count)) {}

    // All four conversions return the point unchanged, so view, window and screen coordinates are
    // the same here and no test has to allow for an offset.
    Point ViewToScreen(const Point& point) const override { return point; }
    Point ScreenToView(const Point& point) const override { return point; }
    Point ViewToWindow(const Point& point) const override { return point; }
    Point WindowToView(const Point& point) const override { return point; }
    Rect GetWindowFrame() const override { return GetStoredBounds(); }
    // Counts calls, whatever the size of the rectangle: an empty rectangle would add one as well.
    void InvalidateViewRect(const Rect&) override { ++*mCount; }

private:
    std::shared_ptr<int> mCount;
};

// A scene: heading at 0, action at 11, cue at 22, parenthetical at 26, dialogue at 34, action at 46.
const std::vector<SCParagraph> kScene = {
    {"INT. HOUSE", Types::kSceneHeading}, {"She waits.", Types::kAction},    {"ANN", Types::kCharacter},
    {"(quiet)", Types::kParenthetical},   {"Hello there", Types::kDialogue}, {"He goes.", Types::kAction},
};
// Each start is the previous start plus the length of that text plus one for the paragraph break:
// 11 + 10 + 1 = 22 for the cue, 22 + 3 + 1 = 26 for the parenthetical, 34 + 11 + 1 = 46 for the
// last action. Changing a text in kScene shifts every constant after it.
constexpr int kAction = 11;
constexpr int kCue = 22;
constexpr int kParenthetical = 26;
constexpr int kLastAction = 46;

class KVSPTextHooksTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, kScene);
    }
    // The themes are reached through a static accessor and so outlive a test; destroying them
    // keeps the night mode chosen in one test from reaching the next.
    void TearDown() override {
        KVThemes::DestroyThemes();
        SCOpenScriptFixture::TearDown();
    }

    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }
    // The run is dereferenced without a check, so the offset must lie in a paragraph that already
    // has one, as it does once a note is anchored there.
    std::vector<int> NoteIDsAt(int offset) {
        return mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(offset))->GetScriptNoteIDs();
    }
    // The IDs 5 and 6 are fixed so that tests can look the notes up by number, and the check pins
    // their order in the run to the order of creation. ASSERT_EQ needs a function returning void,
    // and a failure leaves only this helper, not the calling test.
    void AnchorTwoNotesAt(int offset) {
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 5, offset);
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 6, offset);
        ASSERT_EQ(NoteIDsAt(offset), (std::vector<int>{5, 6}));
    }
};

// ---- Notifications -----------------------------------------------------------------------

// A script change that shows nothing new repaints nothing: before, every change of the scene list
// (one after each key) repainted the whole view.
TEST_F(KVSPTextHooksTest, ScriptChangedSetsTheRedrawFlagAndRepaintsOnlyWhatChanged) {
    const auto count = std::make_shared<int>(0);
    mText->SetPaintSurface(KVPaintSurface(std::make_unique<CountingSurface>(Rect{0, 0, 600, 800}, count)));
    // Cleared after the surface is installed, so that a true flag further down can only come from
    // the notification.
    mText->SetRedrawFlag(false);
    // The control step: a notification from the text itself must leave both the flag and the
    // surface alone. Only then does the script's notification show that it is the one setting the
    // flag.
    Post(KVFolioText::kSelectionChanged, mText->GetSubjectSender());
    EXPECT_EQ(*count, 0);
    EXPECT_FALSE(mText->GetRedrawFlag());
    Post(KVScript::kScriptChanged, mScript->GetSubjectSender());
    EXPECT_TRUE(mText->GetRedrawFlag());
    EXPECT_EQ(*count, 0);
}

TEST_F(KVSPTextHooksTest, AThemeChangeFromAnySenderAppliesTheThemeColours) {
    KVThemes::GetThemes().SetCurrentTheme(KVThemes::kNightMode);
    // The address of a local int serves as a sender that has nothing to do with the text or the
    // script. The colours can change only if the text listens for this notification from any
    // sender.
    const int otherSender = 0;
    Post(KVSPText::kThemeChanged, &otherSender);
    EXPECT_EQ(mText->GetFolioData().foregroundColor, mText->GetForegroundColor());
    // The qualified call runs KVFolioText's own getter even where KVSPText declares one, so the
    // value held by the base level is compared with what the screenplay text reports.
    EXPECT_EQ(mText->KVFolioText::GetBackgroundColor(), mText->GetBackgroundColor());
}

// ---- Typing in a cue ---------------------------------------------------------------------

struct SpanCase {
    // Becomes the last part of the test's name, so it has to be unique within the list and made of
    // letters and digits.
    const char* name;
    std::vector<SCParagraph> paragraphs;
    int caret;
    // No value means there is nothing below the caret's paragraph to redisplay, or that the
    // paragraph is not a cue.
    std::optional<Range> span;
};

class KVSPTextCueRedisplayTest : public KVSPTextHooksTest, public ::testing::WithParamInterface<SpanCase> {};

TEST_P(KVSPTextCueRedisplayTest, TypingInACueRedisplaysTheSpeechBelowIt) {
    // Replaces the scene that SetUp filled in, so the offsets of a case count from the start of
    // its own paragraphs.
    ScriptTesting::FillParagraphs(*mScript, GetParam().paragraphs);
    mText->SetSelection(KVRangeSpec(GetParam().caret), KVFolioText::CaretDisplay::kHidden);
    const std::optional<Range> span = mText->GetCueRedisplaySpan();
    // Has to be fatal: when both sides agree, the test of span alone is enough to make the two
    // dereferences below valid.
    ASSERT_EQ(span.has_value(), GetParam().span.has_value());
    if (span) {
        EXPECT_EQ(*span, *GetParam().span);
    }
    // The hook asks the engine for that span; it must come back whatever it is.
    mText->OnCharacterInserted();
}

// The span starts at the paragraph after the cue and ends where the speech ends. In kScene the
// caret at 23 gives 26 to 46, the start of the next action. With "ANN" and "Hi" the dialogue
// starts at 4 and ends with the text at 6. When an action follows the cue at once, the span still
// starts at 4 but its end is -1.
INSTANTIATE_TEST_SUITE_P(
    Paragraphs, KVSPTextCueRedisplayTest,
    ::testing::Values(
        SpanCase{"ParentheticalAndDialogue", kScene, kCue + 1, Range{kParenthetical, kLastAction}},
        SpanCase{
            "DialogueEndingTheText", {{"ANN", Types::kCharacter}, {"Hi", Types::kDialogue}}, 0, Range{4, 6}},
        SpanCase{"AnotherTypeAfterTheCue",
                 {{"ANN", Types::kCharacter}, {"She goes.", Types::kAction}},
                 2,
                 Range{4, -1}},
        SpanCase{"CueIsTheLastParagraph",
                 {{"She goes.", Types::kAction}, {"ANN", Types::kCharacter}},
                 11,
                 std::nullopt},
        SpanCase{"NotACue", kScene, kAction + 2, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The raw deletion --------------------------------------------------------------------

TEST_F(KVSPTextHooksTest, DeletingAWholeParagraphDeletesItsNotes) {
    AnchorTwoNotesAt(kAction);
    // Note 7 sits exactly at the end of the deleted range. The range 11 to 22 takes "She waits."
    // and its break but not offset 22, so this note must survive; an inclusive end would lose it.
    Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 7, kCue);
    mText->DeleteText(KVRangeSpec(kAction, kCue));
    EXPECT_EQ(Notes().GetNote(5), nullptr);
    EXPECT_EQ(Notes().GetNote(6), nullptr);
    EXPECT_NE(Notes().GetNote(7), nullptr);
    EXPECT_EQ(Notes().GetNoteCount(), 1);
}

struct PartCase {
    const char* name;
    Range range;
};

class KVSPTextPartialDeletionTest : public KVSPTextHooksTest,
                                    public ::testing::WithParamInterface<PartCase> {};

TEST_P(KVSPTextPartialDeletionTest, DeletingPartOfAParagraphKeepsItsNotes) {
    AnchorTwoNotesAt(kAction);
    // Goes through RemoveRange, while the whole-paragraph test goes through DeleteText.
    mText->RemoveRange(KVRangeSpec(GetParam().range));
    EXPECT_EQ(Notes().GetNoteCount(), 2);
    EXPECT_NE(Notes().GetNote(5), nullptr);
    EXPECT_NE(Notes().GetNote(6), nullptr);
}

// With the action at 11 to 22, "ItsWords" removes 11 to 21 and leaves the break, so an empty
// paragraph remains to hold the notes. "FromInsideIntoTheNext" removes 14 to 24 and keeps the
// paragraph's start. "FromTheOneBeforeToInside" removes 5 to 15, which includes the start at 11
// where the notes are anchored, yet they stay because the paragraph's tail does.
INSTANTIATE_TEST_SUITE_P(Ranges, KVSPTextPartialDeletionTest,
                         ::testing::Values(PartCase{"ItsWords", {kAction, kCue - 1}},
                                           PartCase{"FromInsideIntoTheNext", {kAction + 3, kCue + 2}},
                                           PartCase{"FromTheOneBeforeToInside", {5, kAction + 4}},
                                           PartCase{"Nothing", {kAction, kAction}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVSPTextHooksTest, UndoingTheDeletionBringsTheNotesBackAndRedoTakesThemAgain) {
    AnchorTwoNotesAt(kAction);
    const std::string before = ScriptTesting::ContentOf(*mText);
    // Empties the undo history after the notes are set up, so that the count of 1 below stands for
    // the deletion alone: text and notes go in a single undo step.
    mDocument->ClearAll();
    mText->DeleteText(KVRangeSpec(kAction, kCue));
    ASSERT_EQ(Notes().GetNoteCount(), 0);
    ASSERT_EQ(mDocument->GetUndoCount(), 1);

    mDocument->Undo();
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), before);
    ASSERT_NE(Notes().GetNote(5), nullptr);
    ASSERT_NE(Notes().GetNote(6), nullptr);
    // Both directions of the link are checked: the note knows its paragraph, and the paragraph's
    // run lists the notes in their former order.
    EXPECT_EQ(Notes().GetNoteAnchor(5), kAction);
    EXPECT_EQ(NoteIDsAt(kAction), (std::vector<int>{5, 6}));

    mDocument->Redo();
    EXPECT_EQ(Notes().GetNoteCount(), 0);
}

// ---- Alternates --------------------------------------------------------------------------

// The cue's dialogue at 4 gets a stored version; choosing from the caret shows it.
TEST_F(KVSPTextHooksTest, ChooseAltShowsTheVersionInTheParagraphAtTheSelection) {
    ScriptTesting::FillParagraphs(*mScript, {{"ANN", Types::kCharacter}, {"I stay.", Types::kDialogue}});
    KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
    // "ANN" and its break put the dialogue at 4. A run is added only if the paragraph has none,
    // since the calls below dereference it.
    if (!runs.GetRunAt(KVPositionSpec(4))) runs.SetRunAt(KVSPParagraphRun(), 4);
    KVAltCommands::AddAlt(*mText, 4);
    mText->SetText(KVString("I go."), KVRangeSpec(4, 4));
    // The caret is at 6, inside the dialogue and not at its start, so ChooseAlt has to find the
    // run from the paragraph around the selection.
    mText->SetSelection(KVRangeSpec(6), KVFolioText::CaretDisplay::kHidden);
    const int shown = runs.GetRunAt(KVPositionSpec(4))->GetCurrentAlt();
    // With two versions numbered 0 and 1, 1 - shown is the other one whichever is current: 1 gives
    // 0 and 0 gives 1. This keeps the test independent of the number AddAlt gives to the new
    // version.
    mText->ChooseAlt(1 - shown);
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), "ANN\rI stay.");
    EXPECT_EQ(runs.GetRunAt(KVPositionSpec(4))->GetCurrentAlt(), 1 - shown);
    // A paragraph without a run has no alternates to choose.
    mText->SetSelection(KVRangeSpec(1), KVFolioText::CaretDisplay::kHidden);
    mText->ChooseAlt(0);
    EXPECT_EQ(ScriptTesting::ContentOf(*mText), "ANN\rI stay.");
}

// ---- Undo records ------------------------------------------------------------------------

enum class Record { kOmitScene, kAlternates, kPlain };

struct UndoCase {
    int action;
    Record record;
};

class KVSPTextUndoRecordTest : public KVSPTextHooksTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(KVSPTextUndoRecordTest, TheActionChoosesTheRecord) {
    const std::unique_ptr<KVUndoObject> record = mText->CreateUndoObject(GetParam().action);
    // Every action must yield at least this base record; the check is fatal because the last
    // expectation dereferences the same cast.
    ASSERT_NE(dynamic_cast<KVKorvelFolioUndo*>(record.get()), nullptr);
    EXPECT_EQ(dynamic_cast<KVOmitSceneUndoObject*>(record.get()) != nullptr,
              GetParam().record == Record::kOmitScene);
    EXPECT_EQ(dynamic_cast<KVAltUndoObject*>(record.get()) != nullptr,
              GetParam().record == Record::kAlternates);
    EXPECT_EQ(dynamic_cast<KVKorvelFolioUndo*>(record.get())->GetUndoType(), GetParam().action);
}

// The neighbours of each special action are listed to pin the edges: 1016 and 1018 around 1017,
// and 1033 and 1039 around the run from 1034 to 1038. The number alone names each test, so no
// action may appear twice.
INSTANTIATE_TEST_SUITE_P(Actions, KVSPTextUndoRecordTest,
                         ::testing::Values(UndoCase{1017, Record::kOmitScene}, UndoCase{1016, Record::kPlain},
                                           UndoCase{1018, Record::kPlain}, UndoCase{1033, Record::kPlain},
                                           UndoCase{1034, Record::kAlternates},
                                           UndoCase{1035, Record::kAlternates},
                                           UndoCase{1036, Record::kAlternates},
                                           UndoCase{1037, Record::kAlternates},
                                           UndoCase{1038, Record::kAlternates},
                                           UndoCase{1039, Record::kPlain}, UndoCase{1, Record::kPlain}),
                         [](const auto& info) { return std::to_string(info.param.action); });

// Undoing and redoing an omitted scene's edit rebuild the scene list.
TEST_F(KVSPTextHooksTest, AnOmitSceneRecordRebuildsTheScenesWhenUndoneAndRedone) {
    {
        // The inner block ends the scope before the undo stack is read, so the record is looked up
        // only after the group is finished.
        const KVUndoScope group(mText->GetUndoable(), KVScriptAction::kOmitScene);
        mText->DeleteText(KVRangeSpec(kAction, kCue));
    }
    ASSERT_NE(dynamic_cast<KVOmitSceneUndoObject*>(mDocument->GetTopUndo()), nullptr);
    // Dropping the calls logged so far leaves only those made by the undo, and the same is done
    // before the redo. The count must be exactly one, so a second rebuild fails as well.
    mSceneCalls->clear();
    mDocument->Undo();
    EXPECT_EQ(std::count(mSceneCalls->begin(), mSceneCalls->end(), "rebuild"), 1);
    ASSERT_NE(dynamic_cast<KVOmitSceneUndoObject*>(mDocument->GetTopRedo()), nullptr);
    mSceneCalls->clear();
    mDocument->Redo();
    EXPECT_EQ(std::count(mSceneCalls->begin(), mSceneCalls->end(), "rebuild"), 1);
}

}  // namespace
