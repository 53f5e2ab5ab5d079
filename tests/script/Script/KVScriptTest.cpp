/*
 * Drives a script mostly by posting notifications and checks what it posts and rebuilds in answer.
 * Work happens at three moments: at once when a notification arrives, in FlushDeferred() for the
 * idle scene rebuild, and in Perform() for the periodic cast-list run and navigator refresh. A
 * text change opens a pending range, the flush closes it and Perform() consumes it, so the order
 * of these calls decides the result. Recorders hold the names and senders posted, while
 * mSceneCalls lists the rebuilds in order and is cleared between steps. Destruction and failed
 * construction must leave no deferred post or registration behind.
 */
#include "script/Script/KVScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCDocument;
using ScriptTesting::SCNotificationRecorder;
using ScriptTesting::SCOpenScriptFixture;
using Strings = std::vector<std::string>;

class KVScriptTest : public SCOpenScriptFixture {
protected:
    // The script tells its own text and document from others by the sender, so posts in these
    // tests must carry the right one; a post with another text's sender takes a different path.
    const void* ScriptSender() const { return mScript->GetSubjectSender(); }
    const void* TextSender() const { return mText->GetSubjectSender(); }
    // Gives the text 600 characters so that selections can sit anywhere below that.
    void FillText() { mText->SetText(KVString(std::string(600, 'x')), KVRangeSpec(0, 0)); }
    // An empty range, that is a caret: its offset is what the script takes as the start or end of
    // the touched range.
    void Select(int offset) {
        mText->SetSelection(KVRangeSpec(offset, offset), KVFolioText::CaretDisplay::kHidden);
    }
};

TEST_F(KVScriptTest, TextChangesPostOneDeferredRebuildThatPostsScriptChanged) {
    SCNotificationRecorder recorder({KVScript::kBuildSceneListAtIdle, KVScript::kScriptChanged});
    // Three different names, one after the other without a flush, must still lead to a single
    // rebuild request.
    for (const char* name :
         {KVFolioText::kTextChanged, KVScript::kSceneNumbersChanged, KVScript::kCharacterContinuedChanged})
        Post(name, TextSender());
    // The scenes are marked stale at once, but nothing is posted until the deferred queue is
    // flushed.
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_TRUE(mScript->AreScenesStale());
    FlushDeferred();
    // The rebuild posts from inside the delivery of the request: the recorder may hear either first.
    EXPECT_EQ(1, recorder.Count(KVScript::kBuildSceneListAtIdle));
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptChanged));
    // Compares senders only, which works whichever name came first because both posts come from
    // the script.
    EXPECT_EQ((std::vector<const void*>{ScriptSender(), ScriptSender()}), recorder.senders);
    EXPECT_FALSE(mScript->AreScenesStale());
    EXPECT_EQ(Strings{"rebuild"}, *mSceneCalls);
}

TEST_F(KVScriptTest, AnotherTextsChangeOnlyAsksForANavigatorRefresh) {
    // Has a sender of its own, so its change must not request a rebuild of this script's scenes.
    KVFolioText other;
    SCNotificationRecorder recorder({KVScript::kBuildSceneListAtIdle});
    Post(KVFolioText::kTextChanged, other.GetSubjectSender());
    FlushDeferred();
    EXPECT_TRUE(recorder.names.empty());
}

TEST_F(KVScriptTest, ScriptIsLoadedIsPostedOnceAndEveryFinishUpdatesTheScenes) {
    SCNotificationRecorder recorder({KVScript::kScriptIsLoaded, KVScript::kScriptChanged});
    Post(KVScript::kDocumentBeingOpened, mDocument);
    EXPECT_TRUE(mScript->IsLoading());
    Post(KVScript::kDocumentFinishedOpening, mDocument);
    EXPECT_FALSE(mScript->IsLoading());
    EXPECT_TRUE(mScript->IsLoaded());
    // Gives the second finish stale scenes to bring up to date. It then posts kScriptChanged
    // again, but not kScriptIsLoaded.
    mScript->MarkScenesStale();
    Post(KVScript::kDocumentBeingOpened, mDocument);
    Post(KVScript::kDocumentFinishedOpening, mDocument);
    EXPECT_EQ((Strings{KVScript::kScriptIsLoaded, KVScript::kScriptChanged, KVScript::kScriptChanged}),
              recorder.names);
    EXPECT_EQ(1, recorder.Count(KVScript::kScriptIsLoaded));
}

TEST_F(KVScriptTest, AnotherDocumentsOpeningLeavesTheScriptAlone) {
    SCDocument otherDocument;
    SCNotificationRecorder recorder({KVScript::kScriptIsLoaded, KVScript::kScriptChanged});
    // A null sender is treated like a foreign document, not as a match for this one.
    for (const void* sender : {static_cast<const void*>(&otherDocument), static_cast<const void*>(nullptr)}) {
        Post(KVScript::kDocumentBeingOpened, sender);
        EXPECT_FALSE(mScript->IsLoading());
        Post(KVScript::kDocumentFinishedOpening, sender);
    }
    EXPECT_FALSE(mScript->IsLoaded());
    EXPECT_TRUE(recorder.names.empty());
    // The finish that was not for this script hasn't brought its scenes up to date either.
    EXPECT_TRUE(mScript->AreScenesStale());
}

TEST_F(KVScriptTest, DestructionPostsScriptDestroyedAndWithdrawsTheWaitingRebuild) {
    SCNotificationRecorder recorder({KVScript::kScriptDestroyed, KVScript::kBuildSceneListAtIdle});
    Post(KVFolioText::kTextChanged, TextSender());
    // Shows that the rebuild request really is waiting; without this the check after the reset
    // would prove nothing.
    EXPECT_TRUE(KVNotificationCenter::GetInstance().IsReady());
    // Read before the reset, as mScript is null afterwards. The address is only compared, never
    // followed.
    const void* sender = ScriptSender();
    mScript.reset();
    EXPECT_EQ(Strings{KVScript::kScriptDestroyed}, recorder.names);
    EXPECT_EQ(std::vector<const void*>{sender}, recorder.senders);
    // The request was withdrawn during destruction, and the flush that follows confirms that
    // nothing arrives late.
    EXPECT_FALSE(KVNotificationCenter::GetInstance().IsReady());
    FlushDeferred();
    EXPECT_EQ(1u, recorder.names.size());
}

TEST_F(KVScriptTest, TheNavigatorIsRefreshedOnlyAfterANotificationOtherThanTheOpeningOnes) {
    SCNotificationRecorder recorder({KVScript::kGeneralRefreshNavigator});
    Post(KVScript::kDocumentBeingOpened, mDocument);
    Post(KVScript::kDocumentFinishedOpening, mDocument);
    // This run still does the new script's cast-list work but posts no refresh, since just the two
    // opening notifications have come in.
    mScript->Perform();
    EXPECT_TRUE(recorder.names.empty());
    mSceneCalls->clear();
    // The cast lists are rebuilt right away, inside the post; the navigator refresh waits for
    // Perform().
    Post(KVScript::kCastListSortOrderChanged, ScriptSender());
    EXPECT_TRUE(mScript->IsReady());
    EXPECT_EQ(Strings{"cast lists: all"}, *mSceneCalls);
    // The first call posts the refresh and clears the wish for it, so the second has nothing to
    // post.
    mScript->Perform();
    mScript->Perform();
    EXPECT_EQ(Strings{KVScript::kGeneralRefreshNavigator}, recorder.names);
    EXPECT_FALSE(mScript->IsReady());
}

TEST_F(KVScriptTest, ANewScriptRebuildsEveryCastListOnItsFirstRun) {
    // A new script is ready without any change, because it starts with every scene pending.
    EXPECT_TRUE(mScript->IsReady());
    mScript->Perform();
    mScript->Perform();
    // The scene list, not yet gathered, is brought up to date before the cast lists are read
    // from its scenes.
    EXPECT_EQ((Strings{"rebuild", "cast lists: all"}), *mSceneCalls);
    // The run has used up the initial "every scene" state, which is why the second Perform() added
    // no call.
    EXPECT_EQ(KVScript::kNoScenes, mScript->GetPendingRange());
    EXPECT_FALSE(mScript->IsReady());
}

// A rebuild of every cast list before the periodic run (the cast-list processor's after an open,
// or a new sort order's) leaves it none to repeat: neither the new script's every scene nor a
// complete range; a range still waiting for its end stays.
TEST_F(KVScriptTest, ARebuildOfEveryCastListLeavesThePeriodicRunNoneToRepeat) {
    // Does the work of the first periodic run early and drops the pending state, so Perform()
    // finds nothing left.
    mScript->RebuildSceneCastLists();
    EXPECT_EQ(KVScript::kNoScenes, mScript->GetPendingRange());
    mScript->Perform();
    EXPECT_EQ((Strings{"rebuild", "cast lists: all"}), *mSceneCalls);

    FillText();
    FlushDeferred();
    // Brings the script to rest with no pending range, so the range built next comes from the
    // selections alone.
    mScript->Perform();
    Select(20);
    Post(KVFolioText::kTextChanged, TextSender());
    // The end is taken from the selection at the time of the flush, so the caret has to move
    // first: changed at 20, flushed at 500, pending 20-500.
    Select(500);
    FlushDeferred();
    ASSERT_EQ((KVGenericRange<int>{20, 500}), mScript->GetPendingRange());
    mScript->RebuildSceneCastLists();
    mSceneCalls->clear();
    mScript->Perform();
    EXPECT_TRUE(mSceneCalls->empty());

    // No flush follows this change, so its end is still the placeholder -2. The full rebuild keeps
    // such a range, as the edit hasn't been closed yet.
    Select(300);
    Post(KVFolioText::kTextChanged, TextSender());
    mScript->RebuildSceneCastLists();
    EXPECT_EQ((KVGenericRange<int>{300, -2}), mScript->GetPendingRange());
}

// A change records the selection start (first change since the last idle rebuild only), the
// idle rebuild the selection end, and the periodic run consumes a complete range.
struct PendingRangeCase {
    const char* label;
    // Caret offsets, each followed by a posted text change. Only the first can become the range's
    // start, as no flush happens in between.
    std::vector<int> changesAt;
    // Caret offset at the flush; without a value there is no flush and the range stays open.
    std::optional<int> idleAt;
    KVGenericRange<int> pending;
    Strings castListCalls;
};

class KVScriptPendingRangeTest : public KVScriptTest,
                                 public ::testing::WithParamInterface<PendingRangeCase> {};

TEST_P(KVScriptPendingRangeTest, ThePeriodicRunRebuildsTheTouchedScenes) {
    const PendingRangeCase& test = GetParam();
    FillText();
    // Flush and Perform() use up the filling change and the new script's initial state, so each
    // case starts at {-2, -2}.
    FlushDeferred();
    mScript->Perform();
    mSceneCalls->clear();
    for (int offset : test.changesAt) {
        Select(offset);
        Post(KVFolioText::kTextChanged, TextSender());
    }
    if (test.idleAt) {
        Select(*test.idleAt);
        FlushDeferred();
    }
    EXPECT_EQ(test.pending, mScript->GetPendingRange());
    // Removes the "rebuild" a flush may have logged, so that only the calls of the periodic run
    // are compared.
    mSceneCalls->clear();
    mScript->Perform();
    EXPECT_EQ(test.castListCalls, *mSceneCalls);
}

// An open range such as {500, -2} causes no cast-list call. In "Forward" the change at 300 is
// ignored because 20 already stands as the start. "Reversed" shows that start and end are passed
// on as recorded, 500-20, without being sorted.
INSTANTIATE_TEST_SUITE_P(
    Ranges, KVScriptPendingRangeTest,
    ::testing::Values(PendingRangeCase{"Idle", {}, std::nullopt, {-2, -2}, {}},
                      PendingRangeCase{"ChangeWithoutIdle", {500}, std::nullopt, {500, -2}, {}},
                      PendingRangeCase{"Forward", {20, 300}, 500, {20, 500}, {"cast lists: 20-500"}},
                      PendingRangeCase{"Reversed", {500}, 20, {500, 20}, {"cast lists: 500-20"}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(KVScriptTest, ARebuildRequestNamesTheCaretOffsetInItsData) {
    KVNotificationCenter::GetInstance().PostNotificationWithData(KVScript::kRebuildSceneCastList, "42",
                                                                 ScriptSender());
    KVNotificationCenter::GetInstance().PostNotificationWithData(KVScript::kRebuildSceneCastList, "none",
                                                                 ScriptSender());
    // Both requests are handled inside the post, with no flush. Data that isn't a number gives
    // offset -1 instead of an error.
    EXPECT_EQ((Strings{"cast lists at 42", "cast lists at -1"}), *mSceneCalls);
}

TEST_F(KVScriptTest, TheTargetLengthChangesOnlyToAnotherPositiveValue) {
    SCNotificationRecorder recorder({KVScript::kTargetScriptLengthChanged});
    // 0 and -5 aren't positive and 120 is already the current value. The setter returns the length
    // in force, so a refused value shows up as 120.
    for (int ignored : {0, -5, 120}) EXPECT_EQ(120, mScript->SetTargetScriptLength(ignored));
    EXPECT_TRUE(recorder.names.empty());
    EXPECT_EQ(90, mScript->SetTargetScriptLength(90));
    EXPECT_EQ(1, recorder.Count(KVScript::kTargetScriptLengthChanged));
}

TEST_F(KVScriptTest, UndoRecordsComeFromTheTextAndTheDocumentRecordsThem) {
    EXPECT_EQ(mDocument, mScript->GetUndoMgr());
    EXPECT_NE(nullptr, mScript->CreateUndoObject(KVUndoable::kNoActionID));
    // Without a document there is nothing to record undo, so the manager is null and callers have
    // to allow for that.
    EXPECT_EQ(nullptr, KVScript().GetUndoMgr());
}

// A periodic-action factory whose invokers cannot be made.
class FailingPeriodicFactory : public KVPeriodicActionFactory {
protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction&, double, Repeat) override {
        throw std::runtime_error("no timer");
    }
};

TEST_F(KVScriptTest, AFailedConstructionLeavesNoRegistrationBehind) {
    // mScript was made in the set-up, before this swap, so the failure hits only the script
    // constructed below.
    KVPeriodicActionFactory::SetInstance(std::make_unique<FailingPeriodicFactory>());
    SCDocument document;
    EXPECT_THROW(KVScript{&document}, std::runtime_error);
    // The factory is shared by the whole process; it is put back before anything else could ask it
    // for a timer.
    KVPeriodicActionFactory::Reset();
    // A registration left behind would call into the destroyed script.
    Post(KVScript::kDocumentBeingOpened, &document);
    Post(KVScript::kDocumentFinishedOpening, &document);
    // The notes' manager, whose timer is what failed, had registered for these before it threw.
    for (const char* name :
         {KVScriptNoteMgr::kUndoOccurred, KVScript::kScriptChanged, KVScriptNoteMgr::kActiveDocumentChanged})
        Post(name, nullptr);
}

}  // namespace
