#include "script/Lists/KVItem.h"

#include <algorithm>

KVItem::~KVItem() = default;

void KVItem::SetRect(const KVGenericRect<int>& rect, int boardListType) {
    mRect = rect;
    if (boardListType != kBeatBoardListType) return;
    mRect.width = std::clamp(rect.width, kMinWidth, kMaxExtent);
    mRect.height = std::clamp(rect.height, kMinHeight, kMaxExtent);
}
