#include "engine/layout/TEBlockLayoutPreview.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TEPageBreakReport.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TELayoutBlock.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

// Lines past the last one read that still count as read: an edit there can pull words back.
constexpr int kLinesBeyondRead = 2;

std::vector<LineRecord> AllRecords(MemoryRef lines) {
    if (!lines) return {};
    const std::int64_t count = GetRecordCount(lines);
    MemoryLock lock(lines);
    const LineRecord* records = lock.As<LineRecord>();
    return std::vector<LineRecord>(records, records + count);
}

void StoreRecords(MemoryRef lines, const std::vector<LineRecord>& records) {
    if (!lines) return;
    SetRecordCount(lines, static_cast<std::int64_t>(records.size()));
    if (records.empty()) return;
    MemoryLock lock(lines);
    std::copy(records.begin(), records.end(), lock.As<LineRecord>());
}

// Where the kLinesBeyondRead-th line after the one starting at offset starts (the block's length
// when it has fewer lines).
std::int64_t ReachAfter(const TextBlock& block, std::int64_t offset) {
    const std::vector<LineRecord> lines = AllRecords(block.lines);
    int beyond = 0;
    for (const LineRecord& line : lines) {
        if (line.flags == kLineEndRecord) break;
        if (!(line.flags & kLineFirstSegment) || line.offset <= offset) continue;
        if (++beyond > kLinesBeyondRead) return line.offset;
    }
    return block.Length();
}

// The fields of an end line that place the lines after it.
bool SamePlace(const LineRecord& a, const LineRecord& b) {
    return a.flags == b.flags && a.container == b.container && a.rect == b.rect;
}

// The first line's records lose their laid-out mark, so that a later layout keeps no leading line.
void ForgetFirstLine(const TextBlock& block) {
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    LineRecord* lines = lock.As<LineRecord>();
    for (std::int64_t i = 0; i < count && lines[i].flags != kLineEndRecord; ++i) {
        if (i > 0 && (lines[i].flags & kLineFirstSegment)) break;
        lines[i].flags &= static_cast<std::uint16_t>(~kLineLaidOut);
    }
}

std::uint64_t Mix(std::uint64_t digest, std::uint64_t value) {
    // One multiply-xorshift step per value: a digest to compare, not to keep secret.
    digest = (digest ^ value) * 0x9E3779B97F4A7C15ull;
    return digest ^ (digest >> 29);
}

// The units four at a time, as one word each (the last word padded with zeros): the digest of a
// page's look-ahead is taken on every preview, so a step per unit would weigh.
std::uint64_t MixUnits(std::uint64_t digest, const char16_t* units, std::int64_t count) {
    constexpr std::int64_t kPerWord = sizeof(std::uint64_t) / sizeof(char16_t);
    std::int64_t i = 0;
    for (; i + kPerWord <= count; i += kPerWord) {
        std::uint64_t word = 0;
        std::memcpy(&word, units + i, sizeof word);
        digest = Mix(digest, word);
    }
    if (i < count) {
        std::uint64_t word = 0;
        std::memcpy(&word, units + i, static_cast<std::size_t>(count - i) * sizeof(char16_t));
        digest = Mix(digest, word);
    }
    return digest;
}

// The stored bytes of one style or paragraph record up to its use count: what a run names,
// whatever its index. An unused record's removal renumbers the records after it (so every run
// naming one) and leaves their bytes as they were; a use count changes with runs elsewhere.
constexpr std::uint64_t kRecordSeed = 0x84222325CBF29CE4ull;

std::uint64_t MixRecord(std::uint64_t digest, MemoryRef records, std::size_t content, std::int64_t index) {
    if (!records || index < 0 || index >= GetRecordCount(records)) return Mix(digest, ~0ull);
    const auto stored = static_cast<std::size_t>(GetRecordSize(records));
    const std::size_t size = std::min(stored, content);
    MemoryLock lock(records);
    const unsigned char* bytes = lock.As<unsigned char>() + static_cast<std::size_t>(index) * stored;
    // Whole words are copied at a fixed size (no call), only the last part word at its own.
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= size; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, sizeof word);
        digest = Mix(digest, word);
    }
    if (at < size) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, size - at);
        digest = Mix(digest, word);
    }
    return digest;
}

// The runs that start before to, from the one in force at from, as offsets from from, with the
// records they name.
std::uint64_t MixRuns(std::uint64_t digest, Document* doc, RunKind kind, std::int64_t from, std::int64_t to) {
    if (!RunsOf(doc, kind)) return digest;
    const bool styles = kind == RunKind::kStyle;
    const MemoryRef records = styles ? doc->styles : doc->paragraphs;
    const std::size_t content =
        styles ? offsetof(StyleRecord, useCount) : offsetof(ParagraphRecord, useCount);
    const RunList runs(doc, kind);
    // A stretch names few records, most of them many times: each is read once.
    std::vector<std::pair<std::uint16_t, std::uint64_t>> read;
    for (std::int64_t i = runs.Find(from); i < runs.Count() && runs.Start(i) < to; ++i) {
        digest = Mix(digest, static_cast<std::uint64_t>(std::max(runs.Start(i) - from, std::int64_t{0})));
        const std::uint16_t index = runs.RecordIndex(i);
        auto known =
            std::find_if(read.begin(), read.end(), [index](const auto& r) { return r.first == index; });
        if (known == read.end())
            known = read.insert(read.end(), {index, MixRecord(kRecordSeed, records, content, index)});
        digest = Mix(digest, known->second);
    }
    return digest;
}

// The text and the style and paragraph runs of the block's first reach units.
std::uint64_t ContentDigest(Document* doc, const TextBlock& block, std::int64_t reach) {
    std::uint64_t digest = 0xCBF29CE484222325ull;
    const std::int64_t length = std::min(reach, block.Length());
    digest = Mix(digest, static_cast<std::uint64_t>(length));
    if (block.text && length > 0) {
        MemoryLock lock(block.text);
        const char16_t* chars = lock.As<char16_t>();
        const std::int64_t stored = std::min(length, GetRecordCount(block.text));
        digest = MixUnits(digest, chars, stored);
    }
    digest = MixRuns(digest, doc, RunKind::kStyle, block.begin, block.begin + length);
    return MixRuns(digest, doc, RunKind::kParagraph, block.begin, block.begin + length);
}

// The memo of the digest the block before keeps of what its page breaks read of block.
LookAheadMemo MemoOf(const Document* doc, const TextBlock& block, const TextBlock& before) {
    return {block.begin, block.Length(), before.lookAheadReach, before.lookAheadDigest,
            doc->changeCount.mark};
}

// Valid lines nothing asks for, placed after the end the block before has now, the first one
// continuing that end's page (no page break of the block's own moved it).
bool PlacedAfterCurrentEnd(Document* doc, const TextBlock* blocks, std::int64_t index) {
    const TextBlock& block = blocks[index];
    constexpr std::uint16_t kAsksForLines =
        kBlockNeedsLayout | kBlockLinesFixed | kBlockHidden | kBlockBoundsOnly | kBlockLinesValid;
    if ((block.flags & kAsksForLines) != kBlockLinesValid || !block.lines || !block.placedAfterKnown)
        return false;
    if (detail::HasExclusions(doc) || (doc->attributes & kAttrEstimatedLayout)) return false;
    const LineRecord* before = detail::EndBefore(blocks, index);
    if (!before || !SamePlace(*before, block.placedAfter)) return false;
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    const LineRecord* lines = lock.As<LineRecord>();
    // A first line on a page of its own may stand there by a break its page-break procedure made,
    // which a layout would not make.
    return count > 0 && lines[0].flags != kLineEndRecord && lines[0].container == before->container;
}

}  // namespace

BlockLayoutPreview::BlockLayoutPreview(Document* doc, std::int64_t index, Build build,
                                       std::int64_t lastContainer)
    : mDoc(doc), mIndex(index), mWhole(lastContainer < 0) {
    MemoryLock lock(doc->blocks);
    TextBlock& block = lock.As<TextBlock>()[index];
    if (build == Build::kFromMatchingLine && LinesStandAfterEnd(doc, lock.As<TextBlock>(), index)) {
        mLaidOut = false;
        return;
    }
    mSaved = block;
    mLines = AllRecords(block.lines);
    // The old lines may stand after another end than the block before has now: none is kept as
    // it is, and with kWhole none is taken at all.
    if (build == Build::kWhole)
        block.flags &= static_cast<std::uint16_t>(~kBlockLinesValid);
    else
        block.flags |= kBlockAfterMove;
    const std::int64_t outerLast = doc->previewLastContainer;
    ++doc->previewDepth;
    doc->previewLastContainer = lastContainer;
    ComputeLines(doc, &block, nullptr, true);
    doc->previewLastContainer = outerLast;
    --doc->previewDepth;
}

BlockLayoutPreview::~BlockLayoutPreview() {
    RecordReach();
    if (!mLaidOut) return;
    NoteLayoutMarks(mDoc);
    MemoryLock lock(mDoc->blocks);
    TextBlock& block = lock.As<TextBlock>()[mIndex];
    // The references are the block's own; only what the layout wrote into them comes back.
    TextBlock restored = mSaved;
    restored.text = block.text;
    restored.lines = block.lines;
    restored.extra = block.extra;
    if (mWhole && !(mSaved.flags & kBlockLinesValid) && block.lines) {
        // A block that is laid out whole anyway keeps the lines: its layout builds its first line
        // again and takes the rest where they match, that is when the block before still ends
        // where it ended for the preview.
        restored.bounds = block.bounds;
        restored.endLine = block.endLine;
        restored.placedAfter = block.placedAfter;
        restored.placedAfterKnown = block.placedAfterKnown;
        restored.flags |= kBlockLinesValid;
        block = restored;
        ForgetFirstLine(block);
        // The block keeps the look-ahead's lines, not those it had.
        NoteLookAheadLinesKept(mDoc, block);
        return;
    }
    block = restored;
    StoreRecords(block.lines, mLines);
}

void BlockLayoutPreview::NoteLineRead(std::int64_t offset) {
    mLastRead = std::max(mLastRead, offset);
}

void BlockLayoutPreview::RecordReach() {
    if (mLastRead < 0 || mIndex < 1) return;
    MemoryLock lock(mDoc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    TextBlock& before = blocks[mIndex - 1];
    const std::int64_t reach = std::max(before.lookAheadReach, ReachAfter(blocks[mIndex], mLastRead));
    // The next block's text does not change while the block before is paginated: a digest over
    // the same stretch is the one already kept.
    if (reach == before.lookAheadReach && before.lookAheadDigest != 0) return;
    before.lookAheadReach = reach;
    before.lookAheadDigest = ContentDigest(mDoc, blocks[mIndex], reach);
    if (mDoc->layoutRunDepth > 0) mDoc->lookAheadMemo = MemoOf(mDoc, blocks[mIndex], before);
}

bool LinesStandAfterEnd(Document* doc, const TextBlock* blocks, std::int64_t index) {
    if (!PlacedAfterCurrentEnd(doc, blocks, index)) return false;
    const TextBlock& block = blocks[index];
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    const LineRecord* lines = lock.As<LineRecord>();
    // The layout takes the old lines from the second one on where they match: all must have kept
    // their mark.
    for (std::int64_t i = 1; i < count && lines[i].flags != kLineEndRecord; ++i) {
        if (!(lines[i].flags & kLineLaidOut)) return false;
    }
    return true;
}

bool PreviewLayoutRunning(const Document* doc) {
    return doc->previewDepth > 0;
}

void ForgetLookAhead(Document* doc, std::int64_t index) {
    MemoryLock lock(doc->blocks);
    TextBlock& block = lock.As<TextBlock>()[index];
    block.lookAheadReach = 0;
    block.lookAheadDigest = 0;
}

bool LookAheadStillHolds(Document* doc, const TextBlock* blocks, std::int64_t count, std::int64_t index) {
    if (index + 1 >= count || blocks[index].lookAheadReach == 0) return true;
    // Recorded in this layout run under the same edit mark: nothing it read can have changed.
    if (doc->layoutRunDepth > 0 && doc->lookAheadMemo == MemoOf(doc, blocks[index + 1], blocks[index]))
        return true;
    return ContentDigest(doc, blocks[index + 1], blocks[index].lookAheadReach) ==
           blocks[index].lookAheadDigest;
}

}  // namespace TextEngine
