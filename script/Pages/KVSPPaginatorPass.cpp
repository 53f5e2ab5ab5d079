// The screenplay paginator's rule pass over one laid-out block: each page boundary is
// examined, moved by the rules or split at a sentence end, and examined again after it moved.

#include "script/Pages/KVSPPaginator.h"

#include <algorithm>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TEParagraphRanges.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TEBlockLayoutPreview.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/TELineQueries.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/TETextQueries.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVLockedPageStarts.h"
#include "script/Pages/KVPaginationCursor.h"
#include "script/Pages/KVPaginationRecord.h"
#include "script/Pages/KVPaginationWindow.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

using namespace TextEngine;
using Choice = KVPageBreakChoice;

namespace {

constexpr std::uint16_t kParagraphPageBreakBefore = 0x0004;
constexpr char16_t kReturn = 13;
// A few passes beyond one per line of the block: room for every boundary to be examined again.
constexpr std::int64_t kStepsPerLine = 4;

bool IsSentenceMark(char16_t c) {
    return c == u'!' || c == u'.' || c == u';' || c == u'?';
}

char16_t UpperAscii(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

// Abbreviations after which a period does not end a sentence when they stand alone.
constexpr const char16_t* kAbbreviations[] = {u"DR", u"MR", u"MS", u"ST", u"MRS", u"AVE", u"BLVD"};

// The length (with the mark) of the abbreviation that ends just before the mark at b; 0 for none.
std::int64_t AbbreviationBefore(const char16_t* chars, std::int64_t b) {
    for (const char16_t* abbreviation : kAbbreviations) {
        const auto letters = static_cast<std::int64_t>(std::char_traits<char16_t>::length(abbreviation));
        if (b < letters) continue;
        bool same = true;
        for (std::int64_t i = 0; i < letters && same; ++i)
            same = UpperAscii(chars[b - letters + i]) == abbreviation[i];
        if (same) return letters + 1;
    }
    return 0;
}

// Where a scan backwards from a character finds the last sentence end: the index of the next
// sentence's first graphic character (or of the character after the mark), -1 for none; and the
// index where the paragraph starts (0 when the scan reached the block's start).
struct SentenceScan {
    std::int64_t breakAt = -1;
    std::int64_t paragraphStart = 0;
    std::int64_t stoppedAt = 0;  // the index of the mark or break the scan stopped on (0: none)
};

// How far before a sentence mark IsSentenceEnd reads: the longest abbreviation and the unit before it.
constexpr std::int64_t kSentenceLookBack = 6;

// The lowest index IsSentenceEnd reads when asked about index.
std::int64_t SentenceEndReadFrom(const char16_t* chars, std::int64_t index) {
    std::int64_t b = index;
    while (b >= 1 && !IsGraphicUnit(chars[b])) --b;
    return std::max<std::int64_t>(b - kSentenceLookBack, 0);
}

SentenceScan ScanForSentenceEnd(const char16_t* chars, std::int64_t count, std::int64_t from) {
    SentenceScan scan;
    std::int64_t graphic = -1;
    for (std::int64_t r = from; r >= 0; --r) {
        const char16_t c = chars[r];
        if (IsSentenceMark(c)) {
            if (KVSPPaginator::IsSentenceEnd(chars, count, r)) {
                scan.breakAt = graphic >= 0 ? graphic : r + 1;
                scan.stoppedAt = r;
                return scan;
            }
            graphic = r;
        } else if (c == kReturn) {
            scan.paragraphStart = r + 1;
            scan.stoppedAt = r;
            return scan;
        } else if (IsGraphicUnit(c)) {
            graphic = r;
        }
    }
    return scan;
}

// Whether the block's last unit is a paragraph break.
bool EndsWithBreak(const TextBlock& block) {
    if (!block.text) return false;
    const std::int64_t count = std::min(block.Length(), GetRecordCount(block.text));
    if (count <= 0) return false;
    const MemoryLock lock(block.text);
    return lock.As<char16_t>()[count - 1] == kReturn;
}

// Whether the paragraph that starts at offset (a line start of the block) begins on page and
// ends on the page after it, within the block. Only such a paragraph gains by moving whole to
// the next page: one that began earlier, or runs on beyond the next page, would break in
// mid-sentence there all the same, and moving it would only leave a page nearly empty. readTo
// is raised to the start of the last line read (the block's end past its last line).
// A paragraph that is the block's last ends within it when the block ends with its break: where
// the blocks begin must not change the pages.
bool ParagraphFitsOnNextPage(const TextBlock& block, std::int64_t offset, std::int64_t page,
                             std::int64_t& readTo, bool& readLastUnit) {
    const BlockLineView lines(block);
    std::int64_t k = 0;
    const auto answer = [&](bool fits) {
        readTo = std::max(readTo, k < lines.Count() ? lines.Info(k).start : block.end);
        return fits;
    };
    while (k < lines.Count() && lines.Info(k).start < offset) ++k;
    if (k >= lines.Count()) return answer(false);
    const LineInfo first = lines.Info(k);
    if (first.start != offset || !(first.flags & kLineFirstOfParagraph) || first.page != page)
        return answer(false);
    for (k = lines.NextLine(k); k < lines.Count(); k = lines.NextLine(k)) {
        const LineInfo line = lines.Info(k);
        if (line.flags & kLineFirstOfParagraph) return answer(true);
        if (line.page > page + 1) return answer(false);
    }
    // Past the block's last line: the paragraph ended in the block, or runs on into the next.
    readLastUnit = true;
    return answer(EndsWithBreak(block));
}

// Whether the previous step moved the boundary by a split (or by a break at a paragraph start,
// offset 0), which the next rule break takes back.
struct PendingSplit {
    bool pending = false;
    std::int64_t offset = 0;
};

}  // namespace

// ---- Sentences -----------------------------------------------------------------------------

bool KVSPPaginator::IsSentenceEnd(const char16_t* chars, std::int64_t count, std::int64_t index) {
    if (!chars || count <= 0) return false;
    std::int64_t b = std::min(index, count - 1);
    while (b >= 1 && !IsGraphicUnit(chars[b])) --b;
    if (b < 1) b = 0;
    if (!IsSentenceMark(chars[b]) || b + 1 >= count || !IsSpaceUnit(chars[b + 1])) return false;
    if (b < 2) return true;
    const std::int64_t n = AbbreviationBefore(chars, b);
    if (n == 0) return true;
    return b >= n && !IsSpaceUnit(chars[b - n]);
}

bool KVSPPaginator::TryBreakAtSentence(int k, KVPaginationWindow& window, std::int64_t& splitOffset,
                                       Document* doc, TextBlock* block, EditResult* result,
                                       std::int64_t endOffset) {
    splitOffset = 0;
    if (!mText.GetBreakDialogueAndActionAtSentences() || window.StartsParagraph(k) || k < 1) return false;
    const KVElementTypeID above = window.LineType(k - 1);
    const KVElementTypeID type = window.LineType(k);
    const bool splittable =
        above == type && (type == KVElementTypes::kDialogue || type == KVElementTypes::kParenthetical ||
                          type == KVElementTypes::kAction);
    if (!splittable || !block->text) return false;
    const std::int64_t begin = block->begin;
    SentenceScan scan;
    {
        const std::int64_t count = std::min(block->Length(), GetRecordCount(block->text));
        MemoryLock lock(block->text);
        const char16_t* chars = lock.As<char16_t>();
        const std::int64_t p = window.LineOffset(k) - 1;
        if (p < begin || p >= begin + count) return false;
        const std::int64_t readTo = begin + std::min(p - begin + 2, count);
        NoteTextRead(begin + SentenceEndReadFrom(chars, p - begin), readTo);
        if (IsSentenceEnd(chars, count, p - begin)) return false;
        scan = ScanForSentenceEnd(chars, count, p - begin);
        NoteTextRead(begin + std::max<std::int64_t>(scan.stoppedAt - kSentenceLookBack, 0), readTo);
    }
    const std::int64_t breakAt = scan.breakAt < 0 ? 0 : begin + scan.breakAt;
    const std::int64_t fallback = begin + scan.paragraphStart;
    if (breakAt != 0) {
        splitOffset = breakAt;
        if (StartsPage(doc, *block, breakAt)) return false;
        if (result) result->firstChanged = std::min(result->firstChanged, breakAt - 1);
        mForcedBreaks.push_back(static_cast<std::int32_t>(breakAt));
        mSentenceSplits.push_back(static_cast<std::int32_t>(breakAt));
        SplitAtSentence(doc, block, breakAt, NextParagraphLine(*block, breakAt));
        return true;
    }
    if (fallback == 0 || StartsPage(doc, *block, fallback)) return false;
    bool readLastUnit = false;
    const bool fits = ParagraphFitsOnNextPage(
        *block, fallback, window.LinePage(KVPaginationWindow::kLastBefore), mPassRead, readLastUnit);
    if (readLastUnit) NoteTextRead(block->end - 1, block->end);
    if (!fits) return false;
    ForceBreak(RecordBreak::kYes, doc, block, result, endOffset, fallback);
    return true;
}

void KVSPPaginator::NoteTextRead(std::int64_t from, std::int64_t to) {
    if (from >= to) return;
    if (mPassTextFrom == KVPaginationStep::kNone) {
        mPassTextFrom = from;
        mPassTextTo = to;
        return;
    }
    mPassTextFrom = std::min(mPassTextFrom, from);
    mPassTextTo = std::max(mPassTextTo, to);
}

void KVSPPaginator::SplitAtSentence(Document* doc, TextBlock* block, std::int64_t offset,
                                    std::int64_t breaksStand) {
    SetOffsets(&mSentenceSplits);
    const std::uint16_t saved = block->flags;
    block->flags |= kBlockNeedsLayout | kBlockLinesValid;
    const bool placeRest = breaksStand > offset;
    mPassTouched = std::min(mPassTouched, placeRest ? ForgetLinesBetween(*block, offset, breaksStand)
                                                    : ForgetLinesFrom(*block, offset));
    doc->placeKeptLines = placeRest;
    ComputeLines(doc, block, nullptr, true);
    doc->placeKeptLines = false;
    block->flags = saved;
    SetOffsets(nullptr);
}

std::int64_t KVSPPaginator::NextParagraphLine(const TextBlock& block, std::int64_t offset) const {
    // Locked page starts end lines and force page breaks of their own: the lines are all built
    // again, as a layout from nothing builds them.
    if (mText.GetTextData().GetLockedPageMgr().HasLockedPages()) return -1;
    const BlockLineView lines(block);
    for (std::int64_t k = 0; k < lines.Count(); k = lines.NextLine(k)) {
        const LineInfo line = lines.Info(k);
        if (line.start > offset && (line.flags & kLineFirstOfParagraph)) return line.start;
    }
    return -1;
}

void KVSPPaginator::UndoLastSplit(Document* doc, TextBlock* block, std::int64_t offset) {
    if (!mForcedBreaks.empty()) mForcedBreaks.pop_back();
    if (offset == 0) return;
    if (!mSentenceSplits.empty()) mSentenceSplits.pop_back();
    SplitAtSentence(doc, block, offset, NextParagraphLine(*block, offset));
}

// ---- Rules ---------------------------------------------------------------------------------

std::int64_t KVSPPaginator::ParagraphStartAt(std::int64_t offset) {
    return mText
        .ResolveRange(
            KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(static_cast<int>(offset))))
        .start;
}

bool KVSPPaginator::HasPageBreakBefore(std::int64_t offset) {
    ParagraphRecord record;
    GetParagraphRecordAt(mText.GetEngineRef(), offset, &record);
    return (record.paragraphFlags & kParagraphPageBreakBefore) != 0;
}

std::int64_t KVSPPaginator::ApplyRules(const TextBlock& block, KVPaginationWindow& window, int& line,
                                       bool& examineAgain) {
    line = -1;
    examineAgain = false;
    const Choice choice = FirstApplyingRule(window);
    if (choice.kind == Choice::Kind::kNone || window.LineOffset(choice.line) < 0) return -1;
    examineAgain = choice.examineAgain;
    std::int64_t offset = window.LineOffset(choice.line);
    if (choice.kind == Choice::Kind::kBeforeLine)
        line = choice.line;
    else
        offset = ParagraphStartAt(offset);
    if (offset < block.begin || offset >= block.end) {
        line = -1;
        return -1;
    }
    return offset;
}

// The pass's state before a step, in text offsets.
struct KVSPPaginator::RulePassState {
    std::int64_t fill = -1;
    std::int64_t examined = -1;
    PendingSplit split;
};

namespace {

std::int64_t FromBegin(std::int64_t offset, std::int64_t begin) {
    return offset < 0 || offset == KVPaginationStep::kNone ? offset : offset - begin;
}

std::int64_t FromText(std::int64_t offset, std::int64_t begin) {
    return offset < 0 || offset == KVPaginationStep::kNone ? offset : offset + begin;
}

// The element types the step's rules read of the block's own lines (the window's lines in the
// next block are laid out only for a look).
void NoteReads(KVPaginationWindow& window, std::int64_t begin, std::int64_t end, KVPaginationStep& step) {
    const auto readInBlock = [&](int k) {
        const std::int64_t start = window.LineOffset(k);
        return window.TypeRead(k) != 0 && start >= begin && start < end && window.LineCrossed(k) <= 0;
    };
    // Counted first: every step of every pass notes its reads, and the lists are kept.
    std::size_t read = 0;
    for (int k = 0; k < KVPaginationWindow::kLines; ++k) read += readInBlock(k) ? 1 : 0;
    step.typedLines.reserve(step.typedLines.size() + read);
    step.types.reserve(step.types.size() + read);
    for (int k = 0; k < KVPaginationWindow::kLines; ++k) {
        if (!readInBlock(k)) continue;
        step.typedLines.push_back(static_cast<std::int32_t>(window.LineOffset(k) - begin));
        step.types.push_back(window.TypeRead(k));
    }
}

std::vector<std::int32_t> ShiftedList(const std::vector<std::int32_t>& list, std::int64_t by) {
    std::vector<std::int32_t> shifted;
    shifted.reserve(list.size());
    for (const std::int32_t offset : list) shifted.push_back(static_cast<std::int32_t>(offset + by));
    return shifted;
}

}  // namespace

int KVSPPaginator::ApplyPaginationRules(Document* doc, TextBlock* block, EditResult* result,
                                        std::int64_t endOffset) {
    KVPaginationRecord record;
    const int splits = RunRulePass(doc, block, result, endOffset, record);
    KeepRulePass(doc, block, record);
    return splits;
}

int KVSPPaginator::RunRulePass(Document* doc, TextBlock* block, EditResult* result, std::int64_t endOffset,
                               KVPaginationRecord& record) {
    const std::int64_t index = IndexOfBlock(doc, *block);
    const std::int64_t begin = block->begin;
    RulePassState state;
    if (record.steps.empty()) {
        mForcedBreaks.clear();
        mSentenceSplits.clear();
        if (index >= 0) ForgetLookAhead(doc, index);
    } else {
        // The recorded state before the step taken up; the steps before it stand.
        const KVPaginationStep& from = record.steps.back();
        state.fill = FromText(from.fill, begin);
        state.examined = FromText(from.examined, begin);
        state.split = {from.splitPending, from.splitOffset < 0 ? 0 : from.splitOffset + begin};
        mForcedBreaks = ShiftedList(from.forced, begin);
        mSentenceSplits = ShiftedList(from.splits, begin);
        record.steps.pop_back();
    }
    if (index < 0) return 0;
    KVPaginationWindow window;
    window.Init(&mText);
    const std::int64_t lines = block->lines ? GetRecordCount(block->lines) : 0;
    const auto maxSteps =
        static_cast<std::size_t>(std::min<std::int64_t>(kMaxPassSteps + lines * kStepsPerLine, 0x7FFFFFFF));
    for (std::size_t step = record.steps.size(); step < maxSteps; ++step) {
        KVPaginationStep taken;
        taken.fill = FromBegin(state.fill, begin);
        taken.examined = FromBegin(state.examined, begin);
        taken.splitPending = state.split.pending;
        taken.splitOffset = state.split.offset == 0 ? -1 : state.split.offset - begin;
        taken.forced = ShiftedList(mForcedBreaks, -begin);
        taken.splits = ShiftedList(mSentenceSplits, -begin);
        mPassTouched = KVPaginationStep::kNone;
        mPassTextFrom = mPassTextTo = KVPaginationStep::kNone;
        mPassBoundary = -1;
        mPassBreakBefore = false;
        window.Reset();
        const bool found = window.Fill(doc, index, state.fill);
        mPassRead = window.LastLineRead();
        if (found) {
            const std::int32_t windowFrom = window.FirstLineOffset();
            if (windowFrom >= 0) taken.windowFrom = windowFrom - begin;
            ExamineBoundary(doc, block, result, endOffset, window, state);
            NoteReads(window, begin, block->end, taken);
        }
        taken.readTo =
            mPassRead == KVPaginationWindow::kReadPastBlock ? KVPaginationStep::kNone : mPassRead - begin;
        taken.touchedFrom = FromBegin(mPassTouched, begin);
        taken.textFrom = FromBegin(mPassTextFrom, begin);
        taken.textTo = FromBegin(mPassTextTo, begin);
        taken.boundary = FromBegin(mPassBoundary, begin);
        taken.breakBefore = mPassBreakBefore;
        record.steps.push_back(std::move(taken));
        if (!found) break;
    }
    record.splits = ShiftedList(mSentenceSplits, -begin);
    return static_cast<int>(mSentenceSplits.size());
}

void KVSPPaginator::ExamineBoundary(Document* doc, TextBlock* block, EditResult* result,
                                    std::int64_t endOffset, KVPaginationWindow& window,
                                    RulePassState& state) {
    const std::int64_t last = state.fill;
    const std::int64_t b = window.LineOffset(KVPaginationWindow::kFirstAfter);
    std::int64_t next = b;
    // Examined again right after a step that meant to move it: nothing moved, so go on.
    const bool unmoved = b == state.examined;
    state.examined = b;
    PendingSplit& split = state.split;
    if (!unmoved) {
        mPassBoundary = b;
        mPassBreakBefore = HasPageBreakBefore(b);
    }
    if (!unmoved && !mPassBreakBefore &&
        !KVLockedPageStarts::IsLockedPageStart(mText.GetTextData().GetLockedPageMgr(), b)) {
        int k = -1;
        bool examineAgain = false;
        const std::int64_t e = ApplyRules(*block, window, k, examineAgain);
        // A rule break replaces the split the previous step made at this boundary.
        if (split.pending && e != -1) UndoLastSplit(doc, block, split.offset);
        std::int64_t splitAt = 0;
        if (e == -1) {
            // No rule applies: split a speech or action running over the boundary.
            split.pending = TryBreakAtSentence(KVPaginationWindow::kFirstAfter, window, splitAt, doc, block,
                                               result, endOffset);
            split.offset = splitAt;
            if (split.pending) next = last;
        } else if (k != -1 && TryBreakAtSentence(k, window, splitAt, doc, block, result, endOffset)) {
            // The rule's line is split at a sentence end in place of breaking before it.
            split = {true, splitAt};
            next = last;
        } else {
            if (!StartsPage(doc, *block, e)) {
                ForceBreak(RecordBreak::kYes, doc, block, result, endOffset, e);
                if (examineAgain) next = last;
            }
            split = {};
        }
        // Only a boundary examined again after a move is watched for not moving.
        if (next != last) state.examined = -1;
    } else {
        state.examined = -1;
    }
    state.fill = next;
}

void KVSPPaginator::KeepRulePass(Document* doc, TextBlock* block, KVPaginationRecord& record) {
    block->ownBreaksFrom =
        mSentenceSplits.empty()
            ? 0
            : 1 + *std::min_element(mSentenceSplits.begin(), mSentenceSplits.end()) - block->begin;
    record.KeepLinesOf(*block);
    record.lockedStarts = LockedStartsIn(*block);
    record.sentences = mText.GetBreakDialogueAndActionAtSentences();
    record.Write(doc, *block);
}

std::vector<std::int64_t> KVSPPaginator::LockedStartsIn(const TextBlock& block) {
    std::vector<std::int64_t> starts;
    const KVLockedPageMgr& pages = mText.GetTextData().GetLockedPageMgr();
    if (!pages.HasLockedPages()) return starts;
    for (std::int64_t after = block.begin - 1;;) {
        const std::int64_t start = KVLockedPageStarts::NextLockedBreak(pages, after, block.begin, block.end);
        if (start < 0) return starts;
        starts.push_back(start - block.begin);
        after = start;
    }
}
