#pragma once
// Text blocks and line records: a document's characters live in consecutive blocks of at most
// the largest-block size of UTF-16 units, each with the line-segment records laid out for it.

#include "engine/core/TEGeometry.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

// One line segment (a line is one or more segments).
struct LineRecord {
    std::uint16_t offset = 0;   // from the block's begin
    std::uint16_t tabInfo = 0;  // bit 15: ends at a tab (low 13 bits: stop index); else justification extra
    std::int16_t descent = 0;
    std::uint16_t flags = 0;
    std::int64_t container = 0;  // page or container rectangle number
    Rect rect{};

    friend bool operator==(const LineRecord&, const LineRecord&) = default;
};
static_assert(sizeof(LineRecord) == 48);

enum LineFlag : std::uint16_t {
    kLineLastSegment = 0x8000,
    kLineEndsParagraph = 0x4000,
    kLineEndsWithBreak = 0x2000,
    kLineRightToLeft = 0x1000,
    kLineLaidOut = 0x0800,
    kLineFirstSegment = 0x0400,
    kLineFirstOfParagraph = 0x0200,
    kLineSplitInWord = 0x0100,
    kLineEndsAtTab = 0x0080,
    kLineHidden = 0x0002,
    kLineContinuesInNextBlock = 0x0001,
    kLineEndRecord = 0xFFFF,
};

// The index of the end record among a block's `count` line records: the records before it are
// the block's lines. Every layout stores the end record last, which answers at once without
// reading the lines; records not ended by one are walked to the first end record (the count when
// there is none).
inline std::int64_t EndRecordIndex(const LineRecord* lines, std::int64_t count) {
    if (!lines || count <= 0) return 0;
    if (lines[count - 1].flags == kLineEndRecord) return count - 1;
    std::int64_t index = 0;
    while (index < count && lines[index].flags != kLineEndRecord) ++index;
    return index;
}

// The line that ends a line or a paragraph with a break (paragraph end or line break).
inline constexpr std::uint16_t kLineEndsWithAnyBreak = kLineEndsParagraph | kLineEndsWithBreak;
// The one line of a new block: the first and last segment of its line.
inline constexpr std::uint16_t kLineNewBlockFlags = kLineLastSegment | kLineFirstSegment;
inline constexpr std::int64_t kNewBlockLineRecords = 2;  // that line and the end record

struct TextBlock {
    std::int64_t begin = 0;
    std::int64_t end = 0;
    Rect bounds{};
    MemoryRef text = nullptr;   // char16_t records; grow-by 32, purge priority 32
    MemoryRef lines = nullptr;  // LineRecord records ended by an end record; grow-by 4, purge priority 64
    std::uint16_t flags = 0;
    std::uint16_t lineCount = 0;
    std::uint16_t paragraphCount = 0;
    std::uint8_t stateFlags = 0;  // bit 0 changed; bit 2 stored as UTF-16 in the source stream
    std::int64_t filePosition = 0;
    std::uint64_t encodingClass = 1;  // 1 Unicode; 2, 3 8-bit with character mapping
    std::int64_t linesBefore = 0;
    std::int64_t paragraphsBefore = 0;
    LineRecord endLine{};
    // Per-block layout data, disposed of with the block; the page-break procedure may keep what it
    // needs there (a screenplay text keeps the record of its rule pass). Never stored in files.
    MemoryRef extra = nullptr;
    std::uint64_t layoutWord = 0;
    // What the page breaks of this block last read of the next block while they looked past it:
    // how far (units from the next block's begin; 0 when they read nothing) and a digest of its
    // text and formats over that stretch. Never stored in files.
    std::int64_t lookAheadReach = 0;
    std::uint64_t lookAheadDigest = 0;
    // 1 + where the line breaks the page-break procedure made in the block begin (units from its
    // begin); 0 when it made none or nobody knows. Kept by that procedure; never stored in files.
    std::int64_t ownBreaksFrom = 0;
    // The line the block's lines were last placed after (the end line of the nearest displayed
    // block before it), when placedAfterKnown: a block whose predecessor now ends as it ended
    // then, whole pages further on, stands as it stood on pages as many further on. Never stored
    // in files.
    LineRecord placedAfter{};
    bool placedAfterKnown = false;

    std::int64_t Length() const { return end - begin; }
};

enum BlockFlag : std::uint16_t {
    kBlockNeedsLayout = 0x0001,
    kBlockPaginate = 0x0002,
    kBlockLinesValid = 0x0004,
    // The block before it moved since its lines were placed: a stop at an earlier block that
    // settled where it was does not reach past it.
    kBlockAfterMove = 0x0040,
    kBlockJoinNext = 0x0010,
    kBlockHidden = 0x0020,
    kBlockLinesFixed = 0x0080,
    kBlockStopDrawing = 0x0100,
    kBlockFlowsOn = 0x0400,
    kBlockBoundsOnly = 0x0800,
    kBlockEdited = 0x4000,
};

// What every edit stores: the lines must be computed again.
inline constexpr std::uint16_t kBlockEditedFlags = kBlockEdited | kBlockNeedsLayout;
// Line records may be shifted in place only when they are valid and not fixed by the layout.
inline constexpr std::uint16_t kBlockShiftableMask = kBlockLinesValid | kBlockLinesFixed;

// The largest block when the engine globals give none (the port sets 10,240 units).
inline constexpr std::int64_t kDefaultLargestBlock = 10240;

// Sizes of a block's references.
inline constexpr std::int16_t kBlockTextGrowBy = 32;
inline constexpr std::int16_t kBlockTextPurgePriority = 32;
inline constexpr std::int16_t kBlockLinesGrowBy = 4;
inline constexpr std::int16_t kBlockLinesPurgePriority = 64;

inline constexpr std::uint8_t kBlockStateChanged = 0x01;
inline constexpr std::uint8_t kBlockStateUTF16 = 0x04;

}  // namespace TextEngine
