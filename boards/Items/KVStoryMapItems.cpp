/*
 * Paints the story map's beats, structure points, scene bars and script location marker, and the
 * previews of the first three. Beats and structure points take their colour and words from their
 * list item; a scene bar finds its scene by its own index, through its board to the script. Any
 * link in those chains may be missing, so the helpers test each one and fall back to white, empty
 * text or an invalid scene. Beat and scene previews share DrawPreview, while structure points go
 * through KVStructurePointPopup. A beat or structure point that also has a card on the beat board
 * borrows that card's size for its preview.
 */
#include "boards/Items/KVStoryMapItems.h"

#include <cmath>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsFactory.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVListItem.h"
#include "script/Lists/KVListMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPParagraph.h"
#include "script/Text/KVSPParagraphIterator.h"

namespace {

// A missing list item or colour gives white here, not the black that KVBeatItem gives. The beat's
// background relies on this, since it turns white into the theme's colour.
KVColor ColorOf(const KVItem& item) {
    const KVListItem* owner = item.GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    return color ? color->GetValue() : KVColor::White;
}

// Pen and brush share one colour, so the outline and the inside come out as a single flat shape.
void FillAndFrame(KVGraphics& graphics, const KVRegion& shape, const KVColor& color) {
    graphics.DrawRegion(shape, KVPen(1, 1, color), KVBrush(color));
}

// Shapes are built with their corner at (0, 0); this shifts a copy of the rectangles to the item's
// place on the board and leaves the given region alone.
KVRegion Moved(const KVRegion& region, int dx, int dy) {
    KVRectArray rects = region.GetRects();
    rects.Offset(dx, dy);
    return KVRegion(std::move(rects));
}

KVString BodyText(const KVListItem& item) {
    const KVAttributeValue<std::shared_ptr<KVFolioText>>* content = item.FindValue(kContentAttributeKey);
    // A body waiting to be made empty has no words; one waiting with its words is made.
    const std::shared_ptr<KVFolioText> text =
        content && !content->WaitsEmpty() ? content->GetValue() : nullptr;
    // The shared pointer held above keeps the text alive while it is read. No body and a body
    // waiting to be made empty both give an empty string.
    if (!text) return {};
    return text->GetText(KVRangeSpec(0, text->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                         KVFolioText::EmbeddedMarks::kStrip);
}

}  // namespace

namespace {

// The colour well (no text) in the application's font, 12 points, black on white.
const KVAttributeControlSpec* ColorWell(const std::string& keyName) {
    if (keyName != "Color") return nullptr;
    // Made once, on the first request, and shared by all beats and structure points, so it can
    // hold nothing that belongs to one item.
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

// A beat with no list item or no colour also ends up in the theme's colour, because GetItemColor
// answers white for it.
KVColor KVStoryMapBeatItem::GetBackgroundColor() const {
    const KVColor color = GetItemColor();
    return color == KVColor::White
               ? KVThemes::GetThemes().GetColor(nullptr, KVBeatItem::kBeatBackgroundThemeKey)
               : color;
}

void KVStoryMapBeatItem::Draw(KVGraphics& graphics) const {
    if (!dynamic_cast<const KVStoryMapDisplayBoard*>(GetBoard()) || !GetListItem()) return;
    const KVGenericRect<int>& r = GetRect();
    // The height passed is the width, so the picture is a square at the top of the item, and any
    // height beyond that is left unpainted.
    graphics.DrawTintedImage(kBeatImage, {r.x, r.y, r.width, r.width}, GetBackgroundColor());
}

KVColor KVStoryMapSceneItem::GetItemColor() const {
    return GetSceneColor();
}

namespace {

// The scene the bar stands for; an invalid scene for the text before the first heading.
KVScene SceneOf(const KVItem& item) {
    const KVDisplayBoard* board = item.GetBoard();
    const KVScript* script = board ? board->GetScript() : nullptr;
    // The index may be negative, or may lie past the end if the script now has fewer scenes; both
    // give an invalid scene, so callers test IsValid before using the result.
    if (!script || item.GetIndex() < 0 || item.GetIndex() >= script->GetSceneCount()) return {};
    return script->GetScene(item.GetIndex());
}

// Takes each channel to 85 percent, rounded to the nearest whole number: 65535 becomes 55705.
KVColor Shaded(const KVColor& color) {
    const auto shade = [](std::int32_t channel) {
        return static_cast<std::int32_t>(std::lround(channel * 0.85));
    };
    return {shade(color.GetRed()), shade(color.GetGreen()), shade(color.GetBlue())};
}

// The first action of the text before the first scene heading (of the whole text when there is
// no heading); empty when a heading comes first.
std::string OpeningActionText(KVScript* script) {
    if (!script || !script->GetText()) return {};
    for (KVSPParagraphIterator paragraph(script, 0); paragraph != KVSPParagraphIterator(); ++paragraph) {
        // Tested before the action check, so that an action belonging to a scene is never taken
        // for opening text.
        if (paragraph->GetElementType() == KVElementTypes::kSceneHeading) return {};
        if (paragraph->GetElementType() != KVElementTypes::kAction) continue;
        std::string plain = paragraph->GetText().StdString();
        while (!plain.empty() && (plain.back() == '\r' || plain.back() == '\n')) plain.pop_back();
        // The first action ends the search even when nothing is left of it after its line ends are
        // cut.
        return plain;
    }
    return {};
}

// The preview of a story map item: its title (cut at its end) and, beside it, its label, over
// its body; everything on the background colour.
constexpr int kPopupMargin = 3;
constexpr int kPopupGap = 3;
constexpr int kPopupTitleHeight = 22;  // one line of the popup font
constexpr int kPopupBodyHeight = 58;   // three lines
constexpr int kPopupLabelWidth = 38;

// With a label, a rectangle 300 wide at x 0 gives the title 3 to 249 and the label 259 to 297,
// leaving a gap of 10. Without a label the title runs the full 294.
void DrawPreview(KVGraphics& graphics, const KVGenericRect<int>& rect, const KVString& title,
                 const KVString& body, const std::string& label, const KVColor& background) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const KVFontSpec titleFont("Verdana", 12, 1, KVColor::Black, KVColor::White);
    const KVFontSpec bodyFont("Verdana", 12, 0, KVColor::Black, KVColor::White);
    graphics.FillRect(rect, background);
    const int inner = rect.width - 2 * kPopupMargin;
    const int titleWidth = label.empty() ? inner : inner - kPopupLabelWidth - 10;
    graphics.DrawTextInRect(title,
                            {rect.x + kPopupMargin, rect.y + kPopupMargin, titleWidth, kPopupTitleHeight},
                            KVParagraphSpec::kAlignLeft, titleFont, true);
    if (!label.empty())
        graphics.DrawTextInRect(KVString(label),
                                {rect.Right() - kPopupMargin - kPopupLabelWidth, rect.y + kPopupMargin,
                                 kPopupLabelWidth, kPopupTitleHeight},
                                KVParagraphSpec::kAlignRight, titleFont, true);
    // The body begins 28 below the top. It gets at most three lines, less when the rectangle ends
    // sooner: a height of 100 allows the full 58, a height of 80 leaves 49.
    const int bodyTop = rect.y + kPopupMargin + kPopupGap + kPopupTitleHeight;
    graphics.DrawTextInRect(body,
                            {rect.x + kPopupMargin, bodyTop, inner,
                             std::min(kPopupBodyHeight, rect.Bottom() - kPopupMargin - bodyTop)},
                            KVParagraphSpec::kAlignLeft, bodyFont, false);
}

}  // namespace

KVColor KVStoryMapSceneItem::GetSceneColor() const {
    const KVScene scene = SceneOf(*this);
    if (!scene.IsValid()) return KVColor::White;
    return ColorOfScene(scene);
}

// A colour of None and an invalid one both count as no colour, so callers always get a colour they
// can paint with.
KVColor KVStoryMapSceneItem::ColorOfScene(const KVScene& scene) {
    const KVColor color = scene.GetColor().GetColor();
    return color == KVColor::None || !color.IsValid() ? KVColor::White : color;
}

void KVStoryMapSceneItem::Draw(KVGraphics& graphics) const {
    const KVDisplayBoard* board = GetBoard();
    const KVGenericRect<int>& r = GetRect();
    // A height of 1 is refused because the bar is painted one pixel shorter than its rectangle,
    // which would leave nothing to fill.
    if (!board || !board->GetScript() || r.width <= 0 || r.height <= 1) return;
    const KVColor color = GetSceneColor();
    const KVColor dark = Shaded(color);
    const int h = r.height - 1;
    // From left to right a wide bar is 2 pixels dark, 5 of gradient and the rest flat: at a width
    // of 20 that is 0 to 2, 2 to 7 and 7 to 20. At exactly 7 no flat part remains, hence the inner
    // test.
    if (r.width >= 7) {
        if (r.width > 7) graphics.FillRect({r.x + 7, r.y, r.width - 7, h}, color);
        graphics.DrawGradient({r.x + 2, r.y, 5, h}, {r.x + 2, r.y + h}, {r.x + 7, r.y + h}, color, dark);
        graphics.FillRect({r.x, r.y, 2, h}, dark);
    } else if (r.width >= 5) {
        // At a width of 5 or 6 the gradient shrinks to the 3 or 4 pixels beside the dark edge.
        // Both its end points have the same y, so the shade changes from left to right.
        graphics.DrawGradient({r.x + 2, r.y, r.width - 2, h}, {r.x + 2, r.y + h}, {r.Right(), r.y + h}, color,
                              dark);
        graphics.FillRect({r.x, r.y, 2, h}, dark);
    } else {
        // Below 5 pixels there is no room for a gradient, and the whole bar takes the dark shade.
        graphics.FillRect({r.x, r.y, r.width, h}, dark);
    }
    // An inserted locked page is one page wide from its x.
    const int markWidth = std::max(1, static_cast<int>(std::lround(mPixelsPerPage)));
    // Painted after the bar so that the marks lie on top of it. The stored x values are used
    // without adding r.x, so they must be in the same coordinates as the item's rectangle.
    for (const int x : mInsertedPages)
        graphics.FillRect({x, r.y, markWidth, h}, KVColor(0x6D6D, 0x6D6D, 0x6D6D));
}

void KVStoryMapSceneItem::DrawPopup(KVGraphics& graphics) const {
    KVUsageAnalytics::TrackEvent("PreviewScene", "", "");
    const KVScene scene = SceneOf(*this);
    if (!scene.IsValid()) {
        const KVDisplayBoard* board = GetBoard();
        // Without a scene there is no heading to show: the title and label stay empty and the
        // opening action alone fills the body, on white.
        DrawPreview(graphics, GetPopupRect(), {},
                    KVString(OpeningActionText(board ? board->GetScript() : nullptr)), {}, KVColor::White);
        return;
    }
    DrawPreview(graphics, GetPopupRect(), KVString(scene.GetHeading()), KVString(scene.GetFirstActionText()),
                scene.GetSceneNumber(), GetSceneColor());
}

// Uses the size of the same list item's card on the script's first beat board, so both previews of
// a beat match. Without an owner, script, beat board or card it falls back to the standard size.
KVGenericRect<int> KVStoryMapBeatItem::GetPopupRect() const {
    const KVGenericRect<int> standard{0, 0, KVStoryMapSceneItem::kPopupWidth,
                                      KVStoryMapSceneItem::kPopupHeight};
    const KVListItem* owner = GetListItem();
    const KVDisplayBoard* board = GetBoard();
    const KVScript* script = board ? board->GetScript() : nullptr;
    if (!owner || !script) return standard;
    const KVUUID beatBoard = script->GetFirstBoardIDOfType(kBeatBoard);
    const std::shared_ptr<KVItem> card =
        beatBoard != KVUUID::Nil() ? owner->GetDisplayItem(beatBoard) : nullptr;
    if (!card) return standard;
    // The card's position is dropped, as the popup is drawn from its own origin.
    return {0, 0, card->GetRect().width, card->GetRect().height};
}

void KVStoryMapBeatItem::DrawPopup(KVGraphics& graphics) const {
    KVUsageAnalytics::TrackEvent("PreviewBeat", "", "");
    const KVListItem* owner = GetListItem();
    if (!owner) return;
    const KVAttributeValue<KVString>* title = owner->FindValue(kTitleAttributeKey);
    // The empty label lets the title use the full inner width. A beat without a title still shows
    // its body.
    DrawPreview(graphics, GetPopupRect(), title ? title->GetValue() : KVString(), BodyText(*owner), {},
                GetBackgroundColor());
}

KVColor KVStoryMapStructurePointItem::GetItemColor() const {
    return ColorOf(*this);
}

// A square head as wide as the item with a stem 2 pixels wide below it, in the item's own
// coordinates. For 12 by 40 the head covers 0 to 12 both ways and the stem x 5 to 7, y 12 to 40.
// An item no taller than wide has no stem, and one without a size gives an empty region, which
// Draw tests for.
KVRegion KVStoryMapStructurePointItem::GetShapeRegion() const {
    const int w = GetRect().width;
    const int h = GetRect().height;
    KVRegion shape;
    if (w <= 0 || h <= 0) return shape;
    shape.AddRect({0, 0, w, w});
    if (h > w) shape.AddRect({w / 2 - 1, w, 2, h - w});
    return shape;
}

// Covers the head alone, so a point on the stem lies outside it. Draw also uses this square to
// place the coloured part.
KVGenericRect<int> KVStoryMapStructurePointItem::GetHitRect() const {
    const KVGenericRect<int>& r = GetRect();
    return {r.x, r.y, r.width, r.width};
}

void KVStoryMapStructurePointItem::Draw(KVGraphics& graphics) const {
    const KVRegion shape = GetShapeRegion();
    if (shape.IsEmpty()) return;
    // The whole shape goes down in black first and the colour then covers the head's middle, which
    // leaves a black edge of 2 pixels. A head 12 wide shows 8 pixels of colour; in the reverse
    // order the black would hide it.
    FillAndFrame(graphics, Moved(shape, GetRect().x, GetRect().y), KVColor::Black);
    const KVGenericRect<int> square = GetHitRect();
    graphics.FillRect({square.x + 2, square.y + 2, square.width - 4, square.height - 4}, GetItemColor());
}

// Two squares of 6 joined by a stem. At a height of 40 they cover y 0 to 6 and 34 to 40, with the
// stem from 6 to 34. From 12 down to 6 the squares touch or overlap and need no stem; below 6 just
// the top square is left, at its full size.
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
    // An empty title is measured as "X", so it still takes up a line and the body does not move up
    // into its place.
    const int titleHeight =
        graphics.MeasureText(titleText.IsEmpty() ? KVString("X") : titleText, titleFont).y;
    const KVGenericRect<int> titleArea{rect.x + kInset, rect.y + kInset, rect.width - 2 * kInset,
                                       titleHeight};
    graphics.DrawTextInRect(titleText, titleArea, 0, titleFont, true);
    const int bodyTop = titleArea.Bottom() + kInset;
    // The body gets what remains between the title and the bottom inset, so a taller title leaves
    // it less room.
    const KVGenericRect<int> bodyArea{titleArea.x, bodyTop, titleArea.width,
                                      rect.Bottom() - kInset - bodyTop};
    graphics.DrawTextInRect(BodyText(*item), bodyArea, 0, bodyFont, false);
}

int KVStructurePointPopup::MeasureHeight(KVGraphics& graphics, const KVListItem* item) {
    const KVFontSpec titleFont(kFont, 12, 1, KVColor::Black, KVColor::White);
    const KVFontSpec bodyFont(kFont, 12, 0, KVColor::Black, KVColor::White);
    const int title = graphics.MeasureText("X", titleFont).y;
    // The width matches the text area Draw uses, so lines wrap at the same places. The large
    // height is there to keep a long body from being cut while it is measured.
    const KVGenericRect<int> limits{0, 0, kWidth - 2 * kInset, 10000};
    const int body = item ? graphics.MeasureTextInWidth(BodyText(*item), bodyFont, limits).y : 0;
    // Draw leaves an inset above the title, one between title and body and one below the body, so
    // a change to its layout needs a matching change in this sum. Without an item the body adds
    // nothing.
    return 3 * 2 + kInset + title + body;
}

// Starts from the measured height at the standard width, then gives way to the size of the item's
// beat board card when there is one.
KVGenericRect<int> KVStoryMapStructurePointItem::GetPopupRect(KVGraphics& graphics) const {
    KVGenericRect<int> rect{0, 0, KVStructurePointPopup::kWidth,
                            KVStructurePointPopup::MeasureHeight(graphics, GetListItem())};
    const KVListItem* owner = GetListItem();
    const KVDisplayBoard* board = GetBoard();
    KVScript* script = board ? board->GetScript() : nullptr;
    if (!owner || !script) return rect;
    const KVUUID beatBoard = script->GetFirstBoardIDOfType(kBeatBoard);
    // The card counts only when a beat board was really found: a Nil board id leaves the measured
    // size in place.
    if (const std::shared_ptr<KVItem> card = owner->GetDisplayItem(beatBoard);
        card && beatBoard != KVUUID::Nil()) {
        rect.width = card->GetRect().width;
        rect.height = card->GetRect().height;
    }
    return rect;
}

KVGenericRect<int> KVStoryMapStructurePointItem::GetPopupRect() const {
    // Without a graphics layer there is nothing to measure the text with, and no popover.
    const std::unique_ptr<KVGraphics> measuring =
        KVGraphicsFactory::TryGetInstance() ? KVGraphics::CreateOffscreen() : nullptr;
    // The offscreen graphics lives for this one measurement. An empty rectangle tells the caller
    // that nothing could be measured.
    return measuring ? GetPopupRect(*measuring) : KVGenericRect<int>();
}

void KVStoryMapStructurePointItem::DrawPopup(KVGraphics& graphics) const {
    KVUsageAnalytics::TrackEvent("PreviewSP", "", "");
    // Measured with the graphics that will paint it, so the box and the text drawn in it rest on
    // the same font measures.
    const KVGenericRect<int> rect = GetPopupRect(graphics);
    KVStructurePointPopup::Draw(graphics, rect, GetListItem(), GetItemColor(), 1);
}

KVGenericPoint<int> KVStoryMapStructurePointItem::GetDraggedPosition(KVGenericPoint<int> mouse,
                                                                     KVGenericPoint<int> press) const {
    if (const auto* map = dynamic_cast<const KVStoryMapDisplayBoard*>(GetBoard())) {
        // The drag snaps to pages: the mouse's x picks a page, and the item goes where the map
        // would put it for that page. The mouse's y and the press point play no part here; on any
        // other board the base class decides.
        const KVGenericRect<int> r = map->GetItemRectAtPage(kKind, map->PageIndexAtX(mouse.x));
        return {r.x, r.y};
    }
    return KVItem::GetDraggedPosition(mouse, press);
}
