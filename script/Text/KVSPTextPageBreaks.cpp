// The screenplay text's engine procedures for pagination: lines end at locked page starts and at
// sentence splits, locked pages break exactly where they were locked, the page-break rules run
// over each laid-out block, and every selection change is offered as a command.

#include "script/Text/KVSPText.h"

#include <algorithm>
#include <typeinfo>

#include "Common/Notify/KVNotificationCenter.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TELineState.h"
#include "engine/text/TETextBlock.h"
#include "script/Pages/KVLockedPageStarts.h"
#include "script/Tokens/KVSPTextCommands.h"

using namespace TextEngine;

std::vector<std::int32_t> KVSPText::sLockedBreaks;
std::vector<std::int32_t> KVSPText::sForcedBreaks;
std::vector<std::int32_t> KVSPText::sSentenceSplits;
int KVSPText::sForcingBreak = 0;

namespace {

constexpr const char* kDocumentPaginated = "Document was Paginated";

// The screenplay text that owns the document; null for another text's document that took a copy of
// its procedures. Asked for every line laid out, so the exact type is compared (nothing derives
// from the screenplay text) rather than searched for.
KVSPText* ScreenplayTextOf(const Document* doc) {
    auto* owner = static_cast<KVFolioWrapper*>(doc->owner);
    return owner && typeid(*owner) == typeid(KVSPText) ? static_cast<KVSPText*>(owner) : nullptr;
}

EditResult* EditResultOf(void* editResult) {
    return static_cast<EditResult*>(editResult);
}

void LowerTo(std::int32_t& value, std::int64_t offset) {
    if (value == -1 || offset < value) value = static_cast<std::int32_t>(offset);
}

// Whether the line segment that holds offset already begins a page (a block without lines has
// nothing to break).
bool SegmentBeginsPage(const Document* doc, const TextBlock& block, std::int64_t offset) {
    const LineInfo line = LineAtOffset(block, offset, LineMatch::kHolding);
    return !line.Found() || StartsPage(doc, block, line.start);
}

// Counts a forced break in progress while it lives.
class ForcingScope {
public:
    explicit ForcingScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~ForcingScope() { --mDepth; }
    ForcingScope(const ForcingScope&) = delete;
    ForcingScope& operator=(const ForcingScope&) = delete;

private:
    int& mDepth;
};

}  // namespace

KVHookPatch KVSPText::PageBreakHooks() {
    return KVHookPatch()
        .Set(&HookTable::lineValueProc, LineLengthHook)
        .Set(&HookTable::pageBreakProc, PageBreakHook)
        .Set(&HookTable::selectionChangedProc, SelectionChangedHook);
}

// ---- Line lengths --------------------------------------------------------------------------

std::int64_t KVSPText::LineLengthHook(Document* doc, LayoutState* state, const char16_t*, LineRecord*,
                                      std::int64_t start, std::int64_t length) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text || !state || !state->block) return length;
    const std::int64_t from = state->block->begin + start;
    std::int64_t limit = length;
    KVLockedPageMgr& pages = text->GetTextData().GetLockedPageMgr();
    if (pages.HasLockedPages()) {
        const std::int64_t locked = KVLockedPageStarts::NextLockedBreak(pages, 0, from, from + length);
        if (locked > from && locked - from <= length) limit = locked - from;
    }
    if (const std::vector<std::int32_t>* breaks = text->GetPaginationOffsets()) {
        for (const std::int32_t x : *breaks) {
            if (x > from && x < from + length && x - from < limit) return x - from;
        }
    }
    return limit;
}

// ---- Page breaks ---------------------------------------------------------------------------

std::int64_t KVSPText::PageBreakHook(Document* doc, TextBlock* block, void* editResult,
                                     std::int64_t firstChanged, std::int64_t lastChanged, std::int64_t mode) {
    if (sForcingBreak > 0 || doc->pendingBreak > 0 || !(doc->docInfo.flags & kPagesRepeatDown) || !block ||
        (block->flags & kBlockHidden))
        return 0;
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) {
        KVNotificationCenter::GetInstance().PostNotification(kDocumentPaginated);
        return 0;
    }
    if (text->GetPaginationRulesOn()) LowerTo(text->mRepaginationStart, block->begin);
    if (firstChanged == lastChanged) return 0;
    text->RunPaginationOf(doc, block, EditResultOf(editResult), firstChanged, lastChanged, mode);
    KVNotificationCenter::GetInstance().PostNotification(kDocumentPaginated, text->GetSubjectSender());
    return 0;
}

void KVSPText::RunPaginationOf(Document* doc, TextBlock* block, EditResult* result, std::int64_t firstChanged,
                               std::int64_t endOffset, std::int64_t mode) {
    sLockedBreaks.clear();
    ApplyLockedPageBreaks(doc, block, result);
    if (!GetPaginationRulesOn()) return;
    if (GetPaginationOffsets()) {
        ReapplyForcedBreaks(doc, block, result, endOffset);
    } else if ((block->flags & kBlockNeedsLayout) || block->layoutWord == 0 ||
               (mode == kPageBreakModeLayout && firstChanged <= block->begin && endOffset >= block->end)) {
        // Lines all built anew hold none of the last pass's splits: the rules run on them as they are.
        block->layoutWord = static_cast<std::uint64_t>(ApplyPaginationRules(doc, block, result, endOffset));
        block->ownBreaksFrom =
            sSentenceSplits.empty()
                ? 0
                : 1 + *std::min_element(sSentenceSplits.begin(), sSentenceSplits.end()) - block->begin;
    } else {
        // The sentence splits of the last pass no longer fit lines placed anew: break afresh from
        // the first of them. Placing lines again keeps the characters, so the lines before that
        // split stand; a layout keeps them only before the first it built anew.
        std::int64_t keep = block->ownBreaksFrom > 0 ? block->begin + block->ownBreaksFrom - 1 : block->begin;
        if (mode == kPageBreakModeLayout) keep = std::min(keep, firstChanged);
        block->layoutWord = 0;
        block->ownBreaksFrom = 0;
        RelayOutFrom(doc, block, keep);
    }
}

bool KVSPText::ApplyLockedPageBreaks(Document* doc, TextBlock* block, EditResult* result) {
    const KVLockedPageMgr& pages = GetTextData().GetLockedPageMgr();
    if (!pages.HasLockedPages()) return false;
    bool found = false;
    for (std::int64_t after = block->begin - 1;;) {
        const std::int64_t start =
            KVLockedPageStarts::NextLockedBreak(pages, after, block->begin, block->end);
        if (start < 0) break;
        found = true;
        sLockedBreaks.push_back(static_cast<std::int32_t>(start));
        BreakAtLockedPage(doc, start, block, result);
        after = start;
    }
    return found;
}

void KVSPText::BreakAtLockedPage(Document* doc, std::int64_t offset, TextBlock* block, EditResult* result) {
    if (!(doc->docInfo.flags & kPagesRepeatDown) || SegmentBeginsPage(doc, *block, offset)) return;
    LowerTo(mLockedBreakStart, block->begin);
    {
        const ForcingScope forcing(sForcingBreak);
        doc->pendingBreak = offset;
        ReplaceLines(doc, block, offset, result);
        doc->pendingBreak = -1;
    }
    if (result) result->firstChanged = block->begin;
}

void KVSPText::ReapplyLockedBreaks(Document* doc, std::int64_t after, std::int64_t endOffset,
                                   TextBlock* block, EditResult* result) {
    // A copy: placing a break may not change the list, but the list is shared.
    const std::vector<std::int32_t> locked = sLockedBreaks;
    for (const std::int32_t start : locked) {
        if (start > after && start <= endOffset && start < block->end)
            BreakAtLockedPage(doc, start, block, result);
    }
}

void KVSPText::ReapplyForcedBreaks(Document* doc, TextBlock* block, EditResult* result,
                                   std::int64_t endOffset) {
    const std::vector<std::int32_t> forced = sForcedBreaks;
    for (const std::int32_t offset : forced) {
        if (!StartsPage(doc, *block, offset))
            ForceBreak(RecordBreak::kNo, doc, block, result, endOffset, offset);
    }
}

void KVSPText::ForceBreak(RecordBreak record, Document* doc, TextBlock* block, EditResult* result,
                          std::int64_t endOffset, std::int64_t offset) {
    if (offset < block->begin || offset >= block->end) return;
    if (record == RecordBreak::kYes) sForcedBreaks.push_back(static_cast<std::int32_t>(offset));
    {
        const ForcingScope forcing(sForcingBreak);
        doc->pendingBreak = offset;
        ReplaceLines(doc, block, offset, result);
        if (result) result->firstChanged = std::min(result->firstChanged, offset);
        doc->pendingBreak = -1;
    }
    ReapplyLockedBreaks(doc, offset, endOffset, block, result);
}

// ---- Edits and selection -------------------------------------------------------------------

void KVSPText::ShiftLockedPages(int position, int delta) {
    KVLockedPageMgr& pages = GetTextData().GetLockedPageMgr();
    if (pages.HasLockedPages()) pages.ShiftOffsets(delta, position);
}

void KVSPText::SelectionChangedHook(Document* doc, std::int64_t, std::int64_t, std::int64_t) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) return;
    const KVGenericRange<int> selection = text->GetSelection();
    auto token = KVSPTextCommands::Make(text, KVSPTextCommands::kSelectionChanged, selection);
    static_cast<void>(token.ShouldPerform());  // it only informs the command delegate
}
