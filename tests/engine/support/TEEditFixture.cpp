/*
 * Drives text insertion on a laid-out test document and checks what editing leaves behind in
 * blocks, lines, runs and use counts. Setup lets the base fixture make the document, clears the
 * spy and gives style 0 a character procedure that knows quotes. Optional hooks log into that spy,
 * which is one static object because plain function pointers carry no fixture. The consistency
 * check recomputes use counts from the run lists, by the same rule the recount helper uses to set
 * them.
 */
#include "tests/engine/support/TEEditFixture.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/TETextBlock.h"

#include <map>

namespace TextEngine::Testing {
namespace {

constexpr std::int64_t kAttrDrawingLineByLine = 0x100000;

void RecordOffsetChange(Document*, std::int64_t, std::int64_t delta) {
    EditFixture::Spy().offsetDeltas.push_back(delta);
}
// Line starts and page breaks add to one shared counter, so a test sees whether layout ran but not
// which hook was called.
void RecordLineInit(Document*, LayoutState*, std::int64_t, std::int64_t) {
    ++EditFixture::Spy().layoutCalls;
}
std::int64_t RecordPageBreak(Document*, TextBlock*, void*, std::int64_t, std::int64_t, std::int64_t) {
    ++EditFixture::Spy().layoutCalls;
    return 0;
}
void RecordDrawing(Document* doc, std::int64_t verb, PortRecord*) {
    // Other verbs are ignored, so a bracket logs one entry for each call with verb 0. The entry is
    // 5 when the document's line-by-line bit is set at that moment, otherwise 0.
    if (verb == 0)
        EditFixture::Spy().drawnModes.push_back((doc->attributes & kAttrDrawingLineByLine) ? 5 : 0);
}

// Uses not made by runs (the sentinel counts as one): a named record's own.
template <typename Record>
std::int64_t BaseUses(const Record& record, std::int64_t) {
    return (record.recordFlags & kRecordNamed) ? 1 : 0;
}

// Counts how many runs name each record and compares that with the stored use count. If three runs
// and the sentinel name records 0, 1, 0 and 0, record 0 must have 3 uses and record 1 must have 1,
// plus one for a named record. A record that no run names expects 0 or, if named, 1.
template <typename Record>
void ExpectUses(MemoryRef table, const std::vector<FormatRun>& runs, const char* what) {
    std::map<std::uint16_t, std::int64_t> named;
    for (const FormatRun& run : runs) ++named[run.recordIndex];
    const std::int64_t count = GetRecordCount(table);
    for (std::int64_t i = 0; i < count; ++i) {
        Record record;
        GetRecord(table, i, &record);
        const std::int64_t expected = named[static_cast<std::uint16_t>(i)] + BaseUses(record, i);
        EXPECT_EQ(record.useCount, expected) << what << " record " << i;
    }
    // The sentinel is left out here; ExpectRunOffsets requires it to name the same record as the
    // run before it.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) EXPECT_LT(runs[i].recordIndex, count) << what;
}

// endRun: the list may hold a run at the text length (the empty paragraph after a final break).
void ExpectRunOffsets(const std::vector<FormatRun>& runs, std::int64_t length, bool endRun,
                      const char* what) {
    ASSERT_GE(runs.size(), 2u) << what;
    EXPECT_EQ(runs.front().offset, 0) << what;
    // For 10 units, runs after the first must start below 10, or at 10 at the latest with endRun.
    // The minimum of 1 keeps offset 0 acceptable when the text is empty.
    const std::int64_t limit = std::max<std::int64_t>(length, 1) + (endRun ? 1 : 0);
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        EXPECT_LE(runs[i - 1].offset, runs[i].offset) << what << " run " << i;
        EXPECT_LT(runs[i].offset, limit) << what << " run " << i;
    }
    EXPECT_EQ(runs.back().offset, length + kSentinelExtra) << what;
    EXPECT_EQ(runs.back().recordIndex, runs[runs.size() - 2].recordIndex) << what;
}

}  // namespace

std::uint32_t QuoteCharClass(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t textOffset,
                             std::int64_t count, std::int64_t index, std::uint32_t mask) {
    // The full mask is passed down and the caller's mask is applied at the end, so the quote bits
    // added below are filtered as well.
    std::uint32_t classes = SimpleCharClass(doc, walker, chars, textOffset, count, index, 0xFFFFFFFF);
    if (index >= 0 && index < count) {
        // An apostrophe gets both bits, 0x8000000 and 0x4000000, while a double quote gets just
        // the second. A mask of 0x4000000 therefore finds both characters.
        if (chars[index] == u'\'') classes |= 0xC000000;
        if (chars[index] == u'"') classes |= 0x4000000;
    }
    return classes & mask;
}

EditSpy& EditFixture::Spy() {
    static EditSpy spy;
    return spy;
}

void EditFixture::SetUp() {
    TextFixture::SetUp();
    // The spy outlives each test, so it is emptied here to keep one test's entries out of the
    // next.
    Spy() = EditSpy{};
    MemoryLock styles(Doc()->styles);
    styles.As<StyleRecord>()[0].procs.charInfo = &QuoteCharClass;
}

// Kept apart from SetUp so that a test can prepare its text first: edits made before this call
// leave no entries in the spy.
void EditFixture::SpyOnHooks() {
    Doc()->hooks.offsetChangedProc = &RecordOffsetChange;
    Doc()->hooks.lineInitProc = &RecordLineInit;
    Doc()->hooks.pageBreakProc = &RecordPageBreak;
    Doc()->hooks.drawingBracketProc = &RecordDrawing;
}

std::int16_t EditFixture::Put(const std::u16string& text, std::int64_t position) {
    return InsertText(DocRef(), text.data(), static_cast<std::int64_t>(text.size()), position, kInsertBulk, 0,
                      0);
}

// Passes -1 where Put passes an offset, so the caller names no position, and lets the test choose
// the draw mode that Put leaves at 0.
std::int16_t EditFixture::Type(const std::u16string& text, std::int64_t drawMode) {
    return InsertText(DocRef(), text.data(), static_cast<std::int64_t>(text.size()), -1, kInsertTyped, 0,
                      drawMode);
}

// Takes each block's length from its begin and end, so a disagreement with the stored text shows
// up in the result. Blocks without text memory add nothing.
std::u16string EditFixture::Text() {
    std::u16string text;
    MemoryLock lock(Doc()->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < GetRecordCount(Doc()->blocks); ++i) {
        if (!blocks[i].text) continue;
        MemoryLock chars(blocks[i].text);
        text.append(chars.As<char16_t>(), static_cast<std::size_t>(blocks[i].Length()));
    }
    return text;
}

std::vector<std::int64_t> EditFixture::BlockLengths() {
    std::vector<std::int64_t> lengths;
    MemoryLock lock(Doc()->blocks);
    for (std::int64_t i = 0; i < GetRecordCount(Doc()->blocks); ++i)
        lengths.push_back(lock.As<TextBlock>()[i].Length());
    return lengths;
}

TextBlock EditFixture::Block(std::int64_t index) {
    TextBlock block;
    GetRecord(Doc()->blocks, index, &block);
    return block;
}

void EditFixture::StoreBlock(std::int64_t index, const TextBlock& block) {
    MemoryLock lock(Doc()->blocks);
    lock.As<TextBlock>()[index] = block;
}

// Stops before the record flagged kLineEndRecord, so the result holds real lines alone. The count
// bounds the loop if no such record is found.
std::vector<LineRecord> EditFixture::BlockLines(std::int64_t index) {
    TextBlock block;
    GetRecord(Doc()->blocks, index, &block);
    std::vector<LineRecord> records;
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    for (std::int64_t i = 0; i < count && lock.As<LineRecord>()[i].flags != kLineEndRecord; ++i)
        records.push_back(lock.As<LineRecord>()[i]);
    return records;
}

// The values are narrowed to 16 bits, so they must lie between -32768 and 32767. Style 0 alone
// changes; lines already laid out are not touched here.
void EditFixture::SetStyleZeroMetrics(std::int64_t ascent, std::int64_t descent, std::int64_t leading) {
    MemoryLock styles(Doc()->styles);
    StyleRecord& style = styles.As<StyleRecord>()[0];
    style.ascent = static_cast<std::int16_t>(ascent);
    style.descent = static_cast<std::int16_t>(descent);
    style.leading = static_cast<std::int16_t>(leading);
}

std::int64_t EditFixture::Caret() {
    return GetCaretOffset(Doc());
}

// Leaves out the sentinel: runs at 0 and 4 with a sentinel after them give 0 and 4. Writing the
// test as i + 1 < size() also keeps an empty list from wrapping below zero.
std::vector<std::int64_t> EditFixture::StyleRunOffsets() {
    std::vector<std::int64_t> offsets;
    const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kStyle);
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) offsets.push_back(runs[i].offset);
    return offsets;
}

// Entries match StyleRunOffsets position by position, as both skip the sentinel in the same way.
std::vector<std::uint16_t> EditFixture::StyleRunIndexes() {
    std::vector<std::uint16_t> indexes;
    const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kStyle);
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) indexes.push_back(runs[i].recordIndex);
    return indexes;
}

std::vector<std::int64_t> EditFixture::ParagraphRunOffsets() {
    std::vector<std::int64_t> offsets;
    const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kParagraph);
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) offsets.push_back(runs[i].offset);
    return offsets;
}

std::vector<std::uint16_t> EditFixture::ParagraphRunIndexes() {
    std::vector<std::uint16_t> indexes;
    const std::vector<FormatRun> runs = CopyRunList(Doc(), RunKind::kParagraph);
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) indexes.push_back(runs[i].recordIndex);
    return indexes;
}

std::int64_t EditFixture::StyleOf(std::int64_t offset) {
    std::int64_t style = -1;
    // The lookup asks for no use to be counted, since an extra use would upset the totals
    // ExpectRunsConsistent compares. A result of -1 means no style was written.
    FormatsAt(DocRef(), offset, &style, nullptr, CountUse::kNo);
    return style;
}

void EditFixture::ExpectRunsConsistent() {
    const std::vector<FormatRun> styles = CopyRunList(Doc(), RunKind::kStyle);
    const std::vector<FormatRun> paragraphs = CopyRunList(Doc(), RunKind::kParagraph);
    const std::u16string text = Text();
    // A final carriage return permits a paragraph run at the text length, but never a style run.
    // For "ab" and a carriage return, a paragraph run at 3 passes while a style run must start
    // below 3.
    const bool endsWithBreak = !text.empty() && text.back() == u'\r';
    ExpectRunOffsets(styles, Doc()->textLength, false, "style runs");
    ExpectRunOffsets(paragraphs, Doc()->textLength, endsWithBreak, "paragraph runs");
    ExpectUses<StyleRecord>(Doc()->styles, styles, "style");
    ExpectUses<ParagraphRecord>(Doc()->paragraphs, paragraphs, "paragraph");
}

// Overwrites each use count with the runs that name the record, sentinel included, plus one for a
// named record. Name flags must therefore be set beforehand.
template <typename Record>
void Recount(MemoryRef table, const std::vector<FormatRun>& runs) {
    std::map<std::uint16_t, std::int64_t> named;
    for (const FormatRun& run : runs) ++named[run.recordIndex];
    MemoryLock lock(table);
    for (std::int64_t i = 0; i < GetRecordCount(table); ++i) {
        Record& record = lock.As<Record>()[i];
        record.useCount = named[static_cast<std::uint16_t>(i)] + BaseUses(record, i);
    }
}

// Meant for after a test has written runs or records directly. Call it before the edit being
// tested: afterwards it would make the use counts agree by force, and ExpectRunsConsistent could
// no longer find a wrong one.
void EditFixture::RecountUses() {
    Recount<StyleRecord>(Doc()->styles, CopyRunList(Doc(), RunKind::kStyle));
    Recount<ParagraphRecord>(Doc()->paragraphs, CopyRunList(Doc(), RunKind::kParagraph));
}

}  // namespace TextEngine::Testing
