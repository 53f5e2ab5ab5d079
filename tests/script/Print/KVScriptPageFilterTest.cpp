// The print options that skip pages of a screenplay, over pages whose revision sets and speeches
// are given by a table. The page range itself is parsed by the page navigator; here the range's
// pages are marked by hand (a range "2-5" is pages 1 to 4 from 0).

#include "script/Print/KVScriptPageFilter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Print/KVPrintPrefs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVPageNavigator.h"
#include "script/Print/KVScriptPageFacts.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// Pages described by a table: the set governing each page, which pages hold text of the current
// revisions, the speakers of each page, and the revision sets by name.
class TablePageFacts : public KVScriptPageFacts {
public:
    int GetPageRevisionIndex(int page) override {
        return revisionOfPage.count(page) ? revisionOfPage[page] : -1;
    }
    bool HoldsCurrentRevisions(int page) override { return GetPageRevisionIndex(page) >= 0; }
    int FindRevisionSet(const std::string& name) override {
        return setsByName.count(name) ? setsByName[name] : activeSet;
    }
    std::vector<KVString> GetSpeakers(int page) override {
        ++speakerQueries;
        return speakers.count(page) ? speakers[page] : std::vector<KVString>{};
    }

    std::map<int, int> revisionOfPage;
    std::map<std::string, int> setsByName;
    int activeSet = -1;
    std::map<int, std::vector<KVString>> speakers;
    int speakerQueries = 0;
};

struct FilterCase {
    const char* what;
    int pageCount;
    std::vector<int> rangePages;  // empty: every page
    bool backwards;
    int whichPages;
    int revisionSet;
    std::string revisionName;
    std::string sides;
    std::vector<int> printed;  // page indexes in print order
};

void PrintTo(const FilterCase& c, std::ostream* out) {
    *out << c.what;
}

class KVScriptPageFilterTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVMultiPageText>();
        // Page 1 and 3 (from 0) are governed by set 0, page 4 by set 1; the active set is 1.
        mFacts.revisionOfPage = {{1, 0}, {3, 0}, {4, 1}};
        mFacts.setsByName = {{"Blue", 0}, {"Pink", 1}};
        mFacts.activeSet = 1;
        mFacts.speakers = {{0, {KVString("MARY")}},
                           {1, {KVString("john")}},
                           {2, {KVString(""), KVString("JOHNNY")}},
                           {3, {KVString("MARY"), KVString("John")}}};
    }
    void TearDown() override {
        KVPrintPrefs::GetInstance().Reset();
        mText.reset();
        FTTextFixture::TearDown();
    }

    std::vector<int> Printed(KVPageNavigator& pages) {
        std::vector<int> order;
        for (; pages.IsValid(); pages.Advance()) order.push_back(pages.GetCurrent());
        return order;
    }

    std::unique_ptr<KVMultiPageText> mText;
    TablePageFacts mFacts;
};

class KVScriptPageFilterCaseTest : public KVScriptPageFilterTest,
                                   public testing::WithParamInterface<FilterCase> {};

TEST_P(KVScriptPageFilterCaseTest, KeepsThePagesTheOptionsSelect) {
    const FilterCase& c = GetParam();
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    prefs.SetPrintWhichPages(c.whichPages);
    prefs.SetPrintRevisionSet(c.revisionSet);
    prefs.SetRevisionSetName(c.revisionName);
    prefs.SetPrintCharacterSides(c.sides);
    KVPageNavigator pages(c.pageCount, c.backwards, "", *mText);
    if (!c.rangePages.empty()) {
        pages.ExcludeRange(0, c.pageCount - 1);
        for (int page : c.rangePages) pages.Include(page);
    }
    KVScriptPageFilter::Apply(pages, prefs, mFacts);
    EXPECT_EQ(c.printed, Printed(pages));
}

INSTANTIATE_TEST_SUITE_P(
    Options, KVScriptPageFilterCaseTest,
    testing::Values(FilterCase{"every page", 5, {}, false, 0, 0, "", "", {0, 1, 2, 3, 4}},
                    FilterCase{"odd pages of five", 5, {}, false, 1, 0, "", "", {0, 2, 4}},
                    FilterCase{"even pages of five", 5, {}, false, 2, 0, "", "", {1, 3}},
                    // Positions count from the text's first page, not from the range's.
                    FilterCase{"odd pages of the range 2-5", 5, {1, 2, 3, 4}, false, 1, 0, "", "", {2, 4}},
                    FilterCase{"even pages of the range 2-5", 5, {1, 2, 3, 4}, false, 2, 0, "", "", {1, 3}},
                    FilterCase{"odd pages backwards", 5, {}, true, 1, 0, "", "", {4, 2, 0}},
                    FilterCase{"an unknown which-pages value", 5, {}, false, 7, 0, "", "", {0, 1, 2, 3, 4}},
                    FilterCase{"one revision set by name", 5, {}, false, 0, 1, "Blue", "", {1, 3}},
                    FilterCase{
                        "an unknown set name uses the active set", 5, {}, false, 0, 1, "Salmon", "", {4}},
                    FilterCase{"all revised pages", 5, {}, false, 0, 2, "", "", {1, 3, 4}},
                    FilterCase{"unrevised pages", 5, {}, false, 0, 3, "", "", {0, 2}},
                    FilterCase{"an unknown revision value", 5, {}, false, 0, 9, "", "", {0, 1, 2, 3, 4}},
                    FilterCase{"revised and odd", 5, {}, false, 1, 2, "", "", {4}},
                    // "john" and "John" are JOHN; "JOHNNY" is someone else; page 4 has no speech.
                    FilterCase{"character sides ignore case", 5, {}, false, 0, 0, "", "JOHN", {1, 3}},
                    FilterCase{"character sides after the odd filter", 5, {}, false, 1, 0, "", "mary", {0}},
                    FilterCase{"a character with no speech", 5, {}, false, 0, 0, "", "BOB", {}}));

TEST_F(KVScriptPageFilterTest, WithoutASetTheOneSetFilterSkipsEveryPage) {
    mFacts.setsByName.clear();
    mFacts.activeSet = -1;
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    prefs.SetPrintRevisionSet(KVPrintPrefs::kOneRevisionSet);
    prefs.SetRevisionSetName("Blue");
    KVPageNavigator pages(5, false, "", *mText);
    KVScriptPageFilter::Apply(pages, prefs, mFacts);
    EXPECT_FALSE(pages.IsValid());
    EXPECT_EQ(0, pages.CountIncluded());
}

TEST_F(KVScriptPageFilterTest, OnlyPagesThatPassedTheOtherFiltersAreScannedForSpeeches) {
    KVPrintPrefs& prefs = KVPrintPrefs::GetInstance();
    prefs.SetPrintWhichPages(KVPrintPrefs::kEvenPages);
    prefs.SetPrintCharacterSides("JOHN");
    KVPageNavigator pages(5, false, "", *mText);
    KVScriptPageFilter::Apply(pages, prefs, mFacts);
    EXPECT_EQ(2, mFacts.speakerQueries);
}

}  // namespace
