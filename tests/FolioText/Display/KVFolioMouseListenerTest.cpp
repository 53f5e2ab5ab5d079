// Presses, drags and releases of a pane reaching a text through its mouse listener.

#include "FolioText/Display/KVFolioMouseListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Display/KVExpandDualDialogueAction.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedRefMsgHandler.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextPress.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Point = KVGenericPoint<int>;
using Rect = KVGenericRect<int>;

// Two reference constants for embedded objects: TakingHandler serves the first and not the second.
constexpr std::int64_t kTakingKind = 7;
constexpr std::int64_t kPassingKind = 8;

enum class Keys { kNone, kShift, kCommand };

// Builds the event used for presses, moves and releases alike. One key at most is held, and the
// click count is given directly, so a double click needs no single click before it.
KVMouseEvent Event(Point location, Keys keys = Keys::kNone, int clicks = 1) {
    return KVMouseEvent(keys == Keys::kCommand, false, keys == Keys::kShift, 0, clicks, location, false);
}

// Takes presses on objects of kTakingKind, follows them with a drag handler and counts both.
class TakingHandler : public KVEmbeddedRefMsgHandler {
public:
    explicit TakingHandler(int& taken, int& dragged) : mTaken(taken), mDragged(dragged) {}
    bool HandlesRefType(int type) const override { return type == kTakingKind; }
    bool HandleMouseDown(KVFolioText& text, const KVEmbeddedObjectRef&, const KVMouseEvent&) const override {
        ++mTaken;
        // The drag handler is installed during the press itself, so the moves that follow go to
        // the object. It captures this handler, which must therefore live until the press is over.
        text.GetPress().SetDragHandler([this](const KVMouseEvent&) { ++mDragged; });
        return true;
    }

private:
    int& mTaken;
    int& mDragged;
};

class CountingAction : public KVExpandDualDialogueAction {
public:
    // Without a counter, running the action does nothing. That serves the tests which only need an
    // action to hand over.
    explicit CountingAction(int* runs = nullptr) : mRuns(runs) {}
    void Run(const KVMouseEvent&) override {
        if (mRuns) ++*mRuns;
    }

private:
    int* mRuns;
};

// Objects of kActionKind install a mouse action when the engine's press reaches them, as the
// screenplay's dual-dialogue blocks and omitted-scene markers do.
class ActionHandler : public KVEmbeddedRefMsgHandler {
public:
    explicit ActionHandler(int& runs) : mRuns(runs) {}
    bool HandlesRefType(int type) const override { return type == kHeaderFieldType; }
    KVGenericDimension<int> GetRefSize(int, KVFolioText&, TextEngine::MemoryRef) const override {
        return {20, 30};
    }
    bool HandleMouseEvent(int, KVFolioText& text, TextEngine::MemoryRef, std::int64_t,
                          int command) const override {
        // Other commands are declined, so just the press installs an action.
        if (command != TextEngine::kEmbedVerbMouseDown) return false;
        // The action is only left with the press here. It is the listener that runs it, once the
        // engine's press has returned.
        text.GetPress().SetPendingAction(std::make_unique<CountingAction>(&mRuns));
        return true;
    }

private:
    int& mRuns;
};

// Counts the drawing brackets the listener opens and checks that they close.
class CountingPane : public KVDrawPrepMgr {
public:
    // `prepared` only grows and shows that a bracket was opened; `open` goes up and down and must
    // be back at 0 after an operation.
    void PrepareToDraw() override {
        ++prepared;
        ++open;
    }
    void DoneDrawing() override { --open; }
    void NotifyChange(int, int) override {}
    int prepared = 0;
    int open = 0;
};

// "abcd efgh\rijkl" (or the text given) in a 400 x 200 view.
class KVFolioMouseListenerTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        UseText("abcd efgh\rijkl");
    }
    // Replaces the text and its listener, so a test can begin again with other content or with an
    // undo manager.
    void UseText(const char* content, KVUndoMgr* undo = nullptr) {
        // The listener refers to the old text, so it goes before that text is replaced.
        mListener.reset();
        mText = std::make_unique<KVFolioText>(undo);
        FolioTesting::InsertText(mText->GetEngineRef(), content);
        // An offscreen surface gives the text something to measure and draw on without a window.
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 400, 200})));
        mText->SetVisibleRect({0, 0, 400, 200});
        mListener = std::make_unique<KVFolioMouseListener>(*mText);
    }
    void TearDown() override {
        mListener.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }

    // A point just right of the left edge of the character at the offset.
    Point At(int offset) {
        const Rect box = mText->GetCharacterRect(KVRangeSpec(offset));
        // One pixel from the left edge is nearer to that edge than to the next one, so a click
        // puts the caret before the character. Half the height keeps the point inside the line.
        return {box.x + 1, box.y + box.height / 2};
    }

    void Click(Point where, Keys keys = Keys::kNone, int clicks = 1) {
        KVMouseEvent event = Event(where, keys, clicks);
        // A null result is expected for plain clicks on text and on objects alike.
        EXPECT_EQ(nullptr, mListener->MouseDown(event));
        mListener->MouseUp(event);
    }

    // One press, one move and one release at the place of the move, with the same keys held
    // throughout. A drag handler is therefore called once for each Drag.
    void Drag(Point from, Point to, Keys keys = Keys::kNone) {
        KVMouseEvent down = Event(from, keys);
        mListener->MouseDown(down);
        KVMouseEvent move = Event(to, keys);
        mListener->MouseDragged(move);
        mListener->MouseUp(move);
    }

    // A 20 x 30 object at the offset, its kind as reference constant.
    void InsertObject(int offset, std::int64_t kind) {
        const TextEngine::MemoryRef object = TextEngine::NewEmbedObject(
            Memory(), TextEngine::kEmbedBytes, "ab", 2, 0, 0, kind, TextEngine::StartUse::kNo);
        {
            const TextEngine::MemoryLock lock(object);
            // The object is reached through a memory handle, so its fields can be written only
            // while it is locked. The block ends the lock before the object is inserted.
            lock.As<TextEngine::EmbedObject>()->width = 20;
            lock.As<TextEngine::EmbedObject>()->height = 30;
        }
        TextEngine::InsertEmbedObject(mText->GetEngineRef(), object, offset, 0, nullptr, 0, 0);
    }

    std::unique_ptr<KVFolioText> mText;
    std::unique_ptr<KVFolioMouseListener> mListener;
};

struct ModifierCase {
    Keys keys;
    int clicks;
    std::int64_t modifiers;
};

// The engine's click modifiers: Shift 0x001, Command 0x200, 2 for a double click and 4 for a
// triple click or more (never both).
TEST(KVFolioMouseModifiersTest, ComeFromTheKeysAndTheClickCount) {
    // The parts are added up: a double click with Shift is 0x001 + 2 = 0x003, and a triple click
    // with Command is 0x200 + 4 = 0x204. Five clicks still give 4.
    const ModifierCase cases[] = {
        {Keys::kNone, 1, 0},      {Keys::kShift, 1, 0x001}, {Keys::kCommand, 1, 0x200}, {Keys::kNone, 2, 2},
        {Keys::kShift, 2, 0x003}, {Keys::kNone, 3, 4},      {Keys::kCommand, 3, 0x204}, {Keys::kNone, 5, 4},
    };
    for (const ModifierCase& c : cases)
        EXPECT_EQ(c.modifiers, KVFolioUtils::MouseModifiers(Event({0, 0}, c.keys, c.clicks)))
            << static_cast<int>(c.keys) << " " << c.clicks;
}

TEST_F(KVFolioMouseListenerTest, TheListenerIsTheTextsWhileItLives) {
    EXPECT_EQ(mListener.get(), mText->GetMouseListener());
    // Destroying the listener also takes it off the text, so the text keeps no pointer to it.
    mListener.reset();
    EXPECT_EQ(nullptr, mText->GetMouseListener());
}

// Before, a pane holding the listener of a text that went first reached into the freed text (the
// sanitizers saw it when the pane was destroyed).
TEST_F(KVFolioMouseListenerTest, AListenerThatOutlivesItsTextTakesNoEventAndTouchesNothing) {
    // The point is worked out first, because At needs the text.
    const Point where = At(2);
    mText.reset();
    KVMouseEvent event = Event(where);
    EXPECT_EQ(nullptr, mListener->MouseDown(event));
    mListener->MouseDragged(event);
    mListener->MouseUp(event);
    mListener.reset();
}

TEST_F(KVFolioMouseListenerTest, AClickPlacesTheCaretAtTheHitOffset) {
    // The first paragraph with its end takes offsets 0 to 9, so 11 tests a hit in the second line.
    for (const int offset : {0, 3, 7, 11}) {
        Click(At(offset));
        EXPECT_EQ(Range(offset, offset), mText->GetSelection()) << offset;
    }
}

TEST_F(KVFolioMouseListenerTest, ADragSelectsFromThePressToThePointer) {
    Drag(At(1), At(7));
    EXPECT_EQ(Range(1, 7), mText->GetSelection());
    // A drag backwards gives the same kind of range, with the lower offset first. This one also
    // runs across the paragraph end at 9.
    Drag(At(12), At(6));
    EXPECT_EQ(Range(6, 12), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, ShiftClickExtendsTheSelection) {
    Click(At(2));
    // The caret left at 2 by the first click is the fixed end; the second click only moves the
    // other one.
    Click(At(8), Keys::kShift);
    EXPECT_EQ(Range(2, 8), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, TwoClicksSelectAWordAndThreeAParagraph) {
    Click(At(6), Keys::kNone, 2);
    // Offset 6 lies in "efgh", which takes 5 to 9. The triple click gives 0 to 10, as the
    // paragraph includes its end character at 9.
    EXPECT_EQ(Range(5, 9), mText->GetSelection());
    Click(At(2), Keys::kNone, 3);
    EXPECT_EQ(Range(0, 10), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, TheOnePressHandlersRunForTheirPressAndAreDropped) {
    std::vector<Point> drags;
    int releases = 0;
    // Handlers installed before a press are kept for it and dropped at its release. A pending
    // action is treated differently: the next press discards it.
    mText->GetPress().SetDragHandler(
        [&](const KVMouseEvent& event) { drags.push_back(event.GetLocation()); });
    mText->GetPress().SetReleaseHandler([&](const KVMouseEvent&) { ++releases; });
    KVMouseEvent down = Event(At(1));
    mListener->MouseDown(down);
    KVMouseEvent first = Event(At(3));
    KVMouseEvent second = Event(At(5));
    mListener->MouseDragged(first);
    mListener->MouseDragged(second);
    EXPECT_EQ(0, releases);
    mListener->MouseUp(second);
    EXPECT_EQ((std::vector<Point>{At(3), At(5)}), drags);
    EXPECT_EQ(1, releases);
    EXPECT_FALSE(mListener->HasDragHandler());
    EXPECT_FALSE(mListener->HasReleaseHandler());

    // A second complete drag must leave both counts as they were, which shows that the handlers
    // are really gone and not just reported so.
    Drag(At(2), At(4));
    EXPECT_EQ(2u, drags.size());
    EXPECT_EQ(1, releases);
}

// A release handler may install another while it runs; that one serves the next press.
TEST_F(KVFolioMouseListenerTest, AReleaseHandlerMayInstallOneForTheNextPress) {
    int later = 0;
    mText->GetPress().SetReleaseHandler([&](const KVMouseEvent&) {
        // Installed while the outer handler is still running. The listener must have taken the
        // outer one out before calling it, because clearing it afterwards would lose this one.
        mText->GetPress().SetReleaseHandler([&](const KVMouseEvent&) { ++later; });
    });
    Click(At(1));
    EXPECT_TRUE(mListener->HasReleaseHandler());
    Click(At(2));
    EXPECT_EQ(1, later);
    EXPECT_FALSE(mListener->HasReleaseHandler());
}

TEST_F(KVFolioMouseListenerTest, AClickOnAnObjectThatTakesItIsLeftToTheObject) {
    int taken = 0;
    int dragged = 0;
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<TakingHandler>(taken, dragged);
    mText->ExchangeMsgHandler(handler);
    // "abcd efgh" and its paragraph end take 10 characters, so offset 10 puts the object at the
    // start of the second line.
    InsertObject(10, kTakingKind);
    // The caret at 3 is a marker: if the text handled the press or the drag, the selection would
    // move away from it.
    mText->SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
    const Rect box = mText->GetCharacterRect(KVRangeSpec(10));
    const Point onObject{box.x + 5, box.y + 5};

    Drag(onObject, At(1));
    EXPECT_EQ(1, taken);
    EXPECT_EQ(1, dragged);
    // The object took the press, so neither the press nor the drag to offset 1 changed the
    // selection.
    EXPECT_EQ(Range(3, 3), mText->GetSelection());

    Click(At(6));
    EXPECT_EQ(1, taken);
    EXPECT_EQ(Range(6, 6), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, AnObjectTheHandlerDoesNotServeIsClickedAsText) {
    int taken = 0;
    int dragged = 0;
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<TakingHandler>(taken, dragged);
    mText->ExchangeMsgHandler(handler);
    InsertObject(10, kPassingKind);
    mText->SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
    const Rect box = mText->GetCharacterRect(KVRangeSpec(10));
    Click({box.x + 5, box.y + 5});
    EXPECT_EQ(0, taken);
    // Only the change is checked: the click was treated as one on text and moved the caret away
    // from the marker.
    EXPECT_NE(Range(3, 3), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, ThePendingActionIsKeptAsGiven) {
    auto action = std::make_unique<CountingAction>();
    // Remembered as a raw pointer because ownership moves to the press. It is compared only before
    // the action is replaced by null.
    KVMouseAction* given = action.get();
    mText->GetPress().SetPendingAction(std::move(action));
    EXPECT_EQ(given, mListener->GetPendingMouseAction());
    mText->GetPress().SetPendingAction(nullptr);
    EXPECT_EQ(nullptr, mListener->GetPendingMouseAction());
}

// The engine's press reaches the object, whose action runs once; the drag after it selects
// nothing, and the next click selects again.
TEST_F(KVFolioMouseListenerTest, AnActionTheEnginesPressInstallsRunsOnceAndTheDragSelectsNothing) {
    int runs = 0;
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<ActionHandler>(runs);
    mText->ExchangeMsgHandler(handler);
    // Declared outside the block because the rectangle has to be measured while the handler gives
    // the sizes, but is used after that.
    Rect box;
    {
        // Objects are sized by their handler while the text draws them itself.
        const KVFolioUtils::ExternalDrawingScope drawing(mText->GetEngineRef());
        KVEmbeddedRef field(kHeaderFieldType, 1, 0);
        mText->InsertEmbeddedRef(field, KVRangeSpec(4, 4));
        box = mText->GetCharacterRect(KVRangeSpec(4));
    }
    const Point onObject{box.x + 1, box.y + box.height / 2};

    KVMouseEvent down = Event(onObject);
    mListener->MouseDown(down);
    // The action has already run when MouseDown returns, and it is taken off, so the drag and the
    // release can't run it again.
    EXPECT_EQ(1, runs);
    EXPECT_EQ(nullptr, mListener->GetPendingMouseAction());
    // Kept as the press left it; the drag and the release are compared with this and not with a
    // fixed offset.
    const Range pressed = mText->GetSelection();
    KVMouseEvent move = Event(At(1));
    mListener->MouseDragged(move);
    EXPECT_EQ(pressed, mText->GetSelection());
    mListener->MouseUp(move);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(pressed, mText->GetSelection());

    // The block on selecting ends with the release, so the next drag selects as usual and does not
    // run the action.
    Drag(At(1), At(4));
    EXPECT_EQ(1, runs);
    EXPECT_EQ(Range(1, 4), mText->GetSelection());
}

// An action no press ran goes with the next press, which places the caret and drags nothing.
TEST_F(KVFolioMouseListenerTest, AStaleActionIsDroppedByTheNextPress) {
    int runs = 0;
    mText->GetPress().SetPendingAction(std::make_unique<CountingAction>(&runs));
    Drag(At(2), At(7));
    EXPECT_EQ(0, runs);
    EXPECT_EQ(nullptr, mListener->GetPendingMouseAction());
    // The caret is at the press, offset 2, and not stretched to 7: the discarded action still
    // keeps this one drag from selecting.
    EXPECT_EQ(Range(2, 2), mText->GetSelection());
}

struct SentenceCase {
    const char* name;
    int offset;
    Range sentence;
};

// Before, a Command-click only placed the caret.
TEST_F(KVFolioMouseListenerTest, CommandClickSelectsTheSentenceAroundTheCaret) {
    UseText("One two. Three four five. Six.\rSeven");
    // A sentence includes the space after it but not the paragraph end. "One two. " is 0 to 9,
    // "Three four five. " is 9 to 26 and "Six." is 26 to 30; the paragraph end at 30 belongs to
    // none, and "Seven" starts at 31.
    const SentenceCase cases[] = {{"first", 2, {0, 9}},
                                  {"middle", 15, {9, 26}},
                                  {"last", 27, {26, 30}},
                                  {"next paragraph", 33, {31, 36}}};
    for (const SentenceCase& c : cases) {
        Click(At(c.offset), Keys::kCommand);
        EXPECT_EQ(c.sentence, mText->GetSelection()) << c.name;
    }
}

TEST_F(KVFolioMouseListenerTest, ACommandDragKeepsWhatItSelected) {
    UseText("One two. Three four five. Six.\rSeven");
    // Both ends lie inside the sentence from 9 to 26. If the release were treated as a
    // Command-click, the selection would grow to that whole range.
    Drag(At(11), At(22), Keys::kCommand);
    EXPECT_EQ(Range(11, 22), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, EveryMouseOperationDrawsInsideTheTextsBracket) {
    CountingPane pane;
    mText->SetPane(&pane);
    KVMouseEvent down = Event(At(1));
    mListener->MouseDown(down);
    // Checked right after the press as well as at the end, so that a bracket left open can't be
    // hidden by a later operation that closes it.
    EXPECT_EQ(0, pane.open);
    const int afterDown = pane.prepared;
    EXPECT_GE(afterDown, 1);
    KVMouseEvent move = Event(At(5));
    mListener->MouseDragged(move);
    EXPECT_GT(pane.prepared, afterDown);
    const int afterDrag = pane.prepared;
    mListener->MouseUp(move);
    EXPECT_GT(pane.prepared, afterDrag);
    EXPECT_EQ(0, pane.open);
    // The pane is a local of this test while the text lives until TearDown, so it is detached
    // before it goes.
    mText->SetPane(static_cast<KVDrawPrepMgr*>(nullptr));
}

// A click moves the caret, so the typing after it is an undo step of its own.
TEST_F(KVFolioMouseListenerTest, TypingAfterAClickIsAnotherUndoStep) {
    KVUndoMgr undo;
    UseText("abcd efgh\rijkl", &undo);
    // Types one letter through the same key event path as the keyboard; no selection call comes
    // between letters.
    const auto type = [this](char32_t letter) {
        KVKeyEvent event(KVKey(letter, 0));
        mText->CharTyped(event);
    };
    Click(At(2));
    type(U'x');
    type(U'y');
    // The text is now "abxycd efgh", so offset 8 is the "f" and the next letter lands between "e"
    // and "f".
    Click(At(8));
    type(U'z');
    EXPECT_EQ("abxycd ezfgh\rijkl", FolioTesting::TextOf(*mText));
    // Three letters make two steps: "x" and "y" are joined, and the click separates "z" from them.
    // The first undo therefore removes only "z", and the second removes both others.
    EXPECT_EQ(2u, undo.GetUndoCount());
    undo.Undo();
    EXPECT_EQ("abxycd efgh\rijkl", FolioTesting::TextOf(*mText));
    undo.Undo();
    EXPECT_EQ("abcd efgh\rijkl", FolioTesting::TextOf(*mText));
    undo.Redo();
    undo.Redo();
    EXPECT_EQ("abxycd ezfgh\rijkl", FolioTesting::TextOf(*mText));
    // The text was given a pointer to the local undo manager, so both go here and don't wait for
    // TearDown, which then finds nothing left to release.
    mListener.reset();
    mText.reset();
}

TEST_F(KVFolioMouseListenerTest, WithoutAFolioListenerTheForwardsDropWhatTheyAreGiven) {
    mListener.reset();
    int calls = 0;
    mText->GetPress().SetDragHandler([&](const KVMouseEvent&) { ++calls; });
    mText->GetPress().SetReleaseHandler([&](const KVMouseEvent&) { ++calls; });
    // With no listener to hold it, the action is destroyed without being run.
    mText->GetPress().SetPendingAction(std::make_unique<CountingAction>());
    EXPECT_EQ(0, calls);
}

}  // namespace
