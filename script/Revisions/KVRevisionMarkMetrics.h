#pragma once
// KVRevisionMarkMetrics: what the revision drawing measured of a revision set's mark.

#include "Common/Graphics/KVGeometry.h"
#include "Common/Strings/KVString.h"

// The width of a revision set's margin mark, and the mark's text with its extent, as the revision
// drawing last measured them at the current zoom. Each part is stale until it is stored, and both
// become stale again when the zoom changes. Kept in memory only.
class KVRevisionMarkMetrics {
public:
    int GetWidth() const { return mWidth; }
    // Stores the width and clears its stale flag.
    void SetWidth(int width);
    const KVString& GetText() const { return mText; }
    KVGenericPoint<int> GetExtent() const { return mExtent; }
    // Stores the text with its extent and clears its stale flag.
    void SetText(const KVString& text, KVGenericPoint<int> extent);
    // Whether the width or the text must be measured again.
    bool IsStale() const { return mWidthStale || mTextStale; }
    void MarkStale();

private:
    int mWidth = 0;
    KVString mText;
    KVGenericPoint<int> mExtent{0, 0};
    bool mWidthStale = true;
    bool mTextStale = true;
};
