/*
 * Answers queries about the text round an offset and builds lists of ranges. The range queries
 * lock the document, resolve the position through ClampOffset and work on half-open ranges of
 * UTF-16 units. Word and class queries share one scan, FindRangeOfClass, steered by a ClassSearch;
 * paragraphs come from the document's paragraphRangeProc hook, and lines from a block's line
 * records once it is laid out. Selection ranges are gathered from pairs of points, widened to
 * paragraphs if asked, and made disjoint last, since widening can make neighbours overlap.
 */
#include "engine/text/TETextQueries.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/detail/TEDrawingBracket.h"
#include "engine/format/TECharClass.h"
#include "engine/format/detail/TERuns.h"
#include "engine/layout/detail/TEBlockLayout.h"
#include "engine/layout/detail/TECharGeometry.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/text/TEOffsetQueries.h"
#include "engine/text/detail/TETextBlocks.h"
#include "engine/text/detail/TETextScanner.h"
#include "engine/text/detail/TETextUnitParts.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <vector>

namespace TextEngine {
namespace {

// The document's selection points, with the number of ranges checked against the list's size.
struct SelectionView {
    const SelectionPoint* points = nullptr;
    std::int64_t pointCount = 0;
    std::int64_t rangeCount = 0;
};

// Stored offsets of selection points, held to the text.
std::int64_t ClampToText(const Document* doc, std::int64_t offset) {
    // std::clamp needs an upper bound not below the lower one, so a negative textLength counts as
    // 0. Here -1 becomes 0; it does not mean the insertion offset as it does for ClampOffset.
    return std::clamp<std::int64_t>(offset, 0, std::max<std::int64_t>(doc->textLength, 0));
}

std::int64_t InsertionOffset(const Document* doc) {
    return ClampOffset(doc, -1);
}

std::int64_t ClampPosition(const Document* doc, std::int64_t position) {
    return ClampOffset(doc, position);
}

std::int64_t SkipIgnorableForward(TextScanner& text, std::int64_t offset) {
    while (offset < text.Length() && text.ClassAt(offset, kCharIgnorable)) ++offset;
    return offset;
}

// Lands on the character itself, not on the ignorable units that follow it: with a character at 4
// and ignorables at 5 and 6, stepping back from 7 answers 4.
std::int64_t StepBackOneCharacter(TextScanner& text, std::int64_t offset) {
    if (offset <= 0) return 0;
    --offset;
    while (offset > 0 && text.ClassAt(offset, kCharIgnorable)) --offset;
    return offset;
}

struct ClassSearch {
    std::uint32_t separators = 0;  // the class that bounds the range
    SearchSide side = SearchSide::kForward;
    TrailingSpaces spaces = TrailingSpaces::kExclude;
    bool wordQuery = false;
};

// A style with several units per character: the word is the character cell holding the offset.
bool CharacterCell(TextScanner& text, std::int64_t offset, OffsetRange* out) {
    const StyleRecord* style = text.StyleAt(offset);
    // False leaves out untouched, and the caller goes on with the ordinary class scan.
    if (!style || style->charUnitsMinusOne <= 0 || offset >= text.Length()) return false;
    const std::int64_t units = style->charUnitsMinusOne + 1;
    const std::int64_t runStart = text.StyleRunStart(offset);
    // Integer division rounds down to the cell's first unit: with a run from 10, 4 units per
    // character and offset 17, the cell is 10 + 7 / 4 * 4 = 14 to 18.
    out->start = runStart + (offset - runStart) / units * units;
    out->end = std::min(out->start + units, text.Length());
    return true;
}

// Grows the range both ways from offset until a stop class is met, then settles empty results and
// ignorable units. In "ab cd", with the space as separator, offset 1 gives 0 to 2, or 0 to 3 with
// trailing spaces included.
OffsetRange FindRangeOfClass(Document* doc, std::int64_t offset, const ClassSearch& search) {
    TextScanner text(doc);
    OffsetRange range{offset, offset};
    if (search.wordQuery && CharacterCell(text, offset, &range)) return range;
    // Paragraph breaks and class-0x40 characters end every range.
    const std::uint32_t stops = search.separators | kCharParagraphBreak | kCharControl;
    std::int64_t start = offset;
    while (start > 0) {
        // The class is asked of the whole character before start, so ignorable units after a
        // separator cannot hide it.
        const std::int64_t before = StepBackOneCharacter(text, start);
        if (text.ClassAt(before, stops)) break;
        start = before;
    }
    std::int64_t end = offset;
    while (end < text.Length() && !text.ClassAt(end, stops)) ++end;
    // Both bits are masked but only kCharSpace may be set, so a space that is also in the control
    // class ends the run.
    if (search.spaces == TrailingSpaces::kInclude) {
        while (end < text.Length() && text.ClassAt(end, kCharSpace | kCharControl) == kCharSpace) ++end;
    }
    // Both scans stopped at once, so the offset lies between stops. With separators at 2 and 3 and
    // offset 3, forward gives 3 to 4 and backward 2 to 3. At the text's end a forward search stays
    // empty.
    if (start == end) {
        if (search.side == SearchSide::kBackward) {
            start = StepBackOneCharacter(text, start);
        } else if (end < text.Length()) {
            end = SkipIgnorableForward(text, end + 1);
        }
    }
    // Neither edge may separate a character from its ignorable units. Moving start can carry it
    // past end, so end is held to at least start.
    range.start = SkipIgnorableForward(text, start);
    range.end = std::max(range.start, SkipIgnorableForward(text, end));
    return range;
}

void WriteRange(const OffsetRange& range, std::int64_t* outStart, std::int64_t* outEnd) {
    if (outStart) *outStart = range.start;
    if (outEnd) *outEnd = range.end;
}

SelectionView ViewSelection(const Document* doc, const SelectionPoint* points) {
    SelectionView view;
    view.points = points;
    view.pointCount = points ? GetRecordCount(doc->selection) : 0;
    // Each range takes two points, so a stored count of 3 with only 5 points gives 2 ranges and
    // the loop over pairs stays inside the list.
    view.rangeCount = std::clamp<std::int64_t>(doc->selectionRangeCount, 0, view.pointCount / 2);
    return view;
}

// The end of a selected word loses the spaces after the word.
std::int64_t TrimTrailingSpaces(Document* doc, std::int64_t start, std::int64_t end) {
    // The scan stops at start, so a range made only of spaces becomes empty.
    TextScanner text(doc);
    while (end > start && text.ClassAt(end - 1, kCharSpace | kCharControl) == kCharSpace) --end;
    return end;
}

std::vector<OffsetRange> SelectedRanges(Document* doc, TrimSpaces trim) {
    std::vector<OffsetRange> ranges;
    if (!doc->selection) return ranges;
    // Held through the loop, because view.points points into this memory.
    MemoryLock lock(doc->selection);
    const SelectionView view = ViewSelection(doc, lock.As<SelectionPoint>());
    const bool keepSpaces = (doc->attributes & kAttrKeepTrailingSpaces) != 0;
    for (std::int64_t k = 0; k < view.rangeCount; ++k) {
        const SelectionPoint& first = view.points[2 * k];
        const SelectionPoint& second = view.points[2 * k + 1];
        OffsetRange range{ClampToText(doc, first.offset), ClampToText(doc, second.offset)};
        if (range.start > range.end) std::swap(range.start, range.end);
        // The flags of the point later in the text decide the trimming, whichever of the pair was
        // stored first; at equal offsets it is the second.
        const SelectionPoint& endPoint = first.offset > second.offset ? first : second;
        if (trim == TrimSpaces::kYes && (endPoint.flags & kPointUnitSelection) && !keepSpaces) {
            range.end = TrimTrailingSpaces(doc, range.start, range.end);
        }
        ranges.push_back(range);
    }
    return ranges;
}

OffsetRange ParagraphAround(Document* doc, std::int64_t offset) {
    OffsetRange range{offset, offset};
    // The hook reads the offset from the range and writes the paragraph back into it.
    doc->hooks.paragraphRangeProc(doc, &range);
    return range;
}

void WidenToParagraphs(Document* doc, std::vector<OffsetRange>& ranges) {
    // Without any range the paragraph of the insertion offset is taken, so the list is never empty
    // afterwards.
    if (ranges.empty()) {
        const std::int64_t caret = InsertionOffset(doc);
        ranges.push_back({caret, caret});
    }
    for (OffsetRange& range : ranges) {
        const OffsetRange first = ParagraphAround(doc, range.start);
        // The end is exclusive, so the last unit inside is looked up: with paragraphs 0 to 10 and
        // 10 to 20, the range 3 to 10 asks about 9 and does not pull in the second. The maximum
        // keeps an empty range at its own start.
        const OffsetRange last = ParagraphAround(doc, std::max(range.start, range.end - 1));
        range = {first.start, std::max(first.end, last.end)};
    }
}

// Sorted by start; each start raised to the end before it and each end at least its start.
void MakeDisjoint(std::vector<OffsetRange>& ranges) {
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const OffsetRange& a, const OffsetRange& b) { return a.start < b.start; });
    // Comparing with the direct predecessor is enough, since each end is by then at least the end
    // before it. 0 to 10, 5 to 8 and 9 to 12 become 0 to 10, 10 to 10 and 10 to 12; emptied ranges
    // stay in the list.
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        ranges[i].start = std::max(ranges[i].start, ranges[i - 1].end);
        ranges[i].end = std::max(ranges[i].end, ranges[i].start);
    }
}

// Units below 128 answer from this table; the others from the Unicode character database.
enum AsciiClass : std::uint8_t { kAsciiSpace = 1, kAsciiGraphic = 2, kAsciiPunctuation = 4 };

// The bits combine: '!' is graphic and punctuation, 'A' only graphic, ' ' only space. Units 9 to
// 13 are the tab and line-break controls; the other controls and 127 get no bit.
constexpr std::uint8_t AsciiClassOf(int unit) {
    std::uint8_t bits = 0;
    if (unit == ' ' || (unit >= 9 && unit <= 13)) bits |= kAsciiSpace;
    if (unit > ' ' && unit < 127) bits |= kAsciiGraphic;
    const bool alphanumeric =
        (unit >= '0' && unit <= '9') || (unit >= 'A' && unit <= 'Z') || (unit >= 'a' && unit <= 'z');
    if (unit > ' ' && unit < 127 && !alphanumeric) bits |= kAsciiPunctuation;
    return bits;
}

struct AsciiTable {
    std::uint8_t bits[128] = {};
    constexpr AsciiTable() {
        for (int unit = 0; unit < 128; ++unit) bits[unit] = AsciiClassOf(unit);
    }
};

constexpr AsciiTable kAsciiTable;

// The line holding offset in its laid-out block (the empty range at offset when it has none).
OffsetRange LineRangeAt(Document* doc, std::int64_t offset) {
    OffsetRange range{offset, offset};
    const TextBlockLock found = FindTextBlock(doc, offset, BlockLayout::kLayOut, BlockLoad::kLoad);
    TextBlock* block = found.Get();
    if (!block) return range;
    // Must come before the line records are counted, as layout may rebuild them.
    LayOutBlockIfNeeded(doc, block);
    const std::int64_t count = block->lines ? GetRecordCount(block->lines) : 0;
    std::int64_t index = -1;
    if (count > 0) {
        MemoryLock lines(block->lines);
        const LineRecord* records = lines.As<LineRecord>();
        // Finds the last line starting at or before offset: with starts 0, 20 and 45, offset 30
        // gives index 1. The first line is accepted even if it starts later, and the end record is
        // never chosen.
        for (std::int64_t i = 0; i < count && records[i].flags != kLineEndRecord; ++i) {
            if (block->begin + records[i].offset > offset && index >= 0) break;
            index = i;
        }
    }
    if (index >= 0) {
        std::int64_t first = 0;
        std::int64_t next = 0;
        LineGroup(doc, block, &index, &first, &next);
        // LineGroup's offsets count from the block's start, so block->begin turns them into
        // document offsets.
        range = {block->begin + first, std::max(block->begin + first, block->begin + next)};
    }
    return range;
}

}  // namespace

void FindWord(MemoryRef document, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd,
              SearchSide side, TrailingSpaces spaces) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const ClassSearch search{kCharWordSeparator, side, spaces, true};
    WriteRange(FindRangeOfClass(doc, ClampPosition(doc, position), search), outStart, outEnd);
}

void FindClassRange(MemoryRef document, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd,
                    SearchSide side) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    // FindRangeOfClass adds paragraph breaks to the stops, so this range does not cross one
    // either. Multi-unit character cells are not consulted.
    const ClassSearch search{kCharControl, side, TrailingSpaces::kExclude, false};
    WriteRange(FindRangeOfClass(doc, ClampPosition(doc, position), search), outStart, outEnd);
}

std::int64_t GetParagraphRange(MemoryRef document, std::int64_t offset, std::int64_t* outStart,
                               std::int64_t* outEnd) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    OffsetRange range{ClampPosition(doc, offset), 0};
    range.end = range.start;
    // Called directly, not through ParagraphAround, because the hook's answer is returned as well.
    const std::int64_t answer = doc->hooks.paragraphRangeProc(doc, &range);
    WriteRange(range, outStart, outEnd);
    return answer;
}

void GetLineRangeAt(MemoryRef document, std::int64_t position, std::int64_t* outStart, std::int64_t* outEnd) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const std::int64_t offset = ClampPosition(doc, position);
    OffsetRange range{};
    {
        // Covers the layout and line lookup, and closes before the results are written.
        const detail::DrawingBracketScope bracket(doc);
        range = LineRangeAt(doc, offset);
    }
    WriteRange(range, outStart, outEnd);
}

MemoryRef NewRangeList(MemoryRef document, const std::vector<OffsetRange>& ranges) {
    MemoryGlobals* memory = GetMemoryGlobals(document);
    MemoryRef list = NewTaggedMemory(memory, sizeof(OffsetRange), 0, 1, GetMemoryTag(document));
    // An empty input still gives a list, with no records, where GetSelectionRanges would answer
    // null.
    if (ranges.empty()) return list;
    auto* records = static_cast<OffsetRange*>(
        AppendRecords(list, static_cast<std::int64_t>(ranges.size()), ClearMode::kKeep));
    std::copy(ranges.begin(), ranges.end(), records);
    UnlockMemory(list);
    return list;
}

// Copies one contiguous piece per turn: for 10 units from 95 with a block ending at 100, it copies
// 5, then asks again at 100 for the other 5.
std::int64_t CopyTextUnits(MemoryRef document, std::int64_t start, std::int64_t count, char16_t* out) {
    if (start < 0) return 0;
    std::int64_t copied = 0;
    while (copied < count) {
        MemoryRef text = nullptr;
        std::int64_t remaining = 0;
        const char16_t* source = TextPointerAt(document, start + copied, &text, &remaining);
        if (source == nullptr) break;
        const std::int64_t units = std::min(remaining, count - copied);
        if (units > 0) std::copy_n(source, units, out + copied);
        UnlockMemory(text);
        // Tested after the unlock, so the piece is released on this path too; without the break a
        // piece of no units would repeat forever.
        if (units <= 0) break;
        copied += units;
    }
    return copied;
}

void VisitTextUnits(MemoryRef document, std::int64_t start, std::int64_t count, TextUnitsVisit visit,
                    void* context) {
    if (start < 0) return;
    detail::TextUnitParts parts;
    {
        // This lock ends before visit runs; parts is declared outside the scope because Hand still
        // needs what was gathered.
        MemoryLock lock(document);
        parts.Gather(lock.As<Document>(), start, count, nullptr);
    }
    parts.Hand(visit, context);
}

MemoryRef GetSelectionRanges(MemoryRef document, const OffsetRange* range, WholeParagraphs paragraphs,
                             TrimSpaces trim) {
    MemoryLock lock(document);
    Document* doc = lock.As<Document>();
    const bool givenRange = range && range->start != range->end;
    const bool selected = doc->selectionRangeCount > 0;
    // With whole paragraphs wanted, the query goes on even without a selection, and
    // WidenToParagraphs supplies the caret's paragraph.
    if (!selected && paragraphs == WholeParagraphs::kNo && !givenRange) return nullptr;
    std::vector<OffsetRange> ranges;
    // A given range replaces the selection, even when it is empty, and is not trimmed.
    if (range) {
        OffsetRange given{ClampPosition(doc, range->start), ClampPosition(doc, range->end)};
        if (given.start > given.end) std::swap(given.start, given.end);
        ranges.push_back(given);
    } else {
        ranges = SelectedRanges(doc, trim);
    }
    if (paragraphs == WholeParagraphs::kYes) WidenToParagraphs(doc, ranges);
    if (ranges.empty()) return nullptr;
    // Two selections in one paragraph both widen to, say, 0 to 50; the second then becomes the
    // empty range 50 to 50.
    MakeDisjoint(ranges);
    return NewMemoryFromBytes(doc->globals->memory, ranges.data(), sizeof(OffsetRange),
                              static_cast<std::int64_t>(ranges.size()));
}

std::int64_t SkipIgnorable(Document* doc, RunWalker* walker, const char16_t* chars, std::int64_t blockStart,
                           std::int64_t length, std::int64_t offset) {
    offset = std::max<std::int64_t>(offset, 0);
    while (offset < length) {
        // The walker works in document offsets while offset counts from blockStart. Moving it for
        // each unit makes the style in force there supply charInfo.
        MoveRunWalker(walker, blockStart + offset);
        const StyleRecord* style = walker->style;
        if (!style || !style->procs.charInfo) break;
        if (!(style->procs.charInfo(doc, walker, chars, blockStart, length, offset, kCharIgnorable) &
              kCharIgnorable))
            break;
        ++offset;
    }
    return offset;
}

bool IsSpaceUnit(char16_t unit) {
    if (unit < 128) return kAsciiTable.bits[unit] & kAsciiSpace;
    return u_isspace(unit);
}

bool IsGraphicUnit(char16_t unit) {
    switch (unit) {
        case 0x2013:  // en dash
        case 0x2014:  // em dash
        case 0x2018:  // the four typographic quotation marks
        case 0x2019:
        case 0x201C:
        case 0x201D:
            return true;
        default:
            break;
    }
    if (unit < 128) return kAsciiTable.bits[unit] & kAsciiGraphic;
    // A character outside the Basic Multilingual Plane arrives as two surrogate halves, and
    // neither counts as graphic.
    return u_isgraph(unit);
}

bool IsPunctuationUnit(char16_t unit) {
    // The two sources differ on symbols: '+' and '$' are punctuation in the table, while u_ispunct
    // rejects currency and mathematical signs.
    if (unit < 128) return kAsciiTable.bits[unit] & kAsciiPunctuation;
    return u_ispunct(unit);
}

}  // namespace TextEngine
