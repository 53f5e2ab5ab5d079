#pragma once
// DrawEmbeddedText: a text drawn whole inside another drawing, such as a column of a page.

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;
class KVGraphics;

// Draws the whole text into the rectangle (points) of the graphics when the graphics is one the
// text engine draws through (a KVFolioGraphicsImp); for any other graphics nothing is drawn.
// The text's engine document draws into the graphics' context for this drawing only.
void DrawEmbeddedText(KVGraphics& graphics, KVFolioText& text, const KVGenericRect<int>& rect);
