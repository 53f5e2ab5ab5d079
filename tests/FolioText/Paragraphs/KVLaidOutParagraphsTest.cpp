// The paragraphs and the lines of a paged text read in one walk over its layout answer what the
// text's own queries answer paragraph by paragraph and line by line: range, paragraph style, the
// height of the range bounds and the page; a line's range, page and left edge; over seeded random
// texts of several pages.

#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutLines.h"
#include "engine/select/TEParagraphExtents.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Rect = KVGenericRect<int>;

// Paragraphs of random length (empty ones among them, and some that wrap over many lines or end
// in blanks), with or without a final break.
std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> paragraphs(40, 160);
    std::uniform_int_distribution<int> words(0, 60);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    const int count = paragraphs(random);
    for (int p = 0; p < count; ++p) {
        if (p > 0) text += "\r";
        if (kind(random) == 0) continue;
        const int n = kind(random) < 7 ? words(random) % 12 : words(random);
        for (int w = 0; w < n; ++w) text += (w == 0 ? "" : " ") + std::string("word") + std::to_string(w % 7);
        if (kind(random) == 1) text += "  \t ";
    }
    if (kind(random) < 5) text += "\r";
    return text;
}

class KVLaidOutParagraphsTest : public FolioTesting::FTTextFixture {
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

    // Some paragraphs get space before, so that line heights and the hull of a paragraph differ.
    void SetRandomText(std::mt19937& random) {
        mText->SetText(KVString(RandomText(random)), KVRangeSpec(0, mText->GetTextSize()));
        std::uniform_int_distribution<int> space(0, 3);
        for (int offset = 0; offset < mText->GetTextSize();) {
            const Range paragraph = mText->GetParagraphRange(offset);
            if (space(random) == 0) {
                KVParagraphDesc desc = mText->GetParagraphDesc(KVRangeSpec(paragraph));
                desc.SetSpaceBefore(space(random) + 1);
                mText->SetParagraphDesc(desc, KVRangeSpec(paragraph));
            }
            if (paragraph.end <= offset) break;
            offset = paragraph.end;
        }
        mText->LayoutUpTo(KVPositionSpec(mText->GetTextSize()));
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }

    // What the text's queries answer for the paragraph starting at offset.
    KVLaidOutParagraphs::Paragraph AskedAlone(int offset) {
        KVLaidOutParagraphs::Paragraph paragraph;
        paragraph.range = mText->GetParagraphRange(offset);
        paragraph.paragraphStyleID =
            std::abs(mText->GetStyleSheetID(KVRangeSpec(offset)).GetParagraphStyleID());
        paragraph.height =
            mText
                ->GetRangeBounds(KVRangeSpec(paragraph.range), KVFolioText::RectOrigin::kDocument,
                                 KVFolioText::RectUnits::kDocument)
                .height;
        paragraph.page = mText->GetPageIndexAt(KVRangeSpec(offset), KVFolioText::PageLayout::kAsLaidOut);
        return paragraph;
    }

    std::unique_ptr<KVMultiPageText> mText;
};

TEST_F(KVLaidOutParagraphsTest, EveryParagraphIsWhatTheTextsQueriesAnswer) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        ASSERT_GT(mText->GetPageCount(KVFolioText::PageLayout::kAsLaidOut), 1) << "seed " << seed;
        const KVLaidOutParagraphs paragraphs(*mText);
        const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
        int offset = 0;
        std::size_t index = 0;
        for (;; ++index) {
            ASSERT_LT(index, list.size()) << "seed " << seed << " offset " << offset;
            const KVLaidOutParagraphs::Paragraph alone = AskedAlone(offset);
            EXPECT_EQ(alone.range, list[index].range) << "seed " << seed << " offset " << offset;
            EXPECT_EQ(alone.paragraphStyleID, list[index].paragraphStyleID) << "seed " << seed;
            EXPECT_EQ(alone.height, list[index].height) << "seed " << seed << " offset " << offset;
            EXPECT_EQ(alone.page, list[index].page) << "seed " << seed << " offset " << offset;
            EXPECT_EQ(alone.page, paragraphs.GetPageIndexAt(offset)) << "seed " << seed;
            EXPECT_EQ(index, paragraphs.FindStartingAt(offset)) << "seed " << seed;
            const bool lastWithoutBreak =
                alone.range.end == mText->GetTextSize() && mText->GetCharacter(alone.range.end - 1) != u'\r';
            if (alone.range.end <= offset || lastWithoutBreak) break;
            offset = alone.range.end;
        }
        EXPECT_EQ(index + 1, list.size()) << "seed " << seed;
        EXPECT_FALSE(paragraphs.FindStartingAt(list.back().range.start + 1)) << "seed " << seed;
    }
}

// The search from the last answer outwards answers what a search over the whole table answers,
// whichever way and however far the offsets asked for go (forward walks, going back, jumps,
// offsets before the first and past the last paragraph, the same offset twice).
TEST_F(KVLaidOutParagraphsTest, TheSearchFromTheLastAnswerIsTheWholeTablesLowerBound) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        const KVLaidOutParagraphs paragraphs(*mText);
        const std::vector<KVLaidOutParagraphs::Paragraph>& list = paragraphs.GetParagraphs();
        const int size = mText->GetTextSize();
        std::uniform_int_distribution<int> anywhere(-2, size + 2);
        std::uniform_int_distribution<int> stride(0, 40);
        std::uniform_int_distribution<int> kind(0, 3);
        int offset = 0;
        for (int step = 0; step < 2000; ++step) {
            switch (kind(random)) {
                case 0:
                    offset = anywhere(random);
                    break;
                case 1:
                    offset -= stride(random);
                    break;
                default:
                    offset += stride(random);
                    break;
            }
            const auto expected =
                static_cast<std::size_t>(std::lower_bound(list.begin(), list.end(), offset,
                                                          [](const KVLaidOutParagraphs::Paragraph& p,
                                                             int at) { return p.range.start < at; }) -
                                         list.begin());
            ASSERT_EQ(expected, paragraphs.FirstStartingAtOrAfter(offset))
                << "seed " << seed << " step " << step << " offset " << offset;
        }
    }
}

// The walk reads ordinary laid-out paragraphs from their lines; only the exceptions are asked.
TEST_F(KVLaidOutParagraphsTest, ALaidOutTextIsMeasuredFromItsLines) {
    std::mt19937 random(7);
    SetRandomText(random);
    const std::vector<TextEngine::ParagraphExtent> extents =
        TextEngine::GetParagraphExtents(mText->GetEngineRef());
    std::size_t measured = 0;
    for (const TextEngine::ParagraphExtent& extent : extents) measured += extent.measured ? 1 : 0;
    EXPECT_GE(measured * 10, extents.size() * 9);
    // A text that asks for layout is not read from its stale lines.
    mText->InsertTextAt(KVString("more words at the start "), KVRangeSpec(0));
    EXPECT_FALSE(TextEngine::GetParagraphExtents(mText->GetEngineRef()).front().measured);
}

// Runs of another style inside a line split it into segments: a tag over a speaker's name up to
// the break, a bold word, a larger size. The paragraphs are still what the text's queries answer,
// and one whose break starts a segment inside its line is still read from its lines.
TEST_F(KVLaidOutParagraphsTest, RunsOfOtherStylesInsideLinesAreWhatTheTextsQueriesAnswer) {
    const KVFontDesc styles[] = {KVFontDesc::MakeTagNumber(7), KVFontDesc::MakeStyles(KVFontSpec::kBold),
                                 KVFontDesc::MakeSize(18), KVFontDesc::MakeSize(9)};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        std::uniform_int_distribution<int> pick(0, 3);
        std::uniform_int_distribution<int> cut(1, 12);
        // Each run ends just before a paragraph's break (the speaker's tag) or inside the paragraph.
        for (int offset = 0; offset < mText->GetTextSize();) {
            const Range paragraph = mText->GetParagraphRange(offset);
            if (paragraph.end <= offset) break;
            const int last = paragraph.end - 1;
            if (last - paragraph.start > 2 && pick(random) != 0) {
                const int start = paragraph.start + std::min(cut(random), last - paragraph.start - 1);
                const int end = pick(random) < 2 ? last : std::min(last, start + cut(random));
                mText->ApplyFontDesc(styles[pick(random)], KVRangeSpec(start, end),
                                     KVFolioText::UndoRecording::kNone);
            }
            offset = paragraph.end;
        }
        mText->LayoutUpTo(KVPositionSpec(mText->GetTextSize()));
        mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        const KVLaidOutParagraphs paragraphs(*mText);
        const std::vector<TextEngine::ParagraphExtent> extents =
            TextEngine::GetParagraphExtents(mText->GetEngineRef());
        std::size_t measured = 0;
        for (const TextEngine::ParagraphExtent& extent : extents) measured += extent.measured ? 1 : 0;
        EXPECT_GE(measured * 10, extents.size() * 9) << "seed " << seed;
        for (const KVLaidOutParagraphs::Paragraph& read : paragraphs.GetParagraphs()) {
            const KVLaidOutParagraphs::Paragraph alone = AskedAlone(read.range.start);
            EXPECT_EQ(alone.range, read.range) << "seed " << seed << " offset " << read.range.start;
            EXPECT_EQ(alone.height, read.height) << "seed " << seed << " offset " << read.range.start;
            EXPECT_EQ(alone.page, read.page) << "seed " << seed << " offset " << read.range.start;
        }
    }
}

// Read for their ranges and styles alone, the paragraphs are those of the laid-out read and nothing
// is laid out for them; their pages are the text's own answers.
TEST_F(KVLaidOutParagraphsTest, RangesAndStylesAloneAreTheLaidOutReadsAndLayNothingOut) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        mText->InsertTextAt(KVString("more words at the start "), KVRangeSpec(0));
        const KVLaidOutParagraphs styles(*mText, KVLaidOutParagraphs::RangesAndStyles{});
        EXPECT_FALSE(TextEngine::GetParagraphExtents(mText->GetEngineRef()).front().measured)
            << "seed " << seed;
        const KVLaidOutParagraphs laidOut(*mText);
        ASSERT_EQ(laidOut.GetParagraphs().size(), styles.GetParagraphs().size()) << "seed " << seed;
        for (std::size_t i = 0; i < styles.GetParagraphs().size(); ++i) {
            const KVLaidOutParagraphs::Paragraph& paragraph = styles.GetParagraphs()[i];
            EXPECT_EQ(laidOut.GetParagraphs()[i].range, paragraph.range) << "seed " << seed;
            EXPECT_EQ(laidOut.GetParagraphs()[i].paragraphStyleID, paragraph.paragraphStyleID)
                << "seed " << seed;
            EXPECT_FALSE(paragraph.placed);
            EXPECT_EQ(laidOut.GetParagraphs()[i].page, styles.GetPageIndexAt(paragraph.range.start))
                << "seed " << seed;
        }
    }
}

TEST_F(KVLaidOutParagraphsTest, AnEmptyTextHasOneEmptyParagraph) {
    mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextSize()));
    mText->LayoutUpTo(KVPositionSpec(0));
    const KVLaidOutParagraphs paragraphs(*mText);
    ASSERT_EQ(1u, paragraphs.GetParagraphs().size());
    EXPECT_EQ(Range(0, 0), paragraphs.GetParagraphs().front().range);
    EXPECT_EQ(AskedAlone(0).height, paragraphs.GetParagraphs().front().height);
}

// The lines of the same texts, read in one walk, answer what the text's queries answer at each
// line's start: the line's range, its page and the left of the character there, over texts with
// indents, alignments, space before and words of the other direction, and after random edits.
class KVLaidOutLinesTest : public KVLaidOutParagraphsTest {
protected:
    // Some paragraphs get an alignment, indents or space before, some a Hebrew word.
    void FormatRandomly(std::mt19937& random) {
        std::uniform_int_distribution<int> pick(0, 5);
        for (int offset = 0; offset < mText->GetTextSize();) {
            if (pick(random) == 0)
                mText->InsertTextAt(KVString("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d "), KVRangeSpec(offset));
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
};

TEST_F(KVLaidOutLinesTest, EveryLineIsWhatTheTextsQueriesAnswer) {
    int paged = 0;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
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
        text +=
            "A paragraph of ordinary words that wraps over a line or two of the page, and then goes "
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

// The paragraphs of a part of the text are those the walk over the whole text gives for it: from
// the one holding the part's start to the one holding its end, each with its place on the lines.
TEST_F(KVLaidOutParagraphsTest, APartsParagraphsAreTheWholeWalksForIt) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        const KVLaidOutParagraphs whole(*mText);
        const std::vector<KVLaidOutParagraphs::Paragraph>& all = whole.GetParagraphs();
        std::uniform_int_distribution<int> offset(0, mText->GetTextSize());
        for (int part = 0; part < 8; ++part) {
            int from = offset(random);
            int to = offset(random);
            if (to < from) std::swap(from, to);
            const KVLaidOutParagraphs some(*mText, {from, to});
            std::vector<std::string> expected;
            std::vector<std::string> read;
            const auto text = [](const KVLaidOutParagraphs::Paragraph& p) {
                return std::to_string(p.range.start) + "-" + std::to_string(p.range.end) + " style " +
                       std::to_string(p.paragraphStyleID) + " height " + std::to_string(p.height) + " page " +
                       std::to_string(p.page) + " top " + std::to_string(p.top) + " bottom " +
                       std::to_string(p.bottom) + (p.placed ? " placed" : "");
            };
            for (const KVLaidOutParagraphs::Paragraph& paragraph : all)
                if (paragraph.range.end > from && paragraph.range.start <= to)
                    expected.push_back(text(paragraph));
            // The empty paragraph after a final break holds the text's end.
            if (expected.empty() || (all.back().range.start == to && expected.back() != text(all.back())))
                expected.push_back(text(all.back()));
            for (const KVLaidOutParagraphs::Paragraph& paragraph : some.GetParagraphs())
                read.push_back(text(paragraph));
            EXPECT_EQ(expected, read) << "seed " << seed << ", " << from << " to " << to;
        }
    }
}

// Made from the engine's paragraph ranges read once beforehand, the paragraphs are those of the
// walk that reads the ranges itself, also when the text was laid out in between.
TEST_F(KVLaidOutParagraphsTest, ParagraphsFromRangesReadBeforeAreTheWalksOwn) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        SetRandomText(random);
        if (seed % 2 == 0) mText->InsertTextAt(KVString("more words at the start "), KVRangeSpec(0));
        const std::vector<TextEngine::ParagraphExtent> ranges =
            TextEngine::GetParagraphRanges(mText->GetEngineRef());
        const auto text = [](const KVLaidOutParagraphs::Paragraph& p) {
            return std::to_string(p.range.start) + "-" + std::to_string(p.range.end) + " style " +
                   std::to_string(p.paragraphStyleID) + " height " + std::to_string(p.height) + " page " +
                   std::to_string(p.page) + " top " + std::to_string(p.top) + " bottom " +
                   std::to_string(p.bottom) + (p.placed ? " placed" : "");
        };
        // Laid out after the ranges were read, as a save lays out the text for its pages.
        mText->LayoutUpTo(KVPositionSpec(mText->GetTextSize()));
        const KVLaidOutParagraphs walked(*mText);
        const KVLaidOutParagraphs given(*mText, ranges);
        std::vector<std::string> own;
        for (const KVLaidOutParagraphs::Paragraph& paragraph : walked.GetParagraphs())
            own.push_back(text(paragraph));
        std::vector<std::string> fromRanges;
        for (const KVLaidOutParagraphs::Paragraph& paragraph : given.GetParagraphs())
            fromRanges.push_back(text(paragraph));
        EXPECT_EQ(own, fromRanges) << "seed " << seed;
    }
}
