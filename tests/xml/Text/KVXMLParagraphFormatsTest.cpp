// The paragraphs, formats and style sheets a save reads in one walk of a screenplay text answer
// what the text's own queries answer paragraph by paragraph, over the reference screenplay's
// opening with seeded random paragraph formats, with and without a final break.

#include "xml/Text/KVXMLParagraphFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/xml/Document/XMLDocumentFixture.h"

namespace {

using Range = KVGenericRange<int>;

// Writes each measured value directly followed by its validity flag, so a valid left indent of 14
// comes out as "141". Two descs compare equal only if both the values and the flags agree. A field
// not printed here is not compared by the tests below.
std::string Dump(const KVParagraphDesc& desc) {
    std::ostringstream out;
    const KVStyleSheetID sheet = desc.GetStyleSheetID();
    out << sheet.GetStyleID() << "/" << sheet.GetParagraphStyleID() << "/" << sheet.IsConsistent() << " "
        << desc.GetFirstIndent() << desc.IsFirstIndentValid() << " " << desc.GetLeftIndent()
        << desc.IsLeftIndentValid() << " " << desc.GetRightIndent() << desc.IsRightIndentValid() << " "
        << desc.GetSpaceBefore() << desc.IsSpaceBeforeValid() << " " << desc.GetSpacing()
        << desc.IsSpacingValid() << " " << desc.GetLeading() << desc.IsLeadingValid() << " "
        << desc.GetAlignment() << desc.IsAlignmentValid() << " " << desc.GetNewPage()
        << desc.IsNewPageValid();
    return out.str();
}

class KVXMLParagraphFormatsTest : public xmltest::XMLDocumentFixture {};

TEST_F(KVXMLParagraphFormatsTest, EveryParagraphIsWhatTheTextsQueriesAnswer) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        // The seed is the loop counter, so the seed named in a failure message brings back the
        // same draws and the same formats.
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pick(0, 9);
        KVSPDocument& document = MakeScreenplay();
        KVSPText& text = *document.GetText();
        ScriptTesting::FillParagraphs(*document.GetScript(), ScriptTesting::ReferenceScriptParagraphs(3));
        // Even seeds end the text with a break, which leaves an empty last paragraph starting at
        // the text's length. Odd seeds end in the last paragraph's own words.
        if (seed % 2 == 0) text.InsertTextAt(KVString("\r"), KVRangeSpec(text.GetTextLength()));
        std::vector<Range> paragraphs;
        // Walks by the text's own ranges. A range ends before its break, so the next paragraph
        // starts at end + 1: in "AB\rCD" the ranges are 0 to 2 and 3 to 5, and the walk stops at
        // 5, the length. The end is tested before stepping, so no position past the text is asked
        // for.
        for (int position = 0;;) {
            const Range paragraph = text.GetRange(
                KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
            paragraphs.push_back(paragraph);
            // About three paragraphs in ten get a left indent from 0 to 63 in steps of 7. The
            // qualified call runs the base class's version. Only formats change, so the ranges
            // already collected still hold.
            if (pick(random) < 3)
                text.KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(pick(random) * 7),
                                                   KVRangeSpec(paragraph));
            if (paragraph.end >= text.GetTextLength()) break;
            position = paragraph.end + 1;
        }
        // Built after the last format is set, since the loop below compares it with what the text
        // answers now.
        const KVXMLParagraphFormats formats(text);
        for (const Range& paragraph : paragraphs) {
            const std::string at =
                "seed " + std::to_string(seed) + " paragraph at " + std::to_string(paragraph.start);
            const Range* found = formats.FindParagraphStartingAt(paragraph.start);
            ASSERT_NE(nullptr, found) << at;
            EXPECT_EQ(paragraph, *found) << at;
            ASSERT_NE(nullptr, formats.FindDesc(paragraph)) << at;
            EXPECT_EQ(Dump(text.GetParagraphDesc(KVRangeSpec(paragraph))), Dump(*formats.FindDesc(paragraph)))
                << at;
            // The style sheet is asked for at the start position alone, while the desc above is
            // asked for over the whole paragraph.
            ASSERT_NE(nullptr, formats.FindStyleSheetAtStart(paragraph)) << at;
            EXPECT_EQ(text.GetStyleSheetID(KVRangeSpec(paragraph.start)),
                      *formats.FindStyleSheetAtStart(paragraph))
                << at;
        }
        // A range that is no paragraph is not answered.
        EXPECT_EQ(nullptr, formats.FindDesc({paragraphs.front().start, paragraphs.front().end + 1}));
        // This holds because the first paragraph has words: after an empty one, start + 1 would be
        // the start of the next paragraph.
        EXPECT_EQ(nullptr, formats.FindParagraphStartingAt(paragraphs.front().start + 1));
    }
}

// The comparison with the element is asked once per kind of paragraph (format, element, lines),
// and each paragraph gets the answer the comparison gives for its own desc.
TEST_F(KVXMLParagraphFormatsTest, TheComparisonWithTheElementIsAskedOncePerKindAndAnswersEachParagraph) {
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> pick(0, 9);
        KVSPDocument& document = MakeScreenplay();
        KVSPText& text = *document.GetText();
        ScriptTesting::FillParagraphs(*document.GetScript(), ScriptTesting::ReferenceScriptParagraphs(3));
        std::vector<Range> paragraphs;
        for (int position = 0;;) {
            const Range paragraph = text.GetRange(
                KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(position)));
            paragraphs.push_back(paragraph);
            // The remainder is taken before the multiplication, so the indents are only 0, 7 or
            // 14: a draw of 8 gives 14. So few formats make paragraphs of the same kind recur,
            // which the count at the end relies on.
            if (pick(random) < 3)
                text.KVFolioText::SetParagraphDesc(KVParagraphDesc::MakeLeftIndent(pick(random) % 3 * 7),
                                                   KVRangeSpec(paragraph));
            if (paragraph.end >= text.GetTextLength()) break;
            position = paragraph.end + 1;
        }
        const KVXMLParagraphFormats formats(text);
        // Two elements and two line counts, drawn per paragraph; the answer depends on all three.
        const int elements[2] = {};
        int asked = 0;
        for (const Range& paragraph : paragraphs) {
            // Both elements hold zero, so only their addresses tell them apart.
            const int* element = &elements[pick(random) % 2];
            const int lines = pick(random) % 2;
            const std::string desc = Dump(text.GetParagraphDesc(KVRangeSpec(paragraph)));
            // The parity flips when either the element or the line count changes. With an even
            // hash, the first element and 0 lines give 1, so true; the second element and 0 lines
            // give 0, so false. An answer reused across elements or line counts alone would
            // therefore be wrong.
            const auto differs = [&](const std::string& of) {
                return (std::hash<std::string>{}(of) + (element == elements ? 1 : 0) + lines) % 2 == 1;
            };
            // The callback runs only when an answer has to be worked out, so asked counts the
            // comparisons really made.
            const bool answer = formats.DiffersFromElement(paragraph, element, lines, [&] {
                ++asked;
                return differs(Dump(*formats.FindDesc(paragraph)));
            });
            // The expected answer comes from the desc the text itself gave, not from the one
            // looked up in formats.
            EXPECT_EQ(differs(desc), answer) << "seed " << seed << " paragraph at " << paragraph.start;
        }
        // One reused answer is enough to pass; the exact number of kinds is not checked.
        EXPECT_LT(asked, static_cast<int>(paragraphs.size())) << "seed " << seed;
    }
}

}  // namespace
