#pragma once
// Integer geometry in points (1/72 inch), y growing downward.
// A point is {x, y} and also serves as a size {width, height}; a rectangle is {x, y, width, height}.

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
    friend constexpr bool operator==(const KVGenericRect&, const KVGenericRect&) = default;
};
