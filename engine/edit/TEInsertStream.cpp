#include "engine/edit/TEInsertStream.h"

#include "Common/Strings/KVUnitScan.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditSupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TEInsertStreamRecord.h"
#include "engine/edit/detail/TEStreamBlockFiller.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/TEStyleValues.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TEPageTable.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int16_t kStreamBlocksGrowBy = 4;
constexpr std::int16_t kStreamRunsGrowBy = 8;

MemoryGlobals* MemoryOf(const Document* doc) {
    return doc->globals->memory;
}

char16_t ParagraphBreak(const Document* doc) {
    return static_cast<char16_t>(doc->globals->engineSettings[kSettingReturn]);
}

// ---- The stream's memory ---------------------------------------------------------------------

void DisposeStreamBlocks(MemoryRef blocks) {
    if (!blocks) return;
    {
        MemoryLock lock(blocks);
        TextBlock* records = lock.As<TextBlock>();
        for (std::int64_t i = 0; i < GetRecordCount(blocks); ++i) {
            DisposeMemoryIfAny(records[i].text);
            DisposeMemoryIfAny(records[i].lines);
        }
    }
    DisposeMemory(blocks);
}

void ReleaseStream(InsertStream& stream) {
    DisposeStreamBlocks(stream.blocks);
    stream.blocks = nullptr;
    stream.styleRuns = DisposeMemoryIfAny(stream.styleRuns);
    stream.paragraphRuns = DisposeMemoryIfAny(stream.paragraphRuns);
}

// The parts of a new stream, released again when making one of them fails.
InsertStream NewStream(Document* doc, std::int64_t offset) {
    InsertStream stream;
    stream.offset = offset;
    stream.next = doc->insertStreams;
    std::int64_t style = 0;
    std::int64_t paragraph = 0;
    FormatsAt(doc->self, offset, &style, &paragraph, CountUse::kNo);
    StyleRecord record;
    GetStyleRecord(doc->self, style, &record);
    stream.styleIndex = static_cast<std::int16_t>(style);
    stream.paragraphIndex = static_cast<std::int16_t>(paragraph);
    stream.fontIndex = record.fontIndex;
    try {
        stream.blocks =
            NewTaggedClearedMemory(MemoryOf(doc), sizeof(TextBlock), 1, kStreamBlocksGrowBy, doc->memoryTag);
        TextBlock first;
        InitTextBlock(doc, 0, nullptr, &first);
        {
            MemoryLock lock(stream.blocks);
            lock.As<TextBlock>()[0] = first;
        }
        stream.styleRuns =
            NewTaggedMemory(MemoryOf(doc), sizeof(FormatRun), 0, kStreamRunsGrowBy, doc->memoryTag);
        stream.paragraphRuns =
            NewTaggedMemory(MemoryOf(doc), sizeof(FormatRun), 0, kStreamRunsGrowBy, doc->memoryTag);
    } catch (...) {
        ReleaseStream(stream);
        throw;
    }
    return stream;
}

// The newest stream's record, locked while the object lives.
class NewestStream {
public:
    explicit NewestStream(Document* doc) : mLock(doc->insertStreams) {}
    InsertStream& operator*() const { return *mLock.As<InsertStream>(); }
    InsertStream* operator->() const { return mLock.As<InsertStream>(); }

private:
    MemoryLock mLock;
};

// ---- Collecting text -------------------------------------------------------------------------

// Runs are appended a piece or a batch at a time: their room grows by doubling, so that their
// table is not copied for every piece.
void GrowByDoubling(MemoryRef records, std::int64_t more) {
    ReserveRecords(records, GetRecordCount(records) + more);
}

// Notes in the stream where its last paragraph starts once the units (not yet counted in it) are
// in.
void NoteParagraphStart(const Document* doc, InsertStream& stream, const char16_t* units,
                        std::int64_t count) {
    const std::ptrdiff_t lastBreak =
        KVUnitScan::FindLast(units, static_cast<std::size_t>(count), ParagraphBreak(doc));
    if (lastBreak >= 0) stream.paragraphStart = stream.insertedCount + lastBreak + 1;
}

// The units of one piece after the stream's blocks; the stream notes where its last paragraph
// starts.
void AppendText(Document* doc, InsertStream& stream, const char16_t* units, std::int64_t count) {
    NoteParagraphStart(doc, stream, units, count);
    detail::StreamBlockFiller filler(doc, stream, ParagraphBreak(doc));
    filler.Add(units, count);
    filler.Finish();
}

// The runs one or more pieces add to one of the stream's run lists, kept aside and put in the
// list at once, not a record appended (and the list locked) a piece. The first run also says
// what the text before the stream had; a second change at one offset (before any text) replaces
// the first.
class StreamRunBatch {
public:
    StreamRunBatch(MemoryRef runs, std::size_t most) : mRuns(runs), mCount(GetRecordCount(runs)) {
        if (mCount > 0) GetRecord(runs, mCount - 1, &mLast);
        mAdded.reserve(most);
    }

    void Add(std::int64_t offset, std::int16_t index, std::int16_t previous) {
        if (mCount == 0 && mAdded.empty() && offset > 0) mAdded.push_back({0, previous});
        if (!mAdded.empty() && mAdded.back().offset == offset) {  // the last change before any text counts
            mAdded.back().index = index;
            return;
        }
        if (mAdded.empty() && mCount > 0 && mLast.offset == offset) {
            mLast.recordIndex = static_cast<std::uint16_t>(index);
            mLastChanged = true;
            return;
        }
        mAdded.push_back({offset, index});
    }

    // The record index of the list's last run; `none` when it has none.
    std::int16_t LastIndex(std::int16_t none) const {
        if (!mAdded.empty()) return mAdded.back().index;
        return mCount > 0 ? static_cast<std::int16_t>(mLast.recordIndex) : none;
    }

    void Commit() {
        if (mLastChanged) {
            const MemoryLock lock(mRuns);
            lock.As<FormatRun>()[mCount - 1].recordIndex = mLast.recordIndex;
        }
        if (mAdded.empty()) return;
        GrowByDoubling(mRuns, static_cast<std::int64_t>(mAdded.size()));
        auto* runs = static_cast<FormatRun*>(
            AppendRecords(mRuns, static_cast<std::int64_t>(mAdded.size()), ClearMode::kClear));
        for (const Added& added : mAdded) {
            runs->offset = added.offset;
            runs->recordIndex = static_cast<std::uint16_t>(added.index);
            ++runs;
        }
        UnlockMemory(mRuns);
    }

private:
    struct Added {
        std::int64_t offset;
        std::int16_t index;
    };
    MemoryRef mRuns;
    std::int64_t mCount;  // the list's runs before the batch
    FormatRun mLast;      // the last of them, as the batch leaves it
    bool mLastChanged = false;
    std::vector<Added> mAdded;
};

// Whether the memo holds the style and font given, and the record it found still stands at its
// index (a format change while the stream is open may have dropped records).
bool MemoHolds(Document* doc, const StreamStyleMemo& memo, const FontRecord* font, const StyleRecord* style) {
    if (memo.styleIndex < 0 || memo.hasFont != (font != nullptr)) return false;
    if (std::memcmp(&memo.given, style, sizeof(StyleRecord)) != 0) return false;
    if (font && std::memcmp(&memo.font, font, sizeof(FontRecord)) != 0) return false;
    if (memo.styleIndex >= GetRecordCount(doc->styles)) return false;
    StyleRecord standing;
    GetStyleRecord(doc->self, memo.styleIndex, &standing);
    return EqualStyles(standing, memo.made) && standing.fontIndex == memo.fontIndex;
}

// The font table's index of the font given, as FindOrAddFont finds or adds it; the record found
// last is taken again while it stands at its index.
std::int16_t StreamFont(Document* doc, InsertStream& stream, const FontRecord& font) {
    StreamFontMemo& memo = stream.fontMemo;
    if (memo.index >= 0 && std::memcmp(&memo.given, &font, sizeof(FontRecord)) == 0 &&
        memo.index < GetRecordCount(doc->fonts)) {
        // Compared where it stands: a tagged text asks once for each of its tag numbers.
        const MemoryLock fonts(doc->fonts);
        if (EqualFontNames(fonts.As<FontRecord>()[memo.index], memo.prepared)) return memo.index;
    }
    FontRecord added = font;
    const auto index = static_cast<std::int16_t>(FindOrAddFont(doc->self, &added));
    memo = {font, added, index};
    return index;
}

// The style set up as the default init would set it up, copied from `setUp`, the set-up record of
// `sameAs`, when the style is the same as `sameAs` but for its tag number and takes the same font
// record: a tag number neither shapes nor measures, and a tagged script makes a style for each of
// thousands of tags. False, `record` untouched, for another init or a style with a small-capitals
// companion (which carries the tag number: it is made afresh).
bool SetUpAlike(const Document* doc, const StyleRecord& sameAs, const StyleRecord& setUp,
                const StyleRecord& style, std::int16_t fontIndex, StyleRecord* record) {
    if (style.Slot(kSlotSmallCaps) != 0 || setUp.fontIndex != fontIndex ||
        setUp.procs.init != doc->globals->defaultStyle.procs.init || !SameButForTag(sameAs, style))
        return false;
    constexpr std::int64_t kTagBit = std::int64_t{1} << (kSlotTagNumber - 1);
    // Read first: style may be the record itself.
    const std::int16_t tag = style.Slot(kSlotTagNumber);
    *record = setUp;
    record->SetSlot(kSlotTagNumber, tag);
    // The drawing bits are the slots in use, the tag number's among them.
    record->drawingStyleBits = (setUp.drawingStyleBits & ~kTagBit) | (tag != 0 ? kTagBit : 0);
    return true;
}

// SetUpAlike from a memo of the stream whose style was given with the same font.
bool SetUpAsAMemo(const Document* doc, const InsertStream& stream, const FontRecord& font,
                  const StyleRecord& style, std::int16_t fontIndex, StyleRecord* record) {
    for (const StreamStyleMemo& memo : stream.memos)
        if (memo.styleIndex >= 0 && memo.hasFont && memo.fontIndex == fontIndex &&
            std::memcmp(&memo.font, &font, sizeof(FontRecord)) == 0 &&
            SetUpAlike(doc, memo.given, memo.made, style, fontIndex, record))
            return true;
    return false;
}

// SetUpAlike from the table's record of the index (none when out of the table): the record a
// style was retagged from, compared where it stands. The style's missing procedures are filled
// first, as AddStyle would fill them when it is added otherwise.
bool SetUpAsTheRecord(Document* doc, std::int64_t index, std::int16_t fontIndex, StyleRecord* record) {
    if (index < 0 || index >= GetRecordCount(doc->styles)) return false;
    FillMissingProcs(&record->procs, doc->globals->defaultStyle.procs);
    const MemoryLock styles(doc->styles);
    const StyleRecord& from = styles.As<StyleRecord>()[index];
    return SetUpAlike(doc, from, from, *record, fontIndex, record);
}

// `setUpIndex`: the table's record the style was retagged from, whose set-up is copied when it
// lays out alike; -1 for none.
std::int16_t StreamStyle(Document* doc, InsertStream& stream, const FontRecord* font,
                         const StyleRecord* style, std::int16_t* fontIndex, bool useMemos = true,
                         std::int64_t setUpIndex = -1) {
    if (style && useMemos) {
        for (const StreamStyleMemo& memo : stream.memos) {
            if (!MemoHolds(doc, memo, font, style)) continue;
            if (font) *fontIndex = memo.fontIndex;
            return memo.styleIndex;
        }
    }
    StyleRecord record;
    if (style)
        record = *style;
    else
        GetStyleRecord(doc->self, stream.styleIndex, &record);
    if (font) *fontIndex = StreamFont(doc, stream, *font);
    record.fontIndex = *fontIndex;
    const bool setUp =
        style && ((font && useMemos && SetUpAsAMemo(doc, stream, *font, *style, *fontIndex, &record)) ||
                  SetUpAsTheRecord(doc, setUpIndex, *fontIndex, &record));
    const auto index =
        static_cast<std::int16_t>(setUp ? AddSetUpStyle(doc->self, nullptr, kVerbApplyFormat, &record)
                                        : AddStyle(doc->self, nullptr, kVerbApplyFormat, &record));
    if (style && font && useMemos) {
        StreamStyleMemo& memo = stream.memos[stream.nextMemo];
        stream.nextMemo = static_cast<std::int16_t>((stream.nextMemo + 1) % kStreamStyleMemos);
        memo = {*style, *font, record, true, index, *fontIndex};
    }
    return index;
}

// The document's styled-insertion handler while a stream is open: text without formats.
std::int16_t InsertIntoStream(Document* doc, const char16_t* units, std::int64_t count, std::int64_t,
                              std::int64_t, std::int64_t, std::int64_t) {
    if (units && count > 0) detail::AppendToInsertStream(doc, units, count, nullptr, nullptr, nullptr);
    return 0;
}

// ---- Merging ---------------------------------------------------------------------------------

std::vector<FormatRun> CopyRuns(MemoryRef runs) {
    std::vector<FormatRun> list(static_cast<std::size_t>(GetRecordCount(runs)));
    if (!list.empty()) {
        MemoryLock lock(runs);
        std::copy_n(lock.As<FormatRun>(), list.size(), list.begin());
    }
    return list;
}

std::uint16_t ChosenIndex(RunChangeContext* context, const FormatRun*) {
    return *static_cast<const std::uint16_t*>(context->data);
}

void ChangeRunsOver(MemoryRef document, MemoryRef runs, RunKind kind, std::uint16_t index, std::int64_t start,
                    std::int64_t end) {
    RunChangeContext context;
    context.document = document;
    context.kind = kind;
    context.data = &index;
    ChangeRuns(runs, &context, &ChosenIndex, start, end);
}

// The end of the paragraph run that holds offset, unless one starts there.
std::int64_t ParagraphRunEnd(Document* doc, std::int64_t offset) {
    std::int64_t index = 0;
    if (FindRun(doc, RunKind::kParagraph, offset, &index).offset == offset) return offset;
    return std::min(RunStart(doc, RunKind::kParagraph, index + 1), doc->textLength);
}

// The stream's runs from offset on, their offsets made starts in the document.
std::vector<FormatRun> RunsFrom(MemoryRef runs, std::int64_t offset) {
    std::vector<FormatRun> list = CopyRuns(runs);
    for (FormatRun& run : list) run.offset += offset;
    return list;
}

// The stream's style runs over its text (its first style when it changed none), set in one step;
// the text after it keeps its own style.
void MergeStyleRuns(Document* doc, const InsertStream& stream, std::int64_t offset) {
    std::vector<FormatRun> runs = RunsFrom(stream.styleRuns, offset);
    if (runs.empty()) runs.push_back(FormatRun{offset, static_cast<std::uint16_t>(stream.styleIndex), 0, 0});
    SetRunsOver(doc->self, RunKind::kStyle, runs, offset + stream.insertedCount);
}

// The stream's paragraph runs from where it started them; the last one also covers the rest of
// the paragraph its text ends in, which is only known once the runs before it stand, so it is
// set alone (it may be the empty paragraph after a final break).
void MergeParagraphRuns(Document* doc, const InsertStream& stream, std::int64_t offset) {
    const std::vector<FormatRun> runs = RunsFrom(stream.paragraphRuns, offset);
    if (runs.empty()) return;
    const std::int64_t textEnd = offset + stream.insertedCount;
    SetRunsOver(doc->self, RunKind::kParagraph, std::span(runs).first(runs.size() - 1), runs.back().offset);
    ChangeRunsOver(doc->self, doc->paragraphRuns, RunKind::kParagraph, runs.back().recordIndex,
                   runs.back().offset, ParagraphRunEnd(doc, textEnd));
    NormaliseParagraphRuns(doc, offset, textEnd);
}

// The stream's text copied into the document block at offset, the blocks balanced after each
// stream block: for a stream of one block, which would otherwise leave a small block of its own.
void CopyTextIn(Document* doc, const InsertStream& stream, std::int64_t offset) {
    const std::int64_t count = GetRecordCount(stream.blocks);
    std::int64_t at = offset;
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock block;
        GetRecord(stream.blocks, i, &block);
        if (block.Length() <= 0) continue;
        MemoryLock text(block.text);
        InsertInPieces(doc, text.As<char16_t>(), block.Length(), at, NextPiece::kAfterPrevious, nullptr,
                       kInsertBulk);
        // The next stream block goes into the same document block: split it first.
        BalanceTextBlocks(doc);
        at += block.Length();
    }
}

// The index at which blocks starting at offset go: the document's block holding offset is split
// there when offset falls inside it. -1 when its text is not all at hand (not loaded, or a damaged
// record claims more than it holds), so that it cannot be split.
std::int64_t BlockBoundaryAt(Document* doc, std::int64_t offset) {
    std::int64_t index = 0;
    std::int64_t inBlock = 0;
    {
        TextBlockLock found = FindTextBlock(doc, offset, BlockLayout::kAsIs, BlockLoad::kLoad);
        const TextBlock* block = found.Get();
        if (!block->text || GetRecordCount(block->text) != block->Length()) return -1;
        index = found.Index();
        inBlock = offset - block->begin;
        if (inBlock >= block->Length()) return block->Length() > 0 ? index + 1 : index;
    }
    if (inBlock <= 0) return index;
    SplitTextBlockAt(doc, index, inBlock);
    return index + 1;
}

// Where a stream block's text is cut for the document: after the first paragraph break once a
// part holds half the largest block. A forced page break places the lines of its block again to
// the block's end, so a block's layout grows with its size; halves are what balancing leaves of a
// block it split, so an opened text is laid out in blocks like an edited one's. The ends of the
// parts, in units from the block's begin; the last is the block's length.
std::vector<std::int64_t> PartEnds(Document* doc, const char16_t* units, std::int64_t count) {
    const std::int64_t half = detail::LargestBlockSize(doc) / 2;
    const char16_t paragraphBreak = ParagraphBreak(doc);
    std::vector<std::int64_t> ends;
    for (std::int64_t from = 0; from + half < count;) {
        const char16_t* found = std::find(units + from + half, units + count, paragraphBreak);
        if (found + 1 >= units + count) break;
        from = found + 1 - units;
        ends.push_back(from);
    }
    ends.push_back(count);
    return ends;
}

// A new block text holding units [from, to) of the text given.
MemoryRef CopyOfUnits(Document* doc, const char16_t* units, std::int64_t from, std::int64_t to) {
    MemoryRef text =
        NewTaggedMemory(doc->globals->memory, sizeof(char16_t), to - from, kBlockTextGrowBy, doc->memoryTag);
    MemoryLock lock(text);
    std::copy(units + from, units + to, lock.As<char16_t>());
    return text;
}

// Document blocks for one stream block with text, placed from offset on: the first takes over
// the stream block's text (cut to its part), the others get copies of their parts.
void AddBlocksFor(Document* doc, TextBlock& block, std::int64_t offset, std::vector<TextBlock>& made) {
    std::vector<std::int64_t> ends;
    std::vector<MemoryRef> texts;
    try {
        const MemoryLock lock(block.text);
        const char16_t* units = lock.As<char16_t>();
        ends = PartEnds(doc, units, block.Length());
        for (std::size_t i = 1; i < ends.size(); ++i)
            texts.push_back(CopyOfUnits(doc, units, ends[i - 1], ends[i]));
    } catch (...) {
        for (MemoryRef text : texts) DisposeMemory(text);
        throw;
    }
    SetRecordCount(block.text, ends.front());
    texts.insert(texts.begin(), std::exchange(block.text, nullptr));
    std::int64_t begin = offset + block.begin;
    std::size_t i = 0;
    try {
        for (; i < texts.size(); ++i) {
            TextBlock fresh;
            InitTextBlock(doc, begin, texts[i], &fresh);
            fresh.stateFlags |= kBlockStateChanged;
            made.push_back(fresh);
            begin = fresh.end;
        }
    } catch (...) {
        for (; i < texts.size(); ++i) DisposeMemory(texts[i]);
        throw;
    }
}

// Whether every stream block's text holds what its record claims.
bool StreamTextsHeld(const InsertStream& stream) {
    const MemoryLock lock(stream.blocks);
    const TextBlock* records = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(stream.blocks); ++i) {
        const TextBlock& block = records[i];
        if (block.Length() > 0 && (!block.text || GetRecordCount(block.text) != block.Length())) return false;
    }
    return true;
}

// Document blocks for the stream's blocks with text, placed from offset on, added to made; the
// texts go from the stream to them.
void BlocksForStream(Document* doc, const InsertStream& stream, std::int64_t offset,
                     std::vector<TextBlock>& made) {
    MemoryLock lock(stream.blocks);
    TextBlock* records = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(stream.blocks); ++i) {
        if (records[i].Length() > 0) AddBlocksFor(doc, records[i], offset, made);
    }
}

void DisposeBlocks(std::vector<TextBlock>& blocks) {
    for (TextBlock& block : blocks) {
        DisposeMemoryIfAny(block.lines);
        DisposeMemoryIfAny(block.text);
    }
    blocks.clear();
}

// The sole block of an empty text gives its record to the block put in its place.
void TakeEmptyBlock(Document* doc, std::int64_t index, TextBlock& block) {
    MemoryLock lock(doc->blocks);
    TextBlock& empty = lock.As<TextBlock>()[index];
    InvalidateBlockCache(doc, &empty);
    DisposeMemoryIfAny(empty.lines);
    DisposeMemoryIfAny(empty.text);
    DisposeMemoryIfAny(empty.extra);
    block.bounds = Rect{empty.bounds.top, empty.bounds.left, empty.bounds.top, empty.bounds.right};
    empty = block;
}

// Puts the blocks into the document's list at index, each with a rectangle of no height where
// the text before it ends, and marks the block after them as placed after a moved end. Every
// allocation happens before the list is changed.
void PutBlocks(Document* doc, std::int64_t index, std::span<TextBlock> blocks) {
    const bool intoEmpty = doc->textLength == 0 && GetRecordCount(doc->blocks) == 1;
    const std::span<TextBlock> rest = intoEmpty ? blocks.subspan(1) : blocks;
    const std::int64_t put = intoEmpty ? index + 1 : index;
    const auto count = static_cast<std::int64_t>(rest.size());
    if (count > 0) {
        {
            MemoryLock lock(doc->blocks);
            const TextBlock* list = lock.As<TextBlock>();
            const Rect near = put > 0 ? list[put - 1].bounds : list[put].bounds;
            const auto top = put > 0 ? near.bottom : near.top;
            for (TextBlock& block : rest) block.bounds = Rect{top, near.left, top, near.right};
        }
        auto* at = static_cast<TextBlock*>(InsertRecords(doc->blocks, put, count));
        std::copy(rest.begin(), rest.end(), at);
        UnlockMemory(doc->blocks);
    }
    if (intoEmpty) TakeEmptyBlock(doc, index, blocks.front());
    if (put + count < GetRecordCount(doc->blocks)) {
        MemoryLock lock(doc->blocks);
        lock.As<TextBlock>()[put + count].flags |= kBlockPaginate | kBlockAfterMove;
    }
    NoteLayoutChange(doc);
}

// Whether the unit before offset ends a paragraph (true at the text's start).
bool BreakBefore(Document* doc, std::int64_t offset) {
    if (offset <= 0) return true;
    MemoryRef text = nullptr;
    const char16_t* unit = TextPointerAt(doc, offset - 1, &text, nullptr);
    if (!unit) return true;
    const bool ends = *unit == ParagraphBreak(doc);
    UnlockMemory(text);
    return ends;
}

// A paragraph that runs over a seam of the blocks taken over (blocks first to last) stays in one
// block, as it stood in the block that held the offset: the block before such a seam is to be
// joined into the one after it, which the balancing does (and splits the joined block again
// where it grew too long).
void JoinAcrossOpenSeams(Document* doc, std::int64_t first, std::int64_t last) {
    const std::int64_t count = GetRecordCount(doc->blocks);
    std::int64_t begin = 0;
    std::int64_t end = 0;
    {
        const MemoryLock lock(doc->blocks);
        begin = lock.As<TextBlock>()[first].begin;
        end = lock.As<TextBlock>()[last].end;
    }
    const bool openBefore = first > 0 && !BreakBefore(doc, begin);
    const bool openAfter = last + 1 < count && !BreakBefore(doc, end);
    MemoryLock lock(doc->blocks);
    TextBlock* blocks = lock.As<TextBlock>();
    if (openBefore) blocks[first - 1].flags |= kBlockJoinNext;
    if (openAfter) blocks[last].flags |= kBlockJoinNext;
}

// The stream's blocks become the document's own at offset, so that their text is neither copied
// again nor split a second time; every offset after them moves by the stream's count in one step,
// by the rules of one insertion of all its units there. A stream block longer than the engine's
// largest is split by the balancing after. Answers false (changing nothing) when the document's
// block at offset cannot take blocks.
bool HandOverBlocks(Document* doc, const InsertStream& stream, std::int64_t offset) {
    if (!StreamTextsHeld(stream)) return false;
    const bool atOpenEnd = offset == doc->textLength && !CheckTrailingBreak(doc);
    const std::int64_t index = BlockBoundaryAt(doc, offset);
    if (index < 0) return false;
    std::vector<TextBlock> blocks;
    try {
        BlocksForStream(doc, stream, offset, blocks);
        PutBlocks(doc, index, blocks);
    } catch (...) {
        DisposeBlocks(blocks);
        throw;
    }
    const std::int64_t count = stream.insertedCount;
    doc->textLength += count;
    doc->unitsSinceBalance += count;
    // The last block taken over stands where it goes: only the blocks after it move.
    const std::int64_t last = index + static_cast<std::int64_t>(blocks.size()) - 1;
    TextBlock placed = blocks.back();
    ShiftTextOffsets(doc, &placed, last, offset, count, RunShift::kAtOrAfter,
                     atOpenEnd ? RunShift::kAtOrAfter : RunShift::kAfter, 0);
    if (offset + count == doc->textLength) doc->endsWithBreak = CheckTrailingBreak(doc) ? 1 : 0;
    JoinAcrossOpenSeams(doc, last + 1 - static_cast<std::int64_t>(blocks.size()), last);
    MarkSelectionForRecompute(doc);
    BalanceTextBlocks(doc);
    return true;
}

// A stream that filled more than one block, or goes into an empty text, hands its blocks over;
// a shorter one is copied into the block at offset.
void MergeText(Document* doc, const InsertStream& stream, std::int64_t offset) {
    const bool handsOver = GetRecordCount(stream.blocks) > 1 || doc->textLength == 0;
    if (handsOver && HandOverBlocks(doc, stream, offset)) return;
    CopyTextIn(doc, stream, offset);
}

// The records the stream added for its pieces have no uses until its runs stand: while its text
// goes in, the tidying that insertion does must not take them for unused and drop them.
class KeepUnusedRecords {
public:
    explicit KeepUnusedRecords(Document* doc) : mDoc(doc), mKept(doc->attributes2 & kAttr2KeepUnusedRecords) {
        mDoc->attributes2 |= kAttr2KeepUnusedRecords;
    }
    ~KeepUnusedRecords() { mDoc->attributes2 = (mDoc->attributes2 & ~kAttr2KeepUnusedRecords) | mKept; }
    KeepUnusedRecords(const KeepUnusedRecords&) = delete;
    KeepUnusedRecords& operator=(const KeepUnusedRecords&) = delete;

private:
    Document* mDoc;
    std::int64_t mKept;
};

void MergeStream(Document* doc, const InsertStream& stream, StreamCaret caret, std::int64_t drawMode) {
    const std::int64_t offset = detail::ClampToText(doc, stream.offset);
    {
        const KeepUnusedRecords keep(doc);
        MergeText(doc, stream, offset);
        MergeStyleRuns(doc, stream, offset);
        MergeParagraphRuns(doc, stream, offset);
    }
    // Only the runs around the merged text changed: those of the rest are tidied as they were.
    CompactRunsNear(doc->self, kBothRunLists, OffsetRange{offset, offset + stream.insertedCount});
    detail::MakeCaretAt(doc, caret == StreamCaret::kAtStart ? offset : offset + stream.insertedCount);
    ++doc->changeCount;
    InvalidateDocumentCache(doc);
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, ResolveDrawMode(drawMode));
}

}  // namespace

namespace detail {

std::int64_t StreamBlockThreshold(const Document* doc) {
    const std::int64_t size = LargestBlockSize(doc);
    return size - size / 4;
}

void AppendToInsertStream(Document* doc, const char16_t* units, std::int64_t count, const FontRecord* font,
                          const StyleRecord* style, const ParagraphRecord* paragraph) {
    if (!doc->insertStreams || !units || count <= 0) return;
    NewestStream stream(doc);
    const std::int64_t before = stream->insertedCount;
    AppendText(doc, *stream, units, count);
    stream->insertedCount += count;
    const std::int16_t index =
        (font || style) ? StreamStyle(doc, *stream, font, style, &stream->fontIndex) : stream->styleIndex;
    {
        StreamRunBatch styleRuns(stream->styleRuns, 2);
        const std::int16_t collected = styleRuns.LastIndex(stream->styleIndex);
        if (index != collected) styleRuns.Add(before, index, collected);
        styleRuns.Commit();
    }
    stream->styleIndex = index;
    if (paragraph) {
        ParagraphRecord record = *paragraph;
        const auto index =
            static_cast<std::int16_t>(AddParagraph(doc->self, nullptr, kVerbApplyFormat, &record));
        if (index != stream->paragraphIndex) {
            StreamRunBatch paragraphRuns(stream->paragraphRuns, 2);
            paragraphRuns.Add(stream->paragraphStart, index, stream->paragraphIndex);
            paragraphRuns.Commit();
            stream->paragraphIndex = index;
        }
    }
}

void AppendPieceToInsertStream(Document* doc, const char16_t* units, std::int64_t count,
                               const FontRecord* font, const StyleRecord* style) {
    if (!doc->insertStreams) return;
    std::int16_t styleIndex = 0;
    std::int16_t fontIndex = 0;
    {
        NewestStream stream(doc);
        styleIndex = stream->styleIndex;
        fontIndex = stream->fontIndex;
    }
    AppendToInsertStream(doc, units, count, font, style, nullptr);
    NewestStream stream(doc);
    stream->styleIndex = styleIndex;
    stream->fontIndex = fontIndex;
}

}  // namespace detail

void BeginInsertStream(MemoryRef document, std::int64_t offset) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t at = offset == -1 ? GetCaretOffset(doc) : detail::ClampToText(doc, offset);
    InsertStream stream = NewStream(doc, at);
    MemoryRef record = nullptr;
    try {
        record = NewTaggedClearedMemory(MemoryOf(doc), sizeof(InsertStream), 1, 0, doc->memoryTag);
    } catch (...) {
        ReleaseStream(stream);
        throw;
    }
    {
        MemoryLock recordLock(record);
        *recordLock.As<InsertStream>() = stream;
    }
    doc->insertStreams = record;
    doc->styledInsertHandler = &InsertIntoStream;
}

bool AppendRecordsToInsertStream(MemoryRef document, const char16_t* units, std::int64_t count,
                                 std::int64_t styleIndex, std::int64_t paragraphIndex) {
    const StreamRecordsPiece piece{units, count, styleIndex, paragraphIndex};
    return AppendRecordPiecesToInsertStream(document, std::span(&piece, 1)) == 1;
}

std::int64_t FindOrAddStreamStyle(MemoryRef document, const FontRecord* font, const StyleRecord* style,
                                  std::int64_t retaggedFrom) {
    if (!document || !style) return -1;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->insertStreams) return -1;
    NewestStream stream(doc);
    // The stream's own font goes on as it was: only the answer is taken. The caller keeps what
    // it found: the stream's memos of the styles it inserts with are neither searched nor moved.
    std::int16_t fontIndex = stream->fontIndex;
    return StreamStyle(doc, *stream, font, style, &fontIndex, false, retaggedFrom);
}

void ReserveStreamStyles(MemoryRef document, std::int64_t count) {
    if (!document || count <= 0) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->insertStreams) return;
    ReserveRecords(doc->styles, GetRecordCount(doc->styles) + count);
}

std::size_t AppendRecordPiecesToInsertStream(MemoryRef document, std::span<const StreamRecordsPiece> pieces) {
    if (!document || pieces.empty()) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (!doc->insertStreams) return 0;
    const std::int64_t styleCount = GetRecordCount(doc->styles);
    const std::int64_t paragraphCount = GetRecordCount(doc->paragraphs);
    const MemoryLock styles(doc->styles);
    const auto* styleRecords = styles.As<StyleRecord>();
    NewestStream stream(doc);
    // The pieces that go in, their units first (copied a stretch at a time), then their runs.
    std::size_t added = 0;
    while (added < pieces.size()) {
        const StreamRecordsPiece& piece = pieces[added];
        if (!piece.units || piece.count <= 0 || piece.styleIndex < 0 || piece.styleIndex >= styleCount ||
            piece.paragraphIndex >= paragraphCount)
            break;
        ++added;
    }
    if (added == 0) return 0;
    {
        detail::StreamBlockFiller filler(doc, *stream, ParagraphBreak(doc));
        for (const StreamRecordsPiece& piece : pieces.first(added)) filler.Add(piece.units, piece.count);
        filler.Finish();
    }
    // Each piece adds at most one style run and one paragraph run (and the first of each a run
    // for the text before the stream).
    StreamRunBatch styleRuns(stream->styleRuns, added + 1);
    StreamRunBatch paragraphRuns(stream->paragraphRuns, added + 1);
    for (const StreamRecordsPiece& piece : pieces.first(added)) {
        const std::int64_t before = stream->insertedCount;
        NoteParagraphStart(doc, *stream, piece.units, piece.count);
        stream->insertedCount += piece.count;
        const auto index = static_cast<std::int16_t>(piece.styleIndex);
        const std::int16_t collected = styleRuns.LastIndex(stream->styleIndex);
        if (index != collected) styleRuns.Add(before, index, collected);
        stream->styleIndex = index;
        stream->fontIndex = styleRecords[piece.styleIndex].fontIndex;
        if (piece.paragraphIndex >= 0 && piece.paragraphIndex != stream->paragraphIndex) {
            paragraphRuns.Add(stream->paragraphStart, static_cast<std::int16_t>(piece.paragraphIndex),
                              stream->paragraphIndex);
            stream->paragraphIndex = static_cast<std::int16_t>(piece.paragraphIndex);
        }
    }
    styleRuns.Commit();
    paragraphRuns.Commit();
    return added;
}

void EndInsertStream(MemoryRef document, StreamCaret caret, std::int64_t drawMode) {
    if (!document) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef record = doc->insertStreams;
    if (!record) return;
    InsertStream stream;
    GetRecord(record, 0, &stream);
    doc->insertStreams = stream.next;
    DisposeMemory(record);
    if (!doc->insertStreams && doc->styledInsertHandler == &InsertIntoStream)
        doc->styledInsertHandler = nullptr;
    struct Release {
        InsertStream& stream;
        ~Release() { ReleaseStream(stream); }
    } release{stream};
    if (stream.insertedCount > 0) MergeStream(doc, stream, caret, drawMode);
}

}  // namespace TextEngine
