// Undo records: their fields, disposal, and the small steps preparing and performing share.

#include "engine/edit/TEUndo.h"

#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TEUndoSupport.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERecords.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>

namespace TextEngine {
namespace {

// Message verb told to saved styles and paragraphs when their record goes.
constexpr std::int64_t kVerbSavedRecordGoes = 12;

// Copies the records into a vector so that callers work without holding a lock. A null list gives
// an empty vector, so absent fields need no test of their own.
template <class Record>
std::vector<Record> ReadAll(MemoryRef list) {
    if (!list) return {};
    const std::int64_t count = GetRecordCount(list);
    MemoryLock lock(list);
    const Record* records = lock.As<Record>();
    return std::vector<Record>(records, records + count);
}

// Each group of consecutive typed units of one style (from the last) goes to the style's text
// procedure; the record outlives its document, so the procedures get none.
void TellTypedUnitsGo(MemoryRef typedUnits, MemoryRef styles) {
    // Both lists are copied first. The procedures therefore get a pointer into a temporary copy of
    // the saved styles, and what they change there is not written back to the record.
    const std::vector<TypedUnit> units = ReadAll<TypedUnit>(typedUnits);
    std::vector<StyleRecord> saved = ReadAll<StyleRecord>(styles);
    // Groups are taken from the last to the first, but the units inside a group keep their typed
    // order. For units of styles 0, 0, 1 the first group is [2, 3) and the second is [0, 2).
    for (std::size_t end = units.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && units[start - 1].style == units[end - 1].style) --start;
        // The unsigned cast lets one bounds test below reject indexes past the end and negative
        // ones too, which would turn into huge numbers.
        const auto index = static_cast<std::size_t>(units[end - 1].style);
        if (index < saved.size() && (saved[index].classFlags & kClassCustomText01) &&
            saved[index].procs.customText0) {
            std::vector<char16_t> group;
            for (std::size_t i = start; i < end; ++i) group.push_back(units[i].unit);
            saved[index].procs.customText0(nullptr, &saved[index], kVerbSavedRecordGoes, 0,
                                           static_cast<std::int64_t>(group.size()), group.data());
        }
        end = start;
    }
}

}  // namespace

namespace detail {

// Remembers whether the bit was already set, so that these objects can nest. An inner one finds it
// set and leaves it alone when it goes; only the one that turned the bit on turns it off.
UndoInProgress::UndoInProgress(MemoryRef document) : mDocument(document) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    mWasSet = (doc->attributes2 & kAttr2UndoInProgress) != 0;
    doc->attributes2 |= kAttr2UndoInProgress;
}

UndoInProgress::~UndoInProgress() {
    MemoryLock lock(mDocument);
    if (!mWasSet) lock.As<Document>()->attributes2 &= ~kAttr2UndoInProgress;
}

// Answers a copy of the fields. The references in it still belong to the record, so a caller that
// disposes one must also write the record back without it.
UndoRecord ReadUndo(MemoryRef record) {
    MemoryLock lock(record);
    return *lock.As<UndoRecord>();
}

// Overwrites the whole record and disposes nothing. References held before are lost unless the
// caller disposed them or carries them over in fields.
void WriteUndo(MemoryRef record, const UndoRecord& fields) {
    MemoryLock lock(record);
    *lock.As<UndoRecord>() = fields;
}

// Disposes what the record owns but keeps the record's own block, so it can be filled again;
// DisposeUndo frees that block afterwards.
void EmptyUndo(MemoryRef record) {
    const UndoRecord fields = ReadUndo(record);
    if (fields.copy) DisposeDocument(fields.copy);
    for (MemoryRef ref : {fields.ranges, fields.area, fields.settings, fields.areaList})
        DisposeMemoryIfAny(ref);
    // The saved styles and paragraphs must still exist for these two calls, since the procedures
    // are found in them. That is why their lists are disposed in a second loop and not with the
    // references above.
    TellTypedUnitsGo(fields.typedUnits, fields.styles);
    TellFormatRecords(nullptr, fields.styles, fields.paragraphs, kVerbSavedRecordGoes);
    for (MemoryRef ref :
         {fields.typedUnits, fields.styles, fields.paragraphs, fields.styleRuns, fields.fonts})
        DisposeMemoryIfAny(ref);
    // Fresh fields replace the disposed references, so emptying the record twice does not dispose
    // them twice. Only globals is carried over; the verb and the refCon go back to their initial
    // values.
    UndoRecord cleared;
    cleared.globals = fields.globals;
    WriteUndo(record, cleared);
}

std::vector<OffsetRange> ReadRanges(MemoryRef list) {
    return ReadAll<OffsetRange>(list);
}

// The caller owns the new list. No ranges gives null and not an empty list.
MemoryRef NewUndoRanges(MemoryRef document, const std::vector<OffsetRange>& ranges) {
    if (ranges.empty()) return nullptr;
    return NewMemoryFromBytes(GetMemoryGlobals(document), ranges.data(), sizeof(OffsetRange),
                              static_cast<std::int64_t>(ranges.size()));
}

MemoryRef SelectedRangeList(MemoryRef document) {
    if (GetSelectionRangeCount(document) == 0) return nullptr;
    return GetSelectionRanges(document, nullptr, WholeParagraphs::kNo, TrimSpaces::kNo);
}

// Gives the start of the first selected range, or the caret offset when nothing is selected: 5 for
// a selection of [5, 9), 7 for a caret at 7. A list that is not null must hold at least one range,
// because front() is taken directly.
std::int64_t InsertionPoint(MemoryRef document) {
    MemoryRef selected = SelectedRangeList(document);
    if (!selected) {
        MemoryLock lock(document);
        return GetCaretOffset(lock.As<Document>());
    }
    const std::int64_t start = ReadRanges(selected).front().start;
    DisposeMemory(selected);
    return start;
}

// begin and end count only when ranges is empty; otherwise the ranges alone decide the selection.
void SelectRanges(MemoryRef document, const std::vector<OffsetRange>& ranges, std::int64_t begin,
                  std::int64_t end) {
    if (ranges.empty()) {
        SetSelection(document, begin, end, 0, SelectionRedraw::kNo);
        return;
    }
    MemoryRef list = NewUndoRanges(document, ranges);
    SetSelectionRanges(document, list, 0, false);
    DisposeMemory(list);
}

// Each message procedure gets the record in place in its locked list, so its changes to the record
// last, unlike in TellTypedUnitsGo. Styles are told before paragraphs, and either list may be
// null. EmptyUndo passes a null doc, so procedures must cope with that for its verb.
void TellFormatRecords(Document* doc, MemoryRef styles, MemoryRef paragraphs, std::int64_t verb) {
    if (styles) {
        const std::int64_t count = GetRecordCount(styles);
        MemoryLock lock(styles);
        for (std::int64_t i = 0; i < count; ++i) {
            StyleRecord& style = lock.As<StyleRecord>()[i];
            if (style.procs.message) style.procs.message(doc, &style, verb, nullptr);
        }
    }
    if (paragraphs) {
        const std::int64_t count = GetRecordCount(paragraphs);
        MemoryLock lock(paragraphs);
        for (std::int64_t i = 0; i < count; ++i) {
            ParagraphRecord& paragraph = lock.As<ParagraphRecord>()[i];
            if (paragraph.procs.message) paragraph.procs.message(doc, &paragraph, verb, nullptr);
        }
    }
}

// The document stays locked while the hook runs. The hook is called without a test, so it must be
// set.
void NotifyUndo(MemoryRef document, MemoryRef record, void* data, std::int64_t verb) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    doc->hooks.undoNotifyProc(doc, record, data, verb);
}

}  // namespace detail

void DisposeUndo(MemoryRef record) {
    if (!record) return;
    detail::EmptyUndo(record);
    DisposeMemory(record);
}

std::int64_t GetUndoVerb(MemoryRef record) {
    return record ? detail::ReadUndo(record).verb : 0;
}

// Adds up the record's block, each list it refers to and the copied document. A null record counts
// as 0.
std::int64_t GetUndoByteSize(MemoryRef record) {
    if (!record) return 0;
    const UndoRecord fields = detail::ReadUndo(record);
    std::int64_t bytes = GetByteSize(record);
    // These are the same references that EmptyUndo disposes. A new reference field has to be added
    // in both places, or it is left out of the size or never freed.
    for (MemoryRef ref : {fields.typedUnits, fields.styles, fields.paragraphs, fields.ranges, fields.area,
                          fields.areaList, fields.settings, fields.styleRuns, fields.fonts})
        if (ref) bytes += GetByteSize(ref);
    // A copy with a nonzero tag counts with all memory under that tag. With tag 0 its blocks can't
    // be told apart, so only the block of the document itself is counted.
    if (fields.copy) {
        std::uint64_t tag = 0;
        {
            MemoryLock lock(fields.copy);
            tag = lock.As<Document>()->memoryTag;
        }
        // The copy's own blocks carry its tag, the copy's header among them.
        bytes += tag != 0 ? GetTaggedBytes(GetMemoryGlobals(fields.copy), tag) : GetByteSize(fields.copy);
    }
    return bytes;
}

// Changes the one field in place and leaves the others as they are. The value lasts until
// EmptyUndo resets the record.
void SetUndoRefCon(MemoryRef record, std::int64_t refCon) {
    if (!record) return;
    MemoryLock lock(record);
    lock.As<UndoRecord>()->refCon = refCon;
}

std::int64_t GetUndoRefCon(MemoryRef record) {
    return record ? detail::ReadUndo(record).refCon : 0;
}

}  // namespace TextEngine
