#pragma once
// The lines a look-ahead laid out of a block that had none, handed to that block's own layout in
// the same layout run, so that no line is built twice: the layout takes them only while the block,
// the end it follows, the text and the layout's settings are what they were built from.

#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <vector>

namespace TextEngine {

struct Document;

namespace detail {

// Keeps the lines of blocks[index] (of the locked block list) as the preview layout running now
// built them, before any page-break procedure moved them, in place of any kept before.
void HandLinesOn(Document* doc, const TextBlock* blocks, std::int64_t index);

// The lines handed on for blocks[index], when they were built after the end the block follows now
// and from what it holds now; empty otherwise.
std::vector<LineRecord> HandedLinesFor(Document* doc, const TextBlock* blocks, std::int64_t index);

// Keeps the handed lines while it lives and drops them when the outermost one goes: a layout run
// (an outermost ComputeLines, LayoutRange, LayOutThrough or LayOutMarkedBlocks call).
class LayoutRunScope {
public:
    explicit LayoutRunScope(Document* doc);
    ~LayoutRunScope();
    LayoutRunScope(const LayoutRunScope&) = delete;
    LayoutRunScope& operator=(const LayoutRunScope&) = delete;

private:
    Document* mDoc;
};

}  // namespace detail
}  // namespace TextEngine
