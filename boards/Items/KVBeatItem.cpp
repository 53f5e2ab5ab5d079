/*
 * Builds the beat card's table of control areas on first use, answers lookups in it by index,
 * point or key, and paints the card and its preview. The lookups fill the table themselves, so
 * they may be called before any layout. They do not recompute the rectangles, though: after a
 * change of the card's size LayoutAreas has to run before their answers fit it. The table and its
 * flag are mutable and are changed from const methods without a lock. Colours are read from the
 * list item at each call and are not kept here.
 */
#include "boards/Items/KVBeatItem.h"

#include <cstdlib>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Lists/KVAttributeValueContent.h"
#include "script/Lists/KVAttributeValueText.h"
#include "script/Lists/KVListItem.h"

namespace {

KVFontSpec Arial(int size, int style) {
    return KVFontSpec("Arial", size, style, KVColor::Black, KVColor::White);
}

// Kinds 1 and 2 come out editable, any other kind does not. The index becomes the control ID, so
// it has to match the area's place in the table.
KVAttributeControlSpec MakeArea(int kind, int index, bool firstFocus, bool truncate,
                                const KVString& placeholder, const KVFontSpec& font) {
    KVAttributeControlSpec spec;
    spec.kind = kind;
    spec.editable = kind == 1 || kind == 2 ? 1 : 0;
    spec.controlID = static_cast<std::uint64_t>(index);
    spec.wantsFirstFocus = firstFocus;
    spec.fitToWidth = truncate;
    spec.placeholder = placeholder;
    spec.font = font;
    return spec;
}

// The page goal shown: the whole page counted from 1, nothing for no page goal.
KVString FormatPageGoal(const KVString& stored) {
    // A fraction is cut before 1 is added: "2.75" shows "3" and "0" shows "1". A negative or empty
    // goal shows nothing.
    const double page = std::atof(stored.StdString().c_str());
    if (stored.StdString().empty() || page < 0) return KVString();
    return KVString(std::to_string(static_cast<long long>(page) + 1));
}

const KVColor kSelectedBorder{0x5858, 0x8076, 0xF7F7};

}  // namespace

KVBeatItem::KVBeatItem(int kind) : KVItem(kind) {}

KVBeatItem::~KVBeatItem() = default;

void KVBeatItem::InitDefaultAttributes() const {
    if (mAreasMade) return;
    KVFontSpec title = KVFontSpec::kDefaultGuiFont;
    title.SetStyle(1);
    // The order is relied on elsewhere: PlaceAreas fills rectangles by position, the formatter
    // goes to index 2 and kContentArea is 3. Moving an entry means changing all of these.
    mAreas = {{
        {"Title", MakeArea(1, 0, true, true, KVString(GetTitlePlaceholder()), title)},
        {"PageGoalLabel", MakeArea(0, 1, false, false, KVString(), Arial(8, 0))},
        {"PageGoal", MakeArea(0, 2, false, false, KVString(), Arial(12, 1))},
        {"Content", MakeArea(2, 3, false, false, KVString("Body"), Arial(12, 0))},
        {"Color",
         MakeArea(-1, 4, false, true, KVString(),
                  KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White))},
    }};
    // Set after the table is assigned, since the assignment replaces each spec whole.
    mAreas[2].spec.formatter = FormatPageGoal;
    mAreasMade = true;
    PlaceAreas();
}

void KVBeatItem::LayoutAreas() {
    InitDefaultAttributes();
    PlaceAreas();
}

// For a card 200 by 120 the title spans x 10 to 113, the label 115 to 165, the goal 165 to 190,
// and the body is 177 by 81 from (13, 29). "Color" gets no rectangle here. On a card narrower than
// 97 the title's width turns negative, and AreaAt then cannot match it.
void KVBeatItem::PlaceAreas() const {
    const int w = GetRect().width;
    const int h = GetRect().height;
    mAreas[0].spec.rectangle = {10, 7, w - 97, 20};
    mAreas[1].spec.rectangle = {w - 85, 9, 50, 18};
    mAreas[2].spec.rectangle = {w - 35, 7, 25, 16};
    mAreas[3].spec.rectangle = {13, 29, w - 23, h - 39};
}

// The event is sent on each call with the body's index, whether or not the body already had the
// focus.
void KVBeatItem::SetFocusArea(int index) {
    KVItem::SetFocusArea(index);
    if (index == kContentArea) KVUsageAnalytics::TrackEvent("EditBeatBody", "BeatBoard", "");
}

// The pointer leads into this card's own table, so it must not outlive the card, and a later
// layout changes the rectangle behind it.
const KVAttributeControlSpec* KVBeatItem::FindAreaByIndex(int index) const {
    InitDefaultAttributes();
    if (index < 0 || index >= kAreaCount) return nullptr;
    return &mAreas[static_cast<std::size_t>(index)].spec;
}

const KVAttributeControlSpec* KVBeatItem::AreaAt(KVGenericPoint<int> p) const {
    InitDefaultAttributes();
    for (const Area& area : mAreas) {
        const KVGenericRect<int>& r = area.spec.rectangle;
        // Left and top edges count as inside, right and bottom edges do not, so the label and the
        // goal, which meet at w - 35, never both claim a point.
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height) return &area.spec;
    }
    return nullptr;
}

const KVAttributeControlSpec* KVBeatItem::GetControlSpec(const std::string& keyName) const {
    InitDefaultAttributes();
    for (const Area& area : mAreas)
        if (keyName == area.key) return &area.spec;
    return nullptr;
}

// Gives the stored colour as it is, white included, where GetBackgroundColor would put the theme's
// colour in its place.
KVColor KVBeatItem::GetItemColor() const {
    const KVListItem* owner = GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    return color ? color->GetValue() : KVColor::Black;
}

KVColor KVBeatItem::GetBackgroundColor() const {
    const KVListItem* owner = GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    if (!color) return KVColor::Black;
    if (!(color->GetValue() == KVColor::White)) return color->GetValue();
    return KVThemes::GetThemes().GetColor(nullptr, kBeatBackgroundThemeKey);
}

// False as well when the theme's own beat colour is white, because the stored and the shown colour
// are then the same.
bool KVBeatItem::UsesThemeColor() const {
    const KVListItem* owner = GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    return color && color->GetValue() == KVColor::White &&
           !(KVThemes::GetThemes().GetColor(nullptr, kBeatBackgroundThemeKey) == KVColor::White);
}

KVColor KVBeatItem::GetBorderColor() const {
    return IsSelected() ? kSelectedBorder : KVColor::Black;
}

// ---- Drawing ----

void KVBeatItem::Draw(KVGraphics& graphics) const {
    DrawBackground(graphics, graphics.GetBounds());
}

void KVBeatItem::DrawBackground(KVGraphics& graphics, const KVGenericRect<int>& rect) const {
    graphics.FillRect(rect, GetBackgroundColor());
}

void KVBeatItem::DrawBorder(KVGraphics& graphics, const KVGenericRect<int>& rect) const {
    const int width = GetBorderWidth();
    KVGenericRect<int> framed = rect;
    if (width >= 2) {
        // Whole-number halving: a border of 3 gives an inset of 1, so a rectangle of 100 by 60 at
        // (10, 10) is framed as 98 by 58 at (11, 11).
        const int inset = width / 2;
        framed = {rect.x + inset, rect.y + inset, rect.width - 2 * inset, rect.height - 2 * inset};
    }
    graphics.DrawRect(framed, KVPen(width, width, GetBorderColor()), KVBrush(KVBrush::Fill::kHollow));
}

void KVBeatItem::DrawPopup(KVGraphics& graphics) const {
    constexpr int kMargin = 3;
    constexpr int kTitleHeight = 22;
    const KVGenericRect<int> local = GetLocalBounds();
    const int width = GetBorderWidth();
    graphics.FillRect(local, GetBackgroundColor());
    // The preview's frame stays black on a selected card; the selection changes its width alone.
    graphics.DrawRect(local, KVPen(width, width, KVColor::Black), KVBrush(KVBrush::Fill::kHollow));
    const KVListItem* owner = GetListItem();
    if (!owner) return;
    const KVFontSpec title("Verdana", 12, 1, KVColor::Black, KVColor::White);
    const KVFontSpec body("Verdana", 12, 0, KVColor::Black, KVColor::White);
    if (const auto* value = owner->FindValue(kTitleAttributeKey))
        graphics.DrawTextInRect(value->GetValue(),
                                {kMargin, kMargin, local.width - 2 * kMargin, kTitleHeight},
                                KVParagraphSpec::kAlignLeft, title, true);
    // A body waiting to be made empty has no words to draw; one waiting with its words is made.
    if (const auto* value = owner->FindValue(kContentAttributeKey);
        value && !value->WaitsEmpty() && value->GetValue()) {
        KVFolioText& text = *value->GetValue();
        const KVString plain =
            text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                         KVFolioText::EmbeddedMarks::kStrip);
        // The body starts 3 below the title row, which ends at 25, and stops 3 above the bottom
        // edge: in a card 100 high it runs from 28 to 97.
        graphics.DrawTextInRect(plain, {kMargin, 28, local.width - 2 * kMargin, local.height - 31},
                                KVParagraphSpec::kAlignLeft, body, false);
    }
}
