#include "dialogs/PageLayout/KVMarginStepper.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Far below a point's 1/72 inch, far above the error of a division and a multiplication.
constexpr double kRoundingSlack = 1e-7;

}  // namespace

void KVMarginStepper::SetInches(double inches) {
    mInches = std::clamp(inches, kMinimumInches, kMaximumInches);
}

int KVMarginStepper::GetPoints() const {
    return InchesToPoints(mInches);
}

void KVMarginStepper::SetPoints(int points) {
    SetInches(PointsToInches(points));
}

void KVMarginStepper::Step(int steps) {
    SetInches(mInches + steps * kIncrementInches);
}

std::string KVMarginStepper::GetText() const {
    return FormatInches(mInches);
}

int KVMarginStepper::InchesToPoints(double inches) {
    const double points = inches * 72.0;
    return static_cast<int>(points < 0 ? std::ceil(points - kRoundingSlack)
                                       : std::floor(points + kRoundingSlack));
}

std::string KVMarginStepper::FormatInches(double inches) {
    // Whatever the process locale: the decimal point is ".".
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, inches, std::chars_format::fixed, 3).ptr;
    return std::string(text, end) + '"';
}
