#pragma once
// KVSubscriberList: the list of the items one board shows.

#include <cstdint>
#include <memory>

#include "script/Lists/KVList.h"

class KVSubscriberList : public KVList {
public:
    // Both values 0.
    KVSubscriberList() : KVSubscriberList(0, 0) {}
    // Every constructor sets the state flag (true).
    KVSubscriberList(std::uint64_t first, std::uint64_t second) : KVList(true), mValues{first, second} {}

    // 5 for an empty item; otherwise the base's answer, after telling the presence hook when the
    // id is already held.
    int AddItem(std::shared_ptr<KVListItem> item) override;
    bool GetStateFlag() const override { return mStateFlag; }

    std::uint64_t GetFirstValue() const { return mValues[0]; }
    std::uint64_t GetSecondValue() const { return mValues[1]; }

private:
    std::uint64_t mValues[2];
};
