#pragma once
// The board items of the story map and the scene cards, in the form the list items need to make
// them through the item registry: their kinds, their shapes and how they answer the board's pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVRegion.h"
#include "boards/Items/KVBeatItem.h"
#include "script/Lists/KVItem.h"

class KVScene;

class KVGraphics;
class KVListItem;

// A beat marker on the story map (kind 3): a diamond in the beat's colour, never resized.
class KVStoryMapBeatItem : public KVItem {
public:
    static constexpr int kKind = 3;
    // The graphics layer's picture of a beat, whose coverage the marker fills.
    static constexpr int kBeatImage = 10;
    KVStoryMapBeatItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
    KVColor GetItemColor() const override;
    // The beat's colour; the theme's beat colour when it is white.
    KVColor GetBackgroundColor() const override;
    // "Color" only: the colour well's entry, as a beat card has it.
    const KVAttributeControlSpec* GetControlSpec(const std::string& keyName) const override;
    // On a story map, the beat's picture over the square of its width, in its colour.
    void Draw(KVGraphics& graphics) const override;
    // The popover's rectangle: the beat's card on the script's beat board when it shows one,
    // else 240 by 89.
    KVGenericRect<int> GetPopupRect() const override;
    // Reports "PreviewBeat" and draws the beat's title above its body, in its colour.
    void DrawPopup(KVGraphics& graphics) const override;
};

// A scene bar on the story map (kind 4): fixed by the script's scenes. It knows the pixels per
// page and the x positions (board pixels) of the inserted locked pages inside it.
class KVStoryMapSceneItem : public KVItem {
public:
    static constexpr int kKind = 4;
    KVStoryMapSceneItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
    bool IsDraggable() const override { return false; }
    bool IsMovable() const override { return false; }
    KVColor GetItemColor() const override;
    void SetPageMarks(double pixelsPerPage, std::vector<int> insertedPages) {
        mPixelsPerPage = pixelsPerPage;
        mInsertedPages = std::move(insertedPages);
    }
    double GetPixelsPerPage() const { return mPixelsPerPage; }
    const std::vector<int>& GetInsertedPages() const { return mInsertedPages; }
    // The colour the board last told its views the bar has: a bar whose scene's colour differs
    // is shown again.
    const KVColor& GetAnnouncedColor() const { return mAnnouncedColor; }
    void SetAnnouncedColor(const KVColor& color) { mAnnouncedColor = color; }
    // The colour of the scene at the item's index; white for the text before the first scene
    // heading, for a scene without a colour and without a script.
    KVColor GetSceneColor() const;
    // A scene's colour as its bar shows it: white for a scene without one.
    static KVColor ColorOfScene(const KVScene& scene);
    // The page layout (page records and the pixels a page takes) the bar's page marks were last
    // found in: a bar that keeps its rectangle in the same layout keeps its marks.
    std::uint64_t GetMarksLayout() const { return mMarksLayout; }
    void SetMarksLayout(std::uint64_t layout) { mMarksLayout = layout; }
    // The bar in the scene's colour, its left end shaded to a darker tone so that neighbouring
    // bars of one colour stay apart, and the inserted locked pages in grey.
    void Draw(KVGraphics& graphics) const override;
    static constexpr int kPopupWidth = 240;
    static constexpr int kPopupHeight = 89;
    KVGenericRect<int> GetPopupRect() const override { return {0, 0, kPopupWidth, kPopupHeight}; }
    // Reports "PreviewScene" and draws the scene's heading, its number and its first action.
    void DrawPopup(KVGraphics& graphics) const override;

private:
    double mPixelsPerPage = 0;
    std::vector<int> mInsertedPages;
    KVColor mAnnouncedColor = KVColor::None;
    std::uint64_t mMarksLayout = 0;
};

// The card of a structure point as the stacked-items popover shows it.
namespace KVStructurePointPopup {
inline constexpr int kWidth = 240;
inline constexpr int kInset = 3;
inline constexpr const char* kFont = "Verdana";
// Fills the rectangle in the colour, frames it black with the frame width and writes the item's
// "Title" in bold above the plain text of its "Content".
void Draw(KVGraphics& graphics, const KVGenericRect<int>& rect, const KVListItem* item, const KVColor& color,
          int frameWidth);
// The title's height and the body's at the popover's width.
int MeasureHeight(KVGraphics& graphics, const KVListItem* item);
}  // namespace KVStructurePointPopup

// A structure point marker on the story map (kind 5): a square the width of its rectangle with a
// 2-pixel stem down to its bottom; only the square is hit.
class KVStoryMapStructurePointItem : public KVItem {
public:
    static constexpr int kKind = 5;
    KVStoryMapStructurePointItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
    KVColor GetItemColor() const override;
    // "Color" only: the colour well's entry, as a beat card has it.
    const KVAttributeControlSpec* GetControlSpec(const std::string& keyName) const override;
    // In item coordinates: the square and the stem; empty for a rectangle without area.
    KVRegion GetShapeRegion() const;
    // The square in board pixels.
    KVGenericRect<int> GetHitRect() const;
    // Black shape, the square's inside (inset 2) in the item's colour.
    void Draw(KVGraphics& graphics) const override;
    // The popover's rectangle: the item's card on the script's beat board when it has one, else
    // 240 wide and as high as its title and body need (measured with the graphics given, or
    // with an offscreen one).
    KVGenericRect<int> GetPopupRect(KVGraphics& graphics) const;
    KVGenericRect<int> GetPopupRect() const override;
    // Reports "PreviewSP" and draws the card in the popover.
    void DrawPopup(KVGraphics& graphics) const override;
    // On a story map, the top-left corner of the page under the pointer: the marker moves by page.
    KVGenericPoint<int> GetDraggedPosition(KVGenericPoint<int> mouse, KVGenericPoint<int> press) const;
};

// The script's selection on the story map (kind 6): an I-beam never hit, selected or dragged.
class KVStoryMapScriptLocationItem : public KVItem {
public:
    static constexpr int kKind = 6;
    // How far the marker reaches beyond the selection on each side, in halves of its reach.
    static constexpr int kHalfWidth = 2;
    static constexpr KVColor kColor{0x4646, 0x8888, 0xF1F1};
    KVStoryMapScriptLocationItem() : KVItem(kKind) {}
    bool IsResizable() const override { return false; }
    bool IsDraggable() const override { return false; }
    bool IsMovable() const override { return false; }
    // In item coordinates: 6 x 6 squares at the top and bottom joined by a stem 2 wide at x 2.
    KVRegion GetShapeRegion() const;
    void Draw(KVGraphics& graphics) const override;
};

// A scene card (kind 7).
class KVSceneOutlineItem : public KVItem {
public:
    static constexpr int kKind = 7;
    KVSceneOutlineItem() : KVItem(kKind) {}
};
