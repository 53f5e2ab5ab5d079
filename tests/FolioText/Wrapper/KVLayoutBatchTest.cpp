/*
 * Checks that a KVLayoutBatch puts off the layout of changed paragraphs until the outermost batch
 * ends, and that the result matches laying them out one by one. Two equal texts are built and
 * fully laid out; one is restyled without a batch as the reference, the other within a batch or by
 * a single range call. The helpers read the engine's blocks directly, because asking the text for
 * its lines could lay it out and hide what is still waiting. Nesting, leaving a batch without End
 * and inserting text during a batch are covered as well.
 */
#include "FolioText/Wrapper/KVLayoutBatch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELayoutHold.h"
#include "engine/layout/TELineLayout.h"
#include "engine/text/TETextBlock.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using namespace TextEngine;

// Enough paragraphs of a few words for several engine blocks.
constexpr int kParagraphs = 400;
constexpr int kRestyled = 120;
// Paragraphs 150 to 269 are restyled, out of 0 to 399, so untouched text lies on both sides of the
// waiting span.
constexpr int kFirstRestyled = 150;

using Line = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::int64_t>;

// Every block's lines as they stand, nothing laid out first: start, rectangle top, left, right,
// container.
std::vector<Line> LinesOf(KVFolioText& text) {
    std::vector<Line> lines;
    // The locks stay in scope for as long as the pointers taken from them are used.
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        // A block may have no lines yet; it is passed over, not laid out.
        if (!blocks[b].lines) continue;
        MemoryLock linesLock(blocks[b].lines);
        const LineRecord* records = linesLock.As<LineRecord>();
        // The line array is closed by a record flagged kLineEndRecord, which is what stops the
        // loop; there is no separate count.
        for (std::int64_t i = 0; records[i].flags != kLineEndRecord; ++i) {
            const Rect& r = records[i].rect;
            // A record's offset counts from its block, so the block's begin is added. Lines are
            // then compared by their place in the whole text.
            lines.emplace_back(blocks[b].begin + records[i].offset, r.top, r.left, r.right,
                               records[i].container);
        }
    }
    return lines;
}

// Whether a block holding some of [from, to) still waits for its lines.
bool WaitsForLines(KVFolioText& text, int from, int to) {
    MemoryLock docLock(text.GetEngineRef());
    Document* doc = docLock.As<Document>();
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t b = 0; b < GetRecordCount(doc->blocks); ++b) {
        // Both ranges are half-open, so a block that ends exactly at from, or begins exactly at
        // to, holds none of the span.
        if (blocks[b].end <= from || blocks[b].begin >= to) continue;
        if (blocks[b].flags & kBlockNeedsLayout) return true;
    }
    return false;
}

void LayOutAll(KVFolioText& text) {
    MemoryLock docLock(text.GetEngineRef());
    LayoutText(docLock.As<Document>());
}

class KVLayoutBatchTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = MakeText();
        mOther = MakeText();
        mStyle = Define(*mText);
        // Restyle uses mStyle for both texts, so the two must give the same ID for the same
        // definition.
        ASSERT_EQ(mStyle, Define(*mOther));
    }
    void TearDown() override {
        // The undo history is cleared while both texts still exist, since they were created with
        // this manager, and all of it goes before the base fixture is torn down.
        mUndo.ClearAll();
        mText.reset();
        mOther.reset();
        FTTextFixture::TearDown();
    }
    std::unique_ptr<KVFolioText> MakeText() {
        auto text = std::make_unique<KVFolioText>(&mUndo);
        std::string content;
        for (int i = 0; i < kParagraphs; ++i) {
            // Returns go between paragraphs and not after the last, which would add an empty one.
            if (i > 0) content += "\r";
            content +=
                "Paragraph " + std::to_string(i) + " says a few words more than one line can hold here";
        }
        FolioTesting::InsertText(text->GetEngineRef(), content, 0);
        // Nothing waits for lines after this, so a block found waiting later was made so by the
        // test's own change.
        LayOutAll(*text);
        return text;
    }
    // Narrow lines, so that every restyled paragraph takes more lines.
    static KVStyleSheetID Define(KVFolioText& text) {
        const KVFontSpec font("Courier Korvel", 12, 0, KVColor::Black, KVColor::White);
        KVParagraphSpec paragraph(KVStyleSheetID(), 0, 144, 144, 0, 0, 0, false, KVParagraphSpec::kAlignLeft);
        text.DefineStyleSheet(font, paragraph, KVFolioText::Redefinition::kKeep);
        return paragraph.GetStyleSheetID();
    }
    static int StartOf(KVFolioText& text, int paragraph) {
        int at = 0;
        // The end of one paragraph is the start of the next. Paragraph 0 starts at 0 without a
        // query, and paragraph 2 takes two steps.
        for (int i = 0; i < paragraph; ++i) at = text.GetParagraphRange(at).end;
        return at;
    }
    // From the last paragraph to the first, as element application goes.
    void Restyle(KVFolioText& text) {
        for (int i = kFirstRestyled + kRestyled - 1; i >= kFirstRestyled; --i)
            text.ApplyStyleSheetToParagraph(mStyle, KVRangeSpec(StartOf(text, i)),
                                            KVFolioText::LineBreaks::kKeep);
    }
    // Looked up anew at each call, so the answer follows text inserted earlier in the document.
    int RestyledStart() { return StartOf(*mText, kFirstRestyled); }
    // The start of paragraph 270, the first one not restyled; the span is exclusive at this end.
    int RestyledEnd() { return StartOf(*mText, kFirstRestyled + kRestyled); }

    KVUndoMgr mUndo;
    std::unique_ptr<KVFolioText> mText;
    std::unique_ptr<KVFolioText> mOther;
    KVStyleSheetID mStyle;
};

TEST_F(KVLayoutBatchTest, TheRestyledParagraphsWaitForTheEndAndAreThenLaidOutAsOneByOne) {
    // The reference text is restyled with no batch held, so its lines come from the one-by-one
    // path.
    Restyle(*mOther);
    KVLayoutBatch batch(*mText);
    Restyle(*mText);
    EXPECT_TRUE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
    batch.End();
    EXPECT_FALSE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
    // The checks above cover the restyled span alone. Both texts are laid out completely before
    // the comparison, so that blocks elsewhere cannot differ just by still waiting.
    LayOutAll(*mText);
    LayOutAll(*mOther);
    EXPECT_EQ(LinesOf(*mText), LinesOf(*mOther));
}

// The style sheet given to a range's paragraphs in one call lays them out once, at its end.
TEST_F(KVLayoutBatchTest, AStyleSheetGivenToARangeLeavesTheLinesOfOneByOne) {
    Restyle(*mOther);
    // One less than the span's end keeps the range inside paragraph 269; the end itself is already
    // the first character of paragraph 270.
    mText->ApplyStyleSheet(mStyle, KVRangeSpec(RestyledStart(), RestyledEnd() - 1));
    EXPECT_FALSE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
    LayOutAll(*mText);
    LayOutAll(*mOther);
    EXPECT_EQ(LinesOf(*mText), LinesOf(*mOther));
}

TEST_F(KVLayoutBatchTest, ANestedBatchLeavesTheLayoutToTheOutermost) {
    KVLayoutBatch outer(*mText);
    {
        KVLayoutBatch inner(*mText);
        Restyle(*mText);
        // Ending the inner batch must not lay out anything while the outer one is open.
        inner.End();
    }
    EXPECT_TRUE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
    outer.End();
    EXPECT_FALSE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
}

// A change left by an exception still ends its batch: the text is laid out and holds no more.
TEST_F(KVLayoutBatchTest, ABatchLeftWithoutEndStillLaysOutAndReleasesTheText) {
    {
        // No call to End follows: the destructor has to do the layout and release the hold.
        KVLayoutBatch batch(*mText);
        Restyle(*mText);
    }
    EXPECT_FALSE(IsLayoutHeld(mText->GetEngineRef()));
    EXPECT_FALSE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
    // A later change outside a batch must get its lines at once, which it would not if a hold were
    // left on the text.
    mText->ApplyStyleSheetToParagraph(mStyle, KVRangeSpec(0), KVFolioText::LineBreaks::kKeep);
    EXPECT_FALSE(WaitsForLines(*mText, 0, 1));
}

// Text put in before the waiting span moves it: the span still ends at its last paragraph.
TEST_F(KVLayoutBatchTest, TextInsertedBeforeTheWaitingSpanMovesItAlong) {
    KVLayoutBatch batch(*mText);
    Restyle(*mText);
    // These 30 characters hold no return, so paragraph numbers stay the same while offsets move by
    // 30. The span recorded by the batch has to move with them, or its last paragraphs would be
    // left waiting.
    FolioTesting::InsertText(mText->GetEngineRef(), "More words at the very start. ", 0);
    batch.End();
    EXPECT_FALSE(WaitsForLines(*mText, RestyledStart(), RestyledEnd()));
}

}  // namespace
