#pragma once
// A layout made only to be read: a page-break procedure looking past the block it places lays out
// the next block as it would follow now, reads its lines, and leaves everything as it was. What it
// read is remembered on the block before, so that an edit there lays that block out again.

#include "engine/text/TETextBlock.h"

#include <cstdint>
#include <vector>

namespace TextEngine {

struct Document;

// Lays out blocks[index] of the document (forced, as ComputeLines does) when made, and puts the
// block back as it stood when it goes: its lines, bounds, end line, counts and flags. A block
// without valid lines, which its next layout builds whole, keeps the lines instead, marked so that
// the layout builds the first line again and takes the others only where they match. While the
// layout runs no other block is moved or marked, no line counts are carried on and the document's
// extent stands, so a preview changes nothing the next layout of the text would see. pageBreakProc
// runs as for any layout. The caller keeps the block list locked while the preview lives and
// holds no lock on the block's lines when it goes.
class BlockLayoutPreview {
public:
    // How the preview builds the lines: every one anew, or the first anew and then the old lines
    // from the first that matches (exact unless the old lines hold breaks a page-break procedure
    // made, which a plain layout would not make). With kFromMatchingLine a block whose lines
    // stand as that layout would give them (LinesStandAfterEnd) is read as it stands.
    enum class Build { kWhole, kFromMatchingLine };
    // lastContainer >= 0: the layout stops after the first line placed beyond that container (the
    // reader needs no more), and the block always gets its own lines back.
    BlockLayoutPreview(Document* doc, std::int64_t index, Build build, std::int64_t lastContainer = -1);
    ~BlockLayoutPreview();
    BlockLayoutPreview(const BlockLayoutPreview&) = delete;
    BlockLayoutPreview& operator=(const BlockLayoutPreview&) = delete;

    // The reader went as far as the line that starts at offset (from the block's begin). When the
    // preview goes, the block before records that it read up to the end of the line after it.
    void NoteLineRead(std::int64_t offset);

private:
    void RecordReach();

    Document* mDoc;
    std::int64_t mIndex;
    std::int64_t mLastRead = -1;
    bool mWhole = true;    // the layout ran to the block's end
    bool mLaidOut = true;  // false: the block's lines stood as the layout would give them
    TextBlock mSaved;
    std::vector<LineRecord> mLines;
};

// Whether the lines of blocks[index] (of the locked block list) are what a layout that builds the
// first line anew and takes the old ones from the first that matches would give: they are valid,
// nothing asks for them, they were placed after the end the block before has now, the first line
// continues that end's page (no page break of the block's own moved it) and every later line kept
// its laid-out mark.
bool LinesStandAfterEnd(Document* doc, const TextBlock* blocks, std::int64_t index);

// Whether a preview's layout is running: the layout then follows no block move.
bool PreviewLayoutRunning(const Document* doc);

// Starts the record of what blocks[index]'s page breaks read of the next block anew (a new pass
// over its page boundaries begins).
void ForgetLookAhead(Document* doc, std::int64_t index);

// Whether the next block still holds, over the stretch blocks[index]'s page breaks last read, the
// text and formats they read there. index is of the locked block list.
bool LookAheadStillHolds(Document* doc, const TextBlock* blocks, std::int64_t count, std::int64_t index);

// A block flag (a bit no BlockFlag of TETextBlock.h uses), set with kBlockPaginate when nothing
// but what the block's page breaks read of the next block changed: its lines stand where its last
// page-break pass left them. Read by that procedure while the block is placed again, and taken
// off by the layout right after.
inline constexpr std::uint16_t kBlockLookAheadOnly = 0x0008;

}  // namespace TextEngine
