#pragma once
// KVDisplayData: one interactive area of a board item.

#include <cstdint>
#include <map>
#include <optional>

// The record a board item keeps for each of its interactive areas, in a table keyed by the area's
// index. Only what the attribute layer asks of an area is here: its kind and its index; the
// boards complete the record with the area's geometry and contents, keeping the kind as its first
// field. Areas of kinds 1 and 2 take the focus; focus moves and clicks skip every other kind.
struct KVDisplayData {
    std::int32_t kind = 0;
    std::int32_t index = 0;

    // True exactly when the area's kind is 1 or 2.
    bool CanTakeFocus() const { return kind == 1 || kind == 2; }
    // The index by which the item finds the area and remembers the focused one.
    std::int32_t GetAreaIndex() const { return index; }
};

// The areas of one item by index.
using KVDisplayDataTable = std::map<std::int32_t, KVDisplayData>;

enum class KVFocusDirection { kForward, kBackward };

// The index of the area that takes the focus after (or before) the area `current`, wrapping round
// the table and skipping areas that cannot take the focus; `current` need not be in the table
// (no focus yet: the first or last focusable area). Empty when no area can take the focus.
std::optional<std::int32_t> KVFindNextFocusArea(const KVDisplayDataTable& areas,
                                                std::optional<std::int32_t> current,
                                                KVFocusDirection direction);
