#pragma once
// KVMemStreamIMP: the stream implementation over a memory block.

#include "Common/Streams/KVStreamIMP.h"

class KVMemObject;

// Forwards every operation to a KVMemObject it does not own; the block outlives the stream.
class KVMemStreamIMP : public KVStreamIMP {
public:
    explicit KVMemStreamIMP(KVMemObject& block) : mBlock(block) {}

    int GetPosition() const override;
    void SetPosition(int position) override;
    int GetLength() const override;
    void SetLength(int length) override;
    int Read(void* destination, int count) override;
    void Write(const void* source, int count) override;

    KVMemObject& GetBlock() const { return mBlock; }

private:
    KVMemObject& mBlock;
};
