#pragma once
// Selecting an embedded object from its handler.

#include <cstdint>

class KVFolioText;

namespace KVEmbeddedObjectSelection {

// The object's two units at the offset become the selection, scrolled into view. An offset the
// engine did not give (negative) selects nothing.
void SelectObject(KVFolioText& text, std::int64_t offset);

}  // namespace KVEmbeddedObjectSelection
