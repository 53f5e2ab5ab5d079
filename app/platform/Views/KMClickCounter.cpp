/*
 * Judges by time, distance and button whether a press continues the one before, with Press and
 * DoubleClick updating the same record.
 */
#include "app/platform/Views/KMClickCounter.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

bool KMClickCounter::Continues(std::uint64_t timeStamp, const QPoint& at, int button) const {
    // Refusing an earlier time stamp also keeps the unsigned subtraction below from wrapping.
    if (mCount == 0 || button != mButton || timeStamp < mTimeStamp) return false;
    const QStyleHints* hints = QGuiApplication::styleHints();
    return timeStamp - mTimeStamp <= static_cast<std::uint64_t>(hints->mouseDoubleClickInterval()) &&
           (at - mAt).manhattanLength() <= hints->startDragDistance();
}

int KMClickCounter::Press(std::uint64_t timeStamp, const QPoint& at, int button) {
    // A fourth quick press gives min(3 + 1, 3), so the count stays at three.
    mCount = Continues(timeStamp, at, button) ? std::min(mCount + 1, kMaxCount) : 1;
    mTimeStamp = timeStamp;
    mAt = at;
    mButton = button;
    return mCount;
}

int KMClickCounter::DoubleClick(std::uint64_t timeStamp, const QPoint& at, int button) {
    // The companion event carries its press's time stamp; returning here keeps a count of 3 from
    // falling back to 2.
    if (mCount >= 2 && timeStamp == mTimeStamp && button == mButton) return mCount;
    mCount = 2;
    mTimeStamp = timeStamp;
    mAt = at;
    mButton = button;
    return mCount;
}
