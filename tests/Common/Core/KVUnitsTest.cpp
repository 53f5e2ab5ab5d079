// Screen units at a resolution fed through the replaceable source, and the rounding rule.
#include "Common/Core/KVUnits.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>

#include "Common/Core/KVMath.h"

namespace {

// A screen of a fixed resolution.
class FixedResolution : public KVScreenResolutionSource {
public:
    // The resolution is fixed at construction, so a test that needs another one installs a new
    // source.
    explicit FixedResolution(float dpi) : mDpi(dpi) {}
    float GetScreenResolution() const override { return mDpi; }

private:
    float mDpi;
};

class KVUnitsTest : public ::testing::Test {
protected:
    // The source is shared by the whole process, so a resolution left installed would reach the
    // tests that run later.
    void TearDown() override { KVScreenResolutionSource::Reset(); }
    // Replaces the installed source and hands over its ownership; a test may call it repeatedly,
    // and the last call counts.
    void UseResolution(float dpi) {
        KVScreenResolutionSource::SetInstance(std::make_unique<FixedResolution>(dpi));
    }
};

TEST_F(KVUnitsTest, DefaultSourceAnswers72) {
    KVScreenResolutionSource::Reset();
    EXPECT_FLOAT_EQ(KVUnits::GetEffectiveResolution(0), 72.0f);
    EXPECT_FLOAT_EQ(KVUnits::PointsToPixels(100, 0), 100.0f);
    EXPECT_FLOAT_EQ(KVUnits::PixelsToPoints(100, 0), 100.0f);
    EXPECT_EQ(KVUnits::ScaleForScreen(10), 10);
}

TEST_F(KVUnitsTest, MinimumResolutionWinsOnlyWhenHigher) {
    UseResolution(72.0f);
    // The minimum of 144 beats the screen's 72, so 72 points become 72 * 144 / 72 = 144 pixels.
    EXPECT_FLOAT_EQ(KVUnits::PointsToPixels(72, 144), 144.0f);
    EXPECT_FLOAT_EQ(KVUnits::PixelsToPoints(144, 144), 72.0f);
    EXPECT_FLOAT_EQ(KVUnits::PointsToPixels(1000, 96), 1000.0f * 96.0f / 72.0f);
    UseResolution(110.0f);
    EXPECT_FLOAT_EQ(KVUnits::GetEffectiveResolution(96), 110.0f);
    EXPECT_FLOAT_EQ(KVUnits::GetEffectiveResolution(0), 110.0f);
    EXPECT_FLOAT_EQ(KVUnits::PointsToPixels(72, 96), 110.0f);
    EXPECT_FLOAT_EQ(KVUnits::PixelsToPoints(110, -5), 72.0f);  // a negative minimum is none
}

struct ScaleCase {
    float dpi;
    int value;
    int scaled;
};

// Below 126 dpi values pass unchanged. From there the table fits a factor of dpi / 100 cut toward
// zero: 10 at 126 is 12.6 and gives 12, -7 at 150 is -10.5 and gives -10. The INT_MAX / 2 row
// needs more than single precision, which would turn 1073741823 into 1073741824.
TEST_F(KVUnitsTest, ScaleForScreenFrom126Dpi) {
    const ScaleCase cases[] = {
        {72.0f, 10, 10},    {125.9f, 10, 10},  {126.0f, 10, 12}, {150.0f, 10, 15},
        {150.0f, -10, -15}, {150.0f, -7, -10}, {144.0f, 7, 10},  {200.0f, INT_MAX / 2, INT_MAX / 2 * 2},
        {120.0f, 10, 10},
    };
    for (const ScaleCase& c : cases) {
        UseResolution(c.dpi);
        EXPECT_EQ(KVUnits::ScaleForScreen(c.value), c.scaled) << c.value << " at " << c.dpi << " dpi";
    }
}

struct RoundCase {
    double x;
    int rounded;
};

// An exact half goes up, so -2.5 gives -2 while -2.6 gives -3. Values beyond the int range stop at
// its limits and NaN gives 0.
TEST(KVMathTest, RoundSendsHalvesTowardPositiveInfinity) {
    const RoundCase cases[] = {
        {2.5, 3},   {-2.5, -2}, {-2.6, -3}, {-0.5, 0},  {0.49999, 0},    {-1.5, -1},       {1.4, 1},
        {-1.4, -1}, {0.0, 0},   {7.0, 7},   {-7.0, -7}, {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0},
    };
    for (const RoundCase& c : cases) EXPECT_EQ(KVMath::Round(c.x), c.rounded) << c.x;
}

}  // namespace
