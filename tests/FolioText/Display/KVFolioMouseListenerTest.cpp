// Presses, drags and releases of a pane reaching a text through its mouse listener.

#include "FolioText/Display/KVFolioMouseListener.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVExpandDualDialogueAction.h"
#include "FolioText/Embedded/KVEmbeddedMsgHandler.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedInsert.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Point = KVGenericPoint<int>;
using Rect = KVGenericRect<int>;

constexpr std::int64_t kTakingKind = 7;
constexpr std::int64_t kPassingKind = 8;

enum class Keys { kNone, kShift, kCommand };

KVMouseEvent Event(Point location, Keys keys = Keys::kNone, int clicks = 1) {
    return KVMouseEvent(keys == Keys::kCommand, false, keys == Keys::kShift, 0, clicks, location, false);
}

// Takes presses on objects of kTakingKind, follows them with a drag handler and counts both.
class TakingHandler : public KVEmbeddedMsgHandler {
public:
    explicit TakingHandler(int& taken, int& dragged) : mTaken(taken), mDragged(dragged) {}
    bool HandlesRefType(int type) const override { return type == kTakingKind; }
    bool HandleMouseDown(KVFolioText& text, const KVEmbeddedObjectRef&, const KVMouseEvent&) const override {
        ++mTaken;
        text.SetMouseDragHandler([this](const KVMouseEvent&) { ++mDragged; });
        return true;
    }

private:
    int& mTaken;
    int& mDragged;
};

class CountingAction : public KVExpandDualDialogueAction {
public:
    void Run(const KVMouseEvent&) override {}
};

// "abcd efgh\rijkl" in a 400 x 200 view.
class KVFolioMouseListenerTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVFolioText>();
        FolioTesting::InsertText(mText->GetEngineRef(), "abcd efgh\rijkl");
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
        return {box.x + 1, box.y + box.height / 2};
    }

    void Click(Point where, Keys keys = Keys::kNone, int clicks = 1) {
        KVMouseEvent event = Event(where, keys, clicks);
        EXPECT_EQ(nullptr, mListener->MouseDown(event));
        mListener->MouseUp(event);
    }

    void Drag(Point from, Point to) {
        KVMouseEvent down = Event(from);
        mListener->MouseDown(down);
        KVMouseEvent move = Event(to);
        mListener->MouseDragged(move);
        mListener->MouseUp(move);
    }

    // A 20 x 30 object at the offset, its kind as reference constant.
    void InsertObject(int offset, std::int64_t kind) {
        const TextEngine::MemoryRef object = TextEngine::NewEmbedObject(
            Memory(), TextEngine::kEmbedBytes, "ab", 2, 0, 0, kind, TextEngine::StartUse::kNo);
        {
            const TextEngine::MemoryLock lock(object);
            lock.As<TextEngine::EmbedObject>()->width = 20;
            lock.As<TextEngine::EmbedObject>()->height = 30;
        }
        TextEngine::InsertEmbedObject(mText->GetEngineRef(), object, offset, 0, nullptr, 0, 0);
    }

    std::unique_ptr<KVFolioText> mText;
    std::unique_ptr<KVFolioMouseListener> mListener;
};

TEST_F(KVFolioMouseListenerTest, TheListenerIsTheTextsWhileItLives) {
    EXPECT_EQ(mListener.get(), mText->GetMouseListener());
    mListener.reset();
    EXPECT_EQ(nullptr, mText->GetMouseListener());
}

TEST_F(KVFolioMouseListenerTest, AClickPlacesTheCaretAtTheHitOffset) {
    for (const int offset : {0, 3, 7, 11}) {
        Click(At(offset));
        EXPECT_EQ(Range(offset, offset), mText->GetSelection()) << offset;
    }
}

TEST_F(KVFolioMouseListenerTest, ADragSelectsFromThePressToThePointer) {
    Drag(At(1), At(7));
    EXPECT_EQ(Range(1, 7), mText->GetSelection());
    Drag(At(12), At(6));
    EXPECT_EQ(Range(6, 12), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, ShiftClickExtendsTheSelection) {
    Click(At(2));
    Click(At(8), Keys::kShift);
    EXPECT_EQ(Range(2, 8), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, TwoClicksSelectAWordAndThreeAParagraph) {
    Click(At(6), Keys::kNone, 2);
    EXPECT_EQ(Range(5, 9), mText->GetSelection());
    Click(At(2), Keys::kNone, 3);
    EXPECT_EQ(Range(0, 10), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, TheOnePressHandlersRunForTheirPressAndAreDropped) {
    std::vector<Point> drags;
    int releases = 0;
    mText->SetMouseDragHandler([&](const KVMouseEvent& event) { drags.push_back(event.GetLocation()); });
    mText->SetMouseUpHandler([&](const KVMouseEvent&) { ++releases; });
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

    Drag(At(2), At(4));
    EXPECT_EQ(2u, drags.size());
    EXPECT_EQ(1, releases);
}

// A release handler may install another while it runs; that one serves the next press.
TEST_F(KVFolioMouseListenerTest, AReleaseHandlerMayInstallOneForTheNextPress) {
    int later = 0;
    mText->SetMouseUpHandler(
        [&](const KVMouseEvent&) { mText->SetMouseUpHandler([&](const KVMouseEvent&) { ++later; }); });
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
    InsertObject(10, kTakingKind);
    mText->SetSelection(KVRangeSpec(3), KVFolioText::CaretDisplay::kHidden);
    const Rect box = mText->GetCharacterRect(KVRangeSpec(10));
    const Point onObject{box.x + 5, box.y + 5};

    Drag(onObject, At(1));
    EXPECT_EQ(1, taken);
    EXPECT_EQ(1, dragged);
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
    EXPECT_NE(Range(3, 3), mText->GetSelection());
}

TEST_F(KVFolioMouseListenerTest, TheExpandActionIsKeptAsGiven) {
    auto action = std::make_unique<CountingAction>();
    KVExpandDualDialogueAction* given = action.get();
    mText->SetExpandDualDialogueAction(std::move(action));
    EXPECT_EQ(given, mListener->GetExpandDualDialogueAction());
    mText->SetExpandDualDialogueAction(nullptr);
    EXPECT_EQ(nullptr, mListener->GetExpandDualDialogueAction());
}

TEST_F(KVFolioMouseListenerTest, WithoutAFolioListenerTheForwardsDropWhatTheyAreGiven) {
    mListener.reset();
    int calls = 0;
    mText->SetMouseDragHandler([&](const KVMouseEvent&) { ++calls; });
    mText->SetMouseUpHandler([&](const KVMouseEvent&) { ++calls; });
    mText->SetExpandDualDialogueAction(std::make_unique<CountingAction>());
    EXPECT_EQ(0, calls);
}

}  // namespace
