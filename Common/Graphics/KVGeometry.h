#pragma once
// Integer geometry in points (1/72 inch), y growing downward.
// A point is {x, y} and also serves as a size {width, height}; a rectangle is {x, y, width, height}.

#include <algorithm>
#include <cstdint>
#include <type_traits>

template <class T>
struct KVGenericPoint {
    T x{};
    T y{};
    constexpr KVGenericPoint() = default;
    constexpr KVGenericPoint(T px, T py) : x(px), y(py) {}
    friend constexpr bool operator==(const KVGenericPoint&, const KVGenericPoint&) = default;
};

template <class T>
struct KVGenericDimension {
    T width{};
    T height{};
    constexpr KVGenericDimension() = default;
    constexpr KVGenericDimension(T w, T h) : width(w), height(h) {}
    friend constexpr bool operator==(const KVGenericDimension&, const KVGenericDimension&) = default;
};

template <class T>
struct KVGenericRect {
    T x{};
    T y{};
    T width{};
    T height{};
    constexpr KVGenericRect() = default;
    constexpr KVGenericRect(T px, T py, T w, T h) : x(px), y(py), width(w), height(h) {}
    constexpr T Left() const { return x; }
    constexpr T Top() const { return y; }
    constexpr T Right() const { return x + width; }
    constexpr T Bottom() const { return y + height; }

    // No area: the width or the height is not positive (a NaN size counts as empty too).
    constexpr bool IsEmpty() const { return !(width > 0 && height > 0); }
    // The area both rectangles cover; the zero rectangle when they share none. Whole-number edges
    // are compared in 64 bits, so rectangles that reach past the coordinate range meet as drawn.
    constexpr KVGenericRect Intersection(const KVGenericRect& other) const {
        using Edge = std::conditional_t<std::is_integral_v<T>, std::int64_t, T>;
        const Edge left = std::max<Edge>(x, other.x);
        const Edge top = std::max<Edge>(y, other.y);
        const Edge right = std::min<Edge>(Edge{x} + width, Edge{other.x} + other.width);
        const Edge bottom = std::min<Edge>(Edge{y} + height, Edge{other.y} + other.height);
        if (!(right > left && bottom > top)) return {};
        return {static_cast<T>(left), static_cast<T>(top), static_cast<T>(right - left),
                static_cast<T>(bottom - top)};
    }
    // Whether the rectangles share some area.
    constexpr bool Intersects(const KVGenericRect& other) const { return !Intersection(other).IsEmpty(); }
    // Whether inner lies within this rectangle (edges may coincide).
    constexpr bool Contains(const KVGenericRect& inner) const {
        return inner.x >= x && inner.y >= y && inner.Right() <= Right() && inner.Bottom() <= Bottom();
    }

    friend constexpr bool operator==(const KVGenericRect&, const KVGenericRect&) = default;
};
