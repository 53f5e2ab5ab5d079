#pragma once
// KVMemObject: a growable block of bytes with a read/write position, the memory form behind
// clipboard data, drag data, undo data and embedded objects.

#include <cstdint>
#include <memory>

// A byte block that streams read and write through KVMemStreamIMP. The position always lies
// between 0 and the length. The block grows geometrically (at least doubling), so that building
// a large block with many small writes costs linear time; the growth increment is the least step.
class KVMemObject {
public:
    // `initialSize` bytes are allocated at once (1 byte when 0); the block starts empty.
    explicit KVMemObject(int initialSize = 0, int growthIncrement = 256);
    KVMemObject(const KVMemObject& other);
    KVMemObject& operator=(const KVMemObject& other);
    KVMemObject(KVMemObject&& other) noexcept;
    KVMemObject& operator=(KVMemObject&& other) noexcept;
    virtual ~KVMemObject();

    // Copies `count` bytes at the position (growing the block) and advances the position.
    virtual void Write(const void* source, int count);
    // Copies up to `count` bytes from the position; answers how many were copied.
    virtual int Read(void* destination, int count);
    virtual bool IsAtEnd() const { return mPosition == mLength; }
    virtual int GetPosition() const { return mPosition; }
    // Moves to `position`, clamped to the length (and to 0 from below).
    virtual void SetPosition(int position);
    virtual int GetLength() const { return mLength; }
    // Grows or shrinks the block to `length` bytes; the position is clamped to it.
    virtual void SetLength(int length);
    // Cuts the block at the position.
    virtual void Truncate();
    // Removes `count` bytes at the position (fewer when the block ends sooner).
    virtual void Delete(int count);
    // Inserts `count` bytes at the position; the position moves past them.
    virtual void Insert(const void* source, int count);

    // The block's first byte; valid until the block grows.
    std::uint8_t* GetData() { return mBuffer.get(); }
    const std::uint8_t* GetData() const { return mBuffer.get(); }
    int GetAllocatedSize() const { return mAllocated; }
    // Room for at least `size` bytes allocated now, for a writer that knows about how much it
    // will write: the block then grows once rather than doubling its way there. Never shrinks.
    void ReserveRoom(int size) { Reserve(size); }
    // The block's bytes, taken out by a reader that keeps them: the block is left empty.
    std::unique_ptr<std::uint8_t[]> TakeData();

private:
    void Reserve(std::int64_t size);

    std::unique_ptr<std::uint8_t[]> mBuffer;
    int mAllocated = 0;
    int mLength = 0;
    int mGrowthIncrement = 256;
    int mPosition = 0;
};
