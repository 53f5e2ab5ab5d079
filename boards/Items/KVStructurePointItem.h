#pragma once
// KVStructurePointItem: the card of a structure point on the beat board.

#include <string>

#include "boards/Items/KVBeatItem.h"

// A beat card with its own title placeholder.
class KVStructurePointItem : public KVBeatItem {
public:
    static constexpr int kKind = 2;

    KVStructurePointItem() : KVBeatItem(kKind) {}
    std::string GetTitlePlaceholder() const override { return "Structure Point Title"; }
};
