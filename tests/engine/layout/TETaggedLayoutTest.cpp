// A tag number changes nothing of a text's look: a paragraph whose words carry tags (each tag a
// style record of its own, the same as the text's but for its tag number) breaks into the same
// lines, with the same heights, baselines and widths, and its characters stand where they stand
// untagged; and a tagged text edited at random is laid out as a fresh layout lays it out.

#include "tests/engine/support/TEEditFixture.h"
#include "tests/engine/support/TELayoutTestFixture.h"
#include "tests/engine/support/TEPlacedLines.h"

#include "engine/document/TEDocument.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TERecords.h"
#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TELayoutSteps.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "engine/select/TESelection.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace TextEngine::Testing {
namespace {

// A tagged stretch of the text: units [start, end) carry the tag.
struct TagRange {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int16_t tag = 1;
};

// What a reader sees of one line: where it starts, how it ends, and the rectangle and baseline
// of its segments together.
struct SeenLine {
    std::uint16_t offset = 0;
    std::uint16_t endFlags = 0;
    std::int64_t baseline = 0;
    Rect rect{};
    friend bool operator==(const SeenLine&, const SeenLine&) = default;
    friend void PrintTo(const SeenLine& line, std::ostream* os) {
        *os << "{@" << line.offset << " end " << std::hex << line.endFlags << std::dec << " base "
            << line.baseline << " " << line.rect.top << "," << line.rect.left << "," << line.rect.bottom
            << "," << line.rect.right << "}";
    }
};

// How the text looks: its lines and every character's position.
struct TextLook {
    std::vector<SeenLine> lines;
    std::vector<float> positions;
    friend bool operator==(const TextLook&, const TextLook&) = default;
    friend void PrintTo(const TextLook& look, std::ostream* os) {
        for (const SeenLine& line : look.lines) PrintTo(line, os);
    }
};

// The style of the text's first run becomes the style index (a run added at offset 0 would stand
// beside the first run at the same offset).
void SetFirstStyleRun(Document* doc, std::int64_t styleIndex) {
    MemoryLock runs(doc->styleRuns);
    runs.As<FormatRun>()[0].recordIndex = static_cast<std::uint16_t>(styleIndex);
}

constexpr std::uint16_t kLineEndFlags =
    kLineLastSegment | kLineSplitInWord | kLineEndsParagraph | kLineEndsWithBreak;

class TaggedLayoutTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        UsePortFace(u"Courier Korvel");
    }

    // The style set up through the port as style 0 is.
    void SetUpThroughPort(std::int64_t index) {
        MemoryLock styles(Doc()->styles);
        MemoryLock fonts(Doc()->fonts);
        StyleRecord& style = styles.As<StyleRecord>()[index];
        style.procs = Globals()->defaultStyle.procs;
        style.procs.init(Doc(), &style, &fonts.As<FontRecord>()[style.fontIndex]);
    }

    // A copy of style 0 with the tag number, set up through the port as style 0 is. A copy of a
    // named style is a record derived from it, as the style table makes every changed copy.
    std::int64_t TaggedStyle(std::int16_t tag) {
        StyleRecord style = BaseStyle();
        style.SetSlot(kSlotTagNumber, tag);
        if (style.recordFlags & kRecordNamed) {
            style.namedStyleId = -style.namedStyleId;
            style.recordFlags = 0;
        }
        const std::int64_t index = AddTestStyle(style);
        SetUpThroughPort(index);
        return index;
    }

    // Style 0 becomes named style kElementId with the slots switched on (an element's style).
    void MakeStyleZeroAnElement(const std::vector<int>& slots) {
        {
            MemoryLock styles(Doc()->styles);
            StyleRecord& style = styles.As<StyleRecord>()[0];
            for (const int slot : slots) style.SetSlot(slot, -1);
            style.namedStyleId = kElementId;
            style.recordFlags = kRecordNamed;
        }
        SetUpThroughPort(0);
    }

    static constexpr std::int16_t kElementId = 7;

    // The units [start, end) of each range (in order, apart) take a style of their tag.
    void Tag(const std::vector<TagRange>& ranges, std::int64_t length) {
        for (const TagRange& range : ranges) {
            if (range.start == 0) {
                SetFirstStyleRun(Doc(), TaggedStyle(range.tag));
            } else {
                StartStyleRun(range.start, TaggedStyle(range.tag));
            }
            if (range.end < length) StartStyleRun(range.end, 0);
        }
    }

    // The text laid out anew in a column of the width.
    TextLook LookIn(std::int64_t column) {
        SetPageArea(Rect{0, 0, 8000, column});
        InvalidateBlockCache(Doc(), Block());
        LineRecord first;
        first.flags = kLineNewBlockFlags;
        SetLines({first});
        Block()->flags = kBlockEditedFlags;
        Layout();
        TextLook look;
        const std::vector<LineRecord> records = Records();
        for (std::size_t i = 0; i < records.size();) {
            std::size_t end = i + 1;
            while (end < records.size() && !(records[end].flags & kLineFirstSegment)) ++end;
            const Rect rect = detail::LineGroupRect(&records[i], static_cast<std::int64_t>(end - i));
            look.lines.push_back({records[i].offset,
                                  static_cast<std::uint16_t>(records[end - 1].flags & kLineEndFlags),
                                  records[i].rect.bottom - records[i].descent, rect});
            i = end;
        }
        MemoryRef positionsRef = nullptr;
        const float* positions = GetCharPositions(Doc(), Block(), &positionsRef, nullptr);
        look.positions.assign(positions, positions + Block()->Length() + 1);
        ReleaseCharPositions(Doc(), positionsRef);
        return look;
    }

    // The text untagged and then tagged gives the same look in each column.
    void ExpectTagsChangeNothing(const std::u16string& text, const std::vector<TagRange>& ranges,
                                 const std::vector<std::int64_t>& columns) {
        SetText(text);
        std::vector<TextLook> plain;
        for (const std::int64_t column : columns) plain.push_back(LookIn(column));
        Tag(ranges, static_cast<std::int64_t>(text.size()));
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(LookIn(columns[i]), plain[i]) << "column " << columns[i];
    }
};

struct TaggedCase {
    const char* name;
    std::u16string text;
    std::vector<TagRange> ranges;
    friend void PrintTo(const TaggedCase& c, std::ostream* os) { *os << c.name; }
};

const TaggedCase kTaggedCases[] = {
    {"a tagged word inside a sentence", u"She picks up the lantern and walks out.", {{13, 20, 3}}},
    {"a tagged word at the start", u"LANTERN light spills across the floor.", {{0, 7, 1}}},
    {"a tagged word at the end", u"He reaches for the knife", {{19, 24, 2}}},
    {"neighbouring tags", u"The dog, the cat and the horse wait.", {{4, 7, 1}, {7, 13, 2}, {13, 16, 3}}},
    {"a tag over spaces and punctuation", u"Wait -- what? Really ? Yes.", {{4, 14, 5}}},
    {"a tag across a paragraph break", u"First line ends here\rand the next begins", {{15, 25, 4}}},
    {"a tag over a hyphenated word", u"a well-known, hand-made thing", {{2, 12, 6}}},
    {"every word tagged",
     u"one two three four five six seven",
     {{0, 3, 1}, {4, 7, 2}, {8, 13, 3}, {14, 18, 4}, {19, 23, 5}, {24, 27, 6}, {28, 33, 7}}},
    {"a tagged long word split at the margin", u"Supercalifragilisticexpialidocious words", {{5, 20, 9}}},
    {"a tag over combining marks", u"e\u0301te\u0301 na\u0308ive cafe\u0301 au lait", {{0, 6, 2}}},
};

class TaggedCaseTest : public TaggedLayoutTest, public ::testing::WithParamInterface<TaggedCase> {};

TEST_P(TaggedCaseTest, TagsLeaveTheLinesAndPositionsAsTheyAreUntagged) {
    ExpectTagsChangeNothing(GetParam().text, GetParam().ranges, {40, 70, 110, 160, 230, 400});
}

// A case's name as a test name: letters and digits, the rest underscores.
std::string CaseName(const char* name) {
    std::string s = name;
    std::replace_if(
        s.begin(), s.end(), [](char c) { return !std::isalnum(c); }, '_');
    return s;
}

INSTANTIATE_TEST_SUITE_P(Cases, TaggedCaseTest, ::testing::ValuesIn(kTaggedCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// An element's style: its named style switches slots on, and a tagged word's record is derived
// from it (the named style's values with the tag number of its own).
struct ElementCase {
    const char* name;
    std::vector<int> slots;
    friend void PrintTo(const ElementCase& c, std::ostream* os) { *os << c.name; }
};

const ElementCase kElementCases[] = {
    {"plain", {}},
    {"bold", {kSlotBold}},
    {"underlined", {kSlotUnderline}},
    {"all_caps", {kSlotAllCaps}},
    {"bold_italic_all_caps", {kSlotBold, kSlotItalic, kSlotAllCaps}},
    {"bold_underlined", {kSlotBold, kSlotUnderline}},
};

class TaggedElementTest : public TaggedLayoutTest,
                          public ::testing::WithParamInterface<std::tuple<ElementCase, TaggedCase>> {};

// Each paragraph of the table, untagged and then tagged inside the element, breaks into the same
// lines with the same heights and baselines, and its characters stand where they stand untagged.
TEST_P(TaggedElementTest, TaggedWordsOfAnElementLayOutAsTheElementsUntaggedText) {
    const auto& [element, paragraph] = GetParam();
    MakeStyleZeroAnElement(element.slots);
    ExpectTagsChangeNothing(paragraph.text, paragraph.ranges, {40, 110, 230, 400});
}

INSTANTIATE_TEST_SUITE_P(Elements, TaggedElementTest,
                         ::testing::Combine(::testing::ValuesIn(kElementCases),
                                            ::testing::ValuesIn(kTaggedCases)),
                         [](const auto& info) {
                             return CaseName(std::get<0>(info.param).name) + "_" +
                                    CaseName(std::get<1>(info.param).name);
                         });

// Before, the line metrics of a record derived from a named style laid the named style over it
// again: a word of a size of its own in an element took the element's line height.
TEST_F(TaggedLayoutTest, AWordOfItsOwnSizeInAnElementGivesItsLineItsHeight) {
    MakeStyleZeroAnElement({kSlotBold});
    SetText(u"She picks up the LANTERN and walks out.");
    const TextLook elementOnly = LookIn(400);
    StyleRecord large = BaseStyle();
    large.pointSize = 24 * kFixedOne;
    large.namedStyleId = 0;
    large.recordFlags = 0;
    const std::int64_t plain = AddTestStyle(large);
    SetUpThroughPort(plain);
    large.namedStyleId = -kElementId;
    const std::int64_t derived = AddTestStyle(large);
    SetUpThroughPort(derived);

    StartStyleRun(17, plain);
    StartStyleRun(24, 0);
    const TextLook alone = LookIn(400);
    {
        MemoryLock runs(Doc()->styleRuns);
        runs.As<FormatRun>()[1].recordIndex = static_cast<std::uint16_t>(derived);
    }
    const TextLook inElement = LookIn(400);
    EXPECT_EQ(inElement, alone);
    ASSERT_FALSE(inElement.lines.empty());
    ASSERT_FALSE(elementOnly.lines.empty());
    // Taller than a line of the element's own size.
    EXPECT_GT(inElement.lines[0].rect.bottom - inElement.lines[0].rect.top,
              elementOnly.lines[0].rect.bottom - elementOnly.lines[0].rect.top);
}

class RandomTaggedTest : public TaggedLayoutTest, public ::testing::WithParamInterface<std::uint32_t> {};

// Random sentences of screenplay words with random words tagged, in random columns.
TEST_P(RandomTaggedTest, RandomlyTaggedTextsBreakAsTheyDoUntagged) {
    const std::u16string words[] = {u"the",   u"door",  u"opens", u"--",     u"JOHN",  u"(beat)", u"well,",
                                    u"okay.", u"She",   u"runs!", u"a",      u"table", u"knife",  u"...",
                                    u"night", u"rain;", u"cars",  u"\"no\"", u"out",   u"back"};
    std::mt19937 random(GetParam());
    std::u16string text;
    std::vector<TagRange> ranges;
    const int count = 8 + static_cast<int>(random() % 30);
    for (int w = 0; w < count; ++w) {
        if (!text.empty()) text += (random() % 9 == 0) ? u"\r" : u" ";
        const std::u16string& word = words[random() % std::size(words)];
        const auto start = static_cast<std::int64_t>(text.size());
        text += word;
        // Now and then a tag runs on over the space after the word.
        const std::int64_t end = start + static_cast<std::int64_t>(word.size()) + (random() % 2);
        if (random() % 3 == 0 && (ranges.empty() || ranges.back().end < start))
            ranges.push_back({start, end, static_cast<std::int16_t>(1 + random() % 40)});
    }
    const auto length = static_cast<std::int64_t>(text.size());
    for (TagRange& range : ranges) range.end = std::min(range.end, length);
    std::vector<std::int64_t> columns;
    for (int k = 0; k < 4; ++k) columns.push_back(30 + static_cast<std::int64_t>(random() % 300));
    ExpectTagsChangeNothing(text, ranges, columns);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomTaggedTest, ::testing::Range<std::uint32_t>(1, 25));

// ---- Edits over a tagged text ---------------------------------------------------------------

class TaggedEditLayoutTest : public EditFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        SetStyleZeroMetrics(8, 2, 0);
    }
    std::int64_t TaggedStyle(std::int16_t tag) {
        StyleRecord style = BaseStyle();
        style.SetSlot(kSlotTagNumber, tag);
        return AddTestStyle(style);
    }
    std::vector<PlacedLine> Lines() {
        std::vector<PlacedLine> lines;
        const std::int64_t blocks = GetRecordCount(Doc()->blocks);
        for (std::int64_t i = 0; i < blocks; ++i) {
            for (const PlacedLine& line : PlacedOf(BlockLines(i))) lines.push_back(line);
        }
        return lines;
    }
    std::vector<PlacedLine> FreshLines() {
        InvalidateTextRange(Doc(), 0, Doc()->textLength);
        LayoutText(Doc());
        return Lines();
    }
};

// Seeded random insertions and deletions over a text whose words carry tags: after each, the
// lines the layout of what changed leaves are those of a fresh layout of the whole text.
TEST_P(TaggedEditLayoutTest, RandomEditsOfATaggedTextLayOutAsAFreshLayout) {
    const std::u16string pieces[] = {u"a", u" ", u"word ", u"\r", u"tagged ", u"--", u"x", u"long sentence "};
    const std::uint32_t seed = GetParam();
    {
        std::mt19937 random(seed);
        SetPageArea(Rect{0, 0, 100000, 90 + static_cast<std::int64_t>(random() % 200)});
        RepeatPages(0);
        const std::u16string text =
            u"INT. HOUSE - NIGHT\rJohn walks in and sees the lamp by the door.\rJOHN\rWhere is it?";
        Put(text);
        // Every fourth word from a random start is tagged, each with a tag of its own.
        std::int64_t word = 0;
        std::int64_t start = -1;
        for (std::int64_t i = 0; i <= static_cast<std::int64_t>(text.size()); ++i) {
            const bool inWord =
                i < static_cast<std::int64_t>(text.size()) && text[i] != u' ' && text[i] != u'\r';
            if (inWord && start < 0) start = i;
            if (!inWord && start >= 0) {
                if ((word++ + seed) % 4 == 0) {
                    const std::int64_t tagged = TaggedStyle(static_cast<std::int16_t>(1 + word));
                    if (start == 0) {
                        SetFirstStyleRun(Doc(), tagged);
                    } else {
                        StartStyleRun(start, tagged);
                    }
                    StartStyleRun(i, 0);
                }
                start = -1;
            }
        }
        RecountUses();
        FreshLines();
        for (int step = 0; step < 30; ++step) {
            const std::int64_t length = Doc()->textLength;
            const std::int64_t at = length > 0 ? static_cast<std::int64_t>(random() % (length + 1)) : 0;
            if (random() % 2 == 0 && length > 0) {
                const std::int64_t end = std::min<std::int64_t>(length, at + 1 + random() % 8);
                if (at < end) {
                    const OffsetRange range{at, end};
                    DeleteRanges(DocRef(), &range, 0);
                }
            } else {
                Put(pieces[random() % std::size(pieces)], at);
            }
            LayoutText(Doc());
            const std::vector<PlacedLine> incremental = Lines();
            ASSERT_EQ(incremental, FreshLines()) << "step " << step;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TaggedEditLayoutTest, ::testing::Range<std::uint32_t>(1, 13));

}  // namespace
}  // namespace TextEngine::Testing
