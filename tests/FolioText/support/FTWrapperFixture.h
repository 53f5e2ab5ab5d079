#pragma once
// A test fixture with a started engine whose globals the text objects' wrappers use; helpers to
// fill a wrapper's document and to take a wrapper's stream form.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"

class KVFolioWrapper;
class KVMemObject;
class KVStreamObject;

namespace FolioTesting {

class FTWrapperFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TextEngine::MemoryGlobals* Memory() { return &mState->memory; }
    TextEngine::EngineGlobals* Globals() { return &mState->globals; }

private:
    // Both records are large and their addresses are kept by every block, so they live on the heap.
    struct State {
        TextEngine::MemoryGlobals memory{};
        TextEngine::EngineGlobals globals{};
    };
    std::unique_ptr<State> mState = std::make_unique<State>();
};

// Inserts UTF-8 text (ASCII in these tests) at the offset of the document, laid out.
void InsertText(TextEngine::MemoryRef document, const std::string& text, std::int64_t offset = -1);
// The document's text as ASCII, read unit by unit through the wrapper.
std::string TextOf(KVFolioWrapper& wrapper);
// The bytes of a memory block.
std::vector<std::uint8_t> BytesOf(const KVMemObject& block);
// The bytes the object writes directly (not as a record).
std::vector<std::uint8_t> StreamFormOf(KVStreamObject& object);

}  // namespace FolioTesting
