/*
 * Each setter clears only its own stale flag, so the measures are fresh once both have run, in
 * either order.
 */
#include "script/Revisions/KVRevisionMarkMetrics.h"

void KVRevisionMarkMetrics::SetWidth(int width) {
    mWidth = width;
    mWidthStale = false;
}

void KVRevisionMarkMetrics::SetText(const KVString& text, KVGenericPoint<int> extent) {
    mText = text;
    mExtent = extent;
    mTextStale = false;
}

void KVRevisionMarkMetrics::MarkStale() {
    mWidthStale = true;
    mTextStale = true;
}
