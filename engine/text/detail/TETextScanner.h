#pragma once
// Reads a locked document's characters and their classes one offset at a time across text
// blocks, for the searches that scan outwards from an offset (words, paragraphs, ignorable
// characters). Blocks are loaded through loadBlockProc as the scan reaches them; the current
// block's text and a run walker stay locked while the scanner lives.

#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TETextBlockLock.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct StyleRecord;

class TextScanner {
public:
    explicit TextScanner(Document* doc);
    ~TextScanner();
    TextScanner(const TextScanner&) = delete;
    TextScanner& operator=(const TextScanner&) = delete;

    std::int64_t Length() const { return mLength; }
    // The unit at offset; 0 outside the text.
    char16_t UnitAt(std::int64_t offset);
    // The class bits (under mask) of the unit at offset from its style's character-class
    // procedure; 0 outside the text.
    std::uint32_t ClassAt(std::int64_t offset, std::uint32_t mask);
    // The style in force at offset (clamped to the text).
    const StyleRecord* StyleAt(std::int64_t offset);
    // The start of the style run holding offset.
    std::int64_t StyleRunStart(std::int64_t offset);
    // Whether the unit at offset is a paragraph break that counts: the engine's paragraph-break
    // character in a style that is neither hidden nor of class flag 0x100.
    bool IsCountingBreak(std::int64_t offset);
    // Whether the unit at offset is the paragraph-break character, whatever its style.
    bool IsBreakUnit(std::int64_t offset);
    // Whether a break character in the style (none: the document's default) ends its paragraph.
    static bool StyleCountsAsBreak(const StyleRecord* style);
    // The first counting paragraph break at or after offset (the text's length when there is
    // none), and the last one at or before offset (-1 when there is none). They read the blocks'
    // characters span by span, looking at the style only where the break character stands.
    std::int64_t NextCountingBreak(std::int64_t offset);
    std::int64_t PreviousCountingBreak(std::int64_t offset);
    // The first paragraph-break character at or after offset whatever its style (the text's
    // length when there is none): for walks that read the styles alongside.
    std::int64_t NextBreakUnit(std::int64_t offset);

private:
    bool EnterBlock(std::int64_t offset);
    // The offset of the break character at or after (before) offset within the current block,
    // or where the search goes on (the block's end, or one before its begin).
    std::int64_t ScanForward(std::int64_t offset, char16_t unit, bool* found);
    std::int64_t ScanBackward(std::int64_t offset, char16_t unit, bool* found);
    void LeaveBlock();

    Document* mDoc;
    std::int64_t mLength;
    RunWalker mWalker{};
    TextBlockLock mBlock;  // the block list stays locked while a block is current
    const char16_t* mChars = nullptr;
    std::int64_t mBlockLength = 0;  // units the current block's text really holds
};

}  // namespace TextEngine
