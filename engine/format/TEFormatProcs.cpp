// The procedures of formats: matching style records against a pattern, installing procedures
// into matching styles, the styles' custom text procedures over a range and the broadcasts to
// every format record.

#include "engine/format/TEFormatRanges.h"

#include "engine/core/detail/TESaturate.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TEFormatRangeSupport.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/detail/TETextBlocks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace TextEngine {
namespace {

// The style record's comparison set as byte spans (every field but the record flags and the use
// count, without the padding after the background colour).
struct ByteSpan {
    std::size_t begin;
    std::size_t end;
};
constexpr ByteSpan kStyleSpans[] = {
    {0, offsetof(StyleRecord, backColor) + sizeof(Color)},
    {offsetof(StyleRecord, classFlags), offsetof(StyleRecord, recordFlags)},
};

// Copies the word out byte by byte, so the record needs no particular type or alignment.
std::uint16_t WordAt(const void* record, std::size_t byte) {
    std::uint16_t word = 0;
    std::memcpy(&word, static_cast<const std::uint8_t*>(record) + byte, sizeof word);
    return word;
}

// One span of the comparison; sets *anyNonzero for the null-values form.
bool SpanMatches(const void* record, const void* values, const void* mask, const void* andMask, ByteSpan span,
                 bool* anyNonzero) {
    // Steps in whole 16-bit words and drops an odd last byte: a span of 5 bytes compares the words
    // at 0 and 2.
    for (std::size_t byte = span.begin; byte + 1 < span.end; byte += 2) {
        // A mask word selects its word as a whole: one set bit is enough to compare all 16.
        // Narrowing to single bits is the job of andMask.
        if (mask && WordAt(mask, byte) == 0) continue;
        const std::uint16_t andWord = andMask ? WordAt(andMask, byte) : 0xFFFF;
        const std::uint16_t word = WordAt(record, byte) & andWord;
        // Without values nothing can fail here: the span is read to its end, the answer is true
        // and the finding is left in *anyNonzero.
        if (!values) {
            if (word != 0) *anyNonzero = true;
            continue;
        }
        // The values word is compared as given, without andMask. A record word 0x0203 with andMask
        // 0x00FF becomes 0x0003 and matches the value 0x0003, but not 0x0203.
        if (word != WordAt(values, byte)) return false;
    }
    return true;
}

// The run at offset: its start, its end (the next run's start, held to the text) and its style.
struct RunAt {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::uint16_t style = 0;
};

RunAt StyleRunAt(Document* doc, std::int64_t offset) {
    const RunList list(doc, RunKind::kStyle);
    const std::int64_t index = list.Find(offset);
    // The last run has no successor and ends at the text length.
    const bool hasNext = index + 1 < list.Count();
    RunAt at{list.Start(index), std::min(hasNext ? list.Start(index + 1) : doc->textLength, doc->textLength),
             list.RecordIndex(index)};
    // Keeps the end from lying before the offset asked for. It can still equal the offset, so
    // callers that loop over runs must secure their own progress.
    at.end = std::max(at.end, offset);
    return at;
}

StyleTextProc CustomTextProc(const StyleRecord& style, std::int64_t verb) {
    switch (verb) {
        case 0:
            return style.procs.customText0;
        case 1:
            return style.procs.customText1;
        case 2:
            return style.procs.customText2;
        default:
            return nullptr;
    }
}

// Calls the procedure with the characters of [from, to) one text block at a time.
void CallOverRun(Document* doc, StyleRecord* style, StyleTextProc proc, CustomTextCall call,
                 std::int64_t from, std::int64_t to) {
    // call is a copy owned by this function, so its fields can be rewritten for each block without
    // changing the caller's. Each pass handles what is left of the run or of the text block,
    // whichever is shorter.
    while (from < to) {
        MemoryRef text = nullptr;
        std::int64_t remaining = 0;
        const char16_t* chars = TextPointerAt(doc, from, &text, &remaining);
        if (!chars) return;
        const std::int64_t count = std::min(to - from, remaining);
        call.offset = from;
        call.chars = chars;
        call.count = count;
        // Verb 2 is told the end of the whole stretch in every call, the other verbs the end of
        // the current piece. For [0, 100) with 60 characters left in the first block, verbs 0 and
        // 1 get the ends 60 and 100, while verb 2 gets 100 twice; count is 60, then 40 in both
        // cases.
        const std::int64_t end = call.verb == 2 ? to : from + count;
        proc(doc, style, call.message, call.runStart, end, &call);
        UnlockMemory(text);
        // An empty piece would leave from where it is and loop forever. The procedure has been
        // called once with count 0 by then.
        if (count <= 0) return;
        from += count;
    }
}

template <typename Record>
void BroadcastTable(Document* doc, MemoryRef table, std::int64_t message) {
    if (!table) return;
    // The count is read again before each record and the lock is held for one record at a time, so
    // the walk follows the table's current count while procedures run.
    for (std::int64_t i = 0; i < GetRecordCount(table); ++i) {
        MemoryLock lock(table);
        Record& record = lock.As<Record>()[i];
        if (record.procs.broadcast) record.procs.broadcast(doc, &record, message, table);
    }
}

}  // namespace

// ---- Matching ------------------------------------------------------------------------------

bool WordsMatch(const void* record, const void* values, const void* mask, const void* andMask,
                std::int64_t byteLength) {
    // With nothing to compare, a pattern with values counts as matched, and the search for nonzero
    // words finds none.
    if (!record || byteLength <= 0) return values != nullptr;
    bool anyNonzero = false;
    const ByteSpan span{0, static_cast<std::size_t>(byteLength)};
    const bool matched = SpanMatches(record, values, mask, andMask, span, &anyNonzero);
    return values ? matched : anyNonzero;
}

bool StyleMatches(const StyleRecord& record, const StyleRecord* values, const StyleRecord* mask,
                  const StyleRecord* andMask) {
    bool anyNonzero = false;
    // Both spans add to the same anyNonzero, so a nonzero word in either is enough for the
    // null-values form. The early false can come up only when values are given.
    for (const ByteSpan& span : kStyleSpans) {
        if (!SpanMatches(&record, values, mask, andMask, span, &anyNonzero)) return false;
    }
    return values ? true : anyNonzero;
}

// On false neither *offset nor *outEnd is written, so a caller can't take the end from a failed
// search.
bool FindMatchingStyles(MemoryRef document, std::int64_t* offset, std::int64_t* outEnd,
                        const StyleRecord* values, const StyleRecord* mask, const StyleRecord* andMask) {
    if (!document || !offset) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (*offset >= doc->textLength) return false;
    // A negative offset searches from the start of the text.
    std::int64_t at = std::max<std::int64_t>(*offset, 0);
    while (at < doc->textLength) {
        RunAt run = StyleRunAt(doc, at);
        if (!StyleMatches(SafeRecordCopy<StyleRecord>(doc->styles, run.style), values, mask, andMask)) {
            // The step of at least one character keeps the search moving when a run ends at its
            // own offset.
            at = std::max(run.end, at + 1);
            continue;
        }
        *offset = run.start;
        // The reported start is that of the run, which may lie before the offset passed in: with a
        // matching run at 10 and an offset of 15, *offset becomes 10. The end then grows over the
        // matching runs that follow.
        std::int64_t end = run.end;
        while (end < doc->textLength) {
            const RunAt next = StyleRunAt(doc, end);
            // A run that brings the end no further stops the extension, since the loop would
            // otherwise stay at the same place.
            if (next.end <= end ||
                !StyleMatches(SafeRecordCopy<StyleRecord>(doc->styles, next.style), values, mask, andMask))
                break;
            end = next.end;
        }
        if (outEnd) *outEnd = end;
        return true;
    }
    return false;
}

std::int64_t SetStyleProcs(MemoryRef document, const StyleProcs* procs, const StyleRecord* values,
                           const StyleRecord* mask, const StyleRecord* andMask, std::int64_t value2,
                           std::int64_t value1, bool invalidate, std::int64_t drawMode) {
    if (!document || !procs) return 0;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return detail::InstallWhereMatching<StyleRecord>(
        doc, doc->styles,
        [&](const StyleRecord& record) { return StyleMatches(record, values, mask, andMask); },
        [&](StyleRecord& record) {
            // The set is copied whole, so a null slot in procs clears the procedure the record
            // had.
            record.procs = *procs;
            record.procValue2 = value2;
            record.procValue1 = value1;
        },
        invalidate, drawMode, false);
}

// ---- Procedures of formats -----------------------------------------------------------------

void RunCustomTextProcs(Document* doc, void* data, std::int64_t message, std::int64_t start,
                        std::int64_t length, std::int64_t verb, std::int64_t argument1,
                        std::int64_t argument2, std::int64_t argument3) {
    if (!doc || !doc->styleRuns || !doc->styles || !doc->blocks || verb < 0 || verb > 2) return;
    start = std::clamp<std::int64_t>(start, 0, doc->textLength);
    // A negative length counts as 0 and calls nothing. With 100 characters of text, a start of 90
    // and a length of 50 end at 100.
    const std::int64_t end =
        std::clamp<std::int64_t>(AddHeld(start, std::max<std::int64_t>(length, 0)), start, doc->textLength);
    const std::int64_t classBit = verb == 2 ? kClassCustomText2 : kClassCustomText01;
    CustomTextCall call;
    call.verb = verb;
    call.data = data;
    call.message = message;
    call.arguments[0] = argument1;
    call.arguments[1] = argument2;
    call.arguments[2] = argument3;
    for (std::int64_t at = start; at < end;) {
        const RunAt run = StyleRunAt(doc, at);
        // Since at is below end, at + 1 is a valid lower bound: each pass moves on by at least one
        // character and the last one stops at the range's end, even inside a run.
        const std::int64_t runEnd = std::clamp(run.end, at + 1, end);
        // The procedure is handed this local copy, so what it writes to the style doesn't reach
        // the table.
        StyleRecord style = SafeRecordCopy<StyleRecord>(doc->styles, run.style);
        const StyleTextProc proc = CustomTextProc(style, verb);
        if ((style.classFlags & classBit) && proc) {
            // The run's true start is passed on even when the range begins inside it: for a run
            // from 0 and a start of 20, runStart is 0 and the first offset is 20.
            call.runStart = run.start;
            CallOverRun(doc, &style, proc, call, at, runEnd);
        }
        at = runEnd;
    }
}

void RunCustomTextProcs(MemoryRef document, void* data, std::int64_t message, std::int64_t start,
                        std::int64_t length, std::int64_t verb, std::int64_t argument1,
                        std::int64_t argument2, std::int64_t argument3) {
    if (!document) return;
    // The lock lasts for the whole call because the Document pointer is used between and after the
    // procedures.
    MemoryLock lock(document);
    RunCustomTextProcs(lock.As<Document>(), data, message, start, length, verb, argument1, argument2,
                       argument3);
}

void BroadcastToFormats(Document* doc, EngineGlobals* globals, std::int64_t message, MemoryRef styleTable,
                        MemoryRef paragraphTable) {
    (void)globals;
    if (!doc) return;
    // Styles are told before paragraphs. Both tables come from the caller and are not read from
    // doc.
    BroadcastTable<StyleRecord>(doc, styleTable, message);
    BroadcastTable<ParagraphRecord>(doc, paragraphTable, message);
}

}  // namespace TextEngine
