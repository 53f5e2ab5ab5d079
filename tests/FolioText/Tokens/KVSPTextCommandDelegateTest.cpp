/*
 * Checks how a stored text range follows edits made to the text. The table drives the static
 * AdjustRange directly, and a later test sends changes through TextChanged to see them reach the
 * delegate's pending range.
 */
#include <gtest/gtest.h>

#include <climits>

#include "FolioText/Tokens/KVSPTextCommandDelegate.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"

namespace {

using Range = KVGenericRange<int>;

// A positive delta inserts that many characters at position; a negative one deletes them from
// position onward. Deleting 5 at 8 removes 8 to 13, so {10, 20} loses its first three characters
// and becomes {8, 15}.
struct AdjustCase {
    Range given;
    int position;
    int delta;
    Range expected;
};

class KVSPTextCommandDelegateAdjustTest : public ::testing::TestWithParam<AdjustCase> {};

TEST_P(KVSPTextCommandDelegateAdjustTest, KeepsTheRangeOverTheSameText) {
    const AdjustCase& change = GetParam();
    EXPECT_EQ(KVSPTextCommandDelegate::AdjustRange(change.given, change.position, change.delta),
              change.expected);
}

// Inserted text joins the range only when it lands strictly inside: at the start it pushes the
// range along, at the end it leaves it alone. The last row expects two's complement wrapping,
// INT_MAX - 1 plus 5 giving INT_MIN + 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, KVSPTextCommandDelegateAdjustTest,
    ::testing::Values(AdjustCase{{10, 20}, 20, 5, {10, 20}},   // insertion at the end
                      AdjustCase{{10, 20}, 15, 5, {10, 25}},   // inside
                      AdjustCase{{10, 20}, 10, 5, {15, 25}},   // at the start
                      AdjustCase{{10, 20}, 25, 5, {10, 20}},   // after
                      AdjustCase{{10, 10}, 10, 3, {13, 13}},   // at an empty range
                      AdjustCase{{INT_MAX, 0}, 4, 3, {3, 3}},  // into the unresolved range
                      AdjustCase{{10, 20}, 12, -5, {10, 15}},  // deletion inside
                      AdjustCase{{10, 20}, 8, -5, {8, 15}},    // over the start
                      AdjustCase{{10, 20}, 18, -5, {10, 18}},  // over the end
                      AdjustCase{{10, 20}, 2, -5, {5, 15}},    // before
                      AdjustCase{{10, 20}, 5, -25, {5, 5}},    // over the whole range
                      AdjustCase{{10, 20}, 25, -5, {10, 20}},  // after
                      AdjustCase{{10, 20}, 10, 0, {10, 20}},   // no change
                      AdjustCase{{INT_MAX - 1, INT_MAX}, 0, 5, {INT_MIN + 3, INT_MIN + 4}}));  // wraps

// An unresolved range has to survive a change as it is, though AdjustRange alone would turn
// {INT_MAX, 0} into a real range. Once set to {10, 20}, the range shrinks to {10, 15} when 5
// characters go at 12.
TEST(KVSPTextCommandDelegateTest, TheTextsChangesMoveOnlyAResolvedPendingRange) {
    FolioTesting::FTFakeCommandDelegate delegate;
    FolioTesting::FTFakeCommandTarget text(&delegate);
    delegate.TextChanged(text, 0, 5);
    EXPECT_TRUE(delegate.GetPendingRange()->IsUnresolved());
    delegate.SetPendingRange({10, 20});
    delegate.TextChanged(text, 12, -5);
    EXPECT_EQ(*delegate.GetPendingRange(), (Range{10, 15}));
}

TEST(KVSPTextCommandDelegateTest, TheBaseChecksSpellingAsTyped) {
    FolioTesting::FTFakeCommandDelegate delegate;
    EXPECT_TRUE(delegate.AllowsAutoSpellCheck());
}

}  // namespace
