// The lines of a paged text read in one walk over its layout answer what the text's own queries
// answer at each line's start: the line's range, its page and the left of the character there,
// over seeded random texts of several pages (indents, alignments, space before, text of the other
// direction) and after random edits.

#include "FolioText/Paragraphs/KVLaidOutLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

// Paragraphs of random length (empty ones among them, some wrapping over many lines, some of
// Hebrew words), with or without a final break.
std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> paragraphs(30, 120);
    std::uniform_int_distribution<int> words(0, 60);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    const int count = paragraphs(random);
    for (int p = 0; p < count; ++p) {
        if (p > 0) text += "\r";
        if (kind(random) == 0) continue;
        const bool hebrew = kind(random) == 0;
        const int n = kind(random) < 7 ? words(random) % 12 : words(random);
        for (int w = 0; w < n; ++w)
            text += (w == 0 ? "" : " ") + (hebrew && w % 3 == 1 ? std::string("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d")
                                                                 : "word" + std::to_string(w % 7));
        if (kind(random) == 1) text += "  \t ";
    }
    if (kind(random) < 5) text += "\r";
    return text;
}

class KVLaidOutLinesTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        mText = std::make_unique<KVMultiPageText>();
        mText->SetViewRect(Rect(0, 0, 612, 792));
    }
    void TearDown() override {
        mText.reset();
        KVPrintAreaInfo::Invalidate();
        FTTextFixture::TearDown();
    }

    // Some paragraphs get an alignment, indents or space before.
    void FormatRandomly(std::mt19937& random) {
        std::uniform_int_distribution<int> pick(0, 5);
        for (int offset = 0; offset < mText->GetTextSize();) {
            const Range paragraph = mText->GetParagraphRange(offset);
            if (pick(random) < 2) {
                KVParagraphDesc desc = mText->GetParagraphDesc(KVRangeSpec(paragraph));
                desc.SetAlignment(pick(random) % 4);
                desc.SetLeftIndent(12 * pick(random));
                desc.SetFirstIndent(6 * pick(random));
                desc.SetSpaceBefore(pick(random) % 3);
                mText->SetParagraphDesc(desc, KVRangeSpec(paragraph));
            }
            if (paragraph.end <= offset) break;
            offset = paragraph.end;
        }
    }

    // Inserts or deletes a few words at random places.
    void EditRandomly(std::mt19937& random) {
        std::uniform_int_distribution<int> edits(1, 4);
        for (int k = edits(random); k > 0; --k) {
            const int size = mText->GetTextSize();
            std::uniform_int_distribution<int> at(0, std::max(size - 1, 0));
            const int offset = at(random);
            if (k % 2 == 0 && size > 40)
                mText->DeleteText(KVRangeSpec(offset, std::min(offset + 17, size)));
            else
                mText->InsertTextAt(KVString(" more words here\rand a new paragraph"), KVRangeSpec(offset));
        }
    }

    // Compares every line the walk read with the text's own queries at its start, and walks the
    // lines as a writer of laid-out lines does (from each line's end to the next) to count the
    // starts the walk left to the queries. Answers that count.
    int CompareWithQueries(unsigned seed) {
        KVLaidOutLines lines(*mText);
        for (const KVLaidOutLines::Line& line : lines.GetLines()) {
            const int start = line.range.start;
            EXPECT_EQ(mText->GetLineRange(start), line.range) << "seed " << seed << " at " << start;
            EXPECT_EQ(mText->GetPageIndexAt(KVRangeSpec(start), KVFolioText::PageLayout::kLayOut), line.page)
                << "seed " << seed << " at " << start;
            EXPECT_EQ(mText
                          ->GetCharacterRect(KVFolioText::RectOrigin::kDocument,
                                             KVFolioText::RectUnits::kDocument, KVRangeSpec(start))
                          .x,
                      line.left)
                << "seed " << seed << " at " << start;
        }
        int asked = 0;
        const int length = mText->GetTextSize();
        for (int position = 0; position < length;) {
            const KVLaidOutLines::Line* read = lines.StartingAt(position);
            if (!read) ++asked;
            position = std::max(mText->GetLineRange(position).end, position + 1);
        }
        return asked;
    }

    std::unique_ptr<KVMultiPageText> mText;
};

TEST_F(KVLaidOutLinesTest, EveryLineIsWhatTheTextsQueriesAnswer) {
    int paged = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        mText->SetText(KVString(RandomText(random)), KVRangeSpec(0, mText->GetTextSize()));
        FormatRandomly(random);
        if (mText->GetPageCount(KVFolioText::PageLayout::kLayOut) > 1) ++paged;
        CompareWithQueries(seed);
        // After edits the walk lays the text out again before it reads.
        EditRandomly(random);
        CompareWithQueries(seed);
    }
    EXPECT_GE(paged, 8) << "most texts run over several pages";
}

// Lines of one direction and one segment, the most of any text, are read from the layout: only
// the exceptions are left to the queries.
TEST_F(KVLaidOutLinesTest, OrdinaryLinesAreReadFromTheLayout) {
    std::string text;
    for (int p = 0; p < 200; ++p)
        text += "A paragraph of ordinary words that wraps over a line or two of the page, and then goes "
                "on for a while longer so that it surely does, number " +
                std::to_string(p) + ".\r";
    mText->SetText(KVString(text), KVRangeSpec(0, mText->GetTextSize()));
    EXPECT_EQ(CompareWithQueries(0), 0);
    EXPECT_GT(KVLaidOutLines(*mText).GetLines().size(), 200u);
}

TEST_F(KVLaidOutLinesTest, AnEmptyTextHasNoLinesToRead) {
    mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextSize()));
    KVLaidOutLines lines(*mText);
    EXPECT_TRUE(lines.GetLines().empty());
    EXPECT_EQ(lines.StartingAt(0), nullptr);
}

}  // namespace
