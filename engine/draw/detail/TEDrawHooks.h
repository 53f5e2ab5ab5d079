#pragma once
// The drawing layer's defaults of the caret, highlight and activation hooks: they find what to
// paint in the laid-out text (the caret's place on its line, the highlight's rectangles on the
// pages, the runs of blinking styles) and hand the painting to the drawing port.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct Document;
struct HookTable;
struct SelectionPoint;

// drawHighlightProc: paints the shape's rectangles that still lie in the document's highlight
// region, and draws again the text under those that left it. Only while drawing is enabled.
void DefaultDrawHighlight(Document* doc, MemoryRef shape);
// caretProc: shows, hides, toggles, redraws or locates the caret at point by the CaretVerb.
// Answers 0.
std::int16_t DefaultCaret(Document* doc, SelectionPoint* point, std::int64_t verb);
// activateProc: with verb 1 (the blink is due), draws again the runs of blinking styles.
void DefaultActivate(Document* doc, std::int64_t verb);

}  // namespace TextEngine
