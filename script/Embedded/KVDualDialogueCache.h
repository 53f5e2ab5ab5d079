#pragma once
// KVDualDialogueCache: the dual-dialogue blocks of one screenplay text, decoded and laid out once.

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/memory/TEMemory.h"

class KVEmbeddedDualDialogue;
class KVSPText;

// Drawing and measuring a block needs it decoded from its engine record, laid out and its two
// columns formatted; doing that on every draw costs far more than drawing the columns. The cache
// keeps one block per record, made from the record's serialized bytes and the formatting inputs
// of the owner (its General element's indents, its Parenthetical element's style sheet), and
// hands the same block out for as long as all of these are as they were. The bytes are compared
// whole on every look-up, so a record rewritten in any way (an edit inside a column stored back,
// an undo, a document read, a record reused at the same address) gets a fresh block; so does a
// change to the owner's elements. A disposed record is forgotten. The blocks are for drawing and
// measuring only: they are never stored back into their records.
class KVDualDialogueCache {
public:
    explicit KVDualDialogueCache(KVSPText& owner);
    ~KVDualDialogueCache();
    KVDualDialogueCache(const KVDualDialogueCache&) = delete;
    KVDualDialogueCache& operator=(const KVDualDialogueCache&) = delete;

    // The block of the record, laid out, its columns formatted once per drawing width. Throws what
    // decoding throws (a damaged record); nothing is kept for it then. The caller holds the block
    // for as long as it uses it, since drawing may reach the cache again.
    std::shared_ptr<KVEmbeddedDualDialogue> GetBlock(TextEngine::MemoryRef record);
    // Drops the block of a record that is going away.
    void Forget(TextEngine::MemoryRef record);
    void Clear();

    std::size_t GetBlockCount() const { return mEntries.size(); }
    // How many blocks have been decoded so far (for tests).
    int GetDecodeCount() const { return mDecodeCount; }

private:
    struct Inputs;
    struct Entry;

    Inputs CurrentInputs(TextEngine::MemoryRef record) const;
    std::unique_ptr<Entry> MakeEntry(TextEngine::MemoryRef record, const Inputs& inputs);

    KVSPText& mOwner;
    std::unordered_map<TextEngine::MemoryRef, std::unique_ptr<Entry>> mEntries;
    int mDecodeCount = 0;
};
