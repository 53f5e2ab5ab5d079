// The page selection of a screenplay reads the labels of its locked pages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Print/KVPageNavigator.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;

// Three locked pages; fifty lines added inside the second push its end onto a page "2A".
class KVScriptPageNavigatorTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        // Where pages break depends on the fonts, so this comes before the text is filled and the
        // three pages are counted.
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPageView();
        ScriptTesting::FillParagraphs(
            *mScript, std::vector<SCParagraph>(120, SCParagraph{"filler", KVElementTypes::kGeneral}));
        // Taken before the lock and the insertion, while the second page's start is still that of
        // the plain layout.
        const std::vector<std::int64_t> starts =
            ScriptTesting::PageStartsOf(ScriptTesting::PageLinesOf(*mScript));
        ASSERT_EQ(3u, starts.size());
        // The lock has to come before the insertion: it makes the overflow open a page of its own
        // where the later pages would otherwise be renumbered.
        ASSERT_TRUE(mText->GetTextData().GetLockedPageMgr().LockPages());
        std::string more;
        for (int i = 0; i < 50; ++i) more += "filler\r";
        // "filler" and its return make 7 characters, so the new lines go in after the second
        // page's first paragraph.
        mText->InsertTextAt(KVString(more), KVRangeSpec(static_cast<int>(starts[1]) + 7));
        ASSERT_EQ(4, PageCount());
        // The labels now run 1, 2, 2A, 3 for the page indexes 0 to 3.
        ASSERT_EQ("2A", mText->GetPageLabel(2).StdString());
    }
    int PageCount() { return mText->GetPageCount(KVFolioText::PageLayout::kLayOut); }
    std::vector<int> Walk(const std::string& range) {
        KVPageNavigator navigator(PageCount(), false, range, *mText);
        std::vector<int> pages;
        for (; navigator.IsValid(); navigator.Advance()) pages.push_back(navigator.GetCurrent());
        // Checked in the helper, so each range walked must also parse without an error.
        EXPECT_EQ("", navigator.GetError()) << range;
        return pages;
    }
};

TEST_F(KVScriptPageNavigatorTest, ALockedPageLabelIsOneLabel) {
    EXPECT_EQ((std::vector<int>{2}), Walk("2A"));
    // The end label 3 is index 3 here, since 2A has taken index 2.
    EXPECT_EQ((std::vector<int>{2, 3}), Walk("2A-3"));
    EXPECT_EQ((std::vector<int>{1, 2}), Walk("2,2A"));
    // A space separates two pages just as a comma does.
    EXPECT_EQ((std::vector<int>{0, 3}), Walk("1 3"));
}

// Read as a plain number, "4B" would be the last page.
TEST_F(KVScriptPageNavigatorTest, ALabelNoLockedPageHasNamesNoPage) {
    KVPageNavigator navigator(PageCount(), false, "4B, 1", *mText);
    EXPECT_FALSE(navigator.GetError().empty());
    // One unknown label empties the whole selection: the valid "1" after it is not printed either.
    EXPECT_EQ(0, navigator.CountIncluded());
}

}  // namespace
