#pragma once
// The engine document record: one text with everything the engine knows about it. It is one
// record in one memory reference; every other block of the document is a reference named by a
// field here, and all carry the document's memory tag so that disposal frees them in one sweep.
// Layout results (lines, pages) live in the text blocks, apart from the characters' formats.

#include "engine/core/TEGeometry.h"
#include "engine/document/TEHooks.h"
#include "engine/draw/TEPortRecord.h"
#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>

namespace TextEngine {

struct EngineGlobals;

// Page and layout settings.
struct DocInfo {
    std::int64_t flags =
        0;  // 0x1 pages repeat down, 0x2 right, 0x4 break at break chars, 0x10 accept misfits, 0x40
    std::int64_t verticalGap = 0;
    std::int64_t horizontalGap = 0;
    std::int64_t orphanLines = 0;  // first line count of the page-break procedure
    std::int64_t widowLines = 0;   // second line count
    std::int64_t pageCount = 0;
    std::int64_t further[10] = {};
    std::int64_t infoShort5 = 0;  // the host's word, only kept and streamed (16 bits in the stream)
};

enum DocInfoFlag : std::int64_t {
    kPagesRepeatDown = 0x1,
    kPagesRepeatRight = 0x2,
    kBreakAtBreakChars = 0x4,
    kAcceptMisfits = 0x10,
    kDocInfoDefault = 0x40,
};

// Document attribute bits used across the engine.
enum DocumentAttribute : std::int64_t {
    kAttrNoWrap = 0x01,
    kAttrNoLeading = 0x04,
    kAttrClearVisualOrigin = 0x10,
    kAttrHideHidden = 0x40,
    kAttrFormatsChanged = 0x400,
    kAttrKeepTrailingSpaces = 0x1000,
    kAttrVisibleOnlyErase = 0x100000,
    kAttrBorrowedPort = 0x800000,
    kAttrPageSettingsChanged = 0x02000000,
    kAttrIgnoreTabStops = 0x10000000,
    kAttrEstimatedLayout = 0x40000000,
    kAttrSelectionChanged = 0x80000000LL,
    kAttrEstimatedLayoutBits = 0x03,  // added whenever kAttrEstimatedLayout is set
};

enum DocumentAttribute2 : std::int64_t {
    kAttr2Default = 0x8000,
    kAttr2KeepUnusedRecords = 0x1000,
    kAttr2ExternalDrawing = 0x80000000LL,
};

enum DocumentState : std::int64_t {
    kStateSharedFormats = 0x1,
    kStateSharedPort = 0x2,
    kStateDisposing = 0x4000,  // set while the document is disposed (a subordinate may name it back)
};

inline constexpr int kSubordinateCount = 8;
inline constexpr int kUserPointersBelowZero = 16;

using SourceFileProc = std::int64_t (*)(Document* doc, std::int64_t verb, std::int64_t position, void* buffer,
                                        std::int64_t length);

// Takes over a whole InsertText call (units, count, position, mode, options, draw mode).
using StyledInsertProc = std::int16_t (*)(Document* doc, const char16_t* units, std::int64_t count,
                                          std::int64_t position, std::int64_t mode, std::int64_t options,
                                          std::int64_t drawMode);

// The view a document was last drawn with, to tell whether it changed since.
struct LastDrawnView {
    Point portOrigin{};
    Point visualOrigin{};
    Rect visibleBounds{};
    Rect pageBounds{};
    std::int64_t scaleFactor = 0;
    bool changed = false;
};

// A layout held over a run of format changes (engine/layout/TELayoutHold.h): how many holds are
// open, whether a span waits, and that span as its start and its end's distance from the text's
// end. A document is made zero-filled: every zero here means nothing is held or waiting.
struct HeldLayout {
    std::int64_t depth = 0;
    bool waiting = false;
    std::int64_t start = 0;
    std::int64_t tail = 0;
};

// The state of the document in which a look over every block found none asking for layout
// (engine/layout/TELineLayout.h, AnyBlockAsksForLayout): while the layout stamp, the edit mark,
// the text length and the block list are still these, no block asks, and the question costs no
// walk. Zero-filled with the document: no block list is ever null here, so nothing matches.
struct SettledLayout {
    std::uint64_t stamp = 0;
    std::uint64_t changeMark = 0;
    std::int64_t textLength = 0;
    const void* blocks = nullptr;
    std::int64_t blockCount = 0;
    friend bool operator==(const SettledLayout&, const SettledLayout&) = default;
};

// What the lines a look-ahead handed on were built from, besides the end they follow
// (engine/layout/detail/TEHandedLines.h): the block, the edit mark and the layout's settings.
struct HandedLinesKey {
    std::int64_t begin = -1;
    std::int64_t length = 0;
    std::int64_t pendingBreak = 0;
    std::uint64_t changeMark = 0;
    std::uint64_t settings = 0;  // a digest of the page area, the page flags and the layout attributes
    friend bool operator==(const HandedLinesKey&, const HandedLinesKey&) = default;
};

// The digest a look-ahead last recorded of what it read of a block, with the block and the edit
// mark it was taken under (engine/layout/TEBlockLayoutPreview.h): while they stand in the same
// layout run, the stretch reads the same and need not be digested again.
struct LookAheadMemo {
    std::int64_t begin = -1;
    std::int64_t length = 0;
    std::int64_t reach = 0;
    std::uint64_t digest = 0;
    std::uint64_t changeMark = 0;
    friend bool operator==(const LookAheadMemo&, const LookAheadMemo&) = default;
};

// The style table as a memo of what it holds was taken: the table, its record count and the
// change writes. Every record is added to the table's end and an edit in place writes the change
// count, so while the three stand what the table holds stands.
struct StyleTableStamp {
    MemoryRef styles = nullptr;
    std::int64_t count = -1;
    std::uint64_t writes = 0;
    friend bool operator==(const StyleTableStamp&, const StyleTableStamp&) = default;
};

// The style values the style table holds anywhere (bit k: styleValues[k] is not 0 in some record).
struct StyleValuesMemo {
    StyleTableStamp stamp;
    std::uint32_t values = 0;
};

// Whether some record of the style table holds an object.
struct StyleObjectsMemo {
    StyleTableStamp stamp;
    bool holdsObject = false;
};

// The page breaks of a typed key's block, left until the key's repaint is out
// (engine/layout/TEWaitingPageBreaks.h): whether a key may leave them, whether they wait, and
// the range the key's layout built again.
struct WaitingPageBreaks {
    std::int32_t keyDepth = 0;   // typed keys running whose page breaks may wait
    std::int32_t holdDepth = 0;  // the key's repaint running: the lines are read as built
    bool waiting = false;
    std::uint64_t waits = 0;  // how many times page breaks were left waiting
    std::int64_t blockBegin = 0;
    std::int64_t firstChanged = 0;
    std::int64_t lastChanged = 0;
};

// What changed the lines of the document since the last change that could not say which lines
// it changed (engine/layout/TEPageBreakReport.h), so that a reader of the page starts reads again
// only the pages whose breaks may have moved. Each entry begins with a shift of the text (or none)
// and holds the text whose lines changed after it, in offsets after the shift.
struct PageBreakReport {
    static constexpr int kEntries = 8;
    struct Entry {
        std::uint64_t stamp = 0;       // the layout stamp of the last change in the entry
        std::uint64_t shiftStamp = 0;  // the stamp of the shift it begins with; 0 for none
        std::int64_t shiftFrom = 0;    // offsets at or after it moved by shiftBy
        std::int64_t shiftBy = 0;
        std::int64_t changedBegin = 0;  // the text whose lines changed: [begin, end]; none while begin > end
        std::int64_t changedEnd = -1;
    };
    std::uint64_t since = 0;  // readings taken at this stamp or later can be brought up to date
    std::int32_t first = 0;   // the oldest entry
    std::int32_t count = 0;
    Entry entries[kEntries];
};

class StyleLookup;

// A new mark from one sequence for the whole process (thread-safe): never 0, never answered twice.
std::uint64_t NextChangeMark();

// The document's change count with a mark that goes with it. The count is the one the engine's
// callers read and set (undo lowers it again, so one count may stand for two different texts);
// every write of the count takes a new mark (NextChangeMark), so that a mark names one state of
// one document: a reading kept with its mark stands while the mark does.
struct ChangeCount {
    std::int64_t count;
    std::uint64_t mark;
    // How many times the count or the mark was written: a reader that follows the edits one by
    // one tells by it whether anything it was not told of changed the document in between.
    std::uint64_t writes = 0;

    operator std::int64_t() const { return count; }
    ChangeCount& operator=(std::int64_t value) {
        count = value;
        mark = NextChangeMark();
        ++writes;
        return *this;
    }
    ChangeCount& operator++() { return *this = count + 1; }
    // A change the count does not count (the empty text restyled): a new mark only.
    void MoveMark() {
        mark = NextChangeMark();
        ++writes;
    }
};

struct Document {
    EngineGlobals* globals = nullptr;
    std::int64_t word1 = 0;        // 0x00030001
    std::int64_t charsetCode = 0;  // 0x10000001
    std::int64_t refCon = 0;
    std::int64_t attributes = 0;
    std::int64_t attributes2 = 0;
    std::int64_t state = 0;
    std::int64_t clearedWord = 0;
    MemoryRef self = nullptr;
    std::int64_t textLength = 0;

    // Selection extension and scrolling.
    std::int64_t anchorUnitStart = 0;
    std::int64_t anchorUnitEnd = 0;
    std::int64_t lastUnitStart = 0;
    std::int64_t lastUnitEnd = 0;
    std::int64_t tabOrigin = 0;
    Point visualOrigin{};
    Point previousScroll{};
    Point currentScroll{};
    Point caretViewOffset{};        // the caret's place from the visible area's top-left (docInfo 0x0400)
    std::int16_t drawingInset = 0;  // the visible area is inset by this before pixels are moved
    std::int64_t caretCache = 0;
    Rect extent{};
    std::int64_t extentValue1 = 0;
    std::int64_t extentValue2 = 0;
    std::int64_t selectionAnchor = 0;

    // Scaling.
    ScalingRecord scaling{};
    Color pageColor{};
    Color caretColor{};  // the caret's colour while hasCaretColor is set (SetCaretColor)
    bool hasCaretColor = false;
    std::int64_t layoutResolution = 0;
    std::int64_t lastScaleFactor = 0;

    // Scroll parameters.
    std::int16_t scrollParams[8] = {};
    std::int64_t reportedScroll[4] = {};  // scroll bar values last handed out, whole (they exceed 16 bits)
    std::int64_t selectionRangeCount = 0;
    std::int64_t caretPhase = 0;
    std::int64_t autoScrollAmount = 0;
    std::int64_t currentStyleIndex = 0;  // the insertion style
    std::int64_t roundingMaskV = 0;
    std::int64_t roundingMaskH = 0;

    PortRecord port{};

    // References.
    MemoryRef self2 = nullptr;
    MemoryRef selection = nullptr;
    MemoryRef visibleArea = nullptr;
    MemoryRef exclusionArea = nullptr;
    MemoryRef pageArea = nullptr;
    MemoryRef highlight = nullptr;
    MemoryRef previousHighlight = nullptr;
    std::int64_t pendingBreak = 0;
    std::int32_t previewDepth = 0;           // layouts running only to be read (see TEBlockLayoutPreview.h)
    std::int32_t pageBreakDepth = 0;         // pageBreakProc calls running: their layouts change no text
    std::int64_t previewLastContainer = -1;  // such a layout stops after its first line beyond it
    // Set by a page-break procedure whose layout changes the line breaks only where it took the
    // laid-out mark away: the old lines that kept it are placed again, not built again.
    bool placeKeptLines = false;
    // Outermost layout calls running (ComputeLines, LayoutRange and the like): what a look-ahead
    // hands on lives until they return.
    std::int32_t layoutRunDepth = 0;
    // The lines a look-ahead built of a block without lines of its own (LineRecord records, the
    // first the end they were placed after), for that block's own layout; null when none are kept.
    MemoryRef handedLines = nullptr;
    HandedLinesKey handedKey{};
    LookAheadMemo lookAheadMemo{};  // kept for the layout run, as the handed lines are
    WaitingPageBreaks waitingPageBreaks{};
    Point visibleTopLeft{};
    MemoryRef blocks = nullptr;  // TextBlock records
    MemoryRef blocks2 = nullptr;
    MemoryRef styles = nullptr;  // StyleRecord table
    StyleValuesMemo styleValuesMemo{};
    StyleObjectsMemo styleObjectsMemo{};
    // The style table's lookup while a FormatBatch is open (owned by the batch); else null.
    StyleLookup* styleLookup = nullptr;
    MemoryRef paragraphs = nullptr;  // ParagraphRecord table
    MemoryRef fonts = nullptr;       // FontRecord table
    MemoryRef linkSources = nullptr;
    MemoryRef linkTargets = nullptr;
    MemoryRef styleRuns = nullptr;      // FormatRun records
    MemoryRef paragraphRuns = nullptr;  // FormatRun records
    // The chunk bases of the two run lists' offsets; null when each record holds its run's start
    // (engine/format/detail/TERunList.h).
    MemoryRef styleRunBases = nullptr;
    MemoryRef paragraphRunBases = nullptr;
    // The run lists (RunLists bits) tidied whole and changed since only where a tidy followed: a
    // later tidy need only look where the runs were changed.
    std::int64_t tidyRunLists = 0;
    MemoryRef styleSheets = nullptr;
    MemoryRef anchoredExclusions = nullptr;
    std::int64_t currentStyleSheet = 0;  // 0-based index into styleSheets

    HookTable hooks = DefaultHookTable();  // a document the engine makes takes the globals' table instead
    std::int64_t hookWrites = 0;           // tables SetHooks wrote into the document

    std::int64_t caretTime = 0;
    std::int64_t overflowCount = 0;
    MemoryRef subordinate = nullptr;
    ChangeCount changeCount{};  // the memory is cleared; NewDocument gives it its first mark
    std::uint64_t memoryTag = 0;
    MemoryRef typingBuffer = nullptr;
    MemoryRef disposeWith = nullptr;
    MemoryRef values64 = nullptr;

    DocInfo docInfo{};

    MemoryRef values64b = nullptr;
    std::int64_t platformValue = 0;
    void* owner = nullptr;
    MemoryRef subordinates[kSubordinateCount] = {};
    MemoryRef userPointers = nullptr;
    MemoryRef values16 = nullptr;
    void* sourceRefCon = nullptr;
    SourceFileProc fileProc = nullptr;
    MemoryRef formatParent = nullptr;
    std::int64_t typedDrawMode = 0;      // draw mode of the buffered keystrokes; 0 when none are buffered
    std::int64_t unitsSinceBalance = 0;  // units inserted since the blocks were last balanced
    std::int64_t endsWithBreak = 0;      // 1 when the text ends with a paragraph break
    StyledInsertProc styledInsertHandler =
        nullptr;                           // takes over InsertText when set (streamed styled insertion)
    Rect paintedAbove{};                   // the page area last painted above the text (port coordinates)
    Rect paintedBelow{};                   // the page area last painted below the text
    std::int64_t firstVisiblePage = 0;     // recorded by the page decorations
    std::int64_t lastSystemDirection = 0;  // the system direction at the last direction check; 0 before it
    std::int64_t streamExclusions = 0;     // document stream: parts left out on reading and writing
    std::int64_t streamValues[12] = {};    // document stream: values only carried, written back as read
    MemoryRef embedIds = nullptr;          // while reading: the embedded-object id of each style (int64)
    std::int64_t embedInstanceId = 0;      // the last instance id given to a style holding an object
    MemoryRef embedChainTail = nullptr;    // while reading: the object a chained object record follows
    void* temporaryPort = nullptr;         // the port DrawWithPort draws through for the call
    std::int64_t asideValue =
        0;  // left by a drawing through another port; DrawWithPort answers and clears it
    std::int64_t drawCounter = 0;        // drawings through another port
    std::int64_t deviceOption = 0;       // the drawing device's option (SetDeviceOption)
    LastDrawnView lastDrawn{};           // the view as last drawn (ViewChangedSinceLastDraw)
    bool applyingNamedStyle = false;     // set only while a named style is applied to text
    std::int64_t firstLineTop = 0;       // top of the first block's lines, from the last extent update
    std::int64_t textBottom = 0;         // bottom of the last block's lines, as last told to the views
    std::int64_t documentValue = 0;      // the application's value (SetDocumentValue), never read here
    MemoryRef parentDocument = nullptr;  // the document this one is embedded in; null for a top one
    std::int64_t embedCounter = 0;       // embedded-object ids given out (NextEmbedId, topmost only)
    std::int64_t drawInRectDepth = 0;    // DrawInRect calls drawing through another document's port
    // The open insertion streams, newest first (engine/edit/TEInsertStream.h).
    MemoryRef insertStreams = nullptr;

    // A copied document: where each copied range lay, the first beginning at 0 (OffsetRange records).
    MemoryRef copiedRanges = nullptr;
    // The last image CaptureVisibleImage made of the visible area (a pixel map); owned.
    MemoryRef visibleImage = nullptr;

    HeldLayout heldLayout{};
    // Moved by every change of the lines or the blocks (engine/layout/TEPageTable.h), and by
    // every mark that asks a block for layout.
    std::uint64_t layoutStamp = 0;
    SettledLayout settled{};
    PageBreakReport pageBreakReport{};
};

// The stamp of the document's style table as it is now (it has one).
inline StyleTableStamp StyleTableStampOf(const Document& doc) {
    return {doc.styles, GetRecordCount(doc.styles), doc.changeCount.writes};
}

}  // namespace TextEngine
