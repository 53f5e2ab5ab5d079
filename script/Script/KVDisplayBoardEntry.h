#pragma once
// KVDisplayBoardEntry: a display board of a script with the id of its subscriber list.

#include <memory>

#include "Common/Core/KVUUID.h"

// Defined by the display boards, above the screenplay model: the script only holds boards.
class KVDisplayBoard;

// What the script's board registry keeps per board: the board's subscriber id (the id of the
// board's list of items) and the board, shared with the views that show it. The board's type is
// only known where it was made, so the pointer carries the deleter captured there.
struct KVDisplayBoardEntry {
    KVUUID subscriberID;
    std::shared_ptr<KVDisplayBoard> board;
};
