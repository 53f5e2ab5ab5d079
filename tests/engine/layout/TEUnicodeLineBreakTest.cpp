// Line breaks through the port's character classes in the screenplay face: where the line
// computation ends a line without splitting a word are the line-break opportunities of ICU's line
// break iterator, but for the few its own rules decide otherwise.

#include "tests/engine/support/TELayoutTestFixture.h"

#include "engine/layout/TELineLayout.h"
#include "engine/layout/detail/TEPositionCache.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/engine/support/TEIcuLineBreaks.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace TextEngine::Testing {
namespace {

class UnicodeLineBreakTest : public LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        UsePortFace(u"Courier Korvel");
    }

    // Style 0 at that size in points.
    void SetPointSize(std::int64_t points) {
        MemoryLock styles(Doc()->styles);
        MemoryLock fonts(Doc()->fonts);
        StyleRecord& style = styles.As<StyleRecord>()[0];
        style.pointSize = static_cast<Fixed>(points * kFixedOne);
        style.procs.init(Doc(), &style, &fonts.As<FontRecord>()[0]);
    }

    // Appends a copy of the style that measures and classifies through the port, as style 0
    // does; answers its index.
    std::int64_t AddPortStyle(const StyleRecord& style) {
        const std::int64_t index = AddTestStyle(style);
        MemoryLock styles(Doc()->styles);
        MemoryLock fonts(Doc()->fonts);
        StyleRecord& added = styles.As<StyleRecord>()[index];
        added.procs = Globals()->defaultStyle.procs;
        added.procs.init(Doc(), &added, &fonts.As<FontRecord>()[added.fontIndex]);
        return index;
    }

    // Lays block 0 out anew in a column of the width.
    void LayOut(std::int64_t column) {
        SetPageArea(Rect{0, 0, 8000, column});
        LineRecord first;
        first.flags = kLineNewBlockFlags;
        SetLines({first});
        Block()->flags = kBlockEditedFlags;
        Layout();
    }

    // Where lines end without a split inside a word, over every column from the narrowest the
    // engine takes to one wider than the text.
    std::set<std::int64_t> EngineBreaks(const std::u16string& text) {
        SetText(text);
        InvalidateBlockCache(Doc(), Block());
        MemoryRef positionsRef = nullptr;
        const float* positions = GetCharPositions(Doc(), Block(), &positionsRef, nullptr);
        const auto width = static_cast<std::int64_t>(positions[text.size()] - positions[0]);
        ReleaseCharPositions(Doc(), positionsRef);
        const std::int64_t tabs = std::count(text.begin(), text.end(), u'\t');
        std::set<std::int64_t> breaks;
        for (std::int64_t column = MinimumLineWidth(); column <= width + 24 * tabs + 1; ++column) {
            LayOut(column);
            const std::vector<LineRecord> records = Records();
            for (std::size_t i = 0; i + 1 < records.size(); ++i) {
                const std::uint16_t flags = records[i].flags;
                if ((flags & kLineLastSegment) && !(flags & kLineSplitInWord))
                    breaks.insert(records[i + 1].offset);
            }
        }
        return breaks;
    }

    static std::int64_t MinimumLineWidth() { return 16; }
};

struct BreakCase {
    const char* name;
    std::u16string text;
    // Where the line computation's own rules differ from Unicode's, and why.
    std::set<std::int64_t> onlyEngine = {};
    std::set<std::int64_t> onlyIcu = {};
    const char* reason = "";
};

const BreakCase kCases[] = {
    {"a double hyphen as a dash", u"contemplating -- something"},
    {"hyphenated words", u"a well-known, hand-made thing"},
    {"dashes between words", u"word--word and -- dashes"},
    {"em and en dashes", u"em\u2014dash and en\u2013dash \u2014 spaced"},
    {"slashes", u"and/or 1/2 a/b/c"},
    {"straight quotes", u"He said \"no\" and 'left'."},
    {"curly quotes", u"\u201CHi,\u201D she said. \u2018Yes.\u2019"},
    {"ellipses", u"wait...what wait... what wait\u2026what"},
    {"numbers with units and currency", u"12% $40 9:30 3.5 kg 1,200 -5"},
    {"punctuation followed by a space", u"(beat) [sic] Hi, there. Go! Now? Yes; no: maybe"},
    {"spaces before closing punctuation", u"Oh really ? ( a ) well"},
    {"CJK", u"\u6F22\u5B57\u304B\u306A\u3002\u6F22\u5B57\u3001\u304B\u306A"},
    {"combining marks", u"e\u0301te\u0301 na\u0308ive"},
    {"emoji and flags", u"\U0001F600 \U0001F600\U0001F600 \U0001F1EB\U0001F1F7\U0001F1EB\U0001F1F7"},
    {"Devanagari", u"\u0915\u094D\u0937\u093F \u0939\u093F\u0928\u094D\u0926\u0940"},
    {"no-break and zero-width spaces", u"no\u00A0break\u200Bzero width"},
    {"a paragraph break", u"line\rbreak here"},
    {"spaces at the end", u"trailing   spaces   "},
    {"a tab",
     u"one\ttwo three",
     {3},
     {4},
     "a tab does not hang at the end of a line as spaces do: the line breaks before it and the "
     "tab begins the next line"},
    {"spaces at the start", u"  lead on"},
};

// Each text in one style run, or in two of the same style (the break procedure then asks for
// the style of each character rather than reading a stretch of one).
enum class Runs { kOne, kTwo };

class UnicodeLineBreakTableTest : public UnicodeLineBreakTest,
                                  public ::testing::WithParamInterface<std::tuple<std::size_t, Runs>> {
protected:
    const BreakCase& Case() const { return kCases[std::get<0>(GetParam())]; }
};

TEST_P(UnicodeLineBreakTableTest, LinesBreakWhereUnicodeAllowsButForTheLineComputationsOwnRules) {
    // At 24 points a character is 14 wide: the narrowest column holds exactly one.
    SetPointSize(24);
    const BreakCase& c = Case();
    if (std::get<1>(GetParam()) == Runs::kTwo) StartStyleRun(c.text.size() / 2, AddPortStyle(BaseStyle()));
    // Inside the text: its end is no break.
    std::set<std::int64_t> icu = IcuLineBreaks().Of(c.text);
    icu.erase(static_cast<std::int64_t>(c.text.size()));
    for (const std::int64_t offset : c.onlyIcu) EXPECT_TRUE(icu.count(offset)) << c.reason;
    for (const std::int64_t offset : c.onlyEngine) EXPECT_FALSE(icu.count(offset)) << c.reason;
    std::set<std::int64_t> expected = c.onlyEngine;
    for (const std::int64_t offset : icu) {
        if (!c.onlyIcu.count(offset)) expected.insert(offset);
    }
    EXPECT_EQ(EngineBreaks(c.text), expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, UnicodeLineBreakTableTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, std::size(kCases)),
                                            ::testing::Values(Runs::kOne, Runs::kTwo)),
                         [](const ::testing::TestParamInfo<std::tuple<std::size_t, Runs>>& info) {
                             std::string name;
                             for (const char* p = kCases[std::get<0>(info.param)].name; *p; ++p) {
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             }
                             return name + (std::get<1>(info.param) == Runs::kTwo ? "InTwoRuns" : "");
                         });

// Before, the line broke after the first hyphen ("contemplating -" / "- something").
TEST_F(UnicodeLineBreakTest, ADoubleHyphenStaysTogetherWhereTheColumnEndsBetweenItsHyphens) {
    const std::u16string text = u"contemplating -- something";
    SetText(text);
    // "contemplating -" is 15 characters of 7 points: the column ends between the hyphens.
    LayOut(15 * 7);
    const std::vector<std::uint16_t> starts = LineOffsets();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(text.substr(starts[0], starts[1] - starts[0]), u"contemplating ");
    EXPECT_EQ(text.substr(starts[1]), u"-- something");
}

TEST_F(UnicodeLineBreakTest, ALineMayStillBreakWhereTheFontChangesItsKind) {
    SetText(u"abcdef");
    std::int64_t other = 0;
    {
        // A second font like the first, but of another kind.
        other = GetRecordCount(Doc()->fonts);
        SetRecordCount(Doc()->fonts, other + 1);
        MemoryLock fonts(Doc()->fonts);
        FontRecord* records = fonts.As<FontRecord>();
        records[other] = records[0];
        records[other].fontValue4 = 1;
    }
    StyleRecord style = BaseStyle();
    style.fontIndex = static_cast<std::int16_t>(other);
    StartStyleRun(3, AddPortStyle(style));
    // Too narrow for "abcdef": no opportunity but the change of font after "abc".
    LayOut(5 * 7);
    EXPECT_EQ(LineOffsets(), (std::vector<std::uint16_t>{0, 3}));
}

}  // namespace
}  // namespace TextEngine::Testing
