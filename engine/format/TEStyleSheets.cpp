/*
 * Stores, finds and applies entries of a table in the document, each pairing the id of a named
 * character style with the id of a named paragraph style. Entries hold ids, not record positions,
 * so the formats behind them are looked up again at each use. Setting an entry searches by name,
 * appends when nothing is found, and moves the use counts of the named records from the old ids to
 * the new ones. Callers pass 1-based indexes while the table is read at index - 1, so a search
 * that fails with -1 becomes the answer 0. Applying and reading work on a copy of the entry taken
 * by ReadEntry, which also does the range check.
 */
#include "engine/format/TEStyleSheets.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"

#include <algorithm>
#include <string_view>

namespace TextEngine {
namespace {

// The growth of a style-sheet table the engine makes.
constexpr std::int16_t kStyleSheetGrowBy = 4;

// The search stops at the array's end, so a name that fills all units without a terminator is
// still read within bounds.
std::u16string_view EntryName(const StyleSheetEntry& entry) {
    const char16_t* end = std::find(entry.name, entry.name + kStyleSheetNameUnits, u'\0');
    return {entry.name, static_cast<std::size_t>(end - entry.name)};
}

// The whole array is cleared first, so nothing of a longer earlier name stays behind the new one.
// A null name gives an empty name.
void SetEntryName(StyleSheetEntry* entry, const char16_t* name) {
    std::fill(std::begin(entry->name), std::end(entry->name), u'\0');
    if (name) CopyWideStringBounded(entry->name, kStyleSheetNameUnits, name, kStyleSheetNameUnits);
}

// The table is made on first need with no records in it; until then the document has none, which
// SheetCount reports as 0.
MemoryRef SheetTable(Document* doc) {
    if (!doc->styleSheets)
        doc->styleSheets = NewTaggedClearedMemory(GetMemoryGlobals(doc->self), sizeof(StyleSheetEntry), 0,
                                                  kStyleSheetGrowBy, doc->memoryTag);
    return doc->styleSheets;
}

std::int64_t SheetCount(const Document* doc) {
    return doc->styleSheets ? GetRecordCount(doc->styleSheets) : 0;
}

// 0-based position of the entry called name, -1 when there is none.
std::int64_t FindByName(const Document* doc, std::u16string_view name) {
    const std::int64_t count = SheetCount(doc);
    if (count == 0) return -1;
    MemoryLock lock(doc->styleSheets);
    const auto* entries = lock.As<StyleSheetEntry>();
    for (std::int64_t i = 0; i < count; ++i)
        if (EntryName(entries[i]) == name) return i;
    return -1;
}

// Index of the named record of id in the style (or paragraph) table, -1 when there is none.
template <class T>
std::int64_t NamedIndex(MemoryRef table, std::int16_t id, std::int64_t T::*idField) {
    // Ids of 0 or less name no record, so they stop here and never match a record whose id field
    // is 0. The field is wider than an id and is compared by its low 16 bits.
    if (id <= 0 || !table) return -1;
    MemoryLock lock(table);
    const T* records = lock.As<T>();
    for (std::int64_t i = 0, n = GetRecordCount(table); i < n; ++i)
        if (static_cast<std::int16_t>(records[i].*idField) == id) return i;
    return -1;
}

// Moves one use of the named record of id by delta (the entry's hold on it) and, when it gains,
// points the record back at the entry.
template <class T>
void HoldNamed(Document* doc, RunKind kind, MemoryRef table, std::int64_t T::*idField, std::int16_t id,
               std::int64_t delta, std::int64_t entryIndex) {
    // An id that is not in the table is passed over silently: no use is counted and no record is
    // changed.
    const std::int64_t index = NamedIndex<T>(table, id, idField);
    if (index < 0) return;
    // Only the sign of delta matters, and one use moves per call. kNoRecord stands for the missing
    // side: as the new record it gives a use up, as the old one it takes a use.
    if (delta < 0) {
        ChangeRunUse(doc, kind, index, kNoRecord);
        return;
    }
    ChangeRunUse(doc, kind, kNoRecord, index);
    MemoryLock lock(table);
    lock.As<T>()[index].styleSheetIndex = entryIndex;
}

void HoldEntryRecords(Document* doc, const StyleSheetEntry& entry, std::int64_t delta,
                      std::int64_t entryIndex) {
    HoldNamed<StyleRecord>(doc, RunKind::kStyle, doc->styles, &StyleRecord::namedStyleId, entry.namedStyleId,
                           delta, entryIndex);
    HoldNamed<ParagraphRecord>(doc, RunKind::kParagraph, doc->paragraphs,
                               &ParagraphRecord::namedParagraphStyleId, entry.namedParagraphStyleId, delta,
                               entryIndex);
}

// Valid indexes run from 1 to the count, so 0 and a document without a table both fail. The entry
// is copied out, so the caller can go on after the lock here has ended.
bool ReadEntry(MemoryRef document, std::int64_t index, StyleSheetEntry* out) {
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    if (index < 1 || index > SheetCount(doc)) return false;
    if (out) GetRecord(doc->styleSheets, index - 1, out);
    return true;
}

// The style sheet the selection's styles agree on, 0 when they do not (or name none).
std::int64_t SelectionStyleSheet(MemoryRef document) {
    StyleRecord style;
    StyleRecord styleMask;
    GetStyleInfo(document, nullptr, false, &style, &styleMask);
    // A nonzero mask field means the whole selection agrees on the value. Agreement on 0 names no
    // style sheet, so the paragraphs are asked then too.
    if (styleMask.styleSheetIndex != 0 && style.styleSheetIndex != 0) return style.styleSheetIndex;
    ParagraphRecord paragraph;
    ParagraphRecord paragraphMask;
    CollectStyleAttributes(document, nullptr, false, &paragraph, &paragraphMask);
    return paragraphMask.styleSheetIndex != 0 ? paragraph.styleSheetIndex : 0;
}

}  // namespace

std::int64_t DefineStyleSheet(MemoryRef document, const char16_t* name, const StyleRecord* style,
                              const FontRecord* font, const ParagraphRecord* paragraph) {
    // The named records are added before the entry is set, because SetStyleSheet looks their ids
    // up to count its uses. A record that is not given passes id 0, which leaves that half of an
    // existing entry as it was.
    const std::int16_t styleId = style ? AddNamedStyle(document, style, font) : 0;
    const std::int16_t paragraphId = paragraph ? AddNamedParagraphStyle(document, paragraph) : 0;
    return SetStyleSheet(document, name, styleId, paragraphId);
}

std::int64_t SetStyleSheet(MemoryRef document, const char16_t* name, std::int16_t styleId,
                           std::int16_t paragraphId) {
    if (!document) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    StyleSheetEntry entry;
    SetEntryName(&entry, name);
    // The search uses the name as the entry would store it, so a name that is too long finds the
    // entry made earlier from the same long name.
    std::int64_t position = FindByName(doc, EntryName(entry));
    if (position < 0) {
        MemoryRef table = SheetTable(doc);
        *static_cast<StyleSheetEntry*>(AppendRecords(table, 1, ClearMode::kClear)) = entry;
        // Balances the lock that comes with the pointer AppendRecords answers.
        UnlockMemory(table);
        position = GetRecordCount(table) - 1;
    } else {
        // The stored entry replaces the local one, so its ids survive where the caller passes 0.
        // Its uses are given up here, while it still has the old ids. With stored ids 3 and 7 and
        // a call with 5 and 0, 3 and 7 each lose a use, then 5 and 7 each gain one, so 7 ends
        // where it began.
        GetRecord(doc->styleSheets, position, &entry);
        HoldEntryRecords(doc, entry, -1, position + 1);
    }
    if (styleId != 0) entry.namedStyleId = styleId;
    if (paragraphId != 0) entry.namedParagraphStyleId = paragraphId;
    // The entry holds a use of each record it names, so that a named style stays while a style
    // sheet names it, however often the entry is set again.
    HoldEntryRecords(doc, entry, 1, position + 1);
    MemoryLock entries(doc->styleSheets);
    entries.As<StyleSheetEntry>()[position] = entry;
    return position + 1;
}

std::int64_t FindStyleSheet(MemoryRef document, const char16_t* name) {
    if (!document) return 0;
    if (!name) return SelectionStyleSheet(document);
    MemoryLock lock(document);
    return FindByName(lock.As<Document>(), name) + 1;
}

bool ApplyStyleSheet(MemoryRef document, const OffsetRange* range, std::int64_t index,
                     std::int64_t drawMode) {
    StyleSheetEntry entry;
    if (!ReadEntry(document, index, &entry)) return false;
    // Asked with no output, this only tests whether the paragraph style exists. If it does, the
    // character style is applied with draw mode 0 and the redraw is left to the paragraph step; if
    // not, the character step must redraw itself.
    const bool paragraphFollows = GetNamedParagraphStyle(document, entry.namedParagraphStyleId, nullptr);
    ApplyNamedStyle(document, range, entry.namedStyleId, paragraphFollows ? 0 : drawMode);
    if (!paragraphFollows) return false;
    ApplyNamedParagraphStyle(document, range, entry.namedParagraphStyleId, drawMode);
    return true;
}

std::int64_t ApplyStyleSheetByName(MemoryRef document, const OffsetRange* range, const char16_t* name,
                                   std::int64_t drawMode) {
    const std::int64_t index = FindStyleSheet(document, name);
    // The result of ApplyStyleSheet is not used, since it is also false when an entry applied a
    // character style alone.
    if (index != 0) ApplyStyleSheet(document, range, index, drawMode);
    return index;
}

bool GetStyleSheetEntry(MemoryRef document, std::int64_t index, StyleSheetEntry* out) {
    return document && ReadEntry(document, index, out);
}

std::int64_t CountStyleSheets(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return SheetCount(lock.As<Document>());
}

void GetStyleSheetFormats(MemoryRef document, std::int64_t index, StyleRecord* outStyle, FontRecord* outFont,
                          ParagraphRecord* outParagraph) {
    StyleSheetEntry entry;
    if (!document || !ReadEntry(document, index, &entry)) return;
    StyleRecord style;
    // The font is reached through the style's fontIndex, so it is filled only when the named style
    // is found. Outputs whose record is not found keep what the caller had in them.
    if (GetNamedStyle(document, entry.namedStyleId, &style)) {
        if (outStyle) *outStyle = style;
        if (outFont) GetFontRecord(document, style.fontIndex, outFont);
    }
    ParagraphRecord paragraph;
    if (outParagraph && GetNamedParagraphStyle(document, entry.namedParagraphStyleId, &paragraph))
        *outParagraph = paragraph;
}

void RenameStyleSheet(MemoryRef document, std::int64_t index, const char16_t* name) {
    StyleSheetEntry entry;
    if (!document || !ReadEntry(document, index, &entry)) return;
    // Only the name changes; both ids are written back as read, so the use counts need no update.
    SetEntryName(&entry, name);
    MemoryLock lock(document);
    MemoryLock entries(lock.As<Document>()->styleSheets);
    entries.As<StyleSheetEntry>()[index - 1] = entry;
}

void DeleteStyleSheet(MemoryRef document, std::int64_t index) {
    if (!document || !ReadEntry(document, index, nullptr)) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    DeleteRecords(doc->styleSheets, index - 1, 1);
    // The stored current value is 0-based, hence the comparison with index - 1. With 3 stored,
    // deleting index 2 (position 1) makes it 2, while deleting index 4 (position 3) leaves it at
    // 3.
    if (doc->currentStyleSheet > index - 1) --doc->currentStyleSheet;
}

void SetCurrentStyleSheet(MemoryRef document, std::int64_t index) {
    if (!document) return;
    MemoryLock lock(document);
    // The index is not checked against the table. Indexes 0 and 1 both store 0, and after setting
    // 3, GetCurrentStyleSheet answers 2.
    lock.As<Document>()->currentStyleSheet = index > 0 ? index - 1 : 0;
}

std::int64_t GetCurrentStyleSheet(MemoryRef document) {
    if (!document) return 0;
    MemoryLock lock(document);
    return lock.As<Document>()->currentStyleSheet;
}

bool GetStyleSheetName(MemoryRef document, const OffsetRange* range,
                       char16_t (&outName)[kStyleSheetNameUnits]) {
    // Clearing comes before any return, so each failure leaves an empty name, and the copy below
    // needs no terminator of its own for a name shorter than the array.
    std::fill(std::begin(outName), std::end(outName), u'\0');
    if (!document) return false;
    std::int16_t styleId = 0;
    std::int16_t paragraphId = 0;
    if (!GetNamedStyleId(document, range, &styleId)) styleId = -1;
    if (!GetNamedParagraphStyleId(document, range, &paragraphId)) paragraphId = -1;
    if (styleId <= 0 && paragraphId <= 0) return false;
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    const std::int64_t count = SheetCount(doc);
    if (count == 0) return false;
    MemoryLock entries(doc->styleSheets);
    const auto* list = entries.As<StyleSheetEntry>();
    for (std::int64_t i = 0; i < count; ++i) {
        // Both ids must match, not just the positive one: a range with ids 4 and 0 matches an
        // entry holding 4 and 0, but not one holding 4 and 7. When several entries hold the same
        // pair, the earliest gives the name.
        if (list[i].namedStyleId != styleId || list[i].namedParagraphStyleId != paragraphId) continue;
        const std::u16string_view name = EntryName(list[i]);
        std::copy(name.begin(), name.end(), outName);
        return true;
    }
    return false;
}

}  // namespace TextEngine
