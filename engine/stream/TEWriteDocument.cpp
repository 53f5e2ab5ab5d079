/*
 * Drives a save from the signature record to the last key, and holds the writers for run,
 * rectangle, line and block records. SaveDocument copies the key handlers into a private table,
 * sums an estimate for progress, writes the signature, then lets WriteKeys send each handler
 * through WriteKey, once per block or user pointer where a key is stored that way. One output
 * buffer and one position pointer are shared by all these calls. A failure is raised up to the
 * Protect in SaveDocument, and the cleanup after it runs on both outcomes.
 */
#include "engine/stream/TEWriteDocument.h"

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEStream.h"
#include "engine/stream/detail/TEProgress.h"
#include "engine/stream/detail/TEStreamFields.h"

#include <vector>

namespace TextEngine {
namespace {

using detail::ProgressVerb;
using detail::TellProgress;

constexpr std::int16_t kTextKey = 2;
constexpr std::int16_t kLinesKey = 3;
constexpr std::int16_t kUserPointersKey = 13;

// Turns a failing status into a raised failure, so the nested write loops return no status of
// their own. Call it only inside the Protect of SaveDocument, which turns the failure back into a
// status.
void RaiseIf(MemoryGlobals* memory, Status status) {
    if (status != kNoFailure) RaiseFailure(memory, status, nullptr);
}

// The handler records of a private table, copied out so that no lock is held while they run.
std::vector<KeyHandler> HandlerRecords(MemoryRef table) {
    const std::int64_t count = GetRecordCount(table);
    std::vector<KeyHandler> records(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) GetRecord(table, i, &records[static_cast<std::size_t>(i)]);
    return records;
}

bool HasKey(const std::vector<KeyHandler>& records, std::int16_t key) {
    for (const KeyHandler& record : records)
        if (record.key == key) return true;
    return false;
}

std::int64_t ByteSizeIfAny(MemoryRef ref) {
    return ref ? GetByteSize(ref) : 0;
}

// Block records are copied out one at a time, so the block table is not locked here; a block
// without a line list adds 0.
std::int64_t LineListBytes(Document* doc) {
    std::int64_t bytes = 0;
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock block;
        GetRecord(doc->blocks, i, &block);
        bytes += ByteSizeIfAny(block.lines);
    }
    return bytes;
}

// These figures feed progress alone, so a rough one leaves the stream's bytes unchanged. Keys not
// listed, such as 1 and 19, count as 0 even when they write items.
std::int64_t KeyEstimate(Document* doc, std::int16_t key) {
    switch (key) {
        case 0:
            return kSettingsProgress;
        case 2:
            return doc->textLength;
        case 3:
            return LineListBytes(doc);
        case 4:
            return ByteSizeIfAny(doc->styleRuns);
        case 5:
            return ByteSizeIfAny(doc->paragraphRuns);
        case 6:
            return ByteSizeIfAny(doc->styles);
        case 7:
            return ByteSizeIfAny(doc->paragraphs);
        case 8:
            return ByteSizeIfAny(doc->fonts);
        case 9:
            return ByteSizeIfAny(doc->visibleArea);
        case 10:
            return ByteSizeIfAny(doc->pageArea);
        case 11:
            return ByteSizeIfAny(doc->exclusionArea);
        case 12:
            // A caret is stored as one selection point and a range as two, so 3 ranges give 3 *
            // 144 = 432.
            return doc->selectionRangeCount == 0 ? kCaretProgress : kRangeProgress * doc->selectionRangeCount;
        case 13:
            return ByteSizeIfAny(doc->userPointers);
        case 14:
            return ByteSizeIfAny(doc->anchoredExclusions);
        case 15:
            return kDocInfoProgress;
        case 16:
            return ByteSizeIfAny(doc->values64);
        case 17:
            return ByteSizeIfAny(doc->values64b);
        default:
            return 0;
    }
}

class SaveProgress {
public:
    SaveProgress(Document* doc, std::int64_t total) : mDoc(doc), mTotal(total) {}
    void Add(std::int64_t amount) {
        mAmount += amount;
        // Reported lengths can pass the estimate: key 1 reports 168 per block but is estimated at
        // 0. The sum is therefore held one below the total: with a total of 100, 90 + 20 is told
        // as 99. A total of 0 keeps the amount at 0.
        if (mAmount >= mTotal) mAmount = mTotal > 0 ? mTotal - 1 : 0;
        TellProgress(mDoc, ProgressVerb::kWrite, mAmount, mTotal);
    }

private:
    Document* mDoc;
    std::int64_t mTotal;
    std::int64_t mAmount = 0;
};

struct SaveTarget {
    StreamProc proc;
    std::int64_t* position;
    void* reference;
};

// Writes one record per block with the block's begin as parameter; WriteBlockText and
// WriteBlockLines find the block again by that offset.
void WriteBlockKey(Document* doc, MemoryRef table, const KeyHandler& handler, MemoryRef output,
                   const SaveTarget& target, SaveProgress* progress) {
    const std::int64_t blocks = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < blocks; ++i) {
        TextBlock block;
        GetRecord(doc->blocks, i, &block);
        std::int64_t length = 0;
        RaiseIf(doc->globals->memory, WriteKey(doc, table, handler, output, block.begin, target.proc,
                                               target.position, target.reference, nullptr, &length));
        progress->Add(length);
    }
}

void WriteUserPointerKey(Document* doc, MemoryRef table, const KeyHandler& handler, MemoryRef output,
                         const SaveTarget& target, SaveProgress* progress) {
    if (doc->userPointers == nullptr) return;
    const std::int64_t count = GetRecordCount(doc->userPointers);
    for (std::int64_t i = 0; i < count; ++i) {
        void* entry = nullptr;
        GetRecord(doc->userPointers, i, &entry);
        // An empty slot gets no record. The others are numbered by index less
        // kUserPointersBelowZero, so the slot at that index is stored as 0 and gaps do not shift
        // the numbers.
        if (entry == nullptr) continue;
        std::int64_t length = 0;
        RaiseIf(doc->globals->memory,
                WriteKey(doc, table, handler, output, i - kUserPointersBelowZero, target.proc,
                         target.position, target.reference, nullptr, &length));
        progress->Add(length);
    }
}

// Records follow the order of the handler list. A key kept per block writes all its blocks before
// the next key begins, and the first failure ends the loop by raising.
void WriteKeys(Document* doc, MemoryRef table, const std::vector<KeyHandler>& records, MemoryRef output,
               const SaveTarget& target, std::int64_t parameter, SaveProgress* progress) {
    for (const KeyHandler& handler : records) {
        if (handler.key == kTextKey || handler.key == kLinesKey) {
            WriteBlockKey(doc, table, handler, output, target, progress);
            continue;
        }
        if (handler.key == kUserPointersKey) {
            WriteUserPointerKey(doc, table, handler, output, target, progress);
            continue;
        }
        std::int64_t length = 0;
        const std::int64_t keyParameter = handler.key == 0 ? 0 : parameter;
        RaiseIf(doc->globals->memory, WriteKey(doc, table, handler, output, keyParameter, target.proc,
                                               target.position, target.reference, nullptr, &length));
        progress->Add(length);
    }
}

}  // namespace

Status SaveDocument(MemoryRef document, std::int64_t* position, const std::int16_t* keys,
                    std::int64_t keyCount, StreamProc proc, void* reference, std::int64_t parameter) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    doc->word1 = kStreamFormatVersion;
    EngineGlobals* globals = doc->globals;
    MemoryGlobals* memory = globals->memory;
    MemoryRef table = nullptr;
    MemoryRef output = nullptr;
    const SaveTarget target{proc, position, reference};
    std::int64_t total = 0;
    const Status status = Protect(memory, [&] {
        GetKeyHandlerTable(globals);
        // The document's tag stays current while the keys are written; tagCounter is put back
        // after Protect, whether the save succeeded or not.
        memory->currentTag = static_cast<std::int64_t>(doc->memoryTag);
        table = CopyKeyHandlers(globals, keys, keyCount);
        const std::vector<KeyHandler> records = HandlerRecords(table);
        // Must be set before any key is written, because WriteBlocks reads this bit to mark each
        // block record as having no lines. It is cleared again after Protect.
        if (!HasKey(records, kLinesKey)) doc->attributes |= kAttrSavingWithoutLines;
        for (const KeyHandler& record : records) total += KeyEstimate(doc, record.key);
        output = NewMemory(memory, 1, 0, 0, ClearMode::kKeep);
        TellProgress(doc, ProgressVerb::kWrite, 0, total);
        // The signature has to come before every key record; its length is not counted in the
        // progress.
        RaiseIf(memory, WriteSignatureKey(doc, output, proc, position, reference));
        SaveProgress progress(doc, total);
        WriteKeys(doc, table, records, output, target, parameter, &progress);
    });
    // Either reference is still null when the failure came before its allocation.
    DisposeMemoryIfAny(table);
    DisposeMemoryIfAny(output);
    doc->attributes &= ~kAttrSavingWithoutLines;
    memory->currentTag = memory->tagCounter;
    if (status != kNoFailure) {
        // Progress is told before the reset because doc is reached through the lock that the reset
        // clears.
        TellProgress(doc, ProgressVerb::kWrite, 0, 0);
        ResetTaggedLocks(memory, doc->memoryTag);
        // The document's own reference is held by this call's lock, which the reset just cleared.
        return status;
    }
    TellProgress(doc, ProgressVerb::kWrite, total, total);
    return kNoFailure;
}

// The answered count becomes the parameter of keys 4 and 5. Without a list, nothing is written and
// *total keeps its value.
std::int64_t WriteRuns(ItemStream* stream, Document* doc, RunKind kind, std::int64_t* total) {
    MemoryRef runs = RunsOf(doc, kind);
    if (runs == nullptr) return 0;
    const RunList list(doc, kind);
    for (std::int64_t i = 0; i < list.Count(); ++i) WriteFields(stream, FormatRunFields(), list.Get(i));
    if (total) *total += GetByteSize(runs);
    return list.Count();
}

// A null shape writes no items, which makes WriteKeyContents drop the whole record.
std::int64_t WriteRects(ItemStream* stream, MemoryRef shape) {
    if (shape == nullptr) return 0;
    const std::int64_t count = GetRecordCount(shape);
    MemoryLock lock(shape);
    const auto* rects = lock.As<Rect>();
    for (std::int64_t i = 0; i < count; ++i) WriteRect(stream, rects[i]);
    return count;
}

void WriteLineRecord(ItemStream* stream, const LineRecord& line) {
    WriteFields(stream, LineRecordFields(), line);
}

void WriteLineRecords(ItemStream* stream, const LineRecord* records, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) WriteLineRecord(stream, records[i]);
}

// Works on a copy, so the flag changes reach the stream and not the document's block.
void WriteTextBlock(ItemStream* stream, const TextBlock& block, bool withText, bool linesAbsent) {
    TextBlock written = block;
    // A mark of the running layout only: never stored.
    written.flags &= static_cast<std::uint16_t>(~kBlockAfterMove);
    if (linesAbsent) written.flags |= kBlockFlagNoLines;
    WriteFields(stream, TextBlockFields(), written);
    WriteLineRecord(stream, block.endLine);
    if (withText && block.text) {
        MemoryLock text(block.text);
        WriteText(stream, text.As<char16_t>(), GetByteSize(block.text));
    }
    // The closing 0 is written with or without text.
    WriteNumber(stream, kItemLong, 0);
}

}  // namespace TextEngine
