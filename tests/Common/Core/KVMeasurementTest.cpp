/*
 * Pins how lengths are read from text, held in inches, written out and converted to points and
 * twips. The tables give units as bare numbers: 0 is inches, 1 centimeters, 2 millimeters and 3
 * points, and an unknown number is treated as inches. Parse reports a bad text through IsValid and
 * a length of 0, not by an exception. The conversion tests fix the rounding, which differs between
 * inches and twips, and derive a rectangle's size from its converted edges.
 */
#include "Common/Core/KVMeasurement.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <string>

#include "Common/Core/KVUnitConversion.h"

namespace {

struct ParseCase {
    const char* text;
    // Used when the text has no suffix of its own; a suffix in the text wins over it.
    std::int32_t defaultUnit;
    bool valid;
    double inches;
    std::int32_t unit;  // checked only when valid
};

TEST(KVMeasurementTest, Parse) {
    // "36 Pt." is 36 / 72 = 0.5 inches: case and a final dot do not matter. A bare "3" with
    // default unit 2 is 3 / 25.4 inches. An unknown suffix such as "ft" makes the text invalid
    // instead of falling back to the default unit, but words after a known suffix are ignored.
    const ParseCase cases[] = {
        {"2.54 cm", 0, true, 1.0, 1},
        {"72pt", 0, true, 1.0, 3},
        {"3", 2, true, 3 / 25.4, 2},
        {"3", 0, true, 3.0, 0},
        {"3", 3, true, 3 / 72.0, 3},
        {"  1.5 in", 3, true, 1.5, 0},
        {"2 INCHES", 3, true, 2.0, 0},
        {"2 inch", 3, true, 2.0, 0},
        {"2\"", 3, true, 2.0, 0},
        {"25.4mm", 0, true, 1.0, 2},
        {"36 Pt.", 0, true, 0.5, 3},
        {"144 pts", 0, true, 2.0, 3},
        {"-1 in", 0, true, -1.0, 0},
        {"+.5 in", 0, true, 0.5, 0},
        {"3", 7, true, 3.0, 7},  // an unknown default unit leaves the number as it is
        {"1 in extra words", 3, true, 1.0, 0},
        {"3 ft", 0, false, 0.0, 0},
        {"abc", 0, false, 0.0, 0},
        {"", 0, false, 0.0, 0},
        {"cm 3", 0, false, 0.0, 0},
        {"inf in", 0, false, 0.0, 0},  // not a length
        {"nan", 0, false, 0.0, 0},
        {"1e999 in", 0, false, 0.0, 0},
        {"--1 in", 0, false, 0.0, 0},
        {"123456789012345cm", 0, true, 123456789012345.0, 0},  // the suffix lies beyond 15 chars
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.text);
        KVMeasurement m;
        const double result = m.Parse(c.text, c.defaultUnit);
        EXPECT_EQ(m.IsValid(), c.valid);
        EXPECT_NEAR(result, c.inches, 1e-12);
        // After a refused text the object itself holds 0 as well, not just the returned value.
        EXPECT_NEAR(m.GetInches(), c.inches, 1e-12);
        if (c.valid) {
            EXPECT_EQ(m.GetUnit(), c.unit);
        }
    }
}

TEST(KVMeasurementTest, ParseAfterAFailureStartsValidAgain) {
    // One object is used for both calls, so the failed flag of the first must be cleared by the
    // second.
    KVMeasurement m;
    m.Parse("abc", 0);
    EXPECT_FALSE(m.IsValid());
    m.Parse("1 cm", 0);
    EXPECT_TRUE(m.IsValid());
}

TEST(KVMeasurementTest, FormatOneInch) {
    // Each unit has its own number of decimals: 25.4 is cut to "25 mm", 2.54 to "2.5 cm", and
    // inches show three places. Unit 9 is unknown and is written as inches.
    const KVMeasurement inch(KVMeasurement::kInches, 1.0);
    EXPECT_EQ(inch.Format(KVMeasurement::kPoints), "72 pt");
    EXPECT_EQ(inch.Format(KVMeasurement::kMillimeters), "25 mm");
    EXPECT_EQ(inch.Format(KVMeasurement::kCentimeters), "2.5 cm");
    EXPECT_EQ(inch.Format(KVMeasurement::kInches), "1.000\"");
    EXPECT_EQ(inch.Format(9), "1.000\"");
}

TEST(KVMeasurementTest, ConstructorConvertsToInchesAndKeepsUnitInches) {
    struct Case {
        std::int32_t unit;
        double value;
        double inches;
    };
    // The unit says how to read the value and is not kept: 25.4 with unit 2 becomes 1.0 inch, and
    // GetUnit answers 0.
    const Case cases[] = {{1, 2.54, 1.0}, {2, 25.4, 1.0}, {3, 72.0, 1.0}, {0, 2.0, 2.0}, {5, 2.0, 2.0}};
    for (const Case& c : cases) {
        const KVMeasurement m(c.unit, c.value);
        EXPECT_NEAR(m.GetInches(), c.inches, 1e-12);
        EXPECT_EQ(m.GetUnit(), 0);
        EXPECT_TRUE(m.IsValid());
    }
}

TEST(KVMeasurementTest, UnitAccessorsAndArithmetic) {
    KVMeasurement m;
    m.SetPoints(36);
    EXPECT_DOUBLE_EQ(m.GetInches(), 0.5);
    m.SetCentimeters(5.08);
    EXPECT_DOUBLE_EQ(m.GetInches(), 2.0);
    m.SetMillimeters(12.7);
    EXPECT_DOUBLE_EQ(m.GetInches(), 0.5);
    EXPECT_DOUBLE_EQ(m.GetPoints(), 36.0);
    EXPECT_DOUBLE_EQ(m.GetMillimeters(), 12.7);
    EXPECT_DOUBLE_EQ(m.GetCentimeters(), 1.27);
    m += KVMeasurement(0, 1.0);
    EXPECT_DOUBLE_EQ(m.GetInches(), 1.5);
    // 1.5 - 2.0 gives -0.5: a negative length is kept, not clamped to 0.
    m -= KVMeasurement(0, 2.0);
    EXPECT_DOUBLE_EQ(m.GetInches(), -0.5);
    EXPECT_DOUBLE_EQ((-m).GetInches(), 0.5);
}

// Regression: numbers followed the process locale, so "2.54 cm" failed under a comma locale.
TEST(KVMeasurementTest, NumbersIgnoreTheProcessLocale) {
    // The same locale has different names on different systems. For one that is not installed,
    // setlocale answers null and leaves the current locale as it was.
    const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
    const char* chosen = nullptr;
    for (const char* name : locales) {
        if (std::setlocale(LC_ALL, name)) {
            chosen = name;
            break;
        }
    }
    if (!chosen) GTEST_SKIP() << "no comma-decimal locale installed";
    KVMeasurement m;
    m.Parse("2.54 cm", 0);
    const std::string formatted = KVMeasurement(0, 1.0).Format(KVMeasurement::kCentimeters);
    // The locale belongs to the whole process, so it is put back before the checks, and both
    // results were taken while the comma locale was in force.
    std::setlocale(LC_ALL, "C");
    EXPECT_TRUE(m.IsValid());
    EXPECT_NEAR(m.GetInches(), 1.0, 1e-12);
    EXPECT_EQ(formatted, "2.5 cm");
}

TEST(KVUnitConversionTest, InchesToPointsRoundsHalvesUp) {
    // The rule is floor(points + 0.5). For -0.5 that is floor(0) = 0, for -1.5 it is floor(-1) =
    // -1, and for -1.6 it is floor(-1.1) = -2.
    EXPECT_EQ(KVUnitConversion::InchesToPoints(-0.5 / 72), 0);
    EXPECT_EQ(KVUnitConversion::InchesToPoints(0.5 / 72), 1);
    EXPECT_EQ(KVUnitConversion::InchesToPoints(-1.5 / 72), -1);
    EXPECT_EQ(KVUnitConversion::InchesToPoints(-1.6 / 72), -2);
    EXPECT_EQ(KVUnitConversion::InchesToPoints(8.5), 612);
    EXPECT_EQ(KVUnitConversion::InchesToPoints(1e300), 2147483647);  // clamped, not undefined
    // A NaN has no integer value and converting it directly is undefined, so it needs an answer of
    // its own.
    EXPECT_EQ(KVUnitConversion::InchesToPoints(std::nan("")), 0);
}

TEST(KVUnitConversionTest, PointsAndInches) {
    EXPECT_DOUBLE_EQ(KVUnitConversion::PointsToInches(36), 0.5);
    EXPECT_EQ(KVUnitConversion::PointToInchPoint({72, 36}), (KVGenericPoint<double>{1.0, 0.5}));
    EXPECT_EQ(KVUnitConversion::InchPointToPoint({1.0, 0.5 / 72}), (KVGenericPoint<int>{72, 1}));
    const KVGenericRect<double> inches = KVUnitConversion::PointRectToInchRect({72, 144, 36, 72});
    EXPECT_EQ(inches, (KVGenericRect<double>{1.0, 2.0, 0.5, 1.0}));
}

TEST(KVUnitConversionTest, InchRectConvertsItsEdges) {
    // Width and height come from the rounded edges, so adjacent rectangles stay adjacent.
    const double x = 0.5 / 72;  // left edge rounds up to 1
    // The right edge is 72.5 points and rounds up to 73; less the left edge at 1, this leaves a
    // width of 72.
    const KVGenericRect<int> r = KVUnitConversion::InchRectToPointRect({x, 0.0, 1.0, 1.0});
    EXPECT_EQ(r, (KVGenericRect<int>{1, 0, 72, 72}));
    // The edges are 0.2 and 0.8 points, which round to 0 and 1, hence a width of 1.
    const KVGenericRect<int> r2 = KVUnitConversion::InchRectToPointRect({0.2 / 72, 0, 0.6 / 72, 1});
    EXPECT_EQ(r2, (KVGenericRect<int>{0, 0, 1, 72}));
}

TEST(KVUnitConversionTest, Twips) {
    EXPECT_EQ(KVUnitConversion::PointsToTwips(12), 240);
    // 250 / 20 is 12.5 and gives 12: twips are cut towards zero, unlike inches, whose halves round
    // up.
    EXPECT_EQ(KVUnitConversion::TwipsToPoints(250), 12);
    EXPECT_EQ(KVUnitConversion::TwipsToPoints(-30), -1);  // integer division
    // Going to twips multiplies by 20 and loses nothing, so position and size can be converted one
    // by one.
    EXPECT_EQ(KVUnitConversion::PointRectToTwipsRect({1, 2, 3, 4}), (KVGenericRect<int>{20, 40, 60, 80}));
    // Edges: 30/20 = 1, (30 + 30)/20 = 3, so the width is 2.
    EXPECT_EQ(KVUnitConversion::TwipsRectToPointRect({30, 10, 30, 50}), (KVGenericRect<int>{1, 0, 2, 3}));
}

}  // namespace
