// Paragraph formats over ranges: collecting with masks, applying to whole paragraphs, indents,
// line width, page rectangles, procedures and tab kind bits.

#include "engine/format/TEParagraphRanges.h"

#include "engine/document/TEDocument.h"
#include "engine/draw/TEDraw.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERuns.h"
#include "engine/shape/TEShape.h"
#include "tests/engine/support/TETextFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace TextEngine::Testing {
namespace {

// The count lives in a static because the callback's arguments carry nothing that leads back to
// the test object. It outlives a test, so SetUp sets it back to zero.
int& TabsChangedCalls() {
    static int calls = 0;
    return calls;
}

void CountTabsChanged(Document*, const ParagraphRecord*, const ParagraphRecord*, std::int64_t) {
    ++TabsChangedCalls();
}

// Three paragraphs: [0, 5), [5, 10) and [10, 14).
class ParagraphRangesTest : public TextFixture {
protected:
    // The base SetUp comes first because the document it prepares is used right after. The hook
    // goes into record 0, the record that unformatted text uses in these tests.
    void SetUp() override {
        TextFixture::SetUp();
        TabsChangedCalls() = 0;
        {
            // The inner braces end the lock on the paragraph table before SetText works on the
            // document.
            MemoryLock table(Doc()->paragraphs);
            table.As<ParagraphRecord>()[0].procs.tabsChanged = &CountTabsChanged;
        }
        // A return belongs to the paragraph it ends: four letters and a return make five units,
        // while the last paragraph has four letters and no return.
        SetText(u"aaaa\rbbbb\rcccc");
        RecountUses();
    }
    // The range list comes from the fixture's memory, so it is released before the base class
    // tears down.
    void TearDown() override {
        DisposeMemoryIfAny(mRanges);
        TextFixture::TearDown();
    }
    // What ForEachParagraphFormat hands out for the ranges, in order.
    struct Seen {
        // Both vectors get one entry per visit, so index i in either belongs to the i-th visited
        // range.
        std::vector<ParagraphFormat> formats;
        std::vector<std::int64_t> records;
    };
    Seen FormatsOf(const std::vector<OffsetRange>& ranges) {
        Seen seen;
        // The lambda captures nothing, so it can be passed as a plain function pointer; the
        // results reach it through the context argument instead.
        auto visit = [](void* context, std::size_t, const ParagraphFormat& format, std::int64_t record) {
            static_cast<Seen*>(context)->formats.push_back(format);
            static_cast<Seen*>(context)->records.push_back(record);
        };
        ForEachParagraphFormat(DocRef(), ranges, &seen, visit);
        return seen;
    }
    // Rebuilds each record's use count from the runs. Tests that place runs by hand call it
    // afterwards, so that a later apply starts from counts that agree with the runs. Runs naming
    // records 0, 1, 0 give the counts 2 and 1.
    void RecountUses() {
        const std::int64_t count = GetRecordCount(Doc()->paragraphs);
        // One slot per record, starting at zero, so a record that no run names is written back as
        // unused. A run's index selects its slot directly and must therefore be below the record
        // count.
        std::vector<std::int64_t> uses(static_cast<std::size_t>(count), 0);
        {
            MemoryLock runs(Doc()->paragraphRuns);
            for (std::int64_t i = 0; i < GetRecordCount(Doc()->paragraphRuns); ++i)
                ++uses[runs.As<FormatRun>()[i].recordIndex];
        }
        MemoryLock table(Doc()->paragraphs);
        for (std::int64_t i = 0; i < count; ++i) table.As<ParagraphRecord>()[i].useCount = uses[i];
    }
    // A second paragraph format for [5, 10).
    void IndentSecondParagraph(std::int64_t leftIndent) {
        // The second run start, at 10, returns to record 0. Without it the indented run begun at 5
        // would also cover the third paragraph.
        ParagraphRecord indented = BaseParagraph();
        indented.leftIndent = leftIndent;
        StartParagraphRun(5, AddTestParagraph(indented));
        StartParagraphRun(10, 0);
        RecountUses();
    }
    // Builds the range list the engine calls take. The fixture owns it and the next call disposes
    // of it, so a result must not be kept across two calls.
    MemoryRef Ranges(const std::vector<OffsetRange>& ranges) {
        DisposeMemoryIfAny(mRanges);
        mRanges = NewMemoryFromBytes(Memory(), ranges.data(), sizeof(OffsetRange),
                                     static_cast<std::int64_t>(ranges.size()));
        return mRanges;
    }
    // Finds the run that covers the offset and fills a local record from the one it names. The
    // result is a snapshot: after a change it has to be read again.
    ParagraphRecord ParagraphAtOffset(std::int64_t offset) {
        const std::uint16_t index = FindParagraphRun(DocRef(), offset, nullptr).recordIndex;
        ParagraphRecord out;
        GetParagraphRecord(DocRef(), index, &out);
        return out;
    }
    // The vector is built from the locked records before the lock ends, so the caller can use it
    // without holding anything.
    std::vector<FormatRun> Runs() {
        MemoryLock runs(Doc()->paragraphRuns);
        const FormatRun* records = runs.As<FormatRun>();
        return {records, records + GetRecordCount(Doc()->paragraphRuns)};
    }
    // Counts the runs afresh and compares with the stored use counts. Records that no run names
    // are checked too and must hold zero.
    void ExpectUsesAsRuns() {
        std::vector<std::int64_t> expected(static_cast<std::size_t>(GetRecordCount(Doc()->paragraphs)), 0);
        for (const FormatRun& run : Runs()) ++expected[run.recordIndex];
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ParagraphRecord record;
            GetParagraphRecord(DocRef(), static_cast<std::int64_t>(i), &record);
            EXPECT_EQ(record.useCount, expected[i]) << "record " << i;
        }
    }

private:
    MemoryRef mRanges = nullptr;
};

TEST_F(ParagraphRangesTest, CollectingGivesTheFieldsAllParagraphsShare) {
    IndentSecondParagraph(36);
    ParagraphRecord record;
    ParagraphRecord mask;
    // The range [2, 7) touches the first two paragraphs, whose left indents are 0 and 36. They
    // disagree, so value and mask are both 0, while the shared alignment gets a mask of -1, all
    // bits set.
    EXPECT_EQ(CollectStyleAttributes(DocRef(), Ranges({{2, 7}}), false, &record, &mask), 0);
    EXPECT_EQ(record.leftIndent, 0);
    EXPECT_EQ(mask.leftIndent, 0);
    EXPECT_EQ(mask.alignment, -1);

    // Accumulating: which of the given fields occur in every paragraph.
    ParagraphRecord wanted = BaseParagraph();
    // With the flag true the record is input: it holds the values to look for. Offset 6 lies in
    // the paragraph indented by 36, so the left indent matches, and its mask returns to -1
    // although the call before left 0 there.
    wanted.leftIndent = 36;
    CollectStyleAttributes(DocRef(), Ranges({{6, 7}}), true, &wanted, &mask);
    EXPECT_EQ(mask.leftIndent, -1);
    EXPECT_EQ(mask.alignment, -1);
}

// The visit hands each whole paragraph what collecting it alone gives, and names the record of a
// paragraph of one record only.
TEST_F(ParagraphRangesTest, EachParagraphsFormatIsItsCollectionAlone) {
    IndentSecondParagraph(36);
    // The third paragraph meets two records.
    const std::uint16_t indented = FindParagraphRun(DocRef(), 6, nullptr).recordIndex;
    StartParagraphRun(12, indented);
    const std::vector<OffsetRange> paragraphs{{0, 5}, {5, 10}, {10, 14}};
    const Seen seen = FormatsOf(paragraphs);
    // The third paragraph has record 0 from 10 and the indented record from 12, so no single index
    // describes it and -1 is expected.
    EXPECT_EQ(seen.records, (std::vector<std::int64_t>{0, indented, -1}));
    ASSERT_EQ(seen.formats.size(), paragraphs.size());
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        ParagraphFormat alone;
        CollectStyleAttributes(DocRef(), Ranges({paragraphs[i]}), false, &alone.record, &alone.mask);
        // Comparing bytes covers every field of the record, including ones the test does not name.
        EXPECT_EQ(std::memcmp(&alone.record, &seen.formats[i].record, sizeof(ParagraphRecord)), 0) << i;
        EXPECT_EQ(std::memcmp(&alone.mask, &seen.formats[i].mask, sizeof(ParagraphRecord)), 0) << i;
    }
}

// A fresh document for each seed: the fixture's runs start in text order only from a new one.
class ParagraphRangesSeedTest : public ParagraphRangesTest, public testing::WithParamInterface<unsigned> {};

// Over seeded random texts and paragraph runs, each paragraph of a list (the paragraphs in order,
// or any of them in any order and again) is handed what collecting it alone gives, and a single
// record only where its runs name one.
TEST_P(ParagraphRangesSeedTest, EveryParagraphOfAnyListIsHandedItsCollectionAlone) {
    const unsigned seed = GetParam();
    std::mt19937 random(seed);
    // Gives a number from 0 to n - 1. The argument must be positive, since a remainder by zero is
    // undefined.
    const auto pick = [&](std::int64_t n) {
        return static_cast<std::int64_t>(random() % static_cast<unsigned>(n));
    };
    std::u16string text;
    // Makes 1 to 30 paragraphs of 0 to 11 letters, each closed by a return. Paragraphs holding
    // only a return occur, and the text is never empty.
    for (std::int64_t paragraph = 1 + pick(30); paragraph > 0; --paragraph)
        text += std::u16string(static_cast<std::size_t>(pick(12)), u'x') + u'\r';
    SetText(text);
    const auto length = static_cast<std::int64_t>(text.size());
    // Four records to choose from: record 0 and three with left indents of 12, 24 and 36.
    std::vector<std::int64_t> records{0};
    for (int kind = 1; kind <= 3; ++kind) {
        ParagraphRecord indented = BaseParagraph();
        indented.leftIndent = 12 * kind;
        records.push_back(AddTestParagraph(indented));
    }
    // Runs start in text order, each at its own offset after the first run's.
    std::vector<std::int64_t> starts;
    // Starts fall between 1 and length - 1, because offset 0 already has the first run. The length
    // check keeps pick from being called with zero when the text is a lone return.
    for (std::int64_t run = pick(20); run > 0 && length > 1; --run) starts.push_back(1 + pick(length - 1));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    // The record is drawn for each start separately, so neighbouring runs may be given the same
    // one.
    for (const std::int64_t start : starts)
        StartParagraphRun(start, records[static_cast<std::size_t>(pick(4))]);
    RecountUses();
    std::vector<OffsetRange> paragraphs;
    for (std::int64_t start = 0; start < length;) {
        // The added 1 takes the return into its paragraph: "xx\rx\r" gives {0, 3} and {3, 5}.
        const std::int64_t end = std::min<std::int64_t>(length, text.find(u'\r', start) + 1);
        paragraphs.push_back({start, end});
        start = end;
    }
    std::vector<OffsetRange> ranges = paragraphs;
    // Odd seeds keep the paragraphs in text order, each once. Even seeds draw 1 to 20 of them
    // freely, so a range may repeat or lie before the one visited last.
    if (seed % 2 == 0) {
        ranges.clear();
        for (std::int64_t range = 1 + pick(20); range > 0; --range)
            ranges.push_back(
                paragraphs[static_cast<std::size_t>(pick(static_cast<std::int64_t>(paragraphs.size())))]);
    }
    const Seen seen = FormatsOf(ranges);
    // This stops the test on a mismatch, because the loop below indexes the visited formats by
    // range number.
    ASSERT_EQ(seen.formats.size(), ranges.size()) << "seed " << seed;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        ParagraphFormat alone;
        CollectStyleAttributes(DocRef(), Ranges({ranges[i]}), false, &alone.record, &alone.mask);
        EXPECT_EQ(std::memcmp(&alone.record, &seen.formats[i].record, sizeof(ParagraphRecord)), 0)
            << "seed " << seed << " range " << i;
        EXPECT_EQ(std::memcmp(&alone.mask, &seen.formats[i].mask, sizeof(ParagraphRecord)), 0)
            << "seed " << seed << " range " << i;
        // A paragraph of one record must name the record of the run at its start. The check works
        // one way only: -1 is accepted here, and the fixed example above pins down when an index
        // is due.
        if (seen.records[i] >= 0) {
            EXPECT_EQ(FindParagraphRun(DocRef(), ranges[i].start, nullptr).recordIndex, seen.records[i])
                << "seed " << seed << " range " << i;
        }
    }
}

// The upper bound is excluded, so the seeds are 1 to 60, half of them odd and half even.
INSTANTIATE_TEST_SUITE_P(Seeds, ParagraphRangesSeedTest, testing::Range(1u, 61u));

TEST_F(ParagraphRangesTest, AnEmptyRangeListCollectsNothing) {
    ParagraphRecord record;
    ParagraphRecord mask;
    MemoryRef none = NewMemory(Memory(), sizeof(OffsetRange), 0, 0, ClearMode::kClear);
    CollectStyleAttributes(DocRef(), none, false, &record, &mask);
    // With no paragraph to disagree, every field counts as shared, so the mask stays -1 while the
    // record holds zero.
    EXPECT_EQ(mask.leftIndent, -1);
    EXPECT_EQ(record.defaultTabSpacing, 0);
    DisposeMemory(none);
}

TEST_F(ParagraphRangesTest, ApplyingWidensToWholeParagraphs) {
    ParagraphRecord record;
    ParagraphRecord mask;
    // Clearing the mask first leaves alignment as the only field the call may change.
    FillParagraph(&mask, 0);
    record.alignment = 1;
    mask.alignment = -1;
    // The range [6, 7) lies inside the second paragraph. Offsets 5 and 9 are that paragraph's ends
    // and must change; 4 and 10 are its neighbours and must not.
    EXPECT_EQ(ApplyParagraphFormats(DocRef(), Ranges({{6, 7}}), &record, &mask, 0), 1);
    EXPECT_EQ(ParagraphAtOffset(5).alignment, 1);
    EXPECT_EQ(ParagraphAtOffset(9).alignment, 1);
    EXPECT_EQ(ParagraphAtOffset(4).alignment, 0);
    EXPECT_EQ(ParagraphAtOffset(10).alignment, 0);
    EXPECT_EQ(TabsChangedCalls(), 1);
    ExpectUsesAsRuns();

    // Applying the same again changes no run and notifies nothing.
    EXPECT_EQ(ApplyParagraphFormats(DocRef(), Ranges({{5, 10}}), &record, &mask, 0), 0);
    EXPECT_EQ(TabsChangedCalls(), 1);
    ExpectUsesAsRuns();
}

TEST_F(ParagraphRangesTest, IndentsAreSetAndReadWithTheirMask) {
    ParagraphIndents indents{18, 9, -12};
    // The mask leaves out the right indent, so the 9 given for it is not applied and the reading
    // below finds 0.
    SetParagraphIndents(DocRef(), Ranges({{0, 1}}), indents, ParagraphIndents{-1, 0, -1}, 0);
    ParagraphIndents read;
    ParagraphIndents mask;
    std::int64_t left = -99;
    std::int64_t right = -99;
    GetParagraphIndents(DocRef(), Ranges({{0, 3}}), &read, &mask, &left, &right);
    EXPECT_EQ(read.left, 18);
    EXPECT_EQ(read.right, 0);
    EXPECT_EQ(read.first, -12);
    EXPECT_EQ(mask.left, -1);
    Rect page{};
    ASSERT_TRUE(ContainerRect(Doc(), 0, &page));
    EXPECT_EQ(left, page.left);
    EXPECT_EQ(right, page.right);

    // Over the whole text the left indents are 18, 0 and 0, so their mask is 0. The right indent
    // is 0 throughout and stays shared. The edges may be left out by passing null.
    GetParagraphIndents(DocRef(), Ranges({{0, 14}}), &read, &mask, nullptr, nullptr);
    EXPECT_EQ(mask.left, 0);
    EXPECT_EQ(mask.right, -1);
}

// The edges alone, for a range starting anywhere, are those the indents' reading gives with it.
TEST_F(ParagraphRangesTest, PageEdgesAtAnOffsetAreThoseOfTheIndentsReading) {
    // The offsets cover a paragraph's start, its inside, the start of the next one and the last
    // character.
    for (const std::int64_t offset : {0, 2, 5, 13}) {
        std::int64_t left = -99;
        std::int64_t right = -99;
        GetParagraphIndents(DocRef(), Ranges({{offset, offset + 1}}), nullptr, nullptr, &left, &right);
        // These start from -1 and the other pair from -99, so if neither call wrote its results
        // the comparison would still fail.
        std::int64_t edgeLeft = -1;
        std::int64_t edgeRight = -1;
        GetPageEdgesAt(DocRef(), offset, &edgeLeft, &edgeRight);
        EXPECT_EQ(edgeLeft, left) << offset;
        EXPECT_EQ(edgeRight, right) << offset;
    }
    std::int64_t right = -1;
    // Either edge may be null, and so may both.
    GetPageEdgesAt(DocRef(), 0, nullptr, &right);
    Rect page{};
    ASSERT_TRUE(ContainerRect(Doc(), 0, &page));
    EXPECT_EQ(right, page.right);
    GetPageEdgesAt(DocRef(), 0, nullptr, nullptr);
}

// The edges read once for a whole walk are those read at every offset, and are not offered where
// pages differ in left or right.
TEST_F(ParagraphRangesTest, UniformPageEdgesAreThoseAtEveryOffset) {
    const Rect bounds{0, 10, 200, 300};
    struct Case {
        const char* name;
        std::vector<Rect> pages;
        std::int64_t flags;
        bool uniform;
    };
    const Case cases[] = {
        {"one page", {}, 0, true},
        {"pages repeated down", {}, kPagesRepeatDown, true},
        {"pages repeated right", {}, kPagesRepeatRight, false},
        {"two page rectangles", {{0, 10, 100, 300}, {100, 40, 200, 250}}, 0, false},
    };
    for (const Case& c : cases) {
        SetPageArea(bounds, c.pages);
        // Both repeat bits are cleared before the case's own is set, so no case inherits a
        // direction from the one before. The other flags are kept.
        Doc()->docInfo.flags = (Doc()->docInfo.flags & ~(kPagesRepeatDown | kPagesRepeatRight)) | c.flags;
        std::int64_t left = -1;
        std::int64_t right = -1;
        EXPECT_EQ(GetUniformPageEdges(DocRef(), &left, &right), c.uniform) << c.name;
        // When the call returns false its outputs are not examined.
        if (!c.uniform) continue;
        // The end is included, so the position after the last character is checked as well.
        for (std::int64_t offset = 0; offset <= Doc()->textLength; ++offset) {
            std::int64_t edgeLeft = -2;
            std::int64_t edgeRight = -2;
            GetPageEdgesAt(DocRef(), offset, &edgeLeft, &edgeRight);
            EXPECT_EQ(edgeLeft, left) << c.name << " " << offset;
            EXPECT_EQ(edgeRight, right) << c.name << " " << offset;
        }
    }
    EXPECT_FALSE(GetUniformPageEdges(nullptr, nullptr, nullptr));
}

TEST_F(ParagraphRangesTest, LineWidthGrowsByANegativeFirstIndent) {
    Rect bounds{};
    GetShapeBounds(Doc()->pageArea, &bounds);
    EXPECT_EQ(ParagraphLineWidth(DocRef(), 2), bounds.right - bounds.left);
    SetParagraphIndents(DocRef(), Ranges({{0, 1}}), {40, 10, 0}, {-1, -1, -1}, 0);
    const std::int64_t plain = ParagraphLineWidth(DocRef(), 2);
    EXPECT_EQ(plain, bounds.right - bounds.left - 50);
    SetParagraphIndents(DocRef(), Ranges({{0, 1}}), {40, 10, -36}, {-1, -1, -1}, 0);
    EXPECT_EQ(ParagraphLineWidth(DocRef(), 2), plain + 36);
    // Offsets outside the text read its ends.
    EXPECT_EQ(ParagraphLineWidth(DocRef(), -50), plain + 36);
    // An offset of 500 reads the end of the text, in the third paragraph, which was never indented
    // and so has the full width.
    EXPECT_EQ(ParagraphLineWidth(DocRef(), 500), bounds.right - bounds.left);
}

TEST_F(ParagraphRangesTest, PageRectangleOfAnOffsetMovesByTheShift) {
    Rect got{};
    ASSERT_TRUE(GetPageRectOfOffset(DocRef(), 7, kPageShiftNone, &got));
    // Read after the layout: the page area's rectangle follows the laid-out text.
    Rect page{};
    ASSERT_TRUE(ContainerRect(Doc(), 0, &page));
    EXPECT_EQ(got, page);
    // A plain number moves left and right by the same distance, so the width stays as it was.
    ASSERT_TRUE(GetPageRectOfOffset(DocRef(), 7, 15, &got));
    EXPECT_EQ(got.left, page.left + 15);
    EXPECT_EQ(got.right, page.right + 15);
    ASSERT_TRUE(GetPageRectOfOffset(DocRef(), 7, kPageShiftFirstPage, &got));
    EXPECT_EQ(got, page);
}

TEST_F(ParagraphRangesTest, MatchingParagraphsTakeProceduresAndValues) {
    IndentSecondParagraph(36);
    ParagraphRecord pattern;
    ParagraphRecord mask;
    FillParagraph(&pattern, 0);
    FillParagraph(&mask, 0);
    // Only the left indent is compared. The second paragraph's 36 matches; record 0 has 0 there,
    // so the first paragraph keeps its values.
    pattern.leftIndent = 36;
    mask.leftIndent = -1;
    ParagraphProcs procs = BaseParagraph().procs;
    procs.tabsChanged = &CountTabsChanged;
    EXPECT_EQ(
        SetMatchingParagraphProcs(DocRef(), &procs, &pattern, &mask, sizeof(ParagraphRecord), 7, 8, true, 0),
        1);
    const ParagraphRecord indented = ParagraphAtOffset(6);
    EXPECT_EQ(indented.procs.tabsChanged, &CountTabsChanged);
    EXPECT_EQ(indented.paragraphReserved13, 7);
    EXPECT_EQ(indented.paragraphReserved14, 8);
    EXPECT_EQ(ParagraphAtOffset(0).paragraphReserved13, 0);
}

TEST_F(ParagraphRangesTest, TabKindBitsAreSetAndClearedInPlace) {
    ParagraphRecord withStops = BaseParagraph();
    withStops.tabCount = 2;
    withStops.tabs[0] = TabStop{1, 0, 72, 0};
    withStops.tabs[1] = TabStop{2, 0, 144, 0};
    StartParagraphRun(5, AddTestParagraph(withStops));
    StartParagraphRun(10, 0);
    RecountUses();
    // The list has three entries but the paragraph only two stops, so the third entry must leave
    // the unused slot at 0. The bits join the kind already there: 1 with 0x1000 gives 0x1001, and
    // 2 with 0x3000 gives 0x3002.
    const TabStop bits[] = {{0x1000, 0, 0, 0}, {0x3000, 0, 0, 0}, {0x1000, 0, 0, 0}};
    MemoryRef list = NewMemoryFromBytes(Memory(), bits, sizeof(TabStop), 3);
    SetTabKindBits(DocRef(), Ranges({{5, 6}}), list, false, 0);
    ParagraphRecord changed = ParagraphAtOffset(7);
    EXPECT_EQ(changed.tabs[0].kind, 0x1001);
    EXPECT_EQ(changed.tabs[1].kind, 0x3002);
    EXPECT_EQ(changed.tabs[2].kind, 0);
    EXPECT_EQ(ParagraphAtOffset(0).tabs[0].kind, 0);

    // Clearing removes the added high bits and keeps the low ones, so the kinds are 1 and 2 again.
    ClearTabKindBits(DocRef(), Ranges({{5, 6}}), false, 0);
    changed = ParagraphAtOffset(7);
    EXPECT_EQ(changed.tabs[0].kind, 1);
    EXPECT_EQ(changed.tabs[1].kind, 2);
    DisposeMemory(list);
}

}  // namespace
}  // namespace TextEngine::Testing
