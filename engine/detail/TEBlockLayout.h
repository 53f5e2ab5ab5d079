#pragma once
// The one place where the text queries and the geometry operations have a block laid out before
// they read its line records.

namespace TextEngine {

struct Document;
struct TextBlock;

// Lays the block out when its flags ask for it. The line computation provides the layout; until
// it is part of the engine the block's line records are taken as they stand.
inline void LayOutBlockIfNeeded(Document*, TextBlock*) {}

}  // namespace TextEngine
