#include "script/Lists/KVItem.h"

#include <algorithm>

KVItem::~KVItem() = default;

void KVItem::SetRect(const KVGenericRect<int>& rect, int boardListType) {
    mRect = rect;
    if (boardListType != kBeatBoardListType) return;
    mRect.width = std::clamp(rect.width, kMinWidth, kMaxExtent);
    mRect.height = std::clamp(rect.height, kMinHeight, kMaxExtent);
}

const KVAttributeControlSpec* KVItem::GetControlSpec(const std::string&) const {
    return nullptr;
}

KVColor KVItem::GetBackgroundColor() const {
    return KVColor::White;
}

KVColor KVItem::GetItemColor() const {
    return KVColor::White;
}

bool KVItem::IsDrawingSuppressed() const {
    return false;
}

bool KVItem::HasEditFocus() const {
    return false;
}

bool KVItem::IsSelected() const {
    return false;
}

void KVItem::MarkChanged() {}
