#pragma once
// KVSubscriberList: the list of the items one board shows.

#include <memory>

#include "Common/Core/KVUUID.h"
#include "script/Lists/KVList.h"

class KVSubscriberList : public KVList {
public:
    // The nil board id.
    KVSubscriberList() : KVSubscriberList(KVUUID::Nil()) {}
    // Every constructor sets the state flag (true).
    explicit KVSubscriberList(const KVUUID& boardID) : KVList(true), mBoardID(boardID) {}

    // 5 for an empty item; otherwise the base's answer, after telling the presence hook when the
    // id is already held.
    int AddItem(std::shared_ptr<KVListItem> item) override;
    bool GetStateFlag() const override { return mStateFlag; }

    // The id of the board whose items the list holds.
    const KVUUID& GetBoardID() const { return mBoardID; }

private:
    KVUUID mBoardID;
};
