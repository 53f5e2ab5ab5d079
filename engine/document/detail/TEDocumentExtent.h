#pragma once
// The document extent: the rectangle the laid-out text covers. Its top, left and right follow the
// page area's bounds and its bottom follows the text. Scrolling limits, hit testing and the page
// count read it. A page area that does not repeat and is not fixed (docInfo bit 2 clear) lets its
// last rectangle follow the text as well, so a single-rectangle page grows and shrinks with it.

#include "engine/document/TEDocumentAreas.h"
#include "engine/memory/TEMemory.h"

namespace TextEngine {

struct Document;

// Brings the extent up to date with the laid-out blocks (laying the last block out first when it
// needs it and kLayOutAgain is given): the first-line top, the text bottom, the extent's bottom,
// the bottom of the page area's last rectangle (see above; never less than 1 unit high) and, with
// attribute 0x100, the exclusion area's bounds. Changing the page area this way never marks the
// text for layout: only its top, left and right bear on the line breaks.
void ComputeDocumentExtent(Document* doc, LastBlockLayout layout);

// Lays the last text block out again.
void LayOutLastBlock(Document* doc);

// The extent's top, left and right become those of the page area's bounds.
void CopyPageBoundsToExtent(Document* doc);

// Whether a styled-insertion handler has taken insertion over: the extent then waits until the
// handler is done with the text.
bool StyledInsertionActive(const Document* doc);

}  // namespace TextEngine
