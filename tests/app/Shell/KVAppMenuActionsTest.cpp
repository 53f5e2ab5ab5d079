// The application's menu actions: the navigator's tabs, New, and hosting or joining a
// collaboration session, whose callbacks reach the windows only on the main thread.
#include "app/Shell/KVAppMenuActions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Common/App/KVMainQueue.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVNullWindow.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVNavigator.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APDisplayMgrDoubles.h"

namespace {

// A main queue that keeps the blocks until the test runs them on its own (the main) thread.
class HeldMainQueue : public KVMainQueueDispatcher {
public:
    // May be called from any thread. The block is only stored, so a test can look at the state
    // between the submission and the run.
    void Submit(Block block) override {
        std::lock_guard lock(mMutex);
        mBlocks.push_back(std::move(block));
    }
    // Fails the test instead of waiting: the thread that would run the block is the test's own,
    // and it runs blocks only in RunHeld.
    void SubmitAndWait(Block) override { ADD_FAILURE() << "nothing here waits for the main thread"; }
    bool IsMainThread() const override { return std::this_thread::get_id() == mMainThread; }

    // Runs the held blocks in order; answers how many ran.
    int RunHeld() {
        std::vector<Block> blocks;
        {
            // The blocks are swapped out under the lock and run after it is released. A block that
            // submits another would otherwise lock a mutex its own thread holds; as it is, the new
            // block waits for the next RunHeld and is not in this count.
            std::lock_guard lock(mMutex);
            blocks.swap(mBlocks);
        }
        for (Block& block : blocks) block();
        return static_cast<int>(blocks.size());
    }

private:
    std::mutex mMutex;
    std::vector<Block> mBlocks;
    // The thread that builds the queue counts as the main one, so the queue has to be made on the
    // test's thread, as SetUp does.
    std::thread::id mMainThread = std::this_thread::get_id();
};

// Stands in for the application and counts requests for a new document. The actions are not handed
// this object; they have to reach it themselves.
class CountingApp : public KVKorvelApp {
public:
    int NewDocument() override { return ++newDocuments; }
    int newDocuments = 0;
};

// What the windows were asked to do, and on which thread.
struct WindowLog {
    int unsplits = 0;
    int updates = 0;
    // Sticky: the services combine into it with |=, so one call from a wrong thread stays visible
    // after later correct ones.
    bool offMainThread = false;
};

class KVAppMenuActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The actions over the navigator's own answers: the window an earlier test's program parts
        // made is put aside for the test (building its scenes pane records the cast list's state).
        KVNavigator::GetNavigator().HideWindow();
        // The fixture owns the window until TearDown hands it back, so a window from an earlier
        // test survives this one.
        mNavigatorWindow = KVNavigatorSingleton::GetNavigator().TakeWindow();
        auto queue = std::make_unique<HeldMainQueue>();
        // A plain pointer is kept because ownership moves to the dispatcher on the next line. It
        // is used until TearDown resets the dispatcher.
        mQueue = queue.get();
        KVMainQueueDispatcher::SetInstance(std::move(queue));
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
        // Alerts are recorded as "message / informative text" and answered with 0 at once, so no
        // test waits for a user. An alert without informative text ends in " / ".
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request.message + " / " + request.informativeText);
            return 0;
        });
    }
    void TearDown() override {
        // Blocks still held are run first, while the windows log, the document and the
        // collaboration double they may refer to still exist. After Reset the pointer must not be
        // used.
        mQueue->RunHeld();
        KVMainQueueDispatcher::Reset();
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        KVDialogUtils::SetPresenter(std::move(mPreviousPresenter));
        KVNavigator::GetNavigator().HideWindow();
        KVNavigatorSingleton::GetNavigator().SetWindow(std::move(mNavigatorWindow));
    }

    // Takes the calling thread as the main one, so it must be called on the test's thread. The
    // lambdas write to the fixture and may outlive the actions object, but not the fixture.
    KVAppMenuActions::WindowServices Services() {
        const std::thread::id main = std::this_thread::get_id();
        KVAppMenuActions::WindowServices services;
        // Only the front document has a window here; the address is compared, so another document
        // gets null.
        services.findWindow = [this](const KVDocument& document) -> KVWindow* {
            return &document == mDocument.get() ? &mWindow : nullptr;
        };
        services.unsplitFrontScriptWindow = [this, main] {
            ++windows.unsplits;
            windows.offMainThread |= std::this_thread::get_id() != main;
        };
        services.windowsNeedUpdate = [this, main] {
            ++windows.updates;
            windows.offMainThread |= std::this_thread::get_id() != main;
        };
        return services;
    }

    apptest::ScriptedCollabController& Collab() { return mCollab.Controller(); }

    std::vector<std::string> events;
    std::vector<std::string> alerts;
    WindowLog windows;
    HeldMainQueue* mQueue = nullptr;
    apptest::ScriptedCollabScope mCollab;
    CountingApp mApp;
    // Must stay above mFrontDocument, whose initialiser uses it.
    std::shared_ptr<KVDocument> mDocument = std::make_shared<kvtest::FakeDocument>();
    apptest::ScopedFrontDocument mFrontDocument{mDocument};
    KVNullWindow mWindow;

private:
    std::unique_ptr<KVNavigatorWindow> mNavigatorWindow;
    KVUsageAnalytics::Sink mPreviousSink;
    KVDialogUtils::Presenter mPreviousPresenter;
};

TEST_F(KVAppMenuActionsTest, NavigatorTabIndexesChooseATabAndOthersToggle) {
    struct Case {
        bool visibleBefore;
        std::int32_t index;
        bool visibleAfter;
        KVNavigator::Tab tab;  // the open tab afterwards
    };
    // Indexes 0 to 3 open their tab whether or not the window was visible. 4 and -1 toggle
    // instead: {false, 4} ends shown and {true, 4} ends hidden, both with the scenes tab still
    // open.
    const Case cases[] = {
        {false, 0, true, KVNavigator::kScenesTab},  {false, 2, true, KVNavigator::kCharactersTab},
        {true, 3, true, KVNavigator::kTagsTab},     {true, 1, true, KVNavigator::kNotesTab},
        {false, 4, true, KVNavigator::kScenesTab},  {true, 4, false, KVNavigator::kScenesTab},
        {true, -1, false, KVNavigator::kScenesTab}, {false, -1, true, KVNavigator::kScenesTab},
    };
    KVAppMenuActions actions(Services());
    KVNavigator& navigator = KVNavigator::GetNavigator();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", visible " << c.visibleBefore);
        // Gives each row the same open tab and a shown window; rows that start hidden then hide
        // it. Without this a row would inherit the state the previous one left.
        navigator.ShowTab(KVNavigator::kScenesTab);
        if (!c.visibleBefore) navigator.HideWindow();
        actions.ShowNavTabAtIndex(c.index);
        EXPECT_EQ(navigator.IsWindowVisible(), c.visibleAfter);
        EXPECT_EQ(navigator.GetOpenTab(), c.tab);
    }
    navigator.HideWindow();
    actions.ShowNavigatorTab(7);  // a tab item tag outside 0 to 3 does nothing
    EXPECT_FALSE(navigator.IsWindowVisible());
    EXPECT_TRUE(events.empty()) << events.front();  // the tab actions record no usage event
}

TEST_F(KVAppMenuActionsTest, ChosenActionsRecordTheirEventBeforeTheyAct) {
    KVAppMenuActions actions(Services());
    actions.NewDocument();
    actions.NewFromTemplate();
    actions.ToggleNavigator();
    actions.CustomerSupport();
    actions.SpellcheckDialog();
    actions.RegisterScript();
    actions.OpenCollaboration();
    // Seven actions give six events, as OpenCollaboration adds none here. The toggle is named
    // "Show Navigator" because SetUp left the window hidden.
    EXPECT_EQ(events, (std::vector<std::string>{"New", "New From Template", "Show Navigator", "Get Help",
                                                "Spelling", "Register script"}));
    // New and New From Template both end in the application's NewDocument, hence 2.
    EXPECT_EQ(mApp.newDocuments, 2);
    EXPECT_TRUE(KVNavigator::GetNavigator().IsWindowVisible());
}

TEST_F(KVAppMenuActionsTest, DictationRecordsItsEventThenAnnouncesTheModeChange) {
    struct ModeObserver : KVObserver {
        // Stores how many events existed when the notification arrived, which is what reveals the
        // order of the two.
        void Notify(const KVNotification&) override { eventsBefore.push_back(events->size()); }
        std::vector<std::string>* events = nullptr;
        std::vector<std::size_t> eventsBefore;
    } observer;
    observer.events = &events;
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(&observer, KVAppMenuActions::kDictationModeChanged);
    // Replaces the fixture's sink to see category and value as well; the final "|" in the expected
    // texts is followed by an empty value. TearDown still restores the sink that SetUp saved.
    KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& event) {
        events.push_back(event.name + "|" + event.category + "|" + event.value);
    });
    KVAppMenuActions actions(Services());
    actions.StartDictation();
    actions.StopDictation();
    // The observer is a local object, so it has to leave the centre before this function returns.
    center.RemoveObserver(&observer);
    EXPECT_EQ(events, (std::vector<std::string>{"DictationOn|SpeechtoText|", "DictationOff|SpeechtoText|"}));
    // Each event came before its notification. Had the notifications gone first, the counts would
    // be 0 and 1.
    EXPECT_EQ(observer.eventsBefore, (std::vector<std::size_t>{1, 2}));
}

TEST_F(KVAppMenuActionsTest, FindNextGoesToTheFindDialogWhenThereIsOne) {
    class CountingFindDialog : public KVFindDialog {
    public:
        // The count lives in the test because the application takes ownership of the dialog.
        explicit CountingFindDialog(int& finds) : mFinds(finds) {}
        void FindNext() override { ++mFinds; }

    private:
        int& mFinds;
    };
    KVAppMenuActions actions(Services());
    actions.FindNext();  // no find dialog: nothing
    int finds = 0;
    mApp.SetFindDialog(std::make_unique<CountingFindDialog>(finds));
    actions.FindNext();
    EXPECT_EQ(finds, 1);
}

TEST_F(KVAppMenuActionsTest, TheCollaborationDialogOutcomes) {
    struct Case {
        const char* name;
        bool sessionActive;
        bool dialogAnswer;
        bool chooseHost;
        bool canShare;
        bool startThrows;
        int dialogs;
        int starts;
        int endedAttempts;
        std::vector<std::string> alerts;
    };
    // starts counts attempts, so the failing start also gives 1. Joining goes ahead with canShare
    // false, since sharability matters only to a host; a refused host gives an ended attempt and
    // an alert, but no start.
    const Case cases[] = {
        {"a session runs already", true, true, true, true, false, 0, 0, 0, {}},
        {"the dialog is cancelled", false, false, true, true, false, 1, 0, 0, {}},
        {"hosting what is not a script",
         false,
         true,
         true,
         false,
         false,
         1,
         0,
         1,
         {"Not a script. / You can only collaborate with scripts."}},
        {"the start fails", false, true, true, true, true, 1, 1, 0, {"Session in progress. / "}},
        {"hosting the front script", false, true, true, true, false, 1, 1, 0, {}},
        {"joining", false, true, false, false, false, 1, 1, 0, {}},
    };
    KVAppMenuActions actions(Services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        apptest::ScriptedCollabController& collab = Collab();
        // One scripted controller serves all rows, so its counters and answers are reset before
        // each.
        collab.ResetScript();
        collab.sessionActive = c.sessionActive;
        collab.dialogAnswer = c.dialogAnswer;
        collab.chooseHost = c.chooseHost;
        collab.canShare = c.canShare;
        collab.startThrows = c.startThrows;
        alerts.clear();
        actions.DisplayCollabDialog();
        EXPECT_EQ(collab.dialogs, c.dialogs);
        EXPECT_EQ(collab.starts, c.starts);
        EXPECT_EQ(collab.endedAttempts, c.endedAttempts);
        EXPECT_EQ(alerts, c.alerts);
        // Covers the failing start and the hosting row. Joining has canShare false and is checked
        // as a non-host in the test of a joined session.
        if (c.canShare && c.starts == 1) {
            EXPECT_EQ(collab.startedAsHost, c.chooseHost);
            EXPECT_EQ(collab.startWindow, c.chooseHost ? &mWindow : nullptr);
        }
        if (c.endedAttempts) {
            // A refused attempt must not leave the program marked as hosting.
            EXPECT_FALSE(KVCollabFactory::HostingFlag().load());
        }
    }
}

// The host's callback comes from the session's connection thread: the window work and the
// revalidation wait for the main thread, and run there once.
TEST_F(KVAppMenuActionsTest, TheHostCallbackReachesTheWindowsOnlyThroughTheMainThread) {
    struct Case {
        bool sessionActiveWhenCalled;
        int unsplits;
        int participantWindowsSet;
    };
    // The second row is a session that has ended by the time its callback arrives: no unsplitting
    // and no participant window, though the windows are still revalidated.
    const Case cases[] = {{true, 1, 1}, {false, 0, 0}};
    KVAppMenuActions actions(Services());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sessionActiveWhenCalled);
        apptest::ScriptedCollabController& collab = Collab();
        collab.ResetScript();
        collab.dialogAnswer = collab.chooseHost = collab.canShare = true;
        windows = {};
        actions.DisplayCollabDialog();
        // Stops the test here if no callback was handed over: calling an empty std::function on
        // the new thread would throw there and end the process.
        ASSERT_TRUE(collab.started);
        // Set after the dialog call, because an active session would have kept the dialog from
        // opening.
        collab.sessionActive = c.sessionActiveWhenCalled;
        std::thread connection(collab.started);
        // Once joined, the thread's work is complete and visible here, so the zeros below mean
        // that nothing was done directly, not that it is still to come.
        connection.join();
        EXPECT_EQ(windows.unsplits, 0);
        EXPECT_EQ(windows.updates, 0);
        EXPECT_EQ(collab.participantWindowsSet, 0);

        mQueue->RunHeld();
        EXPECT_EQ(windows.unsplits, c.unsplits);
        // One update in both rows, whatever the session's state.
        EXPECT_EQ(windows.updates, 1);
        EXPECT_EQ(collab.participantWindowsSet, c.participantWindowsSet);
        if (c.participantWindowsSet) {
            EXPECT_EQ(collab.participantWindow, &mWindow);
        }
        EXPECT_FALSE(windows.offMainThread);
    }
}

// The session's callback may come after the actions that started it are gone.
TEST_F(KVAppMenuActionsTest, AJoinedSessionRevalidatesTheWindowsOnTheMainThread) {
    apptest::ScriptedCollabController& collab = Collab();
    collab.dialogAnswer = true;
    {
        KVAppMenuActions actions(Services());
        actions.DisplayCollabDialog();
    }
    ASSERT_TRUE(collab.started);
    // chooseHost was not set, so the dialog's acceptance means joining.
    EXPECT_FALSE(collab.startedAsHost);
    std::thread connection(collab.started);
    connection.join();
    EXPECT_EQ(windows.updates, 0);
    // Exactly one block was queued; it runs although the actions object was destroyed at the end
    // of the inner scope.
    EXPECT_EQ(mQueue->RunHeld(), 1);
    EXPECT_EQ(windows.updates, 1);
    EXPECT_FALSE(windows.offMainThread);
}

}  // namespace
