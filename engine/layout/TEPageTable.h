#pragma once
// TEPageTable: where each laid-out page of a document starts, so that the page queries printing
// and drawing ask for every page (the text on a page, the page of an offset) cost no walk over the
// blocks before it. The table is built lazily from the line records, as far as a query needs, and
// is thrown away whenever the document's layout stamp moves (any layout, text change or change of
// the block list moves it; see NoteLayoutChange), so it never answers from a stale layout.
//
// Every operation takes the locked document; offsets are UTF-16 offsets, pages count from 0.

#include <cstdint>
#include <vector>

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

namespace TextEngine {

struct Document;

// Moves the document's layout stamp: every page table built over the document is stale from now
// on. Called by whatever rewrites line records, adds or removes text blocks, or changes the text
// without saying which text (see TEPageBreakReport.h for the notes that say it).
void NoteLayoutChange(Document* doc);

// The document's layout stamp. Stamps come from one counter for every document: two equal
// readings of one document's stamp see the same lines.
std::uint64_t GetLayoutStamp(MemoryRef document);

// What a reading of the lines was taken from: while it stays equal the lines read the same, since
// the stamp moves with every change of the lines or the blocks and another document or text
// length makes it differ too. The edit count is not part of it: setting the page areas or colours
// counts as an edit while the lines stand, and printing sets them for every page.
struct LayoutKey {
    const void* blocks = nullptr;
    std::uint64_t stamp = 0;
    std::int64_t textLength = 0;
    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};
LayoutKey LayoutKeyOf(const Document* doc);
LayoutKey LayoutKeyOf(MemoryRef document);

class PageTable {
public:
    // The text laid out on the page: from its first line to the first line of the next page (the
    // end of the text for the last page). A page after the last one gives the last line to the
    // end. Lays out the blocks up to the next page when their flags ask for it, as a walk over
    // them would.
    OffsetRange PageRange(Document* doc, std::int64_t page);

    // The page of the line holding offset, as the lines stand (nothing is laid out); an empty end
    // line not yet placed (page 0 after the block's first line) gives way to the line before it.
    // Answers 0 for a document without lines.
    static std::int64_t PageAt(const Document* doc, std::int64_t offset);

    // Forgets what the table holds; the next query builds it again.
    void Invalidate();

private:
    // Reads the blocks from the next unread one until the table holds the start of page `page`
    // or every block is read, laying each out first when it asks for it; false when a layout
    // moved the stamp on the way (the table is then rebuilt).
    bool ExtendTo(Document* doc, std::int64_t page);
    void ReadBlock(Document* doc, std::int64_t index);
    OffsetRange PastLastPage(Document* doc, std::int64_t page) const;

    LayoutKey mKey;                        // what the table was built from
    std::int64_t mNextBlock = 0;           // the first block not read yet
    std::int64_t mLastEndPage = -1;        // the greatest page a read block ends on
    std::vector<std::int64_t> mPageStart;  // per page: the offset of its first line
};

}  // namespace TextEngine
