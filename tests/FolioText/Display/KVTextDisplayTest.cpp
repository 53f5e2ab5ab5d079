/*
 * Exercises text panes on one shared text, where each pane caches its own selection and typing
 * font. Activating a pane writes its selection and paint surface into the text, while drawing or
 * UpdateSelection reads the text's selection back into the pane. Keys, mouse events, drops and
 * command ids enter through the pane, and the small recording classes note what it hands on. Most
 * tests build their panes as locals over the fixture's text, so the panes go before the text does.
 * Notifications are told apart by their sender, which is either a pane or the text.
 */
#include "FolioText/Display/KVTextDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandImp.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Display/KVTextPaneCommandFactory.h"
#include "FolioText/Display/KVTextPaneCommandMaker.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Display/StTrackingInput.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"
#include "FolioText/Keys/KVKeyHandler.h"
#include "FolioText/Keys/KVKeyHandlerFactory.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTNotificationCounter.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVEmptyServiceScope.h"

using FolioTesting::FTNotificationCounter;
using FolioTesting::FTTestPane;
using Range = KVGenericRange<int>;

namespace {

// The address serves as an identity to filter notifications by. The tests hold on to it without
// reading through it, so it may outlast the pane.
const void* PaneSender(const KVTextDisplay& pane) {
    return static_cast<const KVDisplayPane&>(pane).GetSubjectSender();
}

// Without a sender the note belongs to no particular text or pane, as with the document-opening
// and theme notes. The tests check the effect on the next line, so they rely on observers running
// before this returns.
void Post(const std::string& name, const void* sender = nullptr) {
    KVNotificationCenter::GetInstance().PostNotification(name, sender);
}

// The offsets in the tests count into "Hello wonderful world", 21 characters long: "Hello" is 0 to
// 5, "wonderful" 6 to 15 and "world" 16 to 21, with the end of a range exclusive.
class KVTextDisplayTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVFolioText>();
        mText->SetText(KVRangeSpec(0), KVString("Hello wonderful world"));
    }

    void TearDown() override {
        // The text goes before the base fixture is torn down, the reverse of SetUp. A test may
        // already have destroyed it, in which case the reset does nothing.
        mText.reset();
        FTTextFixture::TearDown();
    }

    // This is the selection held by the text, which can differ from what a pane answers until that
    // pane activates, draws or updates.
    Range TextSelection() { return mText->GetSelection(); }
    std::string TextString() { return mText->GetText(KVDocumentRangeSpec(), false, false).StdString(); }

    std::unique_ptr<KVFolioText> mText;
};

// Two panes of one text (the halves of a split window) keep their own selections.
TEST_F(KVTextDisplayTest, APaneAdoptsAnotherPanesSelectionWhenItNextDraws) {
    FTTestPane left(mText.get(), {0, 0, 200, 100});
    FTTestPane right(mText.get(), {0, 0, 220, 100});
    left.Activate();
    left.SetSelection(KVRangeSpec(6, 15), false);
    EXPECT_EQ((Range{6, 15}), left.GetSelection());
    // The left pane's selection has reached the text by now, but the right pane still answers its
    // own cached caret.
    EXPECT_EQ((Range{0, 0}), right.GetSelection());

    {
        // The counters live just for this block, so they count the notes of the adoption and not
        // those of later selections. Adopting 6 to 15 in place of 0 to 0 posts each note once,
        // under the right pane's sender.
        FTNotificationCounter changed(KVTextDisplay::kSelectionChanged, PaneSender(right));
        FTNotificationCounter didChange(KVTextDisplay::kSelectionDidChange, PaneSender(right));
        right.PrepareToDraw();
        right.DoneDrawing();
        EXPECT_EQ(1, changed.count);
        EXPECT_EQ(1, didChange.count);
    }
    EXPECT_EQ((Range{6, 15}), right.GetSelection());

    // Activating a pane puts its own selection and surface back into the text.
    left.SetSelection(KVRangeSpec(0, 5), false);
    // At this point the text holds 0 to 5 from the left pane and the right pane's cache holds 6 to
    // 15, so the next check shows that the cache wins on activation.
    right.Activate();
    EXPECT_EQ((Range{6, 15}), TextSelection());
    EXPECT_EQ(right.SurfaceIdentity(), mText->GetPaintSurface().GetImp());
    EXPECT_EQ(static_cast<KVDisplayPane*>(&right), static_cast<KVTextInterface&>(*mText).GetPane());
    left.Activate();
    EXPECT_EQ((Range{0, 5}), TextSelection());
    EXPECT_EQ(left.SurfaceIdentity(), mText->GetPaintSurface().GetImp());
}

// Before, a pane that adopted another pane's caret as it drew set the caret again in the text,
// which took the style before the caret for typing and lost the one chosen at the caret.
TEST_F(KVTextDisplayTest, APaneThatAdoptsTheCaretAsItDrawsLeavesTheStyleTypingTakesThere) {
    // The two sizes tell the outcomes apart: a caret set again at 5 would take 24 from "Hello",
    // while the size chosen at the caret is 30.
    mText->ApplyFontDesc(KVFontDesc::MakeSize(24), KVRangeSpec(0, 5), 0);
    FTTestPane typing(mText.get(), {0, 0, 200, 100});
    FTTestPane other(mText.get(), {0, 0, 220, 100});
    typing.Activate();
    typing.SetSelection(KVRangeSpec(5), false);
    // What typing at the caret takes, chosen there as a new element's font is.
    mText->ApplyFontDesc(KVFontDesc::MakeSize(30), KVSelectionRangeSpec(), 0);
    // The other pane must still hold a different caret, or its drawing would have nothing to adopt
    // and the test would prove nothing.
    ASSERT_EQ((Range{0, 0}), other.GetSelection());

    other.PrepareToDraw();
    other.DoneDrawing();
    EXPECT_EQ((Range{5, 5}), other.GetSelection());
    EXPECT_EQ((Range{5, 5}), TextSelection());
    KVKeyEvent event(KVKey(U'!', 0));
    typing.PassKeyToText(event);
    ASSERT_EQ("Hello! wonderful world", TextString());
    // The typed character went in at offset 5, so the range 5 to 6 is exactly that character.
    EXPECT_EQ(30, mText->GetFontDesc(KVRangeSpec(5, 6)).GetSize());
}

// Seeded random turns of two panes on one text: each pane's cached selection against a model
// that follows the rules afresh (a pane's own changes, adoption when it draws, its own put back
// when it becomes active).
TEST_F(KVTextDisplayTest, TwoPanesKeepTheirSelectionsOverRandomTurns) {
    // Fixed seeds make a failure repeatable, and the messages name the seed and turn to go back
    // to. Each of the 25 runs takes 40 turns.
    for (unsigned seed = 1; seed <= 25; ++seed) {
        mText->SetText(KVDocumentRangeSpec(), KVString("Hello wonderful world"));
        // The caret goes back to 0 before the panes are made, so that both start from the caret at
        // 0 that the model assumes.
        mText->SetSelection(KVRangeSpec(0), KVFolioText::CaretDisplay::kHidden);
        FTTestPane first(mText.get(), {0, 0, 200, 100});
        FTTestPane second(mText.get(), {0, 0, 220, 100});
        FTTestPane* panes[] = {&first, &second};
        Range model[] = {{0, 0}, {0, 0}};
        std::mt19937 random(seed);
        for (int turn = 0; turn < 40; ++turn) {
            const int which = static_cast<int>(random() % 2);
            FTTestPane& pane = *panes[which];
            // The size is read afresh each turn because typing in an earlier turn may have grown
            // or shrunk the text.
            const int size = mText->GetTextSize();
            switch (random() % 4) {
                case 0: {  // the pane selects
                    // The modulus is size + 1 so that the offset at the very end of the text can
                    // come up too. Equal draws make a caret, and min and max put the others in
                    // order.
                    const int a = static_cast<int>(random() % (size + 1));
                    const int b = static_cast<int>(random() % (size + 1));
                    model[which] = {std::min(a, b), std::max(a, b)};
                    pane.SetSelection(KVRangeSpec(model[which]), false);
                    break;
                }
                case 1:  // the pane becomes active: the text takes its selection
                    // (a cache left beyond the end by another pane's typing is cut to the text)
                    pane.Activate();
                    // For example, typing over 0 to 21 leaves one character, and a pane that still
                    // caches 6 to 15 then gives the text 1 to 1. The model is not cut along with
                    // it: the check after the switch expects the pane to go on answering 6 to 15.
                    ASSERT_EQ((Range{std::min(model[which].start, size), std::min(model[which].end, size)}),
                              mText->GetSelection())
                        << "seed " << seed << " turn " << turn;
                    break;
                case 2:  // the pane draws: it adopts the text's selection
                    pane.PrepareToDraw();
                    pane.DoneDrawing();
                    model[which] = mText->GetSelection();
                    break;
                default:  // the text is typed into at its selection; the pane re-reads it
                    // The typing replaces whatever the text has selected, which may be the other
                    // pane's last selection. Just this turn's pane reads the result, so the other
                    // pane's model stays as it was.
                    mText->SetText(KVSelectionRangeSpec(), KVString("x"));
                    pane.UpdateSelection();
                    model[which] = mText->GetSelection();
                    break;
            }
            // Both panes are checked after every turn, so a change that leaks into the pane not in
            // play is caught on the turn that caused it.
            for (int i = 0; i < 2; ++i)
                ASSERT_EQ(model[i], panes[i]->GetSelection())
                    << "seed " << seed << " turn " << turn << " pane " << i;
        }
    }
}

// The pane caches 3 while the text stands at 8, so an adoption during the drawing would show as 8.
// Tracking lasts as long as the scope object and holds that adoption off.
TEST_F(KVTextDisplayTest, APaneTrackingInputKeepsItsSelectionWhileItDraws) {
    FTTestPane pane(mText.get());
    pane.SetSelection(KVRangeSpec(3), false);
    mText->SetSelection(KVRangeSpec(8), KVFolioText::CaretDisplay::kHidden);
    {
        const StTrackingInput tracking(pane);
        EXPECT_TRUE(pane.IsTrackingInput());
        pane.PrepareToDraw();
        pane.DoneDrawing();
        EXPECT_EQ((Range{3, 3}), pane.GetSelection());
    }
    EXPECT_FALSE(pane.IsTrackingInput());
    // The surface the text had before the drawing is given back.
    FTTestPane other(mText.get(), {0, 0, 300, 50});
    other.Activate();
    // The pane is not the active one here: it borrows the text's surface between PrepareToDraw and
    // DoneDrawing, which is why the two calls must come as a pair.
    pane.PrepareToDraw();
    EXPECT_EQ(pane.SurfaceIdentity(), mText->GetPaintSurface().GetImp());
    pane.DoneDrawing();
    EXPECT_EQ(other.SurfaceIdentity(), mText->GetPaintSurface().GetImp());
}

TEST_F(KVTextDisplayTest, EachPaneKeepsTheTypingFontAtItsOwnSelection) {
    mText->ApplyFontDesc(KVFontDesc::MakeSize(24), KVRangeSpec(0, 5), 0);
    FTTestPane left(mText.get());
    FTTestPane right(mText.get(), {0, 0, 220, 100});
    // The range 1 to 4 lies inside the characters set to 24, and 8 to 12 lies outside them, so the
    // two panes must answer different sizes.
    left.SetSelection(KVRangeSpec(1, 4), false);
    right.SetSelection(KVRangeSpec(8, 12), false);
    EXPECT_EQ(24, left.GetTypingFont().GetSize());
    EXPECT_EQ(mText->GetFontDesc(KVRangeSpec(8, 12)).GetSize(), right.GetTypingFont().GetSize());
    EXPECT_NE(24, right.GetTypingFont().GetSize());

    // The focused (active) pane refreshes its typing font on "Font Changed" from its text.
    left.Activate();
    // The pane has to be observing before the note is posted, since the refresh of its typing font
    // hangs on that note.
    left.RegisterObservers();
    mText->ApplyFontDesc(KVFontDesc::MakeSize(30), KVRangeSpec(0, 5), 0);
    Post(KVTextDisplay::kFontChanged, mText->GetSubjectSender());
    EXPECT_EQ(30, left.GetTypingFont().GetSize());
}

// The selection itself still changes while a document opens; it is the notes that are held back.
// They are dropped, not queued: after the opening ends, the count is 1 for the move to 5, with
// nothing made up for the move to 4.
TEST_F(KVTextDisplayTest, SelectionChangesPostNothingWhileADocumentOpens) {
    FTTestPane pane(mText.get());
    pane.RegisterObservers();
    FTNotificationCounter changed(KVTextDisplay::kSelectionChanged, PaneSender(pane));
    FTNotificationCounter didChange(KVTextDisplay::kSelectionDidChange, PaneSender(pane));
    Post(KVTextDisplay::kDocumentBeingOpened);
    pane.SetSelection(KVRangeSpec(4), false);
    EXPECT_EQ(0, changed.count);
    EXPECT_EQ((Range{4, 4}), pane.GetSelection());
    Post(KVTextDisplay::kDocumentFinishedOpening);
    pane.SetSelection(KVRangeSpec(5), false);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(1, didChange.count);
}

TEST_F(KVTextDisplayTest, CollapsingTheSelectionInTheFocusedPaneRefreshesIt) {
    const struct {
        bool focused;
        Range from;
        Range to;
        int refreshes;
    } cases[] = {
        {true, {0, 10}, {3, 3}, 1},   // collapsed to a caret
        {true, {3, 3}, {0, 10}, 0},   // grown
        {false, {0, 10}, {3, 3}, 0},  // not the focused pane
        {true, {2, 8}, {2, 8}, 0},    // unchanged
    };
    for (const auto& c : cases) {
        // A new pane for each case keeps the refresh and scroll counts from adding up across
        // cases.
        FTTestPane pane(mText.get());
        pane.focused = c.focused;
        pane.SetSelection(KVRangeSpec(c.from), false);
        // The text is moved behind the pane's back, so that UpdateSelection finds the old range in
        // the cache and the new one in the text and can compare them.
        mText->SetSelection(KVRangeSpec(c.to), KVFolioText::CaretDisplay::kHidden);
        pane.UpdateSelection();
        EXPECT_EQ(c.to, pane.GetSelection());
        EXPECT_EQ(c.refreshes, pane.refreshes)
            << c.from.start << "-" << c.from.end << " focused " << c.focused;
        // A collapse that refreshes the pane reports the scroll position once as well, and the
        // other cases do neither.
        EXPECT_EQ(c.refreshes, pane.scrollReports);
    }
}

TEST_F(KVTextDisplayTest, NotificationsReachTheFocusedPaneOnly) {
    FTTestPane pane(mText.get());
    pane.RegisterObservers();
    const void* text = mText->GetSubjectSender();
    // The note is posted with the text as sender and counted with the pane as sender, so a count
    // of 1 means the pane passed it on under its own name.
    FTNotificationCounter reposted(KVTextDisplay::kParagraphStyleChanged, PaneSender(pane));

    pane.focused = false;
    Post(KVTextDisplay::kParagraphStyleChanged, text);
    Post(KVTextDisplay::kScrollPositionChanged, text);
    EXPECT_EQ(0, reposted.count);
    EXPECT_EQ(0, pane.scrollReports);

    pane.focused = true;
    Post(KVTextDisplay::kParagraphStyleChanged, text);
    Post(KVTextDisplay::kScrollPositionChanged, text);
    EXPECT_EQ(1, reposted.count);
    EXPECT_EQ(1, pane.scrollReports);

    // Script-note and theme changes refresh every pane; another text's notes do not reach it.
    pane.focused = false;
    Post(KVTextDisplay::kThemeChanged);
    Post(KVTextDisplay::kAllScriptNoteDataUpdated, text);
    KVFolioText other;
    Post(KVTextDisplay::kScriptNoteDataUpdated, other.GetSubjectSender());
    // The two are the theme note, which has no sender, and the note for all script notes from this
    // pane's text. The one sent by the other text adds nothing, and the pane has no focus
    // throughout.
    EXPECT_EQ(2, pane.refreshes);
}

TEST_F(KVTextDisplayTest, ActivatingAndDestroyingAPaneAreAnnounced) {
    auto pane = std::make_unique<FTTestPane>(mText.get());
    // The sender is fetched while the pane lives, because the second counter has to recognise a
    // note posted as the pane is destroyed.
    const void* sender = PaneSender(*pane);
    FTNotificationCounter activated(KVTextDisplay::kPaneActivated, sender);
    FTNotificationCounter destroyed(KVTextDisplay::kTextPaneDestroyed, sender);
    pane->Activate();
    EXPECT_EQ(1, activated.count);
    EXPECT_TRUE(mText->IsActive());
    pane.reset();
    EXPECT_EQ(1, destroyed.count);
}

// Records the key and the pane it was made for, and whether the pane tracked input meanwhile.
class RecordingKeyFactory : public KVKeyHandlerFactory {
public:
    // The base is given a navigation factory to fall back on, but the override below makes every
    // handler itself and does not ask it.
    RecordingKeyFactory() : KVKeyHandlerFactory(std::make_unique<KMNavigationKeyHandlerFactory>()) {}

    // The handler refers back to its factory to record into it, so the factory must outlive the
    // handler.
    struct Handler : KVKeyHandler {
        Handler(RecordingKeyFactory& owner, KVTextPane* pane) : mOwner(owner), mPane(pane) {}
        bool HandleKey() override {
            // This has to be read inside the handler: tracking is over again by the time
            // HandleKeyEvent returns, as the test checks. The downcast holds because the panes
            // used here are all KVTextDisplay objects.
            mOwner.trackedWhileHandling = static_cast<KVTextDisplay*>(mPane)->IsTrackingInput();
            return mOwner.answer;
        }
        RecordingKeyFactory& mOwner;
        KVTextPane* mPane;
    };

    std::unique_ptr<KVKeyHandler> CreateKeyHandler(KVTextPane* pane, const KVKeyEvent& event) override {
        panes.push_back(pane);
        keys.push_back(event.GetKey().GetCharacter());
        return std::make_unique<Handler>(*this, pane);
    }

    std::vector<KVTextPane*> panes;
    std::vector<char16_t> keys;
    bool trackedWhileHandling = false;
    bool answer = true;
};

TEST_F(KVTextDisplayTest, AKeyReachesTheFactoryAndItsHandler) {
    FTTestPane pane(mText.get());
    EXPECT_FALSE(pane.HandleKeyEvent(KVKeyEvent(KVKey(U'x', 0))));  // no factory installed yet

    auto factory = std::make_unique<RecordingKeyFactory>();
    // The reference is taken before the factory is moved into the pane and stays good for as long
    // as the pane keeps that factory.
    RecordingKeyFactory& recorder = *factory;
    pane.SetKeyHandlerFactory(std::move(factory));
    FTNotificationCounter maxScroll(KVTextDisplay::kMaxScrollMayHaveChanged, mText->GetSubjectSender());
    EXPECT_TRUE(pane.HandleKeyEvent(KVKeyEvent(KVKey(U'x', 0))));
    recorder.answer = false;
    EXPECT_FALSE(pane.HandleKeyEvent(KVKeyEvent(KVKey(U'y', 0))));
    EXPECT_EQ((std::vector<KVTextPane*>{&pane, &pane}), recorder.panes);
    EXPECT_EQ((std::vector<char16_t>{u'x', u'y'}), recorder.keys);
    EXPECT_TRUE(recorder.trackedWhileHandling);
    EXPECT_FALSE(pane.IsTrackingInput());
    // One note comes for each key given to the factory, whether its handler answered true or
    // false. The key sent before a factory was installed came before the counter existed.
    EXPECT_EQ(2, maxScroll.count);
}

// No key handler factory is installed, so this goes past the handler route and types straight into
// the text.
TEST_F(KVTextDisplayTest, AKeyPassedToTheTextIsTypedAtTheSelection) {
    FTTestPane pane(mText.get());
    pane.Activate();
    pane.SetSelection(KVRangeSpec(5), false);
    KVKeyEvent event(KVKey(U'!', 0));
    pane.PassKeyToText(event);
    EXPECT_TRUE(event.IsHandled());
    // Typing moved the text's caret from 5 to 6, and the pane reads it back into its cache here.
    pane.UpdateSelection();
    EXPECT_EQ("Hello! wonderful world", TextString());
    EXPECT_EQ((Range{6, 6}), pane.GetSelection());
}

// Records the mouse calls a pane hands on.
class RecordingMouseListener : public KVMouseListener {
public:
    // Each call appends a word and a space, so a single string shows both which calls arrived and
    // their order.
    KVMouseListener* MouseDown(KVMouseEvent&) override {
        calls += "down ";
        return nullptr;
    }
    void MouseDragged(KVMouseEvent&) override { calls += "drag "; }
    void MouseUp(KVMouseEvent&) override { calls += "up "; }
    std::string calls;
};

TEST_F(KVTextDisplayTest, MouseEntriesGoToTheListenerAndTrackInput) {
    FTTestPane pane(mText.get());
    KVMouseEvent event;
    pane.MouseDown(event);  // the do-nothing listener takes it
    auto listener = std::make_shared<RecordingMouseListener>();
    const std::shared_ptr<KVMouseListener> previous = pane.ExchangeMouseListener(listener);
    // The built-in listener that took the first press is not handed out: the exchange answers null
    // when none had been installed.
    EXPECT_EQ(nullptr, previous);
    FTNotificationCounter userChanged(KVTextDisplay::kUserChangedSelection, nullptr);
    pane.MouseDown(event);
    EXPECT_TRUE(pane.IsTrackingInput());
    pane.MouseDragged(event);
    pane.MouseUp(event);
    EXPECT_FALSE(pane.IsTrackingInput());
    EXPECT_EQ("down drag up ", listener->calls);
    // The whole gesture of press, drag and release counts as one change by the user, not one for
    // each event.
    EXPECT_EQ(1, userChanged.count);
    // Exchanging hands back the listener that was installed, so a caller can put it back later;
    // null removes it.
    EXPECT_EQ(listener, pane.ExchangeMouseListener(nullptr));
}

TEST_F(KVTextDisplayTest, ScrollToRangePutsTheRangeAtTheTopAndThePaneFollows) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "line\r";
    mText->SetText(KVDocumentRangeSpec(), KVString(lines));
    mText->SetVisibleRect({0, 0, 100, 60});
    FTTestPane pane(mText.get(), {0, 0, 100, 60});
    // Each line is "line" and a break, five characters, so line thirty, counted from zero, starts
    // at offset 150.
    const KVRangeSpec lineThirty(30 * 5);
    pane.ScrollToRange(KVScrollable::kRangeAtTop, lineThirty);
    EXPECT_GT(mText->GetScrollPosition().y, 0);
    EXPECT_EQ(mText->GetScrollPosition(), pane.scrollPosition);
    // The rectangle is measured from the top of the visible area, so a y of 0 after scrolling
    // means the line stands right at the top.
    EXPECT_EQ(0, mText->GetCharacterRect(lineThirty).y);

    pane.Scroll(0, 5);  // to the top
    EXPECT_EQ(0, mText->GetScrollPosition().y);
    EXPECT_EQ(0, pane.scrollPosition.y);

    // A pane without a text does nothing.
    FTTestPane empty(nullptr);
    // With a null text each of these calls must return without touching it, and the scroll
    // position stays at its start.
    empty.ScrollToRange(KVScrollable::kRangeAtTop, lineThirty);
    empty.Scroll(0, 6);
    empty.ViewResized();
    empty.UpdateSelection();
    EXPECT_EQ((KVGenericPoint<int>{0, 0}), empty.scrollPosition);
}

// A text that records what it is told to broadcast when a pane scrolls to a range.
class BroadcastingText : public KVFolioText {
public:
    void ScrollTo(const KVString& text, const KVRangeSpec& range) override {
        told.push_back(text.StdString());
        // The range is resolved at once because a selection range spec follows the selection; kept
        // as a spec it could answer something else later.
        ranges.push_back(range.GetRange(*this));
    }
    std::vector<std::string> told;
    std::vector<Range> ranges;
};

TEST_F(KVTextDisplayTest, ScrollingToARangeTellsTheTextOfANonEmptySelection) {
    BroadcastingText text;
    text.SetText(KVRangeSpec(0), KVString("Hello wonderful world"));
    FTTestPane pane(&text);
    // The selection is still an empty caret here, so the pane scrolls without telling the text
    // anything.
    pane.ScrollToRange(KVScrollable::kRangeWithMargins, KVRangeSpec(3));
    EXPECT_TRUE(text.told.empty());
    pane.SetSelection(KVRangeSpec(6, 15), false);
    pane.ScrollToRange(KVScrollable::kRangeWithMargins, KVSelectionRangeSpec());
    EXPECT_EQ(std::vector<std::string>{"wonderful"}, text.told);
    EXPECT_EQ(std::vector<Range>{(Range{6, 15})}, text.ranges);
}

// Records the timers made for periodic actions.
class RecordingPeriodicFactory : public KVPeriodicActionFactory {
public:
    std::vector<double> intervals;
    std::vector<Repeat> repeats;

protected:
    // The interval and repeat mode are recorded and then dropped: the invoker gets just the
    // action, and the test performs the step itself.
    std::unique_ptr<KVPeriodicActionInvoker> CreateInvoker(KVPeriodicAction& action, double intervalSeconds,
                                                           Repeat repeat) override {
        intervals.push_back(intervalSeconds);
        repeats.push_back(repeat);
        return std::make_unique<KVPeriodicActionInvoker>(action);
    }
};

TEST_F(KVTextDisplayTest, TheCaretBlinksTwiceASecondAlsoWhileTheUserTypes) {
    // Declared first, the scope is destroyed last, after the pane. The inner block below ends the
    // pane, and with it its timer, before the factory can go.
    const kvtest::EmptyServiceScope<KVPeriodicActionFactory> fresh;
    auto owned = std::make_unique<RecordingPeriodicFactory>();
    RecordingPeriodicFactory& factory = *owned;
    KVPeriodicActionFactory::SetInstance(std::move(owned));
    {
        FTTestPane pane(mText.get());
        // The timer is made as the pane is constructed. A step every 0.5 seconds gives two a
        // second.
        EXPECT_EQ(std::vector<double>{0.5}, factory.intervals);
        EXPECT_EQ(std::vector<KVPeriodicActionFactory::Repeat>{KVPeriodicActionFactory::Repeat::kRepeating},
                  factory.repeats);
        EXPECT_TRUE(pane.IsUrgent());
        pane.Perform();  // one blink step of the text
    }
}

KVTextInterface::DropData PlainDrop(const std::string& text) {
    KVMemObject block;
    {
        // The inner block ends the stream before the memory object is put into the drop data.
        KVOStream out(block);
        out << KVString(text);
    }
    return {{KVString(KVFolioText::kPlainTextType), block}};
}

// A move within the text: the dragged selection is removed and the text lands at the drop point.
TEST_F(KVTextDisplayTest, AMovedSelectionLandsWhereItWasDropped) {
    // In the first case the removal takes "Hello" and the space after it, 0 to 6. The drop point
    // 21 moves back by 6 to 15, the end of the remaining "wonderful world". In the second, the
    // drop point 0 lies before the removed text and needs no shift.
    const struct {
        Range dragged;
        int dropOffset;
        const char* expected;
    } cases[] = {
        // Dragged before the drop point: the point moves back by the removed text, the space the
        // smart extension took with it included.
        {{0, 5}, 21, "wonderful worldHello"},
        // After the drop point: the point stays.
        {{16, 21}, 0, "worldHello wonderful "},
        // Onto itself (its ends included): nothing happens. Before, the offset was moved back as
        // if the selection lay wholly before it, and the text landed elsewhere.
        {{6, 15}, 10, "Hello wonderful world"},
        {{6, 15}, 6, "Hello wonderful world"},
        {{6, 15}, 15, "Hello wonderful world"},
    };
    for (const auto& c : cases) {
        mText->SetText(KVDocumentRangeSpec(), KVString("Hello wonderful world"));
        FTTestPane pane(mText.get());
        pane.SetSelection(KVRangeSpec(c.dragged), false);
        // The text is read before the drop, since the move removes it from where it stood.
        const std::string dragged = mText->GetText(KVRangeSpec(c.dragged), false, false).StdString();
        // The last argument tells a copy from a move: false here, so the dragged selection is
        // removed, and true in the copy test below, where it stays.
        pane.ReceiveDrop(PlainDrop(dragged), c.dropOffset, true, false);
        EXPECT_EQ(c.expected, TextString()) << c.dragged.start << " to " << c.dropOffset;
    }
}

TEST_F(KVTextDisplayTest, ACopyDropSelectsTheInsertedText) {
    FTTestPane pane(mText.get());
    pane.SetSelection(KVRangeSpec(0, 5), false);
    pane.ReceiveDrop(PlainDrop("big "), 6, true, true);
    EXPECT_EQ("Hello big wonderful world", TextString());
    // The four characters of "big " went in at 6, so the selection runs from 6 to 10 and no longer
    // covers the "Hello" it started on.
    EXPECT_EQ((Range{6, 10}), pane.GetSelection());
    EXPECT_EQ(1, pane.refreshes);
}

TEST_F(KVTextDisplayTest, TheDisplayPaneIsSetForAScope) {
    FTTestPane first(mText.get());
    FTTestPane second(mText.get());
    KVTextInterface& text = *mText;
    text.SetPane(&first);
    {
        // The scope remembers the pane it found and puts it back when it ends, so the check after
        // the block sees the first pane again.
        const StSetDisplayPane scope(text, &second);
        EXPECT_EQ(static_cast<KVDisplayPane*>(&second), text.GetPane());
    }
    EXPECT_EQ(static_cast<KVDisplayPane*>(&first), text.GetPane());
    text.SetPane(nullptr);
}

// Closing one half of a split window left the text drawing through the destroyed pane (and
// handing mouse events to its destroyed listener).
TEST_F(KVTextDisplayTest, ADestroyedPaneIsNoLongerTheTextsPane) {
    FTTestPane kept(mText.get());
    {
        auto closed = std::make_unique<FTTestPane>(mText.get());
        auto listener = std::make_shared<KVFolioMouseListener>(*mText);
        closed->ExchangeMouseListener(listener);
        closed->Activate();
        // Activating also gave the text the pane's mouse listener. Both pointers must be set
        // beforehand, or finding them null afterwards would prove nothing.
        ASSERT_EQ(static_cast<KVDisplayPane*>(closed.get()), static_cast<KVTextInterface&>(*mText).GetPane());
        ASSERT_EQ(listener.get(), mText->GetMouseListener());
        closed.reset();
        EXPECT_EQ(nullptr, static_cast<KVTextInterface&>(*mText).GetPane());
        EXPECT_EQ(nullptr, mText->GetMouseListener());
    }

    // A pane made active after the other keeps its place when the other goes.
    auto closed = std::make_unique<FTTestPane>(mText.get());
    closed->Activate();
    kept.Activate();
    closed.reset();
    // The closed pane was no longer the text's pane, so its destruction must leave the pointer to
    // the kept one alone.
    EXPECT_EQ(static_cast<KVDisplayPane*>(&kept), static_cast<KVTextInterface&>(*mText).GetPane());

    // A pane outliving its text leaves it alone.
    kept.Activate();
    // The text goes first and the kept pane at the end of the test. The pane's destructor must
    // then not reach into the text, though the pane was active in it.
    mText.reset();
}

// Records what the factory asks for and makes a command that counts its runs.
class RecordingMaker : public KVTextPaneCommandMaker {
public:
    // The commands share the maker's run counter by reference, so they must not outlive the maker.
    // Execute counts first and then answers true.
    struct Counting : KVCommandImp {
        explicit Counting(int& runs) : mRuns(runs) {}
        bool Execute() override { return ++mRuns > 0; }
        bool UpdateUI(KVCommandUIObject&) override { return true; }
        int& mRuns;
    };
    KVCommand Make(const KVTextPaneCommandFactory::Request& request) override {
        last = request.kind;
        lastText = request.text;
        lastID = request.commandID;
        lastIndex = request.suggestionIndex;
        return KVCommand(new Counting(runs));
    }
    // Empty means the factory did not ask for a command; the test clears it before each id.
    std::optional<KVTextPaneCommandFactory::CommandKind> last;
    KVTextInterface* lastText = nullptr;
    int lastID = 0;
    int lastIndex = 0;
    int runs = 0;
};

TEST_F(KVTextDisplayTest, TheCommandFactoryMakesTheCommandOfEachId) {
    using Kind = KVTextPaneCommandFactory::CommandKind;
    const kvtest::EmptyServiceScope<KVTextPaneCommandMaker> fresh;
    auto owned = std::make_unique<RecordingMaker>();
    RecordingMaker& maker = *owned;
    KVTextPaneCommandMaker::SetInstance(std::move(owned));
    FTTestPane pane(mText.get());
    // A suggestion's index is the id less 1250, so 1255 gives 5 and 1259 gives 9, the last one;
    // 1260 makes no command. The other commands carry -1. In rows without a kind the last column
    // is not compared.
    const struct {
        int id;
        std::optional<Kind> kind;
        int suggestion;
    } cases[] = {
        {1250, Kind::kSpellingSuggestion, 0},
        {1255, Kind::kSpellingSuggestion, 5},
        {1259, Kind::kSpellingSuggestion, 9},
        {1260, std::nullopt, 0},
        {10001, Kind::kLearn, -1},
        {10003, Kind::kIgnoreAll, -1},
        {10000, Kind::kIgnoreWord, -1},
        {10002, Kind::kDeleteRepeatedWord, -1},
        {10004, Kind::kCapitalizeWord, -1},
        {12, Kind::kCut, -1},
        {13, Kind::kCopy, -1},
        {14, Kind::kPaste, -1},
        {15, Kind::kClear, -1},
        {16, Kind::kSelectAll, -1},
        {1400, Kind::kFindReplace, -1},
        {1406, Kind::kFindReplace, -1},
        {-1, Kind::kTheme, -1},
        {17, std::nullopt, 0},
        {1401, std::nullopt, 0},
    };
    for (const auto& c : cases) {
        maker.last.reset();
        const KVCommand command = pane.GetCommandFactory().CreateCommand(c.id, pane);
        EXPECT_EQ(c.kind, maker.last) << c.id;
        // An id the factory does not know must come back as an empty command, and a known one as a
        // command that is not empty.
        EXPECT_EQ(!c.kind, command.IsEmpty()) << c.id;
        if (!c.kind) continue;
        EXPECT_EQ(c.id, maker.lastID);
        EXPECT_EQ(c.suggestion, maker.lastIndex) << c.id;
        EXPECT_EQ(static_cast<KVTextInterface*>(mText.get()), maker.lastText);
    }
    EXPECT_TRUE(pane.ExecuteCommand(16));
    EXPECT_FALSE(pane.ExecuteCommand(17));
    // The commands made in the loop were not executed, so the one run comes from id 16.
    EXPECT_EQ(1, maker.runs);
    // This takes the recording maker out of use, so nothing may go through the reference to it
    // from here on; its run count was checked just before.
    KVTextPaneCommandMaker::SetInstance(nullptr);
    // The default maker makes no command.
    EXPECT_FALSE(pane.ExecuteCommand(16));
}

TEST_F(KVTextDisplayTest, UndoGoesToTheTextsUndoable) {
    FTTestPane pane(mText.get());
    EXPECT_EQ(mText->GetUndoMgr(), pane.GetUndoMgr());
    EXPECT_NE(nullptr, pane.CreateUndoObject(KVTextDisplay::kReplaceSelectionAction));
    pane.SetSelection(KVRangeSpec(6, 15), false);
    // The replacement goes to the pane's selection, 6 to 15, so "wonderful" alone is exchanged and
    // the spaces around it stay.
    pane.ReplaceSelectionText(KVString("small"));
    EXPECT_EQ("Hello small world", TextString());
}

}  // namespace
