// Preparing undo records: what an edit is about to destroy, captured before it runs.

#include "engine/edit/TEUndo.h"

#include "engine/core/TEFailure.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEInsertText.h"
#include "engine/edit/detail/TECopySupport.h"
#include "engine/edit/detail/TEEditing.h"
#include "engine/edit/detail/TEUndoSupport.h"
#include "engine/format/TECharClass.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace TextEngine {
namespace {

// Message verbs of the saved format records.
constexpr std::int64_t kVerbSavedForUndo = 2;  // a style or paragraph saved with a typed unit
constexpr std::int64_t kVerbRecordTaken = 1;   // a record copied into a format-change record
// Text message told to the styles of units that backspace or forward delete removes.
constexpr std::int64_t kTextMessageSaved = 2;

// Decides how PrepareRecord reads data: for these three verbs it is an earlier undo record that
// may be continued, for the others an argument whose type depends on the verb.
bool IsTypingVerb(std::int64_t verb) {
    return verb == kUndoTyping || verb == kUndoBackspace || verb == kUndoForwardDelete;
}

// The range a format-change record keeps: the one given, or the selection without one.
OffsetRange RangeOrSelection(MemoryRef document, const void* data) {
    // The cast is unchecked, so callers of the paragraph-format and format-range verbs, of either
    // sign, must pass an OffsetRange or null.
    if (data) return *static_cast<const OffsetRange*>(data);
    OffsetRange range{};
    GetSelectionBounds(document, &range.start, &range.end);
    return range;
}

// Stores a default UndoRecord carrying the document's globals. Both callers put the result in
// *made before they capture anything, so a failure during the capture still finds the record to
// dispose of.
MemoryRef NewUndoRecord(MemoryRef document) {
    MemoryRef record = NewMemory(GetMemoryGlobals(document), sizeof(UndoRecord), 1, 0, ClearMode::kClear);
    UndoRecord fields;
    MemoryLock lock(document);
    fields.globals = lock.As<Document>()->globals;
    detail::WriteUndo(record, fields);
    return record;
}

// A document that has no typing buffer counts as zero waiting keystrokes.
std::int64_t BufferedKeystrokes(MemoryRef document) {
    MemoryLock lock(document);
    const Document* doc = lock.As<Document>();
    return doc->typingBuffer ? GetRecordCount(doc->typingBuffer) : 0;
}

// Index of record in list, appended (and announced) when no equal one is there.
template <class Record, class Equal, class Announce>
std::int16_t FindOrAppend(MemoryRef list, const Record& record, Equal equal, Announce announce) {
    // Taken before anything is appended, so it doubles as the index of the new record. With three
    // records and no match, the answer is 3.
    const std::int64_t count = GetRecordCount(list);
    {
        // The inner block ends this lock before AppendRecords grows the same list.
        MemoryLock lock(list);
        const Record* records = lock.As<Record>();
        for (std::int64_t i = 0; i < count; ++i) {
            if (equal(records[i], record)) return static_cast<std::int16_t>(i);
        }
    }
    // AppendRecords hands back a pointer into the list with the list locked; the UnlockMemory
    // below is its counterpart.
    auto* added = static_cast<Record*>(AppendRecords(list, 1, ClearMode::kKeep));
    *added = record;
    // The callback gets the stored record rather than the caller's copy, and runs before the
    // unlock, while the pointer still holds. A match found above returns without announcing, so a
    // record shared by several units is told once.
    announce(added);
    UnlockMemory(list);
    return static_cast<std::int16_t>(count);
}

// The character that backspace removes before offset, or forward delete after it: its units
// that continue a character (kCharIgnorable) belong to the unit before them.
OffsetRange CharacterAround(MemoryRef document, std::int64_t verb, std::int64_t offset) {
    const std::int64_t length = GetTextLength(document);
    if (verb == kUndoBackspace) {
        // With length 5, offset 5 and only unit 4 ignorable, start goes from 4 to 3 and the range
        // is {3, 5}. At offset 0 start is -1, the loop is skipped and the clamp gives the empty
        // range {0, 0}.
        std::int64_t start = std::min(offset, length) - 1;
        while (start > 0 && CharClassAt(document, start, kCharIgnorable) != 0) --start;
        return {std::max<std::int64_t>(start, 0), std::min(offset, length)};
    }
    // With length 8, offset 3 and units 4 and 5 ignorable, end goes from 4 to 6 and the range is
    // {3, 6}. At the end of the text the range is empty, which SaveCharacter takes as nothing to
    // save.
    std::int64_t end = std::min(offset + 1, length);
    while (end < length && CharClassAt(document, end, kCharIgnorable) != 0) ++end;
    return {offset, end};
}

// Saves the units of the character ending at (backspace) or starting at (forward delete) offset.
void SaveCharacter(MemoryRef document, UndoRecord* fields, std::int64_t verb, std::int64_t offset) {
    const OffsetRange character = CharacterAround(document, verb, offset);
    const std::int64_t start = character.start;
    const std::int64_t count = character.end - character.start;
    if (count <= 0) return;
    std::vector<char16_t> units;
    // The text may arrive in several pieces, so they are joined into one vector that can be
    // indexed beside the styles and paragraphs below.
    detail::ForEachBlockPiece(document, start, character.end,
                              [&units](const char16_t* piece, std::int64_t n, std::int64_t) {
                                  units.insert(units.end(), piece, piece + n);
                              });
    // The loop below reads units[i] for each i below count, so a shorter result must not get past
    // here.
    if (static_cast<std::int64_t>(units.size()) != count) return;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // StyleAt leaves doc->styles locked, which is why both ways out of this test unlock it. When
    // hidden text is suppressed and the character's first unit is hidden, nothing is saved and the
    // record's offsets stay as they were.
    if ((doc->attributes & kAttrHideHidden) && StyleAt(document, start)->Slot(kSlotHidden) != 0) {
        UnlockMemory(doc->styles);
        return;
    }
    UnlockMemory(doc->styles);
    RunCustomTextProcs(doc, nullptr, kTextMessageSaved, start, count, 0, 0, 0, 0);
    std::vector<TypedUnit> entries;
    for (std::int64_t i = 0; i < count; ++i) {
        // The record is copied by value because the table is unlocked on the next line, after
        // which a pointer into it could not be relied on.
        StyleRecord style = *StyleAt(document, start + i);
        UnlockMemory(doc->styles);
        ParagraphRecord paragraph = *ParagraphAt(document, start + i);
        UnlockMemory(doc->paragraphs);
        TypedUnit entry;
        entry.unit = units[i];
        // Entries hold an index into the record's own style list, and equal styles share a record.
        // Units styled A, A, B entering an empty list get 0, 0, 1.
        entry.style = FindOrAppend(fields->styles, style, EqualStyles, [doc](StyleRecord* saved) {
            if (saved->procs.message) saved->procs.message(doc, saved, kVerbSavedForUndo, nullptr);
        });
        entry.paragraph =
            FindOrAppend(fields->paragraphs, paragraph, EqualParagraphs, [doc](ParagraphRecord* saved) {
                if (saved->procs.message) saved->procs.message(doc, saved, kVerbSavedForUndo, nullptr);
            });
        entries.push_back(entry);
    }
    // Performing walks backspace entries from the last and forward-delete entries from the first.
    if (verb == kUndoBackspace) std::reverse(entries.begin(), entries.end());
    // Appending keeps the list in order of removal. Backspacing over a character of units 3 and 4,
    // then over unit 2, leaves the entries 4, 3, 2, so a walk from the last restores 2, 3, 4.
    auto* stored = static_cast<TypedUnit*>(AppendRecords(fields->typedUnits, count, ClearMode::kKeep));
    std::copy(entries.begin(), entries.end(), stored);
    UnlockMemory(fields->typedUnits);
    if (verb == kUndoBackspace) {
        // The end follows the caret backwards and pulls begin along. From begin = end = 10,
        // removing a two-unit character leaves both at 8, which is where PrepareTyping expects the
        // next backspace if it is to continue this record. A non-empty reinsert range shrinks by
        // the same count.
        fields->end -= count;
        fields->begin = std::min(fields->begin, fields->end);
        if (fields->reinsertEnd > fields->reinsertBegin) fields->reinsertEnd -= count;
    }
}

// Typed units refer to the other two lists by index, so the three are made together. PrepareTyping
// tests typedUnits alone to learn whether they exist.
void StartTypedLists(MemoryRef document, UndoRecord* fields) {
    MemoryGlobals* memory = GetMemoryGlobals(document);
    fields->typedUnits = NewMemory(memory, sizeof(TypedUnit), 0, kTypedUnitGrowBy, ClearMode::kKeep);
    fields->styles = NewMemory(memory, sizeof(StyleRecord), 0, kUndoStyleGrowBy, ClearMode::kKeep);
    fields->paragraphs =
        NewMemory(memory, sizeof(ParagraphRecord), 0, kUndoParagraphGrowBy, ClearMode::kKeep);
}

// A typing verb: answers the record (given back unchanged when there is nothing to record).
MemoryRef PrepareTyping(MemoryRef document, std::int64_t verb, MemoryRef given, MemoryRef* made) {
    MemoryRef selected = detail::SelectedRangeList(document);
    const std::vector<OffsetRange> ranges = detail::ReadRanges(selected);
    std::int64_t caret = 0;
    {
        MemoryLock lock(document);
        caret = GetCaretOffset(lock.As<Document>());
    }
    const std::int64_t length = GetTextLength(document);
    // With no selection, a backspace at the start or a forward delete at the end destroys nothing.
    // The given record, which may be null, goes back as it is, and PrepareRecord then sends no
    // notification.
    if (ranges.empty() &&
        ((verb == kUndoBackspace && caret <= 0) || (verb == kUndoForwardDelete && caret >= length)))
        return given;
    if (!ranges.empty()) caret = ranges.front().start;
    // The position once waiting keystrokes are counted: a caret at 10 with 3 keystrokes buffered
    // gives 13.
    const std::int64_t n = caret + BufferedKeystrokes(document);
    MemoryRef record = given;
    bool fresh = true;
    if (record) {
        const UndoRecord old = detail::ReadUndo(record);
        // A record is continued only by the same verb, at the offset where it ended, with nothing
        // selected. Typing three units from 5 leaves end at 8; the next unit joins if the caret is
        // at 8, or still at 5 with three keystrokes buffered. Otherwise the record is emptied and
        // reused under the same handle.
        fresh = old.createdVerb != verb || old.end != n || !ranges.empty();
        if (fresh) detail::EmptyUndo(record);
    } else {
        // Only a record created here goes into *made. A given one does not, so the failure handler
        // in PrepareUndo leaves it to the caller.
        record = *made = NewUndoRecord(document);
    }
    // Read again because the record may have just been emptied or created; values from the earlier
    // read would bring back lists it no longer has.
    UndoRecord fields = detail::ReadUndo(record);
    if (!ranges.empty()) {
        // The record takes over the list, and clearing selected keeps the disposal below from
        // freeing it.
        fields.ranges = selected;
        selected = nullptr;
        fields.copy = CopyRanges(document, nullptr);
        if (verb != kUndoTyping) {
            // A deletion key over a selection needs no typed units, since copy holds all that
            // goes. The record is classed as a backspace whichever key was used, while verb keeps
            // the actual one, so a forward delete that follows starts afresh instead of continuing
            // it.
            fields.createdVerb = kUndoBackspace;
            fields.verb = static_cast<std::int16_t>(verb);
            fields.begin = fields.end = n;
            fields.reinsertBegin = fields.reinsertEnd = ranges.front().start;
            detail::WriteUndo(record, fields);
            return record;
        }
    }
    DisposeMemoryIfAny(selected);
    if (fresh) {
        fields.createdVerb = fields.verb = static_cast<std::int16_t>(verb);
        // Typing begins at the caret, before any buffered keystrokes, so that they fall inside the
        // record: a caret at 10 with 3 buffered gives begin 10 and, after the increment below, end
        // 14. Deletions start with an empty range at n.
        fields.begin = verb == kUndoTyping ? caret : n;
        fields.end = n;
    }
    if (verb == kUndoTyping) {
        // One call stands for one typed unit. The unit itself is not stored; PrepareTypingRedo
        // later copies the text between begin and end from the document.
        ++fields.end;
    } else {
        if (!fields.typedUnits) StartTypedLists(document, &fields);
        detail::WriteUndo(record, fields);  // the lists belong to the record before they fill
        SaveCharacter(document, &fields, verb, n);
    }
    detail::WriteUndo(record, fields);
    return record;
}

// Duplicates of a document's run lists and format tables, in a template document of their own.
MemoryRef CopyFormatTables(MemoryRef document) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryRef copy = NewDefaultDocument(doc->globals);
    // RaiseFailure hands control to the Protect call in PrepareUndo, so the code below can rely on
    // copy.
    if (!copy) RaiseFailure(GetMemoryGlobals(document), kOutOfMemory, document);
    MemoryLock copyLock(copy);
    Document* saved = copyLock.As<Document>();
    // The copies hold each run's start.
    SettleRunStarts(doc);
    // The five lists are replaced as a set because they refer to each other by index: runs to
    // style and paragraph records, and styles to fonts. Leaving one out would make those indexes
    // point into the wrong table.
    for (MemoryRef Document::*list : {&Document::styleRuns, &Document::paragraphRuns, &Document::styles,
                                      &Document::paragraphs, &Document::fonts}) {
        // The duplicate is made before the template's own list is disposed of, so saved does not
        // hold a freed list while memory is being allocated. It takes the template's tag, not that
        // of the source document.
        MemoryRef duplicate = DuplicateMemoryWithTag(doc->*list, saved->memoryTag);
        DisposeMemoryIfAny(saved->*list);
        saved->*list = duplicate;
    }
    // The copied records are told, not the document's own.
    detail::TellFormatRecords(saved, saved->styles, saved->paragraphs, kVerbRecordTaken);
    return copy;
}

// The paragraph records of every paragraph the range touches (an empty range: the one holding it),
// each with its paragraph's range; the records are told they are saved as the typed units' are.
void SaveParagraphFormats(MemoryRef document, OffsetRange range, UndoRecord* fields) {
    const std::int64_t length = GetTextLength(document);
    // Offsets outside the text are pulled in and a reversed range is turned round: {9, 4} becomes
    // {4, 9}.
    range = {std::clamp<std::int64_t>(range.start, 0, length),
             std::clamp<std::int64_t>(range.end, 0, length)};
    if (range.end < range.start) std::swap(range.start, range.end);
    std::vector<OffsetRange> paragraphs;
    std::vector<ParagraphRecord> records;
    std::int64_t start = 0;
    std::int64_t end = 0;
    GetParagraphRange(document, range.start, &start, &end);
    for (;;) {
        MemoryLock lock(document);
        Document* doc = lock.As<Document>();
        records.push_back(*ParagraphAt(document, start));
        UnlockMemory(doc->paragraphs);
        paragraphs.push_back({start, std::max(start, end)});
        // A paragraph that ends exactly at range.end does not stop the loop, so the one starting
        // there is saved too. With paragraphs {0, 5} and {5, 9}, the range {0, 5} saves both and
        // {0, 4} only the first. An empty paragraph is the last one.
        if (end <= start || end > range.end || end > length) break;
        const std::int64_t next = end;
        // With length 5 and a break at unit 4, a range reaching 5 saves {0, 5} and then {5, 5};
        // that empty range ends the loop on the next pass.
        if (next == length && CharClassAt(document, length - 1, kCharParagraphBreak) != 0) {
            // The empty paragraph after a final break keeps a format of its own.
            start = end = length;
            continue;
        }
        GetParagraphRange(document, next, &start, &end);
        // If the paragraph found does not start at next, no new paragraph begins there, and going
        // on would save one twice.
        if (start != next) break;
    }
    // Ranges and paragraph records pair by position, so equal records are kept separately here
    // instead of being shared as the styles are.
    fields->ranges = detail::NewUndoRanges(document, paragraphs);
    fields->paragraphs = NewMemory(GetMemoryGlobals(document), sizeof(ParagraphRecord), 0,
                                   kUndoParagraphGrowBy, ClearMode::kKeep);
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    auto* stored = static_cast<ParagraphRecord*>(
        AppendRecords(fields->paragraphs, static_cast<std::int64_t>(records.size()), ClearMode::kKeep));
    std::copy(records.begin(), records.end(), stored);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (stored[i].procs.message) stored[i].procs.message(doc, &stored[i], kVerbSavedForUndo, nullptr);
    UnlockMemory(fields->paragraphs);
    // The offsets widen to whole paragraphs: the range {3, 4} inside a paragraph {0, 9} records 0
    // to 9. PrepareOther passes this wider span to SaveStyleRuns. The loop stores at least one
    // paragraph, so front and back exist.
    fields->begin = paragraphs.front().start;
    fields->end = paragraphs.back().end;
}

// The character formats of span: each style run's start (the first clamped to the span's start)
// with the index of its record among the saved styles, and beside each saved style the font it
// names, so that a font table that changed meanwhile still gives it back. The styles are told they
// are saved as the typed units' are.
void SaveStyleRuns(MemoryRef document, OffsetRange span, UndoRecord* fields) {
    MemoryGlobals* memory = GetMemoryGlobals(document);
    // The lists are created before the empty-span test, so a format-range record over empty text
    // has three empty lists instead of none.
    fields->styles = NewMemory(memory, sizeof(StyleRecord), 0, kUndoStyleGrowBy, ClearMode::kKeep);
    fields->fonts = NewMemory(memory, sizeof(FontRecord), 0, kUndoStyleGrowBy, ClearMode::kKeep);
    fields->styleRuns = NewMemory(memory, sizeof(FormatRun), 0, kUndoStyleGrowBy, ClearMode::kKeep);
    if (span.end <= span.start) return;
    std::vector<FormatRun> runs;
    {
        MemoryLock lock(document);
        // Runs are gathered first and handled afterwards, so the record lists are not grown from
        // inside the walk.
        ForEachRun(
            lock.As<Document>(), RunKind::kStyle, &runs,
            [](void* context, FormatRun* run, std::int64_t) {
                static_cast<std::vector<FormatRun>*>(context)->push_back(*run);
            },
            span.start, span.end);
    }
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    std::vector<FormatRun> saved;
    for (FormatRun run : runs) {
        // For the span {10, 20}, runs starting at 4 and 12 are saved at 10 and 12, and one
        // starting at 20 ends the loop.
        run.offset = std::max(run.offset, span.start);
        if (run.offset >= span.end) break;
        StyleRecord style;
        GetStyleRecord(document, run.recordIndex, &style);
        FontRecord font;
        GetFontRecord(document, style.fontIndex, &font);
        // Read before FindOrAppend so that index == count shows that the style was new. Only then
        // is a font appended, which keeps the font at position i belonging to the style at
        // position i.
        const std::int64_t count = GetRecordCount(fields->styles);
        const std::int16_t index = FindOrAppend(fields->styles, style, EqualStyles, [doc](StyleRecord* kept) {
            if (kept->procs.message) kept->procs.message(doc, kept, kVerbSavedForUndo, nullptr);
        });
        if (index == count) {
            *static_cast<FontRecord*>(AppendRecords(fields->fonts, 1, ClearMode::kKeep)) = font;
            UnlockMemory(fields->fonts);
        }
        // The index changes meaning here, from the document's style table to the record's own
        // list.
        run.recordIndex = static_cast<std::uint16_t>(index);
        saved.push_back(run);
    }
    if (saved.empty()) return;
    auto* stored = static_cast<FormatRun*>(
        AppendRecords(fields->styleRuns, static_cast<std::int64_t>(saved.size()), ClearMode::kKeep));
    std::copy(saved.begin(), saved.end(), stored);
    UnlockMemory(fields->styleRuns);
}

// The area (and its list) a verb captures: 8 and 11 the page area, 9 the visible area, 10 the
// exclusion area with its anchored rectangles.
void CaptureArea(MemoryRef document, std::int64_t verb, UndoRecord* fields) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // A negated verb captures the same area as its positive form. PrepareOther sends every verb it
    // has no case for here, and one unknown here as well leaves just the verb and the selected
    // ranges in the record.
    switch (std::abs(verb)) {
        case kUndoPageArea:
            fields->area = DuplicateMemoryIfAny(doc->pageArea);
            break;
        case kUndoVisibleArea:
            fields->area = DuplicateMemoryIfAny(doc->visibleArea);
            break;
        case kUndoExclusionArea:
            fields->area = DuplicateMemoryIfAny(doc->exclusionArea);
            fields->areaList = DuplicateMemoryIfAny(doc->anchoredExclusions);
            break;
        case kUndoPageSettings:
            fields->area = DuplicateMemoryIfAny(doc->pageArea);
            fields->settings =
                NewMemoryFromBytes(GetMemoryGlobals(document), &doc->docInfo, sizeof(DocInfo), 1);
            break;
        default:
            break;
    }
}

// Turns ranges counted from the start of copied text into document offsets: {0, 4} moved by 10
// becomes {10, 14}. The list is taken by value, so the caller's stays unchanged.
std::vector<OffsetRange> Moved(std::vector<OffsetRange> ranges, std::int64_t by) {
    for (OffsetRange& range : ranges) {
        range.start += by;
        range.end += by;
    }
    return ranges;
}

void PreparePaste(MemoryRef document, MemoryRef source, UndoRecord* fields) {
    // A paste over a selection replaces it, so the selected content is kept as well as the place
    // where the new text will land.
    if (GetSelectionRangeCount(document) > 0) fields->copy = CopyRanges(document, nullptr);
    fields->begin = detail::InsertionPoint(document);
    fields->end = fields->begin + (source ? GetTextLength(source) : 0);
    // A source that lists no ranges counts as one piece. Seven units pasted at 20 give begin 20,
    // end 27 and the single range {20, 27}.
    std::vector<OffsetRange> landing = detail::ReadRanges(GetCopiedRanges(source));
    if (landing.empty()) landing.push_back({0, fields->end - fields->begin});
    // PrepareOther has already put the selection's ranges here; they are released before the
    // landing ranges take their place.
    DisposeMemoryIfAny(fields->ranges);
    fields->ranges = detail::NewUndoRanges(document, Moved(landing, fields->begin));
}

void PrepareInsertion(MemoryRef document, std::int64_t verb, const void* data, UndoRecord* fields) {
    // An insertion at a given offset leaves the selection out of the record.
    if (verb != kUndoInsertionAt && GetSelectionRangeCount(document) > 0)
        fields->copy = CopyRanges(document, nullptr);
    std::int64_t offset = -1;
    std::int64_t length = 0;
    // The verb decides what data points to: a length for a plain insertion, an offset for an
    // embedded object, and an InsertionAt with both for the rest. Passing the wrong type would be
    // misread without any error.
    if (verb == kUndoInsertion) {
        length = data ? *static_cast<const std::int64_t*>(data) : 0;
    } else if (verb == kUndoEmbedInsertion) {
        offset = data ? *static_cast<const std::int64_t*>(data) : -1;
        length = 2;
    } else if (data) {
        offset = static_cast<const InsertionAt*>(data)->offset;
        length = static_cast<const InsertionAt*>(data)->length;
    }
    // An offset of -1, also the default without data, means the insertion point; other values are
    // clamped. An embed at 12 records {12, 14}, and a negative length counts as zero.
    fields->begin = offset == -1 ? detail::InsertionPoint(document) : ClampOffset(document, offset);
    fields->end = fields->begin + std::max<std::int64_t>(length, 0);
    DisposeMemoryIfAny(fields->ranges);
    fields->ranges = detail::NewUndoRanges(document, {{fields->begin, fields->end}});
    // createdVerb becomes that of a plain insertion, while verb still tells that an offset was
    // given.
    if (verb == kUndoInsertionAt) fields->createdVerb = kUndoInsertion;
}

// The redo of typing record: with typed units a paste record that removes them again, else a
// record that types the same text again.
void PrepareTypingRedo(MemoryRef document, MemoryRef typing, UndoRecord* fields) {
    const UndoRecord typed = detail::ReadUndo(typing);
    const std::int64_t units = typed.typedUnits ? GetRecordCount(typed.typedUnits) : 0;
    DisposeMemoryIfAny(fields->ranges);
    // Cleared because the last branch may set no new list, and the record must not keep the one
    // just disposed of.
    fields->ranges = nullptr;
    if (units > 0) {
        fields->createdVerb = kUndoPaste;
        if (typed.reinsertEnd > typed.reinsertBegin) {
            // CopyRanges with a null list takes the selection, so the text to copy has to be
            // selected first. The document's selection is therefore changed by preparing this
            // record.
            SetSelection(document, typed.reinsertBegin, typed.reinsertEnd, 0, SelectionRedraw::kNo);
            fields->copy = CopyRanges(document, nullptr);
        }
        fields->begin = typed.begin;
        // The range covers all that undoing the typing puts back: with begin 8, three typed units
        // and a four-unit copy, it ends at 15.
        fields->end = fields->begin + units + (typed.copy ? GetTextLength(typed.copy) : 0);
        fields->ranges = detail::NewUndoRanges(document, {{fields->begin, fields->end}});
        return;
    }
    // Without typed units the typed text is still in the document, so it is copied now, and begin
    // = end marks the place where it goes back.
    fields->createdVerb = -kUndoPaste;
    fields->begin = fields->end = typed.begin;
    if (typed.end > typed.begin) {
        SetSelection(document, typed.begin, typed.end, 0, SelectionRedraw::kNo);
        fields->copy = CopyRanges(document, nullptr);
    }
    if (typed.copy)
        fields->ranges = detail::NewUndoRanges(
            document, Moved(detail::ReadRanges(GetCopiedRanges(typed.copy)), fields->begin));
}

MemoryRef PrepareOther(MemoryRef document, std::int64_t verb, void* data, MemoryRef* made) {
    MemoryRef record = *made = NewUndoRecord(document);
    UndoRecord fields = detail::ReadUndo(record);
    fields.verb = fields.createdVerb = static_cast<std::int16_t>(verb);
    fields.ranges = detail::SelectedRangeList(document);
    // Written before any capture, so the record already owns the range list if a later step fails.
    detail::WriteUndo(record, fields);
    switch (verb) {
        case kUndoDelete: {
            // For a deletion data is a list of ranges, or null for the selection. A given list is
            // read into a new one, and the caller's handle is not stored in the record.
            auto* given = static_cast<MemoryRef>(data);
            fields.copy = CopyRanges(document, given);
            if (given) {
                DisposeMemoryIfAny(fields.ranges);
                fields.ranges = detail::NewUndoRanges(document, detail::ReadRanges(given));
            }
            break;
        }
        case kUndoPaste:
            PreparePaste(document, static_cast<MemoryRef>(data), &fields);
            break;
        case kUndoFormat:
        case -kUndoFormat:
            // For format changes copy holds a template document with the format tables, not copied
            // text.
            fields.copy = CopyFormatTables(document);
            GetSelectionBounds(document, &fields.begin, &fields.end);
            break;
        case kUndoInsertion:
        case kUndoEmbedInsertion:
        case kUndoInsertionAt:
            PrepareInsertion(document, verb, data, &fields);
            break;
        case kUndoParagraphFormats:
        case -kUndoParagraphFormats:
        case kUndoFormatRange:
        case -kUndoFormatRange: {
            // A range's formats are its paragraphs' formats and, for a format range, its style runs.
            const OffsetRange range = RangeOrSelection(document, data);
            // The cleared field is written back at once, so the record does not hold a disposed
            // list while the paragraph formats are captured.
            fields.ranges = DisposeMemoryIfAny(fields.ranges);
            detail::WriteUndo(record, fields);
            SaveParagraphFormats(document, range, &fields);
            if (verb == kUndoFormatRange || verb == -kUndoFormatRange) {
                detail::WriteUndo(record, fields);  // the lists belong to the record before more fill
                SaveStyleRuns(document, {fields.begin, fields.end}, &fields);
            }
            break;
        }
        case -kUndoPaste:
        case -kUndoInsertion:
        case -kUndoEmbedInsertion:
        case -kUndoInsertionAt:
            // The negated insertion verbs keep the selected content and an empty range at the
            // insertion point.
            fields.copy = CopyRanges(document, nullptr);
            fields.begin = fields.end = detail::InsertionPoint(document);
            break;
        case kUndoRedoTyping:
            PrepareTypingRedo(document, static_cast<MemoryRef>(data), &fields);
            break;
        default:
            CaptureArea(document, verb, &fields);
            break;
    }
    detail::WriteUndo(record, fields);
    return record;
}

}  // namespace

namespace detail {

MemoryRef PrepareRecord(MemoryRef document, std::int64_t verb, void* data, MemoryRef* made) {
    UndoInProgress undo(document);
    MemoryRef record = IsTypingVerb(verb) ? PrepareTyping(document, verb, static_cast<MemoryRef>(data), made)
                                          : PrepareOther(document, verb, data, made);
    // Compared with data so that a typing record that is continued, or emptied and reused, is not
    // announced again; a newly created one is.
    if (record && record != data) NotifyUndo(document, record, data, 0);
    return record;
}

}  // namespace detail

// Answers null without a document, after a failure, or when a deletion key had nothing to remove
// and no record was given. A caller that passes a typing record must expect the same handle back.
MemoryRef PrepareUndo(MemoryRef document, std::int64_t verb, void* data) {
    if (!document) return nullptr;
    MemoryGlobals* memory = GetMemoryGlobals(document);
    MemoryRef made = nullptr;
    MemoryRef record = nullptr;
    const Status status = Protect(
        memory, [&] { record = detail::PrepareRecord(document, verb, data, &made); },
        [&](const EngineFailure&) {
            // Locks left by calls such as StyleAt and AppendRecords are released by hand, so a
            // failure in between skips their unlock. They are reset before the partly filled
            // record is disposed of.
            ResetTaggedLocks(memory, detail::DocumentTag(document));
            if (made) DisposeUndo(made);
        });
    return status == kNoFailure ? record : nullptr;
}

}  // namespace TextEngine
