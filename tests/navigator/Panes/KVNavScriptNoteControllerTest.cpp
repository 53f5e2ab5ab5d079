// The script-notes pane: the note it shows, its name, colour, type and text edits with their undo
// steps, the new-type question, following the caret, and the colour panel's answers it takes.

#include "navigator/Panes/KVNavScriptNoteController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Text/KVFolioText.h"
#include "navigator/Panes/KVColorMessage.h"
#include "script/Messages/KVNavigateScriptNoteMessage.h"
#include "script/Messages/KVSelectScriptNoteMessage.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

using namespace NavigatorTesting;
using namespace ScriptTesting::ElementShorthands;

namespace {

using Anchoring = KVScriptNoteMgr::Anchoring;

// Drives the script-notes pane over a script with two general notes, the first of them named.
// Notes are chosen through dispatched messages, and typed values wait in the controller until a
// commit, an Apply call or a change of note stores them. Results are read from the notes
// themselves, and the notification centre, the active pane and the document's undo steps are
// shared by all these paths.
class ScriptNotePaneTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"Rain.", A}});
        mScript->ScriptChanged();
        // Borrowed from the script's text, so it is valid just as long as mScript.
        mNotes = &mScript->GetText()->GetScriptNoteMgr();
        mFirst = mNotes->CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
        mSecond = mNotes->CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
        mNotes->GetNote(mFirst)->name = "First";
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mController = std::make_unique<KVNavScriptNoteController>();
        mController->Subscribe();
        mController->RefreshData();
    }
    // The controller goes first, while the pane and the script whose note it shows still exist.
    void TearDown() override {
        mController.reset();
        mActive.reset();
        mPane.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    // Goes through the notification centre, so it reaches the controller by way of its
    // subscription, as a choice made in the navigator would.
    void Select(int id) {
        const KVSelectScriptNoteMessage message(id);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
    }
    void SendColor(const KVColor& color, const void* sender) {
        const KVColorMessage message(color);
        KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, sender));
    }
    // Dereferences the lookup at once, so the id must belong to a note that still exists.
    KVScriptNote& Note(int id) { return *mNotes->GetNote(id); }

    std::unique_ptr<KVScript> mScript;
    KVScriptNoteMgr* mNotes = nullptr;
    int mFirst = 0;
    int mSecond = 0;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    std::unique_ptr<KVNavScriptNoteController> mController;
};

TEST_F(ScriptNotePaneTest, ShowsTheFirstNoteAndMirrorsItIntoThePane) {
    ASSERT_EQ(mController->GetCurrentNote(), &Note(mFirst));
    EXPECT_EQ(mPane->GetCurrentScriptNote().first, &Note(mFirst));
    EXPECT_EQ(mController->GetNameText(), "First");
    // The note's stored type is empty, which the pane shows as "None".
    EXPECT_EQ(mController->GetSelectedType(), "None");
    EXPECT_TRUE(mController->IsTextPlain());  // an empty note opens in the plain format
    EXPECT_TRUE(mController->IsNameEnabled());
    // In this pane the index returned is a note's id, not a scene's.
    EXPECT_EQ(mController->GetSceneIndexForPane(nullptr), mFirst);

    Select(mSecond);
    EXPECT_EQ(mController->GetCurrentNote(), &Note(mSecond));
    // An id of -1 names no note, so the pane does not stay on the second one.
    Select(-1);
    EXPECT_EQ(mController->GetSceneIndexForPane(nullptr), mFirst);  // refreshed onto the first again
}

// Going to a note from the navigator told the script's command delegate nothing, so a
// collaboration session did not learn where the writer went.
TEST_F(ScriptNotePaneTest, GoingToANoteOffersItsTokenToTheTextsDelegate) {
    FolioTesting::FTFakeCommandDelegate delegate;
    mScript->GetText()->SetCommandDelegate(&delegate);
    const KVNavigateScriptNoteMessage navigate(mSecond);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&navigate, nullptr));
    // The delegate is a local, so the text must let go of it before the test ends.
    mScript->GetText()->SetCommandDelegate(nullptr);
    // The delegate is asked for leave first and told of completion afterwards, once each.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"allow NavigateToScriptNote", "completed NavigateToScriptNote"}));
    // Going to a note also leaves the pane following the caret.
    EXPECT_TRUE(mController->IsFollowingCaret());
}

TEST_F(ScriptNotePaneTest, EditsAreUndoStepsAndAnUnchangedValueMakesNone) {
    ScriptTesting::SCNotificationRecorder recorder({"Script Note Data Updated"});
    // One kind of edit: how to make it, and a test of whether the note holds it. The loop asks
    // that test after the commit, after undo and after redo.
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> changed;
    };
    const KVColor menuColor = KVColor::GetMenuColors().at(1);
    const Case cases[] = {
        {"name", [&] { mController->SetNameText("Renamed"); },
         [&] { return Note(mFirst).name == "Renamed"; }},
        {"colour", [&] { mController->SelectColor(menuColor); },
         [&] { return Note(mFirst).color == menuColor; }},
        {"text",
         [&] {
             const std::string text = "Check the rain.";
             mController->LoadNoteText(&text, false);
         },
         [&] { return Note(mFirst).text == "Check the rain."; }},
    };
    for (const Case& c : cases) {
        // Reloads the controls from the note, so each case starts from stored values and not from
        // what the case before left behind.
        mController->RefreshData();
        const int posted = recorder.Count("Script Note Data Updated");
        c.edit();
        mController->CommitEdits();
        mController->CommitEdits();  // nothing changed the second time
        EXPECT_TRUE(c.changed()) << c.what;
        // Exactly one more than before, although CommitEdits ran twice: an unchanged value neither
        // posts nor makes a step.
        EXPECT_EQ(recorder.Count("Script Note Data Updated"), posted + 1) << c.what;
        // A single undo is enough to take the edit back; an empty step from the second commit
        // would have used it up.
        mDocument->Undo();
        EXPECT_FALSE(c.changed()) << c.what;
        mDocument->Redo();
        EXPECT_TRUE(c.changed()) << c.what;
    }
    // Notes made later take the colour last chosen.
    EXPECT_EQ(Note(mNotes->CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0)).color, menuColor);

    // The same colour again is no edit at all.
    const int posted = recorder.Count("Script Note Data Updated");
    mController->RefreshData();
    mController->SelectColor(menuColor);
    // Choosing a colour just sets the control. ApplyColor compares it with the note's and reports
    // false when there is nothing to store.
    EXPECT_FALSE(mController->ApplyColor());
    EXPECT_EQ(recorder.Count("Script Note Data Updated"), posted);
}

TEST_F(ScriptNotePaneTest, TypesNoneAndANewTypeAskedFor) {
    // Replies in the order they are asked for: first an empty name, then a real one. Each question
    // removes one, so the test must ask no more than twice.
    std::vector<std::string> answers = {"", "Research"};
    std::vector<std::string> titles;
    // The asker refers to this test's locals, so the previous one is kept and put back at the end.
    const auto previous =
        KVDialogUtils::SetStringAsker([&](const KVStringQuestion& q) -> std::optional<std::string> {
            titles.push_back(q.title + " / " + q.prompt);
            const std::string answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    Note(mFirst).type = "Old";
    mController->RefreshData();
    // An empty name keeps the old type.
    mController->SelectType("New Type...");
    EXPECT_FALSE(mController->ApplyType());
    EXPECT_EQ(Note(mFirst).type, "Old");
    // The control has gone back to the note's type and does not keep showing the menu's "New
    // Type..." entry.
    EXPECT_EQ(mController->GetSelectedType(), "Old");
    // A new name becomes the type, is offered in the menu and taken by notes made later.
    mController->SelectType("New Type...");
    EXPECT_TRUE(mController->ApplyType());
    EXPECT_EQ(Note(mFirst).type, "Research");
    // "Old" is absent from the list now that the note has moved on to "Research".
    EXPECT_EQ(mNotes->GetNoteTypes(), (std::vector<std::string>{"None", "Research"}));
    EXPECT_EQ(Note(mNotes->CreateNote(Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0)).type, "Research");
    EXPECT_EQ(titles.front(), "New ScriptNote Type / Enter Type:");
    // "None" stores the empty type and still shows "None".
    mController->SelectType("None");
    EXPECT_TRUE(mController->ApplyType());
    EXPECT_EQ(Note(mFirst).type, "");
    EXPECT_EQ(mController->GetSelectedType(), "None");
    // Takes back just the change to "None"; the change from "Old" to "Research" is an earlier step
    // and stays.
    mDocument->Undo();
    EXPECT_EQ(Note(mFirst).type, "Research");
    KVDialogUtils::SetStringAsker(previous);
}

TEST_F(ScriptNotePaneTest, SelectingAnotherNoteFirstStoresTheEditInProgress) {
    // Deliberately not committed: choosing the other note has to store it first.
    mController->SetNameText("Edited");
    Select(mSecond);
    EXPECT_EQ(Note(mFirst).name, "Edited");
    EXPECT_EQ(mController->GetCurrentNote(), &Note(mSecond));
    // The second note has no name, so an empty field shows that the text typed for the first was
    // not carried over.
    EXPECT_EQ(mController->GetNameText(), "");
}

// A colour picked in the panel for anything else recoloured the current note before.
TEST_F(ScriptNotePaneTest, TakesOnlyTheColourItAskedFor) {
    const KVColor blue = KVColor::GetMenuColors().at(2);
    SendColor(blue, nullptr);
    // The sender is right, but a colour from it counts only after RequestColor.
    SendColor(blue, mController->GetSubjectSender());  // no request open
    EXPECT_NE(Note(mFirst).color, blue);
    mController->RequestColor();
    // Any address other than the pane's own sender will do here. The request stays open after it,
    // as the next answer shows.
    SendColor(blue, &mNotes);  // another sender
    EXPECT_NE(Note(mFirst).color, blue);
    SendColor(blue, mController->GetSubjectSender());
    EXPECT_EQ(Note(mFirst).color, blue);
    const KVColor custom(12, 34, 56);
    // The first accepted answer closed the request, so this second colour is ignored and the note
    // stays blue.
    SendColor(custom, mController->GetSubjectSender());  // the request was answered once
    EXPECT_EQ(Note(mFirst).color, blue);
}

TEST_F(ScriptNotePaneTest, TypingInAParagraphWithTwoNotesSelectsTheFirstOfThem) {
    // Two characters before the end of the text, which is inside the last paragraph, "Rain."
    const int offset = mScript->GetText()->GetTextLength() - 2;
    // Anchors the existing second note at the caret's offset, then creates a third at the same
    // place, so both compete for the selection.
    mNotes->AnchorNote(Note(mSecond), offset);
    const int third = mNotes->CreateNote(Anchoring::kAnchored, KVScriptNoteMgr::kNewID, offset);
    mPane->ranges = {{offset, offset}};
    // Stands in for typing: the controller looks up the caret's paragraph from the pane's range
    // and leaves the first note, which is not anchored there.
    mController->ScriptChanged();
    EXPECT_EQ(mController->GetCurrentNote(), &Note(mSecond));
    EXPECT_NE(third, mSecond);
}

TEST_F(ScriptNotePaneTest, WithoutAScriptPaneTheControlsAreDisabled) {
    // Replaces the fixture's pane with none for the rest of this test.
    NVActivePaneScope none(nullptr);
    mController->RefreshData();
    EXPECT_EQ(mController->GetCurrentNote(), nullptr);
    EXPECT_FALSE(mController->IsNameEnabled());
    EXPECT_FALSE(mController->IsTypeEnabled());
    mController->SetNameText("lost?");
    // With no current note there is nowhere to store the text, so it is dropped and the first note
    // keeps its name.
    mController->CommitEdits();
    EXPECT_EQ(Note(mFirst).name, "First");
}

// The pane read the deleted note it still held when refreshing.
TEST_F(ScriptNotePaneTest, DeletingTheShownNoteMovesThePaneToTheFirstNote) {
    // Makes the note about to be deleted the one the controller holds.
    Select(mSecond);
    mNotes->DeleteNote(Note(mSecond));
    // The refresh has to find out that its note is gone without reading it, then fall back to the
    // first note left.
    mController->RefreshData();
    EXPECT_EQ(mController->GetCurrentNote(), &Note(mFirst));
    mNotes->DeleteNote(Note(mFirst));
    mController->RefreshData();
    // With the last note deleted there is nothing to fall back to, so the pane shows none and its
    // controls are disabled.
    EXPECT_EQ(mController->GetCurrentNote(), nullptr);
    EXPECT_FALSE(mController->IsNameEnabled());
}

// A note held from one script must not be edited (nor its undo step recorded) in another.
TEST_F(ScriptNotePaneTest, ANoteOfAnotherScriptIsNotEdited) {
    std::unique_ptr<KVScript> other = MakeScriptWithSceneList();
    NVScriptPane otherPane(other.get());
    // Brings the other script to the front while the controller still holds a note of the
    // fixture's script. Declared after the pane and script it depends on, so it is undone before
    // them.
    NVActivePaneScope front(&otherPane);
    mController->SetNameText("Elsewhere");
    // Leaving a pane is a moment when an edit in progress could be stored. Here the note does not
    // belong to the pane's script, so the name must stay as it was.
    mController->PaneDeactivated(&otherPane);
    EXPECT_EQ(Note(mFirst).name, "First");
}

}  // namespace

// Before, any edit of a note's text in the pane dropped all its formats: the bold word of a note
// read from a file became plain once another word was typed.
TEST_F(ScriptNotePaneTest, AnEditOfTheTextKeepsTheFormatsOfWhatDidNotChange) {
    KVAttributedString styled;
    styled.Clear();
    // Two runs: "Rain" in bold, covering 0 to 4, then " falls." in the plain font.
    styled.Append("Rain", KVFontDesc::MakeAllStyles(KVFontSpec::kBold));
    styled.Append(" falls.", KVFontDesc());
    KVScriptNote& note = Note(mFirst);
    // The note keeps its words twice, as plain text and as styled text, and the two must agree for
    // the formats to count.
    note.text = "Rain falls.";
    note.formatted = std::make_shared<KVFolioText>();
    note.formatted->SetAttributedText(styled);
    mController->RefreshData();
    const std::string typed = "Rain falls hard.";
    // The typed text arrives without formats, so the bold can survive just by matching it against
    // the old text: "Rain" is the same in both, and " hard" is what was added.
    mController->LoadNoteText(&typed, false);
    mController->CommitEdits();
    ASSERT_EQ("Rain falls hard.", Note(mFirst).text);
    const std::shared_ptr<KVFolioText> kept = Note(mFirst).GetStyledText();
    ASSERT_NE(nullptr, kept) << "the formats still stand for the text";
    KVAttributedString shown;
    kept->GetAttributedText(shown);
    // Stops the test here if there are no runs, because front() on an empty list is undefined.
    ASSERT_FALSE(shown.GetRuns().empty());
    EXPECT_TRUE(shown.GetRuns().front().font.GetStyle() & KVFontSpec::kBold) << "Rain stays bold";
    // The four letters of "Rain": the bold neither shrank nor spread into the words after it.
    EXPECT_EQ(4, shown.GetRuns().front().range.end);
    // Brings back the words together with their styled text, not the words alone.
    mDocument->Undo();
    EXPECT_EQ("Rain falls.", Note(mFirst).text);
    EXPECT_NE(nullptr, Note(mFirst).GetStyledText());
}
