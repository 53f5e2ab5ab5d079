#pragma once
// KVSelectionMove: where a selection dragged within its own text lands.

#include <optional>

#include "Common/Text/KVGenericRange.h"

// A move inside one text removes the dragged selection (with the space the smart extension takes
// along) before the dropped copy goes in, so the drop offset the pane was given is in the text as
// it was before the removal.
namespace KVSelectionMove {

// The drop offset in the text after `removed` was taken out: the offset moved back by the part of
// `removed` that lay before it. Nothing when the drop lies inside `dragged`, its ends included (the
// selection dropped onto itself, which would leave the text as it was), and the move is then not
// made at all. Offsets are UTF-16 offsets;
// `removed` holds `dragged`.
std::optional<int> DropOffsetAfterRemoval(const KVGenericRange<int>& dragged,
                                          const KVGenericRange<int>& removed, int dropOffset);

}  // namespace KVSelectionMove
