#include "boards/Items/KVStoryMapItems.h"

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "script/Lists/KVListItem.h"

namespace {

KVColor ColorOf(const KVItem& item) {
    const KVListItem* owner = item.GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    return color ? color->GetValue() : KVColor::White;
}

void FillAndFrame(KVGraphics& graphics, const KVRegion& shape, const KVColor& color) {
    graphics.DrawRegion(shape, KVPen(1, 1, color), KVBrush(color));
}

KVRegion Moved(const KVRegion& region, int dx, int dy) {
    KVRectArray rects = region.GetRects();
    rects.Offset(dx, dy);
    return KVRegion(std::move(rects));
}

}  // namespace

KVColor KVStoryMapBeatItem::GetItemColor() const {
    return ColorOf(*this);
}

void KVStoryMapBeatItem::Draw(KVGraphics& graphics) const {
    graphics.DrawRect(GetRect(), KVPen(KVColor::Black), KVBrush(GetItemColor()));
}

KVColor KVStoryMapSceneItem::GetItemColor() const {
    return ColorOf(*this);
}

void KVStoryMapSceneItem::Draw(KVGraphics& graphics) const {
    if (GetRect().IsEmpty()) return;
    graphics.FillRect(GetRect(), GetItemColor());
}

KVColor KVStoryMapStructurePointItem::GetItemColor() const {
    return ColorOf(*this);
}

KVRegion KVStoryMapStructurePointItem::GetShapeRegion() const {
    const int w = GetRect().width;
    const int h = GetRect().height;
    KVRegion shape;
    if (w <= 0 || h <= 0) return shape;
    shape.AddRect({0, 0, w, w});
    if (h > w) shape.AddRect({w / 2 - 1, w, 2, h - w});
    return shape;
}

KVGenericRect<int> KVStoryMapStructurePointItem::GetHitRect() const {
    const KVGenericRect<int>& r = GetRect();
    return {r.x, r.y, r.width, r.width};
}

void KVStoryMapStructurePointItem::Draw(KVGraphics& graphics) const {
    const KVRegion shape = GetShapeRegion();
    if (shape.IsEmpty()) return;
    FillAndFrame(graphics, Moved(shape, GetRect().x, GetRect().y), KVColor::Black);
    const KVGenericRect<int> square = GetHitRect();
    graphics.FillRect({square.x + 2, square.y + 2, square.width - 4, square.height - 4}, GetItemColor());
}

KVRegion KVStoryMapScriptLocationItem::GetShapeRegion() const {
    const int h = GetRect().height;
    KVRegion shape;
    shape.AddRect({0, 0, 6, 6});
    if (h > 12) shape.AddRect({2, 6, 2, h - 12});
    if (h >= 6) shape.AddRect({0, h - 6, 6, 6});
    return shape;
}

void KVStoryMapScriptLocationItem::Draw(KVGraphics& graphics) const {
    FillAndFrame(graphics, Moved(GetShapeRegion(), GetRect().x, GetRect().y), kColor);
}
