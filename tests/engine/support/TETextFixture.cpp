/*
 * Puts text, styles, runs and line records straight into a default document and supplies
 * fixed-width measuring and class procedures, so that test positions are plain arithmetic. SetUp
 * creates and locks the document; the first call of Block locks the block list, and TearDown
 * releases both. SetText must come before SetLines, because the end record takes its offset from
 * the block's length. Measuring calls with a text offset go into one list shared by the process,
 * which SetUp empties.
 */
#include "tests/engine/support/TETextFixture.h"

#include "engine/document/TEDocumentOps.h"
#include "engine/format/detail/TERuns.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"

#include <algorithm>

namespace TextEngine::Testing {
namespace {

// A function rather than a member holds the list, because FixedWidthMeasure is reached through a
// style's procedure pointer and knows no fixture.
std::vector<MeasureCall>& Calls() {
    static std::vector<MeasureCall> calls;
    return calls;
}

std::uint32_t ClassOf(char16_t unit) {
    switch (unit) {
        case u' ':
            // Space, 13, 10 and 9 share the bits 0x0007. Of all the values here only the one for
            // 13 has 0x0100, so that mask finds paragraph breaks alone.
            return 0x0007;
        case 13:
            return 0x0147;
        case 10:
            return 0x0247;
        case 9:
            return 0x0447;
        case u'.':
            return 0x80014;
        case kCombiningAcute:
            return 0x2000;
        default:
            break;
    }
    // The digits are 48 to 57, so a comma (44) or a colon (58) gives 0x0014, while 7 (55) and a
    // letter give 0x0030.
    if (unit < u'0' || (unit >= 58 && unit <= 64)) return 0x0014;
    return 0x0030;
}

void InstallFixedWidthProcs(StyleRecord* style) {
    style->procs.measure = &FixedWidthMeasure;
    style->procs.charInfo = &SimpleCharClass;
    style->procs.installFont = [](Document*, StyleRecord*, const FontRecord*) {};
}

// The last record of a run list closes it and starts no run. Only its offset moves here; its
// record index stays.
void SetSentinel(MemoryRef runs, std::int64_t offset) {
    const std::int64_t count = GetRecordCount(runs);
    MemoryLock lock(runs);
    lock.As<FormatRun>()[count - 1].offset = offset;
}

void InsertRunBeforeSentinel(Document* doc, MemoryRef runs, std::int64_t offset, std::int64_t index) {
    // The record is written as it is given, tidy or not.
    SettleRunStarts(doc);
    doc->tidyRunLists = 0;
    const std::int64_t count = GetRecordCount(runs);
    // The new run takes the sentinel's place and pushes it up by one. With runs at 0 and the
    // sentinel, offset 5 gives 0, 5, sentinel, and the sentinel repeats the new run's index.
    auto* inserted =
        static_cast<FormatRun*>(InsertRecords(runs, count - 1, 1));  // the new run, then the sentinel
    inserted[0] = FormatRun{offset, static_cast<std::uint16_t>(index), 0, 0};
    inserted[1].recordIndex = static_cast<std::uint16_t>(index);
    UnlockMemory(runs);
}

}  // namespace

float TextFixture::sUnitWidth = 10.0f;

// The caller sets positions[0] and provides count + 1 entries. From 0, the units a, e, combining
// acute, c give 10, 20, 20, 30. Returning count says that all units were measured.
std::int64_t FixedWidthMeasure(Document*, RunWalker*, const char16_t* chars, std::int64_t count, Fixed,
                               float* positions, std::uint16_t* classes, std::int16_t,
                               std::int64_t textOffset, std::int16_t, std::uint16_t endFlag) {
    if (textOffset >= 0) Calls().push_back({count, textOffset, endFlag});
    for (std::int64_t i = 0; i < count; ++i) {
        const float width = chars[i] == kCombiningAcute ? 0.0f : TextFixture::sUnitWidth;
        positions[i + 1] = positions[i] + width;
        // The full stop's 0x80014 needs more than 16 bits, so classes receives 0x0014; the high
        // bit is seen only through SimpleCharClass.
        if (classes) classes[i] = static_cast<std::uint16_t>(ClassOf(chars[i]));
    }
    return count;
}

std::uint32_t SimpleCharClass(Document*, RunWalker*, const char16_t* chars, std::int64_t, std::int64_t count,
                              std::int64_t index, std::uint32_t mask) {
    // The index counts from chars, not from the start of the text. Outside the units the answer is
    // 0, which matches no mask.
    if (index < 0 || index >= count) return 0;
    return ClassOf(chars[index]) & mask;
}

void TextFixture::SetUp() {
    EngineFixture::SetUp();
    sUnitWidth = 10.0f;
    ClearMeasureCalls();
    mDocRef = NewDefaultDocument(Globals());
    // A failure leaves SetUp here with mDoc still null, which is why TearDown tests it before
    // unlocking.
    ASSERT_NE(mDocRef, nullptr);
    mDoc = Lock<Document>(mDocRef);
    MemoryLock styles(mDoc->styles);
    InstallFixedWidthProcs(&styles.As<StyleRecord>()[0]);
}

void TextFixture::TearDown() {
    // The block list is reached through mDoc, so its lock is released before the document's.
    if (mBlock) UnlockMemory(mDoc->blocks);
    if (mDoc) UnlockMemory(mDocRef);
    DisposeDocument(mDocRef);
    // A test may set up again after this (a fresh document per case): nothing points into the
    // disposed one.
    mBlock = nullptr;
    mDoc = nullptr;
    mDocRef = nullptr;
    EngineFixture::TearDown();
}

TextBlock* TextFixture::Block() {
    // One lock is taken however often this is called, matching the single unlock in TearDown.
    if (!mBlock) mBlock = Lock<TextBlock>(mDoc->blocks);
    return mBlock;
}

// The block's end, the document's length and both sentinels must agree with the text, so they
// change together. Run starts and line records stay as they were.
void TextFixture::SetText(const std::u16string& text) {
    TextBlock* block = Block();
    const auto length = static_cast<std::int64_t>(text.size());
    SetRecordCount(block->text, length);
    if (length > 0) {
        MemoryLock lock(block->text);
        std::copy(text.begin(), text.end(), lock.As<char16_t>());
    }
    block->end = block->begin + length;
    mDoc->textLength = length;
    SetSentinel(mDoc->styleRuns, length + kSentinelExtra);
    SetSentinel(mDoc->paragraphRuns, length + kSentinelExtra);
}

StyleRecord TextFixture::BaseStyle() const {
    StyleRecord style;
    GetRecord(mDoc->styles, 0, &style);
    return style;
}

std::int64_t TextFixture::AddTestStyle(const StyleRecord& style) {
    const std::int64_t index = GetRecordCount(mDoc->styles);
    auto* added = static_cast<StyleRecord*>(AppendRecords(mDoc->styles, 1, ClearMode::kClear));
    *added = style;
    // The copied style brings its own procedures, and these replace them. A test that wants
    // another charInfo must set it after this call.
    InstallFixedWidthProcs(added);
    UnlockMemory(mDoc->styles);
    return index;
}

void TextFixture::StartStyleRun(std::int64_t offset, std::int64_t styleIndex) {
    InsertRunBeforeSentinel(mDoc, mDoc->styleRuns, offset, styleIndex);
}

ParagraphRecord TextFixture::BaseParagraph() const {
    ParagraphRecord paragraph;
    GetRecord(mDoc->paragraphs, 0, &paragraph);
    return paragraph;
}

std::int64_t TextFixture::AddTestParagraph(const ParagraphRecord& paragraph) {
    const std::int64_t index = GetRecordCount(mDoc->paragraphs);
    *static_cast<ParagraphRecord*>(AppendRecords(mDoc->paragraphs, 1, ClearMode::kClear)) = paragraph;
    UnlockMemory(mDoc->paragraphs);
    return index;
}

void TextFixture::StartParagraphRun(std::int64_t offset, std::int64_t paragraphIndex) {
    InsertRunBeforeSentinel(mDoc, mDoc->paragraphRuns, offset, paragraphIndex);
}

void TextFixture::SetThreeLineText(std::int16_t descent) {
    constexpr std::uint16_t kWhole = kLineFirstSegment | kLineLastSegment;
    const auto line = [descent](std::uint16_t offset, std::uint16_t flags, Rect rect) {
        LineRecord record;
        record.offset = offset;
        record.flags = flags;
        record.rect = rect;
        record.descent = descent;
        return record;
    };
    SetText(u"abcd efgh\rijkl");
    // The offsets follow from the text: five units, five with the break, then four, which gives
    // widths of 50, 50 and 40 at 10 a unit. Rectangles are top, left, bottom, right.
    SetLines({line(0, kWhole | kLineFirstOfParagraph, {0, 0, 12, 50}),
              line(5, kWhole | kLineEndsParagraph, {12, 0, 24, 50}),
              line(10, kWhole | kLineFirstOfParagraph, {24, 0, 36, 40})});
    Block()->bounds = {0, 0, 36, 50};
    const Rect page{0, 0, 100, 200};
    SetShapeRect(Doc()->pageArea, &page);
    Doc()->extent = {0, 0, 36, 200};
}

void TextFixture::SetLines(const std::vector<LineRecord>& lines) {
    TextBlock* block = Block();
    const auto count = static_cast<std::int64_t>(lines.size());
    SetRecordCount(block->lines, count + 1);
    MemoryLock lock(block->lines);
    LineRecord* records = lock.As<LineRecord>();
    std::copy(lines.begin(), lines.end(), records);
    records[count] = LineRecord{};
    // The end record stands at the text's end, 14 for the three-line text.
    records[count].offset = static_cast<std::uint16_t>(block->Length());
    records[count].flags = kLineEndRecord;
    // Assigning rather than adding the flag also clears a pending kBlockNeedsLayout.
    block->flags = kBlockLinesValid;
}

void TextFixture::SetPageArea(const Rect& bounds, const std::vector<Rect>& pages) {
    const std::vector<Rect> rects = pages.empty() ? std::vector<Rect>{bounds} : pages;
    // Record 0 holds the bounds and the pages follow, so bounds alone make two equal records.
    SetRecordCount(Doc()->pageArea, static_cast<std::int64_t>(rects.size()) + 1);
    MemoryLock lock(Doc()->pageArea);
    Rect* records = lock.As<Rect>();
    records[0] = bounds;
    for (std::size_t i = 0; i < rects.size(); ++i) records[i + 1] = rects[i];
}

void TextFixture::RepeatPages(std::int64_t gap) {
    Doc()->docInfo.flags |= kPagesRepeatDown;
    Doc()->docInfo.verticalGap = gap;
}

void TextFixture::SetSelectionRanges(const std::vector<OffsetRange>& ranges, std::int64_t caret) {
    const auto count = static_cast<std::int64_t>(ranges.size());
    // A caret still needs two points, both at the same offset, with a range count of 0. One range
    // {1, 9} gives points 1 and 9 and a count of 1.
    SetRecordCount(mDoc->selection, std::max<std::int64_t>(2, 2 * count));
    MemoryLock lock(mDoc->selection);
    SelectionPoint* points = lock.As<SelectionPoint>();
    points[0] = SelectionPoint{};
    points[1] = SelectionPoint{};
    points[0].offset = points[1].offset = caret;
    for (std::int64_t k = 0; k < count; ++k) {
        points[2 * k] = SelectionPoint{};
        points[2 * k + 1] = SelectionPoint{};
        points[2 * k].offset = ranges[k].start;
        points[2 * k + 1].offset = ranges[k].end;
    }
    mDoc->selectionRangeCount = count;
}

std::vector<MeasureCall> TextFixture::TextMeasureCalls() {
    return Calls();
}

void TextFixture::ClearMeasureCalls() {
    Calls().clear();
}

}  // namespace TextEngine::Testing
