#include "script/Pages/KVPaginationRecord.h"

#include <algorithm>

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/text/TETextBlock.h"

using namespace TextEngine;

namespace {

// The record is a list of 64-bit values: this mark and the format, then the fields in order.
constexpr std::int64_t kRecordMark = 0x4B5650520001;  // "KVPR", format 1
constexpr std::int16_t kGrowBy = 64;

class Writer {
public:
    void Put(std::int64_t value) { mValues.push_back(value); }
    template <typename T>
    void PutList(const std::vector<T>& list) {
        Put(static_cast<std::int64_t>(list.size()));
        for (const T value : list) Put(value);
    }
    const std::vector<std::int64_t>& Values() const { return mValues; }

private:
    std::vector<std::int64_t> mValues;
};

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
    if (!block.lines) return lines;
    const std::int64_t count = GetRecordCount(block.lines);
    MemoryLock lock(block.lines);
    const LineRecord* records = lock.As<LineRecord>();
    for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) {
        if (records[i].flags & kLineFirstSegment)
            lines.push_back({records[i].offset, records[i].container, records[i].rect.top});
    }
    return lines;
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
        step.forced = in.GetList<std::int32_t>();
        step.splits = in.GetList<std::int32_t>();
        record.steps.push_back(std::move(step));
    }
    record.splits = in.GetList<std::int32_t>();
    const std::int64_t lines = in.Get();
    if (lines < 0 || lines > in.Left() / 3) return std::nullopt;
    record.lines.resize(static_cast<std::size_t>(lines));
    for (Line& line : record.lines) {
        line.offset = in.Get();
        line.container = in.Get();
        line.top = in.Get();
    }
    record.lockedStarts = in.GetList<std::int64_t>();
    if (!in.Good()) return std::nullopt;
    return record;
}

void KVPaginationRecord::Write(Document* doc, TextBlock& block) const {
    Writer out;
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
        out.PutList(step.forced);
        out.PutList(step.splits);
    }
    out.PutList(splits);
    out.Put(static_cast<std::int64_t>(lines.size()));
    for (const Line& line : lines) {
        out.Put(line.offset);
        out.Put(line.container);
        out.Put(line.top);
    }
    out.PutList(lockedStarts);
    const std::vector<std::int64_t>& values = out.Values();
    const auto count = static_cast<std::int64_t>(values.size());
    if (!block.extra || GetRecordSize(block.extra) != static_cast<std::int16_t>(sizeof(std::int64_t))) {
        DisposeMemoryIfAny(block.extra);
        block.extra =
            NewTaggedMemory(doc->globals->memory, sizeof(std::int64_t), count, kGrowBy, doc->memoryTag);
    } else {
        SetRecordCount(block.extra, count);
    }
    MemoryLock lock(block.extra);
    std::copy(values.begin(), values.end(), lock.As<std::int64_t>());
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

bool KVPaginationRecord::LinesStandBefore(const std::vector<Line>& now, std::int64_t offset) const {
    const auto before = [offset](const Line& line) { return line.offset < offset; };
    const auto kept = std::find_if_not(lines.begin(), lines.end(), before);
    const auto current = std::find_if_not(now.begin(), now.end(), before);
    return std::equal(lines.begin(), kept, now.begin(), current);
}
