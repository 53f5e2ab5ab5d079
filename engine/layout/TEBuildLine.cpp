// The default line builder: walks the characters from the state's offset, measures them from the
// position cache (tabs and recorded-advance characters through their tab records), finds the
// break when the line overflows, cuts the line into segments at style runs, links, tabs and the
// ends of the free intervals the exclusion area leaves, gives it its height and lets
// adjustLineProc apply the paragraph's spacing and alignment.

#include "engine/layout/TELineLayout.h"

#include "engine/core/TEGlobals.h"
#include "engine/core/TERound.h"
#include "engine/core/detail/TESaturate.h"
#include "engine/core/detail/TEVectors.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentLists.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/TELineState.h"
#include "engine/layout/detail/TEFreeIntervals.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/port/detail/TECharInfo.h"
#include "engine/port/detail/TELineBreaks.h"
#include "engine/text/TETextBlock.h"
#include "engine/text/detail/TEClusterBoundaries.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace TextEngine {

namespace {

using detail::CountIntervalSegment;
using detail::FindFreeIntervals;
using detail::IntervalAt;
using detail::IntervalFit;
using detail::MoveAnchoredExclusions;

constexpr std::uint32_t kTakenSpaceMask = 0x0449;
constexpr std::uint32_t kTakenSpace = 0x0009;
constexpr std::uint32_t kStopsTaking = 0x0040;
constexpr std::int64_t kAttrLineBreakInLine = 0x02;
constexpr std::uint16_t kSpaceClassWord = 0x0001;
constexpr std::int16_t kAlignJustified = 3;
constexpr std::uint16_t kTabAnswerBit = 0x8000;

// Width of characters [from, to) of the line, from the positions.
double Span(const LayoutState* state, std::int64_t from, std::int64_t to) {
    return static_cast<double>(state->positions[to]) - state->positions[from];
}

// What the walk over the line's characters found.
struct LineWalk {
    std::int64_t end = -1;       // end of the line (in block)
    std::int64_t overflow = -1;  // first character that does not fit
    std::uint16_t breakClass = 0;
    bool pairedBreak = false;  // a paragraph break with the line break after it (attribute 0x02)
};

void AddTabRecord(LayoutState* state, const TabRecord& record) {
    *static_cast<TabRecord*>(AppendRecords(state->tabRecords, 1, ClearMode::kKeep)) = record;
    UnlockMemory(state->tabRecords);
}

bool IsJump(const TabRecord& record) {
    return record.charClass == kFreeIntervalJump;
}

// x past the count tab records of the line, x being the character's measured place.
[[gnu::noinline]] double TabAdjustedX(const LayoutState* state, std::int64_t index, bool startsThere,
                                      double x, std::int64_t count) {
    MemoryLock lock(state->tabRecords);
    const TabRecord* records = lock.As<TabRecord>();
    for (std::int64_t i = 0; i < count && records[i].charIndex <= index; ++i) {
        if (IsJump(records[i])) {
            if (records[i].charIndex < index || startsThere) x += static_cast<double>(records[i].advance);
        } else if (records[i].charIndex < index) {
            x += static_cast<double>(records[i].advance - records[i].charWidth);
        }
    }
    return x;
}

// x of the character at index on the line: its measured distance from the line's start plus
// (advance - own width) of the tab records before it and the shifts of the free-interval jumps
// before it (and at it, for the left edge of a segment that starts there). Every segment asks and
// most lines have no tab record, hence the short way inline.
inline double LineX(const LayoutState* state, std::int64_t index, bool startsThere) {
    const double x = static_cast<double>(state->lineRect.left) + Span(state, state->lineStart, index);
    const std::int64_t count = GetRecordCount(state->tabRecords);
    return count == 0 ? x : TabAdjustedX(state, index, startsThere, x, count);
}

// Whether a free-interval jump moves the character at index into another interval.
bool JumpAt(const LayoutState* state, std::int64_t index) {
    const std::int64_t count = GetRecordCount(state->tabRecords);
    if (count == 0) return false;
    MemoryLock lock(state->tabRecords);
    const TabRecord* records = lock.As<TabRecord>();
    for (std::int64_t i = 0; i < count && records[i].charIndex <= index; ++i) {
        if (records[i].charIndex == index && IsJump(records[i])) return true;
    }
    return false;
}

// The free interval the segment starting at index lies in: that of the last jump at or before it.
std::int64_t IntervalOfSegment(const LayoutState* state, std::int64_t index) {
    const std::int64_t count = GetRecordCount(state->tabRecords);
    MemoryLock lock(state->tabRecords);
    const TabRecord* records = lock.As<TabRecord>();
    std::int64_t interval = 0;
    for (std::int64_t i = 0; i < count && records[i].charIndex <= index; ++i) {
        if (IsJump(records[i])) interval = records[i].tabAnswer;
    }
    return interval;
}

TabRecord TabAt(Document* doc, LayoutState* state, std::int64_t index, double x, std::uint16_t charClass) {
    TabRecord record;
    record.charIndex = index;
    record.charWidth = RoundHalfAway(Span(state, index, index + 1));
    record.x = RoundHalfAway(x);
    record.charClass = charClass;
    if (!(charClass & kLayoutTab)) return record;  // recorded advance: it takes no width
    detail::MoveWalkerWithin(&state->walker, state->block->begin + index, state->linksFree);
    const ParagraphRecord* paragraph = detail::ParagraphOf(doc, &state->walker);
    std::int64_t answer = 0;
    std::int64_t position = record.x;
    if (paragraph->procs.tabPosition) {
        position = paragraph->procs.tabPosition(doc, &state->walker, record.x, state->pageRect.left,
                                                state->chars + index + 1, state->length - index - 1,
                                                state->positions + index + 1, &answer);
    }
    record.advance = std::max<std::int64_t>(position - record.x, 0);
    record.tabAnswer = answer;
    return record;
}

bool LineBreakIsMeasured(const Document* doc, std::uint16_t charClass) {
    return (doc->attributes & kAttrLineBreakInLine) && (charClass & kLayoutLineBreak) &&
           !(charClass & (kLayoutParagraphBreak | kLayoutBreak4000 | kLayoutBreak8000));
}

// Classes that take the walk off its plain path: hard breaks, tabs and recorded advances.
constexpr std::uint16_t kWalkSpecialClasses = kLayoutHardBreaks | kLayoutTab | kLayoutRecordedAdvance;

// How many characters the walk checks at once before it looks at them one by one.
constexpr std::int64_t kPlainStretch = 8;

// Whether none of the kPlainStretch characters from index i is special and none reaches beyond
// limit. The overflow check rises with the position, so the stretch's greatest position decides
// it (a position that is not a number never overflows, here as one by one). Eight characters are
// looked at together: the text's every character passes here.
static_assert(kPlainStretch == 8);
bool PlainStretch(const float* positions, const std::uint16_t* classes, std::int64_t i, double origin,
                  double adjust, double limit) {
    using detail::Floats4;
    const auto special = detail::LoadVector<detail::Units8>(classes + i) & kWalkSpecialClasses;
    if (detail::AnyLane(special)) return false;
    // The greatest of each lane, then of the lanes: a comparison that a NaN never passes.
    const auto greater = [](const Floats4& a, const Floats4& b) { return a > b ? a : b; };
    constexpr float kNone = -std::numeric_limits<float>::infinity();
    const Floats4 lanes =
        greater(detail::LoadVector<Floats4>(positions + i + 5),
                greater(detail::LoadVector<Floats4>(positions + i + 1), Floats4{kNone, kNone, kNone, kNone}));
    const Floats4 pairs = greater(lanes, __builtin_shufflevector(lanes, lanes, 2, 3, 0, 1));
    const float highest = greater(pairs, __builtin_shufflevector(pairs, pairs, 1, 0, 3, 2))[0];
    return !(highest - origin + adjust > limit);
}

// Walks the characters from index from (placed at x = left) until a hard break ends the line or
// one overflows the available width. Ordinary characters only have their width checked.
LineWalk WalkCharacters(Document* doc, LayoutState* state, std::int64_t from, std::int64_t left,
                        std::int64_t available) {
    LineWalk walk;
    // Read once: the walk runs over every character of the text.
    const float* positions = state->positions;
    const std::uint16_t* classes = state->classes;
    const std::int64_t length = state->length;
    const double origin = positions[from];
    const double limit = static_cast<double>(available);
    double adjust = 0;
    // After a stride that did not pass, its characters are looked at one by one.
    std::int64_t nextStride = from;
    for (std::int64_t i = from; i < length; ++i) {
        if (i >= nextStride) {
            while (i + kPlainStretch <= length && PlainStretch(positions, classes, i, origin, adjust, limit))
                i += kPlainStretch;
            nextStride = i + kPlainStretch;
            if (i >= length) break;
        }
        const std::uint16_t charClass = classes[i];
        if (charClass & kWalkSpecialClasses) {
            const bool measuredBreak = LineBreakIsMeasured(doc, charClass);
            if ((charClass & kLayoutHardBreaks) && !measuredBreak) {
                walk.end = i + 1;
                walk.breakClass = charClass;
                const bool pairs = (doc->attributes & kAttrLineBreakInLine) &&
                                   (charClass & kLayoutParagraphBreak) && i + 1 < length &&
                                   (classes[i + 1] & kLayoutLineBreak);
                if (pairs) {
                    walk.end = i + 2;
                    walk.pairedBreak = true;
                }
                return walk;
            }
            if ((charClass & (kLayoutTab | kLayoutRecordedAdvance)) || measuredBreak) {
                const double x = static_cast<double>(left) + (positions[i] - origin) + adjust;
                const TabRecord record = TabAt(
                    doc, state, i, x, measuredBreak ? std::uint16_t{kLayoutRecordedAdvance} : charClass);
                AddTabRecord(state, record);
                adjust += static_cast<double>(record.advance - record.charWidth);
            }
        }
        if (positions[i + 1] - origin + adjust > limit) {
            walk.overflow = i;
            return walk;
        }
    }
    walk.end = length;
    return walk;
}

// Drops the tab records at or after index (the line ends before them).
void TrimTabRecords(LayoutState* state, std::int64_t index) {
    std::int64_t count = GetRecordCount(state->tabRecords);
    // Most lines have no tab record: nothing to look at, only the count to set.
    if (count > 0) {
        MemoryLock lock(state->tabRecords);
        const TabRecord* records = lock.As<TabRecord>();
        while (count > 0 && records[count - 1].charIndex >= index) --count;
    }
    SetRecordCount(state->tabRecords, count);
}

// The end of the spaces from index b on that may hang at a line's end.
std::int64_t HangingSpacesEnd(const LayoutState* state, std::int64_t b,
                              const detail::TextClassReader& spaces) {
    while (b < state->length) {
        const std::uint32_t bits = b >= 0 ? spaces.ClassAt(b) : 0;
        if ((bits & kStopsTaking) || !(bits & kTakenSpace)) break;
        ++b;
    }
    return b;
}

// Whether the part of the line from index from holds nothing but spaces up to the end of its
// paragraph (a hard break or the block's end): a line made only of spaces.
bool OnlySpacesFrom(const LayoutState* state, std::int64_t from, const detail::TextClassReader& spaces) {
    const std::int64_t end = HangingSpacesEnd(state, from, spaces);
    return end >= state->length || (state->classes[end] & kLayoutHardBreaks);
}

// Whether a line may end after the overflowing spaces that end at index end, by the default
// break procedure's rules: always where the classes decide (a space is a break opportunity),
// by Unicode's where the port classifies the last of them.
bool LineMayEndAfterSpaces(Document* doc, LayoutState* state, std::int64_t end) {
    if (end >= state->length) return true;
    if (LineBreakOpportunities(state->chars, state->length).BreaksBefore(end)) return true;
    detail::MoveWalkerWithin(&state->walker, state->block->begin + end - 1, state->linksFree);
    return !PortClassifies(doc, &state->walker);
}

// After the break: the spaces that hang at the line's end, and a hard break right after them.
std::int64_t TakeHangingSpaces(Document* doc, LayoutState* state, std::int64_t b, LineWalk* walk,
                               const detail::TextClassReader& spaces) {
    b = HangingSpacesEnd(state, b, spaces);
    if (b < state->length && (state->classes[b] & kLayoutHardBreaks) && b > state->lineStart &&
        !LineBreakIsMeasured(doc, state->classes[b])) {
        // The break after hanging spaces ends this line rather than making one of its own.
        walk->breakClass = state->classes[b];
        ++b;
    }
    return b;
}

// The end of the character at index from: one unit, or the units of a character that spans
// several (an embedded object).
std::int64_t FirstCharacterEnd(LayoutState* state, std::int64_t from) {
    return std::max(from + 1,
                    detail::CharacterCellAt(state->block, &state->walker, from, state->linksFree).end);
}

// The end of the grapheme cluster that starts at index from, and of the character there when
// it spans several units (an embedded object).
std::int64_t FirstClusterEnd(LayoutState* state, std::int64_t from) {
    const std::int64_t cluster =
        detail::ClusterBoundaryAtOrAfter(detail::ClusterText{state->chars, from, state->length}, from + 1);
    return std::max(cluster, FirstCharacterEnd(state, from));
}

// Where the part of the line from index from (placed at x = left) ends when it overflows: the
// break procedure's answer plus the hanging spaces. Fitting into a free interval (inInterval),
// the part may take nothing (from is answered) and the line goes on in the next interval.
std::int64_t BreakOverflow(Document* doc, LayoutState* state, std::int64_t from, std::int64_t left,
                           std::int64_t available, LineWalk* walk, bool inInterval) {
    std::int64_t b = walk->overflow;
    std::int64_t widthBefore = 0;
    // A space that overflows hangs: the line breaks after the spaces, wherever they reach, where
    // a line may break there. Where it may not ("Really ?" keeps its "?"), the default procedure
    // looks for an earlier break as though the character after them overflowed, and when there
    // is none the spaces hang after a split.
    const detail::TextClassReader spaces = detail::LayoutClassReader(doc, state, kTakenSpaceMask);
    const std::uint32_t overflowing = b >= 0 && b < state->length ? spaces.ClassAt(b) : 0;
    const bool spacesOverflow = b > from && !(overflowing & kStopsTaking) && (overflowing & kTakenSpace);
    if (spacesOverflow && OnlySpacesFrom(state, from, spaces)) {
        // A line of nothing but spaces has no text for them to hang after: it wraps at the
        // margin like a word, so that every one of them has a place a click reaches.
        state->splitWord = false;
        TrimTabRecords(state, b);
        return b;
    }
    if (spacesOverflow) {
        const std::int64_t end = HangingSpacesEnd(state, b, spaces);
        if (doc->hooks.lineSegmentProc != &DefaultLineBreak || LineMayEndAfterSpaces(doc, state, end)) {
            state->splitWord = false;
            TrimTabRecords(state, b);
            return TakeHangingSpaces(doc, state, b, walk, spaces);
        }
        b = end;
    }
    const std::int64_t split =
        doc->hooks.lineSegmentProc(doc, state->block, &state->walker, state->chars, from, &b, left, available,
                                   state->positions, state->classes, &widthBefore, inInterval);
    // A replacement procedure's answer is held inside the line: at least one character (none in a
    // free interval), at most the characters that were looked at, or a first grapheme cluster
    // wider than the line.
    const std::int64_t least = inInterval ? from : FirstCharacterEnd(state, from);
    b = std::min(std::max(b, least), state->length);
    const std::int64_t most = std::max(walk->overflow, least);
    if (b > most) b = std::min(b, std::max(most, FirstClusterEnd(state, from)));
    b = std::max(least, detail::CharacterCellAt(state->block, &state->walker, b, state->linksFree).start);
    if (b == from) {
        state->splitWord = false;
        TrimTabRecords(state, from);
        return from;
    }
    state->splitWord = split != 0;
    state->widthBefore = widthBefore;
    TrimTabRecords(state, b);
    // A replaced break procedure may have changed the formats the reader knows: it is made anew.
    const std::int64_t end =
        doc->hooks.lineSegmentProc == &DefaultLineBreak
            ? TakeHangingSpaces(doc, state, b, walk, spaces)
            : TakeHangingSpaces(doc, state, b, walk, detail::LayoutClassReader(doc, state, kTakenSpaceMask));
    if (end != b && !spacesOverflow) state->splitWord = false;
    return end;
}

std::uint16_t EndFlags(const LineWalk& walk) {
    if (walk.breakClass & kLayoutParagraphBreak)
        return walk.pairedBreak ? (kLineEndsParagraph | kLineEndsWithBreak) : kLineEndsParagraph;
    if (walk.breakClass & kLayoutLineBreak) return kLineEndsWithBreak;
    if (walk.breakClass & kLayoutBreak4000) return kLineEndsAtBreak4000;
    if (walk.breakClass & kLayoutBreak8000) return kLineEndsAtBreak8000;
    return 0;
}

// The first start or end of a link of the locked list (count records, the end marker last) after
// offset; limit when none comes before it.
std::int64_t NextLinkBoundary(const LinkRecord* links, std::int64_t count, std::int64_t offset,
                              std::int64_t limit) {
    if (!links || count <= 1) return limit;
    const LinkRecord* found = std::partition_point(
        links, links + count - 1, [offset](const LinkRecord& link) { return link.end <= offset; });
    if (found == links + count - 1) return limit;
    return std::min(limit, found->start > offset ? found->start : found->end);
}

// End (in block) of the stretch from offset from (in block) before lineEnd in which no link starts
// or ends.
std::int64_t LinkSegmentEnd(const LayoutState* state, std::int64_t from, std::int64_t lineEnd) {
    const RunWalker& walker = state->walker;
    const Document* doc = walker.doc;
    if (!doc) return lineEnd;
    const std::int64_t begin = state->block->begin;
    std::int64_t end = begin + lineEnd;
    const auto count = [](MemoryRef ref) { return ref ? GetRecordCount(ref) : 0; };
    end = NextLinkBoundary(static_cast<const LinkRecord*>(walker.linkSources), count(doc->linkSources),
                           begin + from, end);
    end = NextLinkBoundary(static_cast<const LinkRecord*>(walker.linkTargets), count(doc->linkTargets),
                           begin + from, end);
    return end - begin;
}

// End of the segment that starts at from: the next style run, link boundary, the character after
// a tab record, the end of a free interval, or the line's end.
std::int64_t SegmentEnd(LayoutState* state, std::int64_t from, std::int64_t lineEnd) {
    std::int64_t end = lineEnd;
    const RunWalker& walker = state->walker;
    if (walker.nextStyleRun) end = std::min(end, walker.nextStyleRunStart - state->block->begin);
    if (!state->linksFree) end = std::min(end, LinkSegmentEnd(state, from, end));
    const std::int64_t count = GetRecordCount(state->tabRecords);
    if (count > 0) {
        MemoryLock lock(state->tabRecords);
        const TabRecord* records = lock.As<TabRecord>();
        for (std::int64_t i = 0; i < count && records[i].charIndex < end; ++i) {
            const TabRecord& record = records[i];
            if (record.charIndex < from) continue;
            if (IsJump(record)) {
                // The character moves into the next interval: the segment ends before it.
                if (record.charIndex == from) continue;
                end = record.charIndex;
                break;
            }
            end = record.charIndex + 1;
            break;
        }
    }
    return std::max(end, from + 1);
}

bool HasJustifiableSpace(const LayoutState* state, std::int64_t from, std::int64_t to) {
    bool space = false;
    for (std::int64_t i = from; i < to; ++i) {
        if (state->classes[i] & kSpaceClassWord) {
            space = true;
        } else if (space) {
            return true;
        }
    }
    return false;
}

std::uint16_t StyleSegmentFlags(const Document* doc, const StyleRecord* style) {
    std::uint16_t flags = 0;
    if (style->classFlags & kClassLineSegmentA) flags |= kLineSegmentClassA;
    if (style->classFlags & kClassRightToLeft) flags |= kLineRightToLeft;
    if ((doc->attributes & kAttrHideHidden) && style->Slot(kSlotHidden) != 0) flags |= kLineHidden;
    return flags;
}

// Makes one segment record for [from, to) of the line.
void AddSegment(Document* doc, LayoutState* state, std::int64_t from, std::int64_t to,
                std::uint16_t firstFlags) {
    LineRecord* segment = NewLineRecord(doc, state);
    segment->offset = static_cast<std::uint16_t>(from);
    segment->flags = firstFlags;
    segment->container = state->rectIndex;
    segment->rect.top = state->lineRect.top;
    segment->rect.bottom = state->lineRect.top + state->metricHeight;
    segment->rect.left = RoundHalfAway(LineX(state, from, true));
    segment->rect.right = RoundHalfAway(LineX(state, to, false));
    TabRecord tab;
    if (FindTabRecord(state, to - 1, &tab)) {
        if (tab.charClass & kLayoutTab) {
            segment->flags |= kLineEndsAtTab;
            segment->tabInfo = static_cast<std::uint16_t>(tab.tabAnswer);
        } else if (tab.charClass & kLayoutRecordedAdvance) {
            segment->flags |= kLineEndsInterval;
        }
    }
    if (state->intervalCount > 0) {
        if (JumpAt(state, to)) segment->flags |= kLineEndsInterval;
        CountIntervalSegment(state, IntervalOfSegment(state, from), state->builtCount - 1 - state->lineIndex);
    }
    const StyleRecord* style = detail::StyleOf(doc, &state->walker);
    segment->flags |= StyleSegmentFlags(doc, style);
    if (state->paragraph->alignment == kAlignJustified && HasJustifiableSpace(state, from, to))
        segment->flags |= kLineJustifiable;
    AddLineMetrics(doc, state, style, state->paragraph, segment);
}

// Cuts [lineStart, end) into segments; lineValueProc may end the line early. Answers the end.
std::int64_t MakeSegments(Document* doc, LayoutState* state, std::int64_t end, std::uint16_t firstFlags) {
    std::int64_t from = state->lineStart;
    while (from < end) {
        detail::MoveWalkerWithin(&state->walker, state->block->begin + from, state->linksFree);
        std::int64_t to = std::min(SegmentEnd(state, from, end), end);
        LineRecord probe{};
        probe.offset = static_cast<std::uint16_t>(from);
        const std::int64_t answer =
            doc->hooks.lineValueProc(doc, state, state->chars, &probe, from, to - from);
        // An answer of 0 for a segment after the line's first ends the line before that segment.
        if (answer == 0 && from > state->lineStart) {
            TrimTabRecords(state, from);
            return from;
        }
        const bool shortened = answer >= 1 && answer < to - from;
        if (shortened) to = from + answer;
        // Every segment of a line just built carries its laid-out mark, as the first does: the
        // layouts keep or stop at old lines only where all of a line's records have it.
        AddSegment(
            doc, state, from, to,
            from == state->lineStart ? firstFlags : static_cast<std::uint16_t>(firstFlags & kLineLaidOut));
        from = to;
        if (shortened) {
            TrimTabRecords(state, to);
            return to;
        }
    }
    return end;
}

bool AllHidden(const LineRecord* segments, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (!(segments[i].flags & kLineHidden)) return false;
    }
    return count > 0;
}

// The line's last segment: end mark, split report, how the line ends.
void MarkLineEnd(LayoutState* state, std::uint16_t endFlags) {
    LineRecord* segments = state->line;
    LineRecord& last = segments[state->segmentCount - 1];
    if (!AllHidden(segments, state->segmentCount)) last.flags |= kLineLastSegment;
    if (state->splitWord) last.flags |= kLineSplitInWord;
    last.flags |= endFlags;
}

// ---- Lines in free intervals ----------------------------------------------------------------

// The height the free intervals of a line are taken for before it is built: its first style's
// full height, or more when an earlier build of the line was taller.
std::int64_t ExpectedLineHeight(const Document* doc, const LayoutState* state) {
    const StyleRecord* style = detail::StyleOf(doc, &state->walker);
    const std::int64_t height = std::max<std::int64_t>(style->ascent, 0) +
                                std::max<std::int64_t>(style->descent, 0) +
                                std::max<std::int64_t>(style->leading, 0);
    return std::max<std::int64_t>({height, state->intervalHeight, 1});
}

// The free intervals of the line about to be built. With one interval the line rectangle simply
// becomes it; with none, the line is built over the whole rectangle and refused by lineEndProc.
void PrepareFreeIntervals(Document* doc, LayoutState* state) {
    state->intervalCount = 0;
    state->intervalsRefused = false;
    const std::int64_t offset = state->block->begin + state->lineStart;
    MoveAnchoredExclusions(doc, state, offset, state->lineRect.top);
    Rect band = state->lineRect;
    state->fittedHeight = ExpectedLineHeight(doc, state);
    band.bottom = band.top + state->fittedHeight;
    const IntervalFit fit = FindFreeIntervals(doc, state, band, offset);
    if (!fit.met) return;
    state->exclusionBottom = fit.below;
    if (fit.count == 0) {
        state->intervalsRefused = true;
        return;
    }
    state->intervalCount = fit.count;
}

// Before the characters of interval index (from character from on): the jump that moves them
// from where the line stands to the interval's left edge.
void AddJumpRecord(LayoutState* state, std::int64_t from, std::int64_t index, const FreeInterval& interval) {
    TabRecord jump;
    jump.charIndex = from;
    jump.x = RoundHalfAway(LineX(state, from, false));
    jump.advance = interval.left - jump.x;
    jump.intervalLeft = interval.left;
    jump.intervalWidth = interval.right - interval.left;
    jump.tabAnswer = index;
    jump.charClass = kFreeIntervalJump;
    AddTabRecord(state, jump);
}

// Walks the line through its free intervals: each takes what fits up to its break, the rest goes
// on in the next interval. Answers the end of the line (the line start when no interval took
// anything).
std::int64_t WalkIntervals(Document* doc, LayoutState* state, LineWalk* walk) {
    const bool noWrap = (doc->attributes & kAttrNoWrap) != 0;
    std::int64_t from = state->lineStart;
    for (std::int64_t k = 0; k < state->intervalCount; ++k) {
        const FreeInterval interval = IntervalAt(state, k);
        if (k > 0) AddJumpRecord(state, from, k, interval);
        const bool last = k + 1 == state->intervalCount;
        const std::int64_t available = (last && noWrap) ? kUnlimitedWidth : interval.right - interval.left;
        *walk = WalkCharacters(doc, state, from, interval.left, available);
        if (walk->overflow < 0) return walk->end;
        const std::int64_t end = BreakOverflow(doc, state, from, interval.left, available, walk, true);
        if (last || walk->breakClass != 0 || end >= state->length) return end;
        from = end;
    }
    return from;
}

// When no interval could take the line's text: the line is built in the widest one (or over the
// whole rectangle when none is left) the ordinary way, so that it holds at least one character,
// and lineEndProc moves it on.
std::int64_t WalkRefusedLine(Document* doc, LayoutState* state, LineWalk* walk) {
    state->intervalsRefused = true;
    SetRecordCount(state->tabRecords, 0);
    FreeInterval widest{state->lineRect.left, state->lineRect.right, 0, 0};
    for (std::int64_t k = 0; k < state->intervalCount; ++k) {
        const FreeInterval interval = IntervalAt(state, k);
        if (k == 0 || interval.right - interval.left > widest.right - widest.left) widest = interval;
    }
    state->intervalCount = 0;
    state->lineRect.left = widest.left;
    state->lineRect.right = widest.right;
    const std::int64_t available =
        (doc->attributes & kAttrNoWrap) ? kUnlimitedWidth : widest.right - widest.left;
    *walk = WalkCharacters(doc, state, state->lineStart, widest.left, available);
    return walk->overflow >= 0
               ? BreakOverflow(doc, state, state->lineStart, widest.left, available, walk, false)
               : walk->end;
}

// adjustLineProc for each interval's part of the line, within the interval. The parts then share
// one bottom and one baseline: the most space any part gained above its baseline and below it.
void AdjustIntervalParts(Document* doc, LayoutState* state) {
    LineRecord* line = state->line;
    const std::int64_t top = state->lineRect.top;
    const std::int64_t bottom = state->lineRect.bottom;
    std::int64_t above = 0;
    std::int64_t below = 0;
    struct Gain {
        std::int64_t bottom = 0;
        std::int64_t descent = 0;
    };
    std::vector<Gain> gains(static_cast<std::size_t>(state->intervalCount));
    for (std::int64_t k = 0; k < state->intervalCount; ++k) {
        const FreeInterval interval = IntervalAt(state, k);
        if (interval.segmentCount <= 0 || interval.firstSegment + interval.segmentCount > state->segmentCount)
            continue;
        LineRecord* part = line + interval.firstSegment;
        const std::int64_t oldBottom = part[0].rect.bottom;
        const std::int64_t oldDescent = part[0].descent;
        Rect partRect{top, interval.left, bottom, interval.right};
        doc->hooks.adjustLineProc(doc, state, part, interval.segmentCount, &partRect, state->paragraph);
        Gain& gain = gains[static_cast<std::size_t>(k)];
        gain.bottom = part[0].rect.bottom - oldBottom;
        gain.descent = part[0].descent - oldDescent;
        above = std::max(above, gain.bottom - gain.descent);
        below = std::max(below, gain.descent);
    }
    for (std::int64_t k = 0; k < state->intervalCount; ++k) {
        const FreeInterval interval = IntervalAt(state, k);
        if (interval.segmentCount <= 0 || interval.firstSegment + interval.segmentCount > state->segmentCount)
            continue;
        const Gain& gain = gains[static_cast<std::size_t>(k)];
        for (std::int64_t i = 0; i < interval.segmentCount; ++i) {
            LineRecord& segment = line[interval.firstSegment + i];
            segment.rect.bottom += above + below - gain.bottom;
            segment.descent = ClampToShort(segment.descent + below - gain.descent);
        }
    }
    state->lineRect.bottom = bottom + above + below;
}

}  // namespace

bool FindTabRecord(const LayoutState* state, std::int64_t charIndex, TabRecord* out) {
    if (!state || !state->tabRecords) return false;
    const std::int64_t count = GetRecordCount(state->tabRecords);
    if (count == 0) return false;
    MemoryLock lock(state->tabRecords);
    const TabRecord* records = lock.As<TabRecord>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (records[i].charIndex == charIndex && !IsJump(records[i])) {
            if (out) *out = records[i];
            return true;
        }
        if (records[i].charIndex > charIndex) break;
    }
    return false;
}

std::int64_t BuildLine(Document* doc, LayoutState* state) {
    const std::int64_t s = state->offset - state->block->begin;
    if (s < 0 || s >= state->length) return 0;
    const bool startsParagraph = (state->previousLineFlags & kLineEndsParagraph) != 0;
    detail::MoveWalkerWithin(&state->walker, state->offset, state->linksFree);
    state->paragraph = detail::ParagraphOf(doc, &state->walker);
    state->lineStart = s;
    state->lineIndex = state->builtCount;
    state->line = nullptr;
    state->segmentCount = 0;
    state->ascent = state->descent = state->leading = state->metricHeight = 0;
    state->splitWord = false;
    state->widthBefore = 0;
    SetRecordCount(state->tabRecords, 0);

    state->lineRect = Rect{state->nextTop, state->pageRect.left, state->nextTop, state->pageRect.right};
    ApplyIndents(state->paragraph, startsParagraph, &state->lineRect);
    state->intervalCount = 0;
    state->intervalsRefused = false;
    if (state->hasExclusions) PrepareFreeIntervals(doc, state);
    if (state->intervalCount > 0) {
        // The line spans its free intervals: the first one's left to the last one's right.
        state->lineRect.left = IntervalAt(state, 0).left;
        state->lineRect.right = IntervalAt(state, state->intervalCount - 1).right;
    }
    state->lineFlags = static_cast<std::uint16_t>(kLineFirstSegment | kLineLaidOut |
                                                  (startsParagraph ? kLineFirstOfParagraph : 0));

    LineWalk walk;
    std::int64_t end = s;
    if (state->intervalCount > 0) {
        end = WalkIntervals(doc, state, &walk);
        if (end == s) end = WalkRefusedLine(doc, state, &walk);
    } else {
        const std::int64_t available =
            (doc->attributes & kAttrNoWrap) ? kUnlimitedWidth : state->lineRect.right - state->lineRect.left;
        walk = WalkCharacters(doc, state, s, state->lineRect.left, available);
        end = walk.overflow >= 0 ? BreakOverflow(doc, state, s, state->lineRect.left, available, &walk, false)
                                 : walk.end;
    }
    const std::int64_t made = MakeSegments(doc, state, end, state->lineFlags);
    if (made != end) {
        end = made;
        walk.breakClass = 0;
        walk.pairedBreak = false;
        state->splitWord = false;
    }
    state->line = detail::BuiltRecord(state, state->lineIndex);
    state->segmentCount = state->builtCount - state->lineIndex;
    MarkLineEnd(state, EndFlags(walk));
    state->lineEnd = end;
    state->offset = state->block->begin + end;
    state->lineRect.bottom = state->line[0].rect.bottom;
    if (state->intervalCount > 1) {
        AdjustIntervalParts(doc, state);
    } else {
        doc->hooks.adjustLineProc(doc, state, state->line, state->segmentCount, &state->lineRect,
                                  state->paragraph);
    }
    return state->segmentCount;
}

std::int64_t LineExtraWidth(const LineRecord* segment) {
    if (!segment) return 0;
    const std::uint16_t word = segment->tabInfo;
    if (word & (kTabAnswerBit | 0x2000)) return 0;
    const std::int64_t bits = word & 0x1FFF;
    return (word & 0x4000) ? -bits : bits;
}

}  // namespace TextEngine
