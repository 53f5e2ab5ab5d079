/*
 * Builds a minimal engine around one document record and converts between byte vectors and memory
 * references for stream tests. SetUp has to start the memory manager first, because the document
 * itself lives in a block allocated from it.
 */
#include "tests/engine/support/TEStreamTestSupport.h"

#include <cstring>

namespace TextEngine::Testing {

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

void StreamFixture::SetUp() {
    InitMemoryManager(Memory(), 0);
    Globals()->memory = Memory();
    mDocRef = NewMemory(Memory(), static_cast<std::int16_t>(sizeof(Document)), 1, 0, ClearMode::kClear);
    // The document is constructed inside the locked block, and mDoc keeps the raw address for the
    // whole test, so the block must stay locked.
    mDoc = new (LockMemory(mDocRef)) Document{};
    mDoc->globals = Globals();
    mDoc->self = mDocRef;
}

void StreamFixture::TearDown() {
    ShutdownMemoryManager(Memory());
}

MemoryRef StreamFixture::NewBytes(const Bytes& bytes) {
    return NewMemoryFromBytes(Memory(), bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
}

Bytes StreamFixture::BytesOf(MemoryRef ref) {
    const std::int64_t size = GetByteSize(ref);
    Bytes bytes(static_cast<std::size_t>(size));
    // An empty block gives an empty vector without being locked or copied from.
    if (size > 0) {
        MemoryLock lock(ref);
        std::memcpy(bytes.data(), lock.Data(), bytes.size());
    }
    return bytes;
}

Bytes StreamFixture::Encode(const std::function<void(ItemStream*)>& write) {
    MemoryRef buffer = NewMemory(Memory(), 1, 0, 0, ClearMode::kKeep);
    ItemStreamScope items(buffer, 0);
    write(items.Get());
    // The items are finished before the bytes are read, and the bytes are copied out before the
    // buffer is disposed of.
    FinishItems(items.Get());
    Bytes bytes = BytesOf(buffer);
    DisposeMemory(buffer);
    return bytes;
}

Status StreamFixture::StatusOf(const std::function<void()>& body) {
    return Protect(Memory(), body);
}

}  // namespace TextEngine::Testing
