#pragma once
// A small document for the text-block tests: the memory manager and just the document references
// the block layer touches (block list, runs, one style, paragraph and font record, selection,
// link lists, anchored exclusions), with a character-information procedure of its own. The
// document stays locked while the fixture lives.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {

// Classes of the fixture's characters: carriage return 0x0147, space 0x0007, U+0301 (continues
// a cluster) 0x2000, others 0x0030.
std::uint32_t BlockTestCharInfo(Document* doc, RunWalker* walker, const char16_t* chars,
                                std::int64_t textOffset, std::int64_t count, std::int64_t index,
                                std::uint32_t mask);

class BlockTestDocument : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Document* Doc() { return mDoc; }
    EngineGlobals* Globals() { return &mState->globals; }
    MemoryGlobals* Memory() { return &mState->memory; }

    // Replaces the text: one block per entry of blockLengths (one block for all of it when
    // empty); the run sentinels and link end markers follow the new length.
    void SetText(const std::u16string& text, const std::vector<std::int64_t>& blockLengths = {});
    std::u16string Text();
    std::vector<TextBlock> Blocks();
    TextBlock Block(std::int64_t index);
    void StoreBlock(std::int64_t index, const TextBlock& block);
    // Style runs (offset, index) including the sentinel.
    void SetStyleRuns(const std::vector<std::int64_t>& offsets);
    std::vector<std::int64_t> StyleRunOffsets();
    std::vector<LineRecord> Lines(std::int64_t blockIndex);
    void SetLines(std::int64_t blockIndex, const std::vector<LineRecord>& lines);

private:
    void MakeDocument();
    void DisposeBlocks();

    struct State {
        MemoryGlobals memory{};
        EngineGlobals globals{};
    };
    std::unique_ptr<State> mState = std::make_unique<State>();
    MemoryRef mRef = nullptr;
    Document* mDoc = nullptr;
};

// A line record with the given offset and flags.
LineRecord Line(std::uint16_t offset, std::uint16_t flags);
// A text of n units of 'x', with the given units placed at the given offsets.
std::u16string Units(std::int64_t n, const std::vector<std::pair<std::int64_t, char16_t>>& placed = {});

}  // namespace TextEngine::Testing
