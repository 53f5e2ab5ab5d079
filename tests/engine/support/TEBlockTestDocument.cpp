/*
 * Builds a minimal document by hand, record list by record list, and keeps it locked so tests can
 * use a plain pointer to it. Setup starts the memory manager and points the globals at it before
 * making the document, because the lists are allocated through those globals. Tests then replace
 * text, runs or lines and read them back. The readers return copies, but the memory references
 * inside a copied block still lead to the document's own text and line storage.
 */
#include "tests/engine/support/TEBlockTestDocument.h"

#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/detail/TETextBlocks.h"

#include <new>

namespace TextEngine::Testing {

// The mask picks the class bits the caller wants: with mask 0x0007 a carriage return and a space
// both give 0x0007, while a letter gives 0. The index is not checked against the count, so it must
// lie inside chars.
std::uint32_t BlockTestCharInfo(Document*, RunWalker*, const char16_t* chars, std::int64_t, std::int64_t,
                                std::int64_t index, std::uint32_t mask) {
    switch (chars[index]) {
        case u'\r':
            return 0x0147 & mask;
        case u' ':
            return 0x0007 & mask;
        case u'\u0301':
            return 0x2000 & mask;
        default:
            return 0x0030 & mask;
    }
}

namespace {

// Constructs a value in each record after the cleared allocation, so default member values that
// are not zero bytes hold too. The document's globals and memory tag must be set before the first
// call.
template <class T>
MemoryRef NewList(Document* doc, std::int64_t count, std::int16_t growBy) {
    MemoryRef ref = NewTaggedClearedMemory(doc->globals->memory, sizeof(T), count, growBy, doc->memoryTag);
    MemoryLock lock(ref);
    for (std::int64_t i = 0; i < count; ++i) new (lock.As<T>() + i) T{};
    return ref;
}

}  // namespace

void BlockTestDocument::SetUp() {
    InitMemoryManager(Memory(), 0);
    Globals()->memory = Memory();
    Globals()->largestBlock = kDefaultLargestBlock;
    MakeDocument();
}

void BlockTestDocument::TearDown() {
    // The unlock pairs with the lock taken in MakeDocument and must come while the memory manager
    // still runs.
    if (mRef) UnlockMemory(mRef);
    ShutdownMemoryManager(Memory());
    mRef = nullptr;
    mDoc = nullptr;
}

void BlockTestDocument::MakeDocument() {
    const std::uint64_t tag = NewMemoryTag(Memory());
    mRef = NewTaggedClearedMemory(Memory(), sizeof(Document), 1, 0, tag);
    mDoc = new (LockMemory(mRef)) Document{};
    mDoc->globals = Globals();
    mDoc->self = mRef;
    mDoc->memoryTag = tag;

    // One style record is enough because the runs made here name record 0, and its procedure
    // supplies the character classes.
    mDoc->styles = NewList<StyleRecord>(mDoc, 1, 4);
    Lock<StyleRecord>(mDoc->styles)->procs.charInfo = &BlockTestCharInfo;
    UnlockMemory(mDoc->styles);
    mDoc->paragraphs = NewList<ParagraphRecord>(mDoc, 1, 4);
    mDoc->fonts = NewList<FontRecord>(mDoc, 1, 4);
    // Two records are the smallest run list: one run at 0 and the sentinel, whose offset SetText
    // fills in.
    mDoc->styleRuns = NewList<FormatRun>(mDoc, 2, 4);
    mDoc->paragraphRuns = NewList<FormatRun>(mDoc, 2, 4);
    mDoc->linkSources = NewList<LinkRecord>(mDoc, 1, 2);
    mDoc->linkTargets = NewList<LinkRecord>(mDoc, 1, 2);
    mDoc->selection = NewList<SelectionPoint>(mDoc, 2, 4);
    mDoc->anchoredExclusions = NewList<AnchoredExclusion>(mDoc, 0, 2);
    mDoc->blocks = NewList<TextBlock>(mDoc, 1, 1);
    TextBlock block;
    // This first block has no text memory. The SetText call below disposes what it holds and
    // stores a block with an empty text memory instead.
    InitTextBlock(mDoc, 0, nullptr, &block);
    StoreBlock(0, block);
    SetText(u"");
}

void BlockTestDocument::DisposeBlocks() {
    for (const TextBlock& block : Blocks()) {
        DisposeMemoryIfAny(block.text);
        DisposeMemoryIfAny(block.lines);
        DisposeMemoryIfAny(block.extra);
    }
}

// The block lengths must add up to the size of the text, since they drive the copying while
// textLength comes from the text itself. For "abcde" with lengths 2 and 3, the blocks begin at 0
// and 2 and the end markers move to 5 + kSentinelExtra.
void BlockTestDocument::SetText(const std::u16string& text, const std::vector<std::int64_t>& blockLengths) {
    // Disposal comes before the block list is resized, as the old records hold the references to
    // their memory.
    DisposeBlocks();
    std::vector<std::int64_t> lengths = blockLengths;
    if (lengths.empty()) lengths.push_back(static_cast<std::int64_t>(text.size()));
    SetRecordCount(mDoc->blocks, static_cast<std::int64_t>(lengths.size()));
    std::int64_t begin = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        MemoryRef units =
            NewTaggedMemory(Memory(), sizeof(char16_t), lengths[i], kBlockTextGrowBy, mDoc->memoryTag);
        if (lengths[i] > 0) {
            MemoryLock lock(units);
            MoveBytes(text.data() + begin, lock.Data(), lengths[i] * 2);
        }
        TextBlock block;
        InitTextBlock(mDoc, begin, units, &block);
        StoreBlock(static_cast<std::int64_t>(i), block);
        begin += lengths[i];
    }
    mDoc->textLength = static_cast<std::int64_t>(text.size());
    const std::int64_t marker = mDoc->textLength + kSentinelExtra;
    // Just the last record of each list moves. Earlier runs keep their offsets, so a test with its
    // own runs sets them after the text.
    for (MemoryRef runs : {mDoc->styleRuns, mDoc->paragraphRuns}) {
        MemoryLock lock(runs);
        lock.As<FormatRun>()[GetRecordCount(runs) - 1].offset = marker;
    }
    for (MemoryRef links : {mDoc->linkSources, mDoc->linkTargets}) {
        MemoryLock lock(links);
        LinkRecord& end = lock.As<LinkRecord>()[GetRecordCount(links) - 1];
        end.start = end.end = marker;
    }
}

std::u16string BlockTestDocument::Text() {
    std::u16string text;
    for (const TextBlock& block : Blocks()) {
        if (!block.text) continue;
        MemoryLock lock(block.text);
        text.append(lock.As<char16_t>(), static_cast<std::size_t>(GetRecordCount(block.text)));
    }
    return text;
}

std::vector<TextBlock> BlockTestDocument::Blocks() {
    MemoryLock lock(mDoc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    return std::vector<TextBlock>(blocks, blocks + GetRecordCount(mDoc->blocks));
}

// An index outside the list throws from at(), unlike StoreBlock, which writes unchecked.
TextBlock BlockTestDocument::Block(std::int64_t index) {
    return Blocks().at(static_cast<std::size_t>(index));
}

void BlockTestDocument::StoreBlock(std::int64_t index, const TextBlock& block) {
    MemoryLock lock(mDoc->blocks);
    lock.As<TextBlock>()[index] = block;
}

// Each run names record 0, and the caller gives the sentinel's offset as the last entry. The list
// is locked after resizing, so the pointer belongs to storage of the final size.
void BlockTestDocument::SetStyleRuns(const std::vector<std::int64_t>& offsets) {
    SettleRunStarts(mDoc);
    mDoc->tidyRunLists = 0;
    SetRecordCount(mDoc->styleRuns, static_cast<std::int64_t>(offsets.size()));
    MemoryLock lock(mDoc->styleRuns);
    for (std::size_t i = 0; i < offsets.size(); ++i) lock.As<FormatRun>()[i] = FormatRun{offsets[i], 0, 0, 0};
}

std::vector<std::int64_t> BlockTestDocument::StyleRunOffsets() {
    std::vector<std::int64_t> offsets;
    for (const FormatRun& run : CopyRunList(mDoc, RunKind::kStyle)) offsets.push_back(run.offset);
    return offsets;
}

std::vector<LineRecord> BlockTestDocument::Lines(std::int64_t blockIndex) {
    const TextBlock block = Block(blockIndex);
    MemoryLock lock(block.lines);
    const LineRecord* lines = lock.As<LineRecord>();
    return std::vector<LineRecord>(lines, lines + GetRecordCount(block.lines));
}

// The block itself needs no storing back, because its copy shares the reference to the line list
// being changed.
void BlockTestDocument::SetLines(std::int64_t blockIndex, const std::vector<LineRecord>& lines) {
    const TextBlock block = Block(blockIndex);
    SetRecordCount(block.lines, static_cast<std::int64_t>(lines.size()));
    MemoryLock lock(block.lines);
    for (std::size_t i = 0; i < lines.size(); ++i) lock.As<LineRecord>()[i] = lines[i];
}

LineRecord Line(std::uint16_t offset, std::uint16_t flags) {
    LineRecord line;
    line.offset = offset;
    line.flags = flags;
    return line;
}

// Units(4, {{1, u'\r'}}) gives x, carriage return, x, x. Offsets must be below n; a later entry
// for the same offset wins.
std::u16string Units(std::int64_t n, const std::vector<std::pair<std::int64_t, char16_t>>& placed) {
    std::u16string text(static_cast<std::size_t>(n), u'x');
    for (const auto& [at, unit] : placed) text[static_cast<std::size_t>(at)] = unit;
    return text;
}

}  // namespace TextEngine::Testing
