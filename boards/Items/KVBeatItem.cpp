#include "boards/Items/KVBeatItem.h"

#include <cstdlib>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVAttributeKeys.h"
#include "script/Lists/KVListItem.h"

namespace {

KVFontSpec Arial(int size, int style) {
    return KVFontSpec("Arial", size, style, KVColor::Black, KVColor::White);
}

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
    mAreas = {{
        {"Title", MakeArea(1, 0, true, true, KVString(GetTitlePlaceholder()), title)},
        {"PageGoalLabel", MakeArea(0, 1, false, false, KVString(), Arial(8, 0))},
        {"PageGoal", MakeArea(0, 2, false, false, KVString(), Arial(12, 1))},
        {"Content", MakeArea(2, 3, false, false, KVString("Body"), Arial(12, 0))},
        {"Color",
         MakeArea(-1, 4, false, true, KVString(),
                  KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White))},
    }};
    mAreas[2].spec.formatter = FormatPageGoal;
    mAreasMade = true;
    PlaceAreas();
}

void KVBeatItem::LayoutAreas() {
    InitDefaultAttributes();
    PlaceAreas();
}

void KVBeatItem::PlaceAreas() const {
    const int w = GetRect().width;
    const int h = GetRect().height;
    mAreas[0].spec.rectangle = {10, 7, w - 97, 20};
    mAreas[1].spec.rectangle = {w - 85, 9, 50, 18};
    mAreas[2].spec.rectangle = {w - 35, 7, 25, 16};
    mAreas[3].spec.rectangle = {13, 29, w - 23, h - 39};
}

void KVBeatItem::SetFocusArea(int index) {
    KVItem::SetFocusArea(index);
    if (index == kContentArea) KVUsageAnalytics::TrackEvent("EditBeatBody", "BeatBoard", "");
}

const KVAttributeControlSpec* KVBeatItem::FindAreaByIndex(int index) const {
    InitDefaultAttributes();
    if (index < 0 || index >= kAreaCount) return nullptr;
    return &mAreas[static_cast<std::size_t>(index)].spec;
}

const KVAttributeControlSpec* KVBeatItem::AreaAt(KVGenericPoint<int> p) const {
    InitDefaultAttributes();
    for (const Area& area : mAreas) {
        const KVGenericRect<int>& r = area.spec.rectangle;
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

bool KVBeatItem::UsesThemeColor() const {
    const KVListItem* owner = GetListItem();
    const KVAttributeValue<KVColor>* color = owner ? owner->FindValue(kColorAttributeKey) : nullptr;
    return color && color->GetValue() == KVColor::White &&
           !(KVThemes::GetThemes().GetColor(nullptr, kBeatBackgroundThemeKey) == KVColor::White);
}

KVColor KVBeatItem::GetBorderColor() const {
    return IsSelected() ? kSelectedBorder : KVColor::Black;
}
