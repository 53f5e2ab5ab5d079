#pragma once
// Caret drawing shared by the caret operations and the idle blink.

#include <cstdint>

namespace TextEngine {

struct Document;

// Whether the selection is a caret (no ranges, at least one point).
bool HasCaret(const Document* doc);

// caretProc with the verb on the caret, inside a drawing bracket on the document's port.
void CaretVerbInBracket(Document* doc, std::int64_t verb);

}  // namespace TextEngine
