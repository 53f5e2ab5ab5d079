#include "FolioText/Utils/KVEngineDocumentMemory.h"

#include "engine/stream/TEEmbedStream.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEStreamProcs.h"
#include "engine/stream/TEWriteDocument.h"

#include <cstdint>

namespace KVFolioUtils {

TextEngine::Status SaveDocumentToMemory(TextEngine::MemoryRef document, TextEngine::MemoryRef target) {
    std::int64_t position = 0;
    TextEngine::Status status =
        TextEngine::SaveDocument(document, &position, nullptr, 0, &TextEngine::MemoryWriteProc, target, 0);
    if (status == 0)
        status = TextEngine::WriteAllEmbeds(document, &TextEngine::MemoryWriteProc, target, &position);
    if (status == 0)
        status = TextEngine::WriteEndKey(document, &position, &TextEngine::MemoryWriteProc, target);
    return status;
}

TextEngine::Status LoadDocumentFromMemory(TextEngine::MemoryRef document, TextEngine::MemoryRef source) {
    // The engine finishes a document even after a failed read, which would leave a block that
    // holds no engine stream mangled into its text: such a block is refused before reading.
    const TextEngine::Status signature = TextEngine::IsEngineStream(source, &TextEngine::MemoryReadProc, 0);
    if (signature != 0) return signature;
    std::int64_t position = 0;
    return TextEngine::ReadDocument(document, &position, nullptr, 0, &TextEngine::MemoryReadProc, source);
}

}  // namespace KVFolioUtils
