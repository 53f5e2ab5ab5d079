#pragma once
// Telling the document's progress procedure how far reading or writing a stream has come.

#include "engine/document/TEDocument.h"
#include "engine/stream/TEReadDocument.h"

#include <cstdint>

namespace TextEngine::detail {

// The progressProc verb of a stream operation.
enum class ProgressVerb : std::int64_t { kWrite = 3, kRead = kProgressReading };

// Calls the document's progressProc with current of total (the operation's own units, such as
// bytes).
inline void TellProgress(Document* doc, ProgressVerb verb, std::int64_t current, std::int64_t total) {
    doc->hooks.progressProc(doc, static_cast<std::int64_t>(verb), current, total);
}

}  // namespace TextEngine::detail
