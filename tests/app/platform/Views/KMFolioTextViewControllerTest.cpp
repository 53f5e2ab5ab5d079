// The text view controller over the stand-in's screenplay: zoom through the view's keys, the
// menu, the pop-up and the slider; the ruler followed by every controller; the placards a window
// hands it; the validation of its commands.
#include "app/platform/Views/KMFolioTextViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVZoomSteps.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Views/KMPlacardHost.h"
#include "app/platform/Views/KMRulerView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

// A window whose status bar holds the placards, handed to the controller it shows.
class PlacardWindow : public QWidget, public KMPlacardHost {
public:
    // The layout makes the controller a child of this window, so QWidget's destructor deletes it.
    // The text comes as a weak pointer, so a window does not keep the document's text alive.
    explicit PlacardWindow(std::weak_ptr<KVFolioText> text) {
        auto* layout = new QVBoxLayout(this);
        controller = new KMFolioTextViewController(std::move(text));
        layout->addWidget(controller, 1);
        // The controls are members by value and children at once. That holds because members are
        // destroyed before the QWidget base: each control takes itself off the child list first,
        // and the base then finds only the heap-made controller to delete.
        for (QWidget* control :
             std::initializer_list<QWidget*>{&page, &zoom, &slider, &scene, &dictation, &night, &status}) {
            control->setParent(this);
            layout->addWidget(control);
            // Hiding each control explicitly gives a known start: a control that is no longer
            // hidden after UpdatePlacards was shown by the provider, and one the provider has no
            // use for stays as it is here.
            control->hide();
        }
        resize(700, 500);
    }

    // Hands every control to the provider, which fills it, shows or hides it and connects to it.
    // The provider need not be this window's own controller: one test passes the shell's
    // controller to move the controls over to it.
    void UpdatePlacards(KMStatusBarDelegate& provider) override {
        ++updates;
        provider.UpdateScenePlacard(scene);
        provider.UpdateStatusText(status);
        provider.UpdatePagePlacard(page);
        provider.UpdateZoomPlacard(zoom);
        provider.UpdateZoomSlider(slider);
        provider.UpdateDictationButton(dictation);
        provider.UpdateNightModeButton(night);
    }

    KMFolioTextViewController* controller;
    QPushButton page, scene, dictation, night;
    QComboBox zoom;
    QSlider slider;
    QLabel status;
    int updates = 0;
};

// A menu item as validation sees it.
class FakeItem : public KVCommandUIObjectImp {
public:
    explicit FakeItem(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string& value) override { title = value; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int value) override { state = value; }
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    // The starting values mark an item nobody has validated: the title "untouched" and the state
    // -99 are values no table here expects from a served command, so an item that still has them
    // was left alone.
    bool enabled = false;
    int state = -99;
    std::string title = "untouched";
};

// Shows the shell's window for each test and collects the names of the usage events reported
// meanwhile, so a test can check both what a command did and how often it was reported.
class KMFolioTextViewControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetSink answers the sink it replaces, which is kept for TearDown. The new one captures
        // this fixture, so it must be taken out again before the fixture is destroyed. TearDown
        // runs even when an ASSERT below ends SetUp early, so the sink is put back then too.
        mPreviousSink =
            KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
        mShell.GetWindow().activateWindow();
        // The shell's window has to be the active one: the page placard follows a different rule
        // in the active window than in the others, and the tests open further windows without
        // activating them.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&mShell.GetWindow()));
    }
    void TearDown() override { KVUsageAnalytics::SetSink(std::move(mPreviousSink)); }

    KMFolioTextViewController& Controller() { return mShell.GetController(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    std::weak_ptr<KVFolioText> SharedText() { return mShell.GetDocument().GetSharedText(); }
    // Runs one command id through the controller's validation as a menu would, and answers a copy
    // of the item, so results of several validations can be compared side by side.
    FakeItem Validate(KMFolioTextViewController& controller, std::int32_t id) {
        auto item = std::make_shared<FakeItem>(id);
        KVCommandUIObject command(item);
        controller.UpdateCommand(command);
        return *item;
    }

    // The preferences are the test's own before the shell's controller reads its ruler state from
    // them: installed in SetUp, after the shell was made, they left it the previous test's ruler.
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mPrefs =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    // Destruction runs in the reverse order, so the shell and its controller also go while these
    // preferences are still installed.
    kvtest::BoolPreferencesInstalled mPreferencesInstalled{"test.controller", mPrefs};
    apptest::StandInShell mShell;
    // Declared after the shell, the list is destroyed before it. TearDown has put the old sink
    // back by then, so nothing the shell reports while closing reaches a list that is gone.
    std::vector<std::string> events;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KMFolioTextViewControllerTest, TheViewsZoomKeysStepThroughTheLevels) {
    struct Case {
        Qt::Key key;
        const char* text;
        Qt::KeyboardModifiers modifiers;
        int level;
    };
    // The rows are one sequence, each starting at the level the row before left: 1000, 1285, 1571,
    // back down to 714, and up to 857 at the end. Reordering or removing a row changes what the
    // later ones must expect.
    const Case cases[] = {
        {Qt::Key_Plus, "+", Qt::ControlModifier, 1285},
        {Qt::Key_Equal, "=", Qt::ControlModifier, 1571},
        {Qt::Key_Minus, "-", Qt::ControlModifier, 1285},
        {Qt::Key_Minus, "-", Qt::ControlModifier, 1000},
        {Qt::Key_Minus, "-", Qt::ControlModifier, 857},
        {Qt::Key_Minus, "-", Qt::ControlModifier, 714},
        {Qt::Key_Minus, "-", Qt::ControlModifier, 714},                       // the first step stays
        {Qt::Key_Equal, "=", Qt::ControlModifier | Qt::KeypadModifier, 714},  // taken, no zoom
        {Qt::Key_Plus, "+", Qt::ControlModifier | Qt::KeypadModifier, 857},
    };
    ASSERT_EQ(1000, Text().GetZoomLevel());
    int reports = 0;
    for (const Case& c : cases) {
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, QString::fromLatin1(c.text));
        // sendEvent delivers the key at once and straight to the view, so the level can be read on
        // the next line, and the modifiers and the text are just those of the row.
        QApplication::sendEvent(&Controller().GetTextView(), &press);
        EXPECT_EQ(c.level, Text().GetZoomLevel()) << c.text;
        // Every row counts except the equals sign with the keypad modifier, which makes 8 reports
        // for 9 rows. The press that stays at 714 is among them: a zoom command is reported even
        // when the level cannot go further.
        if (c.key != Qt::Key_Equal || !c.modifiers.testFlag(Qt::KeypadModifier)) ++reports;
    }
    // An ASSERT, because front() and events[2] below need the entries to exist. The third event
    // belongs to the third row, the first one that zooms out.
    ASSERT_EQ(static_cast<std::size_t>(reports), events.size());
    EXPECT_EQ("Zoom Script In", events.front());
    EXPECT_EQ("Zoom Script Out", events[2]);
    // From 857, the second of nine steps, seven calls reach the last step at 2857. The other five
    // must stay there instead of running past the end of the steps.
    for (int i = 0; i < 12; ++i) Controller().ZoomIn();
    EXPECT_EQ(2857, Text().GetZoomLevel());
    EXPECT_EQ("Zoom Script In", events.back());
}

// Before, a level between the steps (from an older document) could not be zoomed at all.
TEST_F(KMFolioTextViewControllerTest, ALevelBetweenStepsZoomsToTheNearestStepOnEachSide) {
    struct Case {
        int start;
        bool in;
        int level;
    };
    // SetZoomLevel keeps a level that is no step, so zooming has to look for the next step on the
    // wanted side: from 1300 that is 1285 going out and 1571 going in. 700 lies below the first
    // step and 3000 above the last, and each must still find its way back in.
    for (const Case& c : {Case{1300, false, 1285}, Case{1300, true, 1571}, Case{700, true, 714},
                          Case{3000, false, 2857}, Case{900, false, 857}}) {
        Text().SetZoomLevel(c.start);
        c.in ? Controller().ZoomIn() : Controller().ZoomOut();
        EXPECT_EQ(c.level, Text().GetZoomLevel()) << c.start << (c.in ? " in" : " out");
    }
}

TEST_F(KMFolioTextViewControllerTest, TheZoomCommandsAreValidatedByTheLevel) {
    struct Case {
        int level;
        std::int32_t id;
        const char* title;
        bool enabled;
        int state;
    };
    const int on = KVCommandUIObjectImp::kStateOn;
    const int off = KVCommandUIObjectImp::kStateOff;
    // Zoom In and Zoom Out are disabled at the last and the first step, while the commands for a
    // fixed level stay enabled and are ticked only on an exact match. At 1285 the item "125%" is
    // on, at 1300 it is off, although the pop-up shows 125% for both.
    for (const Case& c : {Case{1000, 13119, "Zoom In", true, off}, Case{1000, 13120, "Zoom Out", true, off},
                          Case{2857, 13119, "Zoom In", false, off}, Case{714, 13120, "Zoom Out", false, off},
                          Case{1000, 13123, "100%", true, on}, Case{1000, 13124, "125%", true, off},
                          Case{1285, 13124, "125%", true, on}, Case{1300, 13124, "125%", true, off},
                          Case{2857, 13129, "300%", true, on}, Case{714, 13121, "75%", true, on}}) {
        Text().SetZoomLevel(c.level);
        const FakeItem item = Validate(Controller(), c.id);
        EXPECT_EQ(c.title, item.title) << c.level << " " << c.id;
        EXPECT_EQ(c.enabled, item.enabled) << c.level << " " << c.id;
        EXPECT_EQ(c.state, item.state) << c.level << " " << c.id;
    }
}

TEST_F(KMFolioTextViewControllerTest, TheViewAndRulerCommandsFollowTheirState) {
    // The alternates setting belongs to the application's preferences, which outlive the test. It
    // is remembered here and compared at the end to prove that the test left it as it was.
    const bool altsShown = KVAppPrefs::GetInstance().GetAltsShown();
    struct Case {
        bool secured;
        std::int32_t id;
        bool enabled;
    };
    // A read-only text disables the speed view and the alternates, never the ruler or the zoom.
    for (const Case& c : {Case{false, 50308, true}, Case{false, 2702, true}, Case{false, 1300, true},
                          Case{false, 13119, true}, Case{true, 50308, false}, Case{true, 2702, false},
                          Case{true, 1300, true}, Case{true, 13119, true}, Case{true, 13123, true}}) {
        Text().SetReadOnly(c.secured);
        EXPECT_EQ(c.enabled, Validate(Controller(), c.id).enabled) << c.id << (c.secured ? " secured" : "");
    }
    // The table ends with the text read-only, so that is lifted before the commands are used.
    Text().SetReadOnly(false);
    // Two rounds cover both titles whichever state the setting starts in, and the second toggle
    // undoes the first.
    for (int i = 0; i < 2; ++i) {
        const bool shown = KVAppPrefs::GetInstance().GetAltsShown();
        EXPECT_EQ(shown ? "Hide Alts." : "Show Alts.", Validate(Controller(), 2702).title);
        Controller().ToggleShowAlts();
        EXPECT_NE(shown, KVAppPrefs::GetInstance().GetAltsShown());
    }
    EXPECT_EQ(altsShown, KVAppPrefs::GetInstance().GetAltsShown());
    // The title names what the command would do next, so a hidden ruler reads "Show Ruler". It
    // starts hidden here because each test gets a fresh set of preference values.
    const FakeItem ruler = Validate(Controller(), 1300);
    EXPECT_EQ("Show Ruler", ruler.title);
    EXPECT_EQ(KVCommandUIObjectImp::kStateOff, ruler.state);
    Controller().ShowRuler();
    EXPECT_EQ("Hide Ruler", Validate(Controller(), 1300).title);
    // An id the controller does not serve and nobody around it enables keeps the item's starting
    // title and stays disabled.
    const FakeItem other = Validate(Controller(), 4242);
    EXPECT_EQ("untouched", other.title);
    EXPECT_FALSE(other.enabled);
}

// A window that validates its own commands around the view's controller.
class ValidatingWindow : public QWidget, public KMCommandValidator {
public:
    // The controller is made without a parent and gets this window as one through the layout. It
    // then has a validator among the widgets around it, to which it can pass the commands it does
    // not serve.
    explicit ValidatingWindow(std::weak_ptr<KVFolioText> text)
        : controller(new KMFolioTextViewController(text)) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(controller);
    }
    void UpdateCommand(KVCommandUIObject& command) override {
        // Noted before the decision, so the list shows each command that reached the window,
        // whether it was enabled or not.
        asked.push_back(command.GetTag());
        if (command.GetTag() == 4242) command.SetEnabled(true);
    }
    KMFolioTextViewController* controller;
    std::vector<std::int32_t> asked;
};

TEST_F(KMFolioTextViewControllerTest, TheCommandsItDoesNotServeGoToTheWindowAroundIt) {
    ValidatingWindow window(SharedText());
    EXPECT_TRUE(Validate(*window.controller, 4242).enabled);
    EXPECT_FALSE(Validate(*window.controller, 4243).enabled);
    EXPECT_TRUE(Validate(*window.controller, 13119).enabled);
    // Three commands were validated, but 13119 is missing from the list: the controller answers
    // its own commands without asking the window.
    EXPECT_EQ((std::vector<std::int32_t>{4242, 4243}), window.asked);
}

TEST_F(KMFolioTextViewControllerTest, ARulerToggledInOneControllerShowsInEveryOther) {
    // A second controller over the same text, so a toggle in either one has to reach the other.
    PlacardWindow other(SharedText());
    KMFolioTextViewController& first = Controller();
    KMFolioTextViewController& second = *other.controller;
    EXPECT_FALSE(first.IsRulerShown());
    EXPECT_FALSE(second.IsRulerShown());
    first.ToggleRuler();
    EXPECT_TRUE(first.IsRulerShown());
    EXPECT_TRUE(second.IsRulerShown());
    // The toggle is written to the preferences right away, not when the view closes, which is what
    // lets a view made later start from it.
    EXPECT_TRUE((*mPrefs)["Ruler Shown"]);
    EXPECT_EQ(KMRulerView::kHeight, first.GetRulerView().maximumHeight());
    second.ToggleRuler();
    EXPECT_FALSE(first.IsRulerShown());
    EXPECT_FALSE(second.IsRulerShown());
    EXPECT_FALSE((*mPrefs)["Ruler Shown"]);
    // Two toggles give two events although each changed two controllers: the one that merely
    // follows applies the new state without reporting it.
    EXPECT_EQ((std::vector<std::string>{"Ruler", "Ruler"}), events);
    // A new view (the next launch) takes the stored state.
    first.ToggleRuler();
    // Made after the third toggle, this controller cannot have followed the change and has to pick
    // the state up while it is constructed.
    PlacardWindow next(SharedText());
    EXPECT_TRUE(next.controller->IsRulerShown());
}

TEST_F(KMFolioTextViewControllerTest, ThePlacardsShowAndSetTheZoom) {
    PlacardWindow window(SharedText());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.controller->UpdatePlacards();
    // The entries stand in the order of the zoom steps and carry the id of the matching menu
    // command as their data. Entry 0 is 75% and entry 8 has 13129, the id that validates as "300%"
    // in the menu.
    ASSERT_EQ(9, window.zoom.count());
    EXPECT_EQ("75%", window.zoom.itemText(0).toStdString());
    EXPECT_EQ(13129, window.zoom.itemData(8).toInt());
    EXPECT_EQ("100%", window.zoom.currentText().toStdString());
    EXPECT_EQ(8, window.slider.maximum());
    // The slider's value is the index of a step, not a percentage: 1000 is the third step, hence 2
    // in a range that ends at 8.
    EXPECT_EQ(2, window.slider.value());
    // isHidden looks at the control's own flag, so the result does not depend on whether the
    // window around it is on the screen.
    EXPECT_FALSE(window.page.isHidden());
    EXPECT_TRUE(window.scene.isHidden());
    EXPECT_TRUE(window.status.isHidden());
    EXPECT_FALSE(window.dictation.isHidden());

    struct Case {
        const char* name;
        void (*act)(PlacardWindow&, KVSPText&);
        int level;
        const char* shown;
        int slider;
    };
    // Each row starts from the state the last one left. The pop-up's signal is emitted by hand
    // because QComboBox sends activated only for a user's choice, not for an index set in code. In
    // the second row the text goes to 1300 by itself: both controls show the nearest step, 125% at
    // index 3, and must not write 1285 back.
    const Case cases[] = {
        {"pop-up 125%", [](PlacardWindow& w, KVSPText&) { emit w.zoom.activated(3); }, 1285, "125%", 3},
        {"set elsewhere", [](PlacardWindow&, KVSPText& t) { t.SetZoomLevel(1300); }, 1300, "125%", 3},
        {"slider to 8", [](PlacardWindow& w, KVSPText&) { w.slider.setValue(8); }, 2857, "300%", 8},
        {"pop-up 75%", [](PlacardWindow& w, KVSPText&) { emit w.zoom.activated(0); }, 714, "75%", 0},
    };
    for (const Case& c : cases) {
        c.act(window, Text());
        EXPECT_EQ(c.level, Text().GetZoomLevel()) << c.name;
        EXPECT_EQ(c.shown, window.zoom.currentText().toStdString()) << c.name;
        EXPECT_EQ(c.slider, window.slider.value()) << c.name;
    }
    // Three events for four rows, since a level set on the text is no command. There is also no
    // second event when the pop-up moves the slider or the slider moves the pop-up: updating a
    // control must not come back as another zoom.
    EXPECT_EQ((std::vector<std::string>{"Zoom 125%", "Zoom 300%", "Zoom 75%"}), events);
}

// The beat board's slider runs from 5 to 300 percent: taking it over, the text narrowed its range
// to the zoom steps first, which moved the board's 100 to 8 and told the board, still connected,
// to zoom to 8 %, as a click into the script's panel beside the board did.
TEST_F(KMFolioTextViewControllerTest, TakingOverTheZoomSliderTellsItsLastOwnerNothing) {
    PlacardWindow window(SharedText());
    // The range has to be set before the value: a new slider ends at 99 and would cut 100 down to
    // that.
    window.slider.setRange(5, 300);
    window.slider.setValue(100);
    std::vector<int> told;
    // Connected only after the slider has its old owner's range and value, so the list holds
    // nothing but what the takeover itself signals.
    QObject::connect(&window.slider, &QSlider::valueChanged, [&told](int value) { told.push_back(value); });
    window.controller->UpdatePlacards();
    EXPECT_EQ(std::vector<int>(), told);
    EXPECT_EQ(0, window.slider.minimum());
    EXPECT_EQ(8, window.slider.maximum());
    EXPECT_EQ(2, window.slider.value());
}

TEST_F(KMFolioTextViewControllerTest, AControlHandedToAnotherControllerServesOnlyThatOne) {
    PlacardWindow window(SharedText());
    window.controller->UpdatePlacards();
    // The stand-in's controller takes the window's controls over.
    window.UpdatePlacards(Controller());
    // Handing the controls over a second time must change nothing: the pop-up still has 9 entries
    // rather than 18, and one click below makes one request rather than two.
    window.UpdatePlacards(Controller());
    ASSERT_EQ(9, window.zoom.count());
    int requests = 0;
    QObject::connect(&Controller(), &KMFolioTextViewController::GoToPageRequested,
                     [&requests] { ++requests; });
    // The window's own controller was connected to the button first. Any request from it now means
    // that the old connection outlived the handover.
    QObject::connect(window.controller, &KMFolioTextViewController::GoToPageRequested, [] { FAIL(); });
    window.page.click();
    EXPECT_EQ(1, requests);
}

TEST_F(KMFolioTextViewControllerTest, ThePagePlacardNamesThePageAndTheLastPage) {
    PlacardWindow window(SharedText());
    ASSERT_TRUE(Text().IsPaginated());
    window.controller->UpdatePlacards();
    EXPECT_EQ("1 of 1", window.page.text().toStdString());
    std::vector<ScriptTesting::SCParagraph> paragraphs;
    for (int i = 0; i < 300; ++i)
        paragraphs.push_back({"Line " + std::to_string(i) + " of it.", KVElementTypes::kAction});
    ScriptTesting::FillParagraphs(*mShell.GetDocument().GetScript(), paragraphs);
    // Asks for the layout to be done first, so the count includes the 300 paragraphs just filled
    // in.
    const int pages = Text().GetPageCount(KVFolioText::PageLayout::kLayOut);
    // With more than two pages the first and the last page give different titles, which the rows
    // below need to tell the two selections apart.
    ASSERT_GT(pages, 2);
    const std::string last = std::to_string(pages);
    // The window is not the active one: its placard names the page of the selection its own pane
    // keeps, whatever the text's selection is (which the active window moves). The selection was
    // once set on the text alone, which pinned the active window's rule on this one.
    struct Case {
        int paneOffset;
        int textOffset;
        std::string title;
    };
    const int end = Text().GetTextLength();
    KMFolioTextPP& pane = *window.controller->GetTextView().GetDisplayPane();
    // In the first two rows both selections agree. The last two set them against each other: with
    // the pane at the end and the text at 0 the placard names the last page, the other way round
    // it names page 1.
    for (const Case& c : {Case{0, 0, "1 of " + last}, Case{end, end, last + " of " + last},
                          Case{end, 0, last + " of " + last}, Case{0, end, "1 of " + last}}) {
        pane.SetSelection(KVRangeSpec(c.paneOffset, c.paneOffset), false);
        // Set after the pane's selection, so the text ends up at the row's own offset whatever the
        // call above did to it.
        Text().SetSelection(KVRangeSpec(c.textOffset, c.textOffset), KVFolioText::CaretDisplay::kHidden);
        window.controller->UpdatePlacards();
        EXPECT_EQ(c.title, window.page.text().toStdString()) << c.paneOffset << " " << c.textOffset;
    }
}

}  // namespace
