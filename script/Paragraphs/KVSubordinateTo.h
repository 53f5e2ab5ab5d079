#pragma once
// KVSubordinateTo: the link of a paragraph or a board item to what it hangs under.

// A value record: the kind of thing linked to (-1 none, 0 navigator, 1 page goal, 2 beat, 3 scene,
// 4 structure point), its number (a page goal's page, -1.0 when unset) and the order among the
// things linked to the same one. Copied by value.
class KVSubordinateTo {
public:
    static constexpr int kNone = -1;
    static constexpr int kNavigator = 0;
    static constexpr int kPageGoal = 1;
    static constexpr int kBeat = 2;
    static constexpr int kScene = 3;
    static constexpr int kStructurePoint = 4;

    KVSubordinateTo() = default;
    KVSubordinateTo(int type, double number, int order) : mType(type), mNumber(number), mOrder(order) {}

    int GetType() const { return mType; }
    void SetType(int type) { mType = type; }
    double GetNumber() const { return mNumber; }
    void SetNumber(double number) { mNumber = number; }
    int GetOrder() const { return mOrder; }
    void SetOrder(int order) { mOrder = order; }

    // Whether anything differs from the default (no link).
    bool IsSet() const { return *this != KVSubordinateTo(); }

    bool operator==(const KVSubordinateTo& other) const = default;

private:
    int mType = kNone;
    double mNumber = -1.0;
    int mOrder = 0;
};
