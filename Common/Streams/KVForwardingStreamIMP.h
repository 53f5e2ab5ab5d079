#pragma once
// KVForwardingStreamIMP: a stream implementation over a byte store it does not own.

#include "Common/Streams/KVStreamIMP.h"

// Forwards every operation to the store (a memory block, a buffered file), which has the same
// operations and outlives the stream.
template <class Store>
class KVForwardingStreamIMP : public KVStreamIMP {
public:
    explicit KVForwardingStreamIMP(Store& store) : mStore(store) {}

    int GetPosition() const override { return mStore.GetPosition(); }
    void SetPosition(int position) override { mStore.SetPosition(position); }
    int GetLength() const override { return mStore.GetLength(); }
    void SetLength(int length) override { mStore.SetLength(length); }
    int Read(void* destination, int count) override { return mStore.Read(destination, count); }
    void Write(const void* source, int count) override { mStore.Write(source, count); }

protected:
    Store& GetStore() const { return mStore; }

private:
    Store& mStore;
};
