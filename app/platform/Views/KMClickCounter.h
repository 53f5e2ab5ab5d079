#pragma once
// KMClickCounter: counts the presses of a multiple click from the view's mouse events.

#include <QPoint>

#include <cstdint>

// Qt reports a second press as a double-click event, beside or instead of its press, and never a
// third: the count follows the presses' time stamps. A press within the double-click interval of
// the previous one, near it and with the same button adds one (up to three: word, then
// paragraph); any other starts again at one.
class KMClickCounter {
public:
    // The count of this press.
    int Press(std::uint64_t timeStamp, const QPoint& at, int button);
    // A double-click event: the companion of the press just counted leaves it at two or more;
    // any other (a synthesised event
    // without its press) is a second press.
    int DoubleClick(std::uint64_t timeStamp, const QPoint& at, int button);
    int GetCount() const { return mCount; }

    static constexpr int kMaxCount = 3;

private:
    bool Continues(std::uint64_t timeStamp, const QPoint& at, int button) const;

    int mCount = 0;
    std::uint64_t mTimeStamp = 0;
    QPoint mAt;
    int mButton = 0;
};
