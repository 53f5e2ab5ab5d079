/*
 * Resolves a range when constructed and answers questions about its place in the text. The range
 * stays as it was, while text size, paragraphs and characters are read at each call, so an edit in
 * between can make the offsets stale.
 */
#include "Common/Text/KVTextSelection.h"

#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"

KVTextSelection::KVTextSelection(KVTextInterface& selectionText)
    : range(selectionText.GetRange(kSelectionRangeSpec)), text(&selectionText) {}

KVTextSelection::KVTextSelection(KVTextInterface& selectionText, const KVRangeSpec& spec)
    : range(selectionText.GetRange(spec)), text(&selectionText) {}

KVGenericRange<int> KVTextSelection::GetFirstParagraph() const {
    return text->GetRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(range.start)));
}

KVGenericRange<int> KVTextSelection::GetLastParagraph() const {
    return text->GetRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(range.end)));
}

bool KVTextSelection::IsAtTextEnd() const {
    return range.end == text->GetTextSize();
}

bool KVTextSelection::IsInLastParagraph() const {
    return GetLastParagraph().end == text->GetTextSize();
}

bool KVTextSelection::StartsWithReturn() const {
    return !range.IsEmpty() && IsReturnAt(range.start);
}

bool KVTextSelection::EndsWithReturn() const {
    // The end is exclusive, so the last character is at end - 1; without the emptiness test, {0,
    // 0} would ask for offset -1.
    return !range.IsEmpty() && IsReturnAt(range.end - 1);
}

bool KVTextSelection::IsReturnAt(int offset) const {
    // Hidden text is included, so a hidden return counts as well.
    return text->GetText(KVRangeSpec(offset, offset + 1), true, true).StdString() == "\r";
}
