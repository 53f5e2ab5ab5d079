#pragma once
// KVMemStreamIMP: the stream implementation over a memory block.

#include "Common/Streams/KVForwardingStreamIMP.h"
#include "Common/Streams/KVMemObject.h"

// Forwards every operation to a KVMemObject it does not own; the block outlives the stream.
class KVMemStreamIMP : public KVForwardingStreamIMP<KVMemObject> {
public:
    explicit KVMemStreamIMP(KVMemObject& block) : KVForwardingStreamIMP(block) {}

    KVMemObject& GetBlock() const { return GetStore(); }
    void Reserve(int length) override { GetStore().ReserveRoom(length); }
};
