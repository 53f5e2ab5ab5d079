// Performing undo records: putting back what a record captured, and preparing the record that
// redoes it. A record that does not fit the text is refused before anything changes; a failure
// on the way puts the touched stretch of text back as it was.

#include "engine/edit/TEUndo.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TECopySupport.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TEUndoSupport.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kVerbRecordGoes = 4;   // told to the current formats before old tables return
constexpr std::int64_t kVerbRecordTaken = 1;  // told to the formats put back
constexpr std::int64_t kTextMessageReinserted = 3;

// A missing document counts as empty text, so callers can pass a record's copy without first
// testing whether the edit replaced anything.
std::int64_t LengthOf(MemoryRef document) {
    return document ? GetTextLength(document) : 0;
}

// Pastes a record's copy with its formats exactly (as under undo) at offset (-1: the selection).
// At a given offset the selection first becomes a caret there, so that nothing selected goes.
void PasteCopy(MemoryRef document, MemoryRef copy, std::int64_t offset) {
    if (offset >= 0) SetCaretOffset(document, offset);
    // The guard is on the copy, not on the document being edited, and lasts until the paste
    // returns; PerformUndo holds a second one on the document.
    detail::UndoInProgress exact(copy);
    PasteDocument(document, copy, offset, PasteFormats::kCarry, 0);
}

// Pastes copy at offset and selects what was pasted.
void PasteAndSelect(MemoryRef document, MemoryRef copy, std::int64_t offset) {
    PasteCopy(document, copy, offset);
    // The copy's ranges count from its own start, so each is shifted by the place of insertion: a
    // copied range 0 to 4 pasted at 20 is selected as 20 to 24. The whole pasted stretch goes
    // along as begin and end.
    std::vector<OffsetRange> pasted = detail::ReadRanges(GetCopiedRanges(copy));
    for (OffsetRange& range : pasted) {
        range.start += offset;
        range.end += offset;
    }
    detail::SelectRanges(document, pasted, offset, offset + LengthOf(copy));
}

// An empty or reversed range is skipped, which lets callers pass a record's fields even when the
// edit inserted nothing. Drawing is left to PerformRecord, which displays the text once at the
// end.
void DeleteRange(MemoryRef document, std::int64_t begin, std::int64_t end) {
    if (end <= begin) return;
    const OffsetRange range{begin, end};
    DeleteRanges(document, &range, kDrawLayoutOnly);
}

// With no ranges given, DeleteRanges takes the selection. The count is tested first because a bare
// caret leaves nothing to delete.
void DeleteSelection(MemoryRef document) {
    if (GetSelectionRangeCount(document) > 0) DeleteRanges(document, nullptr, kDrawLayoutOnly);
}

// Carries out one record on one document, for a single call of Perform. It works from a copy of
// the record's fields, whose memory references still belong to the record. The redo record is
// written through a pointer into the caller's variable, so that the caller can still dispose of it
// when a later step fails.
class Performer {
public:
    Performer(MemoryRef document, MemoryRef record, MakeRedo makeRedo, MemoryRef* redo)
        : mDocument(document),
          mRecord(record),
          mFields(detail::ReadUndo(record)),
          mMakeRedo(makeRedo),
          mRedo(redo) {}

    void Perform();

private:
    // Does nothing when no redo is wanted, so the methods call it unconditionally. Where it stands
    // in each method matters: it captures the document as it is at that moment, so it has to come
    // before the step that destroys what the redo needs.
    void Redo(std::int64_t verb, void* data) {
        if (mMakeRedo == MakeRedo::kYes) detail::PrepareRecord(mDocument, verb, data, mRedo);
    }
    void RestoreSelection() { detail::SelectRanges(mDocument, Ranges(), mFields.begin, mFields.end); }
    std::vector<OffsetRange> Ranges() const { return detail::ReadRanges(mFields.ranges); }

    void Typing();
    void ReinsertTypedUnits();
    void Deletion();
    void DeletionRedo();
    void Paste();
    void PasteRedo();
    void InsertionRedo();
    void Formats();
    void ParagraphFormats();
    void PutParagraphsBack(const std::vector<OffsetRange>& paragraphs);
    void FormatRange();
    void PutStyleRunsBack(OffsetRange span);
    void Areas();

    MemoryRef mDocument;
    MemoryRef mRecord;
    UndoRecord mFields;
    MakeRedo mMakeRedo;
    MemoryRef* mRedo;
};

// The choice goes by createdVerb, which tells how the record was filled, and not by verb, which
// can differ. Area and page setting records take the default branch; Fits has already refused
// other verbs that have no case here.
void Performer::Perform() {
    switch (mFields.createdVerb) {
        case kUndoTyping:
        case kUndoBackspace:
        case kUndoForwardDelete:
            return Typing();
        case kUndoDelete:
            return Deletion();
        case -kUndoDelete:
            return DeletionRedo();
        case kUndoPaste:
            return Paste();
        case -kUndoPaste:
            return PasteRedo();
        case kUndoInsertion:
        case kUndoEmbedInsertion:
            return Paste();
        case -kUndoInsertion:
        case -kUndoEmbedInsertion:
        case -kUndoInsertionAt:
            return InsertionRedo();
        case kUndoFormat:
        case -kUndoFormat:
            return Formats();
        case kUndoParagraphFormats:
        case -kUndoParagraphFormats:
            return ParagraphFormats();
        case kUndoFormatRange:
        case -kUndoFormatRange:
            return FormatRange();
        default:
            return Areas();
    }
}

// Undoes typing, backspace and forward delete. The redo record is prepared first, while the typed
// text is still there. Saved units mean that existing text was removed, and re-inserting them is
// then the whole job; otherwise the typed range goes and the text it replaced, if any, comes back
// from the copy.
void Performer::Typing() {
    if (mMakeRedo == MakeRedo::kYes) {
        detail::PrepareRecord(mDocument, kUndoRedoTyping, mRecord, mRedo);
        MemoryLock lock(*mRedo);
        // The record was prepared for kUndoRedoTyping whatever the typing verb was, so the verb it
        // reports is set here: undoing a backspace record (2) gives a redo record with verb -2.
        lock.As<UndoRecord>()->verb = static_cast<std::int16_t>(-mFields.createdVerb);
    }
    if (mFields.typedUnits && GetRecordCount(mFields.typedUnits) > 0) {
        ReinsertTypedUnits();
        return;
    }
    // For three units typed at 10 the range is 10 to 13. It has to go before the copy is pasted,
    // since the copy's offsets belong to the text without the typing.
    DeleteRange(mDocument, mFields.begin, mFields.end);
    SetCaretOffset(mDocument, mFields.begin);
    if (!mFields.copy) return;
    const std::vector<OffsetRange> ranges = Ranges();
    PasteCopy(mDocument, mFields.copy, ranges.empty() ? mFields.begin : ranges.front().start);
    detail::SelectRanges(mDocument, ranges, mFields.begin, mFields.begin + LengthOf(mFields.copy));
}

// Inserts the saved units in text order, each stretch of one style and paragraph at once, in the
// style it had and with its paragraph's format.
void Performer::ReinsertTypedUnits() {
    // This range goes first because begin, where the units are inserted, is used as an offset into
    // the text that remains.
    DeleteRange(mDocument, mFields.reinsertBegin, mFields.reinsertEnd);
    std::vector<TypedUnit> units(static_cast<std::size_t>(GetRecordCount(mFields.typedUnits)));
    for (std::size_t i = 0; i < units.size(); ++i)
        GetRecord(mFields.typedUnits, static_cast<std::int64_t>(i), &units[i]);
    // Units are saved in deletion order. Backspacing over abc saves c, b, a, which has to be
    // turned round; forward delete saves a, b, c, which is text order already.
    if (mFields.createdVerb != kUndoForwardDelete) std::reverse(units.begin(), units.end());
    std::int64_t end = mFields.begin;
    // Each pass takes the longest stretch that shares one style and one paragraph index and
    // inserts it at end, which then moves past it. With begin at 10 and stretches of 3 and 2
    // units, the insertions are at 10 and 13 and end finishes at 15.
    for (std::size_t first = 0; first < units.size();) {
        std::size_t last = first + 1;
        while (last < units.size() && units[last].style == units[first].style &&
               units[last].paragraph == units[first].paragraph)
            ++last;
        std::vector<char16_t> stretch;
        for (std::size_t i = first; i < last; ++i) stretch.push_back(units[i].unit);
        StyleRecord style;
        GetRecord(mFields.styles, units[first].style, &style);
        // The saved record's use count dates from when the unit was removed, so it is cleared
        // before the style is handed to the document's table again.
        style.useCount = 0;
        const std::int64_t index = AddStyle(mDocument, nullptr, kVerbApplyFormat, &style);
        {
            // InsertText is given no style, so the stretch's style is made the document's current
            // one beforehand. The lock covers just this assignment and is gone before the text is
            // edited.
            MemoryLock lock(mDocument);
            lock.As<Document>()->currentStyleIndex = index;
        }
        SetCaretOffset(mDocument, end);
        InsertText(mDocument, stretch.data(), static_cast<std::int64_t>(stretch.size()), end, kInsertBulk, 0,
                   0);
        ParagraphRecord paragraph;
        GetRecord(mFields.paragraphs, units[first].paragraph, &paragraph);
        ParagraphRecord current;
        {
            MemoryLock lock(mDocument);
            // The paragraph record is copied while the table is locked, and the unlock below
            // balances the lock that ParagraphAt leaves on it. Keeping the pointer instead would
            // leave it dangling once the table moves.
            current = *ParagraphAt(mDocument, end);
            UnlockMemory(lock.As<Document>()->paragraphs);
        }
        if (!EqualParagraphs(current, paragraph)) {
            ParagraphRecord mask;
            // A mask with each byte set makes the whole saved record apply, not selected fields of
            // it.
            FillParagraph(&mask, 0xFF);
            const OffsetRange at{end, end};
            MemoryRef list = NewMemoryFromBytes(GetMemoryGlobals(mDocument), &at, sizeof(OffsetRange), 1);
            ApplyParagraphFormats(mDocument, list, &paragraph, &mask, 0);
            DisposeMemory(list);
        }
        end += static_cast<std::int64_t>(stretch.size());
        first = last;
    }
    // Custom procedures are told once, after all stretches are in, with the full extent: begin 10
    // and end 15 are reported as 5 units at 10.
    RunCustomTextProcs(mDocument, nullptr, kTextMessageReinserted, mFields.begin, end - mFields.begin, 0, 0,
                       0, 0);
    SetCaretOffset(mDocument, end);
    // Text that the edit had removed as a block follows the single units, so it goes in at the
    // offset reached after the last stretch.
    if (mFields.copy) PasteAndSelect(mDocument, mFields.copy, end);
}

// The text is pasted at the start of the first range, and only then can the old selection be put
// back, since its ranges lie in the text with the deletion undone. The redo record comes last
// because it is given no data and so depends on that selection.
void Performer::Deletion() {
    const std::vector<OffsetRange> ranges = Ranges();
    PasteCopy(mDocument, mFields.copy, ranges.front().start);
    detail::SelectRanges(mDocument, ranges, mFields.begin, mFields.end);
    Redo(-kUndoDelete, nullptr);
}

// The saved ranges are selected again, the record that undoes the deletion captures them, and then
// they are deleted. Preparing it after the deletion would find nothing left to capture.
void Performer::DeletionRedo() {
    RestoreSelection();
    Redo(kUndoDelete, nullptr);
    DeleteSelection(mDocument);
}

// Removes what the edit inserted (the record's ranges), puts back what it replaced and selects
// it; the redo record is told the new selection, which its performing replaces again.
void Performer::Paste() {
    RestoreSelection();
    // For insertions the redo verb comes from verb, since createdVerb can be the more general one:
    // a record with createdVerb 7 and verb 13 yields a redo record for -13, which InsertionRedo
    // tells apart from -7.
    Redo(mFields.createdVerb == kUndoPaste ? -kUndoPaste : -mFields.verb, nullptr);
    DeleteSelection(mDocument);
    if (mFields.copy) {
        std::int64_t caret = 0;
        {
            // The caret is read after the deletion, as that is where the replaced text has to
            // return, and in a scope of its own so that the paste runs without this lock.
            MemoryLock lock(mDocument);
            caret = GetCaretOffset(lock.As<Document>());
        }
        PasteAndSelect(mDocument, mFields.copy, caret);
    }
    // Still null when no redo was asked for.
    if (!*mRedo) return;
    // The redo record was prepared before the deletion, so its ranges describe text that is gone
    // by now. The new list is made before the record is locked, and the record owns it from here
    // on.
    MemoryRef selected = detail::SelectedRangeList(mDocument);
    MemoryLock lock(*mRedo);
    UndoRecord* redo = lock.As<UndoRecord>();
    DisposeMemoryIfAny(redo->ranges);
    redo->ranges = selected;
}

// The undo record is prepared from the copy about to be pasted while the text it will replace is
// still selected. Offset -1 then makes the paste replace that selection.
void Performer::PasteRedo() {
    RestoreSelection();
    Redo(kUndoPaste, mFields.copy);
    if (mFields.copy) PasteCopy(mDocument, mFields.copy, -1);
}

void Performer::InsertionRedo() {
    RestoreSelection();
    std::int64_t length = LengthOf(mFields.copy);
    // Read after the selection is back, so that the offset is the one where the copy will go in.
    InsertionAt at{detail::InsertionPoint(mDocument), length};
    // Each insertion verb expects its own kind of data: a length, nothing, or an offset with a
    // length. The redo's undo record is therefore prepared with the verb that matches the one
    // performed.
    switch (mFields.createdVerb) {
        case -kUndoInsertion:
            Redo(kUndoInsertion, &length);
            break;
        case -kUndoEmbedInsertion:
            Redo(kUndoEmbedInsertion, nullptr);
            break;
        default:
            Redo(kUndoInsertionAt, &at);
            break;
    }
    if (mFields.copy) PasteCopy(mDocument, mFields.copy, -1);
}

// ---- The stretch of text whose formats a format record's performing changes -------------

std::vector<FormatRun> ReadRuns(MemoryRef runs) {
    // A missing run list reads as an empty one.
    std::vector<FormatRun> list(static_cast<std::size_t>(runs ? GetRecordCount(runs) : 0));
    for (std::size_t i = 0; i < list.size(); ++i) GetRecord(runs, static_cast<std::int64_t>(i), &list[i]);
    return list;
}

// One kind of format over a text: its runs and the table of records they name.
template <typename Record>
struct RunTable {
    RunTable(MemoryRef runList, MemoryRef recordList) : runs(ReadRuns(runList)), records(recordList) {}
    // Whether the run at index names a record, read into out.
    bool RecordOf(std::size_t index, Record* out) const {
        // Answers false, leaving out untouched, when the run names no record or the table is
        // missing or empty.
        const std::int64_t count = records ? GetRecordCount(records) : 0;
        if (runs[index].recordIndex == kNoRecord || count <= 0) return false;
        GetRecord(records, SafeRecordIndex(runs[index].recordIndex, count), out);
        return true;
    }
    std::int64_t EndOf(std::size_t index) const {
        // The last run has no successor and counts as endless, so that when two tables are walked
        // together the nearer boundary of the other one decides.
        return index + 1 < runs.size() ? runs[index + 1].offset : std::numeric_limits<std::int64_t>::max();
    }
    std::vector<FormatRun> runs;
    MemoryRef records;
};

// Two runs without a record count as the same, while a run with a record never matches one
// without. The records themselves are compared just when both exist.
template <typename Record, typename Equal>
bool SameRecords(const RunTable<Record>& a, std::size_t i, const RunTable<Record>& b, std::size_t j,
                 Equal equal) {
    Record first{};
    Record second{};
    const bool hasFirst = a.RecordOf(i, &first);
    const bool hasSecond = b.RecordOf(j, &second);
    return hasFirst == hasSecond && (!hasFirst || equal(first, second));
}

// The span of [0, length) where the records two run tables give differ; empty when none does.
template <typename Record, typename Equal>
OffsetRange DifferingSpan(const RunTable<Record>& a, const RunTable<Record>& b, std::int64_t length,
                          Equal equal) {
    // Without runs on one side nothing can be compared, so the whole text counts as changed.
    if (a.runs.empty() || b.runs.empty()) return {0, length};
    // The span starts out reversed, so the first difference sets both ends and an end still at 0
    // means that none was found.
    OffsetRange span{length, 0};
    std::size_t i = 0;
    std::size_t j = 0;
    for (std::int64_t at = 0; at < length;) {
        // The walk goes from boundary to boundary of both tables. With runs starting at 0 and 5 in
        // one and 0 and 8 in the other, it compares 0 to 5, 5 to 8 and 8 onward. Differences at 2
        // to 4 and 9 to 10 give one span, 2 to 10, equal text between included.
        const std::int64_t next = std::min(a.EndOf(i), b.EndOf(j));
        if (!SameRecords(a, i, b, j, equal)) span = {std::min(span.start, at), std::max(span.end, next)};
        if (a.EndOf(i) == next) ++i;
        if (b.EndOf(j) == next) ++j;
        if (i >= a.runs.size() || j >= b.runs.size()) break;
        at = next;
    }
    // The last stretch can reach past the text, because the closing run lies beyond it, so the end
    // is cut to the length.
    return span.end > span.start ? OffsetRange{span.start, std::min(span.end, length)} : OffsetRange{0, 0};
}

// An empty range is dropped, not merged: DifferingSpan answers 0 to 0 for no difference, and
// joining that with 40 to 50 would otherwise give 0 to 50.
OffsetRange Union(OffsetRange a, OffsetRange b) {
    if (a.end <= a.start) return b;
    if (b.end <= b.start) return a;
    return {std::min(a.start, b.start), std::max(a.end, b.end)};
}

// Whether two font tables name the same fonts at the same indexes (what the port keeps in them
// aside).
bool SameFonts(MemoryRef a, MemoryRef b) {
    // A missing table counts as one without fonts. Order matters as well as content, since styles
    // name fonts by index.
    const std::int64_t count = a ? GetRecordCount(a) : 0;
    if (count != (b ? GetRecordCount(b) : 0)) return false;
    for (std::int64_t i = 0; i < count; ++i) {
        FontRecord first;
        FontRecord second;
        GetRecord(a, i, &first);
        GetRecord(b, i, &second);
        if (!EqualFonts(first, second)) return false;
    }
    return true;
}

// The text whose line breaks may change when the saved tables replace the document's: where a
// character or paragraph record differs, all of it when the font tables differ.
OffsetRange ChangedFormatSpan(const Document* doc, const Document* saved) {
    const std::int64_t length = std::max<std::int64_t>(doc->textLength, 0);
    // Style records hold a font index, so equal records may mean different fonts once the font
    // tables differ. Comparing runs would then miss changes, and the whole text is taken.
    if (!SameFonts(doc->fonts, saved->fonts)) return {0, length};
    const OffsetRange styles =
        DifferingSpan(RunTable<StyleRecord>(doc->styleRuns, doc->styles),
                      RunTable<StyleRecord>(saved->styleRuns, saved->styles), length, EqualStyles);
    const OffsetRange paragraphs = DifferingSpan(
        RunTable<ParagraphRecord>(doc->paragraphRuns, doc->paragraphs),
        RunTable<ParagraphRecord>(saved->paragraphRuns, saved->paragraphs), length, EqualParagraphs);
    return Union(styles, paragraphs);
}

// Undo and redo are the same exchange here: the redo record captures the current tables first,
// then the saved ones replace them. The text is not edited, so the saved run offsets still hold,
// which Fits checked through the closing run.
void Performer::Formats() {
    RestoreSelection();
    Redo(-mFields.createdVerb, nullptr);
    MemoryLock lock(mDocument);
    Document* doc = lock.As<Document>();
    MemoryLock copyLock(mFields.copy);
    const Document* saved = copyLock.As<Document>();
    // The tables are read and replaced whole; the saved ones are settled copies (CopyFormatTables).
    SettleRunStarts(doc);
    // Has to be worked out before the copying below, after which both sets of tables are equal and
    // no difference would show.
    const OffsetRange changed = ChangedFormatSpan(doc, saved);
    // The current formats are told that they go while their tables are still in place; the same
    // call after the copying tells those put back that they are in use.
    detail::TellFormatRecords(doc, doc->styles, doc->paragraphs, kVerbRecordGoes);
    for (MemoryRef Document::*list : {&Document::styleRuns, &Document::paragraphRuns, &Document::styles,
                                      &Document::paragraphs, &Document::fonts})
        CopyMemoryInto(saved->*list, doc->*list);
    doc->tidyRunLists = 0;
    detail::TellFormatRecords(doc, doc->styles, doc->paragraphs, kVerbRecordTaken);
    // The record's own range is invalidated even when no record differs; the changed span is added
    // because the tables may differ outside that range.
    InvalidateTextRange(doc, mFields.begin, mFields.end);
    if (changed.end > changed.start) InvalidateTextRange(doc, changed.start, changed.end);
    InvalidateDocumentCache(doc);
    UpdateInsertionStyle(mDocument);
}

// Each saved paragraph gets its record back whole; the redo record keeps the same paragraphs'
// records as they are now.
void Performer::ParagraphFormats() {
    const std::vector<OffsetRange> paragraphs = Ranges();
    if (paragraphs.empty()) return;
    OffsetRange span{paragraphs.front().start, paragraphs.back().end};
    Redo(-mFields.createdVerb, &span);
    PutParagraphsBack(paragraphs);
}

void Performer::PutParagraphsBack(const std::vector<OffsetRange>& paragraphs) {
    ParagraphRecord mask;
    FillParagraph(&mask, 0xFF);
    // Ranges and saved records run in parallel, one record for each range, which Fits has checked.
    // Changing formats moves no text, so later ranges stay valid during the loop.
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        ParagraphRecord paragraph;
        GetRecord(mFields.paragraphs, static_cast<std::int64_t>(i), &paragraph);
        ParagraphRecord current;
        {
            MemoryLock lock(mDocument);
            current = *ParagraphAt(mDocument, paragraphs[i].start);
            UnlockMemory(lock.As<Document>()->paragraphs);
        }
        // A paragraph that already has its saved format is left alone, which spares it a needless
        // change.
        if (EqualParagraphs(current, paragraph)) continue;
        // An empty range at the paragraph's start is enough to reach it and keeps the next
        // paragraph out.
        const OffsetRange at{paragraphs[i].start, paragraphs[i].start};
        MemoryRef list = NewMemoryFromBytes(GetMemoryGlobals(mDocument), &at, sizeof(OffsetRange), 1);
        ApplyParagraphFormats(mDocument, list, &paragraph, &mask, 0);
        DisposeMemory(list);
    }
}

// The saved paragraphs get their records back and their text its style runs; the redo record
// keeps the same paragraphs' formats as they are now. The range handed to it ends at the last
// paragraph's start, so that it touches the same paragraphs and no more.
void Performer::FormatRange() {
    const std::vector<OffsetRange> paragraphs = Ranges();
    if (paragraphs.empty()) return;
    OffsetRange touched{paragraphs.front().start, paragraphs.back().start};
    Redo(-mFields.createdVerb, &touched);
    const OffsetRange span{paragraphs.front().start, paragraphs.back().end};
    PutStyleRunsBack(span);
    PutParagraphsBack(paragraphs);
    MemoryLock lock(mDocument);
    Document* doc = lock.As<Document>();
    InvalidateTextRange(doc, span.start, span.end);
    doc->attributes |= kAttrFormatsChanged;
    UpdateInsertionStyle(mDocument);
}

// Each saved style goes back into the table (with its font, found again by its names when the
// table no longer holds it where it did) and the saved runs replace those over the span.
void Performer::PutStyleRunsBack(OffsetRange span) {
    std::vector<FormatRun> runs = ReadRuns(mFields.styleRuns);
    if (runs.empty() || span.end <= span.start) return;
    const std::int64_t saved = GetRecordCount(mFields.styles);
    // Maps each saved style to its index in the document's table, with -1 for not yet added. Runs
    // naming saved styles 0, 1 and 0 cause two additions, and the third run reuses the first one's
    // index.
    std::vector<std::int64_t> added(static_cast<std::size_t>(saved), -1);
    for (FormatRun& run : runs) {
        const std::int64_t index = std::clamp<std::int64_t>(run.recordIndex, 0, saved - 1);
        std::int64_t& table = added[static_cast<std::size_t>(index)];
        if (table < 0) {
            StyleRecord style;
            GetRecord(mFields.styles, index, &style);
            FontRecord font;
            GetRecord(mFields.fonts, index, &font);
            // A negative font index is kept as it is. Otherwise the index is trusted only if the
            // document's table still has the same font there; if not, the saved font is looked up
            // or added and the style takes its new index.
            if (style.fontIndex >= 0) {
                std::int64_t fonts = 0;
                {
                    MemoryLock lock(mDocument);
                    fonts = GetRecordCount(lock.As<Document>()->fonts);
                }
                FontRecord current;
                GetFontRecord(mDocument, style.fontIndex, &current);
                if (style.fontIndex >= fonts || !EqualFonts(current, font))
                    style.fontIndex = static_cast<std::int16_t>(FindOrAddFont(mDocument, &font));
            }
            style.useCount = 0;
            table = AddStyle(mDocument, nullptr, kVerbApplyFormat, &style);
        }
        // The run now names the document's table in place of the record's list, as SetRunsOver
        // needs.
        run.recordIndex = static_cast<std::uint16_t>(table);
    }
    SetRunsOver(mDocument, RunKind::kStyle, runs, span.end);
    CompactRunsNear(mDocument, kStyleRunList, span);
}

void Performer::Areas() {
    // The current areas are captured before they are overwritten. Negating createdVerb turns 8
    // into -8 and back again, so the records can alternate without end.
    Redo(-mFields.createdVerb, nullptr);
    const std::int64_t verb = std::abs(mFields.createdVerb);
    {
        MemoryLock lock(mDocument);
        Document* doc = lock.As<Document>();
        // Only a page settings record restores the document info; it also falls through to the
        // page area below.
        if (verb == kUndoPageSettings && mFields.settings) GetRecord(mFields.settings, 0, &doc->docInfo);
        MemoryRef area = verb == kUndoVisibleArea     ? doc->visibleArea
                         : verb == kUndoExclusionArea ? doc->exclusionArea
                                                      : doc->pageArea;
        // The shape is copied into the document's existing reference, so the document keeps its
        // own memory and the record stays complete for its owner to dispose of.
        if (area && mFields.area) CopyMemoryInto(mFields.area, area);
        if (doc->anchoredExclusions && mFields.areaList)
            CopyMemoryInto(mFields.areaList, doc->anchoredExclusions);
    }
    // A change of the visible area alone does not invalidate the document's layout.
    if (verb != kUndoVisibleArea) InvalidateAll(mDocument, false, true);
}

// ---- Refusing records that do not fit, and putting the text back after a failure ----------

bool Within(std::int64_t begin, std::int64_t end, std::int64_t length) {
    return begin >= 0 && begin <= end && end <= length;
}

// True for an empty list, so callers that need at least one range test for that themselves.
bool AllWithin(const std::vector<OffsetRange>& ranges, std::int64_t length) {
    return std::all_of(ranges.begin(), ranges.end(),
                       [length](const OffsetRange& r) { return Within(r.start, r.end, length); });
}

bool TablesFit(MemoryRef copy, std::int64_t length) {
    if (!copy) return false;
    MemoryLock lock(copy);
    MemoryRef runs = lock.As<Document>()->styleRuns;
    // One real run and the closing one are the least a usable table has. The closing run's offset
    // shows which text length the tables were saved for, and they fit no other.
    if (!runs || GetRecordCount(runs) < 2) return false;
    FormatRun sentinel;
    GetRecord(runs, GetRecordCount(runs) - 1, &sentinel);
    return sentinel.offset == length + kSentinelExtra;
}

bool IsAreaVerb(std::int64_t verb) {
    const std::int64_t magnitude = std::abs(verb);
    return magnitude >= kUndoPageArea && magnitude <= kUndoPageSettings;
}

// Whether the record can be performed on the document's text as it stands.
bool Fits(MemoryRef document, const UndoRecord& fields) {
    const std::int64_t length = GetTextLength(document);
    const std::vector<OffsetRange> ranges = detail::ReadRanges(fields.ranges);
    const bool typed = fields.typedUnits && GetRecordCount(fields.typedUnits) > 0;
    switch (fields.createdVerb) {
        case kUndoTyping:
        case kUndoBackspace:
        case kUndoForwardDelete:
            // With saved units, only the reinsert range and the insertion point are used, so end
            // is not tested; without them begin to end is deleted and must lie inside.
            return typed ? Within(fields.reinsertBegin, fields.reinsertEnd, length) &&
                               Within(fields.begin, fields.begin, length)
                         : Within(fields.begin, fields.end, length);
        case kUndoDelete:
            // The deleted text is still missing, so only the first start has to fit. After
            // deleting 90 to 100 from a text of 100 the length is 90: offset 90 is accepted,
            // though the range's end lies outside.
            return fields.copy && !ranges.empty() &&
                   Within(ranges.front().start, ranges.front().start, length);
        case -kUndoDelete:
        case kUndoPaste:
        case kUndoInsertion:
        case kUndoEmbedInsertion:
            return !ranges.empty() && AllWithin(ranges, length);
        case -kUndoPaste:
        case -kUndoInsertion:
        case -kUndoEmbedInsertion:
        case -kUndoInsertionAt:
            // Without ranges the selection is restored from begin and end, so those are tested
            // instead.
            return ranges.empty() ? Within(fields.begin, fields.end, length) : AllWithin(ranges, length);
        case kUndoFormat:
        case -kUndoFormat:
            return TablesFit(fields.copy, length);
        case kUndoParagraphFormats:
        case -kUndoParagraphFormats:
            return !ranges.empty() && AllWithin(ranges, length) && fields.paragraphs &&
                   GetRecordCount(fields.paragraphs) == static_cast<std::int64_t>(ranges.size());
        case kUndoFormatRange:
        case -kUndoFormatRange:
            return !ranges.empty() && AllWithin(ranges, length) && fields.paragraphs &&
                   GetRecordCount(fields.paragraphs) == static_cast<std::int64_t>(ranges.size()) &&
                   fields.styles && fields.fonts && fields.styleRuns &&
                   GetRecordCount(fields.fonts) == GetRecordCount(fields.styles);
        default:
            // Lets through the four area and page setting verbs, in either sign, and refuses verbs
            // that have no way of being performed.
            return IsAreaVerb(fields.createdVerb) && fields.area;
    }
}

// The offsets of the text a record's performing deletes or inserts at.
std::vector<std::int64_t> TouchedOffsets(const UndoRecord& fields) {
    std::vector<std::int64_t> offsets;
    const std::vector<OffsetRange> ranges = detail::ReadRanges(fields.ranges);
    for (const OffsetRange& r : ranges) offsets.insert(offsets.end(), {r.start, r.end});
    switch (fields.createdVerb) {
        case kUndoTyping:
        case kUndoBackspace:
        case kUndoForwardDelete:
            offsets.insert(offsets.end(), {fields.begin, fields.end});
            // An empty reinsert range (0, 0 in plain typing) is never deleted: counting it
            // would stretch the copy from the text's start to the typing.
            if (fields.reinsertEnd > fields.reinsertBegin)
                offsets.insert(offsets.end(), {fields.reinsertBegin, fields.reinsertEnd});
            break;
        case kUndoDelete:
            // Keeps the first range's start alone, as the other offsets refer to text that is not
            // there yet.
            offsets.resize(
                std::min<std::size_t>(offsets.size(), 1));  // the copy goes back at the first range
            break;
        default:
            if (ranges.empty()) offsets.insert(offsets.end(), {fields.begin, fields.end});
            break;
    }
    return offsets;
}

// The stretch of text a record's performing may touch, copied so that it can be put back.
class TextSnapshot {
public:
    TextSnapshot(MemoryRef document, const UndoRecord& fields) : mDocument(document) {
        // Format and area records move no text, so nothing is taken for them and PutBack returns
        // at once.
        if (fields.createdVerb == kUndoFormat || fields.createdVerb == -kUndoFormat ||
            IsAreaVerb(fields.createdVerb))
            return;
        mLength = GetTextLength(document);
        mSelection = detail::SelectedRangeList(document);
        const std::vector<std::int64_t> offsets = TouchedOffsets(fields);
        if (offsets.empty()) return;
        const auto [low, high] = std::minmax_element(offsets.begin(), offsets.end());
        // One stretch covers all touched offsets: ranges 10 to 12 and 40 to 45 give 10 to 45.
        // Clamping is needed because Fits does not test every offset collected, such as end in a
        // record with saved units.
        mSpan = {std::clamp<std::int64_t>(*low, 0, mLength), std::clamp<std::int64_t>(*high, 0, mLength)};
        {
            MemoryLock lock(document);
            mCaret = GetCaretOffset(lock.As<Document>());
            mChanges = lock.As<Document>()->changeCount;
        }
        // Set even when the stretch is empty and no copy is made, because PutBack must still
        // remove whatever was inserted there.
        mTaken = true;
        if (mSpan.end > mSpan.start) {
            MemoryRef list = detail::NewUndoRanges(document, {mSpan});
            mCopy = CopyRanges(document, list);
            DisposeMemory(list);
            if (!mCopy) RaiseFailure(GetMemoryGlobals(document), kOutOfMemory, document);
        }
    }
    ~TextSnapshot() {
        if (mCopy) DisposeDocument(mCopy);
        DisposeMemoryIfAny(mSelection);
    }
    TextSnapshot(const TextSnapshot&) = delete;
    TextSnapshot& operator=(const TextSnapshot&) = delete;

    // Replaces what became of the stretch by the copy and puts the selection back.
    void PutBack() {
        if (!mTaken) return;
        // The stretch has grown or shrunk by as much as the whole text has. For 10 to 20 in a text
        // of 100 that now has 95 units, 10 to 15 is deleted and the ten copied units return at 10.
        const std::int64_t changedEnd = mSpan.end + (GetTextLength(mDocument) - mLength);
        DeleteRange(mDocument, mSpan.start, changedEnd);
        if (mCopy) PasteCopy(mDocument, mCopy, mSpan.start);
        detail::SelectRanges(mDocument, detail::ReadRanges(mSelection), mCaret, mCaret);
        MemoryLock lock(mDocument);
        // Comes last, so that the deletion and paste done here do not count as changes to the
        // document.
        lock.As<Document>()->changeCount = mChanges;
    }

private:
    MemoryRef mDocument;
    bool mTaken = false;
    std::int64_t mLength = 0;
    OffsetRange mSpan{};
    MemoryRef mCopy = nullptr;
    MemoryRef mSelection = nullptr;
    std::int64_t mCaret = 0;
    std::int64_t mChanges = 0;
};

void PerformRecord(MemoryRef document, MemoryRef record, MakeRedo redo, std::int64_t drawMode,
                   MemoryRef* made) {
    std::int64_t changes = 0;
    {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        // The highlight is hidden while the layout still matches what is on the screen, before the
        // text under it changes.
        if (drawMode != kDrawLayoutOnly) detail::HideSelectionHighlight(doc);
        changes = doc->changeCount;
    }
    Performer(document, record, redo, made).Perform();
    detail::NotifyUndo(document, record, nullptr, 1);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (drawMode != kDrawLayoutOnly) detail::DisplayRange(doc, 0, doc->textLength, drawMode);
    // The edits on the way may have changed the count, so it is set from the value read at the
    // start: from 7 an undo gives 6, and performing its redo record gives 7 again.
    doc->changeCount = changes + (detail::ReadUndo(record).createdVerb < 0 ? 1 : -1);
}

}  // namespace

MemoryRef PerformUndo(MemoryRef document, MemoryRef record, MakeRedo redo, std::int64_t drawMode) {
    // Without a document or a record nothing is raised and no redo record is made.
    if (!document || !record) return nullptr;
    MemoryGlobals* memory = GetMemoryGlobals(document);
    detail::UndoInProgress undo(document);
    const UndoRecord fields = detail::ReadUndo(record);
    if (!Fits(document, fields)) RaiseFailure(memory, kUndoOutOfStep, record);
    // Taken outside the protected call, so a failure to copy the stretch goes straight to the
    // caller while the text is still unchanged.
    TextSnapshot snapshot(document, fields);
    MemoryRef made = nullptr;
    MemoryRef failed = nullptr;
    // The redo record is collected in a variable out here, so that the failure handler can reach
    // one that was already made.
    const Status status = Protect(
        memory, [&] { PerformRecord(document, record, redo, ResolveDrawMode(drawMode), &made); },
        [&](const EngineFailure& failure) {
            failed = failure.ref;
            // Locks taken on the document's memory before the failure are reset first, because
            // putting the text back edits that same memory.
            ResetTaggedLocks(memory, detail::DocumentTag(document));
            // A redo record for an undo that did not complete must not reach the caller, so it is
            // freed and the variable cleared.
            made = (DisposeUndo(made), nullptr);
            // Protected by itself, so that a second failure while putting the text back does not
            // replace the first, which is the one raised below.
            Protect(memory, [&] { snapshot.PutBack(); });
        });
    if (status != kNoFailure) RaiseFailure(memory, status, failed);
    return made;
}

}  // namespace TextEngine
