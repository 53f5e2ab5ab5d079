#pragma once
// The shape operations written the plain way, every step scanning every component: the record
// lists they give are what the engine's shape operations must give, however they search.
// A shape here is its record list (record 0 the bounds), as the shape's memory holds it.

#include "engine/core/TEGeometry.h"

#include <vector>

namespace TextEngine::Testing::Reference {

using Records = std::vector<Rect>;

// The records of a new, empty shape: two zero records.
Records EmptyShape();

void AddRect(Records& shape, const Rect& rect);                       // AddRectToShape
void Normalize(Records& shape);                                       // NormalizeShape
void UnionRect(Records& shape, const Rect& rect);                     // UnionRectWithShape
Records Subtract(const Records& subtrahend, const Records& minuend);  // SubtractShape
bool Intersect(const Records& a, const Records& b, Records* out);     // IntersectShapes
void Inset(Records& shape, std::int64_t h, std::int64_t v);           // InsetShape
// The rectangles added one after another to a new working list without sorting (as the set
// operations collect their pieces), then normalised.
Records AddAllThenNormalize(const std::vector<Rect>& rects);

}  // namespace TextEngine::Testing::Reference
