// The view's repaint of the parts of the text's pages that the layout changed.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Views/KMFolioTextView.h"

namespace {

// How far a line may draw beyond its rectangle across (document units): the overhang of a
// slanted glyph, the mark of a paragraph's end drawn after its last character.
constexpr std::int64_t kLineOverhang = 12;

// The most rectangles of the text's damage kept between paints for the SmartType rest to join.
constexpr std::size_t kMostTextDamageKept = 16;

// The view pixels from `from` to `to` (document units; kFromStart / kToEnd: the view's edge) as
// they show scrolled to `scroll` at the scale, within 0 and `extent`; empty when outside.
std::pair<int, int> ShownSpan(std::int64_t from, std::int64_t to, bool fromEdge, bool toEdge, int scroll,
                              double scale, int extent) {
    const double first = fromEdge ? 0 : std::floor((static_cast<double>(from) - scroll) * scale) - 1;
    const double last = toEdge ? extent : std::ceil((static_cast<double>(to) - scroll) * scale) + 1;
    const int begin = static_cast<int>(std::clamp(first, 0.0, static_cast<double>(extent)));
    const int end = static_cast<int>(std::clamp(last, 0.0, static_cast<double>(extent)));
    return {begin, end};
}

}  // namespace

void KMFolioTextView::UpdateTextBand(std::int64_t top, std::int64_t bottom, int scrollY) {
    UpdateTextArea({top, bottom, KVTextLayoutListener::kFromLeft, KVTextLayoutListener::kToRight},
                   {0, scrollY});
}

void KMFolioTextView::UpdateTextArea(const TextArea& area, const KVGenericPoint<int>& scroll) {
    const KVFolioText* text = GetFolioText();
    if (!text || area.bottom <= area.top || area.right < area.left) return;
    const double scale = text->GetDisplayZoom() / static_cast<double>(KVFolioText::kDefaultZoom);
    const auto [y, end] = ShownSpan(area.top, area.bottom, area.top == KVTextLayoutListener::kFromStart,
                                    area.bottom == KVTextLayoutListener::kToEnd, scroll.y, scale, height());
    const bool fromLeft = area.left == KVTextLayoutListener::kFromLeft;
    const bool toRight = area.right == KVTextLayoutListener::kToRight;
    const auto [x, right] = ShownSpan(fromLeft ? area.left : area.left - kLineOverhang,
                                      toRight ? area.right : area.right + kLineOverhang, fromLeft, toRight,
                                      scroll.x, scale, width());
    if (end <= y || right <= x) return;
    const QRect damage(x, y, right - x, end - y);
    // Joining is a saving only: a view that paints nothing for long keeps no more.
    if (mTextDamage.size() < kMostTextDamageKept) mTextDamage.push_back(damage);
    // A key's damage waits for the key's end, when the SmartType rest's follow may take some back.
    if (mDeferRestFollow && mKeyDamage.size() < kMostTextDamageKept) {
        mKeyDamage.push_back({damage, !fromLeft || !toRight});
        return;
    }
    update(damage);
}
