// Interactive areas of board items: which kinds take the focus, and focus moves that wrap round.
#include "Common/Notify/KVDisplayData.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>

namespace {

struct KindCase {
    std::int32_t kind;
    bool focusable;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter when a case fails; without it the struct would be shown as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "kind " << c.kind;
}

class KVAttributeAreaKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(KVAttributeAreaKindTest, OnlyKindsOneAndTwoTakeTheFocus) {
    // The index 7 differs from the kinds tested, so swapping the two fields would be noticed.
    const KVDisplayData area{GetParam().kind, 7};
    EXPECT_EQ(area.CanTakeFocus(), GetParam().focusable);
    EXPECT_EQ(area.GetAreaIndex(), 7);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KVAttributeAreaKindTest,
                         ::testing::Values(KindCase{0, false}, KindCase{1, true}, KindCase{2, true},
                                           KindCase{3, false}, KindCase{-1, false}));

// Areas 0 (kind 1), 1 (kind 0), 2 (kind 2), 5 (kind 3), 6 (kind 1).
KVDisplayDataTable MakeAreas() {
    KVDisplayDataTable areas;
    for (const KVDisplayData& area : {KVDisplayData{1, 0}, KVDisplayData{0, 1}, KVDisplayData{2, 2},
                                      KVDisplayData{3, 5}, KVDisplayData{1, 6}}) {
        // The table is keyed by each area's own index. The gap at 3 and 4 means a search has to
        // follow the keys that exist and cannot simply add one.
        areas[area.index] = area;
    }
    return areas;
}

struct FocusCase {
    // Empty when no area has the focus yet.
    std::optional<std::int32_t> current;
    KVFocusDirection direction;
    std::int32_t next;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << (c.current ? std::to_string(*c.current) : std::string("none"))
        << (c.direction == KVFocusDirection::kForward ? " forward" : " backward");
}

class KVAttributeFocusTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(KVAttributeFocusTest, SkipsOtherKindsAndWrapsRound) {
    EXPECT_EQ(KVFindNextFocusArea(MakeAreas(), GetParam().current, GetParam().direction),
              std::optional<std::int32_t>(GetParam().next));
}

// Only 0, 2 and 6 can take the focus. Forward from 2 passes 5, which is kind 3, and lands on 6;
// forward from 6 wraps to 0. The start need not be focusable (1 gives 2) or even present (9 lies
// past the end and gives 0). With no start, forward takes the first focusable area and backward
// the last.
INSTANTIATE_TEST_SUITE_P(Moves, KVAttributeFocusTest,
                         ::testing::Values(FocusCase{0, KVFocusDirection::kForward, 2},
                                           FocusCase{2, KVFocusDirection::kForward, 6},
                                           FocusCase{6, KVFocusDirection::kForward, 0},
                                           FocusCase{0, KVFocusDirection::kBackward, 6},
                                           FocusCase{6, KVFocusDirection::kBackward, 2},
                                           FocusCase{1, KVFocusDirection::kForward, 2},
                                           FocusCase{std::nullopt, KVFocusDirection::kForward, 0},
                                           FocusCase{std::nullopt, KVFocusDirection::kBackward, 6},
                                           FocusCase{9, KVFocusDirection::kForward, 0}));

// The instantiated suite above is named Moves/KVAttributeFocusTest, so this plain test can use the
// bare name without mixing two fixtures in one suite.
TEST(KVAttributeFocusTest, TheOnlyFocusableAreaKeepsTheFocus) {
    const KVDisplayDataTable areas{{3, KVDisplayData{2, 3}}, {4, KVDisplayData{0, 4}}};
    // The search has to go all the way round and consider the starting area last, or it would
    // report none here.
    EXPECT_EQ(KVFindNextFocusArea(areas, 3, KVFocusDirection::kForward), std::optional<std::int32_t>(3));
    EXPECT_EQ(KVFindNextFocusArea(areas, 3, KVFocusDirection::kBackward), std::optional<std::int32_t>(3));
}

TEST(KVAttributeFocusTest, NoFocusableAreaGivesNone) {
    const KVDisplayDataTable areas{{0, KVDisplayData{0, 0}}, {1, KVDisplayData{4, 1}}};
    // The current area is not handed back as a fallback when it cannot take the focus itself.
    EXPECT_EQ(KVFindNextFocusArea(areas, 0, KVFocusDirection::kForward), std::nullopt);
    EXPECT_EQ(KVFindNextFocusArea({}, std::nullopt, KVFocusDirection::kBackward), std::nullopt);
}

}  // namespace
