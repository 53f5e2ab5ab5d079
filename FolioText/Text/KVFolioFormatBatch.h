#pragma once
// KVFolioFormatBatch: many format changes of a text's ranges made as one batch.

#include <memory>

namespace TextEngine {
class FormatBatch;
}
class KVFolioText;

// While the scope is open, each format change finds the text's existing records through a lookup
// kept for the batch instead of searching the whole record table, so that tagging or restyling
// many ranges costs in proportion to the ranges. The formats the changes give are the same. Only
// format changes of ranges belong inside; the text (not owned) outlives the scope.
class KVFolioFormatBatch {
public:
    explicit KVFolioFormatBatch(KVFolioText& text);
    ~KVFolioFormatBatch();
    KVFolioFormatBatch(const KVFolioFormatBatch&) = delete;
    KVFolioFormatBatch& operator=(const KVFolioFormatBatch&) = delete;

private:
    std::unique_ptr<TextEngine::FormatBatch> mBatch;
};
