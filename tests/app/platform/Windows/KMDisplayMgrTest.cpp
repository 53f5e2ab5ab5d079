// The display manager over real document windows: which window is in front as the windows are
// activated, closed and destroyed, what it announces, and the queries the program makes through
// it. The suite's Xvfb run (the ctest display_mgr_on_xvfb) repeats these tests where a real X server
// orders the activations.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVSubject.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMRTDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMRTWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APSplitViewDoubles.h"

namespace {

using Show = KMKorvelDocument::Show;

// A window that is no document's window, for the activations that must clear the front window.
class OtherSubject : public KVSubject {};

// A script window whose split view is the one the test gives.
class SplitScriptWindow : public KMSPWindow {
public:
    SplitScriptWindow(KMScriptWindowController& controller, KMSPDocument& document,
                      std::unique_ptr<KVSplitView> splitView)
        : KMSPWindow(controller, document) {
        SetSplitView(std::move(splitView));
    }
};

// A panel showing a pane that is no text display (index cards, boards).
class PaneView : public apptest::FakeView {
public:
    explicit PaneView(int kind) : FakeView(kind, 0) {}
    KVDisplayPane* GetDisplayPane() const override { return const_cast<KVDisplayPane*>(&pane); }
    KVDisplayPane pane;
};

class KMDisplayMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        Manager().RegisterNotifications(KVNotificationCenter::GetInstance());
    }
    void TearDown() override { KVDisplayMgr::Reset(); }

    static KMDisplayMgr& Manager() { return *KMDisplayMgr::GetInstance(); }

    // A new screenplay in a shown window.
    static KMKorvelDocument* NewScript() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(QtWindowOf(*document)));
        return document;
    }
    static KMKorvelDocumentWindow* QtWindowOf(const KMKorvelDocument& document) {
        return document.GetFirstWindowController()->GetWindow();
    }
    static KMDocumentWindow* WindowOf(const KMKorvelDocument& document) {
        return document.GetMacDocument()->GetDocumentWindow();
    }
    // The window system makes the window the active one, as the user's click would.
    static void Activate(const KMKorvelDocument& document) {
        QWidget* window = QtWindowOf(document);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    apptest::DocumentEnvironment mEnvironment;
};

TEST_F(KMDisplayMgrTest, TheFrontWindowFollowsActivationsClosesAndDocumentEnds) {
    KMKorvelDocument* a = NewScript();
    KMKorvelDocument* b = NewScript();
    KMKorvelDocument* c = NewScript();
    OtherSubject other;
    auto post = [](const char* name, const void* sender) {
        KVNotificationCenter::GetInstance().PostNotification(name, sender);
    };
    const char* activated = KMDocumentWindowController::kActivatedNotification;
    const char* closed = KVFolioDocument::kDocumentClosed;
    struct Step {
        const char* what;
        std::function<void()> act;
        KMKorvelDocument* front;  // null: no front window
        int changes;              // "Active Document Changed" posts of the step
    };
    const std::vector<Step> steps = {
        {"activate A", [&] { Activate(*a); }, a, 1},
        {"activate B", [&] { Activate(*b); }, b, 1},
        {"activate B again", [&] { post(activated, WindowOf(*b)->GetSubjectSender()); }, b, 0},
        {"a background window goes", [&] { WindowOf(*a)->PostDeactivated(); }, b, 0},
        {"another document ends",
         [&] { post(closed, static_cast<const void*>(WindowOf(*a)->GetFolioDocument())); }, b, 0},
        {"the front window's document ends",
         [&] { post(closed, static_cast<const void*>(WindowOf(*b)->GetFolioDocument())); }, nullptr, 1},
        {"activate C", [&] { Activate(*c); }, c, 1},
        {"a sender that is no document window", [&] { post(activated, other.GetSubjectSender()); }, nullptr,
         0},
        {"activate C again", [&] { post(activated, WindowOf(*c)->GetSubjectSender()); }, c, 1},
        {"a window without a window object", [&] { post(activated, nullptr); }, nullptr, 0},
        {"activate A", [&] { Activate(*a); }, a, 1},
        {"the front window deactivates", [&] { WindowOf(*a)->PostDeactivated(); }, nullptr, 1},
        {"activate B", [&] { Activate(*b); }, b, 1},
        {"the user closes a background window",
         [&] {
             QtWindowOf(*c)->close();
             KMDocumentController::GetShared().DestroyRemoved();
         },
         b, 0},
        {"the user closes the front window",
         [&] {
             QtWindowOf(*b)->close();
             KMDocumentController::GetShared().DestroyRemoved();
         },
         nullptr, 1},
    };
    apptest::NotificationRecorder changes({KVDisplayMgr::kActiveDocumentChanged});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        changes.Clear();
        step.act();
        KMDocumentWindow* expected = step.front ? WindowOf(*step.front) : nullptr;
        EXPECT_EQ(expected, Manager().GetActiveDocumentWindow());
        EXPECT_EQ(step.changes, static_cast<int>(changes.GetPosts().size()));
        for (const auto& change : changes.GetPosts()) EXPECT_EQ(nullptr, change.second);
    }
}

// Keeps every document window from being activated, as when a palette shown beside it takes the
// keyboard first and keeps it.
class ActivationElsewhere : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::WindowActivate && qobject_cast<KMKorvelDocumentWindow*>(watched);
    }
};

// Failed before: only an activation made a window the front one, so a script opened while the
// navigator took the keyboard left the program with no front document and the navigator empty.
TEST_F(KMDisplayMgrTest, AShownWindowIsInFrontThoughAnotherWindowKeepsTheKeyboard) {
    ActivationElsewhere elsewhere;
    qApp->installEventFilter(&elsewhere);
    KMKorvelDocument* a = NewScript();
    EXPECT_EQ(WindowOf(*a), Manager().GetActiveDocumentWindow());
    KMKorvelDocument* b = NewScript();
    EXPECT_EQ(WindowOf(*b), Manager().GetActiveDocumentWindow());
    qApp->removeEventFilter(&elsewhere);
}

TEST_F(KMDisplayMgrTest, TheQueriesAnswerTheFrontScriptWindow) {
    KVKorvelApp& app = *KVKorvelApp::GetKorvelApp();
    // Before any window every query answers none.
    EXPECT_EQ(nullptr, Manager().GetActiveDocument());
    EXPECT_EQ(nullptr, Manager().GetActiveDisplayPane());
    EXPECT_EQ(nullptr, Manager().GetCurrentDocumentPtr());
    EXPECT_FALSE(Manager().IsScriptWindowActive());
    EXPECT_EQ(nullptr, app.GetActiveDocumentPtr());

    KMKorvelDocument* script = NewScript();
    KMKorvelDocument* text = KMKorvelDocument::DocumentWithBlankTextDoc(Show::kShown);
    ASSERT_NE(nullptr, text);
    // The window shown last takes the activation before the script window is activated again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(QtWindowOf(*text)));
    auto& scriptMac = *dynamic_cast<KMSPDocument*>(script->GetMacDocument());
    auto& textMac = *dynamic_cast<KMRTDocument*>(text->GetMacDocument());
    KMSPWindow* scriptWindow = scriptMac.GetSPWindow();
    KMRTWindow* textWindow = textMac.GetRTWindow();
    ASSERT_NE(nullptr, scriptWindow);
    ASSERT_NE(nullptr, textWindow);

    struct Case {
        KMKorvelDocument* front;
        KMDocumentWindow* window;
        bool script;
    };
    for (const Case& c : {Case{script, scriptWindow, true}, Case{text, textWindow, false}}) {
        SCOPED_TRACE(c.script ? "script" : "text");
        Activate(*c.front);
        KMDocument* mac = c.front->GetMacDocument();
        EXPECT_EQ(mac, Manager().GetActiveDocument());
        EXPECT_EQ(c.window->GetActiveTextPane(), Manager().GetActiveTextDisplay());
        EXPECT_EQ(static_cast<KVDisplayPane*>(c.window->GetActiveTextPane()),
                  Manager().GetActiveDisplayPane());
        EXPECT_EQ(mac->GetCoreDocument(), Manager().GetCurrentDocument());
        EXPECT_EQ(mac->GetDocument(), Manager().GetCurrentDocumentPtr());
        EXPECT_EQ(c.script, Manager().IsScriptWindowActive());
        // The application asks the display manager.
        EXPECT_EQ(mac->GetDocument(), app.GetActiveDocument());
        EXPECT_EQ(mac->GetCoreDocument(), app.GetActiveDocumentPtr());
        EXPECT_EQ(c.window->GetActiveTextPane(), app.GetActiveTextDisplay());
        // The focused text view is the front window's.
        EXPECT_EQ(c.window->GetActiveTextPane(), Manager().GetFocusedTextDisplay());
    }
    // A script window that has not laid out split panels has no split view to answer.
    EXPECT_EQ(nullptr, Manager().GetActiveSplitView());
    // Every open document's display, front or not.
    EXPECT_EQ(scriptWindow->GetActiveTextPane(),
              Manager().GetTextDisplayOfDocument(scriptMac.GetCoreDocument()));
    EXPECT_EQ(textWindow->GetActiveTextPane(), Manager().GetTextDisplayOfDocument(textMac.GetCoreDocument()));
    EXPECT_EQ(nullptr, Manager().GetTextDisplayOfDocument(nullptr));
    // The window of an open file, for whoever is about to open it again.
    script->SetFileURL("/tmp/korvel-display/One.kvs");
    EXPECT_EQ(scriptWindow, Manager().GetDocumentWindowForURL("/tmp/korvel-display/One.kvs"));
    EXPECT_EQ(nullptr, Manager().GetDocumentWindowForURL("/tmp/korvel-display/Two.kvs"));
    EXPECT_EQ(nullptr, Manager().GetDocumentWindowForURL(""));
}

TEST_F(KMDisplayMgrTest, TheDisplayPaneIsThatOfTheSplitViewsActivePanel) {
    KMKorvelDocument* document = NewScript();
    auto& mac = *dynamic_cast<KMSPDocument*>(document->GetMacDocument());
    auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
    auto split = std::make_unique<apptest::FakeSplitView>();
    apptest::FakeSplitView& panels = *split;
    mac.SetDocumentWindow(std::make_unique<SplitScriptWindow>(controller, mac, std::move(split)));
    Activate(*document);
    // The window object came after the activation of the window: it is announced as a new one is.
    KVNotificationCenter::GetInstance().PostNotification(KMDocumentWindowController::kActivatedNotification,
                                                         WindowOf(*document)->GetSubjectSender());
    ASSERT_EQ(WindowOf(*document), Manager().GetActiveDocumentWindow());
    EXPECT_EQ(&panels, Manager().GetActiveSplitView());
    EXPECT_TRUE(Manager().IsScriptWindowActive());

    struct Case {
        const char* what;
        bool firstPanel;
        bool secondPanel;
        bool secondActive;
        int expectedPanel;  // 0: no pane
    };
    const Case cases[] = {
        {"no panel laid out", false, false, false, 0},
        {"one panel", true, false, false, 1},
        {"two panels, the first active", true, true, false, 1},
        {"two panels, the second active", true, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto first = std::make_unique<PaneView>(3);
        auto second = std::make_unique<PaneView>(5);
        second->active = c.secondActive;
        KVDisplayPane* panes[] = {nullptr, &first->pane, &second->pane};
        panels.first = c.firstPanel ? std::move(first) : nullptr;
        panels.second = c.secondPanel ? std::move(second) : nullptr;
        EXPECT_EQ(panes[c.expectedPanel], Manager().GetActiveDisplayPane());
    }
}

TEST_F(KMDisplayMgrTest, AClosingFrontWindowCountsAsNoWindowThoughItIsStillHeld) {
    KMKorvelDocument* first = NewScript();
    KMKorvelDocument* second = NewScript();
    Activate(*first);
    KMDocumentWindow* window = WindowOf(*first);
    KVDocument* core = first->GetMacDocument()->GetCoreDocument();
    // The window begins to close (the document stays open, so its window object lives on).
    QtWindowOf(*first)->SetCloseGuard({});
    QtWindowOf(*first)->close();
    ASSERT_TRUE(QtWindowOf(*first)->IsClosing());
    ASSERT_EQ(window, WindowOf(*first));
    EXPECT_EQ(nullptr, Manager().GetActiveDocumentWindow());
    EXPECT_EQ(nullptr, Manager().GetActiveDocument());
    EXPECT_EQ(nullptr, Manager().GetActiveTextDisplay());
    EXPECT_EQ(nullptr, Manager().GetActiveDisplayPane());
    EXPECT_EQ(nullptr, Manager().GetCurrentDocument());
    EXPECT_EQ(nullptr, Manager().GetCurrentDocumentPtr());
    EXPECT_FALSE(Manager().IsScriptWindowActive());
    // The closing window's document answers no display even though another open one follows it.
    EXPECT_EQ(nullptr, Manager().GetTextDisplayOfDocument(core));
    EXPECT_NE(nullptr, Manager().GetTextDisplayOfDocument(second->GetMacDocument()->GetCoreDocument()));
}

TEST_F(KMDisplayMgrTest, AFocusedTextViewOutsideTheFrontWindowWins) {
    KMKorvelDocument* document = NewScript();
    Activate(*document);
    KMFolioTextView loose;
    loose.CreateDisplayPane();
    loose.show();
    loose.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&loose));
    loose.setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(&loose, QApplication::focusWidget());
    EXPECT_EQ(loose.GetTextDisplay(), Manager().GetFocusedTextDisplay());
    // The front window stays the script's: the loose view is no document window.
    EXPECT_EQ(WindowOf(*document)->GetActiveTextPane(), Manager().GetActiveTextDisplay());
}

TEST_F(KMDisplayMgrTest, AReplacedDisplayManagerHearsNothingMore) {
    KMKorvelDocument* document = NewScript();
    Activate(*document);
    // Before, the centre kept calling the deleted manager (a use after free).
    KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
    Manager().RegisterNotifications(KVNotificationCenter::GetInstance());
    EXPECT_EQ(nullptr, Manager().GetActiveDocumentWindow());
    KVNotificationCenter::GetInstance().PostNotification(KMDocumentWindowController::kActivatedNotification,
                                                         WindowOf(*document)->GetSubjectSender());
    EXPECT_EQ(WindowOf(*document), Manager().GetActiveDocumentWindow());
}

TEST(KMDisplayMgrInstanceTest, WithoutAnInstanceTheApplicationAnswersNoFrontDocument) {
    KVDisplayMgr::Reset();
    KVAbstractSingleton<KVDisplayMgr>::SetCreator(nullptr);
    EXPECT_EQ(nullptr, KMDisplayMgr::GetInstance());
    KVKorvelApp app;
    EXPECT_EQ(nullptr, app.GetActiveDocument());
    EXPECT_EQ(nullptr, app.GetActiveTextDisplay());
    // Installed, the storage makes one on first use; it answers none until a window comes.
    KMDisplayMgr::Install();
    ASSERT_NE(nullptr, KMDisplayMgr::GetInstance());
    EXPECT_EQ(nullptr, app.GetActiveDocument());
    testing::internal::CaptureStdout();
    KMDisplayMgr::GetInstance()->Terminate();
    EXPECT_EQ("KMDisplayMgr::Terminate - who and why was this  called?\n",
              testing::internal::GetCapturedStdout());
    KVDisplayMgr::Reset();
    KVAbstractSingleton<KVDisplayMgr>::SetCreator(nullptr);
}

}  // namespace
