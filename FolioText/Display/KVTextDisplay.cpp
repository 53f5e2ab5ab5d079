#include "FolioText/Display/KVTextDisplay.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"

void KVTextDisplay::SetSelection(const KVRangeSpec& selection) {
    if (mText) mText->SetSelection(selection, KVFolioText::CaretDisplay::kShown);
}

// The pane scrolls the text object itself, so both strengths scroll alike.
void KVTextDisplay::ScrollToRange(ScrollStrength, const KVRangeSpec& range) {
    if (!mText) return;
    mText->ScrollToRange(range);
    const KVGenericRange<int> selection = mText->GetSelection();
    if (selection.IsEmpty()) return;
    const KVRangeSpec selected(selection.start, selection.end);
    mText->ScrollTo(mText->GetText(selected, false, false), selected);
}
