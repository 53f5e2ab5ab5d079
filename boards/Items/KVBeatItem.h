#pragma once
// KVBeatItem: the card of a beat on the beat board.

#include <array>
#include <string>

#include "Common/Graphics/KVTheme.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"

class KVGraphics;

// A card with five areas, in tab order: "Title" (an editable line), "PageGoalLabel" and
// "PageGoal" (shown, not edited), "Content" (the editable styled body) and "Color" (the colour
// well). Their rectangles follow the card's size. Its colour is its list item's "Color", the
// theme's beat colour standing in for white. Made through the item registry; main thread only.
class KVBeatItem : public KVItem {
public:
    static constexpr int kKind = 0;
    static constexpr int kAreaCount = 5;
    // The index of the body area, whose focus is recorded as a usage event.
    static constexpr int kContentArea = 3;
    static constexpr int kSelectedBorderWidth = 3;
    static constexpr const char* kBeatBackgroundThemeKey = KVThemeKeys::kBeatBkgColor;

    KVBeatItem() : KVBeatItem(kKind) {}
    ~KVBeatItem() override;

    virtual std::string GetTitlePlaceholder() const { return "Beat Title"; }

    bool IsBeat() const override { return true; }
    // The card's controls take the keyboard while one of its areas is edited.
    bool HasEditFocus() const override { return HasFocusArea(); }
    void LayoutAreas() override;
    void SetFocusArea(int index) override;
    int GetAreaCount() const override { return kAreaCount; }
    const KVAttributeControlSpec* FindAreaByIndex(int index) const override;
    const KVAttributeControlSpec* AreaAt(KVGenericPoint<int> local) const override;
    const KVAttributeControlSpec* GetControlSpec(const std::string& keyName) const override;
    // The list item's colour; the theme's beat colour when it is white; black without a colour.
    KVColor GetBackgroundColor() const override;
    KVColor GetItemColor() const override;
    // Whether the colour shown is the theme's beat colour.
    bool UsesThemeColor() const;
    virtual int GetBorderWidth() const { return IsSelected() ? kSelectedBorderWidth : 1; }
    int GetMaxBorderWidth() const { return kSelectedBorderWidth; }
    // The line in the item's own colour under its border.
    virtual int GetColorFrameWidth() const { return kSelectedBorderWidth; }
    KVColor GetBorderColor() const;
    // The view frames the card's picture with its border.
    int GetFrameWidth() const override { return GetBorderWidth(); }
    KVColor GetFrameColor() const override { return GetBorderColor(); }

    // ---- Drawing, in the card's own coordinates ----
    // The background over the graphics' bounds.
    void Draw(KVGraphics& graphics) const override;
    void DrawBackground(KVGraphics& graphics, const KVGenericRect<int>& rect) const;
    // Frames the rectangle, inset by half the border when it is 2 or wider, in the border colour.
    void DrawBorder(KVGraphics& graphics, const KVGenericRect<int>& rect) const;
    // The preview: the card filled and framed, its title bold and cut at its end, then the body's
    // plain text.
    void DrawPopup(KVGraphics& graphics) const override;

protected:
    explicit KVBeatItem(int kind);

private:
    struct Area {
        const char* key;
        KVAttributeControlSpec spec;
    };
    // Fills the areas on first use: the placeholder is the kind's own, which a constructor
    // cannot ask.
    void InitDefaultAttributes() const;
    void PlaceAreas() const;

    mutable std::array<Area, kAreaCount> mAreas{};
    mutable bool mAreasMade = false;
};
