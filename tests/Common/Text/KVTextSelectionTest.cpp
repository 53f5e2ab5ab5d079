// Text selections: paragraph and carriage-return questions over a plain test text.
#include "Common/Text/KVTextSelection.h"

#include <gtest/gtest.h>

#include "Common/Text/KVRangeSpec.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"
#include "tests/Common/fakes/KVRangePrinting.h"

namespace {

using Range = KVGenericRange<int>;

// Paragraphs {0,4} "One\r", {4,8} "Two\r", {8,13} "Three" (no final carriage return).
constexpr const char16_t* kText = u"One\rTwo\rThree";

TEST(KVTextSelectionTest, FromTheTextTakesItsSelection) {
    KVFakeTextInterface text(kText);
    text.SetSelection(KVRangeSpec(5, 7), false);
    const KVTextSelection selection(text);
    EXPECT_EQ(selection.range, Range(5, 7));
    EXPECT_EQ(selection.text, &text);
    EXPECT_EQ(selection.GetLength(), 2);
}

TEST(KVTextSelectionTest, ACaretAnswersNoToTheReturnQuestions) {
    KVFakeTextInterface text(kText);
    const KVTextSelection caret(text, KVRangeSpec(3));
    EXPECT_EQ(caret.GetLength(), 0);
    EXPECT_FALSE(caret.StartsWithReturn());
    EXPECT_FALSE(caret.EndsWithReturn());
}

TEST(KVTextSelectionTest, ReturnsAtEitherEndOfTheRange) {
    KVFakeTextInterface text(kText);
    const KVTextSelection selection(text, KVRangeSpec(3, 8));  // "\rTwo\r"
    EXPECT_TRUE(selection.StartsWithReturn());
    EXPECT_TRUE(selection.EndsWithReturn());
    const KVTextSelection inner(text, KVRangeSpec(4, 7));  // "Two"
    EXPECT_FALSE(inner.StartsWithReturn());
    EXPECT_FALSE(inner.EndsWithReturn());
}

TEST(KVTextSelectionTest, FirstAndLastParagraphs) {
    KVFakeTextInterface text(kText);
    const KVTextSelection selection(text, KVRangeSpec(1, 5));
    EXPECT_EQ(selection.GetFirstParagraph(), Range(0, 4));
    EXPECT_EQ(selection.GetLastParagraph(), Range(4, 8));
    EXPECT_FALSE(selection.IsInLastParagraph());
    // A range that ends just after a carriage return ends in the next paragraph.
    EXPECT_EQ(KVTextSelection(text, KVRangeSpec(0, 4)).GetLastParagraph(), Range(4, 8));
}

TEST(KVTextSelectionTest, WholeLastParagraphWithoutFinalReturn) {
    KVFakeTextInterface text(kText);
    const KVTextSelection selection(text, KVRangeSpec(8, 13));
    EXPECT_TRUE(selection.IsInLastParagraph());
    EXPECT_TRUE(selection.IsAtTextEnd());
    EXPECT_FALSE(selection.IsAtTextStart());
    EXPECT_FALSE(selection.EndsWithReturn());
}

TEST(KVTextSelectionTest, TextStartAndEnd) {
    KVFakeTextInterface text(kText);
    const KVTextSelection all(text, KVRangeSpec(0, 13));
    EXPECT_TRUE(all.IsAtTextStart());
    EXPECT_TRUE(all.IsAtTextEnd());
    EXPECT_EQ(all.GetFirstParagraph(), Range(0, 4));
    EXPECT_EQ(all.GetLastParagraph(), Range(8, 13));
}

}  // namespace
