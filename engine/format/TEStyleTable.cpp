// The style and paragraph tables: adding records (found by their comparison set or appended),
// the small-capitals companion, the insertion style, named-style resolution, scaling and fills.

#include "engine/format/TEStyleSetUp.h"
#include "engine/format/detail/TERuns.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TEStyleLookup.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TERect.h"

#include <algorithm>
#include <cstring>

namespace TextEngine {
namespace {

constexpr std::int64_t kDefaultSmallCapsPercent = 75;
// Record flags a plain (not named) record keeps when it is added.
constexpr std::int64_t kKeptRecordFlags = 0xF000;

template <class T, class Equal>
std::int64_t FindEqual(MemoryRef table, const T& record, Equal equal) {
    MemoryLock lock(table);
    const T* records = lock.As<T>();
    const std::int64_t count = GetRecordCount(table);
    for (std::int64_t i = 0; i < count; ++i) {
        if (equal(records[i], record)) return i;
    }
    return -1;
}

// The style table's record equal to style: through the open batch's lookup, else searched.
std::int64_t FindEqualStyle(Document* doc, const StyleRecord& style) {
    if (doc->styleLookup) return doc->styleLookup->Find(doc->styles, style);
    return FindEqual(doc->styles, style, EqualStyles);
}

template <class T>
std::int64_t AppendRecord(MemoryRef table, const T& record) {
    // The room doubles as the table fills: a text that takes in thousands of formats (a tag
    // number each) would otherwise copy the whole table every few records.
    ReserveRecords(table, GetRecordCount(table) + 1);
    auto* added = static_cast<T*>(AppendRecords(table, 1, ClearMode::kKeep));
    *added = record;
    UnlockMemory(table);
    return GetRecordCount(table) - 1;
}

// Use count and flags of a record about to be appended: a named record holds one use of its own;
// any other keeps only the high record flags and refers to its named style by a negative id.
template <class T>
void PrepareCounting(T* record, std::int64_t* namedId) {
    record->useCount = 0;
    if (record->recordFlags & kRecordNamed) {
        record->useCount = 1;
        return;
    }
    if (*namedId > 0) *namedId = -*namedId;
    record->recordFlags &= kKeptRecordFlags;
}

void AddStyleUse(MemoryRef table, std::int64_t index) {
    if (index < 0 || index >= GetRecordCount(table)) return;
    MemoryLock lock(table);
    ++lock.As<StyleRecord>()[index].useCount;
}

Document* LockIfAny(MemoryRef document) {
    return document ? Lock<Document>(document) : nullptr;
}

// Tells the message procedure of the newly appended record index its verb.
template <class T>
void TellAdded(Document* doc, MemoryRef table, std::int64_t index, std::int64_t verb,
               MemoryRef sourceDocument) {
    Document* source = LockIfAny(sourceDocument);
    {
        MemoryLock lock(table);
        T& record = lock.As<T>()[index];
        if (record.procs.message) record.procs.message(doc, &record, verb, source);
    }
    if (sourceDocument) UnlockMemory(sourceDocument);
}

// Left and right indents are not negative, and the first line does not start left of 0.
void NormalizeIndents(ParagraphRecord* paragraph) {
    paragraph->leftIndent = std::max<std::int64_t>(paragraph->leftIndent, 0);
    paragraph->rightIndent = std::max<std::int64_t>(paragraph->rightIndent, 0);
    if (paragraph->leftIndent + paragraph->firstIndent < 0) paragraph->firstIndent = -paragraph->leftIndent;
}

bool ColorSet(const Color& color) {
    return !(color == Color{});
}

// Overlays the set values of named style record named on copy.
void OverlayNamedStyle(const StyleRecord& named, StyleRecord* copy) {
    if (named.fontIndex != 0) copy->fontIndex = named.fontIndex;
    for (int slot = 1; slot <= kStyleSlotCount; ++slot) {
        const std::int16_t value = named.Slot(slot);
        if (slot == kSlotLinkStyle || value == 0) continue;
        copy->SetSlot(slot, value == -1 ? static_cast<std::int16_t>(~copy->Slot(slot)) : value);
    }
    // The point size and the five measures that follow it.
    std::int64_t StyleRecord::*const measures[] = {
        &StyleRecord::pointSize,       &StyleRecord::styleReserved8,  &StyleRecord::styleReserved9,
        &StyleRecord::styleReserved10, &StyleRecord::styleReserved11, &StyleRecord::styleReserved12};
    for (auto field : measures) {
        if (named.*field != 0) copy->*field = named.*field;
    }
    if (ColorSet(named.textColor)) copy->textColor = named.textColor;
    if (ColorSet(named.backColor)) copy->backColor = named.backColor;
}

std::int64_t ScaleFactor(std::int16_t numerator, std::int16_t denominator) {
    return (static_cast<std::int64_t>(static_cast<std::uint16_t>(numerator)) << 16) |
           static_cast<std::uint16_t>(denominator);
}

// The style that typing continues with at caret: the style before it, or the caret's own at the
// start of a paragraph or of the text.
std::int64_t StyleIndexForCaret(Document* doc, std::int64_t caret) {
    bool atParagraphStart = caret == 0;
    if (!atParagraphStart) {
        OffsetRange range{caret, caret};
        doc->hooks.paragraphRangeProc(doc, &range);
        atParagraphStart = range.start == caret;
    }
    const std::int64_t at = atParagraphStart ? caret : caret - 1;
    const std::uint16_t index = FindRun(doc, RunKind::kStyle, at, nullptr).recordIndex;
    return SafeRecordIndex(index, GetRecordCount(doc->styles));
}

}  // namespace

void InitStyle(Document* doc, StyleRecord* style) {
    if (style->procs.init == nullptr) return;
    MemoryLock fonts(doc->fonts);
    const std::int64_t count = doc->fonts ? GetRecordCount(doc->fonts) : 0;
    const FontRecord* font =
        count > 0 ? fonts.As<FontRecord>() + SafeRecordIndex(style->fontIndex, count) : nullptr;
    style->procs.init(doc, style, font);
}

std::int64_t AddStyle(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb, StyleRecord* style) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    FillMissingProcs(&style->procs, doc->globals->defaultStyle.procs);
    InitStyle(doc, style);
    return AddSetUpStyle(document, sourceDocument, verb, style);
}

std::int64_t AddSetUpStyle(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb,
                           StyleRecord* style) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    std::int64_t found = FindEqualStyle(doc, *style);
    if (found >= 0) return found;
    if (style->Slot(kSlotSmallCaps) != 0) {
        style->smallCapsStyleIndex = AddSmallCapsStyle(document, style);
        // With its companion named, the style may now equal a record already in the table.
        found = FindEqualStyle(doc, *style);
        if (found >= 0) return found;
        if (style->recordFlags & kRecordNamed) AddStyleUse(doc->styles, style->smallCapsStyleIndex);
    }
    StyleRecord added = *style;
    PrepareCounting(&added, &added.namedStyleId);
    const std::int64_t index = AppendRecord(doc->styles, added);
    TellAdded<StyleRecord>(doc, doc->styles, index, verb, sourceDocument);
    // As the record stands after its message procedure.
    if (doc->styleLookup) doc->styleLookup->Appended(doc->styles, index, style);
    return index;
}

std::int64_t AddSmallCapsStyle(MemoryRef document, const StyleRecord* style) {
    StyleRecord companion = *style;
    const std::int64_t percent =
        style->Slot(kSlotSmallCaps) == -1 ? kDefaultSmallCapsPercent : style->Slot(kSlotSmallCaps);
    const std::int64_t wholePoints = static_cast<Fixed>(style->pointSize & 0xFFFFFFFF) >> 16;
    companion.SetSlot(kSlotAllCaps, 0);
    companion.SetSlot(kSlotSmallCaps, 0);
    companion.pointSize =
        static_cast<std::int64_t>(static_cast<std::uint32_t>((wholePoints * percent / 100) << 16));
    companion.namedStyleId = 0;
    companion.procValue1 = 0;
    companion.recordFlags = 0;
    companion.useCount = 0;
    companion.smallCapsStyleIndex = 0;
    return AddStyle(document, nullptr, kVerbFormatChange, &companion);
}

std::int64_t AddParagraph(MemoryRef document, MemoryRef sourceDocument, std::int64_t verb,
                          ParagraphRecord* paragraph) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // Normalised before the lookup, so that adding the same format again finds its record.
    NormalizeIndents(paragraph);
    const std::int64_t found = FindEqual(doc->paragraphs, *paragraph, EqualParagraphs);
    if (found >= 0) return found;
    ParagraphRecord added = *paragraph;
    PrepareCounting(&added, &added.namedParagraphStyleId);
    const std::int64_t index = AppendRecord(doc->paragraphs, added);
    TellAdded<ParagraphRecord>(doc, doc->paragraphs, index, verb, sourceDocument);
    return index;
}

void SetInsertionStyle(MemoryRef document, const StyleRecord* style, const FontRecord* font) {
    StyleRecord insertion;
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        if (style) {
            insertion = *style;
        } else {
            GetStyleRecord(document, doc->currentStyleIndex, &insertion);
        }
    }
    if (font) {
        FontRecord added = *font;
        insertion.fontIndex = static_cast<std::int16_t>(FindOrAddFont(document, &added));
    }
    const std::int64_t index = AddStyle(document, nullptr, kVerbFormatChange, &insertion);
    MemoryLock lock(document);
    lock.As<Document>()->currentStyleIndex = index;
}

void UpdateInsertionStyle(MemoryRef document) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->selectionRangeCount != 0 || doc->selection == nullptr || GetRecordCount(doc->selection) < 1)
        return;
    std::int64_t caret;
    {
        MemoryLock selection(doc->selection);
        caret = std::clamp<std::int64_t>(selection.As<SelectionPoint>()[0].offset, 0, doc->textLength);
    }
    // Text typed next to an object continues the text around it, never the object.
    doc->currentStyleIndex = TextStyleInPlaceOf(doc, StyleIndexForCaret(doc, caret), caret);
    StyleRecord style;
    GetStyleRecord(document, doc->currentStyleIndex, &style);
    if (style.procs.checkInsertion == nullptr || style.procs.checkInsertion(doc, &style, caret) == 0) return;
    InitStyle(doc, &style);
    doc->currentStyleIndex = AddStyle(document, nullptr, kVerbFormatChange, &style);
}

void ResolveNamedStyle(MemoryRef document, const StyleRecord* style, StyleRecord* outStyle,
                       FontRecord* outFont, std::int64_t namedId) {
    StyleRecord copy = *style;
    const std::int64_t id = namedId != 0 ? namedId : style->Slot(kSlotLinkStyle);
    std::int64_t namedIndex = 0;
    if (FindStyleByNamedId(document, id, &namedIndex)) {
        StyleRecord named;
        GetStyleRecord(document, namedIndex, &named);
        OverlayNamedStyle(named, &copy);
    }
    copy.SetSlot(kSlotLinkStyle, 0);
    copy.smallCapsStyleIndex = 0;
    if (copy.fontIndex == -1) copy.fontIndex = 0;
    MemoryLock lock(document);
    InitStyle(lock.As<Document>(), &copy);
    if (outFont) GetFontRecord(document, copy.fontIndex, outFont);
    *outStyle = copy;
}

void ScaleStyle(MemoryRef document, StyleRecord* style, std::int16_t numerator, std::int16_t denominator) {
    (void)document;
    const std::int64_t factor = ScaleFactor(numerator, denominator);
    for (std::int64_t* distance :
         {&style->styleReserved8, &style->styleReserved9, &style->styleReserved10, &style->styleReserved11}) {
        ScaleValue(factor, 0, distance);
    }
    // The measures of the embedded object the style names belong to the embedded-object records
    // and are scaled with them.
}

void ScaleParagraph(MemoryRef document, ParagraphRecord* paragraph, std::int16_t numerator,
                    std::int16_t denominator) {
    std::int64_t originH = 0;
    {
        MemoryLock lock(document);
        originH = lock.As<Document>()->port.originH;
    }
    const std::int64_t factor = ScaleFactor(numerator, denominator);
    for (std::int64_t* h : {&paragraph->leftIndent, &paragraph->rightIndent, &paragraph->firstIndent,
                            &paragraph->defaultTabSpacing}) {
        ScaleValue(factor, originH, h);
    }
    const std::int64_t tabCount = std::clamp<std::int64_t>(paragraph->tabCount, 0, kMaxTabStops);
    for (std::int64_t i = 0; i < tabCount; ++i) ScaleValue(factor, originH, &paragraph->tabs[i].position);
    // Vertical distances; the line spacing is a factor and keeps its value.
    for (std::int64_t* v : {&paragraph->leading, &paragraph->spaceBefore, &paragraph->paragraphReserved8}) {
        ScaleValue(factor, 0, v);
    }
}

void FillStyle(StyleRecord* record, std::uint8_t byte) {
    std::memset(static_cast<void*>(record), byte, sizeof *record);
}

void FillParagraph(ParagraphRecord* record, std::uint8_t byte) {
    std::memset(static_cast<void*>(record), byte, sizeof *record);
}

void FillFont(FontRecord* record, std::uint8_t byte) {
    std::memset(static_cast<void*>(record), byte, sizeof *record);
}

bool IsSmallValue(std::int64_t value) {
    return (value & 0x0FFFFF00) == 0;
}

std::int64_t CountStylesSetUpOtherwise(MemoryRef document) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    std::int64_t otherwise = 0;
    const std::int64_t count = GetRecordCount(doc->styles);
    for (std::int64_t i = 0; i < count; ++i) {
        StyleRecord kept;
        GetStyleRecord(document, i, &kept);
        if (kept.procs.init == nullptr) continue;
        StyleRecord fresh = kept;
        InitStyle(doc, &fresh);
        if (std::memcmp(&fresh, &kept, sizeof kept) != 0) ++otherwise;
    }
    return otherwise;
}

}  // namespace TextEngine
