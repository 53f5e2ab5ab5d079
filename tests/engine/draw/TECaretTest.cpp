/*
 * Checks when the caret is shown, hidden and blinked, how activation changes reach the caret and
 * custom-drawn styles, and how a document's port, view and page colour are kept. Most cases set
 * the document's fields directly, call one engine function, and then compare the verbs and events
 * gathered by Recorder() with the expected sequence. The recorder accumulates, so a test with
 * several phases clears its events before the phase it wants to look at. The undrawn blink is the
 * exception: it is tested with the default caret and activation procedures installed.
 */
#include "engine/draw/TECaret.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/format/TERecords.h"
#include "engine/port/TEPort.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TESelectionFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

// Starts from 14 characters on a single line, with no selected range and the caret at offset 4,
// just after "some". Tests that select a range or deactivate the document depart from this state.
class CaretTest : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        SetText(u"some text here");
        SetLines({Line(0, 14, 0)});
        SetSelectionRanges({}, 4);
    }
    // The blink is not due while the caret time lies ahead; it is at once when it lies long past.
    void BlinkDue(bool due) { Doc()->caretTime = due ? TickCount() - 1000 : TickCount() + 1000000; }
};

// ---- Showing and drawing -------------------------------------------------------------------

TEST_F(CaretTest, ShowingTwiceDrawsOnce) {
    // Both verbs reach the caret procedure, but the second finds the caret already shown, so there
    // are two verbs and one draw.
    ShowSelection(Doc(), kCaretShow);
    ShowSelection(Doc(), kCaretShowIfHidden);
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretShow, kCaretShowIfHidden}));
    EXPECT_EQ(Recorder().caretDraws, 1);
    EXPECT_EQ(IsCaretShown(DocRef()), 1);
}

// One request becomes two calls of the caret procedure, in this order: the caret is shown if it
// was hidden, and only then redrawn.
TEST_F(CaretTest, RedrawVerbShowsFirstThenRedraws) {
    ShowSelection(Doc(), kCaretRedraw);
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretShowIfHidden, kCaretRedraw}));
}

TEST_F(CaretTest, DrawCaretBracketsTheVerbInAnActiveDocumentWithACaret) {
    DrawCaret(DocRef(), kCaretShow);
    // The drawing bracket must be open before the caret procedure runs and closed after it, so the
    // order of events is compared and not just their number.
    const std::vector<PortEvent> expected = {
        {"bracket", kBracketOpen}, {"caret", kCaretShow}, {"bracket", kBracketClose}};
    EXPECT_EQ(Recorder().events, expected);
}

TEST_F(CaretTest, DrawCaretDrawsNothingWithRangesOrWhenInactive) {
    SetSelectionRanges({{1, 5}});
    DrawCaret(DocRef(), kCaretShow);
    // Goes back to a plain caret so that the inactive display is the only reason left for not
    // drawing. In both cases not even the bracket is opened.
    SetSelectionRanges({}, 4);
    Doc()->attributes |= kAttrDisplayInactive;
    DrawCaret(DocRef(), kCaretShow);
    EXPECT_TRUE(Recorder().events.empty());
}

TEST_F(CaretTest, IsSelectionShownAndHidingIt) {
    EXPECT_EQ(IsSelectionShown(Doc()), 0);
    ShowSelection(Doc(), kCaretShow);
    EXPECT_EQ(IsSelectionShown(Doc()), 1);
    HideSelectionIfShown(Doc(), ShownSelection::kLeave);
    EXPECT_EQ(IsCaretShown(DocRef()), 1);
    HideSelectionIfShown(Doc(), ShownSelection::kHide);
    EXPECT_EQ(IsCaretShown(DocRef()), 0);
    EXPECT_EQ(Recorder().caretErases, 1);
    // A selected range counts as shown although the caret was hidden just before and nothing
    // showed the selection again.
    SetSelectionRanges({{1, 5}});
    EXPECT_EQ(IsSelectionShown(Doc()), 1);
}

// ---- Idle time -----------------------------------------------------------------------------

TEST_F(CaretTest, IdleBlinksTheCaretOfAnActiveDocument) {
    BlinkDue(true);
    EXPECT_EQ(IdleDocument(DocRef()), 0);
    BlinkDue(false);
    IdleDocument(DocRef());
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretBlinkDue, kCaretBlinkNotDue}));
    EXPECT_EQ(Recorder().Count("activate"), 2);
    EXPECT_EQ(IsCaretShown(DocRef()), 1);
}

TEST_F(CaretTest, InactiveDocumentsDoNotBlinkButAreStillToldOfIdleTime) {
    for (std::int64_t bit : {kAttrSelectionInactive, kAttrDisplayInactive}) {
        Recorder().events.clear();
        // The inactive bits are cleared before one is set, so the second pass does not inherit the
        // first one's state and either bit alone is shown to stop the blink.
        Doc()->attributes = (Doc()->attributes & ~kAttrInactive) | bit;
        BlinkDue(true);
        EXPECT_EQ(IdleDocument(DocRef()), 0);
        EXPECT_EQ(Recorder().events, (std::vector<PortEvent>{{"activate", kCaretBlinkDue}})) << bit;
    }
}

TEST_F(CaretTest, NoCaretAttributeStopsTheBlinkToo) {
    Doc()->attributes |= kAttrCaretHidden;
    BlinkDue(true);
    IdleDocument(DocRef());
    EXPECT_EQ(Recorder().Count("caret"), 0);
}

// The blink that leaves drawing to its caller flips the caret-shown attribute when the blink is
// due, and changes nothing where idle time has more to do than the flip.
TEST_F(CaretTest, TheUndrawnBlinkFlipsTheCaretAloneOrLeavesTheBlinkToIdleTime) {
    // With any other procedure in either slot the answer is kBlinkNeedsDrawing, as the cases below
    // show, so the defaults replace the fixture's procedures here.
    Doc()->hooks.caretProc = &DefaultCaret;
    Doc()->hooks.activateProc = &DefaultActivate;
    Doc()->attributes |= kAttrCaretShown;
    BlinkDue(false);
    EXPECT_EQ(BlinkCaretUndrawn(DocRef()), kBlinkNotDue);
    EXPECT_EQ(IsCaretShown(DocRef()), 1);
    BlinkDue(true);
    // The flip changes the shown attribute and also moves caretTime on. Starting from shown, the
    // first due blink hides the caret, an immediate second call is not due, and once the time is
    // set back again the next blink shows it.
    EXPECT_EQ(BlinkCaretUndrawn(DocRef()), kBlinkFlipped);
    EXPECT_EQ(IsCaretShown(DocRef()), 0);
    // The blink's time was taken: the next one is not due yet.
    EXPECT_EQ(BlinkCaretUndrawn(DocRef()), kBlinkNotDue);
    BlinkDue(true);
    EXPECT_EQ(BlinkCaretUndrawn(DocRef()), kBlinkFlipped);
    EXPECT_EQ(IsCaretShown(DocRef()), 1);
    EXPECT_TRUE(Recorder().events.empty());

    struct Case {
        std::string name;
        std::function<void()> make;
    };
    // Each entry makes one change that must by itself hand the blink over to idle time. The
    // lambdas call Doc() when they run, so they reach the document of the latest SetUp(). For the
    // two procedure cases null stands in for a client's procedure, as it too differs from the
    // default.
    const std::vector<Case> cases = {
        {"keys typed and waiting", [this] { Doc()->typedDrawMode = 1; }},
        {"a range selected",
         [this] {
             SetSelectionRanges({{1, 5}});
         }},
        {"an inactive display", [this] { Doc()->attributes |= kAttrDisplayInactive; }},
        {"an inactive selection", [this] { Doc()->attributes |= kAttrSelectionInactive; }},
        {"the caret hidden", [this] { Doc()->attributes |= kAttrCaretHidden; }},
        {"the caret suppressed", [this] { Doc()->attributes2 |= kAttr2CaretSuppressed; }},
        {"a caret procedure of the client's", [this] { Doc()->hooks.caretProc = nullptr; }},
        {"an activation procedure of the client's", [this] { Doc()->hooks.activateProc = nullptr; }},
        {"a blinking style",
         [this] {
             MemoryLock styles(Doc()->styles);
             styles.As<StyleRecord>()[0].SetSlot(kSlotBlinking, 1);
         }},
    };
    for (const Case& c : cases) {
        // Rebuilds the fixture so that one case's change cannot leak into the next. Tearing down
        // first keeps the calls paired with the framework's own SetUp() before the test and
        // TearDown() after it. The hooks and the shown attribute are lost with the old document
        // and must be set again.
        TearDown();
        SetUp();
        Doc()->hooks.caretProc = &DefaultCaret;
        Doc()->hooks.activateProc = &DefaultActivate;
        Doc()->attributes |= kAttrCaretShown;
        c.make();
        BlinkDue(true);
        // Taken after the case's change and after the blink was made due, so that a later
        // difference can only come from BlinkCaretUndrawn() itself.
        const std::int64_t time = Doc()->caretTime;
        const std::int64_t attributes = Doc()->attributes;
        EXPECT_EQ(BlinkCaretUndrawn(DocRef()), kBlinkNeedsDrawing) << c.name;
        EXPECT_EQ(Doc()->caretTime, time) << c.name << ": the blink's time was taken";
        EXPECT_EQ(Doc()->attributes, attributes) << c.name;
    }
}

// ---- Activation ----------------------------------------------------------------------------

TEST_F(CaretTest, DeactivatingTheSelectionAloneMakesTheDocumentInactive) {
    ShowSelection(Doc(), kCaretShow);
    Recorder().events.clear();
    SetActivation(DocRef(), kDeactivate, kActivationLeave, SelectionRedraw::kYes);
    std::int64_t selection = 0;
    std::int64_t display = 0;
    GetActivation(DocRef(), &selection, &display);
    EXPECT_EQ(selection, kStateInactive);
    EXPECT_EQ(display, kStateActive);
    EXPECT_FALSE(IsDocumentActive(Doc()));
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretHideIfShown}));
    EXPECT_EQ(IsCaretShown(DocRef()), 0);

    Recorder().events.clear();
    SetActivation(DocRef(), kActivate, kActivationLeave, SelectionRedraw::kYes);
    EXPECT_TRUE(IsDocumentActive(Doc()));
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretDrawShowing}));
}

// Kept outside the fixture because the style slot takes a plain function, which cannot capture the
// test. It outlives a test, so a test using it must clear it first.
std::vector<std::int64_t> sCustomCalls;

std::int64_t RecordCustomText(Document*, StyleRecord*, std::int64_t verb, std::int64_t, std::int64_t, void*) {
    sCustomCalls.push_back(verb);
    return 0;
}

TEST_F(CaretTest, CustomDrawnStylesAreToldOfAChangeOnly) {
    sCustomCalls.clear();
    StyleRecord custom = BaseStyle();
    custom.classFlags |= kClassCustomText2;
    custom.procs.customText2 = &RecordCustomText;
    // The custom style starts at offset 5, the "t" of "text", leaving the first run in its old
    // style.
    StartStyleRun(5, AddTestStyle(custom));
    SetActivation(DocRef(), kDeactivate, kActivationLeave, SelectionRedraw::kNo);
    EXPECT_EQ(sCustomCalls.size(), 1u);
    // The document is already inactive through its selection, so turning the display off as well
    // changes nothing overall and the count stays at 1. Activating both afterwards is a change and
    // brings it to 2.
    SetActivation(DocRef(), kActivationLeave, kDeactivate, SelectionRedraw::kNo);
    EXPECT_EQ(sCustomCalls.size(), 1u);
    SetActivation(DocRef(), kActivate, kActivate, SelectionRedraw::kYes);
    EXPECT_EQ(sCustomCalls.size(), 2u);
}

TEST_F(CaretTest, UnchangedActivationWithRedrawShowsTheCaret) {
    SetActivation(DocRef(), kActivate, kActivate, SelectionRedraw::kYes);
    EXPECT_EQ(Recorder().CaretVerbs(), (std::vector<std::int64_t>{kCaretShowIfHidden}));
    Recorder().events.clear();
    // Here the state does change, but without a redraw no caret verb or other event may be
    // recorded.
    SetActivation(DocRef(), kDeactivate, kActivationLeave, SelectionRedraw::kNo);
    EXPECT_TRUE(Recorder().events.empty());
}

// ---- Ports, view and colours ---------------------------------------------------------------

TEST_F(CaretTest, SetDrawingPortAnswersThePreviousPort) {
    // The two integers serve only as distinct addresses to be told apart as ports.
    int a = 0;
    int b = 0;
    void* original = Doc()->port.context;
    EXPECT_EQ(SetDrawingPort(DocRef(), &a), original);
    ReplaceDrawingPort(DocRef(), &b);
    // Also puts the original port back, so the document does not keep a pointer to a local
    // variable when the test ends.
    EXPECT_EQ(SetDrawingPort(DocRef(), original), &b);
}

TEST_F(CaretTest, DrawWithPortRestoresTheDocumentsDrawingState) {
    AllowDrawing(false);  // lays out only: no painter needed
    void* context = Doc()->port.context;
    const ScalingRecord scaling = Doc()->scaling;
    Doc()->drawCounter = 4;
    Doc()->asideValue = 9;
    int other = 0;
    const ScalingRecord given{5, 6, 0x00020001};
    EXPECT_EQ(DrawWithPort(DocRef(), &other, &given), 0);
    EXPECT_EQ(Doc()->port.context, context);
    EXPECT_EQ(Doc()->scaling.factor, scaling.factor);
    EXPECT_EQ(Doc()->temporaryPort, nullptr);
    // Not everything is put back: the counter goes up by one, from 4 to 5, and asideValue ends at
    // zero instead of its earlier 9.
    EXPECT_EQ(Doc()->drawCounter, 5);
    EXPECT_EQ(Doc()->asideValue, 0);
}

TEST_F(CaretTest, ViewChangedSinceLastDrawRemembersTheView) {
    // Sets the baseline that the following calls compare with.
    ViewChangedSinceLastDraw(Doc(), RememberView::kYes);
    EXPECT_EQ(ViewChangedSinceLastDraw(Doc(), RememberView::kNo), 0);
    Doc()->visualOrigin.v += 20;
    // Reports the move of 20 and remembers the new view at the same time, so the next call answers
    // 0.
    EXPECT_EQ(ViewChangedSinceLastDraw(Doc(), RememberView::kYes), 1);
    EXPECT_EQ(ViewChangedSinceLastDraw(Doc(), RememberView::kNo), 0);
    // The flag alone makes the view count as changed, even though the origin still equals the
    // remembered one.
    Doc()->lastDrawn.changed = true;
    EXPECT_EQ(ViewChangedSinceLastDraw(Doc(), RememberView::kNo), 1);
}

TEST_F(CaretTest, SetDeviceOptionInvalidatesOnlyOnAChange) {
    // The option is already 0, so setting it again answers 0 and the block keeps its valid lines.
    // Changing it to 3 answers 1 and marks the block for layout.
    EXPECT_EQ(SetDeviceOption(DocRef(), 0), 0);
    EXPECT_EQ(Block()->flags, kBlockLinesValid);
    EXPECT_EQ(SetDeviceOption(DocRef(), 3), 1);
    EXPECT_EQ(GetDeviceOption(DocRef()), 3);
    EXPECT_EQ(Block()->flags, kBlockEdited | kBlockNeedsLayout);
}

// The colour is set through a document but read through the globals. A difference of one in the
// third component (0x8001 against 0x8000) makes colours unequal, while the fourth component, 7
// against 0, is ignored.
TEST_F(CaretTest, PageColourIsEngineWideAndComparesThreeComponents) {
    const Color grey{0x8000, 0x8000, 0x8000, 0};
    EXPECT_EQ(IsPageColor(Globals(), kWhite), 1);
    SetPageColor(DocRef(), grey);
    EXPECT_EQ(IsPageColor(Globals(), grey), 1);
    EXPECT_EQ(IsPageColor(Globals(), Color{0x8000, 0x8000, 0x8001, 0}), 0);
    EXPECT_EQ(EqualColors(grey, Color{0x8000, 0x8000, 0x8000, 7}), 1);
}

}  // namespace
}  // namespace TextEngine::Testing
