/*
 * Exercises KVFolioText through the narrower types it can be used as, among them KVTextInterface,
 * KVUndoable, KVTheme and KVKeyListener. Many of the tests build a text on the stack, bind a
 * reference of one such type to it, act through that reference and read the result from the object
 * itself, which shows that both sides share one state. The socket tests own the text by shared_ptr
 * instead, because sockets are handed a weak_ptr. The interface's SetText takes the range first,
 * while KVFolioText's own SetText takes the string first.
 */
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVSocket.h"
#include "Common/Core/KVUUID.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Events/KVKeyListener.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVTheme.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::TextOf;

namespace {

class KVFolioTextFacesTest : public FolioTesting::FTTextFixture {};

// The pane of a shown text: a display pane that brackets the text's drawing.
class TextPane : public KVDisplayPane, public KVDrawPrepMgr {
public:
    // The pane's hooks do nothing, since the tests compare only which pane pointer the text hands
    // back.
    void PrepareToDraw() override {}
    void DoneDrawing() override {}
    void NotifyChange(int, int) override {}
};

TEST_F(KVFolioTextFacesTest, TheFaceDrivesTheText) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SetText(KVRangeSpec(0), KVString("Hello world"));
    EXPECT_EQ("Hello world", TextOf(text));
    EXPECT_EQ(11, face.GetTextSize());
    // Ranges are half-open: {6, 11} runs from the w at 6 to the d at 10, so 11 is a legal end
    // although no character stands there.
    EXPECT_EQ("world", face.GetText(KVRangeSpec(KVGenericRange<int>{6, 11}), false, false).StdString());
    EXPECT_EQ(u"Hello", face.GetUnicodeText(KVRangeSpec(KVGenericRange<int>{0, 5}), false, false));
    EXPECT_EQ(u'w', face.GetCharacterAt(6));
    // Offset 11 is one past the last character. The answer there is a space, so asking at the very
    // end of the text is allowed.
    EXPECT_EQ(u' ', face.GetCharacterAt(11));

    face.DeleteText(KVRangeSpec(KVGenericRange<int>{5, 11}));
    EXPECT_EQ("Hello", TextOf(text));

    face.ApplyFontDesc(KVFontDesc::MakeSize(24), KVRangeSpec(KVGenericRange<int>{0, 5}), 0);
    const KVFontDesc font = face.GetFontDesc(KVRangeSpec(KVGenericRange<int>{0, 5}));
    // The validity flag is checked before the value, because a description can cover a range whose
    // size is mixed, and then the size says nothing.
    EXPECT_TRUE(font.IsSizeValid());
    EXPECT_EQ(24, font.GetSize());

    face.SetSelection(KVRangeSpec(KVGenericRange<int>{1, 3}), false);
    EXPECT_EQ((KVGenericRange<int>{1, 3}), face.GetRange(kSelectionRangeSpec));
    EXPECT_EQ(1, face.GetOffset(kSelectionStart));
}

TEST_F(KVFolioTextFacesTest, UnknownCaretUnitsMoveNothing) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SetText(KVRangeSpec(0), KVString("abc"));
    face.SetSelection(KVRangeSpec(1), false);
    // Neither 7 nor -1 names a caret unit, so the caret stays at 1. The later call with unit 0 and
    // otherwise equal arguments moves it to 2, which pins the refusal on the unit alone.
    face.MoveSelection(7, true, false);
    face.MoveSelection(-1, true, false);
    EXPECT_EQ((KVGenericRange<int>{1, 1}), text.GetSelection());
    face.MoveSelection(0, true, false);
    EXPECT_EQ((KVGenericRange<int>{2, 2}), text.GetSelection());
}

TEST_F(KVFolioTextFacesTest, SecuredFollowsReadOnly) {
    KVFolioText text;
    const KVTextInterface& face = text;
    EXPECT_FALSE(face.IsSecured());
    text.SetReadOnly(true);
    EXPECT_TRUE(face.IsSecured());
}

TEST_F(KVFolioTextFacesTest, DrawingSuspensionIsShared) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SuspendDrawing();
    EXPECT_TRUE(face.IsDrawingSuspended());
    face.ResumeDrawing(0);
    EXPECT_FALSE(text.IsDrawingSuspended());
    // This resume has no suspension left to match. It must not upset the state, so drawing is
    // still reported as running.
    face.ResumeDrawing(1);
    EXPECT_FALSE(face.IsDrawingSuspended());
}

TEST_F(KVFolioTextFacesTest, ThePaneIsTheSameObjectOnBothSides) {
    KVFolioText text;
    KVTextInterface& face = text;
    TextPane pane;
    // TextPane has two bases, and a pointer to one need not have the same address as a pointer to
    // the other. The text is given the display pane side and must find the drawing side of the
    // same object, so each expectation casts to the base that its getter returns.
    face.SetPane(static_cast<KVDisplayPane*>(&pane));
    // as_const selects the const GetPane of the text, which answers with the KVDrawPrepMgr side.
    EXPECT_EQ(static_cast<KVDrawPrepMgr*>(&pane), std::as_const(text).GetPane());
    EXPECT_EQ(static_cast<KVDisplayPane*>(&pane), face.GetPane());

    // A display pane that cannot bracket drawing leaves the text without a pane.
    KVDisplayPane plain;
    // Setting a pane without the drawing side replaces the earlier one with null; it does not
    // leave the old pane in place. Both panes are declared after the text and so die before it.
    face.SetPane(&plain);
    EXPECT_EQ(nullptr, std::as_const(text).GetPane());
    EXPECT_EQ(nullptr, face.GetPane());
}

TEST_F(KVFolioTextFacesTest, PastingAnotherTextBringsItsContent) {
    KVFolioText source;
    source.SetText(KVString("pasted"), KVRangeSpec(0));
    KVFolioText text;
    text.SetText(KVString("[]"), KVRangeSpec(0));
    KVTextInterface& face = text;
    // The source is inserted at offset 1, between the brackets, so nothing of the target is
    // replaced.
    face.PasteText(KVRangeSpec(1), source);
    EXPECT_EQ("[pasted]", TextOf(text));
}

TEST_F(KVFolioTextFacesTest, DroppedTextAnswersWhetherItWentIn) {
    KVFolioText text;
    KVTextInterface& face = text;
    // An empty set of types offers nothing to insert, and the answer is false.
    EXPECT_FALSE(face.DropText({}, 0));

    KVMemObject plain;
    {
        // The inner scope ends the stream before the block it writes to is handed to DropText.
        KVOStream out(plain);
        out << KVString("x");
    }
    EXPECT_TRUE(face.DropText({{KVString(KVFolioText::kPlainTextType), plain}}, 0));
    EXPECT_EQ("x", TextOf(text));
}

// Regression: the dropped types were keyed by their four-character codes alone, so of the
// "com.korvel." types only the first in name order (here the board items) was kept.
TEST_F(KVFolioTextFacesTest, DroppedTypesThatShareACodeAllReachTheText) {
    KVFolioText source;
    source.SetText(KVString("jk"), KVRangeSpec(0));
    const std::unique_ptr<KVFolioScrapText> scrap = source.CopyToNewScrap(KVRangeSpec(0, 2));
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(*scrap);
    }
    KVFolioText text;
    KVTextInterface& face = text;
    // The board item entry carries an empty block and the scrap entry the real content. The drop
    // can only yield "jk" if the scrap entry arrives under its full type string beside the other
    // one.
    EXPECT_TRUE(face.DropText({{KVString(KVClipboardType::kBoardItemTypeString), KVMemObject()},
                               {KVString(KVFolioText::kScrapType), block}},
                              0));
    EXPECT_EQ("jk", TextOf(text));
}

TEST_F(KVFolioTextFacesTest, ActivationShowsInTheEngineState) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SetActive(true);
    EXPECT_TRUE(face.IsActive());
    face.SetActive(false);
    EXPECT_FALSE(face.IsActive());
    // Once the text is inactive, BlinkCaret reports false.
    EXPECT_FALSE(text.BlinkCaret());
}

// A pane's hold on a text: records every attach it is given.
class Holder : public KVSocket<KVFolioText> {
public:
    void Attach(std::weak_ptr<KVFolioText> text) override {
        // The expiry is read before the pointer is moved from on the next line; afterwards the
        // local pointer would be empty and every attach would be recorded as false.
        attached.push_back(!text.expired());
        KVSocket<KVFolioText>::Attach(std::move(text));
    }
    std::vector<bool> attached;
};

TEST_F(KVFolioTextFacesTest, SocketsAreToldToLetGoWhenTheTextDies) {
    Holder first;
    Holder second;
    {
        // This shared_ptr is the only owner. Attaching passes a weak_ptr, so the two sockets do
        // not keep the text alive and it dies at the end of the inner scope.
        auto text = std::make_shared<KVFolioText>();
        first.Attach(text);
        second.Attach(text);
        EXPECT_EQ(2u, text->GetSocketCount());
        EXPECT_EQ(text.get(), first.GetPlugged());
    }
    // The dying text calls Attach once more on each socket with a pointer that has already
    // expired. That gives true for the real attach and false for the release.
    EXPECT_EQ((std::vector<bool>{true, false}), first.attached);
    EXPECT_EQ((std::vector<bool>{true, false}), second.attached);
    EXPECT_EQ(nullptr, first.GetPlugged());
    EXPECT_EQ(nullptr, second.LockPlugged());
}

TEST_F(KVFolioTextFacesTest, ASocketThatDiesFirstLeavesTheText) {
    auto text = std::make_shared<KVFolioText>();
    {
        Holder holder;
        holder.Attach(text);
        // The count falls back to 0 when the holder is destroyed, so the text is not left with a
        // reference to a dead socket.
        EXPECT_EQ(1u, text->GetSocketCount());
    }
    EXPECT_EQ(0u, text->GetSocketCount());
    Holder later;
    later.Attach(text);
    // Attaching an empty pointer is how a living socket lets go: the text's count drops from 1 to
    // 0 although the socket still exists.
    later.Attach(std::weak_ptr<KVFolioText>());
    EXPECT_EQ(0u, text->GetSocketCount());
}

TEST_F(KVFolioTextFacesTest, UndoObjectsAreBoundToTheText) {
    KVFolioText text;
    KVUndoable& undoable = text;
    // A text built without an undo manager has none, yet it can still create undo objects.
    EXPECT_EQ(nullptr, undoable.GetUndoMgr());
    EXPECT_EQ(&undoable, text.GetUndoable());
    const std::unique_ptr<KVUndoObject> object = undoable.CreateUndoObject(3);
    auto* undo = dynamic_cast<KVFolioUndo*>(object.get());
    // The assertion stops the test on a failed cast, because the lines below dereference the
    // pointer.
    ASSERT_NE(nullptr, undo);
    EXPECT_EQ(3, undo->GetUndoType());
    EXPECT_TRUE(undo->IsEmpty());
}

TEST_F(KVFolioTextFacesTest, EveryTextHasItsOwnIdentity) {
    KVFolioText text;
    // Copying a text gives the copy a fresh identifier, so an identity never stands for two
    // objects.
    const KVFolioText copy(text);
    EXPECT_FALSE(text.GetUUID().is_nil());
    EXPECT_FALSE(copy.GetUUID().is_nil());
    EXPECT_NE(text.GetUUID(), copy.GetUUID());
}

TEST_F(KVFolioTextFacesTest, TheThemePartHoldsTheNineKeys) {
    const KVFolioText text;
    const KVTheme& theme = text;
    EXPECT_EQ("File-Mode", theme.GetName());
    const char* keys[] = {
        KVThemeKeys::kBackgroundColor,   KVThemeKeys::kTextColor,      KVThemeKeys::kPageColor,
        KVThemeKeys::kBoardBkgColor,     KVThemeKeys::kBoardForeColor, KVThemeKeys::kRulerBkgColor,
        KVThemeKeys::kRulerOutlineColor, KVThemeKeys::kBeatBkgColor,   KVThemeKeys::kBorderStrokeColor};
    // The equal count together with the lookup of each key rules out extra entries as well as
    // missing ones.
    EXPECT_EQ(std::size(keys), theme.GetColors().size());
    for (const char* key : keys) EXPECT_EQ(1u, theme.GetColors().count(key)) << key;
}

TEST_F(KVFolioTextFacesTest, TheKeyListenerFaceTypes) {
    KVFolioText text;
    KVKeyListener& listener = text;
    KVKeyEvent event(KVKey(U'k', 0));
    listener.CharTyped(event);
    EXPECT_EQ("k", TextOf(text));
}

TEST_F(KVFolioTextFacesTest, TheMessageHandlerCanBeExchanged) {
    KVFolioText text;
    ASSERT_NE(nullptr, text.GetEmbeddedMsgHandler());
    EXPECT_TRUE(text.GetEmbeddedMsgHandler()->HandlesRefType(KVEmbeddedKVTextMsgHandler::kImageType));
    EXPECT_FALSE(text.GetEmbeddedMsgHandler()->HandlesRefType(1));

    const KVEmbeddedRefMsgHandler* original = text.GetEmbeddedMsgHandler();
    std::unique_ptr<KVEmbeddedRefMsgHandler> handler = std::make_unique<KVEmbeddedKVTextMsgHandler>();
    // Raw pointers remember which handler is which, since the exchange moves ownership both ways:
    // the text takes the replacement and the caller's unique_ptr receives the original, which it
    // must then destroy.
    const KVEmbeddedRefMsgHandler* replacement = handler.get();
    text.ExchangeMsgHandler(handler);
    EXPECT_EQ(replacement, text.GetEmbeddedMsgHandler());
    EXPECT_EQ(original, handler.get());
}

TEST_F(KVFolioTextFacesTest, BothFacesSetTheSameMouseListener) {
    KVFolioText text;
    // The listener is declared after the text and so dies first; the last SetMouseListener call
    // leaves the text without a pointer to it.
    KVFolioMouseListener listener(text);
    text.SetMouseListener(static_cast<KVMouseListener*>(nullptr));
    static_cast<KVTextInterface&>(text).SetMouseListener(&listener);
    EXPECT_EQ(&listener, text.GetMouseListener());
    text.SetMouseListener(static_cast<KVMouseListener*>(nullptr));
    EXPECT_EQ(nullptr, text.GetMouseListener());
}

}  // namespace
