#pragma once
// KVFolioFactory: makes the platform's graphics over a text engine document's drawing port.

#include <memory>

#include "Common/Core/KVAbstractSingleton.h"
#include "FolioText/Display/KVFolioGraphics.h"
#include "engine/memory/TEMemory.h"

// The platform layer installs its factory at start-up (KVAbstractSingleton); tests may install
// their own.
class KVFolioFactory : public KVAbstractSingleton<KVFolioFactory> {
public:
    ~KVFolioFactory() override = default;

    // A graphics that draws into the document's current drawing context, owned by the caller.
    virtual std::unique_ptr<KVFolioGraphics> CreateGraphics(TextEngine::MemoryRef document) = 0;
};
