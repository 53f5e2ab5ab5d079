#pragma once
// KVSurfaceUpdate: whether showing a text on a paint surface redoes the set-up for the same one.

// kIfChanged leaves the surface shown already as it is; kForce sets the engine up for it again.
// Its own header, so that the text object's face names it without its surface part.
enum class KVSurfaceUpdate { kIfChanged, kForce };
