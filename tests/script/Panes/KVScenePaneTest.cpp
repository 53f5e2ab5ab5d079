// The scene pane model over a recording platform half: dropping, inserting and colouring scenes,
// the selection from text ranges, the script's notifications, and the commands of the pane's
// factory (cut, copy, paste, clear, colours, the disabled ids, a secured text), with their undo.

#include "script/Panes/KVScenePane.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Strings/KVStringResourceImp.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "script/Panes/KVOutlinePane.h"
#include "script/Panes/KVScenePaneCommandFactory.h"
#include "script/Panes/KVScenePaneCommands.h"
#include "script/Scenes/KVSceneCopyScrap.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScenesFixture.h"

namespace {

using ScriptTesting::SCRecordingScenePane;
using ScriptTesting::SCScenePaneHalf;

// A scene pane with the plain factory, as the card and outline panes install theirs.
class FactoryPane : public SCRecordingScenePane {
public:
    // The type reaches the recording pane unchanged; tests that don't care get summary cards, and
    // the colour test passes script text cards instead.
    explicit FactoryPane(KVScript* script, int type = kSummaryCards) : SCRecordingScenePane(script, type) {
        SetCommandFactory(std::make_shared<KVScenePaneCommandFactory>());
    }
};

// An outline pane that starts with all three of its fields shown, so the first toggle of each
// hides it. Relaying out the rows is only logged, which lets a test check its place among the
// other calls.
class TestOutlinePane : public SCScenePaneHalf<KVOutlinePane> {
public:
    explicit TestOutlinePane(KVScript* script) : SCScenePaneHalf<KVOutlinePane>(script, true, true, true) {}
    void RelayoutRows() override { log.push_back("relayout"); }
};

// A menu item that keeps what it is told.
class RecordingItem : public KVCommandUIObjectImp {
public:
    explicit RecordingItem(int tag) : mTag(tag) {}
    void SetTitle(const std::string& title) override { this->title = title; }
    std::string GetTitle() const override { return title; }
    // The bool lands in an int as 0 or 1, which leaves -1 free to mean that no command spoke for
    // the item.
    void SetEnabled(bool enabled) override { this->enabled = enabled; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }
    std::string title;
    int enabled = -1;  // -1 while untouched

private:
    int mTag;
};

// Adds two things to the scenes fixture: the names of the analytics events sent during a test, and
// helpers to probe a menu item and to build a scrap from scene indexes. Analytics is process-wide
// state, so what was there before each test is remembered and put back.
class KVScenePaneTest : public ScriptTesting::SCScenesFixture {
protected:
    void SetUp() override {
        SCScenesFixture::SetUp();
        // The sink captures this fixture, so it must not outlive it; TearDown puts the previous
        // one back before the base class tears down the script.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
        mWasRunning = KVUsageAnalytics::IsRunning();
        KVUsageAnalytics::Initialize();
    }
    void TearDown() override {
        // Analytics that was already running before the test is left running; it is shut down only
        // when SetUp was what started it.
        if (!mWasRunning) KVUsageAnalytics::Shutdown();
        KVUsageAnalytics::SetSink(mPreviousSink);
        SCScenesFixture::TearDown();
    }
    // The state an item is left in: -1 untouched, 0 disabled, 1 enabled.
    int EnabledState(KVScenePane& pane, int id) {
        // The item is shared with the UI object, so the state it was given can still be read here
        // after the pane has answered.
        auto imp = std::make_shared<RecordingItem>(id);
        KVCommandUIObject item(imp);
        pane.UpdateCommandUI(item);
        return imp->enabled;
    }
    // The scrap is built from the scenes as they are now. Later edits to the script are not
    // followed, which the stale scrap test depends on.
    std::unique_ptr<KVSceneCopyScrap> ScrapOf(const std::vector<int>& indexes) {
        std::vector<KVScene> scenes;
        for (int i : indexes) scenes.push_back(mScript->GetScene(i));
        return std::make_unique<KVSceneCopyScrap>(*mScript, scenes);
    }

    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
    bool mWasRunning = false;
};

TEST_F(KVScenePaneTest, ASceneDroppedBeforeALaterSceneMovesThereInOneUndoStep) {
    MakeScenes(6);
    const std::vector<std::string> before = Headings();
    SCRecordingScenePane pane(mScript.get());
    const std::unique_ptr<KVSceneCopyScrap> scrap = ScrapOf({2});
    // The drop index counts places before the move. Taking out index 2 shifts the later scenes
    // down by one, so a drop before index 4 leaves the scene at index 3, between the old fourth
    // and fifth headings.
    pane.dropIndex = 4;
    EXPECT_TRUE(pane.PasteScenes(*scrap, KVScenePane::DropSource::kThisScript));
    EXPECT_EQ(HeadingsOf({1, 2, 4, 3, 5, 6}), Headings());
    EXPECT_EQ(std::vector<int>{3}, pane.selection);
    EXPECT_EQ(std::vector<std::string>{"RearrangeSummary"}, mEvents);
    ASSERT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    // Undo changes the document; the scene list is brought up to date before the headings are
    // compared.
    mScript->UpdateSceneList();
    EXPECT_EQ(before, Headings());
}

TEST_F(KVScenePaneTest, RefusedDropsChangeNothingButAreStillCounted) {
    MakeScenes(5);
    // At the dragged index or just after it; beyond the end; before the start.
    for (const int drop : {1, 2, 6, -1}) {
        mEvents.clear();
        SCRecordingScenePane pane(mScript.get(), KVScenePane::kOutline);
        pane.selection = {0};
        pane.dropIndex = drop;
        const std::unique_ptr<KVSceneCopyScrap> scrap = ScrapOf({1});
        EXPECT_FALSE(pane.PasteScenes(*scrap, KVScenePane::DropSource::kThisScript)) << drop;
        EXPECT_EQ(HeadingsOf({1, 2, 3, 4, 5}), Headings()) << drop;
        EXPECT_EQ(std::vector<int>{0}, pane.selection) << drop;
        // The event is sent even for a refused drop, and its name follows the pane's type: an
        // outline reports RearrangeSceneView where the default pane reports RearrangeSummary.
        EXPECT_EQ(std::vector<std::string>{"RearrangeSceneView"}, mEvents) << drop;
    }
    // A scrap naming a scene the script no longer has (it shrank during the drag) moves nothing.
    const std::unique_ptr<KVSceneCopyScrap> stale = ScrapOf({4});
    // The higher index goes first, so that deleting it does not move the other one. Three scenes
    // remain and the scrap still refers to the one that was at index 4. Drop index 0 is in range,
    // so the missing scene is what causes the refusal.
    mScript->DeleteScene(4);
    mScript->DeleteScene(3);
    SCRecordingScenePane pane(mScript.get());
    pane.dropIndex = 0;
    EXPECT_FALSE(pane.PasteScenes(*stale, KVScenePane::DropSource::kThisScript));
    EXPECT_EQ(HeadingsOf({1, 2, 3}), Headings());
}

TEST_F(KVScenePaneTest, ScenesFromAnotherScriptDroppedAtTheEndAreAppendedAndSelected) {
    MakeScenes(3);
    // The scrap comes from this very script; the drop source alone makes the pane treat the scenes
    // as foreign. They are therefore copied rather than moved, and headings 1 and 2 appear twice
    // afterwards.
    const std::unique_ptr<KVSceneCopyScrap> scrap = ScrapOf({0, 1});
    SCRecordingScenePane pane(mScript.get());
    pane.dropIndex = 3;
    EXPECT_TRUE(pane.PasteScenes(*scrap, KVScenePane::DropSource::kOtherScript));
    EXPECT_EQ(HeadingsOf({1, 2, 3, 1, 2}), Headings());
    EXPECT_EQ((std::vector<int>{3, 4}), pane.selection);
}

TEST_F(KVScenePaneTest, ANewSceneFollowsTheLastSelectedSceneOrEndsTheScript) {
    struct Case {
        std::vector<int> selected;
        int added;
    };
    // With ten scenes, no selection and a selected last scene both add at index 10. A selection of
    // 1 and 3 adds after 3, at index 4, and not after the first selected scene.
    const Case cases[] = {{{}, 10}, {{9}, 10}, {{3}, 4}, {{1, 3}, 4}};
    for (const Case& c : cases) {
        MakeScenes(10);
        SCRecordingScenePane pane(mScript.get());
        pane.selection = c.selected;
        // An edit is left open so that the log can show it being ended first, before the new scene
        // is selected and scrolled to.
        pane.editing = true;
        pane.InsertNewScene();
        ASSERT_EQ(11, mScript->GetSceneCount());
        EXPECT_EQ("", mScript->GetScene(c.added).GetHeading());
        EXPECT_EQ(std::vector<int>{c.added}, pane.selection);
        EXPECT_EQ((std::vector<std::string>{"end editing", "select " + std::to_string(c.added),
                                            "scroll " + std::to_string(c.added), "refresh items"}),
                  pane.log);
        // One step is expected in every round, so MakeScenes has to leave the undo history empty
        // each time.
        EXPECT_EQ(1u, mDocument->GetUndoCount());
    }
}

TEST_F(KVScenePaneTest, AColourEveryChosenSceneHasRecordsNothingButIsStillAnnounced) {
    MakeScenes(3);
    // These colours are set on the scenes directly, not through the pane, and leave no undo step;
    // the count of 0 below relies on that.
    mScript->GetScene(0).SetColor(KVColor::Blue);
    mScript->GetScene(2).SetColor(KVColor::Blue);
    int announced = 0;
    struct Counter : KVObserver {
        int* count;
        void Notify(const KVNotification&) override { ++*count; }
    } counter;
    // Notify writes through this pointer, so it is set before the observer is registered.
    counter.count = &announced;
    KVNotificationCenter::GetInstance().AddObserver(&counter, KVScenePane::kScenePropertiesChanged,
                                                    mScript->GetSubjectSender());
    SCRecordingScenePane pane(mScript.get());
    pane.selection = {0, 2};
    pane.SetSceneColor(KVColor::Blue);
    EXPECT_EQ(1, announced);
    EXPECT_TRUE(mEvents.empty());
    EXPECT_EQ(0u, mDocument->GetUndoCount());
    // Scene 0 is blue and scene 1 has no colour, so red is a real change for both. Together they
    // make one event and one undo step.
    pane.selection = {0, 1};
    pane.SetSceneColor(KVColor::Red);
    EXPECT_EQ(2, announced);
    EXPECT_EQ(std::vector<std::string>{"Scene Color"}, mEvents);
    EXPECT_EQ(KVColor::Red, mScript->GetScene(1).GetColor().GetColor());
    EXPECT_EQ(1u, mDocument->GetUndoCount());
    // The counter lives on this test's stack and must leave the notification centre before the
    // function returns.
    KVNotificationCenter::GetInstance().RemoveObserver(&counter);
}

// Each field edited in place is one step that undoes to the old value and redoes to the new one,
// and the neighbouring scene is left alone both ways.
TEST_F(KVScenePaneTest, EveryFieldEditedInPlaceUndoesAndRedoesAsOneStep) {
    // One row per field: commit edits scene 1 through the pane and read fetches the same field
    // from whichever scene it is given, so the same function serves the edited scene and its
    // neighbour.
    struct Case {
        const char* field;
        std::function<bool(KVScenePane&)> commit;
        std::function<std::string(const KVScene&)> read;
        std::string edited;
    };
    const Case cases[] = {
        {"heading", [](KVScenePane& pane) { return pane.CommitSceneHeading(1, "EXT. PIER - DAWN", false); },
         [](const KVScene& scene) { return scene.GetHeading(); }, "EXT. PIER - DAWN"},
        {"title", [](KVScenePane& pane) { return pane.CommitSceneTitle(1, "The pier"); },
         [](const KVScene& scene) { return scene.GetTitle(); }, "The pier"},
        {"summary", [](KVScenePane& pane) { return pane.CommitSceneSummary(1, "They meet at last."); },
         [](const KVScene& scene) { return scene.GetSummaryText(); }, "They meet at last."},
        {"colour",
         [](KVScenePane& pane) {
             // Colouring works on the selection and not on an index, which is why the loop selects
             // scene 1. It also returns nothing, so the row answers true on its behalf.
             pane.SetSceneColor(KVColor::Green);
             return true;
         },
         [](const KVScene& scene) { return scene.GetColor().GetColor().ToHexString(); },
         KVColor(KVColor::Green).ToHexString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        MakeScenes(3);
        SCRecordingScenePane pane(mScript.get());
        pane.selection = {1};
        const std::string before = c.read(mScript->GetScene(1));
        // The neighbour is the scene after the edited one. A new heading of another length shifts
        // that scene's text, so it would show an undo or redo that replaced the wrong stretch.
        const std::string neighbour = c.read(mScript->GetScene(2));
        // Steps are counted from here, so the check holds whatever history the setup left.
        const std::size_t steps = mDocument->GetUndoCount();
        ASSERT_TRUE(c.commit(pane));
        ASSERT_EQ(c.edited, c.read(mScript->GetScene(1)));
        ASSERT_EQ(steps + 1, mDocument->GetUndoCount());
        mDocument->Undo();
        // The script is told of the change by hand after each undo and redo, so that the scenes
        // read next match the restored document.
        mScript->ScriptChanged();
        EXPECT_EQ(before, c.read(mScript->GetScene(1)));
        EXPECT_EQ(neighbour, c.read(mScript->GetScene(2)));
        mDocument->Redo();
        mScript->ScriptChanged();
        EXPECT_EQ(c.edited, c.read(mScript->GetScene(1)));
        EXPECT_EQ(neighbour, c.read(mScript->GetScene(2)));
    }
}

TEST_F(KVScenePaneTest, TextRangesSelectTheirScenesAndScrollToTheLastRangesScene) {
    MakeScenes(5);
    SCRecordingScenePane pane(mScript.get());
    // Both ranges are empty, carets at the starts of scenes 1 and 3. A caret is enough to select
    // its scene, and the pane gives back the same two carets as its selection ranges rather than
    // the scenes' full extent.
    const std::vector<KVGenericRange<int>> ranges{
        {mScript->GetScene(1).GetOffset(), mScript->GetScene(1).GetOffset()},
        {mScript->GetScene(3).GetOffset(), mScript->GetScene(3).GetOffset()}};
    pane.SetSelectionRanges(ranges);
    EXPECT_EQ((std::vector<int>{1, 3}), pane.selection);
    EXPECT_EQ("scroll 3", pane.log.back());
    EXPECT_EQ(ranges, pane.GetSelectionRanges());
    pane.SelectAllScenes();
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), pane.selection);
}

TEST_F(KVScenePaneTest, ThePaneHearsOnlyItsOwnScript) {
    MakeScenes(2);
    SCRecordingScenePane pane(mScript.get());
    pane.AttachToScript(mScript.get());
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    // Only the address matters: it serves as a sender that is not this script, so the pane must
    // ignore a notification it would otherwise act on.
    int other = 0;
    centre.PostNotification(KVScript::kScriptChanged, &other);
    EXPECT_TRUE(pane.log.empty());
    centre.PostNotification(KVScenePane::kScenePropertiesChanged, mScript->GetSubjectSender());
    EXPECT_EQ(std::vector<std::string>{"heard scene properties changed"}, pane.log);
    pane.editing = true;
    pane.selection = {1};
    // The notification is posted by hand while the script is still alive. The pane has to end the
    // open edit but keeps its selection.
    centre.PostNotification(KVScript::kScriptDestroyed, mScript->GetSubjectSender());
    EXPECT_FALSE(pane.editing);
    EXPECT_EQ(std::vector<int>{1}, pane.selection);
}

TEST_F(KVScenePaneTest, CuttingSelectsTheSceneThatMovedIntoTheLastRemovedPlace) {
    struct Case {
        std::vector<int> cut;
        std::vector<int> left;
        int selected;
    };
    // Cutting 1 and 2 out of five leaves headings 1, 4 and 5, and index 2, the last place removed,
    // now holds heading 5. Cutting 3 and 4 leaves no index 4, so the selection falls back to the
    // last scene, again index 2.
    const Case cases[] = {{{1, 2}, {1, 4, 5}, 2}, {{3, 4}, {1, 2, 3}, 2}};
    for (const Case& c : cases) {
        MakeScenes(5);
        FactoryPane pane(mScript.get());
        pane.selection = c.cut;
        EXPECT_EQ(1, EnabledState(pane, 12));
        EXPECT_TRUE(pane.ExecuteCommand(12));
        EXPECT_EQ(HeadingsOf(c.left), Headings());
        EXPECT_EQ(std::vector<int>{c.selected}, pane.selection);
        EXPECT_EQ(1u, mDocument->GetUndoCount());
    }
}

TEST_F(KVScenePaneTest, PastedScenesFollowTheLastSelectedSceneAndAreSelected) {
    MakeScenes(4);
    FactoryPane pane(mScript.get());
    // Scenes 2 and 3 are copied, then scene 1 alone is selected, so the copies go in at 2 and 3
    // and push the originals to 4 and 5. The selection checked below is therefore that of the
    // copies.
    pane.selection = {2, 3};
    pane.ExecuteCommand(13);
    pane.selection = {1};
    EXPECT_EQ(1, EnabledState(pane, 14));
    EXPECT_TRUE(pane.ExecuteCommand(14));
    EXPECT_EQ(HeadingsOf({1, 2, 3, 4, 3, 4}), Headings());
    EXPECT_EQ((std::vector<int>{2, 3}), pane.selection);
    // Nothing selected: paste is off unless the script has no scene, whose text they then start.
    pane.selection.clear();
    EXPECT_EQ(0, EnabledState(pane, 14));
    // The pane and the clipboard carry over from the first half, still with an empty selection, so
    // the lack of scenes is the only thing that turns paste on.
    MakeScenes(0);
    EXPECT_EQ(1, EnabledState(pane, 14));
    EXPECT_TRUE(pane.ExecuteCommand(14));
    EXPECT_EQ(HeadingsOf({3, 4}), Headings());
    EXPECT_EQ((std::vector<int>{0, 1}), pane.selection);
    // An empty clipboard: off.
    mClipboard->data.clear();
    // A scene is selected so that the empty clipboard is the only possible reason for paste being
    // off.
    pane.selection = {0};
    EXPECT_EQ(0, EnabledState(pane, 14));
}

TEST_F(KVScenePaneTest, TheFactoryAnswersEachIdAsTheScenePanesDo) {
    MakeScenes(3);
    FactoryPane pane(mScript.get());
    pane.selection = {1};
    struct Case {
        int id;
        int enabled;
        bool executes;
    };
    // Always disabled (and answering true, doing nothing); font on but left to the window;
    // an id no command takes leaves the item alone and answers false.
    const Case cases[] = {{1400, 0, true},   {-9371650, 0, true}, {2505, 0, true},
                          {50001, 1, false}, {16, 1, true},       {4242, -1, false}};
    for (const Case& c : cases) {
        // The two answers are independent: id 50001 is enabled yet not executed, while 1400 is
        // disabled yet reported as executed.
        EXPECT_EQ(c.enabled, EnabledState(pane, c.id)) << c.id;
        EXPECT_EQ(c.executes, pane.ExecuteCommand(c.id)) << c.id;
    }
    EXPECT_EQ(HeadingsOf({1, 2, 3}), Headings());
    int count = 0;
    // Walks every id from -20000000 to 40000, wide enough to take in large negative ids such as
    // -9371650. Adding or dropping an always disabled id within these bounds means changing the
    // total of 101; an id outside them is not counted.
    for (int id = -20000000; id <= 40000; ++id)
        if (KVScenePaneCommandFactory::IsAlwaysDisabled(id)) ++count;
    EXPECT_EQ(101, count);
}

TEST_F(KVScenePaneTest, NothingOfASecuredScriptCanBeChanged) {
    MakeScenes(3);
    mClipboard->data.clear();
    FactoryPane pane(mScript.get());
    pane.selection = {0};
    // The copy is made before the text is secured, so the clipboard is filled and paste can only
    // be off because of the securing.
    pane.ExecuteCommand(13);
    mScript->GetText()->SetReadOnly(true);
    for (int id : {12, 13, 14, 15, 16, 50001, 1701, 1211, 1424, 1436, 1442}) {
        EXPECT_EQ(0, EnabledState(pane, id)) << id;
        // A disabled command still answers true, as one that was handled, although it does
        // nothing. Id 13, which copied a moment ago, is refused here too.
        EXPECT_TRUE(pane.ExecuteCommand(id)) << id;
    }
    // These calls go straight to the pane and past the factory, so disabling the commands is not
    // enough: the pane has to check for a secured text itself. Drop index 3 would otherwise be a
    // valid move of the first scene to the end.
    pane.SetSceneColor(KVColor::Red);
    pane.InsertNewScene();
    pane.dropIndex = 3;
    const std::unique_ptr<KVSceneCopyScrap> scrap = ScrapOf({0});
    EXPECT_FALSE(pane.PasteScenes(*scrap, KVScenePane::DropSource::kThisScript));
    EXPECT_EQ(HeadingsOf({1, 2, 3}), Headings());
    EXPECT_EQ(KVColor::None, mScript->GetScene(0).GetColor().GetColor());
    EXPECT_EQ(0u, mDocument->GetUndoCount());
}

// Insert Non-Speaking Character works on the one selected scene: it proposes a new character's
// name, refuses blank names and names already there (each with an alert, the question staying
// open), and stores the trimmed name in capitals as one undo step.
TEST_F(KVScenePaneTest, ANonSpeakingCharacterIsAddedToTheOneSelectedScene) {
    MakeScenes(3);
    FactoryPane pane(mScript.get());
    // The command needs exactly one selected scene: none and two both turn it off.
    for (const auto& [selection, enabled] :
         std::vector<std::pair<std::vector<int>, int>>{{{}, 0}, {{0, 1}, 0}, {{1}, 1}}) {
        pane.selection = selection;
        EXPECT_EQ(enabled, EnabledState(pane, 1211)) << selection.size();
    }
    std::vector<std::string> alerts;
    const KVDialogUtils::Presenter presenter =
        KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
            alerts.push_back(request.message);
            return 0;
        });
    std::vector<KVStringQuestion> asked;
    std::vector<std::string> tried;
    // Offers each entry to the filter in turn, as a dialog kept open would, and confirms the first taken.
    std::vector<std::string> entries{"   ", "  extra \t"};
    const KVDialogUtils::StringAsker asker =
        KVDialogUtils::SetStringAsker([&](const KVStringQuestion& question) {
            asked.push_back(question);
            for (const std::string& entry : entries)
                if (question.filter(entry)) return std::optional<std::string>(entry);
            // When the filter takes none of the entries the question ends without an answer, as if
            // it had been cancelled.
            return std::optional<std::string>();
        });
    pane.selection = {1};
    EXPECT_TRUE(pane.ExecuteCommand(1211));
    ASSERT_EQ(1u, asked.size());
    EXPECT_EQ("Insert Non-Speaking Character", asked[0].title);
    EXPECT_EQ("Non-speaking character name:", asked[0].prompt);
    EXPECT_EQ("NEW CHARACTER", asked[0].initialValue);
    EXPECT_EQ(std::vector<std::string>{"Non-speaking characters cannot have blank names"}, alerts);
    EXPECT_TRUE(mScript->GetScene(1).GetNonSpeakingCast().Contains("EXTRA"));
    EXPECT_FALSE(mScript->GetScene(0).GetNonSpeakingCast().Contains("EXTRA"));
    EXPECT_EQ(1u, mDocument->GetUndoCount());

    // The same name again is refused, and nothing more is stored.
    alerts.clear();
    // The mixed case entry is refused against the stored EXTRA, so names are compared in capitals.
    // The command still answers true although it adds no step.
    entries = {"Extra"};
    EXPECT_TRUE(pane.ExecuteCommand(1211));
    EXPECT_EQ(std::vector<std::string>{"EXTRA is already in the scene"}, alerts);
    EXPECT_EQ(1u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_FALSE(mScript->GetScene(1).GetNonSpeakingCast().Contains("EXTRA"));
    KVDialogUtils::SetStringAsker(asker);
    KVDialogUtils::SetPresenter(presenter);
}

TEST_F(KVScenePaneTest, ColourIdsColourEverySelectedSceneInOneStepAndCustomAsksThePanel) {
    MakeScenes(3);
    FactoryPane pane(mScript.get(), KVScenePane::kScriptTextCards);
    // Scenes 0 and 2 are not adjacent, so a single undo step has to cover separate places in the
    // script.
    pane.selection = {0, 2};
    EXPECT_TRUE(pane.ExecuteCommand(1426));
    EXPECT_EQ(KVColor::Red, mScript->GetScene(0).GetColor().GetColor());
    EXPECT_EQ(KVColor::Red, mScript->GetScene(2).GetColor().GetColor());
    EXPECT_EQ(1u, mDocument->GetUndoCount());
    EXPECT_TRUE(pane.ExecuteCommand(1424));
    EXPECT_EQ(KVColor::None, mScript->GetScene(0).GetColor().GetColor());
    EXPECT_EQ(2u, mDocument->GetUndoCount());
    mDocument->Undo();
    EXPECT_EQ(KVColor::Red, mScript->GetScene(0).GetColor().GetColor());
    EXPECT_EQ(KVColor::Red, mScript->GetScene(2).GetColor().GetColor());
    mDocument->Redo();
    EXPECT_EQ(KVColor::None, mScript->GetScene(2).GetColor().GetColor());
    // The panel answers nothing: nothing changes; then a colour.
    pane.log.clear();
    // No colour has been picked yet, so the panel is asked, which the log shows, but no third undo
    // step is made.
    EXPECT_TRUE(pane.ExecuteCommand(1442));
    EXPECT_EQ(2u, mDocument->GetUndoCount());
    EXPECT_EQ(std::vector<std::string>{"pick colour"}, pane.log);
    pane.picked = KVColor(0x1000, 0x2000, 0x3000);
    EXPECT_TRUE(pane.ExecuteCommand(1442));
    EXPECT_EQ(pane.picked, mScript->GetScene(2).GetColor().GetColor());
    // Six events for three colour changes, an undo and a redo: the panel that returned nothing is
    // counted as well.
    EXPECT_EQ((std::vector<std::string>{"ChangeScriptColor", "ChangeScriptColor", "Undo", "Redo",
                                        "ChangeScriptColor", "ChangeScriptColor"}),
              mEvents);
    // The menu: None to Gray, then Custom...; marked only for a single selection.
    KVContextMenuItem::ItemList items;
    pane.selection = {0};
    mScript->GetScene(0).SetColor(KVColor::Green);
    pane.AddColorMenuItems(items);
    // Thirteen colours, ids 1424 to 1436, and Custom... make 14. Scene 0 is the only one selected
    // and is green, so the item for green, at index 6, carries the mark.
    ASSERT_EQ(14u, items.size());
    EXPECT_EQ(1424, items.front()->commandID);
    EXPECT_EQ(1442, items.back()->commandID);
    EXPECT_TRUE(items[6]->marked);
    EXPECT_EQ(KVColor::Green, KVSceneColorCommand::GetColorForCommand(items[6]->commandID));
}

// The ids between Gray and Custom... are the window's (the navigator, collaboration, the story
// map): the pane answers none of them, so their menu items reach the window (before, the story
// map's item with a card selected opened the colour panel).
TEST_F(KVScenePaneTest, TheIdsBetweenGrayAndCustomAreNotColours) {
    MakeScenes(2);
    FactoryPane pane(mScript.get());
    pane.selection = {0};
    for (const int id : {1437, 1438, 1439, 1440, 1441}) {
        EXPECT_FALSE(KVScenePane::IsColorCommand(id)) << id;
        pane.log.clear();
        // The item must stay untouched at -1, not merely disabled: a 0 would mean that the pane
        // had answered for an id that belongs to the window.
        EXPECT_EQ(-1, EnabledState(pane, id)) << id;
        EXPECT_FALSE(pane.ExecuteCommand(id)) << id;
        EXPECT_TRUE(pane.log.empty()) << id;
    }
    // The colour ids are not one unbroken range. A plain check from 1424 to 1442 would pass these
    // four but also take in the five ids above.
    for (const int id : {1424, 1430, 1436, 1442}) EXPECT_TRUE(KVScenePane::IsColorCommand(id)) << id;
    EXPECT_EQ(0u, mDocument->GetUndoCount());
    EXPECT_TRUE(mEvents.empty());
}

// The outline's menu titles by their numeric resources.
class FieldTitleFactory : public KVStringResourceFactory {
public:
    // A string resource whose text is its own id, so a test can tell which resource a title came
    // from without real strings.
    class Title : public KVStringResourceImp {
    public:
        using KVStringResourceImp::KVStringResourceImp;
        std::string GetString() const override { return "title " + std::to_string(GetID()); }
    };
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        return std::make_unique<Title>(id);
    }
};

TEST_F(KVScenePaneTest, TheOutlineTogglesItsFieldsAndKeepsTheTopSceneInView) {
    // The factory is shared by the whole process, so it is installed before any title is asked for
    // and reset at the end of the test.
    KVStringResourceFactory::SetInstance(std::make_unique<FieldTitleFactory>());
    MakeScenes(3);
    TestOutlinePane pane(mScript.get());
    // The row at the top before the toggle. Hiding a field changes the height of the rows, so the
    // pane has to lay them out first and then reveal this scene; the log below checks that order.
    pane.firstVisible = 2;
    // 4 and 0 lie just outside the outline's fields and give an empty title.
    EXPECT_EQ("", pane.GetFieldMenuTitle(4));
    EXPECT_EQ("", pane.GetFieldMenuTitle(0));
    EXPECT_TRUE(pane.ExecuteCommand(1707));
    EXPECT_FALSE(pane.IsSummaryShown());
    EXPECT_EQ((std::vector<std::string>{"relayout", "reveal 2"}), pane.log);
    EXPECT_TRUE(pane.ExecuteCommand(1708));
    EXPECT_TRUE(pane.ExecuteCommand(1709));
    EXPECT_FALSE(pane.IsActionShown());
    EXPECT_FALSE(pane.IsTitleShown());
    EXPECT_EQ((std::vector<std::string>{"HideShowSceneViewSummary", "HideShowSceneViewAction",
                                        "HideShowSceneViewTitle"}),
              mEvents);
    const KVContextMenuItem::ItemList menu = pane.BuildContextMenu();
    ASSERT_EQ(21u, menu.size());  // 7 entries, 13 colours, Custom...
    // The menu lists the fields as action, title, summary, which is not the order of their ids:
    // 1707 comes last.
    EXPECT_EQ(1708, menu[0]->commandID);
    EXPECT_EQ(1709, menu[1]->commandID);
    EXPECT_EQ(1707, menu[2]->commandID);
    EXPECT_EQ("seperator", menu[3]->extra1);
    EXPECT_EQ("Insert New Scene  ", menu[4]->title);
    EXPECT_EQ("Insert Non-Speaking Character  ", menu[5]->title);
    EXPECT_EQ("", menu[6]->extra1);
    EXPECT_EQ(1424, menu[7]->commandID);
    // Every field hidden: each item offers to show its field again.
    EXPECT_EQ("title 42844", menu[0]->title);
    EXPECT_EQ("title 42840", menu[1]->title);
    EXPECT_EQ("title 42842", menu[2]->title);
    // Showing the title again swaps its caption from resource 42840 to 42841, so the text follows
    // the field's current state.
    pane.SetTitleShown(true);
    EXPECT_EQ("title 42841", pane.GetFieldMenuTitle(KVOutlinePane::kTitleField));
    KVStringResourceFactory::Reset();
}

}  // namespace
