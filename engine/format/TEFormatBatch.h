#pragma once
// FormatBatch: many format changes of one document's ranges made as one batch.

#include "engine/memory/TEMemory.h"

#include <memory>

namespace TextEngine {

class StyleLookup;

// A batch of format changes on one document: while it is open, the style table is searched
// through a StyleLookup. Batches nest; the outermost one owns the lookup. Only changes of formats
// over ranges belong in a batch (records appended and dropped by AddStyle and the tidying after a
// change); a record edited in place while it is open must close it first.
class FormatBatch {
public:
    explicit FormatBatch(MemoryRef document);
    ~FormatBatch();
    FormatBatch(const FormatBatch&) = delete;
    FormatBatch& operator=(const FormatBatch&) = delete;

private:
    MemoryRef mDocument;
    std::unique_ptr<StyleLookup> mLookup;
};

}  // namespace TextEngine
