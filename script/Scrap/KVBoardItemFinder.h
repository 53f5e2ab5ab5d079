#pragma once
// KVBoardItemFinder: how a screenplay text finds a board item that is dropped on it.

#include <memory>
#include <optional>

#include "Common/Core/KVUUID.h"
#include "Common/Strings/KVString.h"

class KVFolioText;

// Looks an item up among the lists of every display board of a script and answers what a drop
// inserts of it: its title and its content text. The script's boards provide it.
class KVBoardItemFinder {
public:
    struct Item {
        KVString title;
        std::shared_ptr<KVFolioText> content;
    };

    virtual ~KVBoardItemFinder() = default;
    // Nothing when no board holds an item of that id.
    virtual std::optional<Item> FindBoardItem(const KVUUID& id) = 0;
};
