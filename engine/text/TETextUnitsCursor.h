#pragma once
// TextUnitsCursor: the units of ranges visited one after another in text order, each found from
// the block the last one ended in.

#include "engine/memory/TEMemory.h"
#include "engine/text/TETextQueries.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

namespace TextEngine {

// A writer that walks a text's runs from the front hands each run's units on; VisitTextUnits
// would find each run's block by halving the whole block list again. The cursor remembers the
// block the last range ended in and tries it and the one after it first. It keeps no pointer into
// the document: the block list is read afresh at every visit, so an edit between visits costs a
// search, never a wrong answer. Offsets are UTF-16 offsets. Not copyable.
class TextUnitsCursor {
public:
    // The document (not owned) must outlive the cursor.
    explicit TextUnitsCursor(MemoryRef document) : mDocument(document) {}
    TextUnitsCursor(const TextUnitsCursor&) = delete;
    TextUnitsCursor& operator=(const TextUnitsCursor&) = delete;

    // Hands visit the units of [start, start + count) as VisitTextUnits does: one view per text
    // block the range crosses, in one call; no call when there are none. The blocks stay locked
    // for the call only.
    void Visit(std::int64_t start, std::int64_t count, TextUnitsVisit visit, void* context);
    template <typename Visitor>
    void Visit(std::int64_t start, std::int64_t count, Visitor&& visitor) {
        Visit(
            start, count,
            [](void* context, std::span<const std::u16string_view> parts) {
                (*static_cast<std::remove_reference_t<Visitor>*>(context))(parts);
            },
            &visitor);
    }

    MemoryRef GetDocument() const { return mDocument; }

private:
    MemoryRef mDocument;
    // The index of the block the last visit ended in.
    std::int64_t mBlock = 0;
};

}  // namespace TextEngine
