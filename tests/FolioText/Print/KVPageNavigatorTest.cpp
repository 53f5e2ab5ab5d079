#include "FolioText/Print/KVPageNavigator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Common/Strings/KVStringResourceMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// The messages come from the application's own string file.
std::string ReadStrings() {
    std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/resources/Data/Resources/Korvel.txt",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class KVPageNavigatorTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mStrings.LoadStringText(ReadStrings());
        mPrevious = KVStringResourceMgr::SetOverride(&mStrings);
    }
    void TearDown() override {
        KVStringResourceMgr::SetOverride(mPrevious);
        FTTextFixture::TearDown();
    }

    // The pages the walk visits, counted from 1 as a reader counts them.
    static std::vector<int> Walk(KVPageNavigator& navigator) {
        std::vector<int> pages;
        for (; navigator.IsValid(); navigator.Advance()) pages.push_back(navigator.GetCurrent() + 1);
        return pages;
    }

    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPrevious = nullptr;
};

struct RangeCase {
    const char* range;
    std::vector<int> pages;
    const char* error;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << '"' << c.range << '"';
}

class KVPageNavigatorRanges : public KVPageNavigatorTest, public ::testing::WithParamInterface<RangeCase> {};

// A plain text of ten pages reads its labels as page numbers.
TEST_P(KVPageNavigatorRanges, SelectThePagesTheRangeNames) {
    const KVFolioText text;
    KVPageNavigator navigator(10, false, GetParam().range, text);
    EXPECT_EQ(GetParam().pages, Walk(navigator));
    EXPECT_EQ(GetParam().error, navigator.GetError());
    EXPECT_EQ(static_cast<int>(GetParam().pages.size()), navigator.CountIncluded());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KVPageNavigatorRanges,
    ::testing::Values(
        RangeCase{"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, ""}, RangeCase{"3", {3}, ""},
        RangeCase{"5-3", {3, 4, 5}, ""}, RangeCase{"-3", {1, 2, 3}, ""}, RangeCase{"8-", {8, 9, 10}, ""},
        RangeCase{"1-3, 5", {1, 2, 3, 5}, ""}, RangeCase{"1,,2", {1, 2}, ""}, RangeCase{"3-,5", {5}, ""},
        RangeCase{"99", {}, "There is no page \"99\" in this document."},
        RangeCase{"1;2", {}, "The page range holds a character that cannot be read: ';'"},
        // Pages read before the error stay selected.
        RangeCase{"2 4-5 x", {2, 4, 5}, "The page range holds a character that cannot be read: 'x'"},
        RangeCase{"1-3,0", {1, 2, 3}, "There is no page \"0\" in this document."},
        // A label is every letter and digit from its first digit on; a plain text reads its number.
        RangeCase{"4b", {4}, ""}, RangeCase{"11a", {}, "There is no page \"11a\" in this document."},
        RangeCase{"10", {10}, ""}, RangeCase{"2 9", {2, 9}, ""},
        // A message shows the whole character, not one byte of it.
        RangeCase{"1\xC3\xA9", {}, "The page range holds a character that cannot be read: '\xC3\xA9'"},
        // A number too long for any page count names no page (it never reached the text's reader).
        RangeCase{"99999999999", {}, "There is no page \"99999999999\" in this document."}));

TEST_F(KVPageNavigatorTest, InReverseTheWalkRunsFromTheLastIncludedPageToTheFirst) {
    const KVFolioText text;
    KVPageNavigator all(10, true, "", text);
    EXPECT_EQ((std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), Walk(all));
    KVPageNavigator some(10, true, "2-4, 7", text);
    EXPECT_EQ((std::vector<int>{7, 4, 3, 2}), Walk(some));
    some.Reset();
    EXPECT_EQ(6, some.GetCurrent());
}

TEST_F(KVPageNavigatorTest, ATextWithoutPagesGivesAWalkThatIsOverAtOnce) {
    const KVFolioText text;
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse);
        KVPageNavigator navigator(0, reverse, "", text);
        EXPECT_FALSE(navigator.IsValid());
        EXPECT_EQ(0, navigator.CountIncluded());
        KVPageNavigator ranged(0, reverse, "1-", text);
        EXPECT_FALSE(ranged.IsValid());
        EXPECT_EQ("There is no page \"1\" in this document.", ranged.GetError());
    }
}

// A print run drops pages (odd or even only, empty pages) while it walks.
TEST_F(KVPageNavigatorTest, PagesExcludedDuringTheWalkAreSkipped) {
    const KVFolioText text;
    KVPageNavigator navigator(6, false, "", text);
    navigator.Exclude(0);
    navigator.ExcludeRange(4, 2);
    navigator.Reset();
    EXPECT_EQ((std::vector<int>{2, 6}), Walk(navigator));
    navigator.IncludeRange(3, 2);
    navigator.Include(99);  // outside the table: nothing
    EXPECT_EQ(4, navigator.CountIncluded());
    EXPECT_TRUE(navigator.IsIncluded(2));
    EXPECT_FALSE(navigator.IsIncluded(-1));
    navigator.SetCurrent(0, true);
    EXPECT_EQ(1, navigator.GetCurrent());
    navigator.SetCurrent(0, false);
    EXPECT_EQ(0, navigator.GetCurrent());
    navigator.SetCurrent(6, false);
    EXPECT_FALSE(navigator.IsValid());
}

TEST(KVPageNavigatorLabels, ALabelIsTheRunOfLettersAndDigitsFromItsStart) {
    EXPECT_EQ("12A", KVPageNavigator::ParsePageLabel("12A-14", 0));
    EXPECT_EQ("2A", KVPageNavigator::ParsePageLabel("12A-14", 1));
    EXPECT_EQ("14", KVPageNavigator::ParsePageLabel("12A-14", 4));
    EXPECT_EQ("", KVPageNavigator::ParsePageLabel("12A-14", 3));
    EXPECT_EQ("", KVPageNavigator::ParsePageLabel("12", 7));
}

}  // namespace
