/*
 * Drives a KVFolioText through a KVTextInterface reference and checks the outcome on either side
 * of it. Edits, selection, read-only state, drawing suspension, pane, paste, drop and activation
 * each get a text of their own, so no test depends on another. Where the two types differ, in
 * argument order or pane type, the tests fix how one maps to the other.
 */
#include "FolioText/Text/KVFolioText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/UI/KVDisplayPane.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "tests/FolioText/support/FTTextFixture.h"

using FolioTesting::TextOf;

namespace {

class KVFolioTextInterfaceTest : public FolioTesting::FTTextFixture {};

// The pane of a shown text: a display pane that brackets the text's drawing.
class TextPane : public KVDisplayPane, public KVDrawPrepMgr {
public:
    // These overrides only make the class concrete; what matters is that it has both base types.
    void PrepareToDraw() override {}
    void DoneDrawing() override {}
    void NotifyChange(int, int) override {}
};

TEST_F(KVFolioTextInterfaceTest, TheFaceDrivesTheText) {
    KVFolioText text;
    KVTextInterface& face = text;
    // The interface takes the range before the string, the reverse of KVFolioText's own SetText
    // used further down.
    face.SetText(KVRangeSpec(0), KVString("Hello world"));
    EXPECT_EQ("Hello world", TextOf(text));
    EXPECT_EQ(11, face.GetTextSize());
    EXPECT_EQ("world", face.GetText(KVRangeSpec(KVGenericRange<int>{6, 11}), false, false).StdString());
    EXPECT_EQ(u"Hello", face.GetUnicodeText(KVRangeSpec(KVGenericRange<int>{0, 5}), false, false));
    EXPECT_EQ(u'w', face.GetCharacterAt(6));
    // The text has eleven characters, at 0 to 10. Asking at 11 yields a space.
    EXPECT_EQ(u' ', face.GetCharacterAt(11));

    // Removing 5 to 11 takes the space along with "world".
    face.DeleteText(KVRangeSpec(KVGenericRange<int>{5, 11}));
    EXPECT_EQ("Hello", TextOf(text));

    face.ApplyFontDesc(KVFontDesc::MakeSize(24), KVRangeSpec(KVGenericRange<int>{0, 5}), 0);
    const KVFontDesc font = face.GetFontDesc(KVRangeSpec(KVGenericRange<int>{0, 5}));
    EXPECT_TRUE(font.IsSizeValid());
    EXPECT_EQ(24, font.GetSize());

    face.SetSelection(KVRangeSpec(KVGenericRange<int>{1, 3}), false);
    EXPECT_EQ((KVGenericRange<int>{1, 3}), face.GetRange(kSelectionRangeSpec));
    // The selection is stored once: the same 1 comes back as the start of the range and as an
    // offset.
    EXPECT_EQ(1, face.GetOffset(kSelectionStart));
}

TEST_F(KVFolioTextInterfaceTest, UnknownCaretUnitsMoveNothing) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SetText(KVRangeSpec(0), KVString("abc"));
    face.SetSelection(KVRangeSpec(1), false);
    // Unknown units are ignored, not mapped to a default. A default of one character would have
    // moved the caret from 1 to 2 here, as unit 0 does below.
    face.MoveSelection(7, true, false);
    face.MoveSelection(-1, true, false);
    EXPECT_EQ((KVGenericRange<int>{1, 1}), text.GetSelection());
    face.MoveSelection(0, true, false);
    EXPECT_EQ((KVGenericRange<int>{2, 2}), text.GetSelection());
}

TEST_F(KVFolioTextInterfaceTest, SecuredFollowsReadOnly) {
    KVFolioText text;
    const KVTextInterface& face = text;
    EXPECT_FALSE(face.IsSecured());
    // The interface has no stored flag to keep in step here: a reference taken earlier sees the
    // change made on the text.
    text.SetReadOnly(true);
    EXPECT_TRUE(face.IsSecured());
}

TEST_F(KVFolioTextInterfaceTest, DrawingSuspensionIsShared) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SuspendDrawing();
    EXPECT_TRUE(face.IsDrawingSuspended());
    face.ResumeDrawing(0);
    EXPECT_FALSE(text.IsDrawingSuspended());
    // A resume beyond the matching one leaves drawing running.
    face.ResumeDrawing(1);
    EXPECT_FALSE(face.IsDrawingSuspended());
}

TEST_F(KVFolioTextInterfaceTest, ThePaneIsTheSameObjectOnBothSides) {
    KVFolioText text;
    KVTextInterface& face = text;
    TextPane pane;
    face.SetPane(static_cast<KVDisplayPane*>(&pane));
    // The two getters return different base types of one object, so the pointers are compared
    // through the matching cast.
    EXPECT_EQ(static_cast<KVDrawPrepMgr*>(&pane), std::as_const(text).GetPane());
    EXPECT_EQ(static_cast<KVDisplayPane*>(&pane), face.GetPane());

    // A display pane that cannot bracket drawing leaves the text without a pane.
    KVDisplayPane plain;
    face.SetPane(&plain);
    // The earlier pane must be gone from both getters, or the text would go on drawing in a pane
    // it was told to leave.
    EXPECT_EQ(nullptr, std::as_const(text).GetPane());
    EXPECT_EQ(nullptr, face.GetPane());
}

TEST_F(KVFolioTextInterfaceTest, PastingAnotherTextBringsItsContent) {
    KVFolioText source;
    source.SetText(KVString("pasted"), KVRangeSpec(0));
    KVFolioText text;
    text.SetText(KVString("[]"), KVRangeSpec(0));
    KVTextInterface& face = text;
    // Offset 1 is an empty range, so both brackets survive around the pasted content.
    face.PasteText(KVRangeSpec(1), source);
    EXPECT_EQ("[pasted]", TextOf(text));
}

TEST_F(KVFolioTextInterfaceTest, DroppedTextAnswersWhetherItWentIn) {
    KVFolioText text;
    KVTextInterface& face = text;
    // With no types at all the drop fails and reports it.
    EXPECT_FALSE(face.DropText({}, 0));

    KVMemObject plain;
    {
        // The stream lives only inside these braces, so it is finished before the block is
        // dropped.
        KVOStream out(plain);
        out << KVString("x");
    }
    EXPECT_TRUE(face.DropText({{KVString(KVFolioText::kPlainTextType), plain}}, 0));
    EXPECT_EQ("x", TextOf(text));
}

TEST_F(KVFolioTextInterfaceTest, ActivationShowsInTheEngineState) {
    KVFolioText text;
    KVTextInterface& face = text;
    face.SetActive(true);
    EXPECT_TRUE(face.IsActive());
    face.SetActive(false);
    EXPECT_FALSE(face.IsActive());
    // An inactive text has no caret to blink.
    EXPECT_FALSE(text.BlinkCaret());
}

}  // namespace
