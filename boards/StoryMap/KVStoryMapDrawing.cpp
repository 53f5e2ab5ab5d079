// What the story map draws beneath and over its items: the background, the scene strip's gaps,
// the page ruler, the bottom line and the count badges.

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Graphics/KVThemes.h"
#include "boards/Items/KVStoryMapItems.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapPageSource.h"
#include "boards/StoryMap/KVStoryMapRuler.h"
#include "script/Lists/KVItem.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListItemType.h"
#include "script/Script/KVScript.h"

namespace {

// Paints the story map's backdrop and ruler, then the count badges over its items. DrawBackground
// first rebuilds the badge table, then fills the clip, greys the parts of the scene strip that no
// scene bar covers, and walks the sorted pages to draw a label or a tick for each. The ruler
// helpers are plain functions that choose the label spacing, the colour and which pages get a
// label. Labels and ticks work together through mLastLabelRect, which hides ticks under the latest
// label. DrawItemOverlay takes its number from CountItemsAtPageGoal rather than from mBadges.
constexpr std::array<int, 13> kLabelIntervals = {1, 2, 5, 10, 25, 50, 100, 250, 500, 1000, 2500, 5000, 10000};

KVColor ThemeColor(const char* key) {
    return KVThemes::GetThemes().GetColor(nullptr, key);
}

}  // namespace

namespace KVStoryMapRuler {

// Picks the table entry by the bit length of the number of whole pages that fit in 72 pixels. At
// 10 pixels per page, 7 pages fit, k stops at 3 because 8 exceeds 7, and every fifth page is
// labelled.
int GetLabelInterval(double pixelsPerPage) {
    // A page narrower than any width the ruler can show gets the widest interval.
    const double pages = pixelsPerPage > 0 ? 72.0 / pixelsPerPage : 1e9;
    // The cap comes before the cast because a tiny page width can push the quotient beyond what an
    // int64 holds.
    const std::int64_t fit = static_cast<std::int64_t>(std::min(pages, 1e9));
    int k = 1;
    while (k < 62 && (std::int64_t{1} << k) <= fit) ++k;
    return k <= static_cast<int>(kLabelIntervals.size()) ? kLabelIntervals[static_cast<std::size_t>(k - 1)]
                                                         : 5;
}

// The order of the tests is the precedence: unlocked wins over inserted, and both win over running
// past the target.
KVColor GetPageColor(const KVStoryMapPage& page, int targetLength) {
    if (page.isUnlocked) return kUnlockedColor;
    if (page.isInserted) return kInsertedColor;
    // Both sign checks must precede the casts, since -1 would become a huge unsigned number. A
    // page equal to the target keeps the normal colour.
    if (page.number != -1 && targetLength >= 0 &&
        static_cast<std::uint64_t>(page.number) > static_cast<std::uint64_t>(targetLength))
        return kBeyondTargetColor;
    if (KVThemes::GetThemes().GetCurrentThemeName() == KVThemes::kFileMode) return KVColor(0, 0, 0);
    return ThemeColor(kTextColorKey);
}

// Page 1 gets a label as a starting point except at interval 2: interval 5 labels 1, 5, 10, while
// interval 2 labels 2, 4, 6. The -1 test matters because -1 % 1 is 0.
bool IsLabelled(const KVStoryMapPage& page, int interval) {
    if (page.isUnlocked || page.isInserted || page.number == -1) return false;
    return page.number % interval == 0 || (interval != 2 && page.number == 1);
}

}  // namespace KVStoryMapRuler

// Groups beats and structure points by type and exact page goal, so 12.0 and 12.5 form separate
// stacks. A goal below 1, or a missing item, is left out.
void KVStoryMapDisplayBoard::RebuildBadges() {
    mBadges.clear();
    std::map<std::pair<int, double>, std::pair<KVUUID, int>> stacks;
    for (const KVUUID& id : GetStackingOrder()) {
        const int type = ListTypeOf(id);
        if (type != kBeatListItem && type != kStructurePointListItem) continue;
        const std::shared_ptr<KVListItem> item = GetListItem(id);
        const double goal = item ? item->GetSubordinateToNumber() : -1.0;
        if (goal < 1.0) continue;
        // try_emplace keeps the id already stored, so the badge belongs to the first item of the
        // stack in stacking order; later ones only raise the count.
        const auto stack = stacks.try_emplace({type, goal}, id, 0).first;
        ++stack->second.second;
    }
    for (const auto& [key, front] : stacks) mBadges.emplace(front.first, front.second);
    mBadgesValid = true;
}

void KVStoryMapDisplayBoard::DrawBackground(KVGraphics& graphics, const KVGenericRect<int>&) {
    RebuildBadges();
    const KVGenericRect<int> clip = graphics.GetClipRect();
    const KVColor background = ThemeColor(KVStoryMapRuler::kBackgroundKey);
    const KVPen backgroundPen(background);
    const KVBrush backgroundBrush(background);
    const KVPen grayPen(KVStoryMapRuler::kGapColor);
    const KVBrush grayBrush(KVStoryMapRuler::kGapColor);

    // Starts as the whole strip and loses each scene bar's rectangle. While layout is awaited or
    // the source is not paginated, nothing is subtracted and the whole strip is grey.
    KVRegion gaps(KVGenericRect<int>{mLeftMargin, kSceneStripTop, GetZoomedWidth(), kSceneStripHeight});
    if (!mAwaitingLayout && mSource->IsPaginated())
        for (const KVUUID& id : EntriesOfType(kSceneListItem))
            if (const std::shared_ptr<KVItem> bar = GetItem(id)) gaps.SubtractRect(bar->GetRect());
    graphics.DrawRect(clip, backgroundPen, backgroundBrush);
    graphics.DrawRegion(gaps, grayPen, grayBrush);
    const KVGenericRect<int> ruler = GetRulerRect();
    graphics.DrawRect(ruler, backgroundPen, backgroundBrush);

    const int interval = KVStoryMapRuler::GetLabelInterval(GetPixelsPerPage());
    const int target =
        GetScript() ? GetScript()->GetTargetScriptLength() : KVScript::kDefaultTargetScriptLength;
    const KVFontSpec labelFont(KVStoryMapRuler::kLabelFont, kRulerHeight - 2, 0, KVColor(0, 0, 0),
                               KVColor(0xFFFF, 0xFFFF, 0xFFFF));
    // Page positions are unshifted: the shift is added when drawing and taken off the clip's edges
    // when choosing pages, and the two must stay matched.
    const int shift = IsScrollable(0) ? 0 : clip.x;
    const int tickTop = kRulerTop + kRulerHeight / 2 - 2;
    const int tickBottom = kRulerTop + kRulerHeight / 2 + 1;
    const int labelTop = tickTop + (tickTop - kRulerHeight) / -2 + 1;
    // Only the pages that meet the clip are drawn: their x rises with their index, so the first
    // is found by a binary search and the walk ends past the clip's right edge. A label reaches
    // at most half its width to the left of its page, so the walk starts one label early.
    const KVStoryMapPages::Pages& pages = mPages.GetPages();
    const double perPage = GetPixelsPerPage();
    const double reach = 200.0 + perPage;
    const double left = clip.x - shift - reach;
    // The search relies on pages being sorted by x. With clip.x 1000, no shift and 10 pixels per
    // page, the walk starts at the first page at or beyond 790.
    auto page = std::lower_bound(pages.begin(), pages.end(), left,
                                 [](const KVStoryMapPage& p, double x) { return p.x < x; });
    // The label rectangle of the page before the first drawn one keeps the ticks under it hidden.
    mLastLabelRect = {};
    for (; page != pages.end(); ++page) {
        const int x = static_cast<int>(page->x);
        if (x - reach > clip.Right() - shift) break;
        KVFontSpec font = labelFont;
        const KVColor color = KVStoryMapRuler::GetPageColor(*page, target);
        font.SetTextColor(color);
        if (KVStoryMapRuler::IsLabelled(*page, interval)) {
            const KVGenericPoint<int> size = graphics.MeasureText(KVString(page->label), font);
            // Centres the label on its page: a 30-pixel text at x 100 starts at 85. The rectangle
            // is stored even when the label misses the clip, because it still hides the ticks that
            // follow.
            mLastLabelRect = {x - size.x / 2 + shift, labelTop, size.x + 1, size.y};
            if (mLastLabelRect.Intersects(clip))
                graphics.DrawTextInRect(KVString(page->label), mLastLabelRect, 0, font, false);
            continue;
        }
        const KVGenericPoint<int> top{x + shift, tickTop};
        const KVGenericRect<int>& label = mLastLabelRect;
        if (top.x >= label.x && top.x < label.Right() && top.y >= label.y && top.y < label.Bottom()) continue;
        graphics.DrawLine(top, {x + shift, tickBottom}, KVPen(color));
    }

    const KVGenericRect<int>& area = GetDisplayArea();
    graphics.DrawLine({area.x, area.Bottom()}, {area.Right(), area.Bottom()}, grayPen);
}

void KVStoryMapDisplayBoard::DrawItemOverlay(KVGraphics& graphics, const KVUUID& id) {
    const std::shared_ptr<KVListItem> item = GetListItem(id);
    const std::shared_ptr<KVItem> display = item ? item->GetDisplayItem(GetBoardID()) : nullptr;
    if (!display) return;
    const int count = CountItemsAtPageGoal(item, true);
    if (count <= 1) return;
    KVGenericRect<int> rect = display->GetRect();
    // Squaring the marker's rectangle comes before the small-height test, so a marker 16 wide goes
    // to height 16 and then to 12, the font's size.
    if (display->GetKind() == kStructurePointMarkerKind) rect.height = rect.width;
    if (rect.height <= 19) rect.height = 12;
    const KVFontSpec font(KVStoryMapRuler::kBadgeFont, 12, 0, KVStoryMapRuler::kBadgeColor,
                          KVColor(0xFFFF, 0xFFFF, 0xFFFF));
    // Ten or more items show as a plus sign, which keeps the badge to one character.
    graphics.DrawTextInRect(KVString(count > 9 ? std::string("+") : std::to_string(count)), rect, 1, font,
                            false);
}

void KVStoryMapDisplayBoard::DrawItem(KVGraphics& graphics, const KVUUID& id) {
    const std::shared_ptr<KVItem> item = GetItem(id);
    if (!item || !item->IsActive()) return;
    item->Draw(graphics);
}
