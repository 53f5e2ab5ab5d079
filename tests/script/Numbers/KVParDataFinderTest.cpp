// The paragraph-data finder over a script text: collecting, going to a text, stepping from the
// caret and writing an edited list back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Numbers/KVParDataFinder.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTTestPane.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::SCParagraph;
using Step = KVFinder::Step;

constexpr int kBookmark = KVSceneNumberMgr::kBookmarkKind;

// Five paragraphs of 99 characters: they start at 0, 100, 200, 300 and 400.
std::vector<SCParagraph> HundredWide() {
    // Each paragraph takes 99 characters plus its break, so the starts lie exactly 100 apart; the
    // round offsets in the tests and the loop in Bookmarks rely on that spacing.
    return std::vector<SCParagraph>(5, {std::string(99, 'x'), KVElementTypes::kAction});
}

class KVParDataFinderTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, because the script and text used by the next two lines
        // belong to it.
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, HundredWide());
        mDisplay = std::make_unique<FolioTesting::FTTestPane>(mText);
    }
    KVSceneNumberMgr& Numbers() { return *mText->GetTextData().GetSceneNumberMgr(); }
    void Mark(int offset, const std::string& bookmark) {
        Numbers().SetParagraphDataText(kBookmark, bookmark, KVPositionSpec(offset));
    }
    // Leaves the first and last paragraphs unmarked and fills the finder. The finder works on the
    // list it collected, so a test that adds a mark afterwards calls FindAll again.
    void MarkThree() {
        Mark(100, "ACT ONE");
        Mark(200, "Middle");
        Mark(300, "End");
        mFinder.FindAll(kBookmark, mDisplay.get());
    }
    void PlaceCaret(int offset) {
        mText->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
    }
    // Returns one entry per paragraph, empty where no bookmark is set, so a bookmark written to
    // the wrong paragraph shows up as a wrong position in the list.
    std::vector<std::string> Bookmarks() {
        std::vector<std::string> found;
        for (int start = 0; start < 500; start += 100)
            found.push_back(Numbers().GetParagraphDataText(kBookmark, KVPositionSpec(start)));
        return found;
    }

    std::unique_ptr<KVTextDisplay> mDisplay;
    KVParDataFinder mFinder;
};

}  // namespace

TEST_F(KVParDataFinderTest, CollectsTheItemsOfTheKindInTextOrder) {
    // The later paragraph is marked first, so the expected order can come only from the text and
    // not from the order of the calls.
    Mark(300, "End");
    Mark(100, "ACT ONE");
    // This label sits between the two bookmarks and must not be collected, which is why two items
    // are expected and not three.
    Numbers().SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "label", KVPositionSpec(200));
    mFinder.FindAll(kBookmark, mDisplay.get());
    ASSERT_EQ(mFinder.GetItems().size(), 2u);
    EXPECT_EQ(mFinder.GetItem(0)->GetName(), "ACT ONE");
    EXPECT_EQ(mFinder.GetItem(0)->GetOffset(), 100);
    EXPECT_EQ(mFinder.GetItem(1)->GetOffset(), 300);
    // An index past the end or below zero gives null.
    EXPECT_EQ(mFinder.GetItem(2), nullptr);
    EXPECT_EQ(mFinder.GetItem(-1), nullptr);
    EXPECT_EQ(mFinder.GetKind(), kBookmark);
}

TEST_F(KVParDataFinderTest, WithoutItemsSteppingAndGoingToDoNothing) {
    mFinder.FindAll(kBookmark, mDisplay.get());
    EXPECT_TRUE(mFinder.GetItems().empty());
    // The caret stands at 250, inside a paragraph, so any jump to a paragraph start or any
    // selection would be noticed.
    PlaceCaret(250);
    mFinder.FindNext(Step::kNext, mDisplay.get());
    mFinder.GoTo("End", mDisplay.get());
    EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(250, 250));
}

TEST_F(KVParDataFinderTest, StepsFromTheCaretAndWraps) {
    MarkThree();
    struct Case {
        int caret;
        Step step;
        int selected;
    };
    // Both directions compare strictly with the caret: from 200 a step forward goes to 300 and a
    // step back to 100. From 250 a step back finds 200, the start of the caret's own paragraph.
    // Forward from 300 wraps to 100, but back from 50, with nothing before it, gives the first
    // item at 100 and not the last.
    const std::vector<Case> cases = {{200, Step::kNext, 300},     {300, Step::kNext, 100},
                                     {250, Step::kPrevious, 200}, {200, Step::kPrevious, 100},
                                     {50, Step::kPrevious, 100},  {350, Step::kPrevious, 300}};
    for (const Case& c : cases) {
        PlaceCaret(c.caret);
        mFinder.FindNext(c.step, mDisplay.get());
        // The selection covers the 99 characters of the paragraph without its break.
        EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(c.selected, c.selected + 99))
            << "from " << c.caret;
    }
}

TEST_F(KVParDataFinderTest, GoingToATextIgnoresCaseButNotLength) {
    MarkThree();
    // Now two bookmarks differ only in case. The one at 100 is expected below, so the first match
    // in text order wins even though the one at 400 has the exact spelling.
    Mark(400, "act one");
    mFinder.FindAll(kBookmark, mDisplay.get());
    mFinder.GoTo("act one", mDisplay.get());
    EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(100, 199));
    // The caret is moved off the earlier match, so that a failed search can be told from one that
    // selects 100 to 199 again.
    PlaceCaret(0);
    mFinder.GoTo("act", mDisplay.get());
    EXPECT_EQ(mText->GetSelection(), KVGenericRange<int>(0, 0));
}

TEST_F(KVParDataFinderTest, WritingBackLeavesExactlyTheEditedList) {
    MarkThree();
    const int runs = mText->GetParagraphDataMgr()->GetRunCount();
    // The rename comes before the erase, since erasing item 1 moves the last item from index 2 to
    // index 1.
    mFinder.GetItems()[2].SetName("Finale");
    EXPECT_TRUE(mFinder.EraseItem(1));
    EXPECT_FALSE(mFinder.EraseItem(5));
    mFinder.ApplyItems(mText);
    // The erased item's bookmark at 200 is gone from the text as well, so writing back also clears
    // bookmarks that are no longer listed.
    EXPECT_EQ(Bookmarks(), (std::vector<std::string>{"", "ACT ONE", "", "Finale", ""}));
    // Clearing one bookmark and rewriting the others leaves the number of runs as it was.
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), runs);
    mFinder.ApplyItems(nullptr);
}

TEST_F(KVParDataFinderTest, APlainTextYieldsNoItems) {
    // The finder holds three items at this point, so an empty list afterwards shows that FindAll
    // drops the earlier result when the display's text is no script text.
    MarkThree();
    KVFolioText plain;
    FolioTesting::FTTestPane display(&plain);
    mFinder.FindAll(kBookmark, &display);
    EXPECT_TRUE(mFinder.GetItems().empty());
    mFinder.FindAll(kBookmark, nullptr);
    EXPECT_TRUE(mFinder.GetItems().empty());
}
