#pragma once
// Points an engine document's port at another drawing context for a scope and puts a port for
// the previous context back at its end, so that no later drawing bracket of the document uses
// a context that was only lent for one drawing pass.

#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <memory>

class KVGraphics;

namespace KVFolioUtils {

class EnginePortScope {
public:
    // context: the engine port context to draw into (not owned; null or the document's current
    // context changes nothing).
    EnginePortScope(TextEngine::MemoryRef document, void* context);
    ~EnginePortScope();
    EnginePortScope(const EnginePortScope&) = delete;
    EnginePortScope& operator=(const EnginePortScope&) = delete;

    bool IsSwitched() const { return mSwitched; }

private:
    void InstallPortFor(void* context);

    TextEngine::MemoryRef mDocument;
    void* mPreviousContext = nullptr;
    std::int16_t mPreviousResolutionH = 0;
    std::int16_t mPreviousResolutionV = 0;
    bool mSwitched = false;
};

// Answers the engine port context that draws into a graphics object, or null when it has none.
// The display layer, which knows the platform's graphics, installs it.
using GraphicsContextSource = void* (*)(const KVGraphics& graphics);
// Null restores the default source, which answers null.
void SetGraphicsContextSource(GraphicsContextSource source);

// The document draws into the graphics object's context while the answered scope lives.
std::unique_ptr<EnginePortScope> SetPortFromGraphics(TextEngine::MemoryRef document,
                                                     const KVGraphics& graphics);

}  // namespace KVFolioUtils
