/*
 * Converts lengths, positions and rectangles between inches, points and twips by arithmetic alone,
 * with no state kept between calls. Conversions that can lose a fraction go through Round or
 * integer division. For those, a rectangle's size is the difference of its converted edges and not
 * its converted size.
 */
#include "Common/Core/KVUnitConversion.h"

#include "Common/Core/KVMath.h"

namespace {

// Halves toward positive infinity, clamped to the int range.
int Round(double value) {
    return KVMath::Round(value);
}

double ToInches(int points) {
    return points / 72.0;
}

}  // namespace

namespace KVUnitConversion {

double PointsToInches(int points) {
    return ToInches(points);
}

KVGenericPoint<double> PointToInchPoint(KVGenericPoint<int> point) {
    return {ToInches(point.x), ToInches(point.y)};
}

KVGenericRect<double> PointRectToInchRect(KVGenericRect<int> rect) {
    const double left = ToInches(rect.x);
    const double top = ToInches(rect.y);
    return {left, top, ToInches(rect.x + rect.width) - left, ToInches(rect.y + rect.height) - top};
}

int InchesToPoints(double inches) {
    return Round(inches * 72.0);
}

KVGenericPoint<int> InchPointToPoint(KVGenericPoint<double> point) {
    return {Round(point.x * 72.0), Round(point.y * 72.0)};
}

KVGenericRect<int> InchRectToPointRect(KVGenericRect<double> rect) {
    const int left = Round(rect.x * 72.0);
    const int top = Round(rect.y * 72.0);
    // With x and width both worth 10.4 points, left is 10 and the right edge 20.8 rounds to 21, so
    // the width is 11; rounding the width alone would give 10 and leave a gap before a neighbour
    // starting at 21.
    return {left, top, Round((rect.x + rect.width) * 72.0) - left,
            Round((rect.y + rect.height) * 72.0) - top};
}

int PointsToTwips(int points) {
    return points * 20;
}

KVGenericRect<int> PointRectToTwipsRect(KVGenericRect<int> rect) {
    // Multiplying by 20 is exact, so the size can be scaled directly.
    return {rect.x * 20, rect.y * 20, rect.width * 20, rect.height * 20};
}

int TwipsToPoints(int twips) {
    // Truncates toward zero: 39 gives 1 and -39 gives -1.
    return twips / 20;
}

KVGenericRect<int> TwipsRectToPointRect(KVGenericRect<int> rect) {
    const int left = rect.x / 20;
    const int top = rect.y / 20;
    return {left, top, (rect.x + rect.width) / 20 - left, (rect.y + rect.height) / 20 - top};
}

}  // namespace KVUnitConversion
