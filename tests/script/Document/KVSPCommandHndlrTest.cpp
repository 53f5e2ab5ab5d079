// The screenplay document's commands: the states of their menu items, the locked-page commands
// with their questions and history, refused commands, labels and reverting paragraphs.
#include "script/Document/KVSPCommandHndlr.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "script/Document/KVLockedPageActions.h"
#include "script/Document/KVSPCommandIDs.h"
#include "script/Document/KVSPCommandServices.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/Document/SCCommandDoubles.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

using namespace ScriptTesting;

namespace {

// With one break after each paragraph the starts are 0, 21, 41 and 46. There is a single scene,
// and the caret offsets and ranges in the tests below are built on these starts, so a change of
// wording shifts them.
const std::vector<SCParagraph> kScene = {
    {"INT. KITCHEN - NIGHT", KVElementTypes::kSceneHeading},
    {"Rain on the window.", KVElementTypes::kAction},
    {"MAYA", KVElementTypes::kCharacter},
    {"Who left the door open?", KVElementTypes::kDialogue},
};

// Looks a string up by its index in the Korvel table, so the expectations follow the table's
// wording instead of repeating it.
std::string Korvel(int index) {
    return KVStringID(index, "Korvel").GetString();
}

class SPCommandHndlrTest : public SCCommandFixture {};

// ---- Menu states ----

struct StateCase {
    KVCommandID id;
    // The three flags set up the document and its session before the update; enabled, checked and
    // title are what the item must show afterwards.
    bool secured;
    bool collaborating;
    bool locked;
    bool enabled;
    int checked;  // SCFakeItem::kUntouched when the rule sets no check state
    std::string title;
};

// Short names keep the table rows on one line. An item that still has kUntouched was never given a
// check state, which differs from being switched off.
constexpr int kUntouched = SCFakeItem::kUntouched;
constexpr int kOn = KVCommandUIObjectImp::kStateOn;
constexpr int kOff = KVCommandUIObjectImp::kStateOff;

TEST_F(SPCommandHndlrTest, UpdateCommandTable) {
    const std::string untouched = SCFakeItem::kUntouchedTitle;
    // Read a row as id, secured, collaborating, locked, then the expected enabled, check state and
    // title. For kLockPages the title follows the lock, string 46 without locked pages and 45 with
    // them, even where the item is disabled. In the same way kRevisionMode reports its off state
    // in a secured document while refusing the command.
    const std::vector<StateCase> cases = {
        {KVSPCommandIDs::kSelectScene, false, false, false, true, kUntouched, untouched},
        {KVSPCommandIDs::kSelectScene, true, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kSelectScene, false, true, false, true, kUntouched, untouched},
        {1201, false, false, false, true, kUntouched, untouched},
        {1201, true, false, false, false, kUntouched, untouched},
        {1201, false, true, false, false, kUntouched, untouched},
        {2510, false, false, true, true, kUntouched, untouched},
        {1412, true, false, false, false, kUntouched, untouched},
        {1412, false, true, false, false, kUntouched, untouched},
        {1302, true, false, false, true, kUntouched, untouched},
        {1302, false, true, false, false, kUntouched, untouched},
        {2451, true, false, false, true, kUntouched, untouched},
        {KVSPCommandIDs::kSpeakScript, false, false, false, true, kUntouched, untouched},
        {KVSPCommandIDs::kSpeakScript, true, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kRevisionMode, false, false, false, true, kOff, untouched},
        {KVSPCommandIDs::kRevisionMode, true, false, false, false, kOff, untouched},
        {KVSPCommandIDs::kTagMode, false, true, false, true, kOff, untouched},
        {KVSPCommandIDs::kTagMode, true, false, false, false, kOff, untouched},
        {KVSPCommandIDs::kTagAllCharacters, false, false, false, false, kUntouched, untouched},
        // The note, new-page and unlock-page items were enabled in a document whose commands
        // refuse it (secured, or another's collaboration session) and so did nothing.
        {2400, false, false, false, true, kUntouched, untouched},
        {2400, true, false, false, false, kUntouched, untouched},
        {2405, false, true, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kAddLockedPage, true, false, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kUnlockPage, false, true, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kUnlockPage, false, false, true, true, kUntouched, untouched},
        // An empty selection leaves nothing to mark or clear.
        {KVSPCommandIDs::kClearRevised, false, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kMarkRevised, false, false, false, false, kUntouched, untouched},
        // The caret stands in the scene.
        {KVSPCommandIDs::kOmitScene, false, false, false, true, kUntouched, untouched},
        {KVSPCommandIDs::kOmitScene, true, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kOSExtension, false, false, false, true, kOff, untouched},
        {KVSPCommandIDs::kLowerVOExtension, false, true, false, false, kOff, untouched},
        {KVSPCommandIDs::kScriptNotes, false, false, false, true, kUntouched, "Hide ScriptNotes"},
        {KVSPCommandIDs::kScriptNotes, true, false, false, false, kUntouched, "Hide ScriptNotes"},
        {KVSPCommandIDs::kLockPages, false, false, false, true, kUntouched, Korvel(46)},
        {KVSPCommandIDs::kLockPages, false, false, true, true, kUntouched, Korvel(45)},
        {KVSPCommandIDs::kLockPages, true, false, false, false, kUntouched, Korvel(46)},
        {KVSPCommandIDs::kLockPages, false, true, true, false, kUntouched, Korvel(45)},
        {KVSPCommandIDs::kUnlockAPages, false, false, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kUnlockAllPages, false, false, true, true, kUntouched, untouched},
        {KVSPCommandIDs::kUnlockAllPages, false, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kRelockPages, true, false, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kAdjustLockedPage, false, true, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kUnlockPage, false, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kEditLockedPageNumber, false, false, true, true, kUntouched, untouched},
        {KVSPCommandIDs::kEditLockedPageNumber, true, false, true, false, kUntouched, untouched},
        {KVSPCommandIDs::kEditLockedPageNumber, false, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kAddAlternate, false, false, false, true, kUntouched, untouched},
        {KVSPCommandIDs::kAddAlternate, true, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kRemoveAlternate, false, false, false, false, kUntouched, untouched},
        {KVSPCommandIDs::kCollaboration, false, false, false, true, kOff, untouched},
        {KVSPCommandIDs::kCollaboration, false, true, false, true, kOn, untouched},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "id " << c.id << " secured " << c.secured << " collaborating "
                                          << c.collaborating << " locked " << c.locked);
        // A new document for each row keeps locks and security from leaking into the next one. The
        // collaborating flag sits in the shared services, so it is assigned in every pass, false
        // included.
        KVSPDocument& document = MakeDocument(kScene);
        document.SetSecured(c.secured);
        Services().collaborating = c.collaborating;
        // Speech, tagging and alternates are made available throughout, so that a disabled item is
        // explained by the row's flags or by the document's content. kRemoveAlternate, for one, is
        // disabled here because the speech has no stored version yet.
        Services().speech = true;
        Services().taggingAllowed = true;
        Services().canTakeAlternate = true;
        if (c.locked) LockAtStart(document);
        SCFakeItem* fake = nullptr;
        KVCommandUIObject item = MakeItem(c.id, fake);
        // The return value tells that the id was recognised; it is true for disabled items as
        // well, so it says nothing about whether the command may run.
        EXPECT_TRUE(document.GetCommandHandler().UpdateCommand(item));
        EXPECT_EQ(c.enabled, fake->enabled);
        EXPECT_EQ(c.checked, fake->state);
        EXPECT_EQ(c.title, fake->title);
    }
}

TEST_F(SPCommandHndlrTest, OtherIdsAreLeftAlone) {
    KVSPDocument& document = MakeDocument(kScene);
    SCFakeItem* fake = nullptr;
    // For an id it does not know, the handler must return false and leave the item wholly
    // untouched, neither enabling nor disabling it.
    KVCommandUIObject item = MakeItem(9999, fake);
    EXPECT_FALSE(document.GetCommandHandler().UpdateCommand(item));
    EXPECT_FALSE(fake->touched);
}

TEST_F(SPCommandHndlrTest, LockItemIsDisabledOutsidePageLayout) {
    KVSPDocument& document = MakeDocument(kScene);
    // The same item is enabled in the table for an open document without locks or a session, so
    // the view is the only difference here. The assertion makes sure that the switch really ended
    // pagination before the item is judged.
    document.GetText()->SetSpeedView();
    ASSERT_FALSE(document.GetText()->IsPaginated());
    SCFakeItem* fake = nullptr;
    KVCommandUIObject item = MakeItem(KVSPCommandIDs::kLockPages, fake);
    document.GetCommandHandler().UpdateCommand(item);
    EXPECT_FALSE(fake->enabled);
}

TEST_F(SPCommandHndlrTest, UndoStaysWithTheHostOfASession) {
    KVSPDocument& document = MakeDocument(kScene);
    // An insertion at offset 0 provides something to undo. Without it the item could be disabled
    // for want of history, and the host flag would not be what decides.
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    ASSERT_TRUE(document.CanUndo());
    Services().collaborating = true;
    for (const bool host : {true, false}) {
        Services().host = host;
        SCFakeItem* fake = nullptr;
        KVCommandUIObject item = MakeItem(11, fake);
        document.GetCommandHandler().UpdateCommand(item);
        EXPECT_EQ(host, fake->enabled) << "host " << host;
    }
}

TEST_F(SPCommandHndlrTest, NotesItemReadsShowWhileHidden) {
    KVSPDocument& document = MakeDocument(kScene);
    // Notes are shown in a new document, for which the table expects the Hide title; hiding them
    // must turn the title round.
    document.GetText()->GetScriptNoteMgr().SetHidden(true);
    SCFakeItem* fake = nullptr;
    KVCommandUIObject item = MakeItem(KVSPCommandIDs::kScriptNotes, fake);
    document.GetCommandHandler().UpdateCommand(item);
    EXPECT_EQ("Show ScriptNotes", fake->title);
}

TEST_F(SPCommandHndlrTest, ElementItemIsCheckedForTheCaretParagraphsElement) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    // Offset 42 lies inside MAYA, a character cue. The item id plays no part, since the element is
    // passed to the update directly: the character item comes out enabled and checked, the
    // dialogue item disabled and unchecked.
    text.SetSelection(KVRangeSpec(ParagraphStarts(kScene)[2] + 1), KVFolioText::CaretDisplay::kShown);
    const KVElementList& elements = document.GetScript()->GetElements();
    for (const KVElementTypeID type : {KVElementTypes::kCharacter, KVElementTypes::kDialogue}) {
        SCFakeItem* fake = nullptr;
        KVCommandUIObject item = MakeItem(1, fake);
        document.GetCommandHandler().UpdateElementCommand(item, *elements.FindByType(type));
        const bool expected = type == KVElementTypes::kCharacter;
        EXPECT_EQ(expected, fake->enabled);
        EXPECT_EQ(expected ? kOn : kOff, fake->state);
    }
}

// ---- Script notes and revision mode ----

TEST_F(SPCommandHndlrTest, TogglingNotesTwiceKeepsTheFlagButMarksModified) {
    KVSPDocument& document = MakeDocument(kScene);
    KVScriptNoteMgr& notes = document.GetText()->GetScriptNoteMgr();
    // Starting from hidden, the two toggles go to shown and back to hidden. The document still
    // counts as modified, since each toggle is a change and the net result is not compared.
    notes.SetHidden(true);
    document.GetCommandHandler().ToggleScriptNotes();
    EXPECT_FALSE(notes.IsHidden());
    document.GetCommandHandler().ToggleScriptNotes();
    EXPECT_TRUE(notes.IsHidden());
    EXPECT_TRUE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, RefusedCommandsBeepAndChangeNothing) {
    // Exactly one of the two causes holds in each pass, secured first and then the session, so
    // each must be enough on its own to refuse all four commands.
    for (const bool secured : {true, false}) {
        SCOPED_TRACE(secured ? "secured" : "collaborating");
        KVSPDocument& document = MakeDocument(kScene);
        // Locked pages are needed for the test to mean something: without them UnlockAllPages
        // would have nothing to remove, and the pages surviving would prove no refusal.
        LockAtStart(document);
        document.SetSecured(secured);
        Services().collaborating = !secured;
        // The beep count is shared by both passes, so it starts again from zero; each pass then
        // expects one beep for each of its four commands.
        Liaison().beeps = 0;
        KVSPCommandHndlr handler = document.GetCommandHandler();
        handler.ToggleScriptNotes();
        handler.ToggleRevisionMode();
        handler.UnlockAllPages();
        handler.AddVOExtension();
        EXPECT_EQ(4, Liaison().beeps);
        EXPECT_FALSE(document.GetText()->GetScriptNoteMgr().IsHidden());
        EXPECT_FALSE(document.GetText()->GetTextData().GetRevisionMgr().GetRevisionMode());
        EXPECT_TRUE(document.GetText()->GetTextData().GetLockedPageMgr().HasLockedPages());
        // The refusal has to come before any question, or the user would confirm an unlock that is
        // then turned down.
        EXPECT_TRUE(Alerts().empty());
        EXPECT_FALSE(Platform().modified);
    }
}

TEST_F(SPCommandHndlrTest, RevisionModeToggles) {
    KVSPDocument& document = MakeDocument(kScene);
    // Revision mode is a property of the document's revision manager, so switching it marks the
    // document as modified, although no text changes.
    document.GetCommandHandler().ToggleRevisionMode();
    EXPECT_TRUE(document.GetText()->GetTextData().GetRevisionMgr().GetRevisionMode());
    EXPECT_TRUE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, ExecuteOperationsRecordTheirUsageEvents) {
    KVSPDocument& document = MakeDocument(kScene);
    std::vector<std::string> events;
    // SetSink hands back the sink it replaces. The lambda refers to the local vector, so the
    // previous sink is put back before the test ends; otherwise later events would reach a vector
    // that no longer exists.
    const KVUsageAnalytics::Sink previous = KVUsageAnalytics::SetSink(
        [&](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
    KVSPCommandHndlr handler = document.GetCommandHandler();
    handler.ToggleScriptNotes();
    handler.LockPages();
    handler.UnlockAllPages();
    handler.EditSceneNumber();
    KVUsageAnalytics::SetSink(previous);
    // Locking and unlocking are recorded although there is nothing to lock or unlock here, so an
    // event stands for running the command and not for a change. EditSceneNumber, left unanswered,
    // adds none.
    EXPECT_EQ((std::vector<std::string>{"ScriptNotes", "Lock Pages", "Unlock All Pages"}), events);
}

TEST_F(SPCommandHndlrTest, MarkAndClearRevisedAreOneStepEach) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
    // The set with ID 42 must exist before index 0 can make it active. Marking then writes that ID
    // into the custom style of the selected characters, here the four letters of Rain at 21 to 25.
    revisions.SetRevisions({KVRevisionObject("Blue", KVColor(), 42)});
    revisions.SetActiveIndex(0);
    const KVRangeSpec words(ParagraphStarts(kScene)[1], ParagraphStarts(kScene)[1] + 4);
    text.SetSelection(words, KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().MarkRevised();
    EXPECT_EQ(42, text.GetFontDesc(words).GetCustomStyle());
    EXPECT_EQ(1u, document.GetUndoCount());
    EXPECT_TRUE(Platform().modified);

    // A deletion mark of the same set is placed at 23, inside the selection. Clearing must reset
    // the character style to 0 and drop this mark as well, both within one further undo step,
    // which brings the count from one to two.
    document.GetScript()->GetDeletionMgr().AddDeletionRun(42, ParagraphStarts(kScene)[1] + 2);
    document.GetCommandHandler().ClearRevised();
    EXPECT_EQ(0, text.GetFontDesc(words).GetCustomStyle());
    EXPECT_TRUE(document.GetScript()->GetDeletionMgr().GetDeletionRuns().empty());
    EXPECT_EQ(2u, document.GetUndoCount());
}

TEST_F(SPCommandHndlrTest, MarkRevisedWithoutAnActiveSetChangesNothing) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    // Index -1 stands for no active set. Four characters are selected, so the missing set, and not
    // an empty selection, is the reason nothing is marked and no undo step is recorded.
    text.GetTextData().GetRevisionMgr().SetActiveIndex(-1);
    text.SetSelection(KVRangeSpec(0, 4), KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().MarkRevised();
    EXPECT_EQ(0u, document.GetUndoCount());
    EXPECT_FALSE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, ClearRevisedFreesLockedPagesWhollyInsideTheSelection) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    // A single page run starting at offset 0 carries revision 42. Selecting from 1 to the end
    // leaves its start outside and keeps the ID; selecting from 0 takes in the whole page and
    // resets the ID to kNoRevision.
    KVPageRun run(0, 0, 0, "1");
    run.SetRevisionID(42);
    text.GetTextData().GetLockedPageMgr().SetPageRuns({run});
    // The selection starts after the page's start.
    text.SetSelection(KVRangeSpec(1, text.GetTextLength()), KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().ClearRevised();
    EXPECT_EQ(42, text.GetTextData().GetLockedPageMgr().GetPageRuns()[0].GetRevisionID());
    text.SetSelection(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().ClearRevised();
    EXPECT_EQ(KVPageRun::kNoRevision, text.GetTextData().GetLockedPageMgr().GetPageRuns()[0].GetRevisionID());
    EXPECT_TRUE(Platform().modified);
}

// ---- Locked pages ----

TEST_F(SPCommandHndlrTest, UnlockAllPagesEmptiesTheHistoryAndMarksModified) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    // The edits give the document a history to lose. The assertion below confirms that it is
    // there, so that an empty history after the command is the command's doing.
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    document.Undo();
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    ASSERT_TRUE(document.CanUndo());
    // The recorder is created after the edits, so the single script change it counts comes from
    // the unlock alone and not from the typing before it.
    SCNotificationRecorder recorder({KVScript::kScriptChanged});
    // Answer 0 confirms the question and answer 1 cancels it, as the next test shows. The unlock
    // goes ahead only on 0.
    AnswerAlerts(0);
    document.GetCommandHandler().UnlockAllPages();
    EXPECT_FALSE(document.GetText()->GetTextData().GetLockedPageMgr().HasLockedPages());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.CanRedo());
    EXPECT_TRUE(Platform().modified);
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ(KVStrings::Korvel::kUnlockAllPagesQuestion.GetString(), Alerts()[0].message);
}

TEST_F(SPCommandHndlrTest, CancelledUnlockKeepsPagesHistoryAndCleanState) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    // The edit marks the document modified: taken as saved, for the command to leave it clean.
    Platform().modified = false;
    // Cancelling must leave everything as it was: the history may be emptied only once the answer
    // is in and pages have really been removed.
    AnswerAlerts(1);
    document.GetCommandHandler().UnlockAllPages();
    EXPECT_TRUE(document.GetText()->GetTextData().GetLockedPageMgr().HasLockedPages());
    EXPECT_TRUE(document.CanUndo());
    EXPECT_FALSE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, UnlockAPagesRemovesOnlyTheHighestLevel) {
    KVSPDocument& document = MakeDocument(kScene);
    KVLockedPageMgr& manager = document.GetText()->GetTextData().GetLockedPageMgr();
    // Two runs, 1 at offset 0 and 1A at offset 30, differ in level. Only the higher level may go,
    // so exactly the run labelled 1 remains; a command that cleared all runs would fail on the
    // count.
    manager.SetPageRuns({KVPageRun(0, 0, 0, "1"), KVPageRun(30, 0, 1, "1A")});
    AnswerAlerts(0);
    document.GetCommandHandler().UnlockAPages();
    ASSERT_EQ(1, manager.GetRunCount());
    EXPECT_EQ("1", manager.GetPageRuns()[0].GetLabel());
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kUnlockAPagesQuestion), Alerts().at(0).message);
}

TEST_F(SPCommandHndlrTest, LockedPageCommandsThatChangeNothingLeaveTheDocumentClean) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    // The edit marks the document modified: taken as saved, for the command to leave it clean.
    Platform().modified = false;
    AnswerAlerts(0);
    KVSPCommandHndlr handler = document.GetCommandHandler();
    // The installed actions leave the runs as they are.
    Actions().leaveRuns = true;
    handler.AddLockedPage();
    handler.UnlockPage();
    handler.RelockPages();
    handler.AdjustCurrentLockedPage();
    EXPECT_EQ(4u, Alerts().size());
    EXPECT_FALSE(Platform().modified);
    EXPECT_TRUE(document.CanUndo());
}

TEST_F(SPCommandHndlrTest, UnlockingTheFirstPageIsRefusedByTheManagerAndChangesNothing) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    // The edit marks the document modified: taken as saved, for the command to leave it clean.
    Platform().modified = false;
    AnswerAlerts(0);
    // The question is confirmed and the installed actions are not told to hold back, unlike in the
    // test before. The only locked page is the first one, which cannot be unlocked, so the refused
    // attempt must cost neither the history nor the clean state.
    document.GetCommandHandler().UnlockPage();
    EXPECT_TRUE(document.GetText()->GetTextData().GetLockedPageMgr().HasLockedPages());
    EXPECT_FALSE(Platform().modified);
    EXPECT_TRUE(document.CanUndo());
}

TEST_F(SPCommandHndlrTest, LockedPageCommandsNeedLockedPages) {
    KVSPDocument& document = MakeDocument(kScene);
    // Answering in advance makes the check strict: if one of the commands did ask, it would be
    // confirmed and carried on. None of the six may reach an alert or a text prompt while no page
    // is locked.
    AnswerAlerts(0);
    KVSPCommandHndlr handler = document.GetCommandHandler();
    handler.AddLockedPage();
    handler.UnlockPage();
    handler.RelockPages();
    handler.AdjustCurrentLockedPage();
    handler.UnlockAllPages();
    handler.EditLockedPageNumber();
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(Services().questions.empty());
    EXPECT_FALSE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, AddedPageIsAnnouncedFromTheTextAndEmptiesTheHistory) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    // The substitute action adds this run when the command calls it, so the count of two is the
    // run from LockAtStart plus this one, whatever the real page layout would give.
    Actions().addRun = KVPageRun(30, 1, 0, "2");
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    SCNotificationRecorder recorder({KVScript::kScriptChanged});
    AnswerAlerts(0);
    document.GetCommandHandler().AddLockedPage();
    EXPECT_EQ(2, document.GetText()->GetTextData().GetLockedPageMgr().GetRunCount());
    // The count is asserted before the first sender is read, since the list would be empty if
    // nothing had been announced. The sender must be the text's own, so that observers bound to
    // the text hear of the new page.
    ASSERT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    EXPECT_EQ(document.GetText()->GetSubjectSender(), recorder.senders[0]);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, FirstLockOffersRevisionModeAndLaterLocksDoNot) {
    KVSPDocument& document = MakeDocument(kScene);
    // The run handed to the substitute action is what the lock produces. Without it LockPages
    // would lock nothing and would not ask about revision mode.
    Actions().lockRun = KVPageRun(0, 0, 0, "1");
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    AnswerAlerts(0);
    document.GetCommandHandler().LockPages();
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kRevisionModeQuestion), Alerts()[0].message);
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kRevisionModeInformative), Alerts()[0].informativeText);
    // Answer 0 accepts the offer, so revision mode is on after the lock. The lock itself also
    // empties the history and marks the document.
    EXPECT_TRUE(document.GetText()->GetTextData().GetRevisionMgr().GetRevisionMode());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(Platform().modified);

    // The list is cleared so that the next count covers the second lock alone. With pages already
    // locked, that lock brings only a notice with an OK button and no second offer of revision
    // mode.
    Alerts().clear();
    Actions().lockRun = KVPageRun(30, 1, 1, "1A");
    document.GetCommandHandler().LockPages();
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kAlreadyLockedAlert), Alerts()[0].message);
    EXPECT_EQ(KVDialogType::kKindOK, Alerts()[0].dialogType.GetKind());
}

TEST_F(SPCommandHndlrTest, LockThatLocksNothingLeavesTheDocumentClean) {
    KVSPDocument& document = MakeDocument(kScene);
    document.GetText()->SetText("Hail", KVRangeSpec(0));
    // The edit marks the document modified: taken as saved, for the command to leave it clean.
    Platform().modified = false;
    // No run is prepared for the lock action, so the runs stay empty. The offer of revision mode
    // depends on pages having been locked, and so do the emptied history and the modified mark;
    // none of them may appear.
    document.GetCommandHandler().LockPages();
    EXPECT_TRUE(Alerts().empty());
    EXPECT_TRUE(document.CanUndo());
    EXPECT_FALSE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, EditLockedPageNumberRelabelsTheCaretsPage) {
    KVSPDocument& document = MakeDocument(kScene);
    LockAtStart(document);
    SCNotificationRecorder recorder({KVScript::kSceneNumbersChanged});
    // The answers are used in order. The missing value stands for a cancelled prompt and must
    // leave the document clean; the second call then gets 7 and relabels the page. Both calls ask,
    // which makes two questions, but only the confirmed one sends a notification.
    Services().answers = {std::nullopt, "7"};
    document.GetCommandHandler().EditLockedPageNumber();
    EXPECT_FALSE(Platform().modified);
    document.GetCommandHandler().EditLockedPageNumber();
    EXPECT_EQ("7", document.GetText()->GetTextData().GetLockedPageMgr().GetPageRuns()[0].GetLabel());
    EXPECT_TRUE(Platform().modified);
    EXPECT_EQ(1, recorder.Count(KVScript::kSceneNumbersChanged));
    ASSERT_EQ(2u, Services().questions.size());
    EXPECT_EQ(KVSPCommandHndlr::kLockedPageNumberTitleResource, Services().questions[0].titleResource);
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kLockedPageNumberPrompt), Services().questions[0].prompt);
    EXPECT_EQ("", Services().questions[0].initialValue);
}

// ---- Labels and scene numbers ----

TEST_F(SPCommandHndlrTest, LabelParagraphStoresTheConfirmedLabel) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    // The caret is at 23, two characters into the action paragraph, while the label is looked up
    // at 21: it belongs to the paragraph's start wherever in it the caret stands.
    text.SetSelection(KVRangeSpec(ParagraphStarts(kScene)[1] + 2), KVFolioText::CaretDisplay::kShown);
    Services().answers = {"Storm"};
    document.GetCommandHandler().LabelParagraph();
    KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
    EXPECT_EQ("Storm", numbers.GetParagraphDataText(KVSceneNumberMgr::kLabelKind,
                                                    KVPositionSpec(ParagraphStarts(kScene)[1])));
    EXPECT_TRUE(Platform().modified);
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kLabelTitle), Services().questions.at(0).title);
}

TEST_F(SPCommandHndlrTest, CancelledSceneNumberChangesNothing) {
    KVSPDocument& document = MakeDocument(kScene);
    // No answer is prepared, which counts as a cancelled prompt. The question must still have been
    // asked, so that the clean document comes from the cancel and not from a command that did
    // nothing.
    document.GetCommandHandler().EditSceneNumber();
    ASSERT_EQ(1u, Services().questions.size());
    EXPECT_EQ(KVSPCommandHndlr::kSceneNumberTitleResource, Services().questions[0].titleResource);
    EXPECT_FALSE(Platform().modified);
}

struct LabelCase {
    std::string paragraph;
    std::string label;
};

TEST(SPCommandHndlrLabel, MakeLabelText) {
    // Leading blanks go, then a first sentence of useful length is enough: Hello there. is taken,
    // while Hi. and Why? are too short and the text runs on. Text of up to 28 characters stays
    // whole. Longer text is cut at a word break near the limit, as after jumps at 25, or at 28
    // itself when the last break lies too far back, as in Short words. The dots come on top of the
    // 28.
    const std::vector<LabelCase> cases = {
        {"Hello there. How are you?", "Hello there."},
        {" \t Hello there! And more\r", "Hello there!"},
        {"Hi. Go now", "Hi. Go now"},
        {"Why? Because.", "Why? Because."},
        {"The quick brown fox jumps over the lazy dog", "The quick brown fox jumps..."},
        {"Short words aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "Short words aaaaaaaaaaaaaaaa..."},
        {"Exactly twenty-eight letters", "Exactly twenty-eight letters"},
        {"Averyveryverylongwordwithoutbreaks", "Averyveryverylongwordwithout..."},
        {" \t\r", ""},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(c.label, KVSPCommandHndlr::MakeLabelText(c.paragraph)) << c.paragraph;
    }
}

TEST_F(SPCommandHndlrTest, LabelTextIsTheSelectionInsideTheCaretParagraph) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    const int action = ParagraphStarts(kScene)[1];
    // The range 21 to 25 lies within one paragraph and gives Rain. The second selection runs on to
    // 43, into MAYA, but the label text must stop with the caret's paragraph and carry neither its
    // break nor letters of the next one.
    text.SetSelection(KVRangeSpec(action, action + 4), KVFolioText::CaretDisplay::kShown);
    EXPECT_EQ("Rain", document.GetCommandHandler().MakeParagraphLabelText());
    text.SetSelection(KVRangeSpec(action, ParagraphStarts(kScene)[2] + 2), KVFolioText::CaretDisplay::kShown);
    EXPECT_EQ("Rain on the window.", document.GetCommandHandler().MakeParagraphLabelText());
}

TEST_F(SPCommandHndlrTest, EditNearestLabelMovesToTheLabelledParagraphFirst) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    const std::vector<int> starts = ParagraphStarts(kScene);
    KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
    numbers.SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "Storm", KVPositionSpec(starts[1]));
    // The caret is in the dialogue at 49 and the only label is on the action paragraph at 21, two
    // paragraphs up. The command has to find it, move the selection there and offer the present
    // label Storm for editing, so that Flood replaces it and does not land on the dialogue.
    text.SetSelection(KVRangeSpec(starts[3] + 3), KVFolioText::CaretDisplay::kShown);
    Services().answers = {"Flood"};
    document.GetCommandHandler().EditNearestLabel();
    EXPECT_EQ(starts[1], text.GetSelection().start);
    ASSERT_EQ(1u, Services().questions.size());
    EXPECT_EQ("Storm", Services().questions[0].initialValue);
    EXPECT_EQ("Flood", numbers.GetParagraphDataText(KVSceneNumberMgr::kLabelKind, KVPositionSpec(starts[1])));
}

TEST_F(SPCommandHndlrTest, EditNearestLabelWithoutALabelBeepsAndAsksNothing) {
    KVSPDocument& document = MakeDocument(kScene);
    document.GetText()->SetSelection(KVRangeSpec(ParagraphStarts(kScene)[3]),
                                     KVFolioText::CaretDisplay::kShown);
    // When no label is found, the command must stop before moving the caret or opening a prompt;
    // the beep is the only sign given.
    document.GetCommandHandler().EditNearestLabel();
    EXPECT_EQ(1, Liaison().beeps);
    EXPECT_TRUE(Services().questions.empty());
    EXPECT_EQ(ParagraphStarts(kScene)[3], document.GetText()->GetSelection().start);
}

TEST_F(SPCommandHndlrTest, DeleteSceneNumbersAsksFirst) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSceneNumberMgr& numbers = *document.GetText()->GetTextData().GetSceneNumberMgr();
    numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "12", KVPositionSpec(0));
    const KVElement& heading = *document.GetScript()->GetElements().FindByType(KVElementTypes::kSceneHeading);
    // No answer has been set for this first call, which counts as declining: the question appears,
    // but the number stays and the document is clean. The same call after AnswerAlerts(0) removes
    // it.
    document.GetCommandHandler().DeleteSceneNumbers(heading);
    EXPECT_TRUE(numbers.HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_FALSE(Platform().modified);
    ASSERT_EQ(1u, Alerts().size());
    // The message is put together from two table strings and the element's display name, so the
    // spaces around the name belong to the expectation.
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kDeleteNumbersQuestion) +
                  Korvel(KVSPCommandHndlr::kDeleteNumbersOfElement) + " " + heading.GetDisplayName() + " ?",
              Alerts()[0].message);
    AnswerAlerts(0);
    document.GetCommandHandler().DeleteSceneNumbers(heading);
    EXPECT_FALSE(numbers.HasParagraphData(KVSceneNumberMgr::kSceneNumberKind));
    EXPECT_TRUE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, NumberScenesAsksBeforeReplacingNumbers) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSceneNumberMgr& numbers = *document.GetText()->GetTextData().GetSceneNumberMgr();
    const KVElement& heading = *document.GetScript()->GetElements().FindByType(KVElementTypes::kSceneHeading);
    using Start = KVSPCommandHndlr::NumberingStart;
    // Without numbers nothing is asked.
    document.GetText()->SetSelection(KVRangeSpec(7), KVFolioText::CaretDisplay::kShown);
    // With kCurrentScene the numbering starts from the caret's offset, 7, and not from the start
    // of the heading. The element is compared by address, so the request must refer to the
    // script's own element and not to a copy.
    document.GetCommandHandler().NumberScenes(heading, false, "1", Start::kCurrentScene, false, nullptr);
    EXPECT_TRUE(Alerts().empty());
    ASSERT_EQ(1u, Numbering().requests.size());
    EXPECT_EQ(7, Numbering().requests[0].startOffset);
    EXPECT_EQ(&heading, Numbering().requests[0].element);
    EXPECT_TRUE(Platform().modified);

    Platform().modified = false;
    // A number is stored directly, so that there is something to replace. The unanswered question
    // then counts as a refusal, and the number of requests must stay at one.
    numbers.SetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind, "4", KVPositionSpec(0));
    document.GetCommandHandler().NumberScenes(heading, false, "1", Start::kTextStart, false, nullptr);
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ(Korvel(KVSPCommandHndlr::kRenumberQuestion), Alerts()[0].message);
    EXPECT_EQ(1u, Numbering().requests.size());
    EXPECT_FALSE(Platform().modified);

    AnswerAlerts(0);
    document.GetCommandHandler().NumberScenes(heading, false, "1", Start::kTextStart, false, nullptr);
    ASSERT_EQ(2u, Numbering().requests.size());
    // kTextStart gives offset 0 although the caret is still at 7, which shows that the start
    // follows the argument and not the selection.
    EXPECT_EQ(0, Numbering().requests[1].startOffset);
    EXPECT_TRUE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, OmitSceneOutsideTheListDoesNothing) {
    KVSPDocument& document = MakeDocument(kScene);
    // Omitting a scene shows hidden notes first, as the next test checks. Hiding them here proves
    // that 5 and -1, both outside a script with one scene, are turned down before that step.
    document.GetText()->GetScriptNoteMgr().SetHidden(true);
    document.GetCommandHandler().OmitScene(5);
    document.GetCommandHandler().OmitScene(-1);
    EXPECT_TRUE(document.GetText()->GetScriptNoteMgr().IsHidden());
    EXPECT_FALSE(Platform().modified);
}

TEST_F(SPCommandHndlrTest, OmittingAShownSceneShowsTheNotesFirst) {
    KVSPDocument& document = MakeDocument(kScene);
    document.GetText()->GetScriptNoteMgr().SetHidden(true);
    // The caret is in the only scene, which is not omitted yet. Only the notes are checked: they
    // must be visible once the command has run.
    document.GetCommandHandler().OmitCurrentScene();
    EXPECT_FALSE(document.GetText()->GetScriptNoteMgr().IsHidden());
}

TEST_F(SPCommandHndlrTest, AddScriptNoteShowsNotesAndAnchorsAtTheCaretParagraph) {
    KVSPDocument& document = MakeDocument(kScene);
    KVScriptNoteMgr& notes = document.GetText()->GetScriptNoteMgr();
    // Notes start out hidden, so the command has to show them or the new note would not be seen.
    // The caret at 24 is inside the action paragraph, and the anchor is expected at its start, 21.
    notes.SetHidden(true);
    const int action = ParagraphStarts(kScene)[1];
    document.GetText()->SetSelection(KVRangeSpec(action + 3), KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().AddScriptNote(KVSPCommandHndlr::NoteKind::kAnchored);
    EXPECT_FALSE(notes.IsHidden());
    ASSERT_EQ(1, notes.GetNoteCount());
    EXPECT_EQ(action, notes.GetNoteCopies().at(0).anchor);
    EXPECT_TRUE(Platform().modified);
}

// A speech without a paragraph run of its own stored nothing: it now gets its run with the version.
TEST_F(SPCommandHndlrTest, AddAlternateStoresTheShownDialogue) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    const int dialogue = ParagraphStarts(kScene)[3];
    text.SetSelection(KVRangeSpec(dialogue + 2), KVFolioText::CaretDisplay::kShown);
    // The missing run is asserted first, so that the run found afterwards must have been made by
    // the command, together with its first stored version.
    ASSERT_EQ(nullptr, text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(dialogue)));
    document.GetCommandHandler().AddAlternate();
    const KVSPParagraphRun* run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(dialogue));
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(1u, run->GetAltIDs().size());
    // The dialogue has not changed between the two calls, yet a second version is stored: equal
    // texts are not merged. The run is looked up again afterwards, so the check does not depend on
    // the old pointer still being valid.
    document.GetCommandHandler().AddAlternate();
    run = text.GetParagraphDataMgr()->GetRunAt(KVPositionSpec(dialogue));
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(2u, run->GetAltIDs().size());
    SCFakeItem* fake = nullptr;
    KVCommandUIObject item = MakeItem(KVSPCommandIDs::kRemoveAlternate, fake);
    Services().canTakeAlternate = true;
    // With versions stored, the remove item becomes enabled; the state table expects it disabled
    // for the same scene without any.
    document.GetCommandHandler().UpdateCommand(item);
    EXPECT_TRUE(fake->enabled);
}

// ---- Reverting paragraphs ----

TEST_F(SPCommandHndlrTest, RevertParagraphRestoresTheElementFormatsAsOneStep) {
    KVSPDocument& document = MakeDocument(kScene);
    KVSPText& text = *document.GetText();
    const std::vector<int> starts = ParagraphStarts(kScene);
    // The range covers the action and the cue in full and ends at 49, three characters into the
    // dialogue, so the revert has to deal with three elements, the last only partly selected.
    const KVRangeSpec all(starts[1], starts[3] + 3);
    text.SetFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), all, KVFolioText::UndoRecording::kRecord);
    // Without this check the test could pass for the wrong reason: if the bold had never been
    // applied, there would be nothing to revert.
    ASSERT_NE(0, text.GetFontDesc(KVRangeSpec(starts[2], starts[2] + 1)).GetStyle() & KVFontSpec::kBold);
    // Setting the bold is recorded too, so the count is taken after it. The revert may add exactly
    // one step, though it touches three paragraphs.
    const std::size_t before = document.GetUndoCount();
    text.SetSelection(all, KVFolioText::CaretDisplay::kShown);
    document.GetCommandHandler().RevertParagraph(KVSPCommandHndlr::Formatting::kClear);
    for (const int start : {starts[1], starts[2], starts[3]}) {
        EXPECT_EQ(0, text.GetFontDesc(KVRangeSpec(start, start + 1)).GetStyle() & KVFontSpec::kBold) << start;
    }
    EXPECT_EQ(before + 1, document.GetUndoCount());
    EXPECT_TRUE(Platform().modified);
    // Comparing with kScene shows that only formatting was reverted: the texts and the element of
    // each paragraph are as they were.
    EXPECT_EQ(kScene, ParagraphsOf(*document.GetScript()));
}

}  // namespace
