/*
 * Runs MeasureRun over hand-built style runs and compares the positions and class words it writes
 * with worked-out values. The fixture wires a document, a style and a font into a RunWalker and
 * installs that font; Measure then supplies the buffers and returns them filled. The Courier face
 * advances a whole 7 units at 12 points, which makes positions easy to predict, and a proportional
 * face is used where widths must differ. SmallCapsTest adds style and font tables so that a run
 * can reach a second style.
 */
#include "engine/port/detail/TEMeasure.h"

#include "engine/document/TEDocument.h"
#include "engine/format/detail/TERuns.h"
#include "engine/memory/TEMemory.h"
#include "engine/port/detail/TELineCache.h"
#include "engine/port/detail/TEPortFonts.h"
#include "tests/engine/port/TEPortTestFonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace TextEngine {
namespace {

using PortTest::NamedFont;
using PortTest::SizedStyle;

// A hand-made style run: a document, one style and its font, the font installed.
class MeasureRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        ResetFontDictionary();
        UseFont(u"Courier Korvel");
    }
    void TearDown() override { ResetFontDictionary(); }

    // Points the walker at the fixture's own members, so later changes to mStyle or mFont reach
    // MeasureRun without another call. A new family does need the call, because the font is
    // installed here.
    void UseFont(const std::u16string& family) {
        mFont = NamedFont(family);
        mWalker.doc = &mDoc;
        mWalker.style = &mStyle;
        mWalker.font = &mFont;
        PortInstallFont(&mDoc, &mStyle, &mFont);
        ASSERT_NE(CurrentFontEntry().font, nullptr);
    }

    struct Result {
        std::vector<float> positions;
        std::vector<std::uint16_t> classes;
        std::int64_t measured = 0;
    };

    // MeasureRun gets one position more than there are units: entry 0 carries the origin in, and
    // entry k + 1 receives the place after unit k. The fillers -1 and 0xEEEE expose entries left
    // unwritten. Mind the order: scaledVerb comes before rtlVerb here but after it in the call to
    // MeasureRun.
    Result Measure(const std::u16string& text, float origin = 0, Fixed extra = 0, std::int16_t scaledVerb = 0,
                   std::int16_t rtlVerb = 0, std::uint16_t endFlag = 0) {
        Result r;
        r.positions.assign(text.size() + 1, -1.0f);
        r.positions[0] = origin;
        r.classes.assign(text.size(), 0xEEEE);
        const auto count = static_cast<std::int64_t>(text.size());
        r.measured = MeasureRun(&mDoc, &mWalker, text.data(), count, extra, r.positions.data(),
                                r.classes.data(), rtlVerb, 0, scaledVerb, endFlag);
        return r;
    }

    Document mDoc;
    StyleRecord mStyle = SizedStyle(12 * kFixedOne);
    FontRecord mFont;
    RunWalker mWalker;
};

TEST_F(MeasureRunTest, CourierRunFromTheOrigin) {
    const Result r = Measure(u"HELLO", 100);
    EXPECT_EQ(r.measured, 5);
    EXPECT_EQ(r.positions, (std::vector<float>{100, 107, 114, 121, 128, 135}));
    EXPECT_EQ(r.classes, (std::vector<std::uint16_t>{0, 0, 0, 0, 0}));
}

// Either flag alone hides the run. All five units still count as measured, and the six positions
// are written as the origin 12 rather than left unset.
TEST_F(MeasureRunTest, HiddenTextMeasuresAsZeroWidth) {
    for (std::int64_t hidden : {0x20, 0x100}) {
        mStyle.classFlags = hidden;
        const Result r = Measure(u"ABCDE", 12);
        EXPECT_EQ(r.measured, 5);
        EXPECT_EQ(r.positions, (std::vector<float>(6, 12.0f)));
        EXPECT_EQ(r.classes, (std::vector<std::uint16_t>(5, 0)));
    }
}

TEST_F(MeasureRunTest, ClassesOfBlanksAndControls) {
    const std::u16string text = {u' ', 13, 10, 9, 14, 12, 31, 5, u'a'};
    const Result r = Measure(text);
    EXPECT_EQ(r.classes, (std::vector<std::uint16_t>{0x0001, 0x0140, 0x0240, 0x0440, 0x4040, 0x8040, 0x0048,
                                                     0x0040, 0x0000}));
}

TEST_F(MeasureRunTest, CharacterThirtyOneTakesNoWidth) {
    const std::u16string text = {u'A', 31, u'B', 31, u'C'};
    const Result r = Measure(text);
    EXPECT_EQ(r.positions, (std::vector<float>{0, 7, 7, 14, 14, 21}));
}

// Runs longer than a few characters, with blanks and controls anywhere: every character one
// advance further, each its class word, whatever its place in the run.
TEST_F(MeasureRunTest, LongCourierRunsGetEveryPositionAndClassWord) {
    const auto word = [](char16_t ch) -> std::uint16_t {
        switch (ch) {
            case u' ':
                return 0x0001;
            case 13:
                return 0x0140;
            case 9:
                return 0x0440;
            default:
                return 0;
        }
    };
    const std::u16string texts[] = {
        u"abcdefg",
        u"abcdefgh",
        u"abc defgh",
        u"INT. HOUSE - DAY\r",
        u"Fifteen letters then a tab\tand more words after it, ending here",
        u"       spaces first and last       ",
        u"12345678\r12345678\r1234567",
    };
    for (const std::u16string& text : texts) {
        const Result r = Measure(text, 36);
        std::vector<float> positions;
        std::vector<std::uint16_t> classes;
        for (std::size_t k = 0; k <= text.size(); ++k)
            positions.push_back(36.0f + 7.0f * static_cast<float>(k));
        for (const char16_t ch : text) classes.push_back(word(ch));
        EXPECT_EQ(r.positions, positions) << text.size() << " units";
        EXPECT_EQ(r.classes, classes) << text.size() << " units";
    }
    // Character 31, early or late in a long run, still takes no width.
    const Result late = Measure(u"abcdefghijklmnopq\x1Fr");
    EXPECT_EQ(late.positions[17], 119.0f);
    EXPECT_EQ(late.positions[18], 119.0f);
    EXPECT_EQ(late.positions[19], 126.0f);
    // The literal is split because a hex escape takes in every hex digit that follows; joined, d,
    // e and f would become part of the character's number. There are again 17 letters, so the run
    // ends at 17 * 7 = 119.
    const Result early = Measure(
        u"abc\x1F"
        u"defghijklmnopq");
    EXPECT_EQ(early.positions[3], 21.0f);
    EXPECT_EQ(early.positions[4], 21.0f);
    EXPECT_EQ(early.positions.back(), 119.0f);
    EXPECT_EQ(early.classes[3], 0x0048);
}

// Only whole fixed-pitch advances from an exact origin measure alike however the text is cut.
TEST_F(MeasureRunTest, RunsMeasureAlikeAcrossCutsOnlyInWholeFixedAdvances) {
    // Each case changes at most one thing in a plain Courier run. A float holds every whole number
    // only up to 2^24 = 16777216; a hundred advances of 7 from 16777000 would end at 16777700, so
    // that origin is refused, while 700 ends at 1400.
    const struct {
        const char* name;
        std::function<void()> change;
        float origin;
        bool alike;
    } cases[] = {
        {"Courier from 0", [] {}, 0, true},
        {"Courier from a whole number", [] {}, 700, true},
        {"Courier from a fraction", [] {}, 3.5f, false},
        {"positions beyond exact floats", [] {}, 16777000, false},
        {"hidden text", [this] { mStyle.classFlags = 0x20; }, 0, false},
        {"several units per character", [this] { mStyle.charUnitsMinusOne = 1; }, 0, false},
        {"a right-to-left font", [this] { mFont.fontValue4 = -1; }, 0, false},
        {"another measuring procedure", [this] { mStyle.procs.measure = nullptr; }, 0, false},
        {"a proportional font", [this] { UseFont(u"DejaVu Sans"); }, 0, false},
    };
    // Font, style and measuring procedure are reset before change() runs, so no case inherits the
    // flag, direction or font of the one before.
    for (const auto& c : cases) {
        UseFont(u"Courier Korvel");
        mStyle = SizedStyle(12 * kFixedOne);
        mStyle.procs.measure = &MeasureRun;
        c.change();
        EXPECT_EQ(MeasuresAcrossRuns(&mDoc, &mWalker, c.origin, 100), c.alike) << c.name;
    }
}

TEST_F(MeasureRunTest, MultiUnitStylesGetNoClasses) {
    mStyle.charUnitsMinusOne = 1;
    const Result r = Measure(u" \r");
    EXPECT_EQ(r.classes, (std::vector<std::uint16_t>{0, 0}));
}

// The extra of 4 widens the blank alone: 7 + 4 = 11 takes the position from 7 to 18, while the
// letters keep 7.
TEST_F(MeasureRunTest, ExtraGoesWithTheRun) {
    const Result r = Measure(u"A B", 0, 4);
    EXPECT_EQ(r.positions, (std::vector<float>{0, 7, 18, 25}));
}

// The factor holds 2 in its high half and 1 in its low half and doubles the advances, but only for
// verb 1. The extra grows with them: the blank in the last check takes 2 * (7 + 2) = 18, from 14
// to 32.
TEST_F(MeasureRunTest, ScaledVerbOneMeasuresAtTheDocumentsScale) {
    mDoc.scaling.factor = (2 << 16) | 1;
    EXPECT_EQ(Measure(u"AB", 0, 0, 1).positions, (std::vector<float>{0, 14, 28}));
    EXPECT_EQ(Measure(u"AB", 0, 0, 0).positions, (std::vector<float>{0, 7, 14}));
    EXPECT_EQ(Measure(u"AB", 0, 0, 2).positions, (std::vector<float>{0, 7, 14}));
    EXPECT_EQ(Measure(u"A B", 0, 2, 1).positions, (std::vector<float>{0, 14, 32, 46}));
}

// With fontValue4 at -1 the plain call counts down from the total width, 21 to 0. With verb 1 the
// inner entries run upward as 7 and 14 and the first becomes the total; the end flag 0xFFFF also
// turns the last entry from 21 to 0.
TEST_F(MeasureRunTest, RightToLeftFontsMirrorThePositions) {
    mFont.fontValue4 = -1;
    EXPECT_EQ(Measure(u"ABC").positions, (std::vector<float>{21, 14, 7, 0}));
    EXPECT_EQ(Measure(u"ABC", 0, 0, 0, 1).positions, (std::vector<float>{21, 7, 14, 21}));
    EXPECT_EQ(Measure(u"ABC", 0, 0, 0, 1, 0xFFFF).positions, (std::vector<float>{21, 7, 14, 0}));
}

// A proportional face is needed, since a fixed-pitch one gives both cases the same widths.
// kClassNoCaseMapping outranks the capitals slot, which is still set in the last check.
TEST_F(MeasureRunTest, CaseTransformsMeasureTheConvertedText) {
    UseFont(u"DejaVu Sans");
    const Result lower = Measure(u"mim");
    mStyle.SetSlot(kSlotAllCaps, 1);
    const Result upper = Measure(u"mim");
    const Result shown = [&] {
        mStyle.SetSlot(kSlotAllCaps, 0);
        return Measure(u"MIM");
    }();
    EXPECT_EQ(upper.positions, shown.positions);
    EXPECT_NE(upper.positions, lower.positions);
    mStyle.SetSlot(kSlotAllCaps, 1);
    mStyle.classFlags = kClassNoCaseMapping;
    EXPECT_EQ(Measure(u"mim").positions, lower.positions);
}

// Small capitals: the lowered letters are measured upper-cased in the companion style.
class SmallCapsTest : public MeasureRunTest {
protected:
    void SetUp() override {
        MeasureRunTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so this one has to stop by
        // itself. mDoc.styles then stays null, which TearDown tests before it unlocks anything.
        if (IsSkipped()) return;
        InitMemoryManager(&mMemory, 0);
        mDoc.styles = NewMemory(&mMemory, sizeof(StyleRecord), 2, 1, ClearMode::kClear);
        mDoc.fonts = NewMemory(&mMemory, sizeof(FontRecord), 1, 1, ClearMode::kClear);
        // Both tables stay locked until TearDown, because the walker keeps raw pointers into them.
        StyleRecord* styles = Lock<StyleRecord>(mDoc.styles);
        styles[0] = SizedStyle(20 * kFixedOne);
        styles[0].SetSlot(kSlotSmallCaps, 60);
        styles[0].smallCapsStyleIndex = 1;
        styles[1] = SizedStyle(12 * kFixedOne);
        FontRecord* fonts = Lock<FontRecord>(mDoc.fonts);
        fonts[0] = NamedFont(u"Courier Korvel");
        mWalker.styles = styles;
        mWalker.fonts = fonts;
        mWalker.style = &styles[0];
        mWalker.font = &fonts[0];
        PortInstallFont(&mDoc, mWalker.style, mWalker.font);
    }
    void TearDown() override {
        if (mDoc.styles) {
            UnlockMemory(mDoc.styles);
            UnlockMemory(mDoc.fonts);
            ShutdownMemoryManager(&mMemory);
        }
        MeasureRunTest::TearDown();
    }

    MemoryGlobals mMemory{};
};

TEST_F(SmallCapsTest, LoweredLettersTakeTheCompanionsSize) {
    // 20 points: 12 a character; the companion's 12 points: 7 a character.
    const Result r = Measure(u"Ab C");
    EXPECT_EQ(r.positions, (std::vector<float>{0, 12, 19, 31, 43}));
    EXPECT_EQ(CurrentFontEntry().font->GetSize(), 20.0);  // the style's font again
}

// The extra is a total for the whole run, not for each segment: 4 / 2 = 2, so a blank takes 12 + 2
// = 14, from 19 to 33 and from 45 to 59.
TEST_F(SmallCapsTest, ExtraIsSharedBySpacesAcrossSegments) {
    const Result r = Measure(u"Ab C d", 0, 4);
    // Two spaces, 2 points each, both in the style's segment " C " between the lowered letters.
    EXPECT_EQ(r.positions, (std::vector<float>{0, 12, 19, 33, 45, 59, 66}));
}

// The table holds two records, so index 9 names no companion, and b advances 12 like A instead of
// 7.
TEST_F(SmallCapsTest, ACompanionIndexOutsideTheTableMeasuresTheStyleAlone) {
    mWalker.style->smallCapsStyleIndex = 9;
    const Result r = Measure(u"Ab");
    EXPECT_EQ(r.positions, (std::vector<float>{0, 12, 24}));
}

}  // namespace
}  // namespace TextEngine
