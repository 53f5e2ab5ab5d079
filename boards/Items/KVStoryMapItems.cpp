#include "boards/Items/KVStoryMapItems.h"

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Script/KVScript.h"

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

KVString BodyText(const KVListItem& item) {
    const KVAttributeValue<std::shared_ptr<KVFolioText>>* content = item.FindValue(kContentAttributeKey);
    // A body still waiting to be made has no words.
    const std::shared_ptr<KVFolioText> text = content && content->IsMade() ? content->GetValue() : nullptr;
    if (!text) return {};
    return text->GetText(KVRangeSpec(0, text->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                         KVFolioText::EmbeddedMarks::kStrip);
}

}  // namespace

namespace {

// The colour well (no text) in the application's font, 12 points, black on white.
const KVAttributeControlSpec* ColorWell(const std::string& keyName) {
    if (keyName != "Color") return nullptr;
    static const KVAttributeControlSpec spec = [] {
        KVAttributeControlSpec made;
        made.kind = -1;
        made.font = KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White);
        return made;
    }();
    return &spec;
}

}  // namespace

const KVAttributeControlSpec* KVStoryMapBeatItem::GetControlSpec(const std::string& keyName) const {
    return ColorWell(keyName);
}

const KVAttributeControlSpec* KVStoryMapStructurePointItem::GetControlSpec(const std::string& keyName) const {
    return ColorWell(keyName);
}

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

void KVStructurePointPopup::Draw(KVGraphics& graphics, const KVGenericRect<int>& rect, const KVListItem* item,
                                 const KVColor& color, int frameWidth) {
    graphics.FillRect(rect, color);
    graphics.DrawRect(rect, KVPen(frameWidth, frameWidth, KVColor::Black), KVBrush(KVBrush::Fill::kHollow));
    if (!item) return;
    const KVFontSpec titleFont(kFont, 12, 1, KVColor::Black, KVColor::White);
    const KVFontSpec bodyFont(kFont, 12, 0, KVColor::Black, KVColor::White);
    const KVAttributeValue<KVString>* title = item->FindValue(kTitleAttributeKey);
    const KVString titleText = title ? title->GetValue() : KVString();
    const int titleHeight =
        graphics.MeasureText(titleText.IsEmpty() ? KVString("X") : titleText, titleFont).y;
    const KVGenericRect<int> titleArea{rect.x + kInset, rect.y + kInset, rect.width - 2 * kInset,
                                       titleHeight};
    graphics.DrawTextInRect(titleText, titleArea, 0, titleFont, true);
    const int bodyTop = titleArea.Bottom() + kInset;
    const KVGenericRect<int> bodyArea{titleArea.x, bodyTop, titleArea.width,
                                      rect.Bottom() - kInset - bodyTop};
    graphics.DrawTextInRect(BodyText(*item), bodyArea, 0, bodyFont, false);
}

int KVStructurePointPopup::MeasureHeight(KVGraphics& graphics, const KVListItem* item) {
    const KVFontSpec titleFont(kFont, 12, 1, KVColor::Black, KVColor::White);
    const KVFontSpec bodyFont(kFont, 12, 0, KVColor::Black, KVColor::White);
    const int title = graphics.MeasureText("X", titleFont).y;
    const KVGenericRect<int> limits{0, 0, kWidth - 2 * kInset, 10000};
    const int body = item ? graphics.MeasureTextInWidth(BodyText(*item), bodyFont, limits).y : 0;
    return 3 * 2 + kInset + title + body;
}

KVGenericRect<int> KVStoryMapStructurePointItem::GetPopupRect(KVGraphics& graphics) const {
    KVGenericRect<int> rect{0, 0, KVStructurePointPopup::kWidth,
                            KVStructurePointPopup::MeasureHeight(graphics, GetListItem())};
    const KVListItem* owner = GetListItem();
    const KVDisplayBoard* board = GetBoard();
    KVScript* script = board ? board->GetScript() : nullptr;
    if (!owner || !script) return rect;
    const KVUUID beatBoard = script->GetFirstBoardIDOfType(kBeatBoard);
    if (const std::shared_ptr<KVItem> card = owner->GetDisplayItem(beatBoard);
        card && beatBoard != KVUUID::Nil()) {
        rect.width = card->GetRect().width;
        rect.height = card->GetRect().height;
    }
    return rect;
}

void KVStoryMapStructurePointItem::DrawPopup(KVGraphics& graphics) const {
    KVUsageAnalytics::TrackEvent("PreviewSP", "", "");
    const KVGenericRect<int> rect = GetPopupRect(graphics);
    KVStructurePointPopup::Draw(graphics, rect, GetListItem(), GetItemColor(), 1);
}

KVGenericPoint<int> KVStoryMapStructurePointItem::GetDraggedPosition(KVGenericPoint<int> mouse,
                                                                     KVGenericPoint<int> press) const {
    if (const auto* map = dynamic_cast<const KVStoryMapDisplayBoard*>(GetBoard())) {
        const KVGenericRect<int> r = map->GetItemRectAtPage(kKind, map->PageIndexAtX(mouse.x));
        return {r.x, r.y};
    }
    return KVItem::GetDraggedPosition(mouse, press);
}
