#pragma once
// Pieces shared by copying, pasting and the undo records: walking a range of text block by block,
// splicing new runs over a range of a run list, and reporting progress of long copies.

#include "engine/core/TEGeometry.h"
#include "engine/format/TERunWalker.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace TextEngine {

struct Document;

namespace detail {

// Calls piece(units, count, offset) for each stretch of [from, to) that lies in one text block
// (units point into the block's locked text, which may not change during the call).
using BlockPieceProc = std::function<void(const char16_t* units, std::int64_t count, std::int64_t offset)>;
void ForEachBlockPiece(MemoryRef document, std::int64_t from, std::int64_t to, const BlockPieceProc& piece);

// Replaces the runs of kind that start inside span by runs (offsets ascending, the first at
// span.start); the text from span.end on continues in closing, or with kNoRecord in the record it
// had. Use counts follow; the caller tidies the list afterwards.
void SpliceRuns(Document* doc, RunKind kind, OffsetRange span, const std::vector<FormatRun>& runs,
                std::uint16_t closing);

// The ranges of a list (clamped, empty ones left out, in order), or the selected ranges.
std::vector<OffsetRange> RangesOrSelection(MemoryRef document, MemoryRef ranges);

// The document's memory tag.
std::uint64_t DocumentTag(MemoryRef document);

// Calls progressProc of the document with (verb, done, total) when total exceeds the threshold.
void ReportCopyProgress(MemoryRef document, std::int64_t verb, std::int64_t done, std::int64_t total);

}  // namespace detail
}  // namespace TextEngine
