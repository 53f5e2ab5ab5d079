/*
 * Checks how a typed scene range such as "3-5, 8" becomes scenes and then a page list for
 * printing. The first tables test the steps on plain strings: splitting the text into tokens, then
 * matching tokens to scene numbers or positions through KVSceneRangeIndex. The fixture then runs
 * the whole path on a laid-out script, comparing the page list with the labels the scenes
 * themselves give. Scenes are written by position from 1 in the expected values, while the code
 * under test indexes them from 0.
 */
#include "script/Print/KVSceneRanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Print/KVSceneRangeIndex.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;

// Each character of `separators` splits on its own; it is not one separator string. Blanks are
// removed before splitting, so " 1 - 3 " becomes "1-3" and then "1" and "3". Empty pieces are
// dropped, which is why ",, ," gives no token.
struct SplitCase {
    const char* text;
    const char* separators;
    std::vector<std::string> tokens;
};

class KVSplitRangeText : public ::testing::TestWithParam<SplitCase> {};

TEST_P(KVSplitRangeText, DropsBlanksThenSplitsAtTheSeparators) {
    EXPECT_EQ(GetParam().tokens, SplitRangeText(GetParam().text, GetParam().separators));
}

INSTANTIATE_TEST_SUITE_P(Table, KVSplitRangeText,
                         ::testing::Values(SplitCase{"1-3, 5A", ", ", {"1-3", "5A"}},
                                           SplitCase{" 1 - 3 ", "-", {"1", "3"}}, SplitCase{",, ,", ", ", {}},
                                           SplitCase{"", ", ", {}}, SplitCase{"3-4-5", "-", {"3", "4", "5"}},
                                           // Tabs are not blanks: they stay in the token.
                                           SplitCase{"2\t,4", ",", {"2\t", "4"}}));

// The numbers stand in for a script: their order is the scene order, and an empty string is a
// scene without a number of its own.
struct RangeCase {
    std::vector<std::string> numbers;  // the scene numbers in list order, "" for unnumbered
    const char* ranges;
    std::vector<int> scenes;  // the scenes named, by position from 1
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RangeCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << '"' << c.ranges << "\" over " << c.numbers.size() << " scenes";
}

const std::vector<std::string> kNumbered = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
// With no numbers at all, each scene goes by its position, so "2-4" names the second to the
// fourth.
const std::vector<std::string> kUnnumbered(6, "");
// The third scene is numbered 2, so the second scene's position names nothing.
const std::vector<std::string> kMixed = {"", "", "2", "", "5A"};

class KVSceneRangeIndexRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(KVSceneRangeIndexRanges, NameTheScenesOfTheirTokens) {
    std::vector<int> positions;
    // FindScenes gives indexes in scene order, whatever order the text had: "10,2,9" comes back as
    // 1, 8, 9 and is compared as 2, 9, 10.
    for (const int index : KVSceneRangeIndex(GetParam().numbers).FindScenes(GetParam().ranges))
        positions.push_back(index + 1);
    EXPECT_EQ(GetParam().scenes, positions);
}

// An end that names no scene is dropped, so "3-99" is just 3, while "3-99-5" still spans 3 to 5. A
// shared number widens a range: in 1, 2, 3, 2, 5 the range "1-2" reaches the last scene numbered 2
// and takes in four scenes. In 2, 3, 2, 5 the range "3-5" covers scenes 2 to 4, and the first
// scene joins because it shares its number with the third.
INSTANTIATE_TEST_SUITE_P(
    Table, KVSceneRangeIndexRanges,
    ::testing::Values(RangeCase{kNumbered, "3-5", {3, 4, 5}}, RangeCase{kNumbered, "5-3", {3, 4, 5}},
                      RangeCase{kNumbered, "2, 4", {2, 4}}, RangeCase{kNumbered, "10,2,9", {2, 9, 10}},
                      RangeCase{kNumbered, "3-99", {3}}, RangeCase{kNumbered, "99-3", {3}},
                      RangeCase{kNumbered, "3-4-5", {3, 4, 5}}, RangeCase{kNumbered, "3-99-5", {3, 4, 5}},
                      RangeCase{kNumbered, "1 - 3", {1, 2, 3}}, RangeCase{kNumbered, "", {}},
                      RangeCase{kNumbered, " , ,", {}}, RangeCase{kNumbered, "42, 0", {}},
                      RangeCase{kNumbered, "98-99", {}}, RangeCase{kNumbered, "3-5,4", {3, 4, 5}},
                      // Tokens are compared exactly: no case folding, no leading zeros.
                      RangeCase{kNumbered, "03", {}}, RangeCase{kUnnumbered, "2", {2}},
                      RangeCase{kUnnumbered, "2-4", {2, 3, 4}}, RangeCase{kUnnumbered, "02", {}},
                      // Regression: one end of an unnumbered script named no scene at all.
                      RangeCase{kUnnumbered, "3-99", {3}}, RangeCase{kMixed, "2", {3}},
                      RangeCase{kMixed, "1", {1}}, RangeCase{kMixed, "5a", {}}, RangeCase{kMixed, "5A", {5}},
                      RangeCase{kMixed, "1-4", {1, 2, 3, 4}},
                      // Scenes that share a number are named together.
                      RangeCase{{"1", "2", "3", "2", "5"}, "2", {2, 4}},
                      RangeCase{{"1", "2", "3", "2", "5"}, "1-2", {1, 2, 3, 4}},
                      RangeCase{{"2", "3", "2", "5"}, "3-5", {1, 2, 3, 4}},
                      RangeCase{{" 7 ", ""}, "7", {1}}));

TEST(KVSceneRangeIndex, LabelsAreNumbersOrPositionsThatNoNumberTakes) {
    const KVSceneRangeIndex index(kMixed);
    // The second scene has no label, since its position 2 is the third scene's number. The fourth
    // keeps "4", which no number takes.
    const std::vector<std::string> labels = {"1", "", "2", "4", "5A"};
    for (int i = 0; i < index.GetSceneCount(); ++i)
        EXPECT_EQ(labels[static_cast<std::size_t>(i)], index.GetLabel(i));
    // Five scenes have indexes 0 to 4, so 5 and -1 are just outside on either side and give an
    // empty label instead of failing.
    EXPECT_EQ("", index.GetLabel(5));
    EXPECT_EQ("", index.GetLabel(-1));
    EXPECT_TRUE(index.Matches(2, "2"));
    EXPECT_FALSE(index.Matches(1, "2"));
    EXPECT_TRUE(index.Matches(3, "4"));
    // The second scene's label is empty, yet an empty token must not match it, or a blank range
    // would pick out the scenes without a label.
    EXPECT_FALSE(index.Matches(1, ""));
}

// A script of twelve scenes; the fixture's pages are so small that each scene covers many.
class KVSceneRangesTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        std::vector<SCParagraph> paragraphs;
        for (int scene = 0; scene < kScenes; ++scene) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(scene + 1) + " - DAY", Types::kSceneHeading});
            for (int line = 0; line < 6; ++line)
                paragraphs.push_back({"Something happens here.", Types::kAction});
        }
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        // Comes after all the paragraphs are in and before a test asks for scenes or pages, so
        // both are read from the filled script.
        mScript->ScriptChanged();
        mText = mScript->GetText();
    }
    // mText is a plain pointer obtained from the script and must not be used once the script is
    // released here.
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    std::vector<KVScene> Scenes() const { return {mScript->ScenesBegin(), mScript->ScenesEnd()}; }
    void Number(int position, const std::string& number) {
        mScript->GetScene(position - 1).GetParagraphRunForEdit()->SetSceneNumber(number);
    }
    // The page labels of the scenes (by position from 1), sorted as text and joined.
    std::string PagesOf(const std::vector<int>& positions) const {
        // Neighbouring scenes can share a page, where one ends and the next begins. The set keeps
        // such a label once, as the page list under test must.
        std::set<std::string> labels;
        for (const int position : positions) {
            const std::set<std::string> pages = mScript->GetScene(position - 1).GetPageLabels();
            labels.insert(pages.begin(), pages.end());
        }
        std::string joined;
        for (const std::string& label : labels) joined += (joined.empty() ? "" : ",") + label;
        return joined;
    }

    static constexpr int kScenes = 12;
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
};

TEST_F(KVSceneRangesTest, TheScenesPagesAreListedSortedAsText) {
    ASSERT_EQ(kScenes, mScript->GetSceneCount());
    const std::set<std::string> last = mScript->GetScene(kScenes - 1).GetPageLabels();
    // rbegin is the greatest label as text, not as a number. The script has to reach page 100,
    // because the check for "1,10,100," below depends on that label being there.
    ASSERT_GE(std::stoi(*last.rbegin()), 100) << "the pages are too large for the test";
    EXPECT_EQ(PagesOf({3, 4, 5}), SceneRangesToPageList("3-5", *mText));
    EXPECT_EQ(PagesOf({3, 4, 5}), SceneRangesToPageList("5 - 3", *mText));
    EXPECT_EQ(PagesOf({2, 4}), SceneRangesToPageList("2, 4", *mText));
    EXPECT_EQ(PagesOf({3}), SceneRangesToPageList("3-99", *mText));
    // Labels sort as text: 10 and 100 come before 2.
    const std::string all = SceneRangesToPageList("1-12", *mText);
    EXPECT_EQ(PagesOf({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), all);
    EXPECT_EQ(0u, all.find("1,10,100,"));
    const std::vector<std::string> labels = SplitRangeText(all, ",");
    // With greater_equal the search finds the first label that is not smaller than the one after
    // it. Finding none proves the order is strictly rising, so no page is listed twice.
    EXPECT_TRUE(std::adjacent_find(labels.begin(), labels.end(), std::greater_equal<>()) == labels.end());
}

TEST_F(KVSceneRangesTest, OnceAnySceneIsNumberedItsNumberNamesOnlyIt) {
    // While no scene has a number, "2" is the second scene by position. Once the ninth is numbered
    // "2", the same text moves to the ninth and the second can no longer be named, while the third
    // still answers to "3".
    EXPECT_EQ(PagesOf({2}), SceneRangesToPageList("2", *mText));
    Number(9, "2");
    EXPECT_EQ(PagesOf({9}), SceneRangesToPageList("2", *mText));
    const std::vector<KVScene> scenes = Scenes();
    EXPECT_EQ("", SceneRangeLabel(scenes[1], scenes));
    EXPECT_EQ("2", SceneRangeLabel(scenes[8], scenes));
    EXPECT_EQ("3", SceneRangeLabel(scenes[2], scenes));
    EXPECT_FALSE(SceneMatchesToken(scenes[1], "2", scenes));
    EXPECT_TRUE(SceneMatchesToken(scenes[8], "2", scenes));
    EXPECT_TRUE(SceneMatchesToken(scenes[2], "3", scenes));
    // A scene that is not in the list has no position to fall back on, so its label is empty.
    EXPECT_EQ("", SceneRangeLabel(KVScene(), scenes));
}

// An empty page-range text prints every page, so a caller must tell "no scene" from "no text".
TEST_F(KVSceneRangesTest, TextsThatNameNoSceneSaySo) {
    struct Case {
        const char* ranges;
        KVSceneRangeMatch match;
    };
    // Text of only blanks and commas holds no token and is kNoRanges. "98-99, 0" does hold tokens,
    // but none names one of the twelve scenes, so it is kNoPages.
    const Case cases[] = {{"", KVSceneRangeMatch::kNoRanges},
                          {" ,, , ", KVSceneRangeMatch::kNoRanges},
                          {"99", KVSceneRangeMatch::kNoPages},
                          {"98-99, 0", KVSceneRangeMatch::kNoPages},
                          {"4", KVSceneRangeMatch::kPages}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.ranges);
        const KVScenePageList pages = FindScenePages(test.ranges, *mText);
        EXPECT_EQ(test.match, pages.match);
        // The page list is empty in both failing cases, and SceneRangesToPageList returns only
        // that list. A caller that must tell the two apart needs the match value from
        // FindScenePages.
        EXPECT_EQ(test.match == KVSceneRangeMatch::kPages, !pages.pageList.empty());
        EXPECT_EQ(pages.pageList, SceneRangesToPageList(test.ranges, *mText));
    }
}

}  // namespace
