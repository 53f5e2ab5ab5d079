// The application delegate: the reopen counter and its progress panel, the quit decision, the
// end of the application object, the navigator's state and the active document's proxy.
#include "app/platform/Shell/KMAppDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QSignalSpy>
#include <QVariantMap>

#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Common/Core/KVLogStream.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Shell/KVNavigator.h"
#include "app/SplitView/KVSplitView.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMDocumentProxyObject.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelWhatsNewDialog.h"
#include "app/platform/Shell/KMLaunchDocuments.h"
#include "app/platform/Shell/KMNSAppObserver.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "navigator/Window/KVNavigatorPreferences.h"
#include "navigator/Window/KVNavigatorWindow.h"
#include "platform/App/KMApp.h"
#include "platform/Document/KMDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APDisplayMgrDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVSeamSwap.h"

namespace {

// Opens nothing: keeps each request's completion for the test to call.
struct HeldOpens {
    struct Request {
        std::string path;
        KMAppDelegate::ReopenCompletion completion;
    };
    std::vector<Request> requests;

    KMAppDelegate::Opener Opener() {
        return [this](const std::string& path, bool, KMAppDelegate::ReopenCompletion completion) {
            requests.push_back({path, std::move(completion)});
        };
    }
};

// The log lines of the run, written into memory.
class LogCapture {
public:
    LogCapture() {
        KVLogStream::Close();
        KVLogStream::Hooks hooks;
        hooks.isEnabled = [] { return true; };
        hooks.open = [this](const std::string&) {
            return kvstreamtest::MakeFileStream(mDisk, KVFileStream::kWrite);
        };
        KVLogStream::SetHooks(hooks);
    }
    ~LogCapture() {
        KVLogStream::Close();
        KVLogStream::SetHooks({});
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(const std::string& line) const {
        const std::string text(mDisk->bytes.begin(), mDisk->bytes.end());
        int count = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
        return count;
    }

private:
    std::shared_ptr<kvstreamtest::FakeDisk> mDisk = std::make_shared<kvstreamtest::FakeDisk>();
};

class KMAppDelegateTest : public ::testing::Test {
protected:
    // Runs what was queued for the main thread.
    static void Turn() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    bool PanelShown() const {
        return mDelegate.GetProgressPanel() && mDelegate.GetProgressPanel()->isVisible();
    }

    // No display manager an earlier test made follows the windows opened here: it would tell the
    // delegate of each window's activation before the test does. Made again when next asked for.
    struct NoDisplayMgr {
        NoDisplayMgr() { KVAbstractSingleton<KVDisplayMgr>::Reset(); }
    } mNoDisplayMgr;
    apptest::DocumentEnvironment mEnvironment;
    LogCapture mLog;
    KMAppDelegate mDelegate;
    // The end of a launch shows What's New (application-modal) in a home that has not seen it:
    // closed, so that it blocks no later test's windows.
    struct CloseWhatsNew {
        ~CloseWhatsNew() {
            if (QDialog* window = KMKorvelWhatsNewDialog::GetShared().GetWindow()) window->close();
            QApplication::processEvents();
        }
    } mCloseWhatsNew;
};

TEST_F(KMAppDelegateTest, TheReopenCounterShowsThePanelWhileAnyRestoredDocumentOpens) {
    // The steps of a launch; after each the events queued for the main thread have run.
    enum Step { kEnqueueA, kEnqueueB, kCompleteFirst, kCompleteSecond, kWill, kDid };
    struct Expected {
        int opensAsked;  // of the opener, so far
        bool panelShown;
        unsigned long count;
    };
    struct Case {
        const char* name;
        std::vector<std::pair<Step, Expected>> steps;
        int starts;
        int stops;
    };
    const Case cases[] = {
        {"no restored document (did-finish-launching's own pair)",
         {{kWill, {0, true, 1}}, {kDid, {0, false, 0}}},
         1,
         1},
        {"two restored documents, one after the other",
         {{kEnqueueA, {1, true, 1}},
          {kEnqueueB, {1, true, 2}},
          {kCompleteFirst, {2, true, 1}},
          {kCompleteSecond, {2, false, 0}}},
         1,
         1},
        {"one finishes before the next is asked for",
         {{kEnqueueA, {1, true, 1}},
          {kCompleteFirst, {1, false, 0}},
          {kEnqueueB, {2, true, 1}},
          {kCompleteSecond, {2, false, 0}}},
         2,
         2},
        {"a pair while a restored document is in flight",
         {{kEnqueueA, {1, true, 1}},
          {kWill, {1, true, 2}},
          {kDid, {1, true, 1}},
          {kCompleteFirst, {1, false, 0}}},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KMAppDelegate delegate;
        HeldOpens opens;
        delegate.SetOpener(opens.Opener());
        std::vector<std::string> completed;
        const int checksBefore = KMKorvelWhatsNewDialog::GetShared().GetCheckCount();
        const int startLines = mLog.Count(KMAppDelegate::kStartReopeningLog);
        const int doneLines = mLog.Count(KMAppDelegate::kDoneReopeningLog);
        std::size_t nextToComplete = 0;
        for (const auto& [step, expected] : c.steps) {
            switch (step) {
                case kEnqueueA:
                case kEnqueueB: {
                    const std::string path = step == kEnqueueA ? "/restored/A.kvx" : "/restored/B.kvx";
                    delegate.EnqueueReopenDocument(
                        path, true, [&completed, path](KMNSDocument*, bool) { completed.push_back(path); });
                    break;
                }
                case kCompleteFirst:
                case kCompleteSecond:
                    ASSERT_LT(nextToComplete, opens.requests.size());
                    opens.requests[nextToComplete++].completion(nullptr, false);
                    break;
                case kWill:
                    delegate.WillReopenDocument();
                    break;
                case kDid:
                    delegate.DidReopenDocument();
                    break;
            }
            Turn();
            EXPECT_EQ(expected.opensAsked, static_cast<int>(opens.requests.size())) << step;
            EXPECT_EQ(expected.panelShown,
                      delegate.GetProgressPanel() && delegate.GetProgressPanel()->isVisible())
                << step;
            EXPECT_EQ(expected.count, delegate.GetReopenCount()) << step;
        }
        // Each restored document's caller heard of it, in the order asked.
        std::vector<std::string> asked;
        for (const HeldOpens::Request& request : opens.requests) asked.push_back(request.path);
        EXPECT_EQ(asked, completed);
        EXPECT_EQ(c.starts, delegate.GetProgressStartCount());
        EXPECT_EQ(c.stops, delegate.GetProgressStopCount());
        EXPECT_EQ(c.stops, KMKorvelWhatsNewDialog::GetShared().GetCheckCount() - checksBefore);
        EXPECT_EQ(c.starts, mLog.Count(KMAppDelegate::kStartReopeningLog) - startLines);
        EXPECT_EQ(c.stops, mLog.Count(KMAppDelegate::kDoneReopeningLog) - doneLines);
        EXPECT_LE(KMKorvelWhatsNewDialog::GetMadeCount(), 1);
    }
}

// Before, the counter read 0 and then incremented: a decrement in between left the panel closed
// while a document was still opening.
TEST_F(KMAppDelegateTest, TheCounterDecidesFromTheValueItsOwnChangeReplaced) {
    mDelegate.WillReopenDocument();
    mDelegate.WillReopenDocument();
    mDelegate.DidReopenDocument();
    Turn();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(0, mDelegate.GetProgressStopCount());
    mDelegate.DidReopenDocument();
    Turn();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(1, mDelegate.GetProgressStartCount());
    EXPECT_EQ(1, mDelegate.GetProgressStopCount());
}

// Reopens finish on another thread while the main thread starts more, the counter often at 1:
// however the changes interleave, every showing of the panel is closed once and the panel is down
// once none is in flight.
TEST_F(KMAppDelegateTest, ReopensFinishingOnAnotherThreadNeverLeaveThePanelWrong) {
    constexpr int kReopens = 2000;
    std::thread finisher([this] {
        for (int finished = 0; finished < kReopens;) {
            if (mDelegate.GetReopenCount() == 0) {
                std::this_thread::yield();
                continue;
            }
            mDelegate.DidReopenDocument();
            ++finished;
        }
    });
    for (int i = 0; i < kReopens; ++i) {
        // Mostly one in flight when the next starts, so that the two changes meet.
        while (mDelegate.GetReopenCount() > 1) std::this_thread::yield();
        mDelegate.WillReopenDocument();
    }
    finisher.join();
    Turn();
    EXPECT_EQ(0u, mDelegate.GetReopenCount());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(mDelegate.GetProgressStartCount(), mDelegate.GetProgressStopCount());
    EXPECT_LE(1, mDelegate.GetProgressStartCount());
}

TEST_F(KMAppDelegateTest, DidFinishLaunchingShowsAndClosesThePanelOnceAndAllowsUntitledDocuments) {
    const int checksBefore = KMKorvelWhatsNewDialog::GetShared().GetCheckCount();
    int probes = 0;
    mDelegate.SetCrashReportProbe([&probes] { ++probes; });
    EXPECT_FALSE(mDelegate.ApplicationShouldOpenUntitledFile());
    mDelegate.ApplicationDidFinishLaunching();
    EXPECT_TRUE(mDelegate.ApplicationShouldOpenUntitledFile());
    Turn();
    EXPECT_EQ(1, probes);
    EXPECT_EQ(0u, mDelegate.GetReopenCount());
    EXPECT_EQ(1, mDelegate.GetProgressStartCount());
    EXPECT_EQ(1, mDelegate.GetProgressStopCount());
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(1, KMKorvelWhatsNewDialog::GetShared().GetCheckCount() - checksBefore);
}

TEST_F(KMAppDelegateTest, AQuitTheCollaborationSessionRefusesLeavesEveryDocumentOpen) {
    apptest::ScriptedCollabScope collab;
    collab.Controller().sessionActive = true;
    apptest::OpenActiveScriptWindow();
    apptest::OpenActiveScriptWindow();
    struct Case {
        bool canQuit;
        bool reply;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        collab.Controller().canQuit = c.canQuit;
        std::vector<bool> replies;
        mDelegate.ApplicationShouldTerminate(
            [&replies](bool mayTerminate) { replies.push_back(mayTerminate); });
        // Decided later, on the main loop.
        EXPECT_TRUE(replies.empty());
        Turn();
        EXPECT_EQ(std::vector<bool>{c.reply}, replies);
        EXPECT_EQ(2u, KMDocumentController::GetShared().GetDocuments().size());
    }
}

TEST_F(KMAppDelegateTest, UsageReportingEndsAtQuitOnlyWhenTheUserAllowsIt) {
    for (bool enabled : {false, true}) {
        KVUsageAnalytics::SetEnabled(enabled);
        KVUsageAnalytics::Initialize();
        KMAppDelegate::ShutDownUsageReporting();
        EXPECT_EQ(!enabled, KVUsageAnalytics::IsRunning()) << enabled;
    }
    KVUsageAnalytics::Initialize();
    KVUsageAnalytics::SetEnabled(true);
}

TEST_F(KMAppDelegateTest, TheNavigatorsStateIsStoredOnlyWhenItHasAWindow) {
    // The navigator's face without the platform's window, which stores its own state: the program's
    // window maker is swapped for none while the face is asked.
    if (KVNavigatorSingleton::TryGetNavigator()) GTEST_SKIP() << "an earlier test made the navigator";
    const kvtest::SeamSwap maker(&KVNavigatorSingleton::SetWindowMaker,
                                 []() -> std::unique_ptr<KVNavigatorWindow> { return nullptr; });
    // The process's own preferences, which keep numbers: an earlier test's may keep only switches.
    KVPreferencesFactory::Reset();
    KVPreferences preferences;
    for (bool shown : {false, true}) {
        preferences.RemoveValue(KVNavigatorPreferences::kSplitterPosition);
        preferences.RemoveValue(KVNavigatorPreferences::kOpenTab);
        KVNavigator navigator;
        navigator.SetSplitterPosition(212);
        if (shown) navigator.ShowTab(KVNavigator::kCharactersTab);
        KMAppDelegate::StoreNavigatorState(navigator, preferences);
        std::int32_t position = -1;
        std::int32_t tab = -1;
        preferences.GetInt(KVNavigatorPreferences::kSplitterPosition, position);
        preferences.GetInt(KVNavigatorPreferences::kOpenTab, tab);
        EXPECT_EQ(shown ? 212 : -1, position);
        EXPECT_EQ(shown ? 2 : -1, tab);
    }
    preferences.RemoveValue(KVNavigatorPreferences::kSplitterPosition);
    preferences.RemoveValue(KVNavigatorPreferences::kOpenTab);
}

// An application object that counts the session states it stores.
class SessionApp : public KMKorvelApp {
public:
    explicit SessionApp(int& saves) : KMKorvelApp(nullptr), mSaves(saves) {}
    void SaveSessionState() override { ++mSaves; }

private:
    int& mSaves;
};

TEST(KMAppDelegateTerminateTest, WillTerminateStoresTheSessionAndDeletesTheApplicationObject) {
    KMApplicationParts::Install();
    int saves = 0;
    KMApp::Adopt(std::make_unique<SessionApp>(saves));
    {
        KMAppDelegate delegate;
        delegate.ApplicationWillTerminate();
        EXPECT_EQ(1, saves);
        EXPECT_EQ(nullptr, KMApp::GetApp());
        EXPECT_EQ(nullptr, KVKorvelApp::GetKorvelApp());
        // The delegate no longer follows the front document.
        KVNotificationCenter::GetInstance().PostNotification(KVDisplayMgr::kActiveDocumentChanged);
        EXPECT_EQ(nullptr, delegate.GetActiveDocument());
    }
}

TEST(KMAppDelegateCommandTest, NoCommandIsAvailableThroughTheDelegate) {
    KMApplicationParts::Install();
    KMAppDelegate delegate;
    QAction item;
    item.setData(1000);
    EXPECT_FALSE(delegate.ValidateUserInterfaceItem(&item));
}

// The entries of the proxy's elements: "description" and "find" of each.
std::vector<std::pair<std::string, bool>> Entries(const KMDocumentProxyObject& proxy) {
    std::vector<std::pair<std::string, bool>> entries;
    for (const QVariant& element : proxy.GetElements()) {
        const QVariantMap entry = element.toMap();
        entries.emplace_back(entry.value(KMDocumentProxyObject::kDescriptionKey).toString().toStdString(),
                             entry.value(KMDocumentProxyObject::kFindKey).toBool());
    }
    return entries;
}

TEST_F(KMAppDelegateTest, TheProxyListsTheElementsOnlyWhileTheScriptTextPanelIsActive) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KVSPDocument& script = *controller.GetKVSPDocument();
    auto* platform = dynamic_cast<KMDocument*>(script.GetPlatformDocument());
    ASSERT_NE(nullptr, platform);
    KMDocumentProxyObject* proxy = KMDocumentProxyObject::Of(*platform);
    ASSERT_NE(nullptr, proxy);
    EXPECT_EQ(proxy, KMDocumentProxyObject::Of(*platform));
    EXPECT_TRUE(proxy->IsAvailable());
    EXPECT_EQ(QString("Untitled Screenplay"), proxy->GetTitle());
    // Find and replace consult Dialogue (by its upper-case name) and not Action.
    script.GetText()->GetTextData().GetStringSet().Activate(KVString("dialogue"));
    script.GetText()->GetTextData().GetStringSet().Deactivate(KVString("Action"));
    std::vector<std::pair<std::string, bool>> expected;
    for (const KVElement& element : script.GetScript()->GetElements().GetElements()) {
        const std::string name = element.GetName();
        expected.emplace_back(name, name == "Dialogue");
    }
    ASSERT_FALSE(expected.empty());
    // The window's activation made it the active document: the display manager follows the
    // document windows from the program's assembly on.
    EXPECT_EQ(proxy, mDelegate.GetActiveDocument());
    QSignalSpy elementsChanged(proxy, &KMDocumentProxyObject::elementsChanged);
    QSignalSpy panelChanged(proxy, &KMDocumentProxyObject::textPanelActiveChanged);
    {
        apptest::ScopedFrontDocument front(script.shared_from_this());
        mDelegate.UpdateActiveDocument();
    }
    ASSERT_EQ(proxy, mDelegate.GetActiveDocument());
    EXPECT_EQ(proxy, mDelegate.property("activeDocument").value<QObject*>());
    struct Case {
        std::int16_t kind;
        std::int32_t mode;
        bool textPanel;
    };
    for (const Case& c : {Case{KVSplitViewState::kScriptPanel, KVSplitViewState::kPageViewMode, true},
                          Case{KVSplitViewState::kIndexCardPanel, KVSplitViewState::kSummaryCardsMode, false},
                          Case{KVSplitViewState::kScriptPanel, KVSplitViewState::kNormalViewMode, true}}) {
        controller.GetSplitView()->SetPanelType(1, c.kind, c.mode);
        KVNotificationCenter::GetInstance().PostNotification(KMNSAppObserver::kActivePanelChanged);
        EXPECT_EQ(c.textPanel, proxy->IsTextPanelActive()) << c.kind;
        const std::vector<std::pair<std::string, bool>> none;
        EXPECT_EQ(c.textPanel ? expected : none, Entries(*proxy)) << c.kind;
    }
    // Read again at each change of the active panel (the proxy was the active document already).
    EXPECT_EQ(3, elementsChanged.count());
    EXPECT_EQ(3, panelChanged.count());
}

TEST_F(KMAppDelegateTest, AProxyThatGoesStopsBeingTheActiveDocument) {
    QSignalSpy changed(&mDelegate, &KMAppDelegate::activeDocumentChanged);
    // The window's activation makes its document the active one, once however often it comes.
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    auto* platform = dynamic_cast<KMDocument*>(controller.GetKVSPDocument()->GetPlatformDocument());
    ASSERT_NE(nullptr, platform);
    EXPECT_EQ(KMDocumentProxyObject::Of(*platform), mDelegate.GetActiveDocument());
    mDelegate.DocumentActivated(KMDocumentProxyObject::Of(*platform));
    mDelegate.DocumentActivated(KMDocumentProxyObject::Of(*platform));
    EXPECT_EQ(1, changed.count());
    KMDocumentController::GetShared().CloseAllDocuments();
    EXPECT_EQ(nullptr, mDelegate.GetActiveDocument());
    EXPECT_EQ(2, changed.count());
}

}  // namespace
