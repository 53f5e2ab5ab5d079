#pragma once
// What the files of KMBoardView share: the undo names of placed cards, the rectangle sums, the
// notification quiet while the board draws, and the one undo step of cards placed anew.

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationCenter.h"

class KMBoardView;
class KVDisplayBoard;

namespace KMBoardViewDetail {

constexpr const char* kMoveUndoName = "Move";
constexpr const char* kResizeUndoName = "Resize";

// No notification is posted while the board draws itself.
class DrawingSuppression {
public:
    DrawingSuppression() { KVNotificationCenter::GetInstance().PushSuppression(true); }
    ~DrawingSuppression() { KVNotificationCenter::GetInstance().PopSuppression(); }
    DrawingSuppression(const DrawingSuppression&) = delete;
    DrawingSuppression& operator=(const DrawingSuppression&) = delete;
};

inline bool Intersects(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

inline KVGenericRect<int> Union(const KVGenericRect<int>& a, const KVGenericRect<int>& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

using PlacedItems = std::vector<std::pair<KVUUID, KVGenericRect<int>>>;

// Places the items at their new rectangles as one undo step on the board's script.
void PlaceItems(KMBoardView& view, KVDisplayBoard& board, const PlacedItems& placed, const char* name);

}  // namespace KMBoardViewDetail
