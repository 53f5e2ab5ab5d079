#pragma once
// The state of one block's line computation, handed to the line hooks (lineInitProc,
// buildLineProc, adjustLineProc, lineEndProc, lineValueProc). It is cleared when a block's layout
// starts and lives until the block is finished; the line builder keeps its place, the page
// rectangles it works through and the line under construction here.

#include "engine/core/TEGeometry.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

#include <cstdint>

namespace TextEngine {

// One tab, recorded-advance character or free-interval jump of the line being built, in
// character order.
struct TabRecord {
    std::int64_t charIndex = 0;      // index of the character within the block
    std::int64_t advance = 0;        // the advance that replaces the character's own width
    std::int64_t intervalWidth = 0;  // width of the free interval the record jumps to
    std::int64_t intervalLeft = 0;   // left edge of that free interval
    std::int64_t x = 0;              // x position of the character
    std::int64_t charWidth = 0;      // the character's own measured width
    std::int64_t tabAnswer = 0;      // the tab procedure's out index (stop number | 0x8000, or 0)
    std::int64_t charClass = 0;      // the character's class word (kFreeIntervalJump for a jump)
};

// The class of a tab record that moves the line on into its next free interval: the character at
// charIndex starts there, advance is the jump's horizontal shift and intervalLeft/intervalWidth
// name the interval. Outside the 16 bits of the measured class words.
inline constexpr std::int64_t kFreeIntervalJump = 0x10000;

// One horizontal interval of the current line that the exclusion areas leave free, and the
// segments of the line placed in it (segmentCount 0 while it takes none).
struct FreeInterval {
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t firstSegment = 0;  // index within the line
    std::int64_t segmentCount = 0;
};

inline constexpr std::int16_t kTabRecordGrowBy = 16;
inline constexpr std::int16_t kTabRecordPurgePriority = 255;

// Values a replacement line builder may leave in LayoutState::fitRule for lineEndProc.
enum FitRule : std::int64_t {
    kFitDefault = 0,       // the default builder's: every check
    kFitVerticalOnly = 1,  // accept by vertical fit alone
    kFitSkipChecks = -3,   // accept as built
};

struct LayoutState {
    // Flags of the line being built and of the line before it (LineFlag bits).
    std::uint16_t lineFlags = 0;
    std::uint16_t previousLineFlags = 0;
    bool pagesRepeat = false;  // docInfo bit 0 or 1
    bool areaWraps = false;    // the page area has shape property 0x10

    // Page rectangles: the page area shape (its bounds first, then one rectangle per page of a
    // cycle) and where the computation stands in it.
    MemoryRef pageArea = nullptr;
    std::int64_t rectIndex = 0;
    std::int64_t firstRectIndex = 0;
    std::int64_t lastRectIndex = 0;  // the last rectangle when pages do not repeat, else unbounded
    std::int64_t rectsPerPage = 0;   // 0 when pages do not repeat
    std::int64_t lastPageTold = 0;   // last page number handed to pageMarginsProc
    Rect insets{};                   // top, left, bottom, right insets of the current page

    Rect lineRect{};     // the current line's rectangle
    Rect blockExtent{};  // union of the block's lines so far

    RunWalker walker{};
    TextBlock* block = nullptr;
    // Document offset of the state's position: where the next line starts. While adjustLineProc
    // and lineEndProc run it is the end of the line just built.
    std::int64_t offset = 0;

    LineRecord* line = nullptr;  // first segment of the line under construction
    std::int64_t segmentCount = 0;

    const float* positions = nullptr;  // the block's character positions (position cache)
    const std::uint16_t* classes = nullptr;

    MemoryRef tabRecords = nullptr;     // TabRecord list of the current line
    MemoryRef freeIntervals = nullptr;  // horizontal intervals the exclusion areas leave free

    std::int64_t fitRule = kFitDefault;  // set by replacement line builders for lineEndProc
    std::int64_t userValue = 0;          // lineInitProc's value

    // ---- The line builder's own working values ----

    const char16_t* chars = nullptr;  // the block's characters, locked for the computation
    std::int64_t length = 0;          // units of the block

    // The current page rectangle: its edges with the page insets applied, and the bottom limit
    // lines must fit above (bottom + repeat offset - bottom inset; unbounded on the last
    // rectangle of pages that do not repeat).
    Rect pageRect{};
    std::int64_t bottomLimit = 0;

    // Where the next line goes: its top, and the segments of the line before it.
    std::int64_t nextTop = 0;
    Rect previousLineRect{};

    // The line under construction, as offsets in the block.
    std::int64_t lineStart = 0;
    std::int64_t lineEnd = 0;
    std::int64_t lineIndex = 0;                  // index of its first segment in the built records
    const ParagraphRecord* paragraph = nullptr;  // the line's paragraph format
    MemoryRef builtLines = nullptr;              // LineRecord records built by this computation
    std::int64_t builtCount = 0;                 // records of builtLines in use

    // Metrics of the line so far (AddLineMetrics).
    std::int64_t ascent = 0;
    std::int64_t descent = 0;
    std::int64_t leading = 0;
    std::int64_t metricHeight = 0;  // the line's height before adjustLineProc
    bool exactHeight = false;

    // What the break procedure reported for the line: a split inside a word, and the width of the
    // character before the break.
    bool splitWord = false;
    std::int64_t widthBefore = 0;

    std::int64_t attempts = 0;  // builds of the current line (each rebuild moves it on)
    bool linksFree = false;     // the document has no links: the walker moves within its runs

    // ---- Exclusion areas ----

    bool hasExclusions = false;          // the exclusion area has a rectangle: lines fit into free intervals
    MemoryRef exclusionSpans = nullptr;  // scratch for ExclusionSpans (Rect records)
    std::int64_t intervalCount = 0;      // records of freeIntervals in use for the current line (0: none)
    std::int64_t intervalHeight = 0;     // least height the free intervals of the line are taken for
    std::int64_t fittedHeight = 0;       // the height they were taken for by the last build
    std::int64_t exclusionBottom = 0;    // where the exclusions the line met end (the next position below)
    bool intervalsRefused = false;       // no free interval of the line could take its text
    bool exclusionMoved = false;  // an anchored exclusion moved: the rest of the text is laid out again
    std::int64_t exclusionMovedTop = 0;  // the highest top, old or new, of the exclusions that moved
    // Set for a line buildLineProc just built, until lineEndProc accepts it: its right-to-left runs
    // are still in character order and its free intervals are current (a line placed again has
    // neither).
    bool lineJustBuilt = false;
    // The direction (ParagraphDirection) of the paragraph record last asked, kept for the lines after.
    const ParagraphRecord* directionParagraph = nullptr;
    std::int64_t paragraphDirection = 1;
};

}  // namespace TextEngine
