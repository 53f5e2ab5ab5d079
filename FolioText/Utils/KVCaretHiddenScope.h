#pragma once
// Hides the caret of an engine document for a scope (drawing, drag feedback) and keeps it
// suppressed, then shows it again if it was shown.

#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace KVFolioUtils {

// attributes2 bit: the caret is suppressed.
inline constexpr std::int64_t kCaretSuppressed = 0x2000000;

class CaretHiddenScope {
public:
    explicit CaretHiddenScope(TextEngine::MemoryRef document);
    ~CaretHiddenScope();
    CaretHiddenScope(const CaretHiddenScope&) = delete;
    CaretHiddenScope& operator=(const CaretHiddenScope&) = delete;

private:
    TextEngine::MemoryRef mDocument;
    std::int64_t mRestoreVerb;
    bool mSetSuppression = false;
};

}  // namespace KVFolioUtils
