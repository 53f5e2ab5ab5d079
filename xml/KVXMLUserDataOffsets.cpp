/*
 * Walks a fragment from its cursor node and adjusts the offset of each element on its own; other
 * nodes and elements without an offset stay as they are.
 */
#include "xml/KVXMLUserDataOffsets.h"

#include <algorithm>
#include <string>

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"

namespace {

constexpr const char* kOffset = "Offset";

void UpdateNode(KVXML& fragment, int delta, int position, int lengthAfterEdit) {
    if (fragment.GetNodeType() != KVXML::kElementNode) return;
    const std::string text = fragment.GetAttribute(kOffset);
    if (text.empty()) return;
    int offset = KVString(text).ToInt();
    // With delta -3 at position 5, offsets 5 to 7 are dropped here, while 8 becomes 5 and 12
    // becomes 9 below.
    if (delta < 0 && position <= offset && offset < position - delta) {
        fragment.RemoveAttribute(kOffset);
        return;
    }
    if (offset > position) {
        offset = std::max(offset + delta, position);
        fragment.SetIntAttribute(kOffset, offset);
    }
    // Checked for unmoved offsets as well, so one at or before the edit point can also be dropped.
    if (offset > lengthAfterEdit) fragment.RemoveAttribute(kOffset);
}

}  // namespace

namespace KVXMLUserDataOffsets {

void Update(KVXML& fragment, int delta, int position, int lengthAfterEdit) {
    const KVXMLNodeHandle start = fragment.GetCurrentNode();
    if (start.IsNull()) return;
    do {
        UpdateNode(fragment, delta, position, lengthAfterEdit);
    } while (fragment.MoveToNextNode());
    fragment.SetCurrentNode(start);
}

}  // namespace KVXMLUserDataOffsets
