/*
 * Opens an engine format batch for the scope's lifetime; a text without an engine document gets
 * none.
 */
#include "FolioText/Text/KVFolioFormatBatch.h"

#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TEFormatBatch.h"

KVFolioFormatBatch::KVFolioFormatBatch(KVFolioText& text) {
    if (TextEngine::MemoryRef document = text.GetEngineRef())
        mBatch = std::make_unique<TextEngine::FormatBatch>(document);
}

KVFolioFormatBatch::~KVFolioFormatBatch() = default;
