/*
 * Checks that MeasureFixedPitchPositions writes one more position than there are characters, from
 * 0 at the start to the full width at the end.
 */
#include "engine/port/detail/TELineCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine {
namespace {

// Without justification every position is k times the advance, whole or not.
TEST(FixedPitchPositionsTest, PositionsAreMultiplesOfTheAdvance) {
    const std::u16string text = u"INT. ROOM - DAY";
    const auto count = static_cast<std::int64_t>(text.size());
    for (const double advance : {7.0, 0.0, -7.0, 7.25, 1e10}) {
        std::vector<float> positions(text.size() + 1, -1.0f);
        MeasureFixedPitchPositions(text.data(), count, advance, 0, positions.data());
        // The product is formed in double and rounded to float once, so exact equality holds even
        // for 1e10; with 7.25, position 3 is 21.75.
        for (std::int64_t k = 0; k <= count; ++k)
            EXPECT_EQ(positions[k], static_cast<float>(static_cast<double>(k) * advance))
                << advance << " at " << k;
    }
}

TEST(FixedPitchPositionsTest, ARunOfNoCharactersHasOnlyItsStart) {
    float positions[2] = {-1.0f, -1.0f};
    // The text is not empty but the count is 0, so one position is written and the -1 after it
    // must survive.
    MeasureFixedPitchPositions(u"x", 0, 7, 0, positions);
    EXPECT_EQ(positions[0], 0.0f);
    EXPECT_EQ(positions[1], -1.0f);
}

}  // namespace
}  // namespace TextEngine
