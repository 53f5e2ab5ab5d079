#pragma once
// Where characters not yet in the text would stand once inserted: measured as the layout
// measures the line they would join, so that a preview drawn there (a completion after the
// caret) does not move when it becomes text.

#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace TextEngine {

// The count + 1 horizontal positions (points, unscaled, without justification) of chars inserted
// at offset, from the caret's place there: the characters in the style text typed at offset
// takes (the one before it within its paragraph, else the one at it), measured with that style's
// own procedure as one run with the text of that style before them on the line, each position
// less the caret's rounded distance from where that run starts. The last is the width. Empty for
// an empty string or a null document.
std::vector<float> MeasureInsertedText(MemoryRef document, std::int64_t offset, std::u16string_view chars);

}  // namespace TextEngine
