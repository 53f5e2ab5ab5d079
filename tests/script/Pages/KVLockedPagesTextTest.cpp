// Locked pages of a laid-out screenplay text: the labels its pages show, and the page a label
// names, as text grows past a locked page.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/engine/port/TEPortTestFonts.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCPageLines.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::FillParagraphs;
using ScriptTesting::PageLinesOf;
using ScriptTesting::PageStartsOf;
using ScriptTesting::SCParagraph;

class KVLockedPagesTextTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KORVEL_REQUIRE_SCREENPLAY_FACES();
        mText->SetPageView();
        FillParagraphs(*mScript,
                       std::vector<SCParagraph>(120, SCParagraph{"filler", KVElementTypes::kGeneral}));
        mStarts = PageStartsOf(PageLinesOf(*mScript));
    }

    KVLockedPageMgr& LockedPages() { return mText->GetTextData().GetLockedPageMgr(); }
    // The page starts as the text stands, then those of a layout from nothing.
    std::vector<std::int64_t> PageStartsNow() { return PageStartsOf(PageLinesOf(*mScript)); }
    std::vector<std::int64_t> FreshPageStarts() {
        ScriptTesting::MarkForLayout(*mText);
        return PageStartsOf(PageLinesOf(*mScript));
    }
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
        for (int page = 0; page < pages; ++page) labels.push_back(mText->GetPageLabel(page).StdString());
        return labels;
    }

    // Where the first two lines of the eleventh paragraph (on page 1) start, once it has grown to
    // several lines.
    struct GrownParagraph {
        std::int64_t first = 0;
        std::int64_t second = 0;
    };
    GrownParagraph GrowAParagraph() {
        const int paragraph = 10 * 7;
        mText->InsertTextAt(KVString(ScriptTesting::RepeatedSentence("Then he goes.", 20) + " "),
                            KVRangeSpec(paragraph));
        const std::vector<ScriptTesting::SCPageLine> lines = PageLinesOf(*mScript);
        std::size_t first = 0;
        while (first + 2 < lines.size() && lines[first].start != paragraph) ++first;
        EXPECT_FALSE(lines[first + 1].startsParagraph);
        return {lines[first].start, lines[first + 1].start};
    }

    std::vector<std::int64_t> mStarts;
};

TEST_F(KVLockedPagesTextTest, APageThatGrowsOutOfALockedPageIsItsAPage) {
    ASSERT_EQ(mStarts.size(), 3u);
    EXPECT_TRUE(LockedPages().LockPages());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "3"}));
    // Fifty more lines inside page 2 push its end onto a page of its own.
    std::string more;
    for (int i = 0; i < 50; ++i) more += "filler\r";
    mText->InsertTextAt(KVString(more), KVRangeSpec(static_cast<int>(mStarts[1]) + 7));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "2A", "3"}));
    EXPECT_EQ(mText->GetPageIndexForLabel(KVString("2a")), 2);
    EXPECT_EQ(mText->GetPageIndexForLabel(KVString("3")), 3);
    EXPECT_EQ(
        mText->GetPageLabelAt(KVRangeSpec(static_cast<int>(mStarts[1]) + 7), KVFolioText::PageLayout::kLayOut)
            .StdString(),
        "2");
    // Locking again keeps the name.
    EXPECT_TRUE(LockedPages().LockPages());
    EXPECT_EQ(LockedPages().GetPageRuns()[2].GetLabel(), "2A");
    EXPECT_EQ(LockedPages().GetPageRuns()[2].GetLevel(), 1);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1", "2", "2A", "3"}));
}

TEST_F(KVLockedPagesTextTest, DeletingALockedPagesTextFoldsItIntoThePageBefore) {
    ASSERT_EQ(mStarts.size(), 3u);
    LockedPages().LockPages();
    const int second = static_cast<int>(mStarts[1]);
    const int third = static_cast<int>(mStarts[2]);
    mText->SetText(KVString(""), KVRangeSpec(second, third));
    const KVLockedPageMgr::Runs& runs = LockedPages().GetPageRuns();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].GetLabel(), "1-2");
    EXPECT_EQ(runs[0].GetDeletedCount(), 1);
    EXPECT_EQ(runs[1].GetOffset(), second);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1-2", "3"}));
}

// Pages relocked from a position carry no stored label until a fold needs one.
TEST_F(KVLockedPagesTextTest, AFoldFillsTheLabelsOfRelockedPages) {
    ASSERT_EQ(mStarts.size(), 3u);
    LockedPages().LockPages();
    EXPECT_TRUE(LockedPages().RelockFrom(KVPositionSpec(0)));
    const int second = static_cast<int>(mStarts[1]);
    mText->SetText(KVString(""), KVRangeSpec(second, static_cast<int>(mStarts[2])));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"1-2", "3"}));
}

// The pages an A page grew out of flowed on as they were locked after every page was unlocked:
// the locked breaks stood until something laid their blocks out again.
TEST_F(KVLockedPagesTextTest, UnlockingThePagesLetsThemFlowAsAFreshLayoutDoes) {
    ASSERT_EQ(mStarts.size(), 3u);
    LockedPages().LockPages();
    std::string more;
    for (int i = 0; i < 50; ++i) more += "filler\r";
    mText->InsertTextAt(KVString(more), KVRangeSpec(static_cast<int>(mStarts[1]) + 7));
    ASSERT_EQ(Labels(), (std::vector<std::string>{"1", "2", "2A", "3"}));
    EXPECT_TRUE(LockedPages().Unlock(true));
    const std::vector<std::int64_t> unlocked = PageStartsNow();
    EXPECT_EQ(unlocked, FreshPageStarts());
}

// A deletion over a locked page start moves the start to where the deletion began; undone, the
// start comes back and the page breaks there again. It stayed broken where the deletion began.
TEST_F(KVLockedPagesTextTest, UndoingADeletionOverALockedPageStartBreaksThePageWhereItWas) {
    ASSERT_EQ(mStarts.size(), 3u);
    LockedPages().LockPages();
    mDocument->ClearAll();
    const int second = static_cast<int>(mStarts[1]);
    mText->SetSelection(KVRangeSpec(second - 10, second + 10), KVFolioText::CaretDisplay::kShown);
    KVKeyEvent event(false, false, false, 0, KVKey(KVKey::kDelete));
    mText->CharTyped(event);
    ASSERT_EQ(LockedPages().GetPageRuns()[1].GetOffset(), second - 10);
    PageStartsNow();
    mDocument->Undo();
    ASSERT_EQ(LockedPages().GetPageRuns()[1].GetOffset(), second);
    const std::vector<std::int64_t> undone = PageStartsNow();
    EXPECT_EQ(undone[1], second);
    EXPECT_EQ(undone, FreshPageStarts());
}

// Two locked pages, the later beginning a few characters after the earlier, inside the line the
// earlier begins: the line from the earlier start ran past the later, which lost its break.
TEST_F(KVLockedPagesTextTest, ALockedPageStartingInsideTheLineOfTheLockedPageBeforeBreaksThere) {
    const GrownParagraph grown = GrowAParagraph();
    struct Case {
        const char* where;
        std::int64_t start;  // the earlier locked start, a line's; the later is six on
    };
    const Case cases[] = {
        {"at a paragraph's start", grown.first},
        {"inside a paragraph", grown.second},
    };
    LockedPages().LockPages();
    const KVLockedPageMgr::Runs locked = LockedPages().GetPageRuns();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        KVLockedPageMgr::Runs runs = locked;
        runs.insert(runs.begin() + 1, {KVPageRun(static_cast<std::int32_t>(c.start), 0, 1, "1A"),
                                       KVPageRun(static_cast<std::int32_t>(c.start + 6), 1, 1, "1B")});
        LockedPages().SetPageRuns(runs);
        const std::vector<std::int64_t> starts = FreshPageStarts();
        ASSERT_GE(starts.size(), 3u);
        EXPECT_EQ(starts[1], c.start);
        EXPECT_EQ(starts[2], c.start + 6);
    }
}

// A locked page starting inside a line where a style run begins (a cut joined text up to a
// locked start to a bold word): the segment from there went on in the line before it, which never
// ended at the locked start, and the page broke elsewhere.
TEST_F(KVLockedPagesTextTest, ALockedPageStartingWhereAStyleRunBeginsInsideALineBreaksThere) {
    const auto start = static_cast<int>(GrowAParagraph().second + 5);
    mText->ApplyFontDesc(KVFontDesc::MakeStyles(KVFontSpec::kBold), KVRangeSpec(start, start + 4),
                         KVFolioText::UndoRecording::kNone);
    LockedPages().LockPages();
    KVLockedPageMgr::Runs runs = LockedPages().GetPageRuns();
    runs.insert(runs.begin() + 1, KVPageRun(start, 0, 1, "1A"));
    LockedPages().SetPageRuns(runs);
    const std::vector<std::int64_t> starts = FreshPageStarts();
    ASSERT_GE(starts.size(), 3u);
    EXPECT_EQ(starts[1], start);
}

}  // namespace
