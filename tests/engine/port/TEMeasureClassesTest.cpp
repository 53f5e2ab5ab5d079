/*
 * Checks the class words that MeasureClasses writes, one 16-bit word for each UTF-16 unit of a
 * run. Use puts a set of special characters into the engine globals and hangs them on the
 * document; Classes then runs the function over a text and hands back the words. The tests cover
 * the usual characters, settings that change between calls, and a run of length zero.
 */
#include "engine/port/detail/TEMeasure.h"

#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TextEngine {
namespace {

// The special characters a document's engine settings name.
struct Specials {
    std::int16_t ret = 13, lineFeed = 10, tab = 9, formFeed = 12, unit14 = 14, unit31 = 31;
};

class MeasureClassesTest : public ::testing::Test {
protected:
    // Every call rewrites the same mGlobals in place, so the document's pointer stays equal while
    // the settings behind it change; words remembered by pointer alone would come out wrong.
    void Use(const Specials& s) {
        mGlobals.engineSettings[kSettingReturn] = s.ret;
        mGlobals.engineSettings[kSettingLineFeed] = s.lineFeed;
        mGlobals.engineSettings[kSettingTab] = s.tab;
        mGlobals.engineSettings[kSettingFormFeed] = s.formFeed;
        mGlobals.engineSettings[kSettingUnit14] = s.unit14;
        mGlobals.engineSettings[kSettingUnit31] = s.unit31;
        mDoc.globals = &mGlobals;
    }

    std::vector<std::uint16_t> Classes(const Document* doc, const std::u16string& text) {
        // 0xEEEE is not among the expected words, so a unit left unwritten fails the comparison.
        std::vector<std::uint16_t> classes(text.size(), 0xEEEE);
        MeasureClasses(doc, text.data(), static_cast<std::int64_t>(text.size()), classes.data());
        return classes;
    }

    EngineGlobals mGlobals;
    Document mDoc;
};

const std::u16string kMixed = u"a \r\n\t\x0C\x0E\x1F\x01~\x7F\xE9\x2029";

TEST_F(MeasureClassesTest, WordsOfBlanksControlsAndOtherUnits) {
    Use(Specials{});
    const std::vector<std::uint16_t> expected = {0,      0x0001, 0x0140, 0x0240, 0x0440, 0x8040, 0x4040,
                                                 0x0048, 0x0040, 0,      0,      0,      0};
    EXPECT_EQ(Classes(&mDoc, kMixed), expected);
    EXPECT_EQ(Classes(nullptr, kMixed), expected);  // no document: the usual characters
}

// The words follow the document's settings from one call to the next, also when calls with other
// settings came between.
TEST_F(MeasureClassesTest, WordsFollowChangedSettings) {
    struct Case {
        Specials specials;
        std::u16string text;
        std::vector<std::uint16_t> expected;
    };
    // A control character that no setting names gets the bare 0x0040: with 13 named twice, unit 10
    // drops from 0x0240 to 0x0040. A blank named as the tab keeps 0x0001. The last case repeats
    // the first to show that nothing lingers.
    const std::vector<Case> cases = {
        {Specials{}, u"\r\n", {0x0140, 0x0240}},
        {Specials{10, 13, 9, 12, 14, 31}, u"\r\n", {0x0240, 0x0140}},    // return and line feed swapped
        {Specials{13, 13, 9, 12, 14, 31}, u"\r\n", {0x0140, 0x0040}},    // the first named wins
        {Specials{13, 10, 0x20, 12, 14, 31}, u"\t ", {0x0040, 0x0001}},  // a tab above the controls
        {Specials{13, 10, 9, 12, 14, 1}, u"\x1F\x01", {0x0040, 0x0048}},
        {Specials{}, u"\r\n", {0x0140, 0x0240}},
    };
    for (const Case& c : cases) {
        Use(c.specials);
        EXPECT_EQ(Classes(&mDoc, c.text), c.expected)
            << "return " << c.specials.ret << " line feed " << c.specials.lineFeed;
    }
}

TEST_F(MeasureClassesTest, AnEmptyRunWritesNothing) {
    Use(Specials{});
    std::uint16_t untouched = 0xEEEE;
    MeasureClasses(&mDoc, u"x", 0, &untouched);
    EXPECT_EQ(untouched, 0xEEEE);
}

}  // namespace
}  // namespace TextEngine
