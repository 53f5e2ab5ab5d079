// The default write handler's contents: the document's own keys as items.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"
#include "engine/stream/detail/TEBlockLookup.h"
#include "engine/stream/detail/TEKeyExclusions.h"
#include "engine/stream/detail/TEStreamFields.h"

#include <algorithm>
#include <vector>

namespace TextEngine {
namespace {

// Replaces the first platform value of a font whose kFontKeptCharset flag is clear.
constexpr std::int64_t kCharsetWhenUnkept = 3;
constexpr std::uint16_t kFontKeptCharset = 0x100;

// The value is cut to 16 bits before it is written, so it must fit: 70000 would go out as 4464.
void Short(ItemStream* s, std::int64_t value) {
    WriteNumber(s, kItemShort, static_cast<std::int16_t>(value));
}
void Long(ItemStream* s, std::int64_t value) {
    WriteNumber(s, kItemLong, value);
}

std::int64_t CountOf(MemoryRef ref) {
    return ref ? GetRecordCount(ref) : 0;
}

// The format version is the first item, ahead of the document's own fields.
void WriteSettings(Document* doc, ItemStream* s) {
    Long(s, kStreamFormatVersion);
    WriteFields(s, SettingsFields(), *doc);
}

// Text is left out of these records because key 2 carries it. The length is an estimate for
// progress, not a byte count: 3 blocks report 3 * 168 = 504.
void WriteBlocks(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->blocks);
    const bool linesAbsent = (doc->attributes & kAttrSavingWithoutLines) != 0;
    MemoryLock lock(doc->blocks);
    const auto* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < count; ++i) WriteTextBlock(s, blocks[i], false, linesAbsent);
    *parameter = count;
    *length = kBlockRecordProgress * count;
}

// The index of the block whose text starts at `begin`, its record copied out; -1 when there is none.
std::int64_t BlockAt(Document* doc, std::int64_t begin, TextBlock* out) {
    const std::int64_t index = detail::FirstBlockStartingAt(doc->blocks, begin);
    // On -1 the caller's record is left unfilled, so test the index before reading it.
    if (index >= 0) GetRecord(doc->blocks, index, out);
    return index;
}

// *parameter comes in as the block's begin offset. An unknown offset or an empty block writes no
// items, and so no record.
void WriteBlockText(Document* doc, ItemStream* s, const std::int64_t* parameter, std::int64_t* length) {
    TextBlock block;
    const std::int64_t index = BlockAt(doc, *parameter, &block);
    if (index < 0) return;
    {
        const MemoryLock blocks(doc->blocks);  // unlocked on every way out, failures included
        TextBlock* stored = blocks.As<TextBlock>() + index;
        // The hook gets the record inside the table, not the copy, so what it loads stays with the
        // document. The copy is then taken again, since the first one predates the load.
        doc->hooks.loadBlockProc(doc, stored);
        block = *stored;
    }
    if (block.text == nullptr || GetRecordCount(block.text) == 0) return;
    MemoryLock text(block.text);
    // The size passed is in bytes: five UTF-16 units are 10.
    WriteText(s, text.As<char16_t>(), GetByteSize(block.text));
    *length = GetByteSize(block.text);
}

void WriteBlockLines(Document* doc, ItemStream* s, const std::int64_t* parameter, std::int64_t* length) {
    TextBlock block;
    // The order of the tests matters, as block is filled only when BlockAt finds one. No load hook
    // runs here; a block without a line list simply gets no record.
    if (BlockAt(doc, *parameter, &block) < 0 || block.lines == nullptr) return;
    MemoryLock lines(block.lines);
    WriteLineRecords(s, lines.As<LineRecord>(), GetRecordCount(block.lines));
    *length = GetByteSize(block.lines);
}

// The leading number is written even when there are no styles, so this key still produces a record
// then. The parameter counts the styles written, while the length covers the whole table: 5 styles
// with 2 skipped give a parameter of 3.
void WriteStyles(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    Short(s, doc->streamValues[kValueStyleTable]);
    const std::int64_t count = CountOf(doc->styles);
    std::int64_t saved = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        StreamedStyle copy;
        // Copying each record keeps the table unlocked while prepareSave runs, and lets the
        // callback change the record being written without changing the one in the table.
        GetRecord(doc->styles, i, &copy.style);
        if (copy.style.classFlags & kClassNotStreamed) continue;
        if (copy.style.procs.prepareSave) copy.style.procs.prepareSave(doc, &copy.style, 0, nullptr);
        // Taken after prepareSave, so the id follows the reference the callback leaves in the
        // copy.
        copy.embedId = EmbedObjectId(doc, copy.style.embedRef);
        WriteFields(s, StyleFields(), copy);
        ++saved;
    }
    *parameter = saved;
    *length = doc->styles ? GetByteSize(doc->styles) : 0;
}

// The records are read in place, so the lock must last for the whole loop; unlike styles, no
// callback runs between them. The parameter leaves out the skipped records.
void WriteParagraphs(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->paragraphs);
    std::int64_t saved = 0;
    MemoryLock lock(doc->paragraphs);
    const auto* records = lock.As<ParagraphRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].paragraphFlags & kParagraphNotStreamed) continue;
        WriteFields(s, ParagraphFields(), records[i]);
        ++saved;
    }
    *parameter = saved;
    *length = doc->paragraphs ? GetByteSize(doc->paragraphs) : 0;
}

// The substitution is made in a copy, so the document's font keeps its own value.
void WriteFont(ItemStream* s, const FontRecord& font) {
    FontRecord written = font;
    if ((font.fontFlags & kFontKeptCharset) == 0) written.platformValues[0] = kCharsetWhenUnkept;
    WriteFields(s, FontFields(), written);
}

void WriteFonts(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->fonts);
    std::int64_t saved = 0;
    MemoryLock lock(doc->fonts);
    const auto* records = lock.As<FontRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        // Skipped fonts are missing from the parameter but still part of the length, which is the
        // size of the whole table.
        if (records[i].fontFlags & kFontNotStreamed) continue;
        WriteFont(s, records[i]);
        ++saved;
    }
    *parameter = saved;
    *length = doc->fonts ? GetByteSize(doc->fonts) : 0;
}

void WriteShape(ItemStream* s, MemoryRef shape, std::int64_t* parameter, std::int64_t* length) {
    *parameter = WriteRects(s, shape);
    *length = shape ? GetByteSize(shape) : 0;
}

void WriteSelection(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t wanted = doc->selectionRangeCount == 0 ? 1 : 2 * doc->selectionRangeCount;
    // No ranges means one caret point, and 3 ranges mean 6 points. The smaller of that and the
    // list's real count is used, so a short list is not read past its end.
    const std::int64_t count = std::min(wanted, CountOf(doc->selection));
    MemoryLock lock(doc->selection);
    const auto* points = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < count; ++i) WriteFields(s, SelectionPointFields(), points[i]);
    *parameter = count;
    *length = count * static_cast<std::int64_t>(sizeof(SelectionPoint));
}

// The anchored exclusions as the pair list: {text offset, rectangle index} per pair, in offset
// order. Only pairs inside the text are written, so that what is saved always reads back.
void WriteAnchoredExclusions(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    // The list is not null here: KeyLeftOut has already turned away a null or empty one for this
    // key.
    MemoryRef list = doc->anchoredExclusions;
    // Records of another size cannot be copied into AnchoredExclusion, so such a list writes
    // nothing.
    if (GetRecordSize(list) != static_cast<std::int16_t>(sizeof(AnchoredExclusion))) return;
    std::vector<AnchoredExclusion> pairs(static_cast<std::size_t>(GetRecordCount(list)));
    for (std::size_t i = 0; i < pairs.size(); ++i) GetRecord(list, static_cast<std::int64_t>(i), &pairs[i]);
    // An offset equal to the text length is kept: with a length of 10, 10 stays while -1 and 11
    // go. Filtering and sorting touch only the copied pairs, not the document's list.
    std::erase_if(pairs, [&](const AnchoredExclusion& pair) {
        return pair.textOffset < 0 || pair.textOffset > doc->textLength;
    });
    // The sort is stable, so pairs at the same offset keep their list order.
    std::stable_sort(pairs.begin(), pairs.end(), [](const AnchoredExclusion& a, const AnchoredExclusion& b) {
        return a.textOffset < b.textOffset;
    });
    for (const AnchoredExclusion& pair : pairs) WriteFields(s, AnchoredExclusionFields(), pair);
    *parameter = static_cast<std::int64_t>(pairs.size());
    *length = static_cast<std::int64_t>(pairs.size() * sizeof(AnchoredExclusion));
}

// Leaves the parameter as the caller passed it, since there is a single set of fields and nothing
// to count.
void WriteDocInfo(Document* doc, ItemStream* s, std::int64_t* length) {
    WriteFields(s, DocInfoFields(), doc->docInfo);
    *length = kDocInfoProgress;
}

void WriteValues(ItemStream* s, MemoryRef list, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(list);
    // An empty list leaves both the parameter and the length as they came in.
    if (count == 0) return;
    MemoryLock lock(list);
    WriteNumberArray(s, lock.Data(), count, kLongKind);
    *parameter = count;
    *length = GetByteSize(list);
}

// The fields come from the engine globals that the document points to. A length of 0 agrees with
// KeyEstimate, which counts nothing for this key.
void WriteEngineSettings(Document* doc, ItemStream* s, std::int64_t* length) {
    WriteFields(s, EngineSettingsFields(), *doc->globals);
    *length = 0;
}

// Relies on KeyLeftOut having turned away a null or empty table, as the size is asked for without
// a check.
void WriteStyleSheets(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->styleSheets);
    MemoryLock lock(doc->styleSheets);
    const auto* entries = lock.As<StyleSheetEntry>();
    for (std::int64_t i = 0; i < count; ++i) WriteFields(s, StyleSheetFields(), entries[i]);
    *parameter = count;
    *length = GetByteSize(doc->styleSheets);
}

// Serves both link keys. They have no row in the exclusion table, so the empty case is handled
// here. Two links report 2 * 176 = 352.
void WriteLinks(ItemStream* s, MemoryRef links, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(links);
    if (count == 0) return;
    for (std::int64_t i = 0; i < count; ++i) {
        LinkRecord link;
        GetRecord(links, i, &link);
        WriteFields(s, LinkFields(), link);
    }
    *parameter = count;
    *length = kLinkProgress * count;
}

}  // namespace

// The scan stops at the first match, so styles sharing an object share an id: for references none,
// A, B, A the ids are 0, 2, 3, 2. The added 1 keeps 0 free for none.
std::int64_t EmbedObjectId(Document* doc, MemoryRef embedRef) {
    if (embedRef == nullptr || doc->styles == nullptr) return 0;
    const std::int64_t count = GetRecordCount(doc->styles);
    MemoryLock lock(doc->styles);
    const auto* styles = lock.As<StyleRecord>();
    for (std::int64_t i = 0; i < count; ++i)
        if (styles[i].embedRef == embedRef) return i + 1;
    return 0;
}

// *parameter works both ways: keys 2 and 3 read a block offset from it, while most others store
// their record count there. Keys 0, 15 and 19 leave it alone.
void WriteKeyContents(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                      std::int64_t* length) {
    // A key left out returns before the output, the parameter or the length is touched.
    if (detail::KeyLeftOut(doc, key, detail::StreamDirection::kWrite)) return;
    ItemStreamScope scope(output, 0);
    ItemStream* s = scope.Get();
    switch (key) {
        case 0:
            WriteSettings(doc, s);
            *length = kSettingsProgress;
            break;
        case 1:
            WriteBlocks(doc, s, parameter, length);
            break;
        case 2:
            WriteBlockText(doc, s, parameter, length);
            break;
        case 3:
            WriteBlockLines(doc, s, parameter, length);
            break;
        // WriteRuns adds to *length instead of setting it, so the value passed in counts.
        case 4:
            *parameter = WriteRuns(s, doc, RunKind::kStyle, length);
            break;
        case 5:
            *parameter = WriteRuns(s, doc, RunKind::kParagraph, length);
            break;
        case 6:
            WriteStyles(doc, s, parameter, length);
            break;
        case 7:
            WriteParagraphs(doc, s, parameter, length);
            break;
        case 8:
            WriteFonts(doc, s, parameter, length);
            break;
        case 9:
            WriteShape(s, doc->visibleArea, parameter, length);
            break;
        case 10:
            WriteShape(s, doc->pageArea, parameter, length);
            break;
        case 11:
            WriteShape(s, doc->exclusionArea, parameter, length);
            break;
        case 12:
            WriteSelection(doc, s, parameter, length);
            break;
        case 14:
            WriteAnchoredExclusions(doc, s, parameter, length);
            break;
        case 15:
            WriteDocInfo(doc, s, length);
            break;
        case 16:
            WriteValues(s, doc->values64, parameter, length);
            break;
        case 17:
            WriteValues(s, doc->values64b, parameter, length);
            break;
        case 19:
            WriteEngineSettings(doc, s, length);
            break;
        case 23:
            WriteStyleSheets(doc, s, parameter, length);
            break;
        case 296:
            WriteLinks(s, doc->linkSources, parameter, length);
            break;
        case 297:
            WriteLinks(s, doc->linkTargets, parameter, length);
            break;
        default:
            return;  // keys without default contents write nothing
    }
    // A key whose items are all absent writes no record at all.
    if (s->position == s->start) return;
    FinishItems(s);
}

}  // namespace TextEngine
