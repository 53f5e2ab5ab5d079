#pragma once
// KVStreamIMP: what a binary stream reads from or writes to.

// The byte store behind KVIStream and KVOStream: a memory block (KVMemStreamIMP), a buffered
// file (KVFileStreamIMP) or a byte vector (KVByteVectorStreamIMP). Positions and lengths are
// byte counts from the start.
class KVStreamIMP {
public:
    virtual ~KVStreamIMP() = default;

    virtual int GetPosition() const = 0;
    virtual void SetPosition(int position) = 0;
    virtual int GetLength() const = 0;
    virtual void SetLength(int length) = 0;
    // Reads up to `count` bytes at the position; answers how many were read (fewer at the end).
    virtual int Read(void* destination, int count) = 0;
    // Writes `count` bytes at the position, growing the store when needed.
    virtual void Write(const void* source, int count) = 0;
    // A hint that the store will grow to about `length` bytes: a store in memory makes the room
    // at once; the others ignore it.
    virtual void Reserve(int /*length*/) {}
};
