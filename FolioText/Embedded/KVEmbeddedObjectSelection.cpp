/*
 * Turns an object's offset into a selection of its units and scrolls the text to it.
 */
#include "FolioText/Embedded/KVEmbeddedObjectSelection.h"

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"

namespace KVEmbeddedObjectSelection {

void SelectObject(KVFolioText& text, std::int64_t offset) {
    // The whole object must fit: in a text of 10 units offset 8 is selected and offset 9 is
    // ignored.
    if (offset < 0 || offset + KVEmbeddedObjectRef::kUnits > text.GetTextSize()) return;
    const int start = static_cast<int>(offset);
    text.ChangeSelection(KVRangeSpec(start, start + KVEmbeddedObjectRef::kUnits),
                         KVFolioText::CaretDisplay::kShown);
    text.ScrollToSelection();
}

}  // namespace KVEmbeddedObjectSelection
