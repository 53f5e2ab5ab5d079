#pragma once
// Brackets a view's drawing of an engine document: notifications are held back and the
// document's external-drawing flag is set, so the engine paints; both are undone at the end.

#include "engine/memory/TEMemory.h"

namespace KVFolioUtils {

// The flag is put back as it was, so that a drawing nested in another leaves it set.
class ExternalDrawingScope {
public:
    explicit ExternalDrawingScope(TextEngine::MemoryRef document);
    ~ExternalDrawingScope();
    ExternalDrawingScope(const ExternalDrawingScope&) = delete;
    ExternalDrawingScope& operator=(const ExternalDrawingScope&) = delete;

private:
    TextEngine::MemoryRef mDocument;
    bool mWasSet;
};

}  // namespace KVFolioUtils
