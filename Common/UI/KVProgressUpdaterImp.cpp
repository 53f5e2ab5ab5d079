#include "Common/UI/KVProgressUpdaterImp.h"

#include <algorithm>

namespace {

// Updates that move the display by this fraction of the total or less are dropped.
constexpr double kMinimumStep = 0.01;

}  // namespace

void KVProgressUpdaterImp::Start(const std::string& caption, bool firstFlag, int total, bool secondFlag) {
    if (mDepth++ != 0) return;
    mLast = 0;
    mTotal = total;
    mShowing = true;
    StartDisplay(caption, firstFlag, total, secondFlag);
}

void KVProgressUpdaterImp::Update(int position) {
    // Without a display (no Start, or stopped inside nested starts) or without a total there is
    // nothing to advance; the total check also keeps the fraction finite.
    if (!mShowing || mTotal <= 0) return;
    const double fraction = (static_cast<double>(position) - mLast) / mTotal;
    if (fraction <= kMinimumStep) return;
    const int value = std::min(position, mTotal);
    UpdateDisplay(value);
    mLast = value;
}

void KVProgressUpdaterImp::Stop() {
    if (mDepth <= 0) return;
    --mDepth;
    // The first Stop closes the display, also inside nested starts; later ones only unwind.
    if (!mShowing) return;
    mShowing = false;
    StopDisplay();
}
