#pragma once
// KVDidUpdateItem: an attribute of a list item changed, told to one board that shows it.

#include <string>

#include "Common/Core/KVUUID.h"
#include "Common/Notify/KVMessage.h"

// Posted once per board that shows the item, with the item's and that board's ids; every board
// receives it and acts only when the board id is its own.
class KVDidUpdateItem : public KVMessage {
public:
    static constexpr const char* kName = "Did update ListItem";

    KVDidUpdateItem(const KVUUID& itemID, const KVUUID& boardID) : mItemID(itemID), mBoardID(boardID) {}

    std::string GetName() const override { return kName; }
    KVUUID GetItemID() const { return mItemID; }
    KVUUID GetBoardID() const { return mBoardID; }

private:
    KVUUID mItemID;
    KVUUID mBoardID;
};
