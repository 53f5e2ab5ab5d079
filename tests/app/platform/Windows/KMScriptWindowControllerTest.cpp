// The script window's controller with real windows: the status caption over the modifier keys
// held (a scripted keyboard), the status text written only when it changes and only for the
// active window, the placards handed to the active view's provider or emptied, the splitter after
// each split command, an action typed below a new heading after a split or a resize, the colour
// theme of every window, the default frame, the commands the controller answers, and the text
// window's toolbar toggle.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKeyboardState.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVSplitViewCommands.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Panes/KMScenePaneMenus.h"
#include "app/platform/Panes/KMScenePaneWidget.h"
#include "app/platform/SplitView/KMSceneView.h"
#include "app/platform/SplitView/KMView.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMFolioTextViewController.h"
#include "app/platform/Views/KMStatusBarDelegate.h"
#include "app/platform/Windows/KMDictationButton.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMSPWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "app/platform/Windows/KMTextDocumentWindow.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Document/KVSPStatusCaptions.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Panes/KVIndexCardPrefs.h"
#include "script/Panes/KVScenePane.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Events/KVEventTestSupport.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APEngineDrawing.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"

namespace {

using Show = KMKorvelDocument::Show;
using Keys = KVKeyboardState;

class KMScriptWindowControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto keyboard = std::make_unique<kvtest::ScriptedKeyboardState>();
        mKeyboard = keyboard.get();
        KVKeyboardState::SetInstance(std::move(keyboard));
    }
    void TearDown() override {
        if (KVAppPrefs::IsNightMode()) KVAppPrefs::SetNightMode(false);
        KVKeyboardState::Reset();
    }

    // A new script in a shown window, made the active window.
    KMScriptWindowController& OpenActive() {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kShown);
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        Activate(controller);
        return controller;
    }
    static void Activate(KMScriptWindowController& controller) {
        controller.ShowWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        QApplication::processEvents();
    }
    static KVSPDocument& CoreOf(const KMScriptWindowController& controller) {
        return *controller.GetKVSPDocument();
    }
    static std::string StatusOf(const KMScriptWindowController& controller) {
        return controller.GetStatusText().text().toStdString();
    }
    void Hold(std::uint32_t modifiers) { mKeyboard->modifiers = modifiers; }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::ScriptedKeyboardState* mKeyboard = nullptr;
};

TEST_F(KMScriptWindowControllerTest, TheStatusTextFollowsTheModifiersHeld) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& document = CoreOf(controller);
    std::vector<KVMacroObject>& macros = document.GetText()->GetMacros();
    macros.clear();
    macros.emplace_back("INT", "INT. ", "", "");
    macros.back().SetShortcut("0011");  // Alt+1
    macros.emplace_back("CUTTO", "CUT TO:", "", "");
    macros.back().SetShortcut("1012");  // Shift+Alt+2
    macros.emplace_back("PLAIN", "x", "", "");
    macros.back().SetShortcut("0003");  // not an Alt shortcut
    const KVSPStatusCaptions captions = document.GetStatusCaptions();
    const std::string help = captions.BuildStatusCaption();
    const std::string elements = " " + captions.BuildElementShortcutCaption();
    ASSERT_FALSE(help.empty());
    ASSERT_LT(10u, elements.size());
    struct Case {
        std::uint32_t held;
        std::string expected;
    };
    const std::vector<Case> cases{
        {0, help},
        {Keys::kShift, help},
        {Keys::kCommand, elements},
        {Keys::kCommand | Keys::kShift, elements},
        {Keys::kOption, " [1] INT "},
        {Keys::kOption | Keys::kShift, " [2] CUTTO "},
        // Alt with Meta is no macro chord.
        {Keys::kOption | Keys::kControl, help},
        {Keys::kControl, help},
        // The diagnostic chords: the selection's start, the scroll position.
        {Keys::kCommand | Keys::kOption | Keys::kShift, " 0"},
        {Keys::kCommand | Keys::kOption | Keys::kControl, " 0,0"},
        {0, help},
    };
    for (const Case& c : cases) {
        Hold(c.held);
        controller.TimerFired();
        EXPECT_EQ(c.expected, StatusOf(controller)) << "held " << c.held;
    }
    Hold(Keys::kShift | Keys::kOption | Keys::kControl);
    controller.TimerFired();
    EXPECT_EQ(0u, StatusOf(controller).find("Screen Location(")) << StatusOf(controller);
    EXPECT_NE(std::string::npos, StatusOf(controller).find(")\tWindow Location("));
}

TEST_F(KMScriptWindowControllerTest, TheStatusTextIsRewrittenOnlyWhenItChanges) {
    KMScriptWindowController& controller = OpenActive();
    struct Step {
        std::uint32_t held;
        bool rewritten;
    };
    // Activation wrote the help text already.
    for (const Step& step : {Step{0, false}, Step{0, false}, Step{Keys::kCommand, true},
                             Step{Keys::kCommand, false}, Step{0, true}, Step{Keys::kShift, false}}) {
        Hold(step.held);
        EXPECT_EQ(step.rewritten, controller.UpdateShortcutTitle()) << "held " << step.held;
    }
}

TEST_F(KMScriptWindowControllerTest, OnlyTheActiveWindowsStatusTimerRunsAndItsTextChanges) {
    KMScriptWindowController& a = OpenActive();
    KMScriptWindowController& b = OpenActive();
    EXPECT_FALSE(a.IsStatusTimerRunning());
    EXPECT_TRUE(b.IsStatusTimerRunning());
    const std::string before = StatusOf(a);
    Hold(Keys::kCommand);
    a.TimerFired();
    b.TimerFired();
    EXPECT_EQ(before, StatusOf(a));
    EXPECT_NE(before, StatusOf(b));
    Activate(a);
    EXPECT_TRUE(a.IsStatusTimerRunning());
    EXPECT_FALSE(b.IsStatusTimerRunning());
    // Closing the active window stops its timer too.
    a.GetWindow()->close();
    EXPECT_FALSE(a.IsStatusTimerRunning());
}

TEST_F(KMScriptWindowControllerTest, TypingASceneShowsWhatItsKeysDoInTheStatusBar) {
    KMScriptWindowController& controller = OpenActive();
    KMFolioTextView* view = controller.GetTextView();
    ASSERT_NE(nullptr, view);
    // The new window's script panel has the keyboard focus.
    EXPECT_EQ(view, QApplication::focusWidget());
    struct Step {
        const char* typed;
        Qt::Key key;
        std::string status;
    };
    const std::vector<Step> steps{
        {"Rain falls.", Qt::Key_unknown, " Tab: Action, Return: Action"},
        {"", Qt::Key_Return, " Tab: Character, Return: new paragraph"},
        {"", Qt::Key_Tab, " Tab: Transition, Return: new paragraph"},
        {"BOB", Qt::Key_unknown, " Tab: Parenthetical, Return: Dialogue"},
        {"", Qt::Key_Return, " Tab: Parenthetical, Return: new paragraph"},
        {"Hello.", Qt::Key_unknown, " Tab: Parenthetical, Return: Action"},
    };
    for (const Step& step : steps) {
        if (*step.typed) QTest::keyClicks(view, step.typed);
        if (step.key != Qt::Key_unknown) QTest::keyClick(view, step.key);
        controller.TimerFired();
        EXPECT_EQ(step.status, StatusOf(controller)) << step.typed << " " << step.key;
    }
    // Three paragraphs typed into the script.
    EXPECT_EQ(22, CoreOf(controller).GetText()->GetTextLength());
}

// A placard provider that records what it was handed, in order.
class RecordingProvider : public KMStatusBarDelegate {
public:
    void UpdateScenePlacard(QAbstractButton&) override { calls.push_back("scene"); }
    void UpdatePagePlacard(QAbstractButton& button) override {
        calls.push_back("page");
        button.show();
        button.setEnabled(true);
    }
    void UpdateZoomPlacard(QComboBox&) override { calls.push_back("zoom"); }
    void UpdateZoomSlider(QSlider&) override { calls.push_back("slider"); }
    void UpdateDictationButton(QAbstractButton&) override { calls.push_back("dictation"); }
    void UpdateNightModeButton(QAbstractButton&) override { calls.push_back("night"); }
    void UpdateStatusText(QLabel& text) override {
        calls.push_back("status");
        text.show();
    }
    std::vector<std::string> calls;
};

TEST_F(KMScriptWindowControllerTest, AProviderFillsThePlacardsAndWithoutOneTheyAreEmptied) {
    KMScriptWindowController& controller = OpenActive();
    RecordingProvider provider;
    // What a view's controller asks of its window.
    controller.GetWindow()->UpdatePlacards(provider);
    EXPECT_EQ((std::vector<std::string>{"scene", "status", "page", "zoom", "slider", "dictation", "night"}),
              provider.calls);
    EXPECT_TRUE(controller.GetPageButton().isEnabled());
    EXPECT_FALSE(controller.GetPageButton().isHidden());
    bool clicked = false;
    QObject::connect(&controller.GetPageButton(), &QPushButton::clicked, [&clicked] { clicked = true; });
    // The active panel (index cards) has no provider of its own: nothing shows, and a click
    // does nothing.
    ASSERT_TRUE(controller.GetMacSPDocument()->GetSPWindow()->GetSplitView()->RunCommand(
        KVSplitViewCommands::kIndexCardsSummary));
    controller.UpdatePlacards(nullptr);
    for (QWidget* control :
         std::vector<QWidget*>{&controller.GetPageButton(), &controller.GetZoomPopup(),
                               &controller.GetZoomSlider(), &controller.GetSceneButton()}) {
        EXPECT_TRUE(control->isHidden());
        EXPECT_FALSE(control->isEnabled());
    }
    EXPECT_TRUE(controller.GetNightModeButton().isHidden());
    EXPECT_TRUE(controller.GetDictationButton().isHidden());
    EXPECT_TRUE(controller.GetStatusText().isHidden());
    controller.GetPageButton().click();
    EXPECT_FALSE(clicked);
}

// Counts the times a widget was shown or hidden.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QWidget& widget) { widget.installEventFilter(this); }
    int changes = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) ++changes;
        return false;
    }
};

// Before, the text view's controller showed the dictation button at every key's placard update
// and the button hid itself again, the menus offering no dictation: each key laid the status bar
// out and repainted all of it.
TEST_F(KMScriptWindowControllerTest, PlacardUpdatesLeaveTheDictationButtonAloneWhileNoneIsOffered) {
    KMScriptWindowController& controller = OpenActive();
    // The active view's controller fills the placards, as after a key.
    controller.UpdatePlacards(nullptr);
    KMDictationButton& button = controller.GetDictationButton();
    ASSERT_TRUE(button.isHidden()) << "the menus offer no dictation";
    ASSERT_FALSE(controller.GetPageButton().isHidden()) << "no view filled the placards";
    VisibilityChanges changes(button);
    for (int key = 0; key < 3; ++key) controller.UpdatePlacards(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(0, changes.changes);
    EXPECT_TRUE(button.isHidden());
    // A provider that shows the button is followed while the menus offer it.
    button.show();
    EXPECT_TRUE(button.isHidden()) << "shown although the menus offer no dictation";
}

TEST_F(KMScriptWindowControllerTest, AViewControllerInTheWindowFillsThePageAndZoomPlacards) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& document = CoreOf(controller);
    // A view controller over the script inside the window, as a panel holds one.
    auto provider = std::make_unique<KMFolioTextViewController>(document.GetSharedText(), nullptr,
                                                                controller.GetWindow());
    provider->UpdatePlacards();
    QComboBox& zoom = controller.GetZoomPopup();
    QSlider& slider = controller.GetZoomSlider();
    QPushButton& page = controller.GetPageButton();
    EXPECT_EQ(KVZoomSteps::kStepCount, zoom.count());
    EXPECT_EQ(QStringLiteral("100%"), zoom.currentText());
    EXPECT_EQ(KVZoomSteps::kStepCount - 1, slider.maximum());
    EXPECT_EQ(KVZoomSteps::IndexOfLevel(1000), slider.value());
    for (QWidget* control : std::vector<QWidget*>{&zoom, &slider, &page}) {
        EXPECT_FALSE(control->isHidden());
        EXPECT_TRUE(control->isEnabled());
    }
    EXPECT_FALSE(page.text().isEmpty());
    // Choosing a step in the pop-up zooms the text and the placards follow.
    const int last = KVZoomSteps::kStepCount - 1;
    emit zoom.activated(last);
    EXPECT_EQ(KVZoomSteps::IndexToLevel(last), document.GetText()->GetZoomLevel());
    EXPECT_EQ(last, slider.value());
    EXPECT_EQ(last, zoom.currentIndex());
    provider.reset();
}

TEST_F(KMScriptWindowControllerTest, TheFullScreenFlagFollowsTheWindow) {
    KMScriptWindowController& controller = OpenActive();
    EXPECT_FALSE(controller.IsFullScreen());
    controller.GetWindow()->showFullScreen();
    QApplication::processEvents();
    EXPECT_TRUE(controller.IsFullScreen());
    controller.GetWindow()->showNormal();
    QApplication::processEvents();
    EXPECT_FALSE(controller.IsFullScreen());
}

TEST_F(KMScriptWindowControllerTest, TheSplitterFollowsEachSplitCommandOfTheWindow) {
    KMScriptWindowController& controller = OpenActive();
    QSplitter& splitter = *controller.GetSplitter();
    KVSplitView& split = *controller.GetSplitView();
    KMSPDocument& mac = *controller.GetMacSPDocument();
    ASSERT_EQ(1, splitter.count());
    const auto halves = [&splitter](int extent) {
        return QList<int>({extent / 2, extent - extent / 2 - splitter.handleWidth()});
    };
    KMSPWindow& window = *mac.GetSPWindow();
    struct Step {
        int command;
        int panels;
        Qt::Orientation orientation;
        int stateOrientation;
        bool activeShowsText;  // the active panel shows the script text
        bool anyShowsText;
    };
    const std::vector<Step> steps{
        {50305, 2, Qt::Horizontal, KVSplitViewState::kSideBySide, true, true},
        {50304, 2, Qt::Vertical, KVSplitViewState::kStacked, true, true},
        {7103, 2, Qt::Vertical, KVSplitViewState::kStacked, false, true},  // cards in the first panel
        {50307, 2, Qt::Vertical, KVSplitViewState::kStacked, false, true},
        {50306, 1, Qt::Vertical, KVSplitViewState::kOnePanel, false, false},  // the cards stay
        {7102, 1, Qt::Vertical, KVSplitViewState::kOnePanel, true, true},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(split.RunCommand(step.command)) << step.command;
        QApplication::processEvents();
        ASSERT_EQ(step.panels, splitter.count()) << step.command;
        const KVSplitViewState state = mac.GetSplitViewState();
        EXPECT_TRUE(state.IsValid()) << step.command;
        EXPECT_EQ(step.stateOrientation, state.GetOrientation()) << step.command;
        EXPECT_EQ(step.activeShowsText, window.GetActiveTextPane() != nullptr) << step.command;
        EXPECT_EQ(step.anyShowsText, window.GetTextDisplay() != nullptr) << step.command;
        if (step.panels == 1) continue;
        EXPECT_EQ(step.orientation, splitter.orientation()) << step.command;
        const int extent = step.orientation == Qt::Horizontal ? splitter.width() : splitter.height();
        QList<int> expected = halves(extent);
        if (step.command == 50307) std::swap(expected[0], expected[1]);
        EXPECT_EQ(expected, splitter.sizes()) << step.command;
    }
    // The window's text view is the script's again.
    ASSERT_NE(nullptr, controller.GetTextView());
    EXPECT_EQ(CoreOf(controller).GetText(), controller.GetTextView()->GetFolioText());
    // A saved side-by-side state lays the window out again.
    const KVSplitViewState sideBySide(300, KVSplitViewState::kSideBySide, KVSplitViewState::kScriptPanel,
                                      KVSplitViewState::kScriptPanel, 2, KVSplitViewState::kPageViewMode,
                                      KVSplitViewState::kPageViewMode);
    mac.ApplySplitViewState(sideBySide);
    QApplication::processEvents();
    EXPECT_EQ(2, splitter.count());
    EXPECT_EQ(300, splitter.sizes()[0]);
    EXPECT_EQ(2, mac.GetSplitViewState().GetActivePanel());
}

// The text view of a panel of the split view.
KMFolioTextView* TextViewOf(KVView* panel) {
    auto* view = dynamic_cast<KMView*>(panel);
    if (!view || !view->GetWidget()) return nullptr;
    if (auto* text = qobject_cast<KMFolioTextView*>(view->GetWidget())) return text;
    return view->GetWidget()->findChild<KMFolioTextView*>();
}

const QString kHeading = QStringLiteral("int. hall - night\n");
const QString kAction = QStringLiteral("Rain falls on the roof.");

// Types the keys ("\n" is Return) one by one, with the paints and notifications of each in
// between as the event loop delivers them; after each key every shown view is what a fresh
// drawing of it gives.
void TypeKeys(KMFolioTextView& view, const QString& keys, const std::vector<KMFolioTextView*>& shown) {
    for (const QChar key : keys) {
        if (key == u'\n')
            QTest::keyClick(&view, Qt::Key_Return);
        else
            QTest::keyClicks(&view, QString(key));
        apptest::SettlePaints();
        for (std::size_t i = 0; i < shown.size(); ++i)
            ASSERT_EQ(apptest::EngineDrawingOf(*shown[i]), apptest::ScreenOf(*shown[i]))
                << "view " << i + 1 << " after " << QString(key).toStdString();
    }
}

// The script is the heading and the action as typed, the action without the heading's capitals.
void ExpectTheHeadingAndTheActionAsTyped(KVSPText& text) {
    const std::vector<ScriptTesting::SCParagraph> paragraphs = ScriptTesting::ParagraphsOf(*text.GetScript());
    ASSERT_EQ(2u, paragraphs.size());
    EXPECT_EQ(KVElementTypes::kSceneHeading, paragraphs[0].type);
    EXPECT_EQ((ScriptTesting::SCParagraph{kAction.toStdString(), KVElementTypes::kAction}), paragraphs[1]);
    const int start = static_cast<int>(paragraphs[0].text.size()) + 1;
    for (int offset = start; offset < text.GetTextLength(); ++offset)
        EXPECT_EQ(0, text.GetFontDesc(KVRangeSpec(offset, offset + 1)).GetStyle() & KVFontSpec::kUpperCase)
            << offset;
}

// Before, after a split the action typed below a new heading took the heading's capitals (and
// was saved so).
TEST_F(KMScriptWindowControllerTest, AfterASplitTheActionBelowAHeadingIsTypedAsItIsAndBothPanelsShowIt) {
    struct Case {
        int command;
        bool intoSecond;     // the keys go to the new panel
        bool headingBefore;  // the heading and its Return are typed before the split
    };
    std::vector<Case> cases;
    for (const int command : {KVSplitViewCommands::kSplitHorizontally, KVSplitViewCommands::kSplitVertically})
        for (const bool intoSecond : {false, true})
            for (const bool headingBefore : {false, true})
                cases.push_back({command, intoSecond, headingBefore});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) +
                     (c.intoSecond ? " into the second panel" : " into the first panel") +
                     (c.headingBefore ? ", the heading typed before the split" : ""));
        KMScriptWindowController& controller = OpenActive();
        KVSplitView& split = *controller.GetSplitView();
        if (c.headingBefore) {
            KMFolioTextView* view = controller.GetTextView();
            ASSERT_NO_FATAL_FAILURE(TypeKeys(*view, kHeading, {view}));
        }
        ASSERT_TRUE(split.RunCommand(c.command));
        apptest::SettlePaints();
        KMFolioTextView* first = TextViewOf(split.GetFirstView());
        KMFolioTextView* second = TextViewOf(split.GetSecondView());
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        ASSERT_NE(first, second);
        KMFolioTextView& typedInto = c.intoSecond ? *second : *first;
        typedInto.setFocus();
        apptest::SettlePaints();
        ASSERT_NO_FATAL_FAILURE(
            TypeKeys(typedInto, c.headingBefore ? kAction : kHeading + kAction, {first, second}));
        ExpectTheHeadingAndTheActionAsTyped(*CoreOf(controller).GetText());
    }
}

// Before, a window resized after the Return below a heading gave the action the heading's
// capitals.
TEST_F(KMScriptWindowControllerTest, AWindowResizedBelowANewHeadingKeepsTheActionAsTyped) {
    KMScriptWindowController& controller = OpenActive();
    KMFolioTextView* view = controller.GetTextView();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(*view, kHeading, {view}));
    const QSize size = controller.GetWindow()->size();
    controller.GetWindow()->resize(size.width() - 120, size.height() - 90);
    apptest::SettlePaints();
    ASSERT_NO_FATAL_FAILURE(TypeKeys(*view, kAction, {view}));
    ExpectTheHeadingAndTheActionAsTyped(*CoreOf(controller).GetText());
}

// Before, leaving the new empty action paragraph and coming back to it (by the arrow keys or a
// click below the text) made the action typed there take the heading's capitals.
TEST_F(KMScriptWindowControllerTest, ACaretBroughtBackBelowANewHeadingTypesTheAction) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> keys;  // none: a click below the text
    };
    for (const bool revisionMode : {false, true})
        for (const Case& c :
             {Case{"Left, Right", {Qt::Key_Left, Qt::Key_Right}},
              Case{"Up, Down", {Qt::Key_Up, Qt::Key_Down}}, Case{"Home, End of text", {Qt::Key_Home}},
              Case{"a click below the text", {}}}) {
            SCOPED_TRACE(std::string(c.name) + (revisionMode ? ", in revision mode" : ""));
            KMScriptWindowController& controller = OpenActive();
            KMFolioTextView* view = controller.GetTextView();
            KVSPText& text = *CoreOf(controller).GetText();
            constexpr std::int32_t kSetID = 7;
            if (revisionMode) {
                KVRevisionMgr& revisions = text.GetTextData().GetRevisionMgr();
                revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kSetID)});
                revisions.SetActiveIndex(0);
                revisions.SetRevisionMode(true);
                text.ReassertCaret();
            }
            ASSERT_NO_FATAL_FAILURE(TypeKeys(*view, kHeading, {view}));
            const int end = text.GetTextLength();
            if (c.keys.empty()) {
                const QPoint below = view->rect().center() + QPoint(0, view->height() / 4);
                QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, below);
            } else {
                for (const Qt::Key key : c.keys) QTest::keyClick(view, key);
                if (c.keys.front() == Qt::Key_Home) QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
            }
            apptest::SettlePaints();
            ASSERT_EQ(KVGenericRange<int>(end, end), text.GetSelection());
            ASSERT_NO_FATAL_FAILURE(TypeKeys(*view, kAction, {view}));
            ExpectTheHeadingAndTheActionAsTyped(text);
            // In revision mode the action is of the active set, as all text typed then.
            EXPECT_EQ(revisionMode ? kSetID : 0,
                      text.GetFontDesc(KVRangeSpec(end, text.GetTextLength())).GetCustomStyle());
        }
}

TEST_F(KMScriptWindowControllerTest, TheNightThemeReachesEveryWindow) {
    KMScriptWindowController& a = OpenActive();
    KMScriptWindowController& b = OpenActive();
    for (bool night : {true, false}) {
        a.ToggleNightMode();
        EXPECT_EQ(night, KVAppPrefs::IsNightMode());
        for (KMScriptWindowController* controller : {&a, &b}) {
            EXPECT_EQ(night, controller->IsNightAppearance());
            EXPECT_EQ(night, controller->GetNightModeButton().isChecked());
            EXPECT_EQ(night, controller->GetWindow()->palette().color(QPalette::Window).lightness() < 100);
        }
    }
}

TEST(KMDocumentWindowControllerTest, TheDefaultFrameLeavesRoomForTheMenuBar) {
    struct Case {
        QRect screen;
        QRect frame;
    };
    for (const Case& c :
         {Case{{0, 0, 1440, 900}, {2, 0, 800, 878}}, Case{{0, 0, 1024, 768}, {2, 0, 800, 746}},
          Case{{0, 0, 1920, 1080}, {2, 0, 800, 1058}}}) {
        EXPECT_EQ(c.frame, KMDocumentWindowController::DefaultFrame(c.screen)) << c.screen.height();
    }
    EXPECT_EQ(QStringLiteral("Geneva"), KMDocumentWindowController::PlacardFont().family());
    EXPECT_EQ(9.0, KMDocumentWindowController::PlacardFont().pointSizeF());
}

TEST_F(KMScriptWindowControllerTest, AWindowTakesTheDefaultFrameOfTheMainScreen) {
    KMDocumentWindowController controller(nullptr, std::make_unique<KMTextDocumentWindow>());
    controller.SetToDefaultFrame();
    const QRect screen = QApplication::primaryScreen()->geometry();
    EXPECT_EQ(QRect(2, 0, 800, screen.height() - 22), controller.GetWindow()->geometry());
}

TEST(KMTextDocumentWindowTest, TheToolbarToggleHidesAnyShownToolbarsElseShowsThemAll) {
    std::vector<std::string> events;
    const KVUsageAnalytics::Sink previous =
        KVUsageAnalytics::SetSink([&events](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    KMTextDocumentWindow window;
    auto* first = window.addToolBar(QStringLiteral("first"));
    auto* second = window.addToolBar(QStringLiteral("second"));
    window.show();
    second->hide();
    struct Step {
        bool first;
        bool second;
    };
    for (const Step& step : {Step{false, false}, Step{true, true}, Step{false, false}}) {
        window.ToggleToolbarShown();
        EXPECT_EQ(step.first, !first->isHidden());
        EXPECT_EQ(step.second, !second->isHidden());
    }
    EXPECT_EQ(std::vector<std::string>(3, "ShowHide Toolbar"), events);
    KVUsageAnalytics::SetSink(previous);
}

// A menu item as validation sees it.
class Item : public KVCommandUIObjectImp {
public:
    explicit Item(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int value) override { state = value; }
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    int enabled = -1;  // -1: untouched
    int state = -99;
};

// The program's scripts have their story map: its zoom items are enabled while the strip is
// shown, the story map's level (100 %) checked, and disabled and unchecked while it is hidden; the
// target length is enabled either way, and the ids around the zoom's are not the window's.
TEST_F(KMScriptWindowControllerTest, TheStoryMapZoomFollowsTheShownStripAndTheTargetLengthIsEnabled) {
    KMScriptWindowController& controller = OpenActive();
    ASSERT_NE(nullptr, controller.GetStoryMap());
    KVAppPrefs& prefs = KVAppPrefs::GetInstance();
    struct Restore {
        KVAppPrefs& prefs;
        bool shown;
        ~Restore() { prefs.SetStoryMapShown(shown); }
    } restore{prefs, prefs.GetStoryMapShown()};
    struct Case {
        std::int32_t tag;
        int enabled;
        int state;
    };
    constexpr int kOff = KVCommandUIObjectImp::kStateOff;
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        prefs.SetStoryMapShown(shown);
        const int enabled = shown ? 1 : 0;
        for (const Case& c :
             {Case{13130, enabled, kOff}, Case{13132, enabled, shown ? KVCommandUIObjectImp::kStateOn : kOff},
              Case{13135, enabled, kOff}, Case{2900, 1, -99}, Case{13129, -1, -99}, Case{13136, -1, -99},
              Case{9, 1, -99}}) {
            auto item = std::make_shared<Item>(c.tag);
            KVCommandUIObject handle(item);
            controller.UpdateCommand(handle);
            EXPECT_EQ(c.enabled, item->enabled) << c.tag;
            EXPECT_EQ(c.state, item->state) << c.tag;
        }
    }
}

TEST(KMDocumentWindowControllerTest, ACascadedWindowStepsDownAndRightAndStaysInTheUsableArea) {
    constexpr int kStep = KMDocumentWindowController::kCascadeStep;
    const QRect area(0, 30, 1400, 870);
    struct Case {
        const char* what;
        QRect previous;
        QSize size;
        QPoint origin;
    };
    const std::vector<Case> cases{
        {"one step", {100, 130, 600, 500}, {600, 500}, {100 + kStep, 130 + kStep}},
        {"last step that fits", {778, 378, 600, 500}, {600, 500}, {800, 400}},
        {"would leave at the bottom", {100, 379, 600, 500}, {600, 500}, {0, 30}},
        {"would leave at the right", {779, 130, 600, 500}, {600, 500}, {0, 30}},
        {"previous window on another screen", {-900, 130, 600, 500}, {600, 500}, {0, 30}},
        {"taller than the area: only across", {100, 30, 600, 1000}, {600, 1000}, {100 + kStep, 30}},
        {"wider than the area: only down", {0, 100, 1500, 500}, {1500, 500}, {0, 100 + kStep}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.origin, KMDocumentWindowController::CascadedOrigin(c.previous, c.size, area)) << c.what;
}

// Before, every new window opened exactly where the one before it was.
TEST_F(KMScriptWindowControllerTest, EachNewWindowIsCascadedFromTheOneShownBeforeIt) {
    const QRect area = QApplication::primaryScreen()->availableGeometry();
    std::vector<QRect> frames;
    for (int i = 0; i < 4; ++i) {
        KMKorvelDocument* document = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
        auto& controller = static_cast<KMScriptWindowController&>(*document->GetFirstWindowController());
        // Small enough for the offscreen screen to hold a few steps.
        controller.GetWindow()->resize(area.width() / 2, area.height() / 2);
        Activate(controller);
        frames.push_back(controller.GetWindow()->frameGeometry());
    }
    for (std::size_t i = 1; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i - 1].topLeft() + QPoint(KMDocumentWindowController::kCascadeStep,
                                                   KMDocumentWindowController::kCascadeStep),
                  frames[i].topLeft())
            << i;
        EXPECT_TRUE(area.contains(frames[i])) << i;
    }
    // A window placed by its document keeps its place.
    KMKorvelDocument* placed = KMKorvelDocument::DocumentWithBlankScriptDoc(Show::kHidden);
    auto& controller = static_cast<KMScriptWindowController&>(*placed->GetFirstWindowController());
    controller.GetWindow()->setGeometry(area.left() + 5, area.top() + 5, 200, 150);
    Activate(controller);
    EXPECT_EQ(area.topLeft() + QPoint(5, 5), controller.GetWindow()->geometry().topLeft());
}

// The leading page label of the page placard ("12 of 127").
int PlacardPage(const QPushButton& button) {
    return button.text().section(QLatin1Char(' '), 0, 0).toInt();
}

// Page Down moves the caret by the visible height, and over many presses it falls behind the view.
// Before, the placard named the caret's page ("61 of 127" with pages 63 and 64 in view); it names
// the page at the middle of the view once the caret is out of it.
TEST_F(KMScriptWindowControllerTest, AfterPageDownsThePagePlacardNamesAPageInView) {
    KMScriptWindowController& controller = OpenActive();
    KVSPText& text = *CoreOf(controller).GetText();
    ScriptTesting::FillParagraphs(*text.GetScript(), ScriptTesting::ReferenceScriptParagraphs(124));
    text.SetSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kHidden);
    KMFolioTextView* view = controller.GetTextView();
    view->setFocus();
    QApplication::processEvents();
    ASSERT_GT(text.GetPageCount(KVFolioText::PageLayout::kLayOut), 100);
    QPushButton& page = controller.GetPageButton();
    int presses = 0;
    for (const int total : {1, 2, 10, 40, 80, 120, 150}) {
        for (; presses < total; ++presses) QTest::keyClick(view, Qt::Key_PageDown);
        QApplication::processEvents();
        const int first = text.GetFirstVisiblePage() + 1;
        const int last = text.GetLastVisiblePage() + 1;
        const int shown = PlacardPage(page);
        EXPECT_LE(first, shown) << total << " presses: " << page.text().toStdString();
        EXPECT_GE(last, shown) << total << " presses: " << page.text().toStdString();
    }
    EXPECT_GT(PlacardPage(page), 60);
}

}  // namespace

// Edit > Cut, Copy, Paste and Select All chosen from the window's menu act on the index cards
// while they have the focus, as their keys do (before, the menu's items went to the script text).
TEST_F(KMScriptWindowControllerTest, TheEditMenuCutsCopiesPastesAndSelectsTheFocusedCards) {
    KMScriptWindowController& controller = OpenActive();
    KVScript& script = *CoreOf(controller).GetScript();
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int n = 1; n <= 4; ++n) {
        paragraphs.push_back({"INT. ROOM " + std::to_string(n), KVElementTypes::kSceneHeading});
        paragraphs.push_back({"Action " + std::to_string(n) + ".", KVElementTypes::kAction});
    }
    ScriptTesting::FillParagraphs(script, paragraphs);
    script.ScriptChanged();
    KVSplitView& split = *controller.GetSplitView();
    ASSERT_TRUE(split.RunCommand(KVSplitViewCommands::kIndexCardsSummary));
    QApplication::processEvents();
    auto* view = dynamic_cast<KMSceneView*>(split.GetActiveView());
    ASSERT_NE(nullptr, view);
    KMScenePaneWidget& cards = *view->GetPaneWidget();
    cards.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(cards.hasFocus());
    const QMenuBar& bar = controller.GetMenuBar();
    // As the writer chooses the item: the window (the responder the focused cards' validation
    // climbs to) enables it, and the item's action runs its command.
    const auto choose = [&bar, &controller](std::int32_t command) {
        QAction* item = KMScriptMenuBar::FindItem(bar, command);
        if (!item || !KMCommandUtils::IsCommandEnabled(command, controller)) return false;
        item->setEnabled(true);
        item->trigger();
        QApplication::processEvents();
        return true;
    };
    cards.SelectOnly(1);
    ASSERT_TRUE(choose(KMScriptMenuBar::kCutCommand));
    ASSERT_EQ(3, script.GetSceneCount());
    EXPECT_EQ("INT. ROOM 3", script.GetScene(1).GetHeading());
    cards.SelectOnly(2);
    ASSERT_TRUE(choose(KMScriptMenuBar::kPasteCommand));
    ASSERT_EQ(4, script.GetSceneCount());
    EXPECT_EQ("INT. ROOM 2", script.GetScene(3).GetHeading());
    cards.SelectOnly(0);
    ASSERT_TRUE(choose(KMScriptMenuBar::kCopyCommand));
    ASSERT_TRUE(choose(KMScriptMenuBar::kPasteCommand));
    ASSERT_EQ(5, script.GetSceneCount());
    EXPECT_EQ("INT. ROOM 1", script.GetScene(1).GetHeading());
    ASSERT_TRUE(choose(KMScriptMenuBar::kSelectAllCommand));
    EXPECT_EQ(5u, cards.GetSelection().size());
    // The menu left the focus with the cards.
    EXPECT_TRUE(cards.hasFocus());
}

// With the index cards active, the commands of the script text the scene panes do not handle are
// disabled, so a menu item chosen there never changes the script text behind the cards.
TEST_F(KMScriptWindowControllerTest, TheScriptTextsCommandsAreDisabledWhileTheCardsAreActive) {
    KMScriptWindowController& controller = OpenActive();
    KVScript& script = *CoreOf(controller).GetScript();
    ScriptTesting::FillParagraphs(
        script, {{"INT. ROOM 1", KVElementTypes::kSceneHeading}, {"Action 1.", KVElementTypes::kAction}});
    script.ScriptChanged();
    KVSplitView& split = *controller.GetSplitView();
    ASSERT_TRUE(split.RunCommand(KVSplitViewCommands::kIndexCardsSummary));
    QApplication::processEvents();
    auto* view = dynamic_cast<KMSceneView*>(split.GetActiveView());
    ASSERT_NE(nullptr, view);
    view->GetPaneWidget()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    std::vector<std::int32_t> ids = {1005, 1103, 1201, 1203, 1204, 1205, 1206, 1301, 1302, 1304, 1306,
                                     1308, 1313, 1410, 1412, 1414, 1415, 1421, 1423, 1800, 2200, 2201,
                                     2202, 2203, 2204, 2207, 2208, 2301, 2400, 2402, 2600, 2601, 2602,
                                     2603, 2604, 2605, 2607, 2608, 2700, 2701, 7500, 7501, 7502};
    for (std::int32_t id = 2500; id <= 2507; ++id) ids.push_back(id);
    ASSERT_EQ(51u, ids.size());
    for (const std::int32_t id : ids) EXPECT_FALSE(KMCommandUtils::IsCommandEnabled(id, controller)) << id;
}

// With the index cards active, Format > Font and Size set the cards' font, kept in the script's
// index-card settings, and View > Cards Across the number of cards in a row; the script text keeps
// its own font (before, the font items formatted the script text behind the cards, and nothing
// chose the cards across). In the outline only the sizes are offered.
TEST_F(KMScriptWindowControllerTest, TheFontSizeAndCardsAcrossItemsSetTheActiveCards) {
    KMScriptWindowController& controller = OpenActive();
    KVSPDocument& document = CoreOf(controller);
    KVScript& script = *document.GetScript();
    ScriptTesting::FillParagraphs(script, {{"INT. ROOM 1", KVElementTypes::kSceneHeading},
                                           {"Action 1.", KVElementTypes::kAction},
                                           {"INT. ROOM 2", KVElementTypes::kSceneHeading}});
    script.ScriptChanged();
    KVSplitView& split = *controller.GetSplitView();
    ASSERT_TRUE(split.RunCommand(KVSplitViewCommands::kIndexCardsSummary));
    QApplication::processEvents();
    auto* view = dynamic_cast<KMSceneView*>(split.GetActiveView());
    ASSERT_NE(nullptr, view);
    KMScenePaneWidget& cards = *view->GetPaneWidget();
    cards.setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    const QMenuBar& bar = controller.GetMenuBar();
    // The item of the command whose title (without its Alt+letter marker) is the one given.
    const std::function<QAction*(const QList<QAction*>&, std::int32_t, const QString&)> find =
        [&find](const QList<QAction*>& items, std::int32_t command, const QString& title) -> QAction* {
        for (QAction* item : items) {
            if (item->menu()) {
                if (QAction* found = find(item->menu()->actions(), command, title)) return found;
            } else if (item->data().toInt() == command && KMMenuMnemonics::Plain(item->text()) == title) {
                return item;
            }
        }
        return nullptr;
    };
    const auto item = [&](std::int32_t command, const char* title) {
        QAction* found = find(bar.actions(), command, QString::fromUtf8(title));
        EXPECT_NE(nullptr, found) << command << " " << title;
        return found;
    };
    QAction* helvetica = item(KMScenePaneMenus::kFontItem, "Helvetica");
    QAction* fourteen = item(KMScenePaneMenus::kSizeItem, "14");
    QAction* four = item(KMScenePaneMenus::kCardsAcrossItem, "4");
    ASSERT_TRUE(helvetica && fourteen && four);
    // As the writer chooses the item: validated as its menu shows it, then triggered.
    const auto validate = [&controller](QAction* action) {
        return KMCommandUtils::ValidateUserInterfaceItem(action, controller,
                                                         KMCommandUtils::ItemKind::kMenuItem);
    };
    const auto choose = [&validate](QAction* action) {
        if (!validate(action)) return false;
        action->setEnabled(true);
        action->trigger();
        QApplication::processEvents();
        return true;
    };
    KVUndoMgr& textUndo = *script.GetText()->GetUndoMgr();
    const std::size_t textSteps = textUndo.GetUndoCount();
    ASSERT_TRUE(choose(helvetica));
    EXPECT_EQ("Helvetica", view->GetScenePane()->GetFont().GetName());
    EXPECT_EQ("Helvetica", script.GetText()->GetTextData().GetIndexCardPrefs().GetFontSpec().GetName());
    ASSERT_TRUE(choose(fourteen));
    EXPECT_EQ(14, view->GetScenePane()->GetFont().GetSize());
    ASSERT_TRUE(choose(four));
    EXPECT_EQ(4, cards.GetColumns());
    EXPECT_EQ(4, script.GetText()->GetTextData().GetIndexCardPrefs().GetCardsAcross());
    // Nothing was formatted in the script text.
    EXPECT_EQ(textSteps, textUndo.GetUndoCount());
    validate(four);
    EXPECT_TRUE(four->isChecked());
    QAction* three = item(KMScenePaneMenus::kCardsAcrossItem, "3");
    validate(three);
    EXPECT_FALSE(three->isChecked());

    ASSERT_TRUE(split.RunCommand(KVSplitViewCommands::kSceneView));
    QApplication::processEvents();
    ASSERT_NE(nullptr, dynamic_cast<KMSceneView*>(split.GetActiveView()));
    dynamic_cast<KMSceneView*>(split.GetActiveView())->GetPaneWidget()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(choose(helvetica));
    EXPECT_FALSE(choose(four));
    EXPECT_TRUE(choose(fourteen));
}
