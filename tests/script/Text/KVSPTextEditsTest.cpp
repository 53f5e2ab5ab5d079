#include "script/Text/KVSPTextEdits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCOpenScriptFixture;
using Stage = KVSPTextEditPublisher::Stage;

// Writes its name and each edit it hears into a shared log, then runs its reaction.
class Recorder final : public KVSPTextEditSubscriber {
public:
    Recorder(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
    void TextEdited(const KVSPTextEdit& edit) override {
        mLog.push_back(mName + " " + std::to_string(edit.position) + " " + std::to_string(edit.delta));
        mEdits.push_back(edit);
        if (mReaction) mReaction(edit);
    }
    std::vector<KVSPTextEdit> mEdits;
    std::function<void(const KVSPTextEdit&)> mReaction;

private:
    std::string mName;
    std::vector<std::string>& mLog;
};

TEST(KVSPTextEditTest, TheChangedRangeIsTheInsertedUnitsOrTheEmptyPlaceOfTheRemovedOnes) {
    struct Case {
        KVSPTextEdit edit;
        KVGenericRange<int> changed;
        int removedEnd;
    };
    for (const Case& c : {Case{{4, 3}, {4, 7}, 4}, Case{{4, -3}, {4, 4}, 7}, Case{{0, 1}, {0, 1}, 0}}) {
        SCOPED_TRACE(std::to_string(c.edit.position) + " " + std::to_string(c.edit.delta));
        EXPECT_EQ(c.changed, c.edit.GetChangedRange());
        EXPECT_EQ(c.removedEnd, c.edit.GetRemovedEnd());
    }
}

class KVSPTextEditPublisherTest : public ::testing::Test {
protected:
    std::vector<std::string> mLog;
    KVSPTextEditPublisher mPublisher;
};

TEST_F(KVSPTextEditPublisherTest, SubscribersHearEachEditByStageThenInTheOrderTheySubscribed) {
    Recorder marks("marks", mLog), scenes("scenes", mLog), positionsA("positions A", mLog),
        positionsB("positions B", mLog), text("text", mLog);
    mPublisher.Subscribe(marks, Stage::kMarks);
    mPublisher.Subscribe(positionsA, Stage::kPositions);
    mPublisher.Subscribe(scenes, Stage::kScenes);
    mPublisher.Subscribe(positionsB, Stage::kPositions);
    mPublisher.Subscribe(text, Stage::kText);
    mPublisher.Publish({12, -2});
    EXPECT_EQ((std::vector<std::string>{"scenes 12 -2", "text 12 -2", "positions A 12 -2",
                                        "positions B 12 -2", "marks 12 -2"}),
              mLog);
}

TEST_F(KVSPTextEditPublisherTest, SubscribingAgainMovesTheSubscriberAndUnsubscribingEndsItsEdits) {
    Recorder first("first", mLog), second("second", mLog);
    mPublisher.Subscribe(first, Stage::kText);
    mPublisher.Subscribe(second, Stage::kText);
    mPublisher.Subscribe(first, Stage::kText);
    mPublisher.Publish({1, 1});
    mPublisher.Unsubscribe(second);
    mPublisher.Unsubscribe(second);  // not subscribed: nothing
    mPublisher.Publish({2, 1});
    EXPECT_EQ((std::vector<std::string>{"second 1 1", "first 1 1", "first 2 1"}), mLog);
    EXPECT_TRUE(mPublisher.IsSubscribed(first));
    EXPECT_FALSE(mPublisher.IsSubscribed(second));
}

// A reaction that changes the subscribers changes who hears the next edit, not this one: one
// unsubscribed by an earlier reaction is not told (it may be gone), one subscribed is told later.
TEST_F(KVSPTextEditPublisherTest, AReactionThatChangesTheSubscribersTakesEffectFromTheNextEdit) {
    Recorder first("first", mLog), second("second", mLog);
    auto late = std::make_unique<Recorder>("late", mLog);
    first.mReaction = [&](const KVSPTextEdit&) {
        mPublisher.Unsubscribe(second);
        mPublisher.Subscribe(*late, Stage::kMarks);
    };
    mPublisher.Subscribe(first, Stage::kScenes);
    mPublisher.Subscribe(second, Stage::kMarks);
    mPublisher.Publish({3, 1});
    first.mReaction = nullptr;
    mPublisher.Publish({4, 1});
    EXPECT_EQ((std::vector<std::string>{"first 3 1", "first 4 1", "late 4 1"}), mLog);
}

// The screenplay text tells each edit of its characters once, as the engine reported it, to the
// parts subscribed: the script first, and the edit generation counts the edit after all heard it.
class KVSPTextEditsTest : public SCOpenScriptFixture {};

TEST_F(KVSPTextEditsTest, EveryEditReachesTheSubscribersOnceBeforeTheGenerationCountsIt) {
    std::vector<std::string> log;
    Recorder first("first", log), last("last", log);
    std::vector<std::uint64_t> generations;
    first.mReaction = [&](const KVSPTextEdit&) { generations.push_back(mText->GetEditGeneration()); };
    mText->GetEditPublisher().Subscribe(first, Stage::kScenes);
    mText->GetEditPublisher().Subscribe(last, Stage::kMarks);
    const std::uint64_t before = mText->GetEditGeneration();
    mText->SetText(KVString("She waits."), KVRangeSpec(0, 0));
    mText->DeleteText(KVRangeSpec(3, 9));
    mText->GetEditPublisher().Unsubscribe(first);
    mText->GetEditPublisher().Unsubscribe(last);
    EXPECT_EQ((std::vector<KVSPTextEdit>{{0, 10}, {3, -6}}), first.mEdits);
    EXPECT_EQ(first.mEdits, last.mEdits);
    EXPECT_EQ((std::vector<std::uint64_t>{before, before + 1}), generations);
    EXPECT_EQ(before + 2, mText->GetEditGeneration());
}

// The script subscribes itself and its deleted-text runs when it is made and leaves the text
// when it goes: a view that keeps the text beyond the script edits it without reaching back.
TEST_F(KVSPTextEditsTest, TheScriptAndItsDeletionRunsFollowTheTextWhileTheScriptLives) {
    KVDeletionMgr* deletions = &mScript->GetDeletionMgr();
    EXPECT_TRUE(mText->GetEditPublisher().IsSubscribed(*mScript));
    EXPECT_TRUE(mText->GetEditPublisher().IsSubscribed(*deletions));
    mText->SetText(KVString("abc"), KVRangeSpec(0, 0));
    deletions->AddDeletionRun(1, 2);
    mText->SetText(KVString("xy"), KVRangeSpec(0, 0));
    ASSERT_EQ(1u, deletions->GetDeletionRuns().size());
    EXPECT_EQ(4, deletions->GetDeletionRuns().front().GetPosition());
    const std::shared_ptr<KVSPText> kept = mScript->GetTextShared();
    mScript.reset();
    mText = nullptr;
    // Told to the script's parts, the edit would reach freed memory (the sanitizer build sees it).
    kept->SetText(KVString("d"), KVRangeSpec(0, 0));
    EXPECT_EQ(6, kept->GetTextLength());
}

}  // namespace
