// The default read handler's contents: the document's own keys back into document state. Every
// count is checked against the data left before room is made for it.

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentAreas.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TELinks.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"
#include "engine/stream/detail/TEBlockLookup.h"
#include "engine/stream/detail/TEKeyExclusions.h"
#include "engine/stream/detail/TEStreamFields.h"
#include "engine/text/detail/TETextBlocks.h"

#include <cstring>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kMaxBlockUnits = std::numeric_limits<std::uint16_t>::max();  // line offsets are 16-bit
// An unpacked line record holds five 16-bit and four 64-bit numbers, 42 bytes and nine items in
// all; ReadBlockLines divides by this size and then asks for nine items a record.
constexpr std::int64_t kLineRecordUnpacked = 5 * 2 + 4 * 8;
constexpr std::int64_t kOldStyleSize = 190;
constexpr std::int16_t kBlockLinesReadGrowBy = 8;
constexpr std::int16_t kValueListGrowBy = 4;
constexpr std::int16_t kStyleSheetGrowBy = 2;
constexpr std::int16_t kPairListReadGrowBy = 4;

// Does not return, so code after a check that calls it can rely on the checked condition.
[[noreturn]] void Damaged(Document* doc) {
    RaiseFailure(doc->globals->memory, kNotEngineStream, nullptr);
}

std::int64_t Long(ItemStream* s) {
    return ReadNumber(s);
}
// Keeps the low 16 bits of the number: a stored 65537 comes back as 1.
std::int16_t Short(ItemStream* s) {
    return static_cast<std::int16_t>(ReadNumber(s));
}

// Compares against word1, which ReadSettings fills from key 0. A key read before key 0 is
// therefore judged by whatever version the document held earlier.
bool Since(const Document* doc, std::int64_t version) {
    return doc->word1 >= version;
}
std::int64_t Version(const Document* doc) {
    return doc->word1;
}

void ReadSettings(Document* doc, ItemStream* s) {
    // The version has to be in word1 before the next line, because ReadingContext is built from
    // the document and the remaining settings are read under it.
    doc->word1 = Long(s);
    ReadFields(s, SettingsFields(), *doc, ReadingContext(doc));
}

void ReadBlocks(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 27);
    if (doc->blocks == nullptr)
        doc->blocks = NewMemory(doc->globals->memory, sizeof(TextBlock), 0, 4, ClearMode::kClear);
    // Blocks past the stream's count would overlap the ones read: they go.
    for (std::int64_t i = count, have = GetRecordCount(doc->blocks); i < have; ++i) {
        // These blocks own up to three pieces of memory. They are released while the records can
        // still be fetched; SetRecordCount below then drops the records, and the references would
        // be lost with them.
        TextBlock old;
        GetRecord(doc->blocks, i, &old);
        DisposeMemoryIfAny(old.text);
        DisposeMemoryIfAny(old.lines);
        DisposeMemoryIfAny(old.extra);
    }
    const std::int64_t have = GetRecordCount(doc->blocks);
    if (count > have) {
        AppendRecords(doc->blocks, count - have, ClearMode::kClear);  // new blocks start cleared
        UnlockMemory(doc->blocks);
    } else {
        SetRecordCount(doc->blocks, count);
    }
    // Summed again from the blocks as they are read. The run lists and anchored exclusions check
    // their offsets against this total, so it has to be right before their keys arrive.
    doc->textLength = 0;
    std::int64_t expectedBegin = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock read;
        ReadTextBlock(s, &read);
        // Blocks must tile the text without gaps or overlaps, starting at 0. A first block of 0 to
        // 65535 passes and the second must then begin at 65535; a first block of 0 to 65536 is too
        // long for 16-bit line offsets and counts as damage.
        if (read.begin != expectedBegin || read.end < read.begin || read.end - read.begin > kMaxBlockUnits)
            Damaged(doc);
        expectedBegin = read.end;
        auto* block = static_cast<TextBlock*>(GetRecordPointer(doc->blocks, i, true));
        MemoryRef text = block->text;
        MemoryRef lines = block->lines;
        UnlockMemory(doc->blocks);
        // Memory the block already has is reused but emptied. Emptying matters for the text, since
        // ReadBlockText appends to what is there and would otherwise put the new characters after
        // the old ones.
        if (text == nullptr) {
            text = NewMemory(doc->globals->memory, sizeof(char16_t), 0, kBlockTextGrowBy, ClearMode::kClear);
        } else {
            SetRecordCount(text, 0);
        }
        if (lines == nullptr) {
            lines = NewMemory(doc->globals->memory, sizeof(LineRecord), 0, kBlockLinesReadGrowBy,
                              ClearMode::kClear);
            SetPurgePriority(lines, kBlockLinesPurgePriority, false);
        } else {
            SetRecordCount(lines, 0);
        }
        // The references come from the document's own memory, so that whatever the record read
        // left in these fields is replaced before the block is stored.
        read.text = text;
        read.lines = lines;
        read.encodingClass = EncodingClass(doc->charsetCode);
        // The record is looked up again, because the earlier pointer was given up with the unlock
        // and memory may have been allocated since.
        block = static_cast<TextBlock*>(GetRecordPointer(doc->blocks, i, true));
        // The block's extra data stays with it across the read; for a block appended above it is
        // the cleared value. Storing the record without this line would lose the reference.
        read.extra = block->extra;
        *block = read;
        UnlockMemory(doc->blocks);
        doc->textLength += read.end - read.begin;
    }
}

// The index of the block that starts at `offset`; a record for the offset just past the last
// block gets a new block there. Any other offset is damage.
std::int64_t BlockStartingAt(Document* doc, std::int64_t offset) {
    // With blocks 0 to 100 and 100 to 250, offsets 0 and 100 find a block, 250 adds one at the
    // end, and 120 is damage. With no blocks at all, 0 is the one offset accepted.
    const std::int64_t found = detail::FirstBlockStartingAt(doc->blocks, offset);
    if (found >= 0) return found;
    // Taken before the append, so it is also the index of the new block that is returned at the
    // end.
    const std::int64_t count = doc->blocks ? GetRecordCount(doc->blocks) : 0;
    TextBlock last;
    if (count > 0) GetRecord(doc->blocks, count - 1, &last);
    if (offset != (count > 0 ? last.end : 0)) Damaged(doc);
    if (doc->blocks == nullptr)
        doc->blocks = NewMemory(doc->globals->memory, sizeof(TextBlock), 0, 4, ClearMode::kClear);
    // The new block is built completely in a local before room is made for it in the list, and
    // then stored in one assignment.
    TextBlock added;
    InitTextBlock(doc, offset, nullptr, &added);
    *static_cast<TextBlock*>(AppendRecords(doc->blocks, 1, ClearMode::kClear)) = added;
    UnlockMemory(doc->blocks);
    return count;
}

void ReadBlockText(Document* doc, ItemStream* s, std::int64_t offset) {
    const std::int64_t index = BlockStartingAt(doc, offset);
    const std::uint8_t* bytes = nullptr;
    // PeekBlock gives the length and the bytes without moving on, so the size can be checked and
    // room made first. ReadBlock with a null target steps past the block after the copy.
    const std::int64_t length = PeekBlock(s, &bytes);
    // Text is counted in 16-bit units, so an odd last byte is dropped; a block of 0 or 1 bytes
    // adds nothing.
    const std::int64_t units = length / 2;
    if (units == 0) return;
    TextBlock block;
    GetRecord(doc->blocks, index, &block);
    // GetRecord filled a local copy, so a newly made text reference must also be written to the
    // stored record, or the document would never see the text.
    if (block.text == nullptr) {
        block.text =
            NewMemory(doc->globals->memory, sizeof(char16_t), 0, kBlockTextGrowBy, ClearMode::kClear);
        static_cast<TextBlock*>(GetRecordPointer(doc->blocks, index, true))->text = block.text;
        UnlockMemory(doc->blocks);
    }
    // Several text records may name the same block: each one is added after the units already
    // there, and the size limit applies to the sum.
    const std::int64_t have = GetRecordCount(block.text);
    // The order marker is one unit more than the block's characters.
    if (have + units > kMaxBlockUnits + 1) Damaged(doc);
    SetRecordCount(block.text, have + units);
    {
        MemoryLock text(block.text);
        std::memcpy(text.As<char16_t>() + have, bytes, static_cast<std::size_t>(units) * 2);
    }
    ReadBlock(s, nullptr);
    // The last block takes text past its recorded end (a stream without block records), so that
    // the runs read next are checked against the text there is.
    const std::int64_t characters = have + units - 1;  // without the order marker
    // Growing an inner block would make it overlap the next one, so this is limited to the last.
    // An empty block at 100 that receives the marker and 20 characters has 21 units, and its end
    // moves from 100 to 120.
    if (index == GetRecordCount(doc->blocks) - 1 && characters > block.Length()) {
        auto* stored = static_cast<TextBlock*>(GetRecordPointer(doc->blocks, index, true));
        stored->end = stored->begin + characters;
        // Blocks follow one another from 0, so the end of the last block is the length of the
        // whole text.
        doc->textLength = stored->end;
        UnlockMemory(doc->blocks);
    }
}

void ReadBlockLines(Document* doc, ItemStream* s, std::int64_t offset) {
    const std::int64_t index = BlockStartingAt(doc, offset);
    // The parameter of this key is a text offset, not a count, so the number of lines comes from
    // the unpacked size: 84 bytes make 2 records. Less than one whole record is damage.
    const std::int64_t count = MeasureItems(s) / kLineRecordUnpacked;
    if (count < 1) Damaged(doc);
    RequireItemCount(s, count, 9);
    TextBlock block;
    GetRecord(doc->blocks, index, &block);
    // Read and checked whole before the block's list changes.
    std::vector<LineRecord> read(static_cast<std::size_t>(count));
    // Line offsets are relative to the block, hence the block's length as the limit. The block's
    // recorded range must therefore be known before its lines are read.
    ReadLineRecords(s, read.data(), count, block.Length());
    SetRecordCount(block.lines, count);
    MemoryLock lines(block.lines);
    std::memcpy(lines.Data(), read.data(), read.size() * sizeof(LineRecord));
}

// An existing list is returned with its contents; callers that want to replace them set the record
// count to 0 themselves.
MemoryRef EnsureList(Document* doc, MemoryRef* list, std::int16_t recordSize, std::int16_t growBy) {
    if (*list == nullptr) *list = NewMemory(doc->globals->memory, recordSize, 0, growBy, ClearMode::kClear);
    return *list;
}

void ReadRunList(Document* doc, ItemStream* s, MemoryRef* runs, std::int64_t count) {
    // The records read hold the starts; what the list held before is gone.
    SettleRunStarts(doc);
    // Cleared together with settling the starts, before the list is overwritten, so that no
    // pending work on the old runs is applied to the new ones.
    doc->tidyRunLists = 0;
    EnsureList(doc, runs, sizeof(FormatRun), 8);
    // The closing run lies at the text length + 2, so with 10 characters a run may start as far as
    // 12. The text keys must come before the run keys for this limit to fit.
    ReadRuns(s, *runs, count, doc->textLength + kSentinelExtra);
}

void ReadStyles(Document* doc, ItemStream* s, std::int64_t count) {
    doc->streamValues[kValueStyleTable] = Short(s);
    RequireItemCount(s, count, 40);
    // Some streams marked 65551 hold styles of the older size: 3 styles measuring 570 bytes give
    // 190 each. The version is lowered before the reading context is made, and it stays lowered
    // for the keys that follow.
    if (count > 0 && Version(doc) == 65551 && MeasureItems(s) / count == kOldStyleSize) doc->word1 = 65550;
    MemoryRef table = EnsureList(doc, &doc->styles, sizeof(StyleRecord), 4);
    if ((doc->attributes2 & kAttr2AppendStyles) == 0) SetRecordCount(table, 0);
    MemoryRef ids = EnsureList(doc, &doc->embedIds, sizeof(std::int64_t), 4);
    // Index of the first style from this stream: 0 after clearing, or the number of styles kept
    // when appending.
    const std::int64_t first = GetRecordCount(table);
    SetRecordCount(ids, 0);
    // The id list runs parallel to the style table, one id per style at the same index. Appending
    // 2 styles to 3 kept ones gives the ids 0, 0, 0 and then the two read; without the padding the
    // new ids would belong to the wrong styles.
    if (first > 0) {
        AppendRecords(ids, first, ClearMode::kClear);  // styles kept from before name no object here
        UnlockMemory(ids);
    }
    const FieldContext context = ReadingContext(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        // The embedded object stays unnamed here: the embedded-object records resolve its id, if at all.
        StreamedStyle read;
        // Cleared first, so that fields the stream's version does not carry are zero instead of
        // leftover memory.
        std::memset(static_cast<void*>(&read.style), 0, sizeof(read.style));
        ReadFields(s, StyleFields(), read, context);
        // Procedures are addresses and so come from the engine's default style, not from the
        // stream.
        read.style.procs = doc->globals->defaultStyle.procs;
        *static_cast<StyleRecord*>(AppendRecords(table, 1, ClearMode::kKeep)) = read.style;
        UnlockMemory(table);
        *static_cast<std::int64_t*>(AppendRecords(ids, 1, ClearMode::kKeep)) = read.embedId;
        UnlockMemory(ids);
    }
    // For streams before 65553 the first style read gets one more use than was stored. When
    // appending, that is the style at first, not the one at index 0.
    if (count > 0 && !Since(doc, 65553)) {
        auto* style = static_cast<StyleRecord*>(GetRecordPointer(table, first, true));
        ++style->useCount;
        UnlockMemory(table);
    }
}

void ReadParagraphs(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 30);
    MemoryRef table = EnsureList(doc, &doc->paragraphs, sizeof(ParagraphRecord), 4);
    // Without the append bit the table is replaced; with it, the stream's paragraphs go after
    // those already there and first marks where they begin.
    if ((doc->attributes2 & kAttr2AppendParagraphs) == 0) SetRecordCount(table, 0);
    const std::int64_t first = GetRecordCount(table);
    const FieldContext context = ReadingContext(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        ParagraphRecord p;
        std::memset(static_cast<void*>(&p), 0, sizeof(p));
        ReadFields(s, ParagraphFields(), p, context);
        // As with styles, the procedures are the engine's defaults and not stored data.
        p.procs = doc->globals->defaultParagraph.procs;
        *static_cast<ParagraphRecord*>(AppendRecords(table, 1, ClearMode::kKeep)) = p;
        UnlockMemory(table);
    }
    // Same adjustment as in ReadStyles: one extra use for the first paragraph read from a stream
    // before 65553.
    if (count > 0 && !Since(doc, 65553)) {
        auto* p = static_cast<ParagraphRecord*>(GetRecordPointer(table, first, true));
        ++p->useCount;
        UnlockMemory(table);
    }
}

void ReadFont(Document* doc, ItemStream* s, FontRecord* font) {
    ReadFields(s, FontFields(), *font, ReadingContext(doc));
    // Streams before version 256 keep no character set: the font takes the default one.
    if (!Since(doc, 256)) {
        font->platformValues[0] = 0x10000001;
        font->fontFlags &= static_cast<std::uint16_t>(~0x2);
    }
    // When bits 8 to 27 of the first value are all clear, the second keeps its low byte alone:
    // 0x1234 becomes 0x34. The default set just above has those bits clear, so fonts from before
    // version 256 pass through here too.
    if (!Since(doc, 65554) && (font->platformValues[0] & 0x0FFFFF00) == 0) font->platformValues[1] &= 0xFF;
}

void ReadFonts(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 14);
    MemoryRef table = EnsureList(doc, &doc->fonts, sizeof(FontRecord), 4);
    if ((doc->attributes2 & kAttr2AppendFonts) == 0) SetRecordCount(table, 0);
    for (std::int64_t i = 0; i < count; ++i) {
        FontRecord font;
        // The whole record is zeroed before its fields are read, so anything the stream leaves out
        // has a known value in the table.
        std::memset(static_cast<void*>(&font), 0, sizeof(font));
        ReadFont(doc, s, &font);
        *static_cast<FontRecord*>(AppendRecords(table, 1, ClearMode::kKeep)) = font;
        UnlockMemory(table);
    }
}

// What a shape read keeps of its stored bounds record.
enum class StoredBounds : bool {
    kRecompute = false,      // always made again from the rectangles
    kKeepContaining = true,  // kept when they hold every rectangle
};

void ReadShape(Document* doc, ItemStream* s, MemoryRef* shape, std::int64_t count, StoredBounds stored) {
    if (*shape == nullptr) *shape = NewShape(doc->globals->memory, nullptr);
    // The count includes the bounds record, so fewer than 2 means there is no rectangle besides
    // it. The stored items are then left unread.
    if (count < 2) {
        SetShapeRect(*shape, nullptr);
        return;
    }
    ReadRects(s, *shape, count);
    // Stored bounds that fail to hold a rectangle fall through to being recomputed, even where
    // keeping them was asked for.
    if (stored == StoredBounds::kKeepContaining && BoundsHoldRects(*shape)) return;
    RecomputeShapeBounds(*shape);
}

void ReadSelection(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 9);
    MemoryRef list = EnsureList(doc, &doc->selection, sizeof(SelectionPoint), kSelectionGrowBy);
    SetRecordCount(list, 0);
    // Two cleared records follow the points read, and the range count leaves them out: 4 points
    // make 2 ranges in a list of 6 records.
    auto* points = static_cast<SelectionPoint*>(AppendRecords(list, count + 2, ClearMode::kClear));
    UnlockMemory(list);
    doc->selectionRangeCount = count / 2;
    const FieldContext context = ReadingContext(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        SelectionPoint p;
        ReadFields(s, SelectionPointFields(), p, context);
        // Streams before version 10 get the alternate position from the ordinary one.
        if (!Since(doc, 10)) p.xAlternate = p.x;
        points = static_cast<SelectionPoint*>(GetRecordPointer(list, i, true));
        *points = p;
        UnlockMemory(list);
    }
}

// Key 14, the pair list: the anchored exclusions. A count of 0 means the document has none.
// Offsets must rise (or stay) and lie inside the text; rectangle indexes are checked against the
// exclusion area once every record is read (FinishRead), since that area may come later.
void ReadAnchoredExclusions(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 2);
    // The pairs are collected outside the document, so a bad offset ends the read with the old
    // list still intact.
    std::vector<AnchoredExclusion> pairs(static_cast<std::size_t>(count));
    std::int64_t previous = 0;
    const FieldContext context = ReadingContext(doc);
    for (AnchoredExclusion& pair : pairs) {
        ReadFields(s, AnchoredExclusionFields(), pair, context);
        // Equal offsets are allowed, as is one at the very end: in a text of 10 characters 0, 4,
        // 4, 10 passes, while 4 followed by 3, or an 11, is damage.
        if (pair.textOffset < previous || pair.textOffset > doc->textLength) Damaged(doc);
        previous = pair.textOffset;
    }
    MemoryRef list = doc->anchoredExclusions;
    if (list == nullptr) {
        // A document without a list needs none made for zero pairs; a list that already exists is
        // emptied further down instead.
        if (count == 0) return;
        list = doc->anchoredExclusions = NewMemory(doc->globals->memory, sizeof(AnchoredExclusion), 0,
                                                   kPairListReadGrowBy, ClearMode::kClear);
    }
    // The copy below writes whole AnchoredExclusion records, so a list made with another record
    // size would not match the space set aside for them.
    if (GetRecordSize(list) != static_cast<std::int16_t>(sizeof(AnchoredExclusion))) Damaged(doc);
    SetRecordCount(list, count);
    if (count == 0) return;
    MemoryLock lock(list);
    std::memcpy(lock.Data(), pairs.data(), pairs.size() * sizeof(AnchoredExclusion));
}

// Key 26, the third run list: the document keeps no such list, but a damaged one is still damage.
void ReadThirdRuns(Document* doc, ItemStream* s, std::int64_t count) {
    if (!Since(doc, 65559) || count == 0) return;
    struct ScratchList {
        MemoryRef ref;
        ~ScratchList() { DisposeMemoryIfAny(ref); }
    } runs{NewMemory(doc->globals->memory, sizeof(FormatRun), 0, 8, ClearMode::kClear)};
    ReadRuns(s, runs.ref, count, doc->textLength + kSentinelExtra);
}

void ReadDocInfo(Document* doc, ItemStream* s) {
    ReadFields(s, DocInfoFields(), doc->docInfo, ReadingContext(doc));
    // The blocks that follow the fields are looked for from version 65553 on. ReadBlock returning
    // 0 or less ends the loop, so an empty block stops it as well.
    if (!Since(doc, 65553)) return;
    // The information blocks have no place here: they are skipped.
    while (ReadBlock(s, nullptr) > 0) {
    }
}

void ReadValueList(Document* doc, ItemStream* s, MemoryRef* list, std::int64_t count) {
    RequireItemCount(s, count, 1);
    EnsureList(doc, list, sizeof(std::int64_t), kValueListGrowBy);
    SetRecordCount(*list, count);
    if (count == 0) return;
    // The numbers are written straight into the list's memory, which has to stay locked until they
    // are all in. A count of 0 has returned by now with the list emptied.
    MemoryLock lock(*list);
    ReadNumberArray(s, lock.Data(), count, kLongKind);
}

void ReadEngineSettings(Document* doc, ItemStream* s, void* extra) {
    // For key 19 the extra argument must point to an EngineGlobals, whose fields are overwritten
    // directly. Without one the settings are ignored.
    if (extra == nullptr) return;
    ReadFields(s, EngineSettingsFields(), *static_cast<EngineGlobals*>(extra), ReadingContext(doc));
}

void ReadStyleSheets(Document* doc, ItemStream* s, std::int64_t count) {
    RequireItemCount(s, count, 2);
    // Unlike the style, paragraph and font tables, this one is not emptied first: the entries read
    // go after those already present.
    MemoryRef table = EnsureList(doc, &doc->styleSheets, sizeof(StyleSheetEntry), kStyleSheetGrowBy);
    const FieldContext context = ReadingContext(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        StyleSheetEntry entry;
        ReadFields(s, StyleSheetFields(), entry, context);
        *static_cast<StyleSheetEntry*>(AppendRecords(table, 1, ClearMode::kKeep)) = entry;
        UnlockMemory(table);
    }
}

// Links read back take the default procedure of their list.
void ReadLinks(Document* doc, ItemStream* s, MemoryRef* list, std::int64_t count, LinkProc proc) {
    RequireItemCount(s, count, 7);
    EnsureList(doc, list, sizeof(LinkRecord), kLinkListGrowBy);
    // The old links own their names, so these are released before the records that refer to them
    // are dropped.
    for (std::int64_t i = 0, have = GetRecordCount(*list); i < have; ++i) {
        LinkRecord old;
        GetRecord(*list, i, &old);
        DisposeMemoryIfAny(old.nameRef);
    }
    SetRecordCount(*list, 0);
    // All records are made at once and cleared, so if a later link turns out damaged, the rest of
    // the list is zeros and not stale references to names already disposed of.
    AppendRecords(*list, count, ClearMode::kClear);
    UnlockMemory(*list);
    const FieldContext context = ReadingContext(doc);
    for (std::int64_t i = 0; i < count; ++i) {
        LinkRecord link;
        ReadFields(s, LinkFields(), link, context);
        // The procedure comes from the caller, which passes a different default for link sources
        // and link targets.
        link.proc = proc;
        *static_cast<LinkRecord*>(GetRecordPointer(*list, i, true)) = link;
        UnlockMemory(*list);
    }
}

}  // namespace

void ReadKeyContents(Document* doc, std::int16_t key, MemoryRef data, std::int64_t* parameter, void* extra) {
    // Without data, or with the key excluded for this document, nothing is changed and no failure
    // is raised.
    if (data == nullptr || detail::KeyLeftOut(doc, key, detail::StreamDirection::kRead)) return;
    ItemStreamScope scope(data, 0);
    ItemStream* s = scope.Get();
    // The record's items are decoded once before any is used: damaged framing ends the read
    // before the record changes the document.
    MeasureItems(s);
    // For most keys this is the number of records; for keys 2 and 3 it is the text offset at which
    // the block starts. It is read without a null check, so callers must supply it.
    const std::int64_t count = *parameter;
    switch (key) {
        case 0:
            ReadSettings(doc, s);
            break;
        case 1:
            ReadBlocks(doc, s, count);
            break;
        case 2:
            ReadBlockText(doc, s, count);
            break;
        case 3:
            ReadBlockLines(doc, s, count);
            break;
        case 4:
            ReadRunList(doc, s, &doc->styleRuns, count);
            break;
        case 5:
            ReadRunList(doc, s, &doc->paragraphRuns, count);
            break;
        case 6:
            ReadStyles(doc, s, count);
            break;
        case 7:
            ReadParagraphs(doc, s, count);
            break;
        case 8:
            ReadFonts(doc, s, count);
            break;
        case 10:
            // A page area's bounds may be the paper around its rectangles: its height is the
            // page period of repeating pages, so a read must not shrink it to the rectangles.
            ReadShape(doc, s, &doc->pageArea, count, StoredBounds::kKeepContaining);
            break;
        case 11:
            ReadShape(doc, s, &doc->exclusionArea, count, StoredBounds::kRecompute);
            break;
        case 12:
            ReadSelection(doc, s, count);
            break;
        case 14:
            ReadAnchoredExclusions(doc, s, count);
            break;
        case 15:
            ReadDocInfo(doc, s);
            break;
        case 16:
            ReadValueList(doc, s, &doc->values64, count);
            break;
        case 17:
            ReadValueList(doc, s, &doc->values64b, count);
            break;
        case 19:
            ReadEngineSettings(doc, s, extra);
            break;
        case 23:
            ReadStyleSheets(doc, s, count);
            break;
        case 26:
            ReadThirdRuns(doc, s, count);
            break;
        case 296:
            ReadLinks(doc, s, &doc->linkSources, count, &DefaultLinkSourceProc);
            break;
        case 297:
            ReadLinks(doc, s, &doc->linkTargets, count, &DefaultLinkTargetProc);
            break;
        default:
            break;  // keys 9, 13 and the others carry nothing the document keeps
    }
}

}  // namespace TextEngine
