// Offsets at points, character queries, caret commands and selection lists over hand-built lines
// of the fixed-pitch fixture (every unit 10 wide).

#include "engine/text/TEOffsetQueries.h"

#include "engine/document/TEDocument.h"
#include "engine/format/TERecords.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelectionPoint.h"
#include "engine/shape/TEShape.h"
#include "engine/stream/TEStreamProcs.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

LineRecord Line(std::uint16_t offset, std::uint16_t flags, Rect rect) {
    LineRecord line;
    line.offset = offset;
    line.flags = flags;
    line.rect = rect;
    return line;
}

// A line made of a single segment is both the first and the last segment of itself.
constexpr std::uint16_t kWholeLine = kLineFirstSegment | kLineLastSegment;

// A style of three units per character: first 0x0800, middle 0x2000, last 0x1000.
std::uint32_t ThreeUnitClass(Document*, RunWalker* walker, const char16_t*, std::int64_t textOffset,
                             std::int64_t count, std::int64_t index, std::uint32_t mask) {
    if (index < 0 || index >= count) return 0;
    // The position in the three-unit pattern counts from the start of the style run, or from the
    // start of the text when the walker has no run. In a run from 10, offset 12 gives 2 and so
    // 0x1000, and offset 13 gives 3 % 3 = 0 and so 0x0800.
    const std::int64_t inRun = textOffset + index - (walker->styleRun ? walker->styleRunStart : 0);
    static constexpr std::uint32_t kClasses[3] = {0x0800, 0x2000, 0x1000};
    return kClasses[inRun % 3] & mask;
}

// "abcd efgh" wraps after "abcd " and ends its paragraph with a break; "ijkl" follows.
class OffsetQueriesTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        // The expected numbers below rest on this layout: lines at offsets 0, 5 and 10 with tops
        // 0, 12 and 24, and a text length of 14.
        SetThreeLineText(0);
    }

    // The fixture's selection, marked to be located before use.
    void Caret(std::int64_t offset) {
        // Inside the class this name means the fixture's helper, which hides the engine function
        // of the same name; tests of that one write TextEngine:: before it.
        SetSelectionRanges({}, offset);
        MarkStale();
    }
    void Select(const std::vector<OffsetRange>& ranges) {
        SetSelectionRanges(ranges);
        MarkStale();
    }
    void MarkStale() {
        MemoryLock lock(Doc()->selection);
        // Every record is marked, not just the first pair, so that no range keeps a position from
        // before.
        for (std::int64_t i = 0; i < GetRecordCount(Doc()->selection); ++i)
            lock.As<SelectionPoint>()[i].flags = kPointStale;
    }

    SelectionPoint Point0() const {
        SelectionPoint point;
        GetRecord(Doc()->selection, 0, &point);
        return point;
    }
    SelectionPoint PointAt(std::int64_t index) const {
        SelectionPoint point;
        GetRecord(Doc()->selection, index, &point);
        return point;
    }

    // The caller owns the list and disposes it.
    MemoryRef Ranges(const std::vector<OffsetRange>& ranges) {
        MemoryRef ref = NewMemory(Memory(), sizeof(OffsetRange), static_cast<std::int64_t>(ranges.size()), 4,
                                  ClearMode::kClear);
        MemoryLock lock(ref);
        for (std::size_t i = 0; i < ranges.size(); ++i) lock.As<OffsetRange>()[i] = ranges[i];
        return ref;
    }
};

TEST_F(OffsetQueriesTest, ClampOffsetTable) {
    Caret(7);
    // The value -1 stands for the selection, here the caret at 7. Other negative offsets become 0,
    // and those past the text become its length, 14.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases{{-1, 7},  {-2, 0},  {0, 0},       {9, 9},
                                                                   {14, 14}, {15, 14}, {1000000, 14}};
    for (const auto& [given, clamped] : cases) EXPECT_EQ(ClampOffset(DocRef(), given), clamped) << given;
}

TEST_F(OffsetQueriesTest, OffsetAtPointGoesThroughTheHook) {
    const Point point{5, 15};
    // Points are vertical first. 15 across lies halfway between the boundaries 1 and 2, and the
    // later one wins.
    EXPECT_EQ(OffsetAtPoint(DocRef(), &point, nullptr), 2);
    // The origin turns 5 down into 17, which is on the second line: 5 + 2 = 7. The shift then
    // makes 15 across 25, again a half, and gives 5 + 3 = 8.
    Doc()->visualOrigin = {12, 0};
    EXPECT_EQ(OffsetAtPoint(DocRef(), &point, nullptr), 7);
    const Point shift{0, 10};
    EXPECT_EQ(OffsetAtPoint(DocRef(), &point, &shift), 8);
}

TEST_F(OffsetQueriesTest, OffsetAndStyleAtPointAboveAndBelowTheText) {
    // The page area starts below the top of the extent and ends above its bottom.
    const Rect page{10, 0, 30, 200};
    SetShapeRect(Doc()->pageArea, &page);
    Doc()->extent = {10, 0, 36, 200};
    // Above the text the horizontal place does not count: 30 across would be offset 3 on the first
    // line, but the answer is the text's start. Likewise 0 across below the text gives 14, not the
    // last line's start at 10.
    const Point above{2, 30};
    EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &above, 0, nullptr, nullptr), 0);
    const Point below{80, 0};
    EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &below, 0, nullptr, nullptr), 14);
}

TEST_F(OffsetQueriesTest, OffsetAndStyleAtPointCopiesTheRun) {
    StyleRecord bold = BaseStyle();
    // Slots count from 1 and the array from 0.
    bold.styleValues[kSlotBold - 1] = 1;
    const std::int64_t index = AddTestStyle(bold);
    StartStyleRun(5, index);
    // This run ends the bold one at 9; without it the bold run would reach to the sentinel.
    StartStyleRun(9, 0);
    const Point point{17, 14};
    StyleRecord style{};
    OffsetRange run{};
    EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &point, 0, &style, &run), 6);
    EXPECT_EQ(style.styleValues[kSlotBold - 1], 1);
    EXPECT_EQ(run, (OffsetRange{5, 9}));
    // The boundary before the character with hit flag 0x1.
    const Point right{17, 19};
    EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &right, 0x1, nullptr, nullptr), 6);
    EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &right, 0, nullptr, nullptr), 7);
}

TEST_F(OffsetQueriesTest, CharacterClassesComeFromTheStyle) {
    // Offset 4 is the space, whose class 0x0007 holds the bit, and 9 is the break. At 14, the end
    // of the text, there is no character, so even a full mask gives 0.
    EXPECT_EQ(CharClassAt(DocRef(), 4, 0x1), 0x1u);
    EXPECT_EQ(CharClassAt(DocRef(), 9, 0x0100), 0x0100u);
    EXPECT_EQ(CharClassAt(DocRef(), 0, 0x1), 0u);
    EXPECT_EQ(CharClassAt(DocRef(), 14, 0xFFFF), 0u);
    std::int64_t offset = 0;
    char16_t unit = 0;
    // The offset goes in as the place to start and comes out as the place found. When the search
    // from 10 meets no break, it comes out as the text's length with a result of 0.
    EXPECT_EQ(FindCharOfClass(DocRef(), 0x0100, &offset, &unit), 0x0100u);
    EXPECT_EQ(offset, 9);
    EXPECT_EQ(unit, u'\r');
    offset = 10;
    EXPECT_EQ(FindCharOfClass(DocRef(), 0x0100, &offset, nullptr), 0u);
    EXPECT_EQ(offset, 14);
}

TEST_F(OffsetQueriesTest, ClusterOfAThreeUnitCharacter) {
    StyleRecord wide = BaseStyle();
    wide.charUnitsMinusOne = 2;
    const std::int64_t index = AddTestStyle(wide);
    {
        // The procedure is replaced only now, since AddTestStyle has put in the fixture's own. The
        // braces end the lock on the styles before the run is added.
        MemoryLock styles(Doc()->styles);
        styles.As<StyleRecord>()[index].procs.charInfo = &ThreeUnitClass;
    }
    StartStyleRun(10, index);  // "ijk" is one character, "l" starts the next
    // Whichever of its three units is asked for, the whole character comes back.
    for (std::int64_t offset : {10, 11, 12}) {
        char16_t units[4] = {};
        EXPECT_EQ(GetClusterAt(DocRef(), offset, units, 4), 3) << offset;
        EXPECT_EQ(std::u16string(units, 3), u"ijk");
    }
    char16_t one[1] = {};
    EXPECT_EQ(GetClusterAt(DocRef(), 2, one, 1), 1);
    EXPECT_EQ(one[0], u'c');
    // At the end of the text and beyond it there is no character, so the count is 0 and no buffer
    // is needed.
    EXPECT_EQ(GetClusterAt(DocRef(), 14, nullptr, 0), 0);
    EXPECT_EQ(GetClusterAt(DocRef(), 99, nullptr, 0), 0);
}

TEST_F(OffsetQueriesTest, ClusterWithACombiningMark) {
    // This text also has 14 units with the break at 9, so the line records from SetUp still fit
    // it.
    SetText(u"ae\u0301c efgh\rijkl");
    char16_t units[4] = {};
    // The fixture's mark continues the character before it; a letter ends a character.
    EXPECT_EQ(GetClusterAt(DocRef(), 2, units, 4), 1);
    EXPECT_EQ(units[0], u'e');
}

TEST_F(OffsetQueriesTest, EndOfLineOnABreakAndOnAWrap) {
    Caret(6);
    MoveCaret(DocRef(), kCaretEndOfLine, false);
    EXPECT_EQ(Point0().offset, 9);  // before the paragraph break
    EXPECT_EQ(Point0().flags & kPointEndOfPreviousLine, 0);
    // Four units after the line's start at 5, as the break itself is left out.
    EXPECT_EQ(Point0().x, 40);
    EXPECT_EQ(PointAt(1).offset, 9);
    EXPECT_EQ(Doc()->selectionRangeCount, 0);

    Caret(2);
    MoveCaret(DocRef(), kCaretEndOfLine, false);
    // Offset 5 is also where the second line starts. The flag kPointEndOfPreviousLine, with line
    // index 0 and x 50, is what keeps the caret on the upper line.
    EXPECT_EQ(Point0().offset, 5);  // after the last character, at the end of the upper line
    EXPECT_EQ(Point0().flags & kPointEndOfPreviousLine, kPointEndOfPreviousLine);
    EXPECT_EQ(Point0().lineIndex, 0);
    EXPECT_EQ(Point0().x, 50);

    Caret(11);
    MoveCaret(DocRef(), kCaretEndOfLine, false);
    EXPECT_EQ(Point0().offset, 14);
}

TEST_F(OffsetQueriesTest, StartOfLineAndOfText) {
    Caret(8);
    MoveCaret(DocRef(), kCaretStartOfLine, false);
    EXPECT_EQ(Point0().offset, 5);
    // Offset 5 without the end-of-line flag belongs to the second line, so the index is 1 and x is
    // 0.
    EXPECT_EQ(Point0().lineIndex, 1);
    EXPECT_EQ(Point0().x, 0);
    MoveCaret(DocRef(), kCaretEndOfText, false);
    EXPECT_EQ(Point0().offset, 14);
    MoveCaret(DocRef(), kCaretStartOfText, false);
    EXPECT_EQ(Point0().offset, 0);
    // Unknown commands change nothing.
    Caret(3);
    MoveCaret(DocRef(), 7, false);
    EXPECT_EQ(Point0().offset, 3);
}

TEST_F(OffsetQueriesTest, EndOfTextInAnEmptyDocumentStaysAtZero) {
    SetText(u"");
    // SetText leaves the three old line records in place, so they are replaced by one line without
    // width.
    SetLines({Line(0, kWholeLine | kLineFirstOfParagraph, {0, 0, 12, 0})});
    MoveCaret(DocRef(), kCaretEndOfText, false);
    EXPECT_EQ(Point0().offset, 0);
}

TEST_F(OffsetQueriesTest, WordCommands) {
    Caret(1);
    MoveCaret(DocRef(), kCaretNextWord, false);
    // The next word starts after the space, at 5; going back from there reaches the start of the
    // first word, not the caret's old place at 1.
    EXPECT_EQ(Point0().offset, 5);
    MoveCaret(DocRef(), kCaretPreviousWord, false);
    EXPECT_EQ(Point0().offset, 0);
}

TEST_F(OffsetQueriesTest, ExtendingToTheEndOfTheLineFromTheLineEndTakesTheNextLine) {
    // The range already ends at 9, the end of the second line before its break. Extending
    // therefore moves the end to that of the third line, 14, while the start stays at 1.
    Select({{1, 9}});
    MoveCaret(DocRef(), kCaretEndOfLine | kCaretExtend, false);
    EXPECT_EQ(Doc()->selectionRangeCount, 1);
    EXPECT_EQ(PointAt(0).offset, 1);
    EXPECT_EQ(PointAt(1).offset, 14);
}

TEST_F(OffsetQueriesTest, SetSelectionRangesMovesEveryRangeByTheBase) {
    MemoryRef ranges = Ranges({{0, 2}, {3, 10}});
    // The base 10 turns {0, 2} into 10 and 12, and {3, 10} into 13 and 20, which is cut to 14.
    TextEngine::SetSelectionRanges(DocRef(), ranges, 10, false);
    ASSERT_EQ(Doc()->selectionRangeCount, 2);
    // The list has two records more than the four points that the two ranges use.
    EXPECT_EQ(GetRecordCount(Doc()->selection), 6);
    const std::vector<std::int64_t> expected{10, 12, 13, 14};  // the last end clamped to the text
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const SelectionPoint point = PointAt(static_cast<std::int64_t>(i));
        EXPECT_EQ(point.offset, expected[i]) << i;
        EXPECT_EQ(point.flags, kPointStale) << i;
    }
    DisposeMemory(ranges);
    TextEngine::SetSelectionRanges(DocRef(), nullptr, 10, false);  // nothing without a list
    EXPECT_EQ(Doc()->selectionRangeCount, 2);
    // The list handed back belongs to the caller, which disposes it.
    MemoryRef listed = GetRangeList(DocRef(), false);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(GetRecordCount(listed), 2);
    DisposeMemory(listed);
}

TEST_F(OffsetQueriesTest, InvalidateAllMarksTheTextAndTakesThePageBounds) {
    const std::int64_t changes = Doc()->changeCount;
    // With the first argument false, neither the change count nor the block's layout flag changes.
    // SetLines left that flag clear, so the check after the second call shows what that call did.
    InvalidateAll(DocRef(), false, false);
    EXPECT_EQ(Doc()->changeCount, changes);
    EXPECT_EQ(Block()->flags & kBlockNeedsLayout, 0);
    InvalidateAll(DocRef(), true, false);
    EXPECT_EQ(Doc()->changeCount, changes + 1);
    EXPECT_NE(Block()->flags & kBlockNeedsLayout, 0);
    EXPECT_NE(Doc()->attributes & kAttrPageSettingsChanged, 0);
    // The extent's bottom was 36, the text's; now it is the page's, 100.
    EXPECT_EQ(Doc()->extent, (Rect{0, 0, 100, 200}));
}

// Records of one byte each, so the record count is the stream's length. The caller disposes it.
MemoryRef BytesRef(MemoryGlobals* memory, const std::string& bytes) {
    return NewMemoryFromBytes(memory, bytes.data(), 1, static_cast<std::int64_t>(bytes.size()));
}

TEST_F(OffsetQueriesTest, RtfSignature) {
    // The five bytes {\rtf are enough without a version number. Capitals do not match, and neither
    // does a stream that ends before the f.
    const std::vector<std::pair<std::string, Status>> cases{{"{\\rtf1\\ansi", 0},
                                                            {"{\\rtf", 0},
                                                            {"{\\RTF1", kNotRtfStream},
                                                            {"FFFF00000006", kNotRtfStream},
                                                            {"{\\rt", kNotRtfStream}};
    for (const auto& [bytes, status] : cases) {
        MemoryRef stream = BytesRef(Memory(), bytes);
        EXPECT_EQ(IsRtfStream(&MemoryReadProc, stream), status) << bytes;
        DisposeMemory(stream);
    }
}

TEST(OffsetQueryUtilities, MatchKeyword) {
    // The answer is the index just after the bracket, where the keyword's value begins: four
    // letters and the bracket make 5. With a star before the bracket the word may go on, so
    // boldface matches and the index is 6.
    EXPECT_EQ(MatchKeyword(u"bold", u"bold[x"), 5);
    EXPECT_EQ(MatchKeyword(u"boldface", u"bold*[x"), 6);
    EXPECT_EQ(MatchKeyword(u"bolt", u"bold[x"), 0);
    EXPECT_EQ(MatchKeyword(u"x", u"bold[x"), 0);
    // A beginning of the keyword is not a match.
    EXPECT_EQ(MatchKeyword(u"bo", u"bold[x"), 0);
}

}  // namespace
}  // namespace TextEngine::Testing

namespace TextEngine::Testing {
namespace {

TEST_F(OffsetQueriesTest, HighlightRegionOfARangeIsInViewCoordinates) {
    Doc()->visualOrigin = {2, 0};
    Shape shape = NewShape(Memory(), nullptr);
    const OffsetRange range{1, 3};
    EXPECT_TRUE(GetHighlightRegion(DocRef(), &range, nullptr, shape));
    Rect bounds{};
    GetShapeBounds(shape, &bounds);
    // Units 1 to 3 of the first line cover 10 to 30 across and 0 to 12 down; the origin takes 2
    // from the vertical values.
    EXPECT_EQ(bounds, (Rect{-2, 10, 10, 30}));
    Caret(4);
    // A null range with only a caret in the document leaves nothing to highlight.
    EXPECT_FALSE(GetHighlightRegion(DocRef(), nullptr, nullptr, shape));
    DisposeShape(shape);
}

// A replaced hit test that answers offset 3 and records the flags it was given.
std::int64_t gSeenHitFlags = -1;
std::int64_t RecordingHit(Document*, const Point*, std::int64_t hitFlags, SelectionPoint* out) {
    gSeenHitFlags = hitFlags;
    out->offset = 3;
    return out->offset;
}

TEST_F(OffsetQueriesTest, AReplacedHitTestReceivesTheHitFlags) {
    Doc()->hooks.pointToCharProc = &RecordingHit;
    // The fixture's own hit test would give 6 at this point, so the answer 3 can come only from
    // the replacement.
    const Point point{17, 14};
    for (const std::int64_t flags : {std::int64_t{0}, std::int64_t{0x1}, std::int64_t{0x41}}) {
        // Reset before each call, so that a hook that was not called cannot pass with the flags of
        // the round before.
        gSeenHitFlags = -1;
        EXPECT_EQ(OffsetAndStyleAtPoint(DocRef(), &point, flags, nullptr, nullptr), 3);
        EXPECT_EQ(gSeenHitFlags, flags);
    }
}

TEST_F(OffsetQueriesTest, TheInstalledHitTestPassesTheFlagsOn) {
    EXPECT_EQ(Doc()->hooks.pointToCharProc, &PointToCharHook);
    // At 19 across the flag decides between 6 and 7, so a hook that dropped it would give a
    // different offset from the direct call.
    const Point right{17, 19};
    SelectionPoint withFlag{};
    SelectionPoint without{};
    EXPECT_EQ(Doc()->hooks.pointToCharProc(Doc(), &right, 0x1, &withFlag),
              DefaultPointToChar(Doc(), &right, 0x1, &without));
    EXPECT_EQ(withFlag.offset, without.offset);
}

}  // namespace
}  // namespace TextEngine::Testing
