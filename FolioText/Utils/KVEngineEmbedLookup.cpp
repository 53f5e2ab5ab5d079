/*
 * Finds one embedded object by its number within a range clamped to the text; FindEmbedAround only
 * turns a position into such a range.
 */
#include "FolioText/Utils/KVEngineEmbedLookup.h"

#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedQueries.h"

#include <algorithm>

namespace KVFolioUtils {

FoundEmbed FindEmbedInRange(TextEngine::MemoryRef document, SearchDirection direction, std::int64_t start,
                            std::int64_t end) {
    // With a text length of 20, [-5, 30) becomes [0, 20), while [25, 30) becomes [20, 20) and
    // finds nothing.
    const std::int64_t length = TextEngine::GetTextLength(document);
    const TextEngine::OffsetRange range{std::clamp<std::int64_t>(start, 0, length),
                                        std::clamp<std::int64_t>(end, 0, length)};
    // An empty range would stand for the selection in the engine's queries.
    if (range.end <= range.start) return {};
    std::int64_t n = 1;
    // Objects are numbered from 1, so the last of three is n = 3; a forward search needs no count.
    if (direction == SearchDirection::kBackward) n = TextEngine::CountEmbeds(document, &range);
    if (n < 1) return {};
    FoundEmbed found;
    found.object = TextEngine::GetNthEmbed(document, &range, n, &found.offset, nullptr);
    // A fresh result keeps the offset at -1 whatever was written to found.offset.
    if (!found.object) return {};
    return found;
}

FoundEmbed FindEmbedAround(TextEngine::MemoryRef document, SearchDirection direction, std::int64_t position) {
    if (direction == SearchDirection::kBackward) return FindEmbedInRange(document, direction, 0, position);
    return FindEmbedInRange(document, direction, position, TextEngine::GetTextLength(document));
}

}  // namespace KVFolioUtils
