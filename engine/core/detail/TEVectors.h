#pragma once
// 128-bit vectors as the compiler's vector extensions give them (eight 16-bit units, four 32-bit
// whole numbers, four floats), for the loops that pass over every character of a text: its
// measuring and the walk over a line's characters. Loads and stores need no alignment.

#include <cstdint>
#include <cstring>

namespace TextEngine::detail {

using Units8 = std::uint16_t __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));
using Floats4 = float __attribute__((vector_size(16)));

template <typename Vector, typename Element>
Vector LoadVector(const Element* from) {
    static_assert(sizeof(Vector) % sizeof(Element) == 0);
    Vector vector;
    std::memcpy(&vector, from, sizeof vector);
    return vector;
}

template <typename Vector, typename Element>
void StoreVector(Element* to, const Vector& vector) {
    static_assert(sizeof(Vector) % sizeof(Element) == 0);
    std::memcpy(to, &vector, sizeof vector);
}

// Whether any lane of a vector is nonzero.
template <typename Vector>
bool AnyLane(const Vector& vector) {
    std::uint64_t halves[2];
    static_assert(sizeof halves == sizeof(Vector));
    std::memcpy(halves, &vector, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace TextEngine::detail
