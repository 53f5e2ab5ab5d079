// Tests of the scene number options in the document format: the written element, the values a
// file may hold for each of them, and the font read over the manager's own.
#include <gtest/gtest.h>

#include <string>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Graphics/KVColor.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLSceneNumberOptionsNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// This is the manager's own fallback family, so one constant names both a font that is left as it
// was and the font that stands in for a missing family.
constexpr const char* kKnownFont = KVSceneNumberMgr::kFallbackFontName;

// Flattens the manager into one line, so a single string comparison covers the scheme, both sides,
// both positions and the font. A hidden side prints as "-" so the later fields keep their places.
// The background, revision and adornment style are not in the line; the test of the written
// element covers those.
std::string Describe(const KVSceneNumberMgr& manager) {
    const KVFontSpec font = manager.GetFontSpec();
    return "scheme " + std::to_string(manager.GetNumberingScheme()) +
           (manager.GetShowLeft() ? " left" : " -") + (manager.GetShowRight() ? " right " : " - ") +
           std::to_string(manager.GetLeftPosition()) + " " + std::to_string(manager.GetRightPosition()) +
           " " + font.GetName() + " " + std::to_string(font.GetSize()) + " " +
           std::to_string(font.GetStyle()) + " " + KVXMLUtils::FromColor(font.GetTextColor());
}

// One manager is the source for Write and the target for ReadInto. A read builds on whatever the
// manager holds at that moment, so a test that needs the starting settings again must call Reset
// itself.
class KVXMLSceneNumberOptionsNodeTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        Reset();
    }

    // Settings unlike the manager's defaults.
    void Reset() {
        mManager.SetNumberingScheme(KVSceneNumberMgr::kLettersAfter);
        mManager.SetShowLeft(true);
        mManager.SetShowRight(false);
        mManager.SetLeftPosition(54);
        mManager.SetRightPosition(531);
        mManager.SetFontSpec(KVFontSpec(kKnownFont, 12, 1, KVColor(0, 0, 0xFFFF), KVColor::White));
    }

    std::string ReadInto(const std::string& inner) {
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLSceneNumberOptionsNode(*document, mManager).Read();
        // The node must leave the cursor on the root whether or not it found its element, because
        // a node read after it would otherwise start from the wrong place.
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(mManager);
    }

    std::string Write() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLSceneNumberOptionsNode(*document, mManager).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }

    KVSceneNumberMgr mManager{nullptr};
};

TEST_F(KVXMLSceneNumberOptionsNodeTest, TheOptionsAreWrittenWithTheFontAsFontSpec) {
    // Positions are held in points and written in inches with two decimals: 54 / 72 is 0.75, and
    // 531 / 72 = 7.375 becomes 7.38. The whole string is compared, so a change in attribute order
    // fails as well.
    EXPECT_EQ(
        Write(),
        "<Korvel><SceneNumberOptions NumberScheme=\"1A\" ShowNumbersOnLeft=\"Yes\" ShowNumbersOnRight=\"No\" "
        "LeftLocation=\"0.75\" RightLocation=\"7.38\"><FontSpec Font=\"Courier Korvel\" Size=\"12\" "
        "Style=\"Bold\" Color=\"#00000000FFFF\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" "
        "AdornmentStyle=\"0\"/></SceneNumberOptions></Korvel>");
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, OnlyTheTwoSchemesHaveAWord) {
    mManager.SetNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    EXPECT_NE(Write().find("NumberScheme=\"A2\""), std::string::npos);
    // A scheme without a word leaves the attribute out rather than writing an empty or numeric
    // one. The search cannot match the element's own name, since "SceneNumberOptions" does not
    // contain "NumberScheme".
    mManager.SetNumberingScheme(5);
    EXPECT_EQ(Write().find("NumberScheme"), std::string::npos);
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, WrittenOptionsReadBackTheSame) {
    mManager.SetNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    mManager.SetShowLeft(false);
    mManager.SetShowRight(true);
    mManager.SetLeftPosition(72);
    // 500 points survive the two decimals: 500 / 72 is written as 6.94, and 6.94 * 72 = 499.68
    // rounds back to 500. The rounding is off by at most 0.005 inch, or 0.36 point, so any whole
    // number of points comes back unchanged.
    mManager.SetRightPosition(500);
    mManager.SetFontSpec(KVFontSpec(kKnownFont, 10, 2, KVColor(0xFFFF, 0, 0), KVColor::White));
    const std::string written = Write();
    // A second manager takes the read, since reading into mManager would match even if the node
    // read nothing.
    KVSceneNumberMgr other(nullptr);
    auto document = xmltest::Parse(written);
    KVXMLSceneNumberOptionsNode(*document, other).Read();
    EXPECT_EQ(Describe(other), Describe(mManager));
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, EachAttributeChangesOnlyWhenItsValueIsUsable) {
    const std::string before = Describe(mManager);
    EXPECT_EQ(before, "scheme 0 left - 54 531 Courier Korvel 12 1 #00000000FFFF");
    // The expected text holds only the leading part of the description, up to the positions,
    // because these attributes do not touch the font.
    struct Case {
        const char* attributes;
        const char* after;
    };
    // Words are matched with their case, so "a2", "no" and "YES" change nothing. A bare number is
    // in inches, so 1.00 gives 72; units are accepted, so 2cm is 2 / 2.54 * 72 = 56.7 and rounds
    // to 57. Zero is a usable position, while a negative, empty, non-numeric or huge value leaves
    // the old one.
    const Case cases[] = {
        {"", "scheme 0 left - 54 531"},
        {"NumberScheme=\"A2\"", "scheme 1 left - 54 531"},
        {"NumberScheme=\"1a\"", "scheme 0 left - 54 531"},
        {"NumberScheme=\"a2\"", "scheme 0 left - 54 531"},
        {"ShowNumbersOnLeft=\"No\" ShowNumbersOnRight=\"Yes\"", "scheme 0 - right 54 531"},
        {"ShowNumbersOnLeft=\"no\" ShowNumbersOnRight=\"YES\"", "scheme 0 left - 54 531"},
        {"LeftLocation=\"1.00\"", "scheme 0 left - 72 531"},
        {"LeftLocation=\"2cm\" RightLocation=\"500pt\"", "scheme 0 left - 57 500"},
        {"LeftLocation=\"0\"", "scheme 0 left - 0 531"},
        {"LeftLocation=\"-1\"", "scheme 0 left - 54 531"},
        {"LeftLocation=\"\" RightLocation=\"wide\"", "scheme 0 left - 54 531"},
        {"RightLocation=\"1e30\"", "scheme 0 left - 54 531"},
    };
    for (const Case& c : cases) {
        // Without this, a value accepted in one case, such as the scheme from "A2", would carry
        // over into the next.
        Reset();
        const std::string after = ReadInto(std::string("<SceneNumberOptions ") + c.attributes + "/>");
        EXPECT_EQ(after.substr(0, std::string(c.after).size()), c.after) << c.attributes;
    }
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, AFileWithoutTheElementChangesNothing) {
    const std::string before = Describe(mManager);
    EXPECT_EQ(ReadInto(""), before);
    // The name differs from the real element by its last letter only, so the element must be
    // matched by its full name.
    EXPECT_EQ(ReadInto("<SceneNumberOption NumberScheme=\"A2\"/>"), before);
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, TheFontSpecChangesOnlyTheFieldsItHolds) {
    EXPECT_EQ(ReadInto("<SceneNumberOptions><FontSpec Size=\"10\"/></SceneNumberOptions>"),
              "scheme 0 left - 54 531 Courier Korvel 10 1 #00000000FFFF");
    // This read starts from the size 10 left by the one above. Size 0 and the colour "red" are
    // unusable and leave 10 and the blue in place, while Italic replaces Bold and turns the style
    // from 1 to 2.
    EXPECT_EQ(
        ReadInto(
            "<SceneNumberOptions><FontSpec Size=\"0\" Color=\"red\" Style=\"Italic\"/></SceneNumberOptions>"),
        "scheme 0 left - 54 531 Courier Korvel 10 2 #00000000FFFF");
}

TEST_F(KVXMLSceneNumberOptionsNodeTest, AFamilyThatIsNotInstalledBecomesTheFallback) {
    // The test means something only while this family is absent; on a machine that had it, there
    // would be nothing to replace.
    ASSERT_FALSE(KVFontTable::GetInstance().Contains("No Such Family Anywhere"));
    // The size beside the unknown family still applies, so 12 becomes 9 while style and colour
    // stay.
    EXPECT_EQ(ReadInto("<SceneNumberOptions><FontSpec Font=\"No Such Family Anywhere\" Size=\"9\"/>"
                       "</SceneNumberOptions>"),
              "scheme 0 left - 54 531 Courier Korvel 9 1 #00000000FFFF");
}

}  // namespace
