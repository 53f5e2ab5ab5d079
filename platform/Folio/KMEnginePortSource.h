#pragma once
// KMEnginePortSource: the engine drawing port that draws into a graphics object of this platform.

class KVGraphics;

namespace KMEnginePortSource {

// The engine port context over the graphics' painter (made on first use, owned by the graphics
// implementation), or null for a graphics without a painter or of another implementation.
void* ContextOf(const KVGraphics& graphics);

// Makes the text objects draw into this platform's graphics through ContextOf.
void Install();

}  // namespace KMEnginePortSource
