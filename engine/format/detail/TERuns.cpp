#include "engine/format/detail/TERuns.h"

#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"

#include <algorithm>

namespace TextEngine {
namespace {

// Link targets are not shown in their styles while this attributes2 bit is set.
constexpr std::int64_t kAttr2IgnoreLinkTargets = 0x1000000;

Document* LockDocument(MemoryRef document) {
    return Lock<Document>(document);
}

template <class T>
T* LockIfAny(MemoryRef ref) {
    return ref ? Lock<T>(ref) : nullptr;
}

void UnlockIfAny(MemoryRef ref) {
    if (ref) UnlockMemory(ref);
}

std::int64_t CountIfAny(MemoryRef ref) {
    return ref ? GetRecordCount(ref) : 0;
}

// The link of a locked, offset-ordered list that holds offset, or null. The list ends with an end
// marker whose end lies beyond the text, so the search always finds a record.
LinkRecord* LinkAt(LinkRecord* links, std::int64_t count, std::int64_t offset) {
    if (links == nullptr || count <= 0) return nullptr;
    LinkRecord* found = std::partition_point(links, links + count,
                                             [offset](const LinkRecord& link) { return link.end <= offset; });
    if (found == links + count || found == links + count - 1) return nullptr;  // none, or the end marker
    return found->start <= offset ? found : nullptr;
}

// LinkAt over a list of count records: a list of the end marker alone holds no link.
LinkRecord* LinkOfList(void* links, std::int64_t count, std::int64_t offset) {
    return count > 1 ? LinkAt(static_cast<LinkRecord*>(links), count, offset) : nullptr;
}

void RefreshLinks(RunWalker* walker) {
    walker->linkStyle = walker->style ? walker->style->Slot(kSlotLinkStyle) : 0;
    const Document* doc = walker->doc;
    auto* target = LinkOfList(walker->linkTargets, CountIfAny(doc->linkTargets), walker->offset);
    auto* source = LinkOfList(walker->linkSources, CountIfAny(doc->linkSources), walker->offset);
    walker->currentTarget = target;
    walker->currentSource = source;
    if (target && !(walker->attributes2 & kAttr2IgnoreLinkTargets)) walker->linkStyle = target->currentStyle;
    if (source) walker->linkStyle = source->currentStyle;
}

void RefreshRecords(RunWalker* walker) {
    walker->style = walker->styleCount > 0
                        ? walker->styles + SafeRecordIndex(walker->styleRun->recordIndex, walker->styleCount)
                        : nullptr;
    if (walker->withParagraphs) {
        walker->paragraph = walker->paragraphCount > 0
                                ? walker->paragraphs + SafeRecordIndex(walker->paragraphRun->recordIndex,
                                                                       walker->paragraphCount)
                                : nullptr;
    }
    const std::int64_t fontIndex = walker->style ? walker->style->fontIndex : 0;
    if (fontIndex != walker->lastFontIndex) {
        walker->font =
            walker->fontCount > 0 ? walker->fonts + SafeRecordIndex(fontIndex, walker->fontCount) : nullptr;
        walker->lastFontIndex = fontIndex;
    }
    RefreshLinks(walker);
}

// One list as a walker steps over it: the locked records, their count and how to read starts.
struct WalkedList {
    FormatRun* runs;
    std::int64_t count;
    const RunStarts& starts;
    // The start of run i: its record's offset and its chunk's base.
    std::int64_t Start(std::int64_t i) const {
        if (!starts.bases) return runs[i].offset;
        const std::int64_t chunk = i >> starts.shift;
        return runs[i].offset + (chunk < starts.baseCount ? starts.bases[chunk] : 0);
    }
};

// SearchRuns over the starts.
std::int64_t SearchStarts(const WalkedList& list, std::int64_t offset) {
    if (!list.starts.bases) return SearchRuns(list.runs, list.count, offset);
    return SearchRunStarts(list.count, offset, [&](std::int64_t i) { return list.Start(i); });
}

// Runs a move walks past before it searches instead: a walker mostly moves to a neighbouring
// run, but one opened at the text's start and moved far (the paragraph and word searches do) would
// otherwise walk every run in between, at every call.
constexpr int kWalkedRuns = 8;

// Walks run i towards the run in force at offset for at most kWalkedRuns runs (last is the last
// real run); answers whether it got there.
bool WalkNear(const WalkedList& list, std::int64_t last, std::int64_t offset, std::int64_t* i) {
    for (int steps = 0; steps < kWalkedRuns; ++steps) {
        if (*i < last && list.Start(*i + 1) <= offset) {
            ++*i;
        } else if (*i > 0 && list.Start(*i) > offset) {
            --*i;
        } else {
            return true;
        }
    }
    return false;
}

// The pair of runs and their starts a walker holds for one list.
struct WalkerPair {
    FormatRun** current;
    FormatRun** next;
    std::int64_t* currentStart;
    std::int64_t* nextStart;
};

// The walker's pair becomes run i and the run after it; start is run i's.
void SetPair(const WalkedList& list, std::int64_t i, std::int64_t start, const WalkerPair& pair) {
    const std::int64_t next = list.count >= 2 ? i + 1 : i;
    *pair.current = list.runs + i;
    *pair.next = list.runs + next;
    *pair.currentStart = start;
    *pair.nextStart = list.count > 0 ? list.Start(next) : 0;
}

// Steps a run pointer pair to the run in force at offset (the later of equal starts, never the
// sentinel). A far move starts from the binary search; the walk after it settles equal starts as
// a walk from anywhere would.
void StepRuns(const WalkedList& list, std::int64_t offset, const WalkerPair& pair) {
    const std::int64_t last = std::max<std::int64_t>(list.count - 2, 0);
    const std::int64_t was = *pair.current - list.runs;
    // The next most common: on into the run after it.
    if (was < last && *pair.nextStart <= offset && *pair.next == *pair.current + 1) {
        const std::int64_t afterNext = list.Start(was + 2);
        if (offset < afterNext) {
            *pair.current = *pair.next;
            *pair.currentStart = *pair.nextStart;
            ++*pair.next;
            *pair.nextStart = afterNext;
            return;
        }
    }
    std::int64_t i = was;
    if (!WalkNear(list, last, offset, &i)) i = offset > 0 ? SearchStarts(list, offset) : 0;
    while (i < last && list.Start(i + 1) <= offset) ++i;
    while (i > 0 && list.Start(i) > offset) --i;
    SetPair(list, i, i == *pair.next - list.runs ? *pair.nextStart : list.Start(i), pair);
}

void PlaceRuns(const WalkedList& list, std::int64_t offset, const WalkerPair& pair) {
    const std::int64_t i = SearchStarts(list, offset);
    SetPair(list, i, list.count > 0 ? list.Start(i) : 0, pair);
}

WalkerPair StylePair(RunWalker* walker) {
    return {&walker->styleRun, &walker->nextStyleRun, &walker->styleRunStart, &walker->nextStyleRunStart};
}

WalkerPair ParagraphPair(RunWalker* walker) {
    return {&walker->paragraphRun, &walker->nextParagraphRun, &walker->paragraphRunStart,
            &walker->nextParagraphRunStart};
}

// How to read a list's starts from its bases (locked with the walker's tables).
RunStarts StartsOf(MemoryRef bases, std::int64_t runCount) {
    RunStarts starts;
    if (!bases || GetRecordCount(bases) < 2 || runCount == 0) return starts;
    const auto* records = static_cast<const std::int64_t*>(FirstRecordPointer(bases));
    starts.shift = ChunkShift(records[0]);
    starts.bases = records + 1;
    starts.baseCount = GetRecordCount(bases) - 1;
    return starts;
}

void LockWalkerTables(Document* doc, WalkerParagraphs paragraphs) {
    LockIfAny<FormatRun>(doc->styleRuns);
    LockIfAny<std::int64_t>(doc->styleRunBases);
    LockIfAny<StyleRecord>(doc->styles);
    LockIfAny<FontRecord>(doc->fonts);
    LockIfAny<LinkRecord>(doc->linkSources);
    LockIfAny<LinkRecord>(doc->linkTargets);
    if (paragraphs == WalkerParagraphs::kWith) {
        LockIfAny<FormatRun>(doc->paragraphRuns);
        LockIfAny<std::int64_t>(doc->paragraphRunBases);
        LockIfAny<ParagraphRecord>(doc->paragraphs);
    }
}

void UnlockWalkerTables(Document* doc, WalkerParagraphs paragraphs) {
    UnlockIfAny(doc->styleRuns);
    UnlockIfAny(doc->styleRunBases);
    UnlockIfAny(doc->styles);
    UnlockIfAny(doc->fonts);
    UnlockIfAny(doc->linkSources);
    UnlockIfAny(doc->linkTargets);
    if (paragraphs == WalkerParagraphs::kWith) {
        UnlockIfAny(doc->paragraphRuns);
        UnlockIfAny(doc->paragraphRunBases);
        UnlockIfAny(doc->paragraphs);
    }
}

// The walker's fields over the tables locked by LockWalkerTables (GetRecordPointer does not lock
// again).
void FillWalker(RunWalker* walker, Document* doc, WalkerParagraphs paragraphs) {
    *walker = RunWalker{};
    walker->doc = doc;
    walker->withParagraphs = paragraphs == WalkerParagraphs::kWith;
    walker->styles = static_cast<StyleRecord*>(GetRecordPointer(doc->styles, 0, false));
    walker->fonts = static_cast<FontRecord*>(GetRecordPointer(doc->fonts, 0, false));
    walker->linkSources = doc->linkSources ? GetRecordPointer(doc->linkSources, 0, false) : nullptr;
    walker->linkTargets = doc->linkTargets ? GetRecordPointer(doc->linkTargets, 0, false) : nullptr;
    walker->styleCount = GetRecordCount(doc->styles);
    walker->fontCount = GetRecordCount(doc->fonts);
    walker->styleRunCount = GetRecordCount(doc->styleRuns);
    walker->styleRun = static_cast<FormatRun*>(GetRecordPointer(doc->styleRuns, 0, false));
    if (walker->withParagraphs) {
        walker->paragraphs = static_cast<ParagraphRecord*>(GetRecordPointer(doc->paragraphs, 0, false));
        walker->paragraphCount = GetRecordCount(doc->paragraphs);
        walker->paragraphRunCount = GetRecordCount(doc->paragraphRuns);
        walker->paragraphRun = static_cast<FormatRun*>(GetRecordPointer(doc->paragraphRuns, 0, false));
    }
    walker->textLength = doc->textLength;
    walker->attributes2 = doc->attributes2;
    walker->styleStarts = StartsOf(doc->styleRunBases, walker->styleRunCount);
    if (walker->withParagraphs)
        walker->paragraphStarts = StartsOf(doc->paragraphRunBases, walker->paragraphRunCount);
}

WalkedList StyleListOf(const RunWalker* walker) {
    return {static_cast<FormatRun*>(FirstRecordPointer(walker->doc->styleRuns)), walker->styleRunCount,
            walker->styleStarts};
}

WalkedList ParagraphListOf(const RunWalker* walker) {
    return {static_cast<FormatRun*>(FirstRecordPointer(walker->doc->paragraphRuns)),
            walker->paragraphRunCount, walker->paragraphStarts};
}

bool MoveToRunStart(RunWalker* walker, std::int64_t nextStart) {
    if (nextStart > walker->textLength) return false;
    MoveRunWalker(walker, nextStart);
    return true;
}

bool MoveBeforeRun(RunWalker* walker, std::int64_t start) {
    if (start <= 0 || start > walker->offset) return false;
    MoveRunWalker(walker, start - 1);
    return true;
}

}  // namespace

std::int64_t SearchRuns(const FormatRun* runs, std::int64_t count, std::int64_t offset) {
    return SearchRunStarts(count, offset, [&](std::int64_t i) { return runs[i].offset; });
}

FormatRun FindRun(Document* doc, RunKind kind, std::int64_t offset, std::int64_t* outIndex) {
    const RunList list(doc, kind);
    const std::int64_t index = list.Find(offset);
    if (outIndex) *outIndex = index;
    return list.Get(index);
}

std::int64_t RunStart(Document* doc, RunKind kind, std::int64_t index) {
    return RunList(doc, kind).Start(index);
}

FormatRun FindStyleRun(MemoryRef document, std::int64_t offset, std::int64_t* outIndex) {
    MemoryLock lock(document);
    return FindRun(lock.As<Document>(), RunKind::kStyle, offset, outIndex);
}

FormatRun FindParagraphRun(MemoryRef document, std::int64_t offset, std::int64_t* outIndex) {
    MemoryLock lock(document);
    return FindRun(lock.As<Document>(), RunKind::kParagraph, offset, outIndex);
}

namespace {

template <class T>
T* RecordAt(Document* doc, RunKind kind, MemoryRef table, std::int64_t offset) {
    const std::uint16_t index = FindRun(doc, kind, offset, nullptr).recordIndex;
    auto* records = Lock<T>(table);
    return records + SafeRecordIndex(index, GetRecordCount(table));
}

std::int64_t IndexAt(Document* doc, RunKind kind, std::int64_t offset, std::int64_t tableCount) {
    return SafeRecordIndex(FindRun(doc, kind, offset, nullptr).recordIndex, tableCount);
}

}  // namespace

StyleRecord* StyleAt(MemoryRef document, std::int64_t offset) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return RecordAt<StyleRecord>(doc, RunKind::kStyle, doc->styles, offset);
}

ParagraphRecord* ParagraphAt(MemoryRef document, std::int64_t offset) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    return RecordAt<ParagraphRecord>(doc, RunKind::kParagraph, doc->paragraphs, offset);
}

void FormatsAt(MemoryRef document, std::int64_t offset, std::int64_t* outStyle, std::int64_t* outParagraph,
               CountUse countUse) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t style = IndexAt(doc, RunKind::kStyle, offset, GetRecordCount(doc->styles));
    if (outStyle) *outStyle = style;
    if (countUse == CountUse::kYes) ChangeRunUse(doc, RunKind::kStyle, kNoRecord, style);
    if (outParagraph == nullptr) return;
    *outParagraph = IndexAt(doc, RunKind::kParagraph, offset, GetRecordCount(doc->paragraphs));
    if (countUse == CountUse::kYes) ChangeRunUse(doc, RunKind::kParagraph, kNoRecord, *outParagraph);
}

bool FindStyleByNamedId(MemoryRef document, std::int64_t namedId, std::int64_t* outIndex) {
    if (static_cast<std::int16_t>(namedId) == 0) return false;
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    MemoryLock styles(doc->styles);
    const auto* records = styles.As<StyleRecord>();
    const std::int64_t count = GetRecordCount(doc->styles);
    for (std::int64_t i = 0; i < count; ++i) {
        if (static_cast<std::int16_t>(records[i].namedStyleId) == static_cast<std::int16_t>(namedId)) {
            if (outIndex) *outIndex = i;
            return true;
        }
    }
    return false;
}

void OpenRunWalker(MemoryRef document, std::int64_t offset, RunWalker* walker, WalkerParagraphs paragraphs) {
    Document* doc = LockDocument(document);
    if (walker == nullptr) {
        UnlockWalkerTables(doc, paragraphs);
        UnlockMemory(document);  // the open's lock
        UnlockMemory(document);  // this call's
        return;
    }
    LockWalkerTables(doc, paragraphs);
    FillWalker(walker, doc, paragraphs);
    walker->offset = std::max<std::int64_t>(offset, 0);
    PlaceRuns(StyleListOf(walker), walker->offset, StylePair(walker));
    if (walker->withParagraphs) PlaceRuns(ParagraphListOf(walker), walker->offset, ParagraphPair(walker));
    RefreshRecords(walker);
}

void CloseRunWalker(RunWalker* walker) {
    if (walker == nullptr || walker->doc == nullptr) return;
    OpenRunWalker(walker->doc->self, 0, nullptr,
                  walker->withParagraphs ? WalkerParagraphs::kWith : WalkerParagraphs::kWithout);
    walker->doc = nullptr;
}

bool MoveRunWalker(RunWalker* walker, std::int64_t offset) {
    const StyleRecord* oldStyle = walker->style;
    const ParagraphRecord* oldParagraph = walker->paragraph;
    const void* oldSource = walker->currentSource;
    const void* oldTarget = walker->currentTarget;
    const std::int64_t oldLinkStyle = walker->linkStyle;
    walker->offset = std::max<std::int64_t>(offset, 0);
    // A move inside the runs the walker stands in leaves them (the later of equal starts excepted).
    if (walker->offset < walker->styleRunStart || walker->offset >= walker->nextStyleRunStart)
        StepRuns(StyleListOf(walker), walker->offset, StylePair(walker));
    if (walker->withParagraphs &&
        (walker->offset < walker->paragraphRunStart || walker->offset >= walker->nextParagraphRunStart))
        StepRuns(ParagraphListOf(walker), walker->offset, ParagraphPair(walker));
    RefreshRecords(walker);
    return walker->style != oldStyle || walker->paragraph != oldParagraph ||
           walker->currentSource != oldSource || walker->currentTarget != oldTarget ||
           walker->linkStyle != oldLinkStyle;
}

bool StepRunWalker(RunWalker* walker, std::int64_t delta) {
    return MoveRunWalker(walker, walker->offset + delta);
}

bool NextStyleRun(RunWalker* walker) {
    return MoveToRunStart(walker, walker->nextStyleRunStart);
}

bool PreviousStyleRun(RunWalker* walker) {
    return MoveBeforeRun(walker, walker->styleRunStart);
}

bool NextParagraphRun(RunWalker* walker) {
    return walker->withParagraphs && MoveToRunStart(walker, walker->nextParagraphRunStart);
}

bool PreviousParagraphRun(RunWalker* walker) {
    return walker->withParagraphs && MoveBeforeRun(walker, walker->paragraphRunStart);
}

void ForEachStyleRun(MemoryRef document, const StyleRunVisit& visit) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    if (doc->styles == nullptr || GetRecordCount(doc->styles) == 0) return;
    const RunList runs(doc, RunKind::kStyle);
    MemoryLock styles(doc->styles);
    const StyleRecord* records = styles.As<StyleRecord>();
    const std::int64_t styleCount = GetRecordCount(doc->styles);
    // The last run is the sentinel: it only ends the run before it.
    for (std::int64_t i = 0; i + 1 < runs.Count(); ++i) {
        const std::int64_t start = runs.Start(i);
        const std::int64_t end = std::min(runs.Start(i + 1), doc->textLength);
        if (end > start) visit(records[SafeRecordIndex(runs.RecordIndex(i), styleCount)], start, end);
    }
}

}  // namespace TextEngine
