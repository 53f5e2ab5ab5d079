#pragma once
// The records of format runs and the run walker: a run names the format record that applies
// from its offset on, and a walker is the cursor over a document's formats that the style
// procedures and the drawing hooks are handed, and that the text objects open to walk the runs.

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <functional>

namespace TextEngine {

struct Document;

struct FormatRun {
    std::int64_t offset = 0;
    std::uint16_t recordIndex = 0;  // 0xFFFF: names no record
    std::int32_t value32 = 0;       // carried unchanged, copied on split
    std::int16_t value16 = 0;
};

inline constexpr std::uint16_t kNoRecord = 0xFFFF;
inline constexpr std::int64_t kSentinelExtra = 2;  // the sentinel starts at text length + 2

// How a walker reads the starts of one run list: a record holds its run's start relative to the
// base of its chunk of records (engine/format/detail/TERunList.h); with no bases it holds the start.
struct RunStarts {
    const std::int64_t* bases = nullptr;  // base of chunk 0 on; null when the records hold the starts
    std::int64_t baseCount = 0;           // chunks past it have base 0
    std::int64_t shift = 0;               // records per chunk: 1 << shift
};

// A cursor over one document's formats at one offset; the document and the tables it names stay
// locked while it is open. Paragraph fields are set only when opened with paragraphs.
struct RunWalker {
    Document* doc = nullptr;
    std::int64_t offset = 0;
    StyleRecord* style = nullptr;
    ParagraphRecord* paragraph = nullptr;
    FontRecord* font = nullptr;
    FormatRun* styleRun = nullptr;
    FormatRun* nextStyleRun = nullptr;
    FormatRun* paragraphRun = nullptr;
    FormatRun* nextParagraphRun = nullptr;
    StyleRecord* styles = nullptr;
    ParagraphRecord* paragraphs = nullptr;
    FontRecord* fonts = nullptr;
    void* linkSources = nullptr;  // the locked link lists (records of the hypertext links)
    void* linkTargets = nullptr;
    void* currentSource = nullptr;  // the link at the offset, none outside links
    void* currentTarget = nullptr;
    std::int64_t lastFontIndex = -3;  // -3: no font looked up yet
    std::int64_t textLength = 0;
    std::int64_t attributes2 = 0;
    std::int64_t linkStyle = 0;  // style index a link at the offset imposes; 0 outside links
    bool withParagraphs = false;
    // Table sizes, so that damaged record indexes never read outside the tables.
    std::int64_t styleCount = 0;
    std::int64_t paragraphCount = 0;
    std::int64_t fontCount = 0;
    std::int64_t styleRunCount = 0;
    std::int64_t paragraphRunCount = 0;
    // The starts (UTF-16 offsets) of the four runs above: read these, not the records' offsets.
    std::int64_t styleRunStart = 0;
    std::int64_t nextStyleRunStart = 0;
    std::int64_t paragraphRunStart = 0;
    std::int64_t nextParagraphRunStart = 0;
    RunStarts styleStarts;
    RunStarts paragraphStarts;
};

// A table index read from a record, made safe: -1 and indexes outside 0..count-1 become 0.
inline std::int64_t SafeRecordIndex(std::int64_t index, std::int64_t count) {
    return index >= 0 && index < count ? index : 0;
}

// A copy of the record of a table at a record index read from a record (made safe as above); a
// default record when the table is empty.
template <class Record>
Record SafeRecordCopy(MemoryRef table, std::int64_t index) {
    Record out;
    MemoryLock lock(table);
    const std::int64_t count = GetRecordCount(table);
    if (count > 0) out = lock.As<Record>()[SafeRecordIndex(index, count)];
    return out;
}

// ---- Walking -----------------------------------------------------------------------------

// Whether a walker also follows the paragraph runs.
enum class WalkerParagraphs : bool { kWithout = false, kWith = true };

// Locks the document, its style runs and style, font and link tables (and the paragraph runs and
// table with kWith) and positions walker at offset. With walker null it unlocks what an earlier
// open with the same paragraph choice locked.
void OpenRunWalker(MemoryRef document, std::int64_t offset, RunWalker* walker, WalkerParagraphs paragraphs);
// OpenRunWalker with no walker, for the walker's own document and paragraph choice.
void CloseRunWalker(RunWalker* walker);
// Move to offset / by delta (never below 0); answer whether the style, paragraph or link changed.
bool MoveRunWalker(RunWalker* walker, std::int64_t offset);
bool StepRunWalker(RunWalker* walker, std::int64_t delta);
// To the start of the next run (when not past the text length), or to the character before the
// current run's start (not when it starts at 0 or right after the offset); answer whether moved.
bool NextStyleRun(RunWalker* walker);
bool PreviousStyleRun(RunWalker* walker);
bool NextParagraphRun(RunWalker* walker);
bool PreviousParagraphRun(RunWalker* walker);

// Calls visit with the style record (as a walker there reads it) and the stretch (UTF-16 offsets,
// start before end) of every style run of the document that holds text, in text order, reading
// the run list in place: a query that reads one field of every run does so at a small part of a
// walker's cost. The document and its style table stay locked meanwhile; visit must not change
// the document.
using StyleRunVisit = std::function<void(const StyleRecord& style, std::int64_t start, std::int64_t end)>;
void ForEachStyleRun(MemoryRef document, const StyleRunVisit& visit);

}  // namespace TextEngine
