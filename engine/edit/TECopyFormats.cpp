// The format steps of copying and pasting: style runs, paragraph formats and links carried from
// one document to another, and the filter of plain-text copies.

#include "engine/edit/TECopyPaste.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/edit/detail/TECopySupport.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TENamedStyles.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelection.h"
#include "engine/text/TETextQueries.h"

#include <algorithm>
#include <map>
#include <vector>

namespace TextEngine {
namespace {

// What a filter verb leaves out.
enum FilterBit : unsigned {
    kLeaveOutEmbedded = 1,
    kLeaveOutMarked = 2,
    kLeaveOutHidden = 4,
};

unsigned FilterBits(std::int64_t verb) {
    switch (verb) {
        case kCopyWithoutEmbedded:
            return kLeaveOutEmbedded;
        case kCopyWithoutMarked:
            return kLeaveOutMarked;
        case kCopyWithoutHidden:
            return kLeaveOutHidden;
        case kCopyWithoutHiddenOrEmbedded:
            return kLeaveOutHidden | kLeaveOutEmbedded;
        case kCopyWithoutHiddenOrMarked:
            return kLeaveOutHidden | kLeaveOutMarked;
        default:
            return 0;
    }
}

std::int64_t TableCount(MemoryRef table) {
    return table ? GetRecordCount(table) : 0;
}

// The runs of a document's list over range, clipped to it (the first starts at range.start), with
// record indexes made safe against the table.
std::vector<FormatRun> RunsOver(MemoryRef document, RunKind kind, OffsetRange range) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t records = TableCount(kind == RunKind::kStyle ? doc->styles : doc->paragraphs);
    std::vector<FormatRun> runs;
    const RunList all(doc, kind);
    const std::int64_t count = all.Count();
    for (std::int64_t i = all.Find(range.start); i < count - 1 && all.Start(i) < range.end; ++i) {
        FormatRun run = all.Get(i);
        run.offset = std::max(run.offset, range.start);
        run.recordIndex = static_cast<std::uint16_t>(SafeRecordIndex(run.recordIndex, records));
        runs.push_back(run);
    }
    return runs;
}

// Maps each source style index once into the destination's tables.
class StyleMap {
public:
    StyleMap(MemoryRef source, MemoryRef destination, std::int64_t reason)
        : mSource(source), mDestination(destination), mReason(reason) {}

    std::uint16_t Map(std::uint16_t index) {
        const auto found = mMapped.find(index);
        if (found != mMapped.end()) return found->second;
        StyleRecord style;
        GetStyleRecord(mSource, index, &style);
        style.fontIndex = static_cast<std::int16_t>(ImportFont(mDestination, mSource, style.fontIndex));
        style.useCount = 0;
        const auto mapped = static_cast<std::uint16_t>(AddStyleFrom(mDestination, mSource, mReason, &style));
        mMapped.emplace(index, mapped);
        return mapped;
    }

private:
    MemoryRef mSource;
    MemoryRef mDestination;
    std::int64_t mReason;
    std::map<std::uint16_t, std::uint16_t> mMapped;
};

// Maps each source paragraph record once into the destination's table: a copy of many paragraphs
// of few formats looks each format up once, not once a paragraph (the lookup compares against
// every record of the table).
class ParagraphMap {
public:
    ParagraphMap(MemoryRef source, MemoryRef destination) : mSource(source), mDestination(destination) {}

    std::uint16_t Map(std::uint16_t index) {
        const auto found = mMapped.find(index);
        if (found != mMapped.end()) return found->second;
        ParagraphRecord paragraph;
        GetParagraphRecord(mSource, index, &paragraph);
        paragraph.recordFlags = 0;
        paragraph.useCount = 0;
        const auto mapped =
            static_cast<std::uint16_t>(AddParagraph(mDestination, mSource, kVerbApplyFormat, &paragraph));
        mMapped.emplace(index, mapped);
        return mapped;
    }

private:
    MemoryRef mSource;
    MemoryRef mDestination;
    std::map<std::uint16_t, std::uint16_t> mMapped;
};

OffsetRange ParagraphOf(MemoryRef document, std::int64_t offset) {
    OffsetRange range{offset, offset};
    GetParagraphRange(document, offset, &range.start, &range.end);
    return range;
}

std::uint16_t ParagraphIndexAt(MemoryRef document, std::int64_t offset) {
    std::int64_t style = 0;
    std::int64_t paragraph = 0;
    FormatsAt(document, offset, &style, &paragraph, CountUse::kNo);
    return static_cast<std::uint16_t>(paragraph);
}

bool IsParagraphStart(MemoryRef document, std::int64_t offset) {
    return ParagraphOf(document, offset).start == offset;
}

bool HasMarkedUnit(Document* doc, RunWalker* walker, const char16_t* text, std::int64_t blockBegin,
                   std::int64_t first, std::int64_t end) {
    const StyleCharInfoProc info = walker->style ? walker->style->procs.charInfo : nullptr;
    if (!info) return false;
    for (std::int64_t at = first; at < end; ++at) {
        if (info(doc, walker, text, blockBegin, end - blockBegin, at - blockBegin, kCharMarkedForCopy))
            return true;
    }
    return false;
}

std::vector<LinkRecord> LinksWithin(MemoryRef links, OffsetRange range) {
    std::vector<LinkRecord> within;
    const std::int64_t count = GetRecordCount(links);
    MemoryLock lock(links);
    const LinkRecord* records = lock.As<LinkRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].start >= range.start && records[i].end <= range.end &&
            records[i].start < records[i].end)
            within.push_back(records[i]);
    }
    return within;
}

bool UnderUndo(MemoryRef document) {
    MemoryLock lock(document);
    return (lock.As<Document>()->attributes2 & kAttr2UndoInProgress) != 0;
}

// The destination's id for the source's named style sourceId: the destination's named style
// with the same content, added when there is none; 0 when the source has no such named style.
// Named styles may look alike (elements that differ only in their paragraphs): the source's own
// id goes first, and a copy under undo keeps every id it was made with, so that pasted back it
// names the styles it came from.
std::int16_t NamedStyleInDestination(MemoryRef destination, MemoryRef source, std::int16_t sourceId) {
    StyleRecord named;
    if (!GetNamedStyle(source, sourceId, &named)) return 0;
    named.fontIndex = static_cast<std::int16_t>(ImportFont(destination, source, named.fontIndex));
    named.useCount = 0;
    if (UnderUndo(destination) && !GetNamedStyle(destination, sourceId, nullptr))
        return AddNamedStyleAs(destination, &named, sourceId);
    const std::int16_t found = FindNamedStyleAs(destination, &named, nullptr, sourceId);
    return found != 0 ? found : AddNamedStyleAs(destination, &named, sourceId);
}

}  // namespace

std::int64_t AddStyleFrom(MemoryRef destination, MemoryRef source, std::int64_t reason, StyleRecord* style) {
    // The named style id is the source's: the copy has to name the destination's equal style, or
    // it would take the looks of whatever named style the destination keeps under that id.
    const auto id = static_cast<std::int16_t>(style->namedStyleId);
    if (id != 0) {
        const std::int16_t mapped =
            NamedStyleInDestination(destination, source, static_cast<std::int16_t>(id < 0 ? -id : id));
        style->namedStyleId = id < 0 ? -mapped : mapped;
    }
    return AddStyle(destination, source, reason, style);
}

void CopyStyleRuns(MemoryRef source, MemoryRef destination, std::int64_t continuingStyle, std::int64_t reason,
                   OffsetRange sourceRange, OffsetRange destinationRange) {
    if (!source || !destination || sourceRange.end <= sourceRange.start) return;
    std::vector<FormatRun> runs = RunsOver(source, RunKind::kStyle, sourceRange);
    StyleMap map(source, destination, reason);
    const std::int64_t shift = destinationRange.start - sourceRange.start;
    for (FormatRun& run : runs) {
        run.recordIndex = map.Map(run.recordIndex);
        run.offset += shift;
    }
    MemoryLock lock(destination);
    Document* doc = lock.As<Document>();
    const std::int64_t length =
        std::min(sourceRange.end - sourceRange.start, doc->textLength - destinationRange.start);
    const OffsetRange span{destinationRange.start, destinationRange.start + length};
    const auto closing = continuingStyle >= 0 && continuingStyle < TableCount(doc->styles)
                             ? static_cast<std::uint16_t>(continuingStyle)
                             : kNoRecord;
    detail::SpliceRuns(doc, RunKind::kStyle, span, runs, closing);
    RunCustomTextProcs(doc, source, reason, span.start, length, 0, 0, 0, 0);
}

void CopyParagraphFormats(MemoryRef source, MemoryRef destination, OffsetRange sourceRange,
                          OffsetRange destinationRange, ParagraphCopy) {
    if (!source || !destination || sourceRange.end <= sourceRange.start) return;
    bool underUndo = false;
    {
        MemoryLock lock(source);
        underUndo = (lock.As<Document>()->attributes2 & kAttr2UndoInProgress) != 0;
    }
    const std::int64_t shift = destinationRange.start - sourceRange.start;
    std::vector<FormatRun> runs;
    std::int64_t spanEnd = destinationRange.start;
    ParagraphMap records(source, destination);
    // Each destination paragraph holding a copied paragraph end takes that source paragraph's
    // record; the paragraph holding a copied fragment keeps its own (unless under undo).
    auto give = [&](std::int64_t sourceOffset, const OffsetRange& target) {
        if (!runs.empty() && target.start <= runs.back().offset) return;
        FormatRun run;
        run.offset = target.start;
        run.recordIndex = records.Map(ParagraphIndexAt(source, sourceOffset));
        runs.push_back(run);
        spanEnd = target.end;
    };
    for (std::int64_t at = sourceRange.start; at < sourceRange.end;) {
        const OffsetRange paragraph = ParagraphOf(source, at);
        const std::int64_t pieceEnd =
            paragraph.end > at ? std::min(paragraph.end, sourceRange.end) : sourceRange.end;
        const OffsetRange target = ParagraphOf(destination, at + shift);
        if (underUndo || target.end <= pieceEnd + shift) give(at, target);
        at = pieceEnd;
    }
    if (underUndo && IsParagraphStart(source, sourceRange.end))
        give(sourceRange.end, ParagraphOf(destination, sourceRange.end + shift));
    if (runs.empty()) return;
    MemoryLock lock(destination);
    Document* doc = lock.As<Document>();
    const OffsetRange span{runs.front().offset, std::max(spanEnd, runs.back().offset + 1)};
    detail::SpliceRuns(doc, RunKind::kParagraph, span, runs, kNoRecord);
    InvalidateTextRange(doc, span.start, span.end);
}

void CopyLinks(MemoryRef sourceLinks, MemoryRef destinationLinks, OffsetRange sourceRange,
               OffsetRange destinationRange) {
    if (!sourceLinks || !destinationLinks) return;
    std::vector<LinkRecord> links = LinksWithin(sourceLinks, sourceRange);
    if (links.empty()) return;
    const std::int64_t shift = destinationRange.start - sourceRange.start;
    const std::uint64_t tag = GetMemoryTag(destinationLinks);
    for (LinkRecord& link : links) {
        link.start += shift;
        link.end += shift;
        if (link.nameRef) link.nameRef = DuplicateMemoryWithTag(link.nameRef, tag);
    }
    std::int64_t at = 0;
    {
        const std::int64_t count = GetRecordCount(destinationLinks);
        MemoryLock lock(destinationLinks);
        const LinkRecord* records = lock.As<LinkRecord>();
        // The end marker stays last.
        while (at < count - 1 && records[at].start < destinationRange.start) ++at;
    }
    auto* gap = static_cast<LinkRecord*>(
        InsertRecords(destinationLinks, at, static_cast<std::int64_t>(links.size())));
    std::copy(links.begin(), links.end(), gap);
    UnlockMemory(destinationLinks);
}

bool StyleAllowsCopy(Document* doc, RunWalker* walker, const char16_t* text, std::int64_t filterVerb,
                     std::int64_t blockBegin, std::int64_t first, std::int64_t end) {
    const unsigned leaveOut = FilterBits(filterVerb);
    const StyleRecord* style = walker ? walker->style : nullptr;
    if (leaveOut == 0 || !style) return true;
    if ((leaveOut & kLeaveOutHidden) && (doc->attributes & kAttrHideHidden) && style->Slot(kSlotHidden) != 0)
        return false;
    if ((leaveOut & kLeaveOutEmbedded) && style->charUnitsMinusOne == 1) return false;
    if ((leaveOut & kLeaveOutMarked) && HasMarkedUnit(doc, walker, text, blockBegin, first, end))
        return false;
    return true;
}

}  // namespace TextEngine
