// A text's format reads within one validation pass: a range read again in the same pass is
// answered as it was first read, and whatever changes the text's formats or characters in the
// pass is seen by the next read, as a fresh read outside any pass sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVValidationPass.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTEditingFixture.h"

namespace {

using Undo = KVFolioText::UndoRecording;

class KVFolioTextValidationReadsTest : public FolioTesting::FTEditingFixture {
protected:
    // The read with no pass open, which never keeps anything.
    KVFontDesc Fresh(const KVRangeSpec& range) {
        EXPECT_EQ(0u, KVValidationPass::Current());
        return mText->GetFontDesc(range);
    }
    // One random step inside a pass: a reformat of a range (in the undo group of its type), a
    // replacement of a range by a short text, an undo, a redo, or nothing.
    void RandomChange(const std::function<int(int)>& pick, int reformatUndoType,
                      const std::function<void(const KVRangeSpec&)>& reformat, const char* inserted) {
        const int size = mText->GetTextSize();
        const int at = pick(size + 1);
        const int end = at + pick(size - at + 1);
        switch (pick(5)) {
            case 0: {
                const KVUndoScope group(mText->GetUndoable(), reformatUndoType);
                reformat(KVRangeSpec(at, end));
                break;
            }
            case 1: {
                const KVUndoScope group(mText->GetUndoable(), 11);
                mText->SetText(KVRangeSpec(at, end), KVString(inserted));
                break;
            }
            case 2:
                if (mUndo.GetUndoCount() > 0) mUndo.Undo();
                break;
            case 3:
                if (mUndo.GetRedoCount() > 0) mUndo.Redo();
                break;
            default:
                break;
        }
    }
    static void ExpectSame(const KVFontDesc& expected, const KVFontDesc& actual) {
        EXPECT_EQ(expected.GetStyle(), actual.GetStyle());
        EXPECT_EQ(expected.GetValidStyles(), actual.GetValidStyles());
        EXPECT_EQ(expected.GetSize(), actual.GetSize());
        EXPECT_EQ(expected.IsSizeValid(), actual.IsSizeValid());
        EXPECT_EQ(expected.GetName(), actual.GetName());
        EXPECT_EQ(expected.GetTextColor(), actual.GetTextColor());
    }
};

TEST_F(KVFolioTextValidationReadsTest, PassesNestAndEachOuterPassIsNew) {
    EXPECT_EQ(0u, KVValidationPass::Current());
    std::uint64_t first = 0;
    {
        const KVValidationPass outer;
        first = KVValidationPass::Current();
        EXPECT_NE(0u, first);
        {
            const KVValidationPass inner;
            EXPECT_EQ(first, KVValidationPass::Current());
        }
        EXPECT_EQ(first, KVValidationPass::Current());
    }
    EXPECT_EQ(0u, KVValidationPass::Current());
    const KVValidationPass next;
    EXPECT_NE(first, KVValidationPass::Current());
}

// Seeded random edits, formats, undos and redos inside passes: every read in a pass equals the
// fresh read of the same range once the pass has ended.
TEST_F(KVFolioTextValidationReadsTest, ReadsInAPassEqualFreshReads) {
    std::mt19937 random(20261230);
    const std::function<int(int)> pick = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    const std::int32_t styles[] = {KVFontSpec::kBold, KVFontSpec::kItalic, KVFontSpec::kUnderline};
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        KVGenericRange<int> range;
        KVFontDesc inPass;
        {
            const KVValidationPass pass;
            const int size = mText->GetTextSize();
            const int start = pick(size + 1);
            range = {start, start + pick(size - start + 1)};
            // Read twice: the second answer comes from the first.
            const KVFontDesc first = mText->GetFontDesc(KVRangeSpec(range.start, range.end));
            ExpectSame(first, mText->GetFontDesc(KVRangeSpec(range.start, range.end)));
            RandomChange(
                pick, 7,
                [&](const KVRangeSpec& at) {
                    mText->SetFontDesc(KVFontDesc::MakeStyles(styles[pick(3)]), at, Undo::kRecord);
                },
                "xy");
            // The same range read again after the change, in the same pass.
            const int after = mText->GetTextSize();
            range = {std::min(range.start, after), std::min(range.end, after)};
            inPass = mText->GetFontDesc(KVRangeSpec(range.start, range.end));
        }
        ExpectSame(Fresh(KVRangeSpec(range.start, range.end)), inPass);
    }
}

// The same for the paragraph formats: alignment changes, edits, undos and redos inside passes.
TEST_F(KVFolioTextValidationReadsTest, ParagraphReadsInAPassEqualFreshReads) {
    std::mt19937 random(20261231);
    const std::function<int(int)> pick = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(random);
    };
    for (int step = 0; step < 200; ++step) {
        SCOPED_TRACE(step);
        KVGenericRange<int> range;
        KVParagraphDesc inPass;
        {
            const KVValidationPass pass;
            const int size = mText->GetTextSize();
            const int start = pick(size + 1);
            range = {start, start + pick(size - start + 1)};
            const KVParagraphDesc first = mText->GetParagraphDesc(KVRangeSpec(range.start, range.end));
            EXPECT_EQ(first.GetAlignment(),
                      mText->GetParagraphDesc(KVRangeSpec(range.start, range.end)).GetAlignment());
            RandomChange(
                pick, 8,
                [&](const KVRangeSpec& at) {
                    mText->SetParagraphDesc(KVParagraphDesc::MakeAlignment(pick(4)), at);
                },
                "x\ry");
            const int after = mText->GetTextSize();
            range = {std::min(range.start, after), std::min(range.end, after)};
            inPass = mText->GetParagraphDesc(KVRangeSpec(range.start, range.end));
        }
        const KVParagraphDesc fresh = mText->GetParagraphDesc(KVRangeSpec(range.start, range.end));
        EXPECT_EQ(fresh.IsAlignmentValid(), inPass.IsAlignmentValid());
        EXPECT_EQ(fresh.GetAlignment(), inPass.GetAlignment());
        EXPECT_EQ(fresh.IsLeftIndentValid(), inPass.IsLeftIndentValid());
        EXPECT_EQ(fresh.GetLeftIndent(), inPass.GetLeftIndent());
    }
}

}  // namespace
