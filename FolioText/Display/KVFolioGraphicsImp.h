#pragma once
// KVFolioGraphicsImp: what a graphics implementation adds so that the text engine draws through it.

#include <cstdint>
#include <functional>

#include "Common/Graphics/KVGeometry.h"
#include "engine/memory/TEMemory.h"

// Implemented, beside the ordinary drawing operations, by the platform's graphics over the text
// engine's drawing port (KVFolioFactory makes it), so that texts inside texts (embedded columns,
// header and footer texts) and what the engine's hooks draw go to the same context.
class KVFolioGraphicsImp {
public:
    // Answers what the engine's port procedure is handed.
    using PortFunction = std::function<std::int64_t()>;

    KVFolioGraphicsImp() = default;
    KVFolioGraphicsImp(const KVFolioGraphicsImp&) = delete;
    KVFolioGraphicsImp& operator=(const KVFolioGraphicsImp&) = delete;
    virtual ~KVFolioGraphicsImp() = default;

    // Has the engine draw the whole document into the rectangle (points, this graphics'
    // coordinates); the process-wide printing flag is set while it draws.
    virtual void DrawInRect(TextEngine::MemoryRef document, const KVGenericRect<int>& rect) = 0;
    // Prepares the document's drawing port and calls the function; nothing for an empty function
    // (answers 0 then), otherwise the function's answer.
    virtual std::int64_t RunWithPort(TextEngine::MemoryRef document, const PortFunction& function) = 0;
};
