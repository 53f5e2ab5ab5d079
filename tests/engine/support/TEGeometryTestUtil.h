#pragma once
// Printing of engine geometry records in test failures, and the address of a literal record for
// the calls that take records by pointer.

#include "engine/core/TEGeometry.h"

#include <ostream>

namespace TextEngine {

inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}

inline void PrintTo(const Point& p, std::ostream* os) {
    *os << "{v " << p.v << ", h " << p.h << "}";
}

inline void PrintTo(const ShortRect& r, std::ostream* os) {
    *os << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}

namespace Testing {

// Valid until the end of the full expression that holds the call.
template <class T>
const T* Ptr(const T& value) {
    return &value;
}

}  // namespace Testing
}  // namespace TextEngine
