/*
 * A range's format becomes the bytes of its style record, so that equality and order are plain
 * byte comparisons. Whatever differs between records without changing the format therefore has to
 * be zeroed before formats are compared.
 */
#include "FolioText/Text/KVRunFormat.h"

#include <algorithm>
#include <cstddef>

#include "FolioText/Text/KVFolioText.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"

std::optional<KVRunFormat> KVRunFormat::Of(KVFolioText& text, int start, int end) {
    if (start < 0 || end <= start || end > text.GetTextLength()) return std::nullopt;
    TextEngine::RunWalker walker;
    TextEngine::OpenRunWalker(text.GetEngineRef(), start, &walker, TextEngine::WalkerParagraphs::kWithout);
    std::optional<KVRunFormat> format;
    // The end is exclusive: for [3, 7) a next run starting at 7 leaves the range in one run, one
    // starting at 6 does not.
    const bool oneRun = walker.styleRun && (!walker.nextStyleRun || walker.nextStyleRunStart >= end);
    // A run with a link style gives none as well, even when it covers the whole range.
    if (walker.style && oneRun && walker.linkStyle == 0) {
        // The bookkeeping is cleared in a copy, which leaves the engine's own record as it was.
        TextEngine::StyleRecord record = *walker.style;
        record.smallCapsStyleIndex = 0;
        record.recordFlags = 0;
        record.useCount = 0;
        format.emplace();
        const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
        format->mBytes.assign(bytes, bytes + sizeof(record));
        // The bytes between the colours and the next field are padding: they say nothing.
        const std::size_t gap = offsetof(TextEngine::StyleRecord, backColor) + sizeof(TextEngine::Color);
        std::fill(format->mBytes.begin() + static_cast<std::ptrdiff_t>(gap),
                  format->mBytes.begin() +
                      static_cast<std::ptrdiff_t>(offsetof(TextEngine::StyleRecord, classFlags)),
                  0);
    }
    TextEngine::CloseRunWalker(&walker);
    return format;
}
