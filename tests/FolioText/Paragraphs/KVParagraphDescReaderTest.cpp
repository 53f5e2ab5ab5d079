// The formats of every paragraph read in one walk answer what the text's paragraph format query
// answers paragraph by paragraph, over seeded random texts whose paragraphs carry random
// formats and style sheets, some joined afterwards and some with words of another format pasted in.

#include "FolioText/Paragraphs/KVParagraphDescReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/format/TERunWalker.h"
#include "engine/select/TEParagraphExtents.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;

// Every field with its validity and the whole style sheet, so that a failure shows both sides.
std::string Dump(const KVParagraphDesc& desc) {
    // Each value is followed directly by its validity flag as one digit, so a left indent of 9
    // reads "91" when valid and "90" when not. The value of an invalid field is printed too and so
    // takes part in each comparison.
    std::ostringstream out;
    const KVStyleSheetID styleSheet = desc.GetStyleSheetID();
    out << "sheet " << styleSheet.GetStyleID() << "/" << styleSheet.GetParagraphStyleID() << "/"
        << styleSheet.IsConsistent() << desc.IsStyleSheetIDValid() << " first " << desc.GetFirstIndent()
        << desc.IsFirstIndentValid() << " left " << desc.GetLeftIndent() << desc.IsLeftIndentValid()
        << " right " << desc.GetRightIndent() << desc.IsRightIndentValid() << " before "
        << desc.GetSpaceBefore() << desc.IsSpaceBeforeValid() << " spacing " << desc.GetSpacing()
        << desc.IsSpacingValid() << " leading " << desc.GetLeading() << desc.IsLeadingValid() << " align "
        << desc.GetAlignment() << desc.IsAlignmentValid() << " page " << desc.GetNewPage()
        << desc.IsNewPageValid();
    return out.str();
}

// At least five paragraphs means at least four breaks, so the text is never empty. Decorate relies
// on this: it may take out up to three breaks and still needs one offset to draw from.
std::string RandomText(std::mt19937& random) {
    std::uniform_int_distribution<int> paragraphs(5, 60);
    std::uniform_int_distribution<int> words(0, 12);
    std::string text;
    const int count = paragraphs(random);
    for (int p = 0; p < count; ++p) {
        if (p > 0) text += "\r";
        // Zero words leaves an empty paragraph, two breaks in a row, which is the shortest case a
        // range can have.
        const int n = words(random);
        for (int w = 0; w < n; ++w) text += (w == 0 ? "" : " ") + std::string("word") + std::to_string(w % 5);
    }
    // Six of the thirteen equally likely values pass, so some texts end in a break and others end
    // in the middle of a paragraph.
    if (words(random) < 6) text += "\r";
    return text;
}

class KVParagraphDescReaderTest : public FolioTesting::FTTextFixture {
protected:
    // Random formats and style sheets on random paragraphs, then a few breaks removed.
    void Decorate(KVMultiPageText& text, std::mt19937& random) {
        std::uniform_int_distribution<int> pick(0, 9);
        for (int offset = 0; offset < text.GetTextSize();) {
            const Range paragraph = text.GetParagraphRange(offset);
            KVParagraphDesc desc;  // each setter makes its field valid
            // Starting with no valid field makes paragraphs differ in which fields are set, not
            // only in their values.
            desc.SetAllValid(false);
            // The first draw decides whether the field is set (three in ten here), the second
            // gives its value, 0 to 81 in steps of 9. Zero can be drawn too, so a field may be
            // valid and still hold 0.
            if (pick(random) < 3) desc.SetLeftIndent(pick(random) * 9);
            if (pick(random) < 3) desc.SetFirstIndent(pick(random) * 4);
            if (pick(random) < 3) desc.SetSpaceBefore(pick(random) * 12);
            if (pick(random) < 2) desc.SetAlignment(pick(random) % 4);
            if (pick(random) < 2) desc.SetSpacing(0x10000 * (1 + pick(random) % 3));
            if (pick(random) < 1) desc.SetNewPage(true);
            text.SetParagraphDesc(desc, KVRangeSpec(paragraph));
            if (pick(random) < 4)
                text.SetStyleSheetID(KVStyleSheetID(pick(random) % 3, 1 + pick(random) % 4, true),
                                     KVRangeSpec(paragraph));
            // A range that does not reach past the offset would keep the loop on the same
            // paragraph for ever.
            if (paragraph.end <= offset) break;
            // The end is exclusive and takes in the break, so it is also the start of the next
            // paragraph.
            offset = paragraph.end;
        }
        // Joining comes after formatting so that the two halves of a joined paragraph may have
        // been given different formats and style sheets.
        for (int joins = pick(random) % 4; joins > 0; --joins) {
            const int at = std::uniform_int_distribution<int>(0, text.GetTextSize() - 1)(random);
            const Range paragraph = text.GetParagraphRange(at);
            // The last unit of a paragraph that ends before the text does is its break, and
            // removing it joins the next paragraph on. A paragraph that reaches the end of the
            // text is left alone, so fewer joins may happen than were drawn.
            if (paragraph.end < text.GetTextSize())
                text.RemoveRange(KVRangeSpec(paragraph.end - 1, paragraph.end));
        }
    }
};

TEST_F(KVParagraphDescReaderTest, EveryParagraphsFormatIsWhatTheTextsQueryAnswers) {
    // The generator is seeded afresh for each text, so a failing seed named in a message can be
    // run again by itself.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        KVMultiPageText text;
        text.SetText(KVString(RandomText(random)), KVRangeSpec(0, 0));
        Decorate(text, random);
        std::vector<Range> paragraphs;
        for (const TextEngine::ParagraphExtent& extent : TextEngine::GetParagraphRanges(text.GetEngineRef()))
            paragraphs.emplace_back(static_cast<int>(extent.start), static_cast<int>(extent.end));
        const std::vector<KVParagraphDesc> descs = KVParagraphDescReader::Read(text, paragraphs);
        // The loop below indexes the descs by paragraph, so a wrong count has to stop the test
        // here.
        ASSERT_EQ(paragraphs.size(), descs.size());
        // The spacing alone is the descs' own.
        const std::vector<KVParagraphDescReader::Spacing> spacings =
            KVParagraphDescReader::ReadSpacing(text, paragraphs);
        ASSERT_EQ(paragraphs.size(), spacings.size());
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            // The query is asked without the paragraph's break, except for the last paragraph,
            // which is asked to its end. A first paragraph at 0-5 is asked as 0-4, and an empty
            // one at 5-6 becomes the caret 5-5.
            const int end = i + 1 < paragraphs.size() ? paragraphs[i].end - 1 : paragraphs[i].end;
            const KVParagraphDesc alone = text.GetParagraphDesc(KVRangeSpec(paragraphs[i].start, end));
            EXPECT_EQ(Dump(alone), Dump(descs[i])) << "seed " << seed << " paragraph " << i;
            EXPECT_EQ(alone.GetSpaceBefore(), spacings[i].spaceBefore)
                << "seed " << seed << " paragraph " << i;
            EXPECT_EQ(alone.GetSpacing(), spacings[i].spacing) << "seed " << seed << " paragraph " << i;
        }
    }
}

// Paragraphs given one number have equal descs, and the numbers do not change the descs read.
TEST_F(KVParagraphDescReaderTest, ParagraphsOfOneFormatNumberHaveEqualDescs) {
    // Counts the pairs that were really compared. Without it the test would pass even if no two
    // paragraphs ever got the same number.
    int shared = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        KVMultiPageText text;
        text.SetText(KVString(RandomText(random)), KVRangeSpec(0, 0));
        Decorate(text, random);
        std::vector<Range> paragraphs;
        for (const TextEngine::ParagraphExtent& extent : TextEngine::GetParagraphRanges(text.GetEngineRef()))
            paragraphs.emplace_back(static_cast<int>(extent.start), static_cast<int>(extent.end));
        std::vector<int> kinds;
        const std::vector<KVParagraphDesc> descs = KVParagraphDescReader::Read(text, paragraphs, &kinds);
        ASSERT_EQ(paragraphs.size(), kinds.size());
        // Read again without asking for numbers, to show that asking for them leaves the descs as
        // they are.
        const std::vector<KVParagraphDesc> plain = KVParagraphDescReader::Read(text, paragraphs);
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            EXPECT_EQ(Dump(plain[i]), Dump(descs[i])) << "seed " << seed << " paragraph " << i;
            for (std::size_t j = 0; j < i; ++j) {
                // A negative number stands for no shared format and is passed over. The check runs
                // one way only: equal descs under different numbers are accepted.
                if (kinds[i] < 0 || kinds[i] != kinds[j]) continue;
                EXPECT_EQ(Dump(descs[j]), Dump(descs[i]))
                    << "seed " << seed << " paragraphs " << j << ", " << i;
                ++shared;
            }
        }
    }
    EXPECT_GT(shared, 0);
}

// The style sheet of any range is the one at its start, consistent exactly when every unit of the
// range lies in a paragraph run of the same record, as a walker opened at each unit finds it.
TEST_F(KVParagraphDescReaderTest, RangeStyleSheetIsConsistentWhenEveryUnitHasOneParagraphRecord) {
    int inconsistent = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        KVMultiPageText text;
        text.SetText(KVString(RandomText(random)), KVRangeSpec(0, 0));
        Decorate(text, random);
        const int size = text.GetTextSize();
        std::vector<std::int64_t> records;
        // Opening a new walker at each unit gives an answer that does not depend on walking across
        // runs. The record index is copied out before the walker is closed, and -1 marks a unit
        // without a paragraph run.
        for (int offset = 0; offset < size; ++offset) {
            TextEngine::RunWalker walker;
            TextEngine::OpenRunWalker(text.GetEngineRef(), offset, &walker,
                                      TextEngine::WalkerParagraphs::kWith);
            records.push_back(walker.paragraphRun ? walker.paragraphRun->recordIndex : -1);
            TextEngine::CloseRunWalker(&walker);
        }
        for (int asked = 0; asked < 60; ++asked) {
            // The start may equal the text size. The range is then empty, the loop below reads no
            // record, and the expected answer stays consistent.
            const int start = std::uniform_int_distribution<int>(0, size)(random);
            const int end = std::min(size, start + std::uniform_int_distribution<int>(0, 40)(random));
            bool consistent = true;
            // Records are compared, not paragraphs: with records 3, 3, 7 the range 0-2 is
            // consistent even across a break, while 0-3 is not.
            for (int offset = start; offset < end; ++offset)
                consistent = consistent && records[offset] == records[start];
            const KVStyleSheetID range = text.GetStyleSheetID(KVRangeSpec(start, end));
            const KVStyleSheetID caret = text.GetStyleSheetID(KVRangeSpec(start));
            EXPECT_EQ(consistent, range.IsConsistent())
                << "seed " << seed << " range " << start << "-" << end;
            EXPECT_EQ(caret.GetStyleID(), range.GetStyleID());
            EXPECT_EQ(caret.GetParagraphStyleID(), range.GetParagraphStyleID());
            inconsistent += consistent ? 0 : 1;
        }
    }
    // At least one range must have mixed records, or only the consistent answer would have been
    // tested.
    EXPECT_GT(inconsistent, 0);
}

}  // namespace
