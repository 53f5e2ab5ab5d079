/*
 * Draws the popover from the item's own size at origin zero, with its colour and a frame 5 wide
 * when selected, else 3.
 */
#include "boards/Items/KVStructurePointItem.h"

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "boards/Items/KVStoryMapItems.h"

void KVStructurePointItem::DrawPopup(KVGraphics& graphics) const {
    const KVGenericRect<int>& r = GetRect();
    KVStructurePointPopup::Draw(graphics, {0, 0, r.width, r.height}, GetListItem(), GetItemColor(),
                                GetBorderWidth());
}
