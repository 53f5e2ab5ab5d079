// The script window's toolbar on real windows: split, unsplit and swap from its split controls
// (the panels change; a panel-type change is one undo step and a split forgets the undo steps),
// the view-mode segments, the usage events of the split view's command action, the formatting
// items of a secured script, the element pop-up during a collaboration session, the bookmarks
// menu rebuilt on each opening, and the highlighter's swatch following the highlight colour.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Menus/KMMenuDelegates.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "app/platform/Toolbar/KMBookmarkToolbarItem.h"
#include "app/platform/Toolbar/KMChangeElementToolbarItem.h"
#include "app/platform/Toolbar/KMHighlighterToolbarItem.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMSplitToolbarItems.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMDisplayMgr.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/Graphics/KMColor.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APCollabDoubles.h"
#include "tests/app/support/APCommandDoubles.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"

namespace {

using Show = KMKorvelDocument::Show;
using namespace ScriptTesting::ElementShorthands;

// Fixture for toolbar tests on real script windows. It installs the display manager the windows
// need, catches the names of usage events in mEvents, and turns segments and menus into plain
// vectors, so that one comparison covers a whole control and its order.
class KMScriptToolbarTest : public ::testing::Test {
protected:
    // The display manager and its notification registrations have to stand before a test opens its
    // first window. The sink that was installed before is kept, so that TearDown can hand it back.
    void SetUp() override {
        KVDisplayMgr::SetInstance(std::make_unique<KMDisplayMgr>());
        KMDisplayMgr::GetInstance()->RegisterNotifications(KVNotificationCenter::GetInstance());
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
    }
    // The recording sink captures this fixture, so it must be replaced before the fixture is
    // destroyed; an event sent later would otherwise write into a vector that is gone.
    void TearDown() override {
        KVUsageAnalytics::SetSink(mPreviousSink);
        KVDisplayMgr::Reset();
    }

    // A new script in the active window, the focus in its text.
    static KMScriptWindowController& OpenActive() { return apptest::OpenActiveScriptWindow(); }
    // Looks the toolbar up by type in the window's whole object tree, so the result is the toolbar
    // belonging to this window even when a test has opened two.
    static KMScriptToolbar& ToolbarOf(const KMScriptWindowController& controller) {
        auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
        EXPECT_NE(nullptr, toolbar);
        return *toolbar;
    }
    // Runs one validation pass at once. Tests call it after changing state, because they read the
    // enabled and checked states on the very next lines.
    void Validate(KMScriptToolbar& toolbar) { mValidation.ValidateToolbar(toolbar); }
    // One entry per segment, in segment order. Validation treats a segmented control as a whole,
    // so tests usually expect the same value in each place, and a single segment that differs
    // shows up in the failure message.
    static std::vector<bool> Enabled(const KMSegmentedControlToolbarItem& item) {
        std::vector<bool> enabled;
        for (int index = 0; index < item.GetSegmentCount(); ++index)
            enabled.push_back(item.GetSegment(index)->isEnabled());
        return enabled;
    }
    static std::vector<bool> Checked(const KMSegmentedControlToolbarItem& item) {
        std::vector<bool> checked;
        for (int index = 0; index < item.GetSegmentCount(); ++index)
            checked.push_back(item.GetSegment(index)->isChecked());
        return checked;
    }
    // Separators are listed as "-", so a comparison also fixes where the separators stand and not
    // only which entries exist.
    static std::vector<std::string> Titles(const QMenu& menu) {
        std::vector<std::string> titles;
        for (QAction* item : menu.actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;  // no application validator: the window's chain only
    std::vector<std::string> mEvents;
    // What SetSink returned in SetUp; TearDown passes it back unchanged.
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST_F(KMScriptToolbarTest, TheSplitControlsSplitUnsplitAndSwapThePanels) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KVSplitView& split = *controller.GetSplitView();
    KMSplitSegmentToolbarItem& segments = toolbar.GetSplitSegmentItem();
    KMSplitToolbarItem& popUp = toolbar.GetSplitItem();
    Validate(toolbar);
    // One panel: unsplit and swap unavailable, the split entries and segments enabled.
    EXPECT_EQ((std::vector<bool>{true, true, true}), Enabled(segments));
    // In this pop-up 50307 is swap and 50306 is unsplit, which both need two panels; 50305 and
    // 50304 are the two split entries.
    EXPECT_FALSE(popUp.EntryWithTag(50307)->isEnabled());
    EXPECT_FALSE(popUp.EntryWithTag(50306)->isEnabled());
    EXPECT_TRUE(popUp.EntryWithTag(50305)->isEnabled());
    EXPECT_TRUE(popUp.EntryWithTag(50304)->isEnabled());
    // Swap from the split view's validation is disabled too.
    EXPECT_FALSE(KMCommandUtils::IsCommandEnabled(50307, toolbar.GetSplitViewControls()));
    // The counterpart of the check above: with the same single panel, this command is enabled
    // while swap is not.
    EXPECT_TRUE(KMCommandUtils::IsCommandEnabled(KMSPSplitView::kAlwaysEnabledCommand,
                                                 toolbar.GetSplitViewControls()));

    struct Step {
        int segment;
        int orientation;
    };
    // Segment and orientation numbers do not match: segment 1 gives orientation 2, segment 2 gives
    // orientation 1, and segment 0 gives 0, one panel. The second step goes from one split
    // straight to the other without unsplitting, and the last step leaves the window split for the
    // swap below.
    for (const Step& step : {Step{1, 2}, Step{2, 1}, Step{0, 0}, Step{1, 2}}) {
        segments.GetSegment(step.segment)->click();
        EXPECT_EQ(step.orientation, split.GetOrientation()) << step.segment;
        Validate(toolbar);
        // Swap and unsplit must follow each step both ways: enabled for orientations 1 and 2,
        // disabled again for 0.
        EXPECT_EQ(step.orientation != 0, popUp.EntryWithTag(50307)->isEnabled());
        EXPECT_EQ(step.orientation != 0, popUp.EntryWithTag(50306)->isEnabled());
    }
    // Swap from the pop-up exchanges the panels.
    KVView* first = split.GetFirstView();
    // Both pointers are taken before the swap, because the test compares view identity: the same
    // two views must come back in exchanged places, not as newly made ones.
    KVView* second = split.GetSecondView();
    ASSERT_NE(nullptr, second);
    popUp.EntryWithTag(50307)->trigger();
    EXPECT_EQ(second, split.GetFirstView());
    EXPECT_EQ(first, split.GetSecondView());
    // Unsplit from the pop-up's text-only form.
    QAction* form = popUp.GetMenuFormRepresentation();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ((std::vector<std::string>{"Split Vertically", "Split Horizontally", "Unsplit", "Swap Panels"}),
              Titles(*form->menu()));
    // Index 2 is "Unsplit" in the list just checked, so a change to the order of the entries has
    // to be carried over here.
    form->menu()->actions().at(2)->trigger();
    EXPECT_FALSE(split.IsSplit());
    // Swapping one panel does nothing.
    EXPECT_FALSE(toolbar.GetSplitViewControls().ProcessSplitCommand(50307));
    // The segments and the pop-up record no usage events.
    EXPECT_TRUE(mEvents.empty());
}

// The application's veto of 50305 disables the split control without asking the split view; a
// hidden window's split pop-up is left as it is.
TEST_F(KMScriptToolbarTest, TheSplitControlStopsAtTheVetoAndTheHiddenPopUpIsLeftAlone) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KMSplitSegmentToolbarItem& segments = toolbar.GetSplitSegmentItem();
    {
        // The veto lasts only as long as this block. The validation after it has to enable the
        // segments again, which shows that the veto leaves no lasting mark on the control.
        apptest::VetoingApp app({50305});
        Validate(toolbar);
        // One vetoed command is enough to disable all three segments, including those that carry
        // other commands.
        EXPECT_EQ(std::vector<bool>(3, false), Enabled(segments));
        // Qt ignores click() on a disabled button, so the split view must stay as it was.
        segments.GetSegment(1)->click();
        EXPECT_FALSE(controller.GetSplitView()->IsSplit());
    }
    Validate(toolbar);
    EXPECT_EQ(std::vector<bool>(3, true), Enabled(segments));
    KMSplitToolbarItem& popUp = toolbar.GetSplitItem();
    // Enabled by hand against the rule: the window has one panel, so a real validation would
    // disable swap. If the entry is still enabled after Validate, the hidden window's pop-up was
    // not touched.
    popUp.EntryWithTag(50307)->setEnabled(true);
    controller.GetWindow()->hide();
    toolbar.GetSplitItem().Validate();
    EXPECT_TRUE(popUp.EntryWithTag(50307)->isEnabled());
}

TEST_F(KMScriptToolbarTest, APanelTypeChangeIsOneUndoStepAndASplitForgetsTheSteps) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KVSplitView& split = *controller.GetSplitView();
    KVSPDocument& document = *controller.GetKVSPDocument();
    KMSPSplitView& controls = toolbar.GetSplitViewControls();
    const std::size_t before = document.GetUndoCount();
    // Command 7103 brings up a panel of type 3. It adds exactly one undo step, and undoing it
    // returns the panel to type 1, the script text.
    ASSERT_TRUE(controls.ProcessSplitViewCommand(7103));
    EXPECT_EQ(3, split.GetActiveView()->GetType());
    EXPECT_EQ(before + 1, document.GetUndoCount());
    document.Undo();
    EXPECT_EQ(1, split.GetActiveView()->GetType());
    // Beat board: no event from this action (the command reports its own).
    ASSERT_TRUE(controls.ProcessSplitViewCommand(7101));
    EXPECT_EQ(6, split.GetActiveView()->GetType());
    // Makes sure there is a step to lose. Without this check the CanUndo test after the split
    // could pass on a history that was already empty.
    ASSERT_TRUE(document.CanUndo());
    // This split comes from a segment and so adds no name to the event list compared at the end,
    // while the unsplit below goes through the command action and does.
    toolbar.GetSplitSegmentItem().GetSegment(2)->click();
    EXPECT_TRUE(split.IsSplit());
    EXPECT_FALSE(document.CanUndo());
    // A command the action does not know is refused with false, and it records no event either.
    EXPECT_FALSE(controls.ProcessSplitViewCommand(0));
    ASSERT_TRUE(controls.ProcessSplitViewCommand(50306));
    // The undo reports its own event, and the beat board's is the command's.
    EXPECT_EQ((std::vector<std::string>{"Index Cards Summary", "Undo", "BeatBoardView", "Unsplit Panels"}),
              mEvents);
}

TEST_F(KMScriptToolbarTest, TheViewModeSegmentsShowTheActivePanelsView) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KVSplitView& split = *controller.GetSplitView();
    KMSegmentedControlScriptViewItem& modes = toolbar.GetViewModeItem();
    // Undo steps are counted from here, so the final check does not depend on what opening the
    // window may have recorded.
    const std::size_t before = controller.GetKVSPDocument()->GetUndoCount();
    struct Step {
        int segment;
        std::int32_t mode;
    };
    // A new script shows the page view: segment 1.
    Validate(toolbar);
    EXPECT_EQ((std::vector<bool>{false, true, false}), Checked(modes));
    // Segment 2 gives display mode 1, segment 0 gives mode 2 and segment 1 gives mode 0. The panel
    // type stays 1 throughout, since these are modes of the same script text.
    for (const Step& step : {Step{2, 1}, Step{0, 2}, Step{1, 0}}) {
        modes.GetSegment(step.segment)->click();
        EXPECT_EQ(1, split.GetActiveView()->GetType());
        EXPECT_EQ(step.mode, split.GetActiveView()->GetDisplayMode()) << step.segment;
        std::vector<bool> shown(3, false);
        shown[static_cast<std::size_t>(step.segment)] = true;
        EXPECT_EQ(shown, Checked(modes)) << step.segment;
        // The selection is compared before and after this pass: the click alone must already show
        // the right segment, and validation must then agree with it instead of moving it.
        Validate(toolbar);
        EXPECT_EQ(std::vector<bool>(3, true), Enabled(modes)) << step.segment;
        EXPECT_EQ(shown, Checked(modes)) << step.segment;
    }
    // While the index cards are in front the script's view modes are still offered, none of
    // them selected.
    ASSERT_TRUE(toolbar.GetSplitViewControls().ProcessSplitViewCommand(7103));
    Validate(toolbar);
    EXPECT_EQ(std::vector<bool>(3, true), Enabled(modes));
    EXPECT_EQ(std::vector<bool>(3, false), Checked(modes));
    // Mode 0 was already the script's mode before the cards came up, since the loop ended on
    // segment 1. What this click changes is the panel type, from 3 back to 1, and that makes it
    // the second undo step counted below.
    modes.GetSegment(1)->click();
    EXPECT_EQ(1, split.GetActiveView()->GetType());
    EXPECT_EQ(0, split.GetActiveView()->GetDisplayMode());
    EXPECT_EQ((std::vector<bool>{false, true, false}), Checked(modes));
    // From script text to script text is no undo step; to the cards and back are two.
    EXPECT_EQ(before + 2, controller.GetKVSPDocument()->GetUndoCount());
}

TEST_F(KMScriptToolbarTest, ASecuredScriptDisablesTheFormattingItems) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    // The text view answers for commands itself, so the expected values can be taken from the same
    // validator the toolbar items ask.
    auto* view = dynamic_cast<KMCommandValidator*>(controller.GetTextView());
    ASSERT_NE(nullptr, view);
    // The closing false matters: it shows that the items are enabled again once the text is no
    // longer secured.
    for (bool secured : {false, true, false}) {
        text.SetReadOnly(secured);
        Validate(toolbar);
        // The whole control takes the answer of the last command it validates. Styles are
        // character formats, which a secured text refuses; alignment is a paragraph format, which
        // the text's own validation keeps enabled.
        const bool styles = KMCommandUtils::IsCommandEnabled(1903, *view);
        // 1903 is the last command of the style item and 415 the last of the alignment item, so
        // these two answers decide the state of all five and all four segments.
        const bool alignment = KMCommandUtils::IsCommandEnabled(415, *view);
        EXPECT_EQ(!secured, styles) << secured;
        EXPECT_EQ(std::vector<bool>(5, styles), Enabled(toolbar.GetStyleItem())) << secured;
        EXPECT_EQ(std::vector<bool>(4, alignment), Enabled(toolbar.GetAlignmentItem())) << secured;
        EXPECT_EQ(!secured, toolbar.GetChangeElementItem().GetPopUpButton()->isEnabled()) << secured;
    }
}

TEST_F(KMScriptToolbarTest, TheElementPopUpIsDisabledInASessionTheWriterDoesNotControl) {
    // The scripted session is in place before the window opens, so the toolbar meets it from the
    // start.
    apptest::ScriptedCollabScope collaboration;
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KMChangeElementToolbarItem& element = toolbar.GetChangeElementItem();
    apptest::ScriptedCollabController& session = collaboration.Controller();
    struct Case {
        bool session;
        bool control;
        bool enabled;
    };
    // Without a session control does not matter and the pop-up is enabled. Within one it follows
    // control: disabled when another participant has it, enabled when the writer does.
    for (const Case& c : {Case{false, false, true}, Case{true, false, false}, Case{true, true, true}}) {
        session.sessionActive = c.session;
        // The session is tied to this window's document, and to none while no session runs.
        session.sessionDocument = c.session ? controller.GetKVSPDocument() : nullptr;
        session.localHasControl = c.control;
        Validate(toolbar);
        EXPECT_EQ(c.enabled, element.GetPopUpButton()->isEnabled()) << c.session << c.control;
    }
    // Ends the session first, so that the menu below is examined in the ordinary state.
    session.sessionActive = false;
    // Its menu lists the elements, the current one checked.
    emit element.GetPopUpMenu()->aboutToShow();
    int checked = 0;
    for (QAction* item : element.GetPopUpMenu()->actions()) checked += item->isChecked() ? 1 : 0;
    EXPECT_LT(3, element.GetPopUpMenu()->actions().size());
    // Exactly one entry is checked: none would mean the current element was not found, two that an
    // old mark was left behind.
    EXPECT_EQ(1, checked);
}

TEST_F(KMScriptToolbarTest, TheBookmarksMenuIsRebuiltOnEachOpening) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KVSPDocument& document = *controller.GetKVSPDocument();
    KVSPText& text = *document.GetText();
    QMenu& menu = *toolbar.GetBookmarksItem().GetMenu();
    const std::vector<std::string> empty{"Edit Bookmarks...", "No Bookmarks", "-", "Add Bookmark..."};
    // The second opening is the real test. A menu that appended its entries instead of rebuilding
    // would then list eight titles, not four.
    for (int opening = 0; opening < 2; ++opening) {
        emit menu.aboutToShow();
        EXPECT_EQ(empty, Titles(menu));
        EXPECT_FALSE(menu.actions().at(1)->isEnabled());
    }
    const std::vector<ScriptTesting::SCParagraph> paragraphs{
        {"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"EXT. GARDEN - NIGHT", SH}, {"Rain.", A}};
    ScriptTesting::FillParagraphs(*document.GetScript(), paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    KVSceneNumberMgr& numbers = *text.GetTextData().GetSceneNumberMgr();
    // The later paragraph is bookmarked first. The menu must list "runs" before "garden", which is
    // neither the order of adding nor the alphabetical order, but the order in the text.
    numbers.SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "garden", KVPositionSpec(starts[2]));
    numbers.SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "runs", KVPositionSpec(starts[1]));
    emit menu.aboutToShow();
    emit menu.aboutToShow();
    EXPECT_EQ((std::vector<std::string>{"Edit Bookmarks...", "runs", "garden", "-", "Add Bookmark..."}),
              Titles(menu));
    // Each bookmark entry carries the start of its paragraph as its data, which ties the entry to
    // a position and not just to a title.
    EXPECT_EQ(starts[1], menu.actions().at(1)->data().toInt());
    EXPECT_EQ(starts[2], menu.actions().at(2)->data().toInt());
    // Choosing one selects its paragraph without the paragraph end.
    menu.actions().at(2)->trigger();
    EXPECT_EQ(starts[2], text.GetSelection().start);
    // "EXT. GARDEN - NIGHT" has 19 characters, so the selection stops just before the paragraph
    // end.
    EXPECT_EQ(starts[2] + 19, text.GetSelection().end);
    // Secured, or with the index cards in front: the bookmarks and the last item are disabled.
    struct Case {
        bool secured;
        std::int32_t panel;
        bool enabled;
    };
    // The first case is secured with the script in front, the next two are unsecured with another
    // panel in front, and the last returns to the script unsecured, where everything must be
    // enabled again.
    for (const Case& c : {Case{true, 7102, false}, Case{false, 7103, false}, Case{false, 1705, false},
                          Case{false, 7102, true}}) {
        text.SetReadOnly(c.secured);
        toolbar.GetSplitViewControls().ProcessSplitViewCommand(c.panel);
        emit menu.aboutToShow();
        EXPECT_EQ(c.enabled, menu.actions().at(1)->isEnabled()) << c.panel;
        EXPECT_EQ(c.enabled, menu.actions().at(2)->isEnabled()) << c.panel;
        EXPECT_EQ(c.enabled, menu.actions().back()->isEnabled()) << c.panel;
        // "Edit Bookmarks..." stays available in each case, whether the script is secured or
        // covered by another panel.
        EXPECT_TRUE(menu.actions().front()->isEnabled());
        // The pop-up itself follows the active panel.
        Validate(toolbar);
        // Unlike the entries, the button looks only at the panel. In the first case the script is
        // secured, so the entries are disabled, yet the button is enabled because 7102 is in
        // front.
        EXPECT_EQ(c.panel == 7102, toolbar.GetBookmarksItem().GetPopUpButton()->isEnabled()) << c.panel;
        EXPECT_EQ(c.panel == 7102, toolbar.GetHighlighter().GetHighlightAction()->isEnabled()) << c.panel;
    }
}

TEST_F(KMScriptToolbarTest, TheHighlightSwatchFollowsTheHighlightColourInEveryWindow) {
    KMScriptWindowController& first = OpenActive();
    KMScriptWindowController& second = OpenActive();
    // The default highlight colour is shared by all windows and outlives the test, so it is noted
    // here and put back on the last line.
    const KVColor before = KVColorMenuMgr::GetDefaultColor();
    const QImage swatch = KMHighlighterToolbarItem::DrawSwatch();
    EXPECT_EQ(QSize(44, 32), swatch.size());
    // Three sample points describe the swatch: the highlight colour at (20, 15), black at (10,
    // 10), and full transparency at (5, 5), outside the drawing.
    EXPECT_EQ(KMColor::ToQColor(before).rgb(), swatch.pixelColor(20, 15).rgb());
    EXPECT_EQ(QColor(Qt::black).rgb(), swatch.pixelColor(10, 10).rgb());
    EXPECT_EQ(0, swatch.pixelColor(5, 5).alpha());
    // Opening the windows may already have drawn swatches, so the counts are taken now and only
    // the increase is checked: one more draw in each window for one notification.
    const int drawsFirst = ToolbarOf(first).GetHighlighter().GetSwatchDraws();
    const int drawsSecond = ToolbarOf(second).GetHighlighter().GetSwatchDraws();
    const KVColor blue = KVColorMenuMgr::GetColorForCommand(1433);
    KVColorMenuMgr::SetDefaultColor(blue);
    KVNotificationCenter::GetInstance().PostNotification(KMHighlighterToolbarItem::kHighlighterColorChanged,
                                                         nullptr);
    // Delivers the posted notification on the spot, so the draw counts can be read without running
    // the event loop.
    KVNotificationCenter::GetInstance().Perform();
    EXPECT_EQ(drawsFirst + 1, ToolbarOf(first).GetHighlighter().GetSwatchDraws());
    EXPECT_EQ(drawsSecond + 1, ToolbarOf(second).GetHighlighter().GetSwatchDraws());
    EXPECT_EQ(KMColor::ToQColor(blue).rgb(), KMHighlighterToolbarItem::DrawSwatch().pixelColor(20, 15).rgb());
    KVColorMenuMgr::SetDefaultColor(before);
}

}  // namespace

// Before, the pop-up's title stayed "Element" whatever paragraph held the caret: the current
// element was looked at only as the menu opened.
TEST_F(KMScriptToolbarTest, TheElementPopUpFollowsTheCaret) {
    KMScriptWindowController& controller = OpenActive();
    KMScriptToolbar& toolbar = ToolbarOf(controller);
    KMChangeElementToolbarItem& element = toolbar.GetChangeElementItem();
    KVSPDocument& document = *controller.GetKVSPDocument();
    KVSPText& text = *document.GetText();
    const std::vector<ScriptTesting::SCParagraph> paragraphs{
        {"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C}, {"(quietly)", P}, {"Hello.", D}};
    ScriptTesting::FillParagraphs(*document.GetScript(), paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    struct Case {
        int paragraph;
        const char* shown;
    };
    // The order jumps about the script so that each step expects a different title from the one
    // before; a pop-up that failed to follow could not pass by showing the last title.
    for (const Case& c : {Case{1, "Action"}, Case{4, "Dialogue"}, Case{2, "Character"},
                          Case{0, "Scene Heading"}, Case{3, "Parenthetical"}}) {
        // Start and end are equal, which makes this a caret. It stands one character into the
        // paragraph, clear of the boundary with the previous one.
        text.ChangeSelection(KVRangeSpec(starts[c.paragraph] + 1, starts[c.paragraph] + 1),
                             KVFolioText::CaretDisplay::kShown);
        // Answered once the event loop is back.
        QCoreApplication::processEvents();
        EXPECT_EQ(c.shown, element.GetSelectedTitle()) << c.paragraph;
        EXPECT_EQ(QString::fromLatin1(c.shown), element.GetPopUpButton()->text()) << c.paragraph;
        // The menu was rebuilt over the window's script, the same element checked.
        int checked = 0;
        for (QAction* item : element.GetPopUpMenu()->actions())
            if (item->isChecked()) {
                ++checked;
                EXPECT_EQ(QString::fromLatin1(c.shown), item->text());
            }
        EXPECT_EQ(1, checked) << c.paragraph;
    }
    // A validation pass brings it in step too.
    text.SetSelection(KVRangeSpec(starts[4], starts[4]), KVFolioText::CaretDisplay::kShown);
    // The title is read right after this pass, before any events are processed, so the validation
    // alone must bring it from "Parenthetical" to "Dialogue".
    Validate(toolbar);
    EXPECT_EQ("Dialogue", element.GetSelectedTitle());
    // Lets the work queued by the selection change run while the window and its script are still
    // in use by the test.
    QCoreApplication::processEvents();
}

TEST_F(KMScriptToolbarTest, TheElementPopUpShowsAnElementsNewName) {
    KMScriptWindowController& controller = OpenActive();
    KMChangeElementToolbarItem& element = ToolbarOf(controller).GetChangeElementItem();
    KVSPDocument& document = *controller.GetKVSPDocument();
    KVScript& script = *document.GetScript();
    const std::vector<ScriptTesting::SCParagraph> paragraphs{{"BOB", C}, {"Hello.", D}};
    ScriptTesting::FillParagraphs(script, paragraphs);
    // "BOB" and its paragraph end take positions 0 to 3, so "Hello." starts at 4 and position 5 is
    // inside the dialogue.
    document.GetText()->ChangeSelection(KVRangeSpec(5, 5), KVFolioText::CaretDisplay::kShown);
    QCoreApplication::processEvents();
    ASSERT_EQ("Dialogue", element.GetSelectedTitle());
    for (KVElement& each : script.GetElements().GetElements())
        if (each.GetName() == "Dialogue") each.SetName("Speech");
    // The caret does not move here, so the new name has to reach the title, the button and the
    // menu through this notification, sent with the script as its object.
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kElementsChanged, &script);
    QCoreApplication::processEvents();
    EXPECT_EQ("Speech", element.GetSelectedTitle());
    EXPECT_EQ(QStringLiteral("Speech"), element.GetPopUpButton()->text());
    bool listed = false;
    for (QAction* item : element.GetPopUpMenu()->actions()) listed = listed || item->text() == "Speech";
    EXPECT_TRUE(listed);
}

TEST_F(KMScriptToolbarTest, TheElementPopUpOfAHiddenWindowIsLeftAlone) {
    KMScriptWindowController& controller = OpenActive();
    KMChangeElementToolbarItem& element = ToolbarOf(controller).GetChangeElementItem();
    KVSPDocument& document = *controller.GetKVSPDocument();
    const std::vector<ScriptTesting::SCParagraph> paragraphs{{"Bob runs in.", A}, {"Hello.", D}};
    ScriptTesting::FillParagraphs(*document.GetScript(), paragraphs);
    document.GetText()->ChangeSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kShown);
    QCoreApplication::processEvents();
    ASSERT_EQ("Action", element.GetSelectedTitle());
    controller.GetWindow()->hide();
    // "Bob runs in." has 12 characters and a paragraph end, so "Hello." starts at 13 and position
    // 14 is inside the dialogue. The title must stay "Action" all the same.
    document.GetText()->ChangeSelection(KVRangeSpec(14, 14), KVFolioText::CaretDisplay::kShown);
    QCoreApplication::processEvents();
    // Asked directly as well: the update itself must do nothing for a hidden window, not merely go
    // uncalled.
    element.UpdatePopStatus();
    EXPECT_EQ("Action", element.GetSelectedTitle());
    EXPECT_EQ(QStringLiteral("Action"), element.GetPopUpButton()->text());
    controller.GetWindow()->show();
    // Once the window is shown, the same call catches up with the caret that moved in the
    // meantime.
    element.UpdatePopStatus();
    EXPECT_EQ("Dialogue", element.GetSelectedTitle());
}

TEST_F(KMScriptToolbarTest, TheElementItemsMenuFormListsTheElements) {
    KMScriptWindowController& controller = OpenActive();
    KMChangeElementToolbarItem& element = ToolbarOf(controller).GetChangeElementItem();
    QAction* form = element.GetMenuFormRepresentation();
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(QStringLiteral("Element"), form->text());
    ASSERT_NE(nullptr, form->menu());
    // Both menus are filled when they are about to show, so the signal is sent to each before
    // their titles are compared.
    emit form->menu()->aboutToShow();
    emit element.GetPopUpMenu()->aboutToShow();
    EXPECT_EQ(Titles(*element.GetPopUpMenu()), Titles(*form->menu()));
    EXPECT_LT(3, form->menu()->actions().size());
}

// The pop-up's menu, kept in step move by move, equals the menu built afresh after each one.
TEST_F(KMScriptToolbarTest, TheElementPopUpsMenuEqualsOneBuiltAfresh) {
    KMScriptWindowController& controller = OpenActive();
    KMChangeElementToolbarItem& element = ToolbarOf(controller).GetChangeElementItem();
    KVSPDocument& document = *controller.GetKVSPDocument();
    KVScript& script = *document.GetScript();
    const std::vector<ScriptTesting::SCParagraph> paragraphs{
        {"INT. HOUSE - DAY", SH}, {"Bob runs in.", A}, {"BOB", C},
        {"(quietly)", P},         {"Hello.", D},       {"CUT TO:", T}};
    ScriptTesting::FillParagraphs(script, paragraphs);
    const std::vector<int> starts = ScriptTesting::ParagraphStarts(paragraphs);
    // The comparison covers what the user cannot see too: the command tag and the element index
    // behind an entry, which could be stale while the titles still look right.
    struct Entry {
        std::string title;
        bool checked;
        int tag;
        int index;
        bool operator==(const Entry&) const = default;
    };
    const auto entries = [](const QMenu& menu) {
        std::vector<Entry> listed;
        for (QAction* item : menu.actions())
            listed.push_back({item->text().toStdString(), item->isChecked(), item->data().toInt(),
                              item->property(KMChangeElementMenuDelegate::kElementIndexProperty).toInt()});
        return listed;
    };
    // The seed is fixed and the raw generator output, which the C++ standard defines, is reduced
    // with %. A failing step number therefore names the same moves on each run and platform.
    std::mt19937 random(20270102);
    for (int step = 0; step < 40; ++step) {
        const int paragraph = static_cast<int>(random() % starts.size());
        // About one step in seven renames an element before the caret moves, so renames and moves
        // mix within one event loop pass.
        if (random() % 7 == 0) {
            // An element renamed now and then.
            KVElement& renamed = script.GetElements().GetElements()[random() % 6];
            // The appended mark guarantees a name different from the old one, so a menu that
            // missed the rename cannot compare equal.
            renamed.SetName(renamed.GetName() + "'");
            KVNotificationCenter::GetInstance().PostNotification(KVScript::kElementsChanged, &script);
        }
        document.GetText()->ChangeSelection(KVRangeSpec(starts[paragraph], starts[paragraph]),
                                            KVFolioText::CaretDisplay::kShown);
        QCoreApplication::processEvents();
        // A new menu and builder for each step, so nothing from earlier steps can carry over into
        // the reference that the pop-up is compared with.
        QMenu fresh;
        KMChangeElementMenuDelegate builder(fresh);
        builder.BuildElementsMenu(fresh, &document);
        EXPECT_EQ(entries(fresh), entries(*element.GetPopUpMenu())) << step;
        // The title is checked against the text's own answer for the current selection,
        // independently of both menus, which could otherwise agree on a wrong element.
        const KVElement* current = document.GetText()->GetElementAt(KVSelectionRangeSpec());
        ASSERT_NE(nullptr, current);
        EXPECT_EQ(current->GetName(), element.GetSelectedTitle()) << step;
    }
}
