// The navigator window without its platform part: keeping a palette on screen, showing and hiding
// with their preferences and registrations, the notification routing to the bottom pane, the tab
// redraws, the editor's messages, the menu commands and the bottom-pane observer's navigation.

#include "navigator/Window/KVNavigatorWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavBottomPaneObserver.h"
#include "navigator/Scenes/KVSceneDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamic.h"
#include "navigator/Tables/KVDynamicTable.h"
#include "navigator/Tables/KVDynamicTableDelegatePrefs.h"
#include "navigator/Window/KVNavigatorCommands.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Messages/KVTabKeyMessage.h"
#include "script/Panes/KVScenePane.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/navigator/support/NVTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScenePaneHalf.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVSeamSwap.h"

using namespace NavigatorTesting;

namespace {

using Rect = KVGenericRect<int>;

// Hands out the plain base invoker whatever the interval, so no periodic action runs by the clock
// during these tests.
class IdleFactory : public KVPeriodicActionFactory {
protected:
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double,
                                                           Repeat) override {
        return std::make_unique<KVPeriodicActionInvoker>(action);
    }
};

// The platform half of the palette, kept in plain fields. Tests set the frame, the screen and the
// key state directly and read back what the window did to them.
class FakeImp : public KVFloatingPaletteImp {
public:
    bool visible = false;
    bool key = false;
    // Lies wholly inside the screen below (x 100 to 400, y 100 to 600), so showing the window
    // needs no move unless a test changes the frame first.
    Rect frame{100, 100, 300, 500};
    Rect screen{0, 0, 1400, 1000};
    // Counts the calls rather than comparing frames, so a test can tell a frame left alone from
    // one set again to the same value.
    int frameSets = 0;

    bool IsVisible() const override { return visible; }
    Rect GetFrame() const override { return frame; }
    void SetFrame(const Rect& f) override {
        frame = f;
        ++frameSets;
    }
    Rect GetInitialFrame() const override { return {}; }
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
    void MakeKey() override { key = true; }
    bool IsKey() const override { return key; }
    Rect GetScreenFrame(const Rect&) const override { return screen; }
};

// A bottom pane that records the navigator's calls.
class RecordingPane : public KVNavBottomPaneController {
public:
    std::vector<std::string> calls;
    // A non-null marker that must not be dereferenced. A later null here proves that a call passed
    // a null pane, and not merely that the field was never written.
    const KVScriptPaneInterface* lastPane = reinterpret_cast<const KVScriptPaneInterface*>(1);
    KVMessageHandler* handler = nullptr;
    // What the pane does besides recording a script change (the scene pane tells the active pane
    // which scene it shows).
    std::function<void()> onScriptChanged;

    void RefreshData() override { calls.push_back("refresh"); }
    void CommitEdits() override { calls.push_back("commit"); }
    void EditLostFocus() override { calls.push_back("lost focus"); }
    void PaneDeactivated(KVScriptPaneInterface* pane) override {
        calls.push_back("deactivated");
        lastPane = pane;
    }
    void ScriptChanged() override {
        calls.push_back("script changed");
        if (onScriptChanged) onScriptChanged();
    }
    void PaneActivated(KVScriptPaneInterface* pane) override {
        calls.push_back("activated");
        lastPane = pane;
    }
    void AttachMessageHandler(KVMessageHandler* h) override { handler = h; }
};

// Supplies the parts the window leaves to its platform class and counts or records each request.
// The palette logic, the notification routing and the preference handling under test stay those of
// the base class.
class FakeWindow : public KVNavigatorWindow {
public:
    FakeImp imp;
    // Not owned. The fixture points it at its own pane; a window created elsewhere keeps null and
    // has no bottom pane.
    RecordingPane* pane = nullptr;
    int redraws = 0;
    int updates = 0;
    int splitter = 240;
    std::vector<bool> tabKeys;
    std::vector<std::string> built;
    // Not owned either. A test that sets it to a local object must clear it before that object
    // goes, since the window outlives the test body.
    KVDynamic* dynamic = nullptr;

    // The getter is const but hands out a mutable platform object, hence the cast. The window
    // itself is never created const here.
    KVFloatingPaletteImp* GetImp() const override { return const_cast<FakeImp*>(&imp); }
    int GetSplitterPosition() const override { return splitter; }
    void SetSplitterPosition(int position) override { splitter = position; }
    void HandleTabKey(bool shift) override { tabKeys.push_back(shift); }
    KVDynamic* GetDynamic() const override { return dynamic; }
    KVNavBottomPaneController* GetBottomPaneController() const override { return pane; }
    void Update() override { ++updates; }
    void RedrawActiveScriptText() override { ++redraws; }

protected:
    // Builds nothing and notes the tab asked for, so the order of the panel switches can be
    // checked.
    void BuildPanel(const std::string& tab) override { built.push_back(tab); }
};

// The scenes' lengths and pages measured against a letter page while it stands.
struct PrintPagesScope {
    PrintPagesScope() {
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // The print area is invalidated after each change of factory, here and in the destructor,
        // so that an area measured under one factory is not used under the other.
        KVPrintAreaInfo::Invalidate();
    }
    ~PrintPagesScope() {
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    // A copy would reset the factory in its own destructor while the first scope still stands.
    PrintPagesScope(const PrintPagesScope&) = delete;
    PrintPagesScope& operator=(const PrintPagesScope&) = delete;
};

// An open script with its pane in front and a window wired to in-memory preferences and a
// recording bottom pane. The window starts hidden, so a test that posts notifications shows it
// first.
class NavigatorWindowTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Installed before the window is built, so that a periodic action created along with it
        // already gets an idle invoker.
        KVPeriodicActionFactory::SetInstance(std::make_unique<IdleFactory>());
        mPane = std::make_unique<NVScriptPane>(mScript.get());
        mActive = std::make_unique<NVActivePaneScope>(mPane.get());
        mWindow = std::make_unique<FakeWindow>();
        mWindow->SetPreferenceStore(mPrefs);
        mWindow->pane = &mBottom;
    }
    void TearDown() override {
        // Taken down in reverse order of SetUp: the window goes while the active pane, the script
        // and the factory it may still reach exist.
        mWindow.reset();
        mActive.reset();
        mPane.reset();
        KVPeriodicActionFactory::Reset();
        SCOpenScriptFixture::TearDown();
    }

    void Post(const std::string& name, const void* sender = nullptr) {
        KVNotificationCenter::GetInstance().PostNotification(name, sender);
    }
    // Returns the log and empties it in one step, so each expectation sees only the calls made
    // since the previous one.
    std::vector<std::string> TakeCalls() { return std::exchange(mBottom.calls, {}); }
    // A script of three scenes, its scene list current.
    std::unique_ptr<KVScript> MakeThreeScenes() {
        namespace Types = KVElementTypes;
        std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*script, {{"INT. ONE - DAY", Types::kSceneHeading},
                                                {"A door.", Types::kAction},
                                                {"INT. TWO - DAY", Types::kSceneHeading},
                                                {"A window.", Types::kAction},
                                                {"INT. THREE - DAY", Types::kSceneHeading},
                                                {"A wall.", Types::kAction}});
        script->ScriptChanged();
        return script;
    }

    std::shared_ptr<NVMemoryPreferences> mPrefs = std::make_shared<NVMemoryPreferences>();
    std::unique_ptr<NVScriptPane> mPane;
    std::unique_ptr<NVActivePaneScope> mActive;
    // Declared before the window, so it is also destroyed after it; the window holds a bare
    // pointer to it.
    RecordingPane mBottom;
    std::unique_ptr<FakeWindow> mWindow;
};

using Calls = std::vector<std::string>;

TEST(FloatingPaletteTest, KeepOnScreenMovesAndShrinksFramesOntoTheScreen) {
    // The screen starts at y 20 and is 800 high, so its bottom is at 820 and its right edge at
    // 1000. The cases rely on an origin that is not zero to tell the top of the screen from y 0.
    const Rect screen{0, 20, 1000, 800};
    struct Case {
        const char* what;
        Rect frame;
        Rect expected;
    };
    // Size is limited first, then position. A frame 300 wide at x 1500 ends at 1000, so x becomes
    // 1000 - 300 = 700. One 400 high at y 600 would end at 1000, so y becomes 820 - 400 = 420. A
    // height of 1000 is cut to 800, which leaves only y 20.
    const Case cases[] = {
        {"inside stays", {100, 100, 300, 400}, {100, 100, 300, 400}},
        {"wider than the screen shrinks to it at its far edge", {-50, 100, 1200, 400}, {0, 100, 1000, 400}},
        {"overlapping above moves down to its top", {100, 0, 300, 400}, {100, 20, 300, 400}},
        {"off to the left lands at the left edge", {-900, 100, 300, 400}, {0, 100, 300, 400}},
        {"off to the right ends at the right edge", {1500, 100, 300, 400}, {700, 100, 300, 400}},
        {"hanging over the bottom moves up", {100, 600, 300, 400}, {100, 420, 300, 400}},
        {"taller than the screen below it", {100, 900, 300, 1000}, {100, 20, 300, 800}},
    };
    for (const Case& c : cases) {
        const Rect got = KVFloatingPalette::KeepOnScreen(c.frame, screen);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
    // A screen without area puts the window at the origin, size kept.
    const Rect got = KVFloatingPalette::KeepOnScreen({50, 60, 300, 400}, {});
    EXPECT_EQ(got.x, 0);
    EXPECT_EQ(got.y, 0);
    EXPECT_EQ(got.width, 300);
}

TEST_F(NavigatorWindowTest, ShowAndHideKeepTheVisibilityTabAndSplitterInThePreferences) {
    // The preference store is new for each test, so this is the tab used when none has been
    // stored.
    EXPECT_EQ(mWindow->GetStoredTab(), "Scenes");
    mWindow->Show();
    EXPECT_TRUE(mWindow->IsVisible());
    // at() throws for a missing key, so this also proves that Show wrote the preference.
    EXPECT_EQ(std::get<bool>(mPrefs->values.at("Navigator Visible")), true);
    EXPECT_EQ(mWindow->imp.frameSets, 0);  // already on screen: not moved

    mWindow->ShowPanel("Characters");
    // Changed behind the window's back, with no preference written. The 310 found in the store
    // below can only come from Hide reading the splitter's position.
    mWindow->splitter = 310;
    mWindow->Hide();
    EXPECT_EQ(std::get<bool>(mPrefs->values.at("Navigator Visible")), false);
    EXPECT_EQ(std::get<std::int32_t>(mPrefs->values.at("Navigator Splitter Position")), 310);
    EXPECT_EQ(mWindow->GetStoredTab(), "Characters");
}

TEST_F(NavigatorWindowTest, ShowingMovesAWindowLeftOffScreenBack) {
    // The frame ends at x -1700, wholly left of the screen, so Show must move it; it lands at the
    // left edge with a single SetFrame call.
    mWindow->imp.frame = {-2000, 100, 300, 500};
    mWindow->Show();
    EXPECT_EQ(mWindow->imp.frameSets, 1);
    EXPECT_EQ(mWindow->imp.frame.x, 0);
}

TEST_F(NavigatorWindowTest, ShowingAgainRegistersEachNameOnceAndHidingStopsAllButDocumentClosed) {
    mWindow->Show();
    mWindow->Hide();
    mWindow->Show();
    // The second Show must not lengthen the list: had the names been added again, the count would
    // have grown past 21.
    EXPECT_EQ(mWindow->GetNotificationNames().size(), 21u);
    EXPECT_EQ(mBottom.handler, mWindow->GetMessageHandler());
    // Drops whatever showing and hiding told the pane, so that the next check sees the answer to
    // one notification only.
    TakeCalls();
    Post("Undo Occurred");
    EXPECT_EQ(TakeCalls(), (Calls{"refresh"}));  // once, not once per show

    mWindow->Hide();
    Post("Undo Occurred");
    EXPECT_TRUE(TakeCalls().empty());
    // The one notification still heard while hidden. The pane is told of a null active pane, so it
    // is not left with the pane of a document that has closed, and no refresh follows.
    Post("document closed");
    EXPECT_EQ(TakeCalls(), (Calls{"activated"}));
    EXPECT_EQ(mBottom.lastPane, nullptr);
}

TEST_F(NavigatorWindowTest, ChangeMessagesRefreshTheBottomPaneOnlyForTheFrontScript) {
    mWindow->Show();
    TakeCalls();
    // A text change from the front script's text first tells the pane that the script changed and
    // only then refreshes it, so the refresh works on the new state.
    Post("Buffered Text Changed Message", mText->GetSubjectSender());
    EXPECT_EQ(TakeCalls(), (Calls{"script changed", "refresh"}));
    // A change of scene properties asks for new data only; the pane is not told that the script
    // changed.
    Post("scene properties changed", mScript->GetSubjectSender());
    EXPECT_EQ(TakeCalls(), (Calls{"refresh"}));
    // Update is counted from here because showing the window and the earlier messages may have
    // raised it already.
    const int updates = mWindow->updates;
    Post("Buffered Script Changed Message", &mBottom);  // another sender: only the buttons
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_EQ(mWindow->updates, updates + 1);

    // With a control focused, the edit in progress is committed before the refresh.
    Post("Control Gained Focus");
    Post("Undo Occurred");
    EXPECT_EQ(TakeCalls(), (Calls{"commit", "refresh"}));
    // Once the focus is gone there is no edit to commit, and the same notification refreshes
    // alone.
    Post("Control Lost Focus");
    Post("Undo Occurred");
    EXPECT_EQ(TakeCalls(), (Calls{"refresh"}));
}

TEST_F(NavigatorWindowTest, SelectionMessagesCountOnlyFromTheActivePane) {
    mWindow->Show();
    TakeCalls();
    // The sender is compared with the active pane's subject. The message below comes from the
    // script's subject, which belongs to the same document but is not the pane, and is ignored.
    Post("Buffered Selection Change Message", mPane->GetSubjectSender());
    EXPECT_EQ(TakeCalls(), (Calls{"script changed", "refresh"}));
    Post("Select ScriptNote", mScript->GetSubjectSender());
    EXPECT_TRUE(TakeCalls().empty());
}

// The caret placed in another scene, then a text change before the navigator's next tick: the
// text change takes the selection message's place in the queue, and the scenes table still
// selects the caret's scene (it kept the scene it had before).
TEST_F(NavigatorWindowTest, ABufferedTextChangeMovesTheScenesTablesSelectionToTheCaretsScene) {
    // Stands before the script and the table are made and, as the first local, is destroyed after
    // them, so their measuring is done against the letter page throughout.
    const PrintPagesScope pages;
    const std::unique_ptr<KVScript> script = MakeThreeScenes();
    KVSPText& text = *script->GetText();
    NVScriptPane pane(script.get());
    // Puts the local pane in front in place of the fixture's, so that the window takes the
    // three-scene script for the front script.
    const NVActivePaneScope active(&pane);
    auto table = std::make_shared<KVDynamicTable>(
        "Sc", std::make_shared<KVSceneDynamicTableDelegate>(
                  std::make_unique<KVDynamicTableDelegatePrefsScene>(mPrefs)));
    KVDynamic dynamic(table);
    mWindow->dynamic = &dynamic;
    mWindow->Show();
    // The caret at the end of the text is in the third scene, which gives the table a starting
    // selection different from the one expected later.
    text.SetSelection(KVRangeSpec(text.GetTextLength()), KVFolioText::CaretDisplay::kHidden);
    dynamic.Refresh();
    ASSERT_EQ(table->GetRowCount(), 3);
    // The scene of the selected row, by its position in the script ("Order").
    const auto selectedScene = [&] { return table->GetCell(table->GetSelectedRow(), "Order").text; };
    ASSERT_EQ(selectedScene(), "3");
    // Two characters past the start of the first scene, so the caret is inside its heading and not
    // on a scene boundary. Nothing has told the table yet; the posted text change must make it
    // look at the caret.
    text.SetSelection(KVRangeSpec(script->GetScene(0).GetOffset() + 2), KVFolioText::CaretDisplay::kHidden);
    Post("Buffered Text Changed Message", text.GetSubjectSender());
    EXPECT_EQ(selectedScene(), "1");
    // A text change of another sender leaves the table where it is.
    text.SetSelection(KVRangeSpec(text.GetTextLength()), KVFolioText::CaretDisplay::kHidden);
    Post("Buffered Text Changed Message", &mBottom);
    EXPECT_EQ(selectedScene(), "1");
    // Hidden first, so the window stops listening, then cut loose from the local KVDynamic, which
    // is destroyed at the end of this test while the window lives on until TearDown.
    mWindow->Hide();
    mWindow->dynamic = nullptr;
}

// A table that hears the buffered script change before the window selected the scene the active
// pane showed before the lower pane followed the change (the last one, once a script came in) and
// kept it until the next change: the window's handling selects the scene the lower pane now shows.
TEST_F(NavigatorWindowTest, ABufferedScriptChangeSelectsTheSceneTheLowerPaneNowShows) {
    const PrintPagesScope pages;
    const std::unique_ptr<KVScript> script = MakeThreeScenes();
    KVSPText& text = *script->GetText();
    NVScriptPane pane(script.get());
    const NVActivePaneScope active(&pane);
    auto table = std::make_shared<KVDynamicTable>(
        "Sc", std::make_shared<KVSceneDynamicTableDelegate>(
                  std::make_unique<KVDynamicTableDelegatePrefsScene>(mPrefs)));
    KVDynamic dynamic(table);
    mWindow->dynamic = &dynamic;
    mWindow->Show();
    // The lower pane shows the last scene, as after the script came in.
    pane.SetCurrentScene({2, 0});
    dynamic.Refresh();
    ASSERT_EQ(table->GetRowCount(), 3);
    const auto selectedScene = [&] { return table->GetCell(table->GetSelectedRow(), "Order").text; };
    ASSERT_EQ(selectedScene(), "3");
    // The caret in the first scene; on the change the lower pane shows the caret's scene.
    text.SetSelection(KVRangeSpec(script->GetScene(0).GetOffset() + 2), KVFolioText::CaretDisplay::kHidden);
    // Stands in for the lower pane following the change: the active pane keeps scene index 2 until
    // the window calls ScriptChanged on the bottom pane, and only then takes the caret's scene.
    mBottom.onScriptChanged = [&] { pane.SetCurrentScene({script->GetCurrentSceneIndex(), 0}); };
    // The table hears the change first, then the window.
    const KVGenericMessage change("Buffered Script Changed Message");
    // Built by hand and passed to each receiver directly, which fixes the order. Posting it
    // through the center would leave the order to the registrations.
    const KVNotification notification(&change, script->GetSubjectSender());
    dynamic.Notify(notification);
    // The pane still shows index 2 at this point, so a table that asks now keeps the last scene.
    EXPECT_EQ(selectedScene(), "3");
    // The window tells the bottom pane first, which runs the callback above, and selects the
    // table's scene afterwards. With these two steps swapped the row would stay at "3".
    mWindow->Notify(notification);
    EXPECT_EQ(selectedScene(), "1");
    // The callback captures locals of this test by reference, and the bottom pane outlives them.
    mBottom.onScriptChanged = nullptr;
    mWindow->Hide();
    mWindow->dynamic = nullptr;
}

TEST_F(NavigatorWindowTest, PaneActivationAndSavingRouteToTheBottomPane) {
    mWindow->Show();
    TakeCalls();
    // Not the key window: deactivation and saving change nothing.
    Post("Pane Deactivated", mPane->GetSubjectSender());
    Post("document is being saved");
    EXPECT_TRUE(TakeCalls().empty());

    // Being the key window is the only thing that changes between the ignored notifications above
    // and the same ones below.
    mWindow->imp.key = true;
    Post("Pane Deactivated", mPane->GetSubjectSender());
    EXPECT_EQ(TakeCalls(), (Calls{"deactivated", "refresh"}));
    EXPECT_EQ(mBottom.lastPane, mPane.get());
    Post("document is being saved");
    EXPECT_EQ(TakeCalls(), (Calls{"commit"}));

    // The focus is set so that its loss can be seen. The calls below hold no "commit": activating
    // another pane drops the focus without committing the edit.
    Post("Control Gained Focus");
    Post("Pane Activated", &mBottom);  // not a script pane: a null pane, focus dropped
    EXPECT_EQ(TakeCalls(), (Calls{"activated", "refresh"}));
    EXPECT_EQ(mBottom.lastPane, nullptr);
    EXPECT_FALSE(mWindow->IsControlFocused());

    // Commits although no control is focused, as just checked, so on this path the commit does not
    // depend on the focus flag. It comes before the new pane is announced, while the edit still
    // belongs to the old one.
    Post("document window activated", mPane->GetSubjectSender());
    EXPECT_EQ(TakeCalls(), (Calls{"commit", "activated", "refresh"}));
}

TEST_F(NavigatorWindowTest, EditSaveStateFollowsOnlyTheFrontScript) {
    mWindow->Show();
    // The text belongs to the front script, yet its subject is not the script's own, so the state
    // stays enabled.
    Post("Edit Save Disabled", mText->GetSubjectSender());
    EXPECT_TRUE(mWindow->IsEditSaveEnabled());
    Post("Edit Save Disabled", mScript->GetSubjectSender());
    EXPECT_FALSE(mWindow->IsEditSaveEnabled());
    Post("Edit Save Enabled", mScript->GetSubjectSender());
    EXPECT_TRUE(mWindow->IsEditSaveEnabled());
}

TEST_F(NavigatorWindowTest, TheTagsTabRedrawsTheScriptTextWhenItIsLeftOrEntered) {
    // The raw pointer is for reading the counts; the unique_ptr on the next line owns the recorder
    // and frees it at the end of the test.
    auto* recorder = new ScriptTesting::SCNotificationRecorder(
        {KVNavigatorWindow::kWillReplacePanel, KVNavigatorWindow::kDidReplacePanel});
    std::unique_ptr<ScriptTesting::SCNotificationRecorder> owned(recorder);
    mWindow->ShowPanel("Tags");
    EXPECT_EQ(mWindow->redraws, 1);  // after the switch
    mWindow->ShowPanel("Scenes");
    EXPECT_EQ(mWindow->redraws, 2);  // before the switch
    // Neither the tab left nor the one entered is "Tags", so the count stays at 2, while the panel
    // is still rebuilt and both notifications are sent.
    mWindow->ShowPanel("Characters");
    EXPECT_EQ(mWindow->redraws, 2);
    EXPECT_EQ(mWindow->built, (Calls{"Tags", "Scenes", "Characters"}));
    EXPECT_EQ(recorder->Count(KVNavigatorWindow::kWillReplacePanel), 3);
    EXPECT_EQ(recorder->Count(KVNavigatorWindow::kDidReplacePanel), 3);
}

TEST_F(NavigatorWindowTest, TabSegments) {
    // "ScriptNotes" and "Notes" name the same segment, and "Default" falls to segment 0 like
    // "Scenes".
    const std::pair<const char*, int> cases[] = {{"Scenes", 0},     {"ScriptNotes", 1}, {"Notes", 1},
                                                 {"Characters", 2}, {"Tags", 3},        {"Default", 0}};
    for (const auto& [tab, segment] : cases) EXPECT_EQ(KVNavigatorWindow::GetTabSegment(tab), segment) << tab;
}

TEST_F(NavigatorWindowTest, TheEditorsMessagesReachThePaneAndTheWindow) {
    mWindow->Show();
    TakeCalls();
    KVNavigatorWindow::KVNavMessageHandler& handler = *mWindow->GetMessageHandler();
    EXPECT_EQ(handler.GetMessages(),
              (Calls{"Edit Lose Focus", "Edit Escape Key Pressed", "Tab Key Received"}));
    // The flag in the message is the shift state, which the window receives unchanged.
    handler.HandleMessage(KVTabKeyMessage(true));
    EXPECT_EQ(mWindow->tabKeys, (std::vector<bool>{true}));
    // Carries nothing but a name, which is enough for the two messages below; the tab key needs
    // its own type for the shift flag.
    class Named : public KVMessage {
    public:
        explicit Named(std::string n) : mName(std::move(n)) {}
        std::string GetName() const override { return mName; }

    private:
        std::string mName;
    };
    handler.HandleMessage(Named("Edit Lose Focus"));
    EXPECT_EQ(TakeCalls(), (Calls{"lost focus"}));
    // Escape in the editor hides the whole navigator window.
    handler.HandleMessage(Named("Edit Escape Key Pressed"));
    EXPECT_FALSE(mWindow->IsVisible());
}

// ---- the commands, over the process's navigator ----

class TitleImp : public KVStringResourceImp {
public:
    using KVStringResourceImp::KVStringResourceImp;
    // Puts the resource ID into the text, so that a title shows which resource was picked,
    // whatever its real wording.
    std::string GetString() const override { return "text " + std::to_string(GetID()); }
};
class TitleFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        return std::make_unique<TitleImp>(id);
    }
};
// Keeps the title and the enabled state a command sets. The setters for state and mark do nothing,
// as no check here reads them.
class MenuItem : public KVCommandUIObjectImp {
public:
    std::string title;
    bool enabled = false;
    void SetTitle(const std::string& t) override { title = t; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return 0; }
};

TEST_F(NavigatorWindowTest, CommandsToggleTheNavigatorAndOpenItOnATab) {
    KVStringResourceFactory::SetInstance(std::make_unique<TitleFactory>());
    auto window = std::make_unique<FakeWindow>();
    window->SetPreferenceStore(mPrefs);
    // The navigator takes over the window in SetWindow; this pointer is for watching it and is
    // used only up to Shutdown. The window has no bottom pane, so the commands here also run
    // without one.
    FakeWindow* shown = window.get();
    KVNavigatorSingleton& navigator = KVNavigatorSingleton::GetNavigator();
    navigator.SetWindow(std::move(window));
    EXPECT_TRUE(navigator.IsEditSaveEnabled());

    auto item = std::make_shared<MenuItem>();
    KVCommandUIObject ui(item);
    KVShowHideNavigatorCommand toggle;
    EXPECT_TRUE(toggle.UpdateUI(ui));
    // The toggle names the action it would perform: resource 143 while the navigator is hidden,
    // 41006 once it is visible.
    EXPECT_EQ(item->title, "text 143");
    EXPECT_TRUE(toggle.Execute());
    EXPECT_TRUE(shown->IsVisible());
    toggle.UpdateUI(ui);
    EXPECT_EQ(item->title, "text 41006");
    EXPECT_TRUE(item->enabled);
    toggle.Execute();
    EXPECT_FALSE(shown->IsVisible());
    EXPECT_EQ(std::get<bool>(mPrefs->values.at("Navigator Visible")), false);
    // The constructor flag selects another show title, 61604 in place of 143.
    EXPECT_EQ(KVShowHideNavigatorCommand(true).GetShowTitle(), "text 61604");

    // A show-tab command opens a hidden navigator on its tab, not on the stored one.
    mPrefs->values["Navigator Open Tab"] = std::string("Tags");
    KVShowCharacterNavigatorCommand characters;
    EXPECT_FALSE(characters.UpdateUI(ui));
    EXPECT_TRUE(characters.Execute());
    EXPECT_TRUE(shown->IsVisible());
    EXPECT_EQ(shown->GetCurrentTab(), "Characters");
    KVShowNoteNavigatorCommand notes;
    // The navigator is already visible here, so the command only switches the tab.
    notes.Execute();
    EXPECT_EQ(shown->GetCurrentTab(), "ScriptNotes");

    // Start-up shows the window unless it was hidden at quit.
    shown->Hide();
    // Hide has just stored false, so restoring leaves the window hidden. With the key erased
    // below, the missing value counts as visible.
    navigator.RestoreVisibility();
    EXPECT_FALSE(shown->IsVisible());
    mPrefs->values.erase("Navigator Visible");
    navigator.RestoreVisibility();
    EXPECT_TRUE(shown->IsVisible());

    navigator.Shutdown();
    EXPECT_EQ(KVNavigatorSingleton::GetNavigatorWindow(), nullptr);
    // Without a window the toggle is disabled rather than inert.
    toggle.UpdateUI(ui);
    EXPECT_FALSE(item->enabled);
    // Still reports success without a window, so callers cannot tell from the result whether a tab
    // was opened.
    EXPECT_TRUE(characters.Execute());
    // The string factory is shared by the whole process, and TearDown does not reset it because
    // only this test installs one.
    KVStringResourceFactory::Reset();
}

// ---- the bottom-pane observer ----

class RecordingScenePane : public ScriptTesting::SCRecordingScenePane {
public:
    using ScriptTesting::SCRecordingScenePane::SCRecordingScenePane;
    std::vector<int> selected;
    // Records the requests only: the current scene is set by the test.
    void SelectScene(int index) override { selected.push_back(index); }
};

class Observer : public KVNavBottomPaneObserver {};

TEST_F(NavigatorWindowTest, NavigationRequestsMoveTheActiveOrTheOtherPane) {
    // Two panes on the same script, which lets the test see which of them a request reaches.
    RecordingScenePane cards(mScript.get());
    RecordingScenePane other(mScript.get());
    Observer observer;
    observer.Subscribe();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    {
        // The braces end this scope before the next one puts a real pane in front.
        NVActivePaneScope none(nullptr);
        const KVNavigateSceneMessage message(2);
        center.Dispatch(KVNotification(&message, nullptr));  // no front pane: nothing
    }
    NVActivePaneScope front(&cards);
    const KVNavigateSceneMessage message(3);
    center.Dispatch(KVNotification(&message, nullptr));
    // Only 3 is recorded: the request for scene 2, sent while no pane was in front, was dropped
    // and not kept for later.
    EXPECT_EQ(cards.selected, (std::vector<int>{3}));

    int asked = 0;
    // Counts how often the observer asks for the other pane, and stays installed until the end of
    // the test.
    const kvtest::SeamSwap source(&KVNavBottomPaneObserver::SetOtherPaneSource, [&]() -> KVDisplayPane* {
        ++asked;
        return &other;
    });
    center.PostNotification(KVNavBottomPaneObserver::kSceneDoubleClick);  // no scene selected
    // With nothing selected the observer stops before it even looks for the other pane.
    EXPECT_EQ(asked, 0);
    cards.selection = {1};
    center.PostNotification(KVNavBottomPaneObserver::kSceneDoubleClick);
    EXPECT_EQ(asked, 1);
    // The double click sends the front pane's selected index, 1, to the other pane.
    EXPECT_EQ(other.selected, (std::vector<int>{1}));
}

}  // namespace
