#pragma once
// Character classes of one loaded text block, asked of the character-information procedure of
// the style in force at each character. Keeps a run walker open over the block while it lives.

#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine::detail {

class BlockCharClasses {
public:
    // block must stay loaded and unchanged while this lives; its text is locked meanwhile.
    BlockCharClasses(Document* doc, const TextBlock& block);
    ~BlockCharClasses();
    BlockCharClasses(const BlockCharClasses&) = delete;
    BlockCharClasses& operator=(const BlockCharClasses&) = delete;

    // Units of the block's text that can be asked about.
    std::int64_t Count() const { return mCount; }
    // Class bits of the unit at index (in block), masked; 0 outside the text or when the style
    // has no character-information procedure.
    std::uint32_t ClassAt(std::int64_t index, std::uint32_t mask);

private:
    Document* mDoc;
    std::int64_t mBegin;
    MemoryRef mText;
    const char16_t* mChars = nullptr;
    std::int64_t mCount = 0;
    RunWalker mWalker{};
    bool mLinksFree = false;  // the document has no links: the walker moves within its runs
};

}  // namespace TextEngine::detail
