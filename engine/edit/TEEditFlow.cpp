// After an edit: an immediate layout that reaches a block's end flows into the next block, and
// paragraph runs that no longer start a paragraph are removed.

#include "engine/edit/detail/TEEditing.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/format/detail/TERuns.h"
#include "engine/text/detail/TETextBlocks.h"
#include "engine/text/detail/TETextScanner.h"

#include <algorithm>
#include <optional>

namespace TextEngine {

namespace {

// The index of block in the document's block list, -1 when it is not one of its records.
std::int64_t IndexOfBlock(Document* doc, const TextBlock* block) {
    MemoryLock lock(doc->blocks);
    const TextBlock* blocks = lock.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    if (block >= blocks && block < blocks + count) return block - blocks;
    for (std::int64_t i = 0; i < count; ++i) {
        if (blocks[i].begin == block->begin) return i;
    }
    return -1;
}

}  // namespace

void FlowLayoutIntoNextBlock(Document* doc, TextBlock* block, EditResult* result) {
    if (!doc->blocks || !block || !result || !(block->flags & kBlockFlowsOn)) return;
    if (result->lastChanged != block->end) return;
    const std::int64_t index = IndexOfBlock(doc, block);
    if (index < 0 || index + 1 >= GetRecordCount(doc->blocks)) return;
    MemoryLock lock(doc->blocks);
    TextBlock* next = lock.As<TextBlock>() + index + 1;
    if (!(next->flags & kBlockNeedsLayout)) return;
    EditResult more;
    more.firstChanged = next->begin;
    more.lastChanged = next->end;
    detail::LayOutEditedBlock(doc, next, &more);
    result->lastChanged = more.lastChanged;
    result->builtLines = static_cast<std::int16_t>(result->builtLines + more.builtLines);
    result->replacedLines = static_cast<std::int16_t>(result->replacedLines + more.replacedLines);
    result->flags = 0;
}

void NormaliseParagraphRuns(Document* doc, std::int64_t begin, std::int64_t end) {
    MemoryRef runs = doc->paragraphRuns;
    if (!runs || GetRecordCount(runs) < 2) return;
    const std::int64_t limit = std::min(end + 1, doc->textLength);
    std::int64_t i = 0;
    FindRun(doc, RunKind::kParagraph, begin > 0 ? begin - 1 : 0, &i);
    // The default procedure starts a paragraph after each counting break: the unit before a run
    // tells, without the procedure's walk over the paragraph around it.
    const bool afterBreaks = doc->hooks.paragraphRangeProc == &DefaultParagraphRange;
    // One scanner reads the units before all the runs: removing runs changes no text.
    std::optional<TextScanner> text;
    if (afterBreaks) text.emplace(doc);
    // The list is not held across the paragraph procedure, which may read it.
    while (i < GetRecordCount(runs) - 1) {
        const FormatRun run = RunList(doc, RunKind::kParagraph).Get(i);
        if (run.offset >= limit) break;
        bool startsParagraph = true;
        if (afterBreaks) {
            startsParagraph = run.offset == 0 || text->IsCountingBreak(run.offset - 1);
        } else {
            OffsetRange range{run.offset, run.offset};
            doc->hooks.paragraphRangeProc(doc, &range);
            startsParagraph = range.start == run.offset;
        }
        // The run at 0 always starts the first paragraph, and the list keeps one real run.
        if (!startsParagraph && run.offset > 0 && GetRecordCount(runs) > 2) {
            ChangeRunUse(doc, RunKind::kParagraph, run.recordIndex, kNoRecord);
            RunList(doc, RunKind::kParagraph).Erase(i);
            continue;
        }
        ++i;
    }
}

}  // namespace TextEngine
