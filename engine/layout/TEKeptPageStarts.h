#pragma once
// PageStartsKeeper: the page starts of one document (as PageStarts gives them, TELineQueries.h)
// kept from one reading to the next and brought up to date from the page-break report
// (TEPageBreakReport.h): the starts before the text whose lines changed stand, those after it
// move with the text, and only the pages between are read from the lines again. A reading the
// report no longer reaches back to walks every block.

#include <cstdint>
#include <vector>

#include "engine/memory/TEMemory.h"

namespace TextEngine {

struct TextBlock;

class PageStartsKeeper {
public:
    // How the last reading came to its answer.
    enum class Reading { kNone, kKept, kPatched, kWhole };

    // Where every page begins, each block that asks for it laid out first; as PageStarts.
    const std::vector<std::int64_t>& Read(MemoryRef document);
    Reading LastReading() const { return mLastReading; }
    // The next reading walks every block.
    void Forget();

private:
    void ReadWhole(struct Document* doc);
    bool Patch(struct Document* doc);

    MemoryRef mDocument = nullptr;
    MemoryRef mBlocks = nullptr;
    std::uint64_t mStamp = 0;
    std::int64_t mTextLength = 0;
    std::vector<std::int64_t> mStarts;
    Reading mLastReading = Reading::kNone;
};

namespace detail {
// Adds the first line of every page of the block after the pages `starts` holds already (a page
// without a line of its own begins where the next line does).
void AddPageStartsOf(const TextBlock& block, std::vector<std::int64_t>& starts);
}  // namespace detail

}  // namespace TextEngine
