#pragma once
// Conversions between inches, points (72 per inch) and twips (20 per point). Inches to points
// round halves toward positive infinity; twips to points divide as integers. Rectangles convert
// their edges, so adjacent rectangles stay adjacent.

#include "Common/Graphics/KVGeometry.h"

namespace KVUnitConversion {

double PointsToInches(int points);
// A point or size in points to inches.
KVGenericPoint<double> PointToInchPoint(KVGenericPoint<int> point);
KVGenericRect<double> PointRectToInchRect(KVGenericRect<int> rect);

int InchesToPoints(double inches);
// A point or size in inches to points.
KVGenericPoint<int> InchPointToPoint(KVGenericPoint<double> point);
KVGenericRect<int> InchRectToPointRect(KVGenericRect<double> rect);

int PointsToTwips(int points);
KVGenericRect<int> PointRectToTwipsRect(KVGenericRect<int> rect);
int TwipsToPoints(int twips);
KVGenericRect<int> TwipsRectToPointRect(KVGenericRect<int> rect);

}  // namespace KVUnitConversion
