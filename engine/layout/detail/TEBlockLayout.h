#pragma once
// The one place where the text queries and the geometry operations have a block laid out before
// they read its line records.

#include "engine/layout/TELineLayout.h"

namespace TextEngine {

struct Document;
struct TextBlock;

// Lays the block out when its flags ask for it (the line computation, not forced).
inline void LayOutBlockIfNeeded(Document* doc, TextBlock* block) {
    ComputeLines(doc, block, nullptr, false);
}

}  // namespace TextEngine
