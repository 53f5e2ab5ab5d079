// Completing a document after reading: whatever the stream held or lacked, the document leaves
// here whole: its blocks cover its text exactly, its runs name records that exist, its tables
// are not empty and its fonts and styles are prepared.

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVLegacyText.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/layout/TEPageTable.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/detail/TEStreamFields.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kNativeEncoding = 0x10000001;
constexpr std::uint64_t kFontKeptCharset = 0x100;
constexpr std::uint16_t kBlockRelayout = 0x0080;
// Bits 8 to 27 of a stored character-set code: the Windows code page it names, if any.
constexpr std::int64_t kWindowsCodePageBits = 0x0FFFFF00;

std::int16_t StoredTextEncoding(std::int64_t charsetCode) {
    return IsWindowsCharset(charsetCode) ? KVIStream::kWindows1252 : KVIStream::kMacRoman;
}

// Tells the key-24 handler of the table, when there is one, and answers the result it left in
// the notice (non-zero: it changed the record).
std::int64_t Notify(Document* doc, MemoryRef table, std::int64_t verb, std::int64_t index, void* record,
                    std::int64_t size) {
    KeyHandler* found = FindKeyHandler(table, kKeyReadNotice, nullptr);
    if (found == nullptr) return 0;
    const KeyHandler handler = *found;
    UnlockMemory(table);
    if (handler.read == nullptr) return 0;
    ReadNotice notice{index, record, size, 0};
    std::int64_t parameter = verb;
    std::int64_t length = 0;
    handler.read(doc, kKeyReadNotice, nullptr, &parameter, &notice, &length);
    return notice.result;
}

bool TableHas(MemoryRef table, std::int16_t key) {
    if (FindKeyHandler(table, key, nullptr) == nullptr) return false;
    UnlockMemory(table);
    return true;
}

// Stored text to native UTF-16: the order marker goes (with a byte swap for a foreign one);
// text without one is 8-bit, in the code page of the document's stored character-set code, and
// is decoded from it.
void NormaliseText(MemoryRef text, std::int64_t charsetCode) {
    const std::int64_t units = GetRecordCount(text);
    if (units == 0) return;
    char16_t first = 0;
    GetRecord(text, 0, &first);
    if (first == kByteOrderMark || first == kSwappedByteOrderMark) {
        MemoryLock lock(text);
        const std::int64_t count = NormalizeStoredChars(lock.As<char16_t>(), units, SwapBytes::kNo);
        SetRecordCount(text, count);
        return;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(units) * 2);
    {
        MemoryLock lock(text);
        std::memcpy(bytes.data(), lock.Data(), bytes.size());
    }
    const std::int16_t encoding = StoredTextEncoding(charsetCode);
    SetRecordCount(text, static_cast<std::int64_t>(bytes.size()));
    MemoryLock lock(text);
    char16_t* wide = lock.As<char16_t>();
    for (std::size_t i = 0; i < bytes.size(); ++i) wide[i] = KVLegacyText::Decode(bytes[i], encoding);
}

// True when the block's line records start at 0, never go back and stay inside the block.
bool LinesFitBlock(const TextBlock& block) {
    const std::int64_t count = GetRecordCount(block.lines);
    if (count == 0) return false;
    MemoryLock lock(block.lines);
    const auto* lines = lock.As<LineRecord>();
    std::int64_t previous = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        if (lines[i].offset < previous || lines[i].offset > block.Length()) return false;
        previous = lines[i].offset;
    }
    return true;
}

// Makes the blocks cover the text exactly: each begins where the one before ended and is as long
// as its text. A block whose text, length or lines do not agree is set up again (one line, to be
// laid out). Empty blocks after the first are dropped; there is always one block.
void RepairBlocks(Document* doc, bool linesInStream) {
    MemoryRef list = doc->blocks;
    std::int64_t offset = 0;
    for (std::int64_t i = 0; i < GetRecordCount(list);) {
        TextBlock block;
        GetRecord(list, i, &block);
        if (block.text == nullptr)
            block.text =
                NewMemory(doc->globals->memory, sizeof(char16_t), 0, kBlockTextGrowBy, ClearMode::kClear);
        NormaliseText(block.text, doc->charsetCode);
        const std::int64_t units = GetRecordCount(block.text);
        if (units == 0 && GetRecordCount(list) > 1) {
            DisposeMemoryIfAny(block.text);
            DisposeMemoryIfAny(block.lines);
            DisposeMemoryIfAny(block.extra);
            DeleteRecords(list, i, 1);
            continue;
        }
        const bool agrees = block.begin == offset && block.Length() == units && block.lines != nullptr &&
                            linesInStream && LinesFitBlock(block);
        if (!agrees) {
            DisposeMemoryIfAny(block.lines);
            MemoryRef extra = block.extra;
            const std::uint16_t flags = block.flags;
            InitTextBlock(doc, offset, block.text, &block);
            block.extra = extra;
            block.flags =
                static_cast<std::uint16_t>(block.flags | (flags & ~kBlockLinesValid) | kBlockRelayout);
        }
        *static_cast<TextBlock*>(GetRecordPointer(list, i, true)) = block;
        UnlockMemory(list);
        offset = block.end;
        ++i;
    }
    if (GetRecordCount(list) == 0) {
        TextBlock block;
        InitTextBlock(doc, 0, nullptr, &block);
        *static_cast<TextBlock*>(AppendRecords(list, 1, ClearMode::kClear)) = block;
        UnlockMemory(list);
    }
    doc->textLength = offset;
}

template <typename Record>
void EnsureRecord(MemoryRef table, const Record& fallback) {
    if (GetRecordCount(table) > 0) return;
    *static_cast<Record*>(AppendRecords(table, 1, ClearMode::kKeep)) = fallback;
    UnlockMemory(table);
}

// Runs: first at 0, the closing run at the text length + 2, offsets inside the text, indexes
// naming records that exist.
void RepairRuns(Document* doc, MemoryRef runs, std::int64_t records) {
    if (runs == nullptr) return;
    SettleRunStarts(doc);
    doc->tidyRunLists = 0;
    std::vector<FormatRun> list(static_cast<std::size_t>(GetRecordCount(runs)));
    for (std::size_t i = 0; i < list.size(); ++i) GetRecord(runs, static_cast<std::int64_t>(i), &list[i]);
    if (list.size() < 2) list.assign(2, FormatRun{});
    FormatRun closing = list.back();
    list.pop_back();
    // Runs starting past the text (a text cut short) go; the closing run stays.
    while (list.size() > 1 && list.back().offset > doc->textLength) list.pop_back();
    list.front().offset = 0;
    closing.offset = doc->textLength + kSentinelExtra;
    list.push_back(closing);
    for (FormatRun& run : list)
        if (run.recordIndex >= records) run.recordIndex = 0;
    SetRecordCount(runs, static_cast<std::int64_t>(list.size()));
    MemoryLock lock(runs);
    std::memcpy(lock.Data(), list.data(), list.size() * sizeof(FormatRun));
}

// A link list ends with its end marker at the text length + 2; a list emptied by the stream gets
// it back. Every other link is held to the text, its end not before its start.
void RepairLinks(Document* doc, MemoryRef links) {
    if (links == nullptr) return;
    if (GetRecordCount(links) == 0) {
        AppendRecords(links, 1, ClearMode::kClear);
        UnlockMemory(links);
    }
    const std::int64_t count = GetRecordCount(links);
    MemoryLock lock(links);
    auto* records = lock.As<LinkRecord>();
    for (std::int64_t i = 0; i + 1 < count; ++i) {
        records[i].start = std::clamp<std::int64_t>(records[i].start, 0, doc->textLength);
        records[i].end = std::clamp<std::int64_t>(records[i].end, records[i].start, doc->textLength);
    }
    records[count - 1].start = doc->textLength + kSentinelExtra;
    records[count - 1].end = doc->textLength + kSentinelExtra;
}

void RepairSelection(Document* doc) {
    if (doc->selection == nullptr) return;
    const std::int64_t count = GetRecordCount(doc->selection);
    if (count == 0) return;
    MemoryLock lock(doc->selection);
    auto* points = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < count; ++i) {
        points[i].offset = std::clamp<std::int64_t>(points[i].offset, 0, doc->textLength);
        points[i].lineIndex = 0;
        points[i].flags |= kPointStale;
    }
    if (doc->selectionRangeCount * 2 > count) doc->selectionRangeCount = count / 2;
}

// Anchored exclusions: a pair whose offset lies past the text (a text cut short) or whose index
// names no rectangle of the exclusion area (from 1) ties nothing and goes.
void RepairAnchoredExclusions(Document* doc) {
    MemoryRef list = doc->anchoredExclusions;
    if (list == nullptr || GetRecordSize(list) != static_cast<std::int16_t>(sizeof(AnchoredExclusion)))
        return;
    std::vector<AnchoredExclusion> pairs(static_cast<std::size_t>(GetRecordCount(list)));
    for (std::size_t i = 0; i < pairs.size(); ++i) GetRecord(list, static_cast<std::int64_t>(i), &pairs[i]);
    const std::int64_t rectangles = IsEmptyShape(doc->exclusionArea) ? 0 : ShapeRectCount(doc->exclusionArea);
    const auto dropped = std::erase_if(pairs, [&](const AnchoredExclusion& pair) {
        return pair.textOffset < 0 || pair.textOffset > doc->textLength || pair.rectIndex < 1 ||
               pair.rectIndex > rectangles;
    });
    if (dropped == 0) return;
    SetRecordCount(list, static_cast<std::int64_t>(pairs.size()));
    if (pairs.empty()) return;
    MemoryLock lock(list);
    std::memcpy(lock.Data(), pairs.data(), pairs.size() * sizeof(AnchoredExclusion));
}

// Answers whether the key-24 handler changed a record (a font it mapped to another): the
// record is then prepared again and the text wants laying out anew.
bool PrepareFonts(Document* doc, MemoryRef table) {
    bool changed = false;
    const std::int64_t count = GetRecordCount(doc->fonts);
    for (std::int64_t i = 0; i < count; ++i) {
        auto* font = static_cast<FontRecord*>(GetRecordPointer(doc->fonts, i, true));
        FontRecord copy = *font;
        UnlockMemory(doc->fonts);
        copy.fontFlags &= static_cast<std::uint16_t>(~kFontFlagsInMemory);
        if (copy.platformValues[0] & kNoFontEncoding) copy.fontFlags |= kFontKeptCharset;
        doc->hooks.initFontProc(doc, &copy);
        if (Notify(doc, table, 2, i, &copy, sizeof(FontRecord)) != 0) {
            changed = true;
            copy.fontFlags &= static_cast<std::uint16_t>(~kFontFlagsInMemory);
            doc->hooks.initFontProc(doc, &copy);
        }
        *static_cast<FontRecord*>(GetRecordPointer(doc->fonts, i, true)) = copy;
        UnlockMemory(doc->fonts);
    }
    return changed;
}

void PrepareStyles(Document* doc, MemoryRef table) {
    const std::int64_t count = GetRecordCount(doc->styles);
    const std::int64_t fonts = GetRecordCount(doc->fonts);
    for (std::int64_t i = 0; i < count; ++i) {
        StyleRecord style;
        GetRecord(doc->styles, i, &style);
        style.classFlags &= ~kStyleClassFlagsInMemory;
        Notify(doc, table, 1, i, &style, sizeof(StyleRecord));
        style.drawingStyleBits = 0;
        style.styleReserved6 = 0;
        if (style.fontIndex < 0) style.fontIndex = 0;
        if (style.fontIndex >= fonts) style.fontIndex = static_cast<std::int16_t>(fonts - 1);
        FontRecord font;
        GetRecord(doc->fonts, style.fontIndex, &font);
        if (style.procs.init) style.procs.init(doc, &style, &font);
        *static_cast<StyleRecord*>(GetRecordPointer(doc->styles, i, true)) = style;
        UnlockMemory(doc->styles);
    }
}

void PrepareParagraphs(Document* doc, MemoryRef table) {
    const std::int64_t count = GetRecordCount(doc->paragraphs);
    for (std::int64_t i = 0; i < count; ++i) {
        auto* p = static_cast<ParagraphRecord*>(GetRecordPointer(doc->paragraphs, i, true));
        p->tabCount = static_cast<std::int16_t>(std::clamp<std::int64_t>(p->tabCount, 0, kMaxTabStops));
        p->paragraphFlags &= static_cast<std::uint16_t>(~kParagraphFlagsInMemory);
        UnlockMemory(doc->paragraphs);
        ParagraphRecord copy;
        GetRecord(doc->paragraphs, i, &copy);
        Notify(doc, table, 3, i, &copy, sizeof(ParagraphRecord));
    }
}

void MarkAllForRelayout(Document* doc) {
    MemoryLock lock(doc->blocks);
    auto* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0, n = GetRecordCount(doc->blocks); i < n; ++i)
        blocks[i].flags |= kBlockEditedFlags;
    NoteLayoutChange(doc);
}

}  // namespace

bool IsWindowsCharset(std::int64_t charsetCode) {
    return (charsetCode & kWindowsCodePageBits) != 0;
}

void FinishRead(Document* doc, MemoryRef table) {
    EngineGlobals* globals = doc->globals;
    MemoryGlobals* memory = globals->memory;
    doc->port.scaleFactor = doc->scaling.factor;
    doc->caretCache = 0;
    if (doc->blocks == nullptr) doc->blocks = NewMemory(memory, sizeof(TextBlock), 0, 4, ClearMode::kClear);
    RepairBlocks(doc, TableHas(table, 2) && TableHas(table, 3));
    if (doc->fonts == nullptr) doc->fonts = NewMemory(memory, sizeof(FontRecord), 0, 4, ClearMode::kClear);
    if (doc->styles == nullptr) doc->styles = NewMemory(memory, sizeof(StyleRecord), 0, 4, ClearMode::kClear);
    if (doc->paragraphs == nullptr)
        doc->paragraphs = NewMemory(memory, sizeof(ParagraphRecord), 0, 4, ClearMode::kClear);
    EnsureRecord(doc->fonts, globals->defaultFont);
    EnsureRecord(doc->styles, globals->defaultStyle);
    EnsureRecord(doc->paragraphs, globals->defaultParagraph);
    RepairRuns(doc, doc->styleRuns, GetRecordCount(doc->styles));
    RepairRuns(doc, doc->paragraphRuns, GetRecordCount(doc->paragraphs));
    RepairLinks(doc, doc->linkSources);
    RepairLinks(doc, doc->linkTargets);
    if (doc->layoutResolution == 0) doc->layoutResolution = doc->port.resolutionV;
    RepairSelection(doc);
    RepairAnchoredExclusions(doc);
    Notify(doc, table, 0, 0, nullptr, 0);
    const bool fontsMapped = PrepareFonts(doc, table);
    PrepareStyles(doc, table);
    PrepareParagraphs(doc, table);
    // Embedded objects not resolved by now never will be: their ids go, the styles keep none.
    doc->embedIds = DisposeMemoryIfAny(doc->embedIds);
    doc->embedChainTail = nullptr;
    if (doc->charsetCode != kNativeEncoding || fontsMapped) MarkAllForRelayout(doc);
    Notify(doc, table, 4, 0, nullptr, 0);
    doc->word1 = kStreamFormatVersion;
    doc->attributes2 |= kAttr2Read;
    doc->charsetCode = kNativeEncoding;
}

}  // namespace TextEngine
