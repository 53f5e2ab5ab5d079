/*
 * Visits ranges as VisitTextUnits does, but passes mBlock to Gather, so that the search can begin
 * from the block the last range ended in.
 */
#include "engine/text/TETextUnitsCursor.h"

#include "engine/document/TEDocument.h"
#include "engine/text/detail/TETextUnitParts.h"

namespace TextEngine {

void TextUnitsCursor::Visit(std::int64_t start, std::int64_t count, TextUnitsVisit visit, void* context) {
    if (start < 0) return;
    detail::TextUnitParts parts;
    {
        MemoryLock lock(mDocument);
        parts.Gather(lock.As<Document>(), start, count, &mBlock);
    }
    parts.Hand(visit, context);
}

}  // namespace TextEngine
