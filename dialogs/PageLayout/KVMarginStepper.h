#pragma once
// KVMarginStepper: a page measurement edited in inches and stored in whole points.

#include <string>

// Holds the value in inches, steps it by an eighth of an inch between 0 and 9 inches, and reads
// it back in whole points truncated toward zero. A value set from points is kept exactly (not
// snapped to the step), so every whole point from 0 to 648 reads back as itself.
class KVMarginStepper {
public:
    static constexpr double kMinimumInches = 0.0;
    static constexpr double kMaximumInches = 9.0;
    static constexpr double kIncrementInches = 0.125;

    double GetInches() const { return mInches; }
    // Limited to the range.
    void SetInches(double inches);
    // Whole points (72 to the inch), truncated toward zero.
    int GetPoints() const;
    void SetPoints(int points);
    // Moves the value by the number of increments (negative: down), stopping at the range's ends.
    void Step(int steps);
    // The value as shown: three decimals and the inch mark, e.g. 0.694".
    std::string GetText() const;

    // The conversions the stepper uses: points = trunc(inches x 72), tolerating the rounding of
    // the division so that points / 72 x 72 gives the points again.
    static int InchesToPoints(double inches);
    static double PointsToInches(int points) { return points / 72.0; }
    static std::string FormatInches(double inches);

private:
    double mInches = 0.0;
};
