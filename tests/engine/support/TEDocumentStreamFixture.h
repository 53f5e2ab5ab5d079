#pragma once
// Test support for reading and writing whole documents through the engine stream: saving a
// document into bytes, reading bytes into a fresh document, building streams record by record
// (for damaged input), and checking that a document read is whole.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace TextEngine::Testing {

using StreamBytes = std::vector<std::uint8_t>;

class DocumentStreamFixture : public LayoutFixture {
protected:
    void TearDown() override;

    // The document's stream (signature, keys, end record) with the given key list (empty: all).
    StreamBytes Save(MemoryRef document, const std::vector<std::int16_t>& keys = {},
                     Status* status = nullptr);
    // A new document (default port, no areas) that TearDown disposes.
    MemoryRef NewTarget();
    // Reads bytes into a new target document; answers the read's status.
    Status ReadInto(MemoryRef target, const StreamBytes& bytes);

    // Stream building: one record's header and data, items encoded through an item stream.
    StreamBytes Items(const std::function<void(ItemStream*)>& write);
    static StreamBytes Record(std::int16_t key, std::int64_t parameter, const StreamBytes& data);
    static StreamBytes Signature();
    static StreamBytes EndRecord();
    static StreamBytes Join(std::initializer_list<StreamBytes> parts);

    // The text of a document, all blocks in order.
    static std::u16string TextOf(MemoryRef document);
    // A document read is whole: blocks cover the text without gaps and agree with their text,
    // every block has line records with offsets inside it, runs start at 0, rise, end at the text
    // length + 2 and name existing records.
    static void ExpectWhole(MemoryRef document);

private:
    std::vector<MemoryRef> mTargets;
};

}  // namespace TextEngine::Testing
