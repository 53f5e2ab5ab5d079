#pragma once
// KVStructurePointItem: the card of a structure point on the beat board.

#include <string>

#include "boards/Items/KVBeatItem.h"

class KVGraphics;

// A beat card with its own title placeholder and a heavier frame: 5 wide when selected, else 3,
// over a colour frame 5 wide.
class KVStructurePointItem : public KVBeatItem {
public:
    static constexpr int kKind = 2;
    static constexpr int kSelectedFrameWidth = 5;
    static constexpr int kFrameWidth = 3;
    static constexpr int kInset = 3;

    KVStructurePointItem() : KVBeatItem(kKind) {}
    std::string GetTitlePlaceholder() const override { return "Structure Point Title"; }
    int GetBorderWidth() const override { return IsSelected() ? kSelectedFrameWidth : kFrameWidth; }
    int GetColorFrameWidth() const override { return kSelectedFrameWidth; }
    // The card as the stacked-items popover shows it, in item coordinates: filled in its colour,
    // framed black, its title in bold above the plain text of its body.
    void DrawPopup(KVGraphics& graphics) const override;
};
