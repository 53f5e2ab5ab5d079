#include "engine/text/detail/TETextScanner.h"

#include "engine/document/detail/TEDefaultProcs.h"
#include "tests/engine/support/TEBlockTestDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

class TextScannerTest : public BlockTestDocument {};

// Paragraphs that run over block ends, a block that holds no break, and a break that ends a block.
TEST_F(TextScannerTest, CountingBreaksAreFoundAcrossBlocks) {
    SetText(u"ab\rcdefgh\rij\r", {4, 3, 3, 3});
    TextScanner scanner(Doc());
    struct Case {
        std::int64_t offset;
        std::int64_t next;
        std::int64_t previous;
    };
    for (const Case& c : {Case{0, 2, -1}, Case{2, 2, 2}, Case{3, 9, 2}, Case{5, 9, 2}, Case{9, 9, 9},
                          Case{10, 12, 9}, Case{12, 12, 12}, Case{13, 13, 12}}) {
        EXPECT_EQ(scanner.NextCountingBreak(c.offset), c.next) << c.offset;
        EXPECT_EQ(scanner.PreviousCountingBreak(c.offset), c.previous) << c.offset;
    }
}

TEST_F(TextScannerTest, AParagraphRangeSpansTheBlocksItRunsOver) {
    SetText(u"ab\rcdefgh\rij", {4, 3, 3, 2});
    struct Case {
        std::int64_t start;
        OffsetRange expected;
    };
    for (const Case& c : {Case{0, {0, 3}}, Case{3, {3, 10}}, Case{6, {3, 10}}, Case{9, {3, 10}},
                          Case{10, {10, 12}}, Case{12, {10, 12}}}) {
        OffsetRange range{c.start, c.start};
        DefaultParagraphRange(Doc(), &range);
        EXPECT_EQ(range, c.expected) << c.start;
    }
}

// Breaks at every place of a block longer than the units compared in one step (a break in the
// first, middle and last unit of a step, and in the units past the last whole step), against a
// plain forward search.
TEST_F(TextScannerTest, TheNextBreakIsFoundAtEveryPlaceOfABlock) {
    for (std::int64_t length = 1; length <= 40; ++length) {
        for (std::int64_t at = 0; at < length; ++at) {
            std::u16string text(static_cast<std::size_t>(length), u'x');
            text[static_cast<std::size_t>(at)] = u'\r';
            if (at + 3 < length) text[static_cast<std::size_t>(at + 3)] = u'\r';
            SetText(text, {length});
            TextScanner scanner(Doc());
            for (std::int64_t from = 0; from <= length; ++from) {
                const std::size_t found = text.find(u'\r', static_cast<std::size_t>(from));
                const std::int64_t expected =
                    found == std::u16string::npos ? length : static_cast<std::int64_t>(found);
                EXPECT_EQ(scanner.NextBreakUnit(from), expected) << length << " " << at << " " << from;
            }
        }
    }
}

}  // namespace
}  // namespace TextEngine::Testing
