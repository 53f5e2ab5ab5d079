/*
 * Checks how font changes on a three-paragraph text reach the undo manager and the text listener,
 * and which fonts replaced plain text receives. The fixture supplies the text, "abc\rdef\rghi",
 * and its undo manager. Recorded edits run inside a KVUndoScope that must close before undo is
 * tried. Events gather until a flushing post delivers them, so each flush yields one recorded
 * value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Common/Events/KVTextEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTEditingFixture.h"
#include "tests/FolioText/support/FTFormatSnapshot.h"

namespace {

using FolioTesting::TextOf;
using Undo = KVFolioText::UndoRecording;

// The undo group a formatting command opens around the edit.
constexpr int kCommandAction = 20;

class KVFolioTextFormatUndoTest : public FolioTesting::FTEditingFixture {
protected:
    static KVFontDesc Size(int size) {
        KVFontDesc desc;
        desc.SetSize(size);
        // A property counts only when its flag is set, so the size needs this beside SetSize.
        desc.SetSizeValid(true);
        return desc;
    }
};

class EventRecorder : public KVTextListener {
public:
    void OnTextEvent(const KVTextEvent& event) override { flags.push_back(event.GetValue()); }
    std::vector<int> flags;
};

TEST_F(KVFolioTextFormatUndoTest, ARecordedFontChangeIsUndoneAndRedone) {
    const FolioTesting::FTFormatSnapshot before = FolioTesting::TakeFormatSnapshot(*mText);
    {
        // The inner block closes the undo group before the undo manager is used. The range 1 to 6
        // crosses the break at 3, so two paragraphs must be restored.
        const KVUndoScope group(mText->GetUndoable(), kCommandAction);
        mText->SetFontDesc(Size(30), KVRangeSpec(1, 6), Undo::kRecord);
    }
    FolioTesting::ExpectUndoAndRedo(mUndo, *mText, before);
    EXPECT_EQ(30, mText->GetFontDesc(KVRangeSpec(1, 6)).GetSize());
}

TEST_F(KVFolioTextFormatUndoTest, AnUnrecordedFontChangeLeavesNothingToUndo) {
    {
        const KVUndoScope group(mText->GetUndoable(), kCommandAction);
        mText->SetFontDesc(Size(30), KVRangeSpec(1, 6), Undo::kNone);
    }
    // The group was opened and closed around an unrecorded edit, and an empty group leaves no
    // entry.
    EXPECT_EQ(0u, mUndo.GetUndoCount());
}

TEST_F(KVFolioTextFormatUndoTest, AChangedFormatIsPostedAsTouchingTheSelectionOnlyWhenItIsTheSelection) {
    EventRecorder listener;
    mText->SetTextListener(&listener);
    Select(4, 7);
    mText->SetFontDesc(Size(30), KVRangeSpec(4, 7), Undo::kNone);
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    mText->SetFontDesc(Size(30), KVRangeSpec(0, 2), Undo::kNone);
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    // Nothing changes: nothing is posted but the flushing post.
    mText->SetFontDesc(Size(30), KVRangeSpec(0, 2), Undo::kNone);
    mText->PostTextEvent(0, KVFolioText::EventPosting::kFlush);
    // Three flushes give three values. Formatting exactly the selection, 4 to 7, adds 64 to the 1
    // that formatting 0 to 2 gives. Repeating that second change alters nothing, and the flush
    // still delivers an event, with 0.
    EXPECT_EQ((std::vector<int>{65, 1, 0}), listener.flags);
    // The recorder is a local and the text belongs to the fixture, so it is unhooked before it
    // goes out of scope.
    mText->SetTextListener(nullptr);
}

TEST_F(KVFolioTextFormatUndoTest, PlainTextTakesTheGivenFont) {
    const KVFontDesc font = Size(18);
    // The result is one more than the number of characters put in: 3 for these two, 5 for the four
    // in the next test.
    EXPECT_EQ(3, mText->ReplaceWithPlainText(KVString("xy"), &font, KVRangeSpec(4, 7)));
    EXPECT_EQ("abc\rxy\rghi", TextOf(*mText));
    const KVFontDesc put = mText->GetFontDesc(KVRangeSpec(4, 6));
    EXPECT_TRUE(put.IsSizeValid());
    EXPECT_EQ(18, put.GetSize());
}

TEST_F(KVFolioTextFormatUndoTest, PlainTextWithoutAFontGivesOtherWritingSystemsTheirFonts) {
    const std::string latinFont = mText->GetFontDesc(KVRangeSpec(0, 1)).GetName();
    // "ab", then the two Devanagari letters KA and KHA.
    EXPECT_EQ(5, mText->ReplaceWithPlainText(KVString("ab\u0915\u0916"), nullptr, KVRangeSpec(0, 3)));
    EXPECT_EQ(latinFont, mText->GetFontDesc(KVRangeSpec(0, 2)).GetName());
    const KVFontDesc devanagari = mText->GetFontDesc(KVRangeSpec(2, 4));
    EXPECT_TRUE(devanagari.IsFontValid());
    // Only the name is compared with the Latin one, so the test does not depend on which font is
    // picked.
    EXPECT_NE(latinFont, devanagari.GetName());
}

}  // namespace
