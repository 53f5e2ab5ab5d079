#pragma once
// KVItemList: one of the numbered lists of the list manager, holding the items of one type.

#include <cstdint>
#include <memory>

#include "script/Lists/KVList.h"

class KVItemList : public KVList {
public:
    // Number -1.
    KVItemList() : KVItemList(-1) {}
    // Every constructor sets the state flag (true), the numbered one too.
    explicit KVItemList(std::int32_t number) : KVList(true), mNumber(number) {}

    // 5 for an empty item; otherwise the base's answer.
    int AddItem(std::shared_ptr<KVListItem> item) override;
    bool GetStateFlag() const override { return mStateFlag; }

    std::int32_t GetNumber() const { return mNumber; }

private:
    std::int32_t mNumber;
};
