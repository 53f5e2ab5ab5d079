// The screenplay paginator's engine procedures: lines end at locked page starts and at sentence
// splits, locked pages break exactly where they were locked, the page-break rules run over each
// laid-out block, and every selection change is offered as a command.

#include "script/Pages/KVSPPaginator.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/TEPageTable.h"
#include "engine/text/TETextBlock.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVLockedPageStarts.h"
#include "script/Pages/KVPaginationRecord.h"
#include "script/Pages/KVPaginationWindow.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Tokens/KVSPTextCommands.h"

using namespace TextEngine;

namespace {

constexpr const char* kDocumentPaginated = KVNotificationNames::kDocumentWasPaginated;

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

// The text offset of the first line that stands elsewhere than it stood (the block's end when
// none does).
std::int64_t FirstMovedLine(const TextBlock& block, const std::vector<KVPaginationRecord::Line>& before) {
    const std::vector<KVPaginationRecord::Line> now = KVPaginationRecord::LinesOf(block);
    const auto moved = std::mismatch(now.begin(), now.end(), before.begin(), before.end());
    if (moved.first != now.end()) return block.begin + moved.first->offset;
    return moved.second == before.end() ? block.end : block.begin + moved.second->offset;
}

// Counts lines placed by the paginator itself while it lives.
class PlacingScope {
public:
    explicit PlacingScope(int& depth) : mDepth(depth) { ++mDepth; }
    ~PlacingScope() { --mDepth; }
    PlacingScope(const PlacingScope&) = delete;
    PlacingScope& operator=(const PlacingScope&) = delete;

private:
    int& mDepth;
};

// After a layout that built only the lines from firstChanged to lastChanged again: the block's
// last rule pass stands as it is, moved with the text, when its record shows that the pass would
// do exactly what it did (KVPaginationRecord::FollowLocalEdit). False when the record does not
// allow it.
bool KeepPassOverLocalEdit(KVSPText& text, Document* doc, TextBlock* block, std::int64_t firstChanged,
                           std::int64_t lastChanged, const KVPaginationReads& reads) {
    // Locked page starts move with edits of their own and break lines wherever they fall.
    if (text.GetTextData().GetLockedPageMgr().HasLockedPages()) return false;
    std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(*block);
    if (!record || !record->lockedStarts.empty() ||
        record->sentences != text.GetBreakDialogueAndActionAtSentences() ||
        !record->FollowLocalEdit(*block, firstChanged - block->begin, lastChanged - block->begin, reads))
        return false;
    block->ownBreaksFrom =
        record->splits.empty() ? 0 : 1 + *std::min_element(record->splits.begin(), record->splits.end());
    record->Write(doc, *block);
    return true;
}

}  // namespace

KVHookPatch KVSPPaginator::PageBreakHooks() {
    return KVHookPatch()
        .Set(&HookTable::lineValueProc, LineLengthHook)
        .Set(&HookTable::pageBreakProc, PageBreakHook)
        .Set(&HookTable::selectionChangedProc, SelectionChangedHook);
}

// ---- Line lengths --------------------------------------------------------------------------

std::int64_t KVSPPaginator::LineLengthHook(Document* doc, LayoutState* state, const char16_t*, LineRecord*,
                                           std::int64_t start, std::int64_t length) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text || !state || !state->block) return length;
    const KVSPPaginator& paginator = text->GetPaginator();
    const std::int64_t from = state->block->begin + start;
    // A page start or split where a later segment of the line begins (a style run starts there)
    // ends the line before that segment.
    const bool laterSegment = start > state->lineStart;
    std::int64_t limit = length;
    KVLockedPageMgr& pages = text->GetTextData().GetLockedPageMgr();
    if (pages.HasLockedPages()) {
        if (laterSegment && KVLockedPageStarts::NextLockedBreak(pages, from - 1, from, from + 1) == from)
            return 0;
        // The first locked start after the segment's own: a locked page may begin where the
        // segment does, and the next one inside the segment must still end it.
        const std::int64_t locked = KVLockedPageStarts::NextLockedBreak(pages, from, from, from + length);
        if (locked > from) limit = locked - from;
    }
    if (const std::vector<std::int32_t>* breaks = paginator.GetOffsets()) {
        for (const std::int32_t x : *breaks) {
            if (laterSegment && x == from) return 0;
            if (x > from && x < from + length && x - from < limit) return x - from;
        }
    }
    return limit;
}

// ---- Page breaks ---------------------------------------------------------------------------

std::int64_t KVSPPaginator::PageBreakHook(Document* doc, TextBlock* block, void* editResult,
                                          std::int64_t firstChanged, std::int64_t lastChanged,
                                          std::int64_t mode) {
    if (mode == kPageBreakModeShifted) return ShiftedHook(doc, block);
    if (doc->pendingBreak > 0 || !(doc->docInfo.flags & kPagesRepeatDown) || !block ||
        (block->flags & kBlockHidden))
        return 0;
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) {
        KVNotificationCenter::GetInstance().PostNotification(kDocumentPaginated);
        return 0;
    }
    KVSPPaginator& paginator = text->GetPaginator();
    // Lines the paginator places itself are not paginated again.
    if (paginator.mPlacingDepth > 0) return 0;
    if (paginator.GetRulesOn()) LowerTo(paginator.mRepaginationStart, block->begin);
    // With only the empty line after the text's final break placed again, the last paragraph is
    // still followed by something else than before (a cut to the end), and the rules read that.
    const bool finalLine = firstChanged == block->end && block->end == text->GetTextLength();
    if (firstChanged == lastChanged && !finalLine) return 0;
    paginator.RunPaginationOf(doc, block, EditResultOf(editResult), firstChanged, lastChanged, mode);
    KVNotificationCenter::GetInstance().PostNotification(kDocumentPaginated, text->GetSubjectSender());
    return 0;
}

std::int64_t KVSPPaginator::ShiftedHook(Document* doc, TextBlock* block) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text || !block) return kPageBreakShiftRefused;
    KVSPPaginator& paginator = text->GetPaginator();
    return paginator.KeepPassOverShift(doc, *block) ? 0 : kPageBreakShiftRefused;
}

bool KVSPPaginator::KeepPassOverShift(Document* doc, TextBlock& block) {
    if (mPlacingDepth > 0 || !GetRulesOn() || GetOffsets() || (block.flags & kBlockHidden)) return false;
    // Locked pages keep their numbers where they were locked: pages moving under them are laid out
    // again.
    if (mText.GetTextData().GetLockedPageMgr().HasLockedPages()) return false;
    std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(block);
    if (!record || !record->lockedStarts.empty() ||
        record->sentences != mText.GetBreakDialogueAndActionAtSentences() || !record->LinesStartAsKept(block))
        return false;
    // The rules compare the pages of lines with one another, never with the first page: the pass
    // would break the lines as they stand. Its record now tells where they stand.
    record->KeepLinesOf(block);
    record->Write(doc, block);
    LowerTo(mRepaginationStart, block.begin);
    KVNotificationCenter::GetInstance().PostNotification(kDocumentPaginated, mText.GetSubjectSender());
    return true;
}

void KVSPPaginator::RunPaginationOf(Document* doc, TextBlock* block, EditResult* result,
                                    std::int64_t firstChanged, std::int64_t endOffset, std::int64_t mode) {
    mLockedBreaks.clear();
    if (!GetRulesOn() || GetOffsets()) {
        ApplyLockedPageBreaks(doc, block, result);
        // Inside a sentence split the pass's own breaks are made again.
        if (GetOffsets()) ReapplyForcedBreaks(doc, block, result, endOffset);
        return;
    }
    const bool placedWhole = firstChanged <= block->begin && endOffset >= block->end;
    const KVPaginationReads reads{
        [this](std::int64_t offset) { return KVPaginationWindow::TypeAt(mText, offset); },
        [this](std::int64_t offset) { return HasPageBreakBefore(offset); }};
    if (!placedWhole && mode == kPageBreakModeLayout &&
        (KeepPassOverLocalEdit(mText, doc, block, firstChanged, endOffset, reads) ||
         ResumeRulePass(doc, block, result, firstChanged)))
        return;
    if (placedWhole && mode == kPageBreakModeReplace && (block->flags & kBlockLookAheadOnly) &&
        ResumeAtLookAhead(doc, block, result))
        return;
    // The rules run over the whole block, on its lines as a layout from nothing breaks and places
    // them: lines kept from before stand where the last pass put them, after the breaks it
    // forced, and the rules would move again what they moved then.
    std::vector<KVPaginationRecord::Line> placed;
    if (!placedWhole) placed = KVPaginationRecord::LinesOf(*block);
    if (block->layoutWord != 0) {
        // The last pass's sentence splits still break the lines: they are broken again without
        // them from the first (or from the first line built anew, when that comes first). A
        // layout of the whole block is no exception: past the paragraphs an edit changed it
        // places the old lines as they were broken, a split's short line among them.
        std::int64_t keep = block->ownBreaksFrom > 0 ? block->begin + block->ownBreaksFrom - 1 : block->begin;
        if (mode == kPageBreakModeLayout) keep = std::min(keep, firstChanged);
        const std::int64_t breaksStand = mode == kPageBreakModeReplace ? BreaksStandAfterSplits(*block) : -1;
        mForcedBreaks.clear();
        mSentenceSplits.clear();
        SplitAtSentence(doc, block, keep, breaksStand);
    }
    if (!placedWhole) PlaceLinesAfresh(doc, block, block->begin);
    ApplyLockedPageBreaks(doc, block, result);
    // A break the rules force places the lines after it again, and the locked breaks after it
    // are forced again, up to the block's end.
    block->layoutWord = static_cast<std::uint64_t>(ApplyPaginationRules(doc, block, result, block->end));
    if (result && !placedWhole)
        result->firstChanged = std::min(result->firstChanged, FirstMovedLine(*block, placed));
}

std::int64_t KVSPPaginator::BreaksStandAfterSplits(const TextBlock& block) const {
    const std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(block);
    if (!record || record->splits.empty() || !record->LinesStartAsKept(block)) return -1;
    const std::int32_t last = *std::max_element(record->splits.begin(), record->splits.end());
    return NextParagraphLine(block, block.begin + last);
}

bool KVSPPaginator::ResumeRulePass(Document* doc, TextBlock* block, EditResult* result,
                                   std::int64_t firstChanged) {
    std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(*block);
    if (!record) return false;
    const std::int64_t begin = block->begin;
    const std::int64_t changed = firstChanged - begin;
    const auto before = [changed](const std::vector<std::int64_t>& starts) {
        return std::vector<std::int64_t>(starts.begin(),
                                         std::lower_bound(starts.begin(), starts.end(), changed));
    };
    if (record->sentences != mText.GetBreakDialogueAndActionAtSentences() ||
        !record->LinesStandBefore(*block, changed) ||
        before(record->lockedStarts) != before(LockedStartsIn(*block)))
        return false;
    const std::size_t from = record->FirstStepReading(changed);
    if (from == 0 || from >= record->steps.size()) return false;
    // The lines from the first one a later step changed (or the layout built anew) are set as
    // they stood before that step: broken again when a later step split a sentence, else placed
    // again, with the breaks the earlier steps forced made again.
    const KVPaginationStep& at = record->steps[from];
    const std::int64_t touched = begin + std::min(record->TouchedFrom(from), changed);
    const bool laterSplits = record->splits != at.splits;
    mForcedBreaks = at.forced;
    mSentenceSplits = at.splits;
    for (std::int32_t& offset : mForcedBreaks) offset += static_cast<std::int32_t>(begin);
    for (std::int32_t& offset : mSentenceSplits) offset += static_cast<std::int32_t>(begin);
    if (laterSplits) {
        // A split breaks again only the lines of its own paragraph: past the paragraph of the
        // last split made or taken back (the pass's and the step's) the lines keep their breaks
        // (the edit's rebuilt ones too) and are only placed again.
        std::int32_t last = 0;
        for (const std::int32_t split : record->splits) last = std::max(last, split);
        for (const std::int32_t split : at.splits) last = std::max(last, split);
        SplitAtSentence(doc, block, touched, NextParagraphLine(*block, begin + last));
        // The lines the split kept as they stood may still stand after breaks that later steps
        // forced: they are placed again without them.
        if (record->steps.back().forced != at.forced) {
            PlaceLinesAfresh(doc, block, touched);
            ReapplyForcedBreaks(doc, block, result, block->end);
        }
    } else {
        PlaceLinesAfresh(doc, block, touched);
        ReapplyForcedBreaks(doc, block, result, block->end);
    }
    ApplyLockedPageBreaks(doc, block, result);
    record->steps.resize(from + 1);
    block->layoutWord = static_cast<std::uint64_t>(RunRulePass(doc, block, result, block->end, *record));
    KeepRulePass(doc, block, *record);
    // No line before the first one set again, or moved by a step taken again, moved.
    const std::int64_t retouched = record->TouchedFrom(from);
    if (result)
        result->firstChanged = std::min({result->firstChanged, touched,
                                         retouched == KVPaginationStep::kNone ? touched : begin + retouched});
    return true;
}

bool KVSPPaginator::ResumeAtLookAhead(Document* doc, TextBlock* block, EditResult* result) {
    if (mText.GetTextData().GetLockedPageMgr().HasLockedPages()) return false;
    std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(*block);
    if (!record || !record->lockedStarts.empty() ||
        record->sentences != mText.GetBreakDialogueAndActionAtSentences())
        return false;
    const std::int64_t begin = block->begin;
    const std::int64_t length = block->Length();
    const std::size_t from = record->FirstStepReading(length);
    if (from == 0 || from >= record->steps.size()) return false;
    // The placing kept the lines' breaks: sentence splits a later step made still break them.
    const KVPaginationStep& at = record->steps[from];
    if (at.splits != record->splits) return false;
    mForcedBreaks = at.forced;
    mSentenceSplits = at.splits;
    for (std::int32_t& offset : mForcedBreaks) offset += static_cast<std::int32_t>(begin);
    for (std::int32_t& offset : mSentenceSplits) offset += static_cast<std::int32_t>(begin);
    ReapplyForcedBreaks(doc, block, result, block->end);
    // The lines before the first one a later step changed stand as the pass left them.
    const std::int64_t touched = std::min(record->TouchedFrom(from), length);
    if (!record->LinesStandBefore(*block, touched)) {
        mForcedBreaks.clear();
        mSentenceSplits.clear();
        PlaceLinesAfresh(doc, block, begin);
        return false;
    }
    // The steps before the one taken up read nothing of the next block: what the pass reads there
    // is recorded anew, over the next block as it is now.
    const std::int64_t index = IndexOfBlock(doc, *block);
    if (index >= 0) ForgetLookAhead(doc, index);
    record->steps.resize(from + 1);
    block->layoutWord = static_cast<std::uint64_t>(RunRulePass(doc, block, result, block->end, *record));
    KeepRulePass(doc, block, *record);
    if (result) result->firstChanged = std::min(result->firstChanged, begin + touched);
    return true;
}

void KVSPPaginator::PlaceLinesAfresh(Document* doc, TextBlock* block, std::int64_t offset) {
    const PlacingScope quiet(mPlacingDepth);
    ReplaceLines(doc, block, offset, nullptr);
}

bool KVSPPaginator::ApplyLockedPageBreaks(Document* doc, TextBlock* block, EditResult* result) {
    const KVLockedPageMgr& pages = mText.GetTextData().GetLockedPageMgr();
    if (!pages.HasLockedPages()) return false;
    bool found = false;
    for (std::int64_t after = block->begin - 1;;) {
        const std::int64_t start =
            KVLockedPageStarts::NextLockedBreak(pages, after, block->begin, block->end);
        if (start < 0) break;
        found = true;
        mLockedBreaks.push_back(static_cast<std::int32_t>(start));
        BreakAtLockedPage(doc, start, block, result);
        after = start;
    }
    return found;
}

void KVSPPaginator::BreakAtLockedPage(Document* doc, std::int64_t offset, TextBlock* block,
                                      EditResult* result) {
    if (!(doc->docInfo.flags & kPagesRepeatDown) || SegmentBeginsPage(doc, *block, offset)) return;
    LowerTo(mLockedBreakStart, block->begin);
    {
        const PlacingScope forcing(mPlacingDepth);
        doc->pendingBreak = offset;
        ReplaceLines(doc, block, offset, result);
        doc->pendingBreak = -1;
    }
    if (result) result->firstChanged = block->begin;
}

void KVSPPaginator::ReapplyLockedBreaks(Document* doc, std::int64_t after, std::int64_t endOffset,
                                        TextBlock* block, EditResult* result) {
    // A copy: placing a break may not change the list, but the list is shared.
    const std::vector<std::int32_t> locked = mLockedBreaks;
    for (const std::int32_t start : locked) {
        if (start > after && start <= endOffset && start < block->end)
            BreakAtLockedPage(doc, start, block, result);
    }
}

void KVSPPaginator::ReapplyForcedBreaks(Document* doc, TextBlock* block, EditResult* result,
                                        std::int64_t endOffset) {
    const std::vector<std::int32_t> forced = mForcedBreaks;
    for (const std::int32_t offset : forced) {
        if (!StartsPage(doc, *block, offset))
            ForceBreak(RecordBreak::kNo, doc, block, result, endOffset, offset);
    }
}

void KVSPPaginator::ForceBreak(RecordBreak record, Document* doc, TextBlock* block, EditResult* result,
                               std::int64_t endOffset, std::int64_t offset) {
    if (offset < block->begin || offset >= block->end) return;
    if (record == RecordBreak::kYes) mForcedBreaks.push_back(static_cast<std::int32_t>(offset));
    mPassTouched = std::min(mPassTouched, offset);
    {
        const PlacingScope forcing(mPlacingDepth);
        doc->pendingBreak = offset;
        ReplaceLines(doc, block, offset, result);
        if (result) result->firstChanged = std::min(result->firstChanged, offset);
        doc->pendingBreak = -1;
    }
    // A break made before the boundary again (the scene heading above a cue moved with it) takes
    // the page start from the break this boundary got before: that one no longer starts a page,
    // and forcing it again would leave the lines between alone on a page.
    if (record == RecordBreak::kYes)
        std::erase_if(mForcedBreaks, [&](std::int32_t forced) {
            return forced > offset && !StartsPage(doc, *block, forced) &&
                   std::find(mSentenceSplits.begin(), mSentenceSplits.end(), forced) == mSentenceSplits.end();
        });
    ReapplyLockedBreaks(doc, offset, endOffset, block, result);
}

std::int64_t KVSPPaginator::ForgetSentenceSplits(Document* doc) {
    if (!doc->blocks) return -1;
    std::int64_t through = -1;
    const MemoryLock list(doc->blocks);
    TextBlock* blocks = list.As<TextBlock>();
    const std::int64_t count = GetRecordCount(doc->blocks);
    for (std::int64_t i = 0; i < count; ++i) {
        TextBlock& block = blocks[i];
        // The pass answers its count of sentence splits in the block's layout word. A split that
        // starts a page is a locked start now, where the line ends all the same.
        if (block.layoutWord == 0 || !(block.flags & kBlockLinesValid)) continue;
        const std::optional<KVPaginationRecord> record = KVPaginationRecord::Read(block);
        if (record && std::all_of(record->splits.begin(), record->splits.end(), [&](std::int32_t split) {
                return StartsPage(doc, block, block.begin + split);
            }))
            continue;
        block.flags = static_cast<std::uint16_t>((block.flags | kBlockNeedsLayout) & ~kBlockLinesValid);
        through = block.end;
    }
    if (through >= 0) NoteLayoutChange(doc);
    return through;
}

// ---- Edits and selection -------------------------------------------------------------------

void KVSPPaginator::ShiftLockedPages(int position, int delta) {
    KVLockedPageMgr& pages = mText.GetTextData().GetLockedPageMgr();
    if (pages.HasLockedPages()) pages.ShiftOffsets(delta, position);
}

void KVSPPaginator::SelectionChangedHook(Document* doc, std::int64_t, std::int64_t, std::int64_t) {
    KVSPText* text = ScreenplayTextOf(doc);
    if (!text) return;
    const KVGenericRange<int> selection = text->GetSelection();
    auto token = KVSPTextCommands::Make(text, KVSPTextCommands::kSelectionChanged, selection);
    static_cast<void>(token.ShouldPerform());  // it only informs the command delegate
}
