/*
 * Moves the caret or the moving end one page. Navigate asks GetDirection which way to go, scrolls
 * through ScrollPage and hands one offset to MoveToOffset, where the caret moves set a selection
 * and the extenders call ExtendTo. The scroll has to come first, because the landing point is
 * judged against the text visible after it.
 */
#include "FolioText/Keys/KVPageUpDownNavigator.h"

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

// The vertical scroll verbs of a page step (KVScrollable::ScrollByVerbs).
constexpr int kNoScroll = 0;
constexpr int kPageDown = 3;
constexpr int kPageUp = 4;

}  // namespace

void KVPageUpDownNavigator::ScrollPage() {
    GetPane()->Scroll(kNoScroll, GetDirection() == Direction::kUp ? kPageUp : kPageDown);
}

bool KVPageUpDownNavigator::Navigate() {
    auto* text = dynamic_cast<KVFolioText*>(&GetText());
    KVScrollable* scrollable = GetPane()->GetScrollable();
    // Checked before anything scrolls, so a false answer leaves the view and the selection as they
    // were.
    if (!text || !scrollable) return false;
    const int scrolled = scrollable->GetScrollPosition().y;
    if (GetDirection() == Direction::kUp && scrolled == 0) {
        MoveToOffset(0);
        return true;
    }
    if (GetDirection() == Direction::kDown && scrolled == scrollable->GetMaxScrollPosition().y) {
        MoveToOffset(DocumentEnd());
        return true;
    }
    ScrollPage();
    const KVGenericRect<int> visible = text->GetVisibleRect();
    // In view coordinates, as the points of GetOffsetFromPoint.
    const KVGenericRect<int> moving = text->GetCharacterRect(KVAnchoredRangeSpec());
    const int at = text->GetOffsetFromPoint({moving.x, moving.y});
    const KVGenericRange<int> shown = text->GetRange(KVRectangleRangeSpec(visible));
    // With a visible height of 600, a moving end left at y -560 by a page down lands at 40; one
    // still in view keeps its y.
    int y = moving.y;
    if (at < shown.start) y += visible.height;
    if (at > shown.end) y -= visible.height;
    MoveToOffset(text->GetOffsetFromPoint({moving.x, y}));
    return true;
}

void KVPreviousPageNavigator::MoveToOffset(int offset) {
    GetPane()->SetSelection(KVRangeSpec(offset), true);
}

void KVNextPageNavigator::MoveToOffset(int offset) {
    GetPane()->SetSelection(KVRangeSpec(offset), true);
}
