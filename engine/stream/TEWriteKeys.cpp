// The default write handler's contents: the document's own keys as items.

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/TEWriteDocument.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kNameBlockBytes = 128;  // font and style sheet names: their first 64 units
constexpr std::int64_t kCharsetWhenUnkept = 3;
constexpr std::uint16_t kFontKeptCharset = 0x100;

void Short(ItemStream* s, std::int64_t value) {
    WriteNumber(s, kItemShort, static_cast<std::int16_t>(value));
}
void Long(ItemStream* s, std::int64_t value) {
    WriteNumber(s, kItemLong, value);
}
void WriteColor(ItemStream* s, const Color& color) {
    Short(s, color.red);
    Short(s, color.green);
    Short(s, color.blue);
    Short(s, color.reserved);
}

std::int64_t CountOf(MemoryRef ref) {
    return ref ? GetRecordCount(ref) : 0;
}

bool LeftOut(const Document* doc, std::int16_t key) {
    const std::int64_t x = doc->streamExclusions;
    const bool state = doc->state != 0;
    switch (key) {
        case 0:
        case 19:
            return state;
        case 1:
        case 2:
        case 3:
            return (x & kExcludeText) != 0;
        case 4:
            return (x & kExcludeStyles) != 0;
        case 5:
            return (x & kExcludeParagraphs) != 0;
        case 6:
        case 8:
            return (x & kExcludeStyles) != 0 || state;
        case 7:
            return (x & kExcludeParagraphs) != 0 || state;
        case 9:
            return (doc->state & kStateSkipVisibleArea) != 0;
        case 10:
            return (x & kExcludeValues) != 0 || (doc->state & kStateSkipPageArea) != 0;
        case 11:
            return (doc->state & kStateSkipExclusionArea) != 0;
        case 14:
            return CountOf(doc->anchoredExclusions) == 0;
        case 15:
            return (x & kExcludeDocInfo) != 0 || state;
        case 16:
            return (x & kExcludeValues) != 0 || CountOf(doc->values64) == 0;
        case 17:
            return CountOf(doc->values64b) == 0;
        case 23:
            return (x & kExcludeStyleSheets) != 0 || CountOf(doc->styleSheets) == 0 || state;
        default:
            return false;
    }
}

void WriteSettings(Document* doc, ItemStream* s) {
    const std::int64_t* kept = doc->streamValues;
    Long(s, kStreamFormatVersion);
    Long(s, doc->charsetCode);
    Long(s, doc->attributes & ~kAttrSavingWithoutLines);  // the save's own mark is not the document's
    Long(s, doc->attributes2 | kAttr2WideNames);
    Long(s, 0);  // the document's link to itself is implied on reading
    Long(s, kept[kValueApplication1]);
    Long(s, kept[kValueApplication2]);
    Long(s, doc->layoutResolution);
    Long(s, kept[kValueStored1]);
    Long(s, kept[kValueStored2]);
    Long(s, kept[kValueStored3]);
    WriteNumberArray(s, doc->scrollParams, 4, kShortKind);
    Long(s, doc->roundingMaskH);
    Long(s, doc->roundingMaskV);
    Long(s, doc->anchorUnitStart);
    Long(s, doc->anchorUnitEnd);
    Long(s, doc->lastUnitStart);
    Long(s, doc->lastUnitEnd);
    Long(s, doc->currentScroll.v);
    Long(s, doc->currentScroll.h);
    Long(s, doc->scaling.originV);
    Long(s, doc->scaling.originH);
    Long(s, doc->scaling.factor);
    WriteRect(s, doc->extent);
    WriteColor(s, doc->pageColor);
    Long(s, doc->port.originV);
    Long(s, doc->port.originH);
    Long(s, kept[kValueSystemDirection]);
    Long(s, doc->refCon);
    Long(s, kept[kValueStored4]);
    Long(s, kept[kValueStored5]);
    Long(s, doc->visibleTopLeft.v);
    Long(s, doc->visibleTopLeft.h);
    Long(s, doc->selectionAnchor);
    Short(s, kept[kValueStored6]);
}

void WriteBlocks(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->blocks);
    const bool linesAbsent = (doc->attributes & kAttrSavingWithoutLines) != 0;
    MemoryLock lock(doc->blocks);
    const auto* blocks = lock.As<TextBlock>();
    for (std::int64_t i = 0; i < count; ++i) WriteTextBlock(s, blocks[i], false, linesAbsent);
    *parameter = count;
    *length = kBlockRecordProgress * count;
}

// The block whose text starts at `begin`, copied out; false when there is none.
bool BlockAt(Document* doc, std::int64_t begin, TextBlock* out) {
    const std::int64_t count = CountOf(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) {
        GetRecord(doc->blocks, i, out);
        if (out->begin == begin) return true;
    }
    return false;
}

void WriteBlockText(Document* doc, ItemStream* s, const std::int64_t* parameter, std::int64_t* length) {
    TextBlock block;
    if (!BlockAt(doc, *parameter, &block)) return;
    std::int64_t index = 0;
    const std::int64_t count = CountOf(doc->blocks);
    while (index < count) {
        TextBlock probe;
        GetRecord(doc->blocks, index, &probe);
        if (probe.begin == block.begin) break;
        ++index;
    }
    auto* stored = static_cast<TextBlock*>(GetRecordPointer(doc->blocks, index, true));
    doc->hooks.loadBlockProc(doc, stored);
    block = *stored;
    UnlockMemory(doc->blocks);
    if (block.text == nullptr || GetRecordCount(block.text) == 0) return;
    MemoryLock text(block.text);
    WriteText(s, text.As<char16_t>(), GetByteSize(block.text));
    *length = GetByteSize(block.text);
}

void WriteBlockLines(Document* doc, ItemStream* s, const std::int64_t* parameter, std::int64_t* length) {
    TextBlock block;
    if (!BlockAt(doc, *parameter, &block) || block.lines == nullptr) return;
    MemoryLock lines(block.lines);
    WriteLineRecords(s, lines.As<LineRecord>(), GetRecordCount(block.lines));
    *length = GetByteSize(block.lines);
}

void WriteStyle(Document* doc, ItemStream* s, const StyleRecord& style) {
    Short(s, style.fontIndex);
    Short(s, style.charUnitsMinusOne);
    Short(s, style.styleReserved1);
    Short(s, style.ascent);
    Short(s, style.descent);
    Short(s, style.leading);
    Short(s, style.shiftInPercent);
    Long(s, style.classFlags);
    Long(s, style.namedStyleId);
    WriteColor(s, style.textColor);
    WriteColor(s, style.backColor);
    const std::int64_t group6[] = {style.styleReserved7,  style.pointSize,       style.styleReserved8,
                                   style.styleReserved9,  style.styleReserved10, style.styleReserved11,
                                   style.styleReserved12, style.styleReserved13, style.procValue1,
                                   style.procValue2,      style.styleReserved14, style.styleReserved15};
    WriteNumberArray(s, group6, 12, kLongKind);
    Long(s, style.styleReserved24);
    Long(s, style.useCount);
    const std::int64_t group9[] = {style.styleReserved17, style.styleReserved18,
                                   style.styleReserved19, style.styleReserved20,
                                   style.styleReserved21, style.styleReserved22,
                                   style.styleReserved23, EmbedObjectId(doc, style.embedRef)};
    WriteNumberArray(s, group9, 8, kLongKind);
    WriteNumberArray(s, style.styleValues, kStyleSlotCount, kShortKind);
    Long(s, style.smallCapsStyleIndex);
    Long(s, style.styleReserved16);
    Short(s, style.styleReserved2);
    Short(s, style.styleReserved3);
    Short(s, style.styleReserved5);
    Long(s, style.styleSheetIndex);
}

void WriteStyles(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    Short(s, doc->streamValues[kValueStyleTable]);
    const std::int64_t count = CountOf(doc->styles);
    std::int64_t saved = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        StyleRecord copy;
        GetRecord(doc->styles, i, &copy);
        if (copy.classFlags & kClassNotStreamed) continue;
        if (copy.procs.prepareSave) copy.procs.prepareSave(doc, &copy, 0, nullptr);
        WriteStyle(doc, s, copy);
        ++saved;
    }
    *parameter = saved;
    *length = doc->styles ? GetByteSize(doc->styles) : 0;
}

void WriteParagraph(ItemStream* s, const ParagraphRecord& p) {
    Short(s, p.alignment);
    Short(s, p.paragraphReserved1);
    Short(s, p.namedParagraphStyleId);
    const std::int64_t group3[] = {p.leftIndent,
                                   p.rightIndent,
                                   p.firstIndent,
                                   p.lineSpacing,
                                   p.leading,
                                   p.paragraphReserved6,
                                   p.paragraphReserved7,
                                   p.spaceBefore,
                                   p.paragraphReserved8,
                                   p.paragraphReserved9,
                                   p.paragraphReserved10,
                                   p.paragraphReserved11,
                                   p.paragraphReserved12,
                                   p.paragraphReserved13,
                                   p.paragraphReserved14};
    WriteNumberArray(s, group3, 15, kLongKind);
    Short(s, p.paragraphReserved5);
    Long(s, p.paragraphReserved24);
    Long(s, p.useCount);
    const std::int64_t group7[] = {p.paragraphReserved16, p.paragraphReserved17, p.paragraphReserved18,
                                   p.paragraphReserved19, p.paragraphReserved20, p.paragraphReserved21,
                                   p.paragraphReserved22, p.paragraphReserved23};
    WriteNumberArray(s, group7, 8, kLongKind);
    const std::int64_t tabs = std::clamp<std::int64_t>(p.tabCount, 0, kMaxTabStops);
    Short(s, tabs);
    for (std::int64_t i = 0; i < tabs; ++i) {
        Long(s, p.tabs[i].kind);
        Long(s, p.tabs[i].position);
        Long(s, p.tabs[i].leader);
        Long(s, p.tabs[i].refValue);
    }
    Long(s, p.defaultTabSpacing);
    Short(s, p.paragraphFlags);
    Long(s, p.paragraphReserved15);
    Short(s, p.paragraphReserved2);
    Short(s, p.paragraphReserved3);
    Short(s, p.paragraphReserved4);
    Long(s, p.styleSheetIndex);
}

void WriteParagraphs(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->paragraphs);
    std::int64_t saved = 0;
    MemoryLock lock(doc->paragraphs);
    const auto* records = lock.As<ParagraphRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].paragraphFlags & 0x200) continue;
        WriteParagraph(s, records[i]);
        ++saved;
    }
    *parameter = saved;
    *length = doc->paragraphs ? GetByteSize(doc->paragraphs) : 0;
}

void WriteFont(ItemStream* s, const FontRecord& font) {
    WriteText(s, reinterpret_cast<const char16_t*>(font.name), kNameBlockBytes);
    WriteText(s, reinterpret_cast<const char16_t*>(font.altName), kNameBlockBytes);
    Short(s, font.fontFlags);
    Short(s, font.fontValue1);
    Short(s, font.fontValue2);
    Short(s, font.fontValue4);
    Long(s, font.fontValue5);
    Long(s, font.platformValues[1]);
    Long(s, font.platformValues[10]);
    WriteNumberArray(s, &font.platformValues[2], 8, kLongKind);
    Long(s, (font.fontFlags & kFontKeptCharset) ? font.platformValues[0] : kCharsetWhenUnkept);
    Short(s, font.fontValue3);
}

void WriteFonts(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->fonts);
    std::int64_t saved = 0;
    MemoryLock lock(doc->fonts);
    const auto* records = lock.As<FontRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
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
    const std::int64_t count = std::min(wanted, CountOf(doc->selection));
    MemoryLock lock(doc->selection);
    const auto* points = lock.As<SelectionPoint>();
    for (std::int64_t i = 0; i < count; ++i) {
        const SelectionPoint& p = points[i];
        Long(s, p.offset);
        Long(s, p.unitStart);
        Long(s, p.unitEnd);
        Long(s, p.hitV);
        Long(s, p.hitH);
        Short(s, p.lineIndex);
        Long(s, p.x);
        Long(s, p.xAlternate);
        Short(s, p.flags);
    }
    *parameter = count;
    *length = count * static_cast<std::int64_t>(sizeof(SelectionPoint));
}

// The anchored exclusions as the pair list: {text offset, rectangle index} per pair, in offset
// order. Only pairs inside the text are written, so that what is saved always reads back.
void WriteAnchoredExclusions(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    MemoryRef list = doc->anchoredExclusions;
    if (GetRecordSize(list) != static_cast<std::int16_t>(sizeof(AnchoredExclusion))) return;
    std::vector<AnchoredExclusion> pairs(static_cast<std::size_t>(GetRecordCount(list)));
    for (std::size_t i = 0; i < pairs.size(); ++i) GetRecord(list, static_cast<std::int64_t>(i), &pairs[i]);
    std::erase_if(pairs, [&](const AnchoredExclusion& pair) {
        return pair.textOffset < 0 || pair.textOffset > doc->textLength;
    });
    std::stable_sort(pairs.begin(), pairs.end(), [](const AnchoredExclusion& a, const AnchoredExclusion& b) {
        return a.textOffset < b.textOffset;
    });
    for (const AnchoredExclusion& pair : pairs) WriteNumberPair(s, pair.textOffset, pair.rectIndex);
    *parameter = static_cast<std::int64_t>(pairs.size());
    *length = static_cast<std::int64_t>(pairs.size() * sizeof(AnchoredExclusion));
}

// The page settings in the document information layout; the values without a use here are zero.
void WriteDocInfo(Document* doc, ItemStream* s, std::int64_t* length) {
    const DocInfo& info = doc->docInfo;
    const Rect none{};
    Long(s, info.flags);
    Short(s, 0);
    Long(s, info.pageCount);
    Long(s, info.verticalGap);
    Long(s, info.horizontalGap);
    WriteRect(s, none);
    WriteRect(s, none);
    Short(s, 0);
    Long(s, info.orphanLines);
    WriteNumberArray(s, info.further, 8, kLongKind);
    Long(s, info.widowLines);
    Short(s, 0);
    Short(s, 0);
    // From 65,552 on: value, inflation, short, rectangle, 5 + 3 + 4 + 2 + 3 + 2 values, 10 pairs.
    Long(s, info.further[8]);
    Short(s, 0);
    Short(s, 0);
    WriteRect(s, none);
    const std::int64_t zeros[20] = {};
    const std::int16_t shortZeros[5] = {};
    WriteNumberArray(s, shortZeros, 5, kShortKind);
    WriteNumberArray(s, zeros, 3, kLongKind);
    WriteNumberArray(s, shortZeros, 4, kShortKind);
    WriteNumberArray(s, zeros, 2, kLongKind);
    WriteNumberArray(s, shortZeros, 3, kShortKind);
    WriteNumberArray(s, zeros, 2, kLongKind);
    WriteNumberArray(s, zeros, 20, kLongKind);
    // From 65,553 on: value, 7 values, then the information blocks (none here).
    Long(s, info.further[9]);
    WriteNumberArray(s, zeros, 7, kLongKind);
    *length = kDocInfoProgress;
}

void WriteValues(ItemStream* s, MemoryRef list, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(list);
    if (count == 0) return;
    MemoryLock lock(list);
    WriteNumberArray(s, lock.Data(), count, kLongKind);
    *parameter = count;
    *length = GetByteSize(list);
}

void WriteEngineSettings(Document* doc, ItemStream* s, std::int64_t* length) {
    const EngineGlobals* g = doc->globals;
    WriteNumberArray(s, g->engineSettings, kSettingCount, kShortKind);
    static_assert(sizeof(g->specialStrings) == 136);
    WriteBytes(s, g->specialStrings, sizeof(g->specialStrings));
    WriteColor(s, g->defaultPageColor);
    WriteColor(s, g->defaultBackColor);
    *length = 0;
}

void WriteStyleSheets(Document* doc, ItemStream* s, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(doc->styleSheets);
    MemoryLock lock(doc->styleSheets);
    const auto* entries = lock.As<StyleSheetEntry>();
    for (std::int64_t i = 0; i < count; ++i) {
        WriteText(s, entries[i].name, kNameBlockBytes);
        Short(s, entries[i].namedStyleId);
        Short(s, entries[i].namedParagraphStyleId);
    }
    *parameter = count;
    *length = GetByteSize(doc->styleSheets);
}

void WriteLinks(ItemStream* s, MemoryRef links, std::int64_t* parameter, std::int64_t* length) {
    const std::int64_t count = CountOf(links);
    if (count == 0) return;
    for (std::int64_t i = 0; i < count; ++i) {
        LinkRecord link;
        GetRecord(links, i, &link);
        Long(s, link.start);
        Long(s, link.end);
        Short(s, link.currentStyle);
        WriteNumberArray(s, link.stateStyles, 3, kShortKind);
        if (link.nameRef) {
            MemoryLock name(link.nameRef);
            const auto* units = name.As<char16_t>();
            std::int64_t units16 = 0;
            const std::int64_t room = GetRecordCount(link.nameRef);
            while (units16 < room && units[units16] != 0) ++units16;
            Long(s, units16);
            WriteBytes(s, units, units16 * 2);
        } else {
            std::int64_t units16 = 0;
            while (units16 < kLinkNameUnits && link.name[units16] != 0) ++units16;
            Long(s, units16);
            WriteBytes(s, link.name, units16 * 2);
        }
    }
    *parameter = count;
    *length = kLinkProgress * count;
}

}  // namespace

std::int64_t EmbedObjectId(Document* doc, MemoryRef embedRef) {
    if (embedRef == nullptr || doc->styles == nullptr) return 0;
    const std::int64_t count = GetRecordCount(doc->styles);
    MemoryLock lock(doc->styles);
    const auto* styles = lock.As<StyleRecord>();
    for (std::int64_t i = 0; i < count; ++i)
        if (styles[i].embedRef == embedRef) return i + 1;
    return 0;
}

void WriteKeyContents(Document* doc, std::int16_t key, MemoryRef output, std::int64_t* parameter,
                      std::int64_t* length) {
    if (LeftOut(doc, key)) return;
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
        case 4:
            *parameter = WriteRuns(s, doc->styleRuns, length);
            break;
        case 5:
            *parameter = WriteRuns(s, doc->paragraphRuns, length);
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
