// Reading the structures several keys share: runs, rectangles, line records, block records,
// names and the 64-bit fields that one old version stored as blocks.

#include "engine/core/TEFailure.h"
#include "engine/format/detail/TERuns.h"
#include "engine/format/detail/TEStyleHelpers.h"
#include "engine/stream/TEReadDocument.h"
#include "engine/stream/detail/TEStreamFields.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace TextEngine {
namespace {

constexpr std::int64_t kBlockLongVersion = 65547;

// There is no document at hand here, so the memory globals for the failure come from the stream's
// own buffer.
[[noreturn]] void Damaged(ItemStream* stream) {
    RaiseFailure(GetMemoryGlobals(stream->buffer), kNotEngineStream, nullptr);
}

}  // namespace

void ReadRuns(ItemStream* stream, MemoryRef runs, std::int64_t count, std::int64_t textLimit) {
    // A run list always has its first run at 0 and the closing run.
    if (count < 1) Damaged(stream);
    RequireItemCount(stream, count, 2);
    // Runs are gathered and checked in a local first; on damage the caller's list keeps what it
    // had.
    std::vector<FormatRun> read(static_cast<std::size_t>(count));
    std::int64_t previous = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        FormatRun& run = read[static_cast<std::size_t>(i)];
        ReadFields(stream, FormatRunFields(), run, FieldContext{});
        // With a limit of 12 the offsets 0, 5, 5, 12 pass, while a first offset of 1, a 5 followed
        // by 4, or a 13 is damage.
        if ((i == 0 && run.offset != 0) || run.offset < previous || run.offset > textLimit) Damaged(stream);
        previous = run.offset;
    }
    SetRecordCount(runs, count);
    MemoryLock lock(runs);
    std::memcpy(lock.Data(), read.data(), read.size() * sizeof(FormatRun));
}

void ReadRects(ItemStream* stream, MemoryRef shape, std::int64_t count) {
    RequireItemCount(stream, count, 4);
    // The shape is resized after all rectangles have been read, so a read that stops short leaves
    // it as it was.
    std::vector<Rect> rects(static_cast<std::size_t>(count));
    for (Rect& rect : rects) ReadRect(stream, &rect);
    SetRecordCount(shape, count);
    if (count == 0) return;
    MemoryLock lock(shape);
    std::memcpy(lock.Data(), rects.data(), rects.size() * sizeof(Rect));
}

void ReadLineRecord(ItemStream* stream, LineRecord* line) {
    ReadFields(stream, LineRecordFields(), *line, FieldContext{});
}

void ReadLineRecords(ItemStream* stream, LineRecord* records, std::int64_t count, std::int64_t blockLength) {
    std::int64_t previous = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        ReadLineRecord(stream, &records[i]);
        const std::int64_t offset = records[i].offset;
        // Records before the bad one are already written at this point, so the caller should pass
        // scratch storage, as ReadBlockLines does.
        if (offset < previous || offset > blockLength) Damaged(stream);
        previous = offset;
    }
}

void ReadTextBlock(ItemStream* stream, TextBlock* block) {
    ReadFields(stream, TextBlockFields(), *block, FieldContext{});
    ReadLineRecord(stream, &block->endLine);
    // The number must be taken even though its value is unused, or the next block record would
    // start one item early.
    ReadNumber(stream);  // a closing 0
}

void ReadFontName(ItemStream* stream, std::uint16_t* name, std::int64_t capacity, bool wide) {
    // Zeroing the full capacity also provides the terminator, since at most capacity - 1 units are
    // written below.
    std::fill(name, name + capacity, std::uint16_t{0});
    const std::uint8_t* bytes = nullptr;
    const std::int64_t length = PeekBlock(stream, &bytes);
    if (length <= 0 || capacity <= 1) {
        // The block is stepped over even when nothing is kept, so that the next field is read from
        // the right place.
        ReadBlock(stream, nullptr);
        return;
    }
    const std::int64_t room = capacity - 1;  // the name stays zero-terminated
    if (wide) {
        std::int64_t units = length / 2;
        std::int64_t from = 0;
        std::uint16_t first = 0;
        if (units > 0) std::memcpy(&first, bytes, 2);
        // A marker in either byte order is dropped. For a capacity of 64, a 200-byte block with a
        // marker has 99 units left, of which 63 are copied.
        if (units > 0 && (first == kByteOrderMark || first == kSwappedByteOrderMark)) {
            from = 1;
            --units;
        }
        units = std::min(units, room);
        std::memcpy(name, bytes + from * 2, static_cast<std::size_t>(units) * 2);
    } else {
        const std::int64_t count = std::min(length, room);
        // Bytes are widened by value without a code page: 0xE9 becomes 0x00E9.
        for (std::int64_t i = 0; i < count; ++i) name[i] = bytes[i];
    }
    ReadBlock(stream, nullptr);
}

std::int64_t ReadLongOrBlock(ItemStream* stream, std::int64_t version) {
    if (version != kBlockLongVersion) return ReadNumber(stream);
    std::int64_t value = 0;
    const std::uint8_t* bytes = nullptr;
    // The length is checked before anything is taken; a block of any size other than 8 bytes is
    // damage.
    if (PeekBlock(stream, &bytes) != sizeof(value)) Damaged(stream);
    ReadBytes(stream, &value, sizeof(value));
    return value;
}

}  // namespace TextEngine
