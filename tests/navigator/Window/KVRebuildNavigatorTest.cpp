// The navigator's rebuild: which notifications become which buffered message, collapsing by rank,
// the skip after a script-note selection, busy gating, purging and delivery per timer pass.

#include "navigator/Window/KVRebuildNavigator.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVEvent.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVManualClockScope.h"

using namespace NavigatorTesting;

namespace {

// Invokers that fire only when a test fires them: the clock of these tests.
class HandFiredFactory : public KVPeriodicActionFactory {
public:
    std::vector<double> intervals;

protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                           Repeat) override {
        intervals.push_back(intervalSeconds);
        return std::make_unique<KVPeriodicActionInvoker>(action);
    }
};

const std::vector<std::string> kBufferedNames = {
    "Buffered Text Changed Message",     "Buffered Script Changed Message",
    "Buffered Selection Change Message", "Buffered Selected Scene Changed Message",
    "Buffered Document was Paginated",   "Buffered Refresh Navigator Message",
    "Buffered Board Zoom was Changed",
};

class RebuildNavigatorTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // The writer has typed nothing: keys an earlier test typed a moment ago would hold every
        // rebuild back as typing.
        KVEvent::SetLastEventRecord({});
        auto factory = std::make_unique<HandFiredFactory>();
        mFactory = factory.get();
        KVPeriodicActionFactory::SetInstance(std::move(factory));
        mScript->UpdateSceneList();
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mRebuild = std::make_unique<KVRebuildNavigator>();
        mRecorder = std::make_unique<ScriptTesting::SCNotificationRecorder>(kBufferedNames);
    }
    void TearDown() override {
        mRecorder.reset();
        mRebuild.reset();
        mActive.reset();
        mPane.reset();
        KVPeriodicActionFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    // Posts one notification named by a short code: "T" text changed (front text), "S" script
    // changed (front script), "t" text changed by another text, "N" script note selected,
    // "L" selection, "C" selected scene, "P" paginated (front text), "R" general refresh,
    // "Z" board zoom, "X" subject of the front text destroyed, "D" document closed (no sender).
    void Post(char code) {
        KVNotificationCenter& center = KVNotificationCenter::GetInstance();
        const void* text = mText->GetSubjectSender();
        switch (code) {
            case 'T':
                center.PostNotification("Text Changed", text);
                break;
            case 'S':
                center.PostNotification("Script Changed", mScript->GetSubjectSender());
                break;
            case 't':
                center.PostNotification("Text Changed", &mOther);
                break;
            case 'N':
                center.PostNotification("Select ScriptNote");
                break;
            case 'L':
                center.PostNotification("Selection Did Change", text);
                break;
            case 'C':
                center.PostNotification("selected scene changed", text);
                break;
            case 'P':
                center.PostNotification("Document was Paginated", text);
                break;
            case 'R':
                center.PostNotification("General Refresh Navigator", text);
                break;
            case 'Z':
                center.PostNotification("Board Zoom Changed");
                break;
            case 'X':
                center.PostNotification("Subject was destroyed", text);
                break;
            case 'D':
                center.PostNotification("document closed");
                break;
            default:
                FAIL() << code;
        }
    }
    // The script's own idle work after a change: its scene list and its navigator refresh.
    void SettleScript() {
        mScript->UpdateSceneList();
        if (mScript->IsNavigatorRefreshPending()) mScript->Perform();
    }
    // Lets the script settle, then fires the timer until nothing waits; answers what was
    // delivered.
    std::vector<std::string> Deliver() {
        SettleScript();
        for (int pass = 0; pass < 10 && mRebuild->IsReady(); ++pass) mRebuild->GetInvoker()->Fire();
        return mRecorder->names;
    }

    HandFiredFactory* mFactory = nullptr;
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    kvtest::LastEventScope mLastEvent;  // put back after the test
    std::unique_ptr<KVRebuildNavigator> mRebuild;
    std::unique_ptr<ScriptTesting::SCNotificationRecorder> mRecorder;
    int mOther = 0;
};

TEST_F(RebuildNavigatorTest, RunsFourTimesASecond) {
    ASSERT_EQ(mFactory->intervals.size(), 1u);
    EXPECT_DOUBLE_EQ(mFactory->intervals[0], 0.25);
}

struct QueueCase {
    const char* posts;
    // What waits afterwards: at most one message.
    std::vector<std::string> delivered;
};

TEST_F(RebuildNavigatorTest, BurstsCollapseIntoOneMessageOfTheHighestRank) {
    const std::vector<QueueCase> cases = {
        {"TTTTT", {"Buffered Text Changed Message"}},
        {"TL", {"Buffered Text Changed Message"}},
        {"LS", {"Buffered Script Changed Message"}},
        {"RZ", {"Buffered Board Zoom was Changed"}},
        {"CL", {"Buffered Selection Change Message"}},
        {"NT", {}},
        {"NTT", {"Buffered Text Changed Message"}},
        {"NP", {}},
        {"NPT", {}},
        {"t", {}},
        {"TX", {}},
        {"LD", {}},
        {"PR", {"Buffered Refresh Navigator Message"}},
    };
    for (const QueueCase& c : cases) {
        SCOPED_TRACE(c.posts);
        mRebuild = std::make_unique<KVRebuildNavigator>();
        mRecorder->names.clear();
        for (const char* code = c.posts; *code; ++code) Post(*code);
        const std::list<std::string> waiting = mRebuild->GetWaitingNames();
        EXPECT_EQ(std::vector<std::string>(waiting.begin(), waiting.end()), c.delivered);
    }
}

// A key paginates many blocks, each telling of it: the notices after the first leave the queue
// as the first left it, over seeded random sequences of every kind of notification.
TEST_F(RebuildNavigatorTest, RepeatedPaginationNoticesLeaveTheQueueAsOneDoes) {
    const std::string codes = "TSTtNLCPRZXD";
    std::mt19937 random(4711);
    for (int sequence = 0; sequence < 200; ++sequence) {
        std::string posts;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) posts += codes[random() % codes.size()];
        std::list<std::string> queues[2];
        for (int repeats : {1, 4}) {
            mRebuild = std::make_unique<KVRebuildNavigator>();
            for (const char code : posts)
                for (int i = 0; i < (code == 'P' ? repeats : 1); ++i) Post(code);
            queues[repeats == 1 ? 0 : 1] = mRebuild->GetWaitingNames();
        }
        EXPECT_EQ(queues[0], queues[1]) << posts;
    }
}

TEST_F(RebuildNavigatorTest, TheBufferedMessageCarriesTheCausingSender) {
    Post('C');
    Deliver();
    ASSERT_EQ(mRecorder->senders.size(), 1u);
    EXPECT_EQ(mRecorder->senders[0], mText->GetSubjectSender());
}

TEST_F(RebuildNavigatorTest, WithoutAScreenplayInFrontOnlyTheSenderFreeChangesAreQueued) {
    mPane->SetScript(nullptr);
    for (const char code : std::string("TSP")) Post(code);
    EXPECT_TRUE(mRebuild->GetWaitingNames().empty());
    Post('Z');
    mRebuild->GetInvoker()->Fire();
    EXPECT_EQ(mRecorder->names, (std::vector<std::string>{"Buffered Board Zoom was Changed"}));
}

TEST_F(RebuildNavigatorTest, NothingIsDeliveredWhileTheFrontScriptIsBusyThenTheLatest) {
    Post('L');
    mScript->MarkScenesStale();
    mRebuild->GetInvoker()->Fire();
    Post('T');
    mRebuild->GetInvoker()->Fire();
    EXPECT_TRUE(mRecorder->names.empty());
    // Settling the script posts its own change, which replaces the waiting one.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"Buffered Script Changed Message"}));
}

TEST_F(RebuildNavigatorTest, OneMessageIsDeliveredPerPass) {
    Post('R');
    mRebuild->GetInvoker()->Fire();
    Post('L');
    Post('Z');  // lower rank than the waiting selection: dropped
    EXPECT_EQ(mRebuild->GetWaitingNames(), (std::list<std::string>{"Buffered Selection Change Message"}));
    mRebuild->GetInvoker()->Fire();
    EXPECT_EQ(mRecorder->names, (std::vector<std::string>{"Buffered Refresh Navigator Message",
                                                          "Buffered Selection Change Message"}));
}

// Typing a page of dialogue into the reference screenplay: while a key is held the timer passes
// deliver nothing, and one message follows once the typing stops.
TEST_F(RebuildNavigatorTest, TypingIntoTheReferenceScreenplayPostsNoRebuildUntilItStops) {
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(1));
    Deliver();
    mRecorder->names.clear();
    KVKeyboardState::SetNoKeyHeldDown(false);
    const std::string word = "anyone ";
    for (int typed = 0; typed < 1800; typed += static_cast<int>(word.size())) {
        mText->TypeText(word);
        mRebuild->GetInvoker()->Fire();
    }
    EXPECT_TRUE(mRecorder->names.empty());
    EXPECT_EQ(mRebuild->GetWaitingNames().size(), 1u);
    KVKeyboardState::SetNoKeyHeldDown(true);
    KVEvent::SetLastEventClock(0);
    Deliver();
    EXPECT_EQ(mRecorder->Count("Buffered Text Changed Message") +
                  mRecorder->Count("Buffered Script Changed Message"),
              1);
}

}  // namespace
