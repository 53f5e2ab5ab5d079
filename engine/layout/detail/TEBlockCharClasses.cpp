/*
 * Answers character-class questions about one block by moving a run walker over its styles and
 * calling the charInfo procedure of the style found. The constructor locks the text and opens the
 * walker, ClassAt moves that same walker from call to call, and the destructor gives both back.
 */
#include "engine/layout/detail/TEBlockCharClasses.h"

#include "engine/document/TEDocument.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/memory/TEMemory.h"

#include <algorithm>

namespace TextEngine::detail {

BlockCharClasses::BlockCharClasses(Document* doc, const TextBlock& block)
    : mDoc(doc), mBegin(block.begin), mText(block.text) {
    if (mText) {
        mChars = static_cast<const char16_t*>(LockMemory(mText));
        // A damaged block may claim more units than its text holds: ask only about those held.
        mCount = std::clamp<std::int64_t>(block.Length(), 0, GetRecordCount(mText));
    }
    OpenRunWalker(doc->self, mBegin, &mWalker, WalkerParagraphs::kWithout);
    mLinksFree = LinksFree(doc);
}

BlockCharClasses::~BlockCharClasses() {
    CloseRunWalker(&mWalker);
    if (mText) UnlockMemory(mText);
}

std::uint32_t BlockCharClasses::ClassAt(std::int64_t index, std::uint32_t mask) {
    if (index < 0 || index >= mCount) return 0;
    // The walker takes document offsets, while the index handed to charInfo counts from the
    // block's start.
    MoveWalkerWithin(&mWalker, mBegin + index, mLinksFree);
    const StyleRecord* style = mWalker.style;
    if (!style || !style->procs.charInfo) return 0;
    return style->procs.charInfo(mDoc, &mWalker, mChars, mBegin, mCount, index, mask) & mask;
}

}  // namespace TextEngine::detail
