// After an edit: an immediate layout that reaches a block's end flows into the next block, and
// paragraph runs that no longer start a paragraph are removed.

#include "engine/edit/detail/TEEditing.h"

#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/edit/detail/TEEditDisplay.h"
#include "engine/format/detail/TEForwardRecords.h"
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

namespace {

// Whether run i may go: it starts no paragraph, and the list keeps the run at 0 and one real run.
bool Droppable(const FormatRun& run, bool startsParagraph, std::int64_t runCount) {
    return !startsParagraph && run.offset > 0 && runCount > 2;
}

// The default procedure starts a paragraph after each counting break: the unit before a run
// tells, without the procedure's walk over the paragraph around it. Nothing else reads the list
// meanwhile, so it is held through the walk, and one scanner reads the units before all the runs,
// their styles read forward alongside (removing paragraph runs changes no text and no style run).
void DropRunsAfterNoBreak(Document* doc, std::int64_t i, std::int64_t limit) {
    TextScanner text(doc);
    RunList list(doc, RunKind::kParagraph);
    std::optional<detail::ForwardRecords<StyleRecord>> styles;
    const auto countingBreak = [&](std::int64_t offset) {
        if (!text.IsBreakUnit(offset)) return false;
        if (!styles) styles.emplace(doc, RunKind::kStyle, doc->styles, offset);
        return TextScanner::StyleCountsAsBreak(styles->At(offset));
    };
    while (i < list.Count() - 1) {
        const FormatRun run = list.Get(i);
        if (run.offset >= limit) break;
        if (Droppable(run, run.offset == 0 || countingBreak(run.offset - 1), list.Count())) {
            ChangeRunUse(doc, RunKind::kParagraph, run.recordIndex, kNoRecord);
            list.Erase(i);
            continue;
        }
        ++i;
    }
}

// Another procedure is asked for each run; the list is not held across it, since it may read it.
void DropRunsStartingNoParagraph(Document* doc, std::int64_t i, std::int64_t limit) {
    MemoryRef runs = doc->paragraphRuns;
    while (i < GetRecordCount(runs) - 1) {
        const FormatRun run = RunList(doc, RunKind::kParagraph).Get(i);
        if (run.offset >= limit) break;
        OffsetRange range{run.offset, run.offset};
        doc->hooks.paragraphRangeProc(doc, &range);
        if (Droppable(run, range.start == run.offset, GetRecordCount(runs))) {
            ChangeRunUse(doc, RunKind::kParagraph, run.recordIndex, kNoRecord);
            RunList(doc, RunKind::kParagraph).Erase(i);
            continue;
        }
        ++i;
    }
}

}  // namespace

void NormaliseParagraphRuns(Document* doc, std::int64_t begin, std::int64_t end) {
    MemoryRef runs = doc->paragraphRuns;
    if (!runs || GetRecordCount(runs) < 2) return;
    const std::int64_t limit = std::min(end + 1, doc->textLength);
    std::int64_t i = 0;
    FindRun(doc, RunKind::kParagraph, begin > 0 ? begin - 1 : 0, &i);
    if (doc->hooks.paragraphRangeProc == &DefaultParagraphRange)
        DropRunsAfterNoBreak(doc, i, limit);
    else
        DropRunsStartingNoParagraph(doc, i, limit);
}

}  // namespace TextEngine
