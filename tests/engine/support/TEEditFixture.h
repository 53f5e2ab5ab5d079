#pragma once
// A started engine with one fixed-width test document (TextFixture) whose text is put in through
// the engine's own insertion, with readers for the text, blocks and runs, a character-class
// procedure that also answers the quote classes, and spies on the hooks an edit calls.

#include "tests/engine/support/TETextFixture.h"

#include "engine/core/TEGeometry.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TextEngine::Testing {

// What the spied hooks saw since the fixture's set-up.
struct EditSpy {
    std::vector<std::int64_t> offsetDeltas;  // offsetChangedProc deltas, in call order
    std::int64_t layoutCalls = 0;            // lineInitProc and pageBreakProc calls
    std::vector<std::int64_t> drawnModes;    // drawingBracketProc begin calls: 5 while bit 20 is set, else 0
};

class EditFixture : public TextFixture {
protected:
    void SetUp() override;

    // Bulk insertion without drawing; answers InsertText's result.
    std::int16_t Put(const std::u16string& text, std::int64_t position = -1);
    // Typing (mode 0) of text at the selection.
    std::int16_t Type(const std::u16string& text, std::int64_t drawMode = 0);

    std::u16string Text();
    std::vector<std::int64_t> BlockLengths();
    // The line records of block index, before its end record.
    std::vector<LineRecord> BlockLines(std::int64_t index);
    // Block record index, read and written as it stands in the list.
    using TextFixture::Block;
    TextBlock Block(std::int64_t index);
    void StoreBlock(std::int64_t index, const TextBlock& block);
    // Style 0's metrics (ascent + descent + leading is its line height).
    void SetStyleZeroMetrics(std::int64_t ascent, std::int64_t descent, std::int64_t leading);
    std::int64_t Caret();
    std::vector<std::int64_t> StyleRunOffsets();  // without the sentinel
    std::vector<std::uint16_t> StyleRunIndexes();
    std::vector<std::uint16_t> ParagraphRunIndexes();
    std::vector<std::int64_t> ParagraphRunOffsets();
    // Style index of the unit at offset.
    std::int64_t StyleOf(std::int64_t offset);
    // Runs and use counts are tidy: run 0 at 0, offsets rising, below the text length (a paragraph
    // run at it after a final break), the sentinel at length + 2, and every record's use count
    // equal to the runs naming it (the sentinel included).
    void ExpectRunsConsistent();
    // Sets every use count to the runs naming the record (for runs a test put in directly).
    void RecountUses();
    void SpyOnHooks();

public:
    static EditSpy& Spy();
};

// SimpleCharClass plus the quote classes: apostrophe 0xC000000, straight double quote 0x4000000.
std::uint32_t QuoteCharClass(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                             std::int64_t count, std::int64_t index, std::uint32_t mask);

}  // namespace TextEngine::Testing
