#pragma once
// KVXMLUserDataOffsets: keeps the "Offset" anchors of a user-data fragment on their text.

class KVXML;

namespace KVXMLUserDataOffsets {

// After `delta` characters were inserted (negative: deleted) at `position` of a paragraph, moves
// every "Offset" attribute of the fragment, at any depth below the fragment's cursor node: an
// anchor inside the deleted stretch (position <= offset < position - delta) loses its offset; one
// after the edit point moves by delta, never below position; one that then lies beyond
// `lengthAfterEdit` (the paragraph's length after the edit) loses its offset. An insertion exactly
// at an anchor leaves it. The fragment's cursor is put back.
void Update(KVXML& fragment, int delta, int position, int lengthAfterEdit);

}  // namespace KVXMLUserDataOffsets
