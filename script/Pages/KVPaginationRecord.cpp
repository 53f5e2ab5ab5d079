#include "script/Pages/KVPaginationRecord.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <utility>

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/layout/TELineQueries.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

namespace {

// The record is a list of 64-bit values: this mark and the format, then the fields in order.
constexpr std::int64_t kRecordMark = 0x4B5650520003;  // "KVPR", format 3
constexpr std::int16_t kGrowBy = 64;

// Counts the values a record takes, then stores them.
class CountingSink {
public:
    void Put(std::int64_t) { ++mCount; }
    std::int64_t Count() const { return mCount; }

private:
    std::int64_t mCount = 0;
};

class StoringSink {
public:
    explicit StoringSink(std::int64_t* values) : mAt(values) {}
    void Put(std::int64_t value) { *mAt++ = value; }

private:
    std::int64_t* mAt;
};

template <typename Sink, typename T>
void PutList(Sink& out, const std::vector<T>& list) {
    out.Put(static_cast<std::int64_t>(list.size()));
    for (const T value : list) out.Put(static_cast<std::int64_t>(value));
}

std::uint64_t Mix(std::uint64_t digest, std::int64_t value) {
    // One multiply-xorshift step per value: a digest to compare, not to keep secret.
    digest = (digest ^ static_cast<std::uint64_t>(value)) * 0x9E3779B97F4A7C15ull;
    return digest ^ (digest >> 29);
}

// Calls visit(start, container, top, first) for each line of the block whose start is below
// limit; first tells whether the line begins a paragraph.
template <typename Visit>
void VisitLines(const TextBlock& block, std::int64_t limit, Visit visit) {
    const BlockLineView lines(block);
    for (std::int64_t k = 0; k < lines.Count(); k = lines.NextLine(k)) {
        const LineInfo line = lines.Info(k);
        const std::int64_t start = line.start - block.begin;
        if (start >= limit) return;
        visit(start, line.page, line.rect.top, (line.flags & kLineFirstOfParagraph) != 0);
    }
}

std::uint64_t MixLine(std::uint64_t digest, std::int64_t start, std::int64_t container, std::int64_t top,
                      bool first) {
    return Mix(Mix(Mix(Mix(digest, start), container), top), first ? 1 : 0);
}

// Where the record's offsets (from the block's begin; negative and kNone stand for none) stand
// after an edit that built the lines from old offset from up to old offset to again and moved
// the text from to on by delta: before from as they were, from to on delta further, and among
// the rebuilt lines a line start to where that line starts now. Any other offset among the
// rebuilt lines has no place and is refused.
class EditedOffsets {
public:
    EditedOffsets(const std::vector<std::int64_t>& oldStarts, std::vector<std::int64_t> newStarts,
                  std::size_t rebuiltFrom, std::size_t rebuiltTo, std::int64_t delta)
        : mOldStarts(oldStarts),
          mNewStarts(std::move(newStarts)),
          mRebuiltFrom(rebuiltFrom),
          mRebuiltTo(rebuiltTo),
          mFrom(oldStarts[rebuiltFrom]),
          mTo(oldStarts[rebuiltTo]),
          mDelta(delta) {}

    std::int64_t From() const { return mFrom; }
    std::int64_t To() const { return mTo; }
    // Whether offset lies among the rebuilt lines, their first start left out.
    bool Inside(std::int64_t offset) const { return offset > mFrom && offset < mTo; }
    bool Map(std::int64_t& offset) const {
        if (offset < 0 || offset == KVPaginationStep::kNone || offset < mFrom) return true;
        if (offset >= mTo) {
            offset += mDelta;
            return true;
        }
        const auto first = mOldStarts.begin() + static_cast<std::ptrdiff_t>(mRebuiltFrom);
        const auto last = mOldStarts.begin() + static_cast<std::ptrdiff_t>(mRebuiltTo);
        const auto line = std::lower_bound(first, last, offset);
        if (line == last || *line != offset) return false;
        offset = mNewStarts[static_cast<std::size_t>(line - mOldStarts.begin())];
        return true;
    }
    template <typename T>
    bool MapAll(std::vector<T>& offsets) const {
        for (T& value : offsets) {
            std::int64_t offset = value;
            if (!Map(offset)) return false;
            value = static_cast<T>(offset);
        }
        return true;
    }

private:
    const std::vector<std::int64_t>& mOldStarts;
    std::vector<std::int64_t> mNewStarts;
    std::size_t mRebuiltFrom;
    std::size_t mRebuiltTo;
    std::int64_t mFrom;
    std::int64_t mTo;
    std::int64_t mDelta;
};

template <typename T>
bool AnyInside(const std::vector<T>& offsets, const EditedOffsets& edited) {
    return std::any_of(offsets.begin(), offsets.end(), [&](T offset) { return edited.Inside(offset); });
}

// Whether the step would read and do again what it did over the edited text: it read none of the
// rebuilt characters; and when its window holds a line of the rebuilt paragraphs
// [paragraphsFrom, paragraphsTo), no line before the rebuilt ones ended was placed or broke again
// from this step on (touchedFrom, the lowest of this and later steps), and those paragraphs give
// the types and page-break answers it read. No forced break or split of its may fall among the
// rebuilt lines.
bool StepStands(const KVPaginationStep& step, std::int64_t touchedFrom, const EditedOffsets& edited,
                std::int64_t paragraphsFrom, std::int64_t paragraphsTo, std::int64_t begin,
                const KVPaginationReads& reads) {
    if (step.textFrom != KVPaginationStep::kNone && step.textTo > edited.From() &&
        step.textFrom < edited.To())
        return false;
    if (AnyInside(step.forced, edited) || AnyInside(step.splits, edited) ||
        (step.splitPending && edited.Inside(step.splitOffset)))
        return false;
    const bool windowOverEdit = step.windowFrom != KVPaginationStep::kNone &&
                                step.windowFrom < paragraphsTo &&
                                (step.readTo == KVPaginationStep::kNone || step.readTo >= paragraphsFrom);
    if (!windowOverEdit) return true;
    // A step that read only lines starting before the first rebuilt one read nothing the edit
    // changed, whatever lines it or a later step placed or broke again since: a pass taken up
    // after the edit keeps such a step as it is too.
    const bool readBefore = step.readTo != KVPaginationStep::kNone && step.readTo < edited.From();
    if (!readBefore && touchedFrom < edited.To()) return false;
    const auto edits = [&](std::int64_t offset) { return offset >= paragraphsFrom && offset < paragraphsTo; };
    for (std::size_t i = 0; i < step.typedLines.size(); ++i) {
        std::int64_t line = step.typedLines[i];
        if (!edits(line)) continue;
        if (!edited.Map(line) || !reads.typeAt || reads.typeAt(begin + line) != step.types[i]) return false;
    }
    std::int64_t boundary = step.boundary;
    if (boundary >= 0 && edits(boundary) &&
        (!edited.Map(boundary) || !reads.breakBeforeAt ||
         reads.breakBeforeAt(begin + boundary) != step.breakBefore))
        return false;
    return true;
}

bool MapStep(KVPaginationStep& step, const EditedOffsets& edited) {
    return edited.Map(step.fill) && edited.Map(step.examined) && edited.Map(step.splitOffset) &&
           edited.Map(step.readTo) && edited.Map(step.touchedFrom) && edited.Map(step.windowFrom) &&
           edited.Map(step.textFrom) && edited.Map(step.textTo) && edited.Map(step.boundary) &&
           edited.MapAll(step.forced) && edited.MapAll(step.splits) && edited.MapAll(step.typedLines);
}

constexpr std::uint64_t kDigestStart = 0xCBF29CE484222325ull;

// Reads the values in order; a record cut short reads as damaged.
class Reader {
public:
    Reader(const std::int64_t* values, std::int64_t count) : mValues(values), mCount(count) {}
    bool Good() const { return mGood; }
    std::int64_t Left() const { return mCount - mAt; }
    std::int64_t Get() {
        if (mAt >= mCount) {
            mGood = false;
            return 0;
        }
        return mValues[mAt++];
    }
    template <typename T>
    std::vector<T> GetList() {
        const std::int64_t size = Get();
        std::vector<T> list;
        if (size < 0 || size > Left()) {
            mGood = false;
            return list;
        }
        list.reserve(static_cast<std::size_t>(size));
        for (std::int64_t i = 0; i < size; ++i) list.push_back(static_cast<T>(Get()));
        return list;
    }

private:
    const std::int64_t* mValues;
    std::int64_t mCount;
    std::int64_t mAt = 0;
    bool mGood = true;
};

}  // namespace

std::vector<KVPaginationRecord::Line> KVPaginationRecord::LinesOf(const TextBlock& block) {
    std::vector<Line> lines;
    VisitLines(block, INT64_MAX,
               [&lines](std::int64_t start, std::int64_t container, std::int64_t top, bool) {
                   lines.push_back({start, container, top});
               });
    return lines;
}

void KVPaginationRecord::KeepLinesOf(const TextBlock& block) {
    lineStarts.clear();
    lineDigests.clear();
    std::uint64_t digest = kDigestStart;
    VisitLines(block, INT64_MAX,
               [&](std::int64_t start, std::int64_t container, std::int64_t top, bool first) {
                   digest = MixLine(digest, start, container, top, first);
                   lineStarts.push_back(start);
                   lineDigests.push_back(digest);
               });
}

std::optional<KVPaginationRecord> KVPaginationRecord::Read(const TextBlock& block) {
    if (!block.extra || GetRecordSize(block.extra) != static_cast<std::int16_t>(sizeof(std::int64_t)))
        return std::nullopt;
    MemoryLock lock(block.extra);
    Reader in(lock.As<std::int64_t>(), GetRecordCount(block.extra));
    if (in.Get() != kRecordMark) return std::nullopt;
    KVPaginationRecord record;
    record.sentences = in.Get() != 0;
    const std::int64_t steps = in.Get();
    for (std::int64_t i = 0; i < steps && in.Good(); ++i) {
        KVPaginationStep step;
        step.fill = in.Get();
        step.examined = in.Get();
        step.splitPending = in.Get() != 0;
        step.splitOffset = in.Get();
        step.readTo = in.Get();
        step.touchedFrom = in.Get();
        step.windowFrom = in.Get();
        step.textFrom = in.Get();
        step.textTo = in.Get();
        step.boundary = in.Get();
        step.breakBefore = in.Get() != 0;
        step.forced = in.GetList<std::int32_t>();
        step.splits = in.GetList<std::int32_t>();
        step.typedLines = in.GetList<std::int32_t>();
        step.types = in.GetList<KVElementTypeID>();
        if (step.typedLines.size() != step.types.size()) return std::nullopt;
        record.steps.push_back(std::move(step));
    }
    record.splits = in.GetList<std::int32_t>();
    record.lineStarts = in.GetList<std::int64_t>();
    record.lineDigests = in.GetList<std::uint64_t>();
    if (record.lineStarts.size() != record.lineDigests.size()) return std::nullopt;
    record.lockedStarts = in.GetList<std::int64_t>();
    if (!in.Good()) return std::nullopt;
    return record;
}

template <typename Sink>
void KVPaginationRecord::WriteTo(Sink& out) const {
    out.Put(kRecordMark);
    out.Put(sentences ? 1 : 0);
    out.Put(static_cast<std::int64_t>(steps.size()));
    for (const KVPaginationStep& step : steps) {
        out.Put(step.fill);
        out.Put(step.examined);
        out.Put(step.splitPending ? 1 : 0);
        out.Put(step.splitOffset);
        out.Put(step.readTo);
        out.Put(step.touchedFrom);
        out.Put(step.windowFrom);
        out.Put(step.textFrom);
        out.Put(step.textTo);
        out.Put(step.boundary);
        out.Put(step.breakBefore ? 1 : 0);
        PutList(out, step.forced);
        PutList(out, step.splits);
        PutList(out, step.typedLines);
        PutList(out, step.types);
    }
    PutList(out, splits);
    PutList(out, lineStarts);
    PutList(out, lineDigests);
    PutList(out, lockedStarts);
}

void KVPaginationRecord::Write(Document* doc, TextBlock& block) const {
    CountingSink counting;
    WriteTo(counting);
    const std::int64_t count = counting.Count();
    if (!block.extra || GetRecordSize(block.extra) != static_cast<std::int16_t>(sizeof(std::int64_t))) {
        DisposeMemoryIfAny(block.extra);
        block.extra =
            NewTaggedMemory(doc->globals->memory, sizeof(std::int64_t), count, kGrowBy, doc->memoryTag);
    } else {
        SetRecordCount(block.extra, count);
    }
    MemoryLock lock(block.extra);
    StoringSink storing(lock.As<std::int64_t>());
    WriteTo(storing);
}

std::size_t KVPaginationRecord::FirstStepReading(std::int64_t offset) const {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].readTo >= offset) return i;
    }
    return steps.size();
}

std::int64_t KVPaginationRecord::TouchedFrom(std::size_t index) const {
    std::int64_t touched = KVPaginationStep::kNone;
    for (std::size_t i = index; i < steps.size(); ++i) touched = std::min(touched, steps[i].touchedFrom);
    return touched;
}

bool KVPaginationRecord::LinesStartAsKept(const TextBlock& block) const {
    std::size_t lines = 0;
    bool same = true;
    VisitLines(block, LLONG_MAX, [&](std::int64_t start, std::int64_t, std::int64_t, bool) {
        same = same && lines < lineStarts.size() && lineStarts[lines] == start;
        ++lines;
    });
    return same && lines == lineStarts.size();
}

bool KVPaginationRecord::LinesStandBefore(const TextBlock& block, std::int64_t offset) const {
    std::size_t lines = 0;
    std::uint64_t digest = kDigestStart;
    VisitLines(block, offset, [&](std::int64_t start, std::int64_t container, std::int64_t top, bool first) {
        digest = MixLine(digest, start, container, top, first);
        ++lines;
    });
    // As many lines before offset as the pass left there, and the same ones.
    const auto kept = static_cast<std::size_t>(
        std::lower_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
    return lines == kept && (lines == 0 || lineDigests[lines - 1] == digest);
}

bool KVPaginationRecord::FollowLocalEdit(const TextBlock& block, std::int64_t from, std::int64_t to,
                                         const KVPaginationReads& reads) {
    struct Placed {
        std::int64_t start;
        bool first;
    };
    std::vector<Placed> now;
    std::uint64_t digest = kDigestStart;
    bool same = true;
    std::optional<std::int64_t> delta;
    std::size_t rebuiltFrom = lineStarts.size();
    std::size_t rebuiltTo = 0;
    VisitLines(block, INT64_MAX,
               [&](std::int64_t start, std::int64_t container, std::int64_t top, bool first) {
                   const std::size_t i = now.size();
                   now.push_back({start, first});
                   if (!same || i >= lineStarts.size()) {
                       same = false;
                       return;
                   }
                   const std::int64_t old = lineStarts[i];
                   if (start < from) {
                       same = start == old;
                   } else if (start >= to) {
                       same = !delta || *delta == start - old;
                       delta = start - old;
                   } else {
                       rebuiltFrom = std::min(rebuiltFrom, i);
                       rebuiltTo = i + 1;
                   }
                   // The line where it stood before, at the start it had then.
                   digest = MixLine(digest, old, container, top, first);
                   same = same && digest == lineDigests[i];
               });
    if (!same || now.size() != lineStarts.size() || !delta || rebuiltFrom >= rebuiltTo ||
        rebuiltTo >= now.size())
        return false;
    // The paragraphs the rebuilt lines belong to, in the record's offsets.
    std::size_t first = rebuiltFrom;
    while (first > 0 && !now[first].first) --first;
    std::size_t after = rebuiltTo;
    while (after < now.size() && !now[after].first) ++after;
    const std::int64_t paragraphsFrom = lineStarts[first];
    const std::int64_t paragraphsTo = after < now.size() ? lineStarts[after] : KVPaginationStep::kNone;
    std::vector<std::int64_t> newStarts;
    newStarts.reserve(now.size());
    for (const Placed& line : now) newStarts.push_back(line.start);
    const EditedOffsets edited(lineStarts, std::move(newStarts), rebuiltFrom, rebuiltTo, *delta);
    if (AnyInside(splits, edited)) return false;
    std::int64_t touched = KVPaginationStep::kNone;
    for (std::size_t i = steps.size(); i-- > 0;) {
        touched = std::min(touched, steps[i].touchedFrom);
        if (!StepStands(steps[i], touched, edited, paragraphsFrom, paragraphsTo, block.begin, reads))
            return false;
    }
    std::vector<KVPaginationStep> moved = steps;
    std::vector<std::int32_t> movedSplits = splits;
    for (KVPaginationStep& step : moved) {
        if (!MapStep(step, edited)) return false;
    }
    if (!edited.MapAll(movedSplits)) return false;
    steps = std::move(moved);
    splits = std::move(movedSplits);
    KeepLinesOf(block);
    return true;
}
