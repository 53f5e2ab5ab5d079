// The go-to tab's logic over a fixture script with scenes, bookmarks, header labels and two
// revision sets: the kinds offered, Go, Next and Previous of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "aids/find/KVFindContext.h"
#include "aids/find/KVGotoDialog.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/aids/find/AFFindFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Step = KVFinder::Step;
using Range = KVGenericRange<int>;

// Moves through a ten-paragraph script by each kind of target and reads the outcome from the
// selection. SetUp fills the text, works out where each paragraph starts, and hangs bookmarks,
// labels and revision marks on those offsets. A test picks a kind with Kind(), writes the target
// into GetValues(), and calls Go for a named target or Next for a step. Scenes, bookmarks and
// labels select their whole paragraph, a revision its marked range, and a page only sets the
// caret. Next steps from the current selection, so the calls in a test build on one another and
// their order matters.
class FakeContext : public KVFindContext {
public:
    KVTextDisplay* display = nullptr;
    bool script = true;
    KVTextDisplay* GetActiveTextDisplay() const override { return display; }
    bool IsScriptWindowActive() const override { return script; }
};

// Marks are tied to a revision set by this ID, not by the set's place in the list: Blue is at
// index 0 but has ID 3.
constexpr std::int32_t kBlueID = 3;
constexpr std::int32_t kPinkID = 4;

// The numbers at the side are the indexes that Start() and Paragraph() take. Paragraphs 3 and 7
// differ only in the case of their first letter, which the search by start text relies on.
const std::vector<SCParagraph> kScript = {
    {"INT. ONE - DAY", SH},      // 0
    {"Mara waits.", A},          // 1
    {"MARA", C},                 // 2
    {"dog days.", D},            // 3
    {"INT. TWO - DAY", SH},      // 4
    {"Jonas runs.", A},          // 5
    {"JONAS", C},                // 6
    {"Dog days.", D},            // 7
    {"INT. THREE - NIGHT", SH},  // 8
    {"The end.", A},             // 9
};

class KVGotoDialogTest : public FindTesting::AFFindFixture {
protected:
    void SetUp() override {
        AFFindFixture::SetUp();
        Fill(kScript);
        // Must come from the same paragraphs as the fill above. The first has 14 characters and a
        // break, so paragraph 1 starts at 15 and paragraph 2 at 27.
        mStarts = ScriptTesting::ParagraphStarts(kScript);
        mContext.display = mDisplay.get();
        KVSceneNumberMgr& numbers = *mText->GetTextData().GetSceneNumberMgr();
        numbers.SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "Opening", KVPositionSpec(Start(1)));
        numbers.SetParagraphDataText(KVSceneNumberMgr::kBookmarkKind, "Chase", KVPositionSpec(Start(5)));
        numbers.SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "Green", KVPositionSpec(Start(4)));
        numbers.SetParagraphDataText(KVSceneNumberMgr::kLabelKind, "Gold", KVPositionSpec(Start(8)));
        KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
        revisions.SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID),
                                KVRevisionObject("Pink", KVColor::Pink, kPinkID)});
        // Makes Blue the active set, the one stepped through while no set is chosen.
        revisions.SetActiveIndex(0);
        // The marks cover "Mara", "Jonas" and "The". Pink lies between the two Blue ones, so a
        // step that mixed up the sets would stop at the wrong place.
        mText->SetRevisionMark(kBlueID, KVRangeSpec(Start(1), Start(1) + 4));
        mText->SetRevisionMark(kPinkID, KVRangeSpec(Start(5), Start(5) + 5));
        mText->SetRevisionMark(kBlueID, KVRangeSpec(Start(9), Start(9) + 3));
    }
    int Start(int paragraph) const { return mStarts[static_cast<std::size_t>(paragraph)]; }
    // The paragraph's text without its break.
    Range Paragraph(int paragraph) const {
        // Paragraph 2, "MARA", gives {27, 31}. The size in bytes serves as the length because the
        // script is plain ASCII.
        return {
            Start(paragraph),
            Start(paragraph) + static_cast<int>(kScript[static_cast<std::size_t>(paragraph)].text.size())};
    }
    // The kind is written first because RefreshTargets looks at it, and puts Page in place of a
    // kind that is not offered.
    void Kind(int kind) {
        mDialog.GetValues().goToType = kind;
        mDialog.RefreshTargets();
    }

    // Offsets of kScript only: a test that fills in another script can't use Start() or
    // Paragraph() afterwards.
    std::vector<int> mStarts;
    FakeContext mContext;
    KVGotoDialog mDialog{mContext};
};

}  // namespace

TEST_F(KVGotoDialogTest, ARichTextOffersOnlyPagesAndAScreenplaySixKinds) {
    EXPECT_EQ(mDialog.GetGotoKinds(), (std::vector<std::string>{"Page", "Scene", "Paragraph", "Bookmark",
                                                                "Revision", "Header label"}));
    // Changed after the dialog was built, and the same dialog answers differently: the kinds
    // follow the context as it is now.
    mContext.script = false;
    EXPECT_EQ(mDialog.GetGotoKinds(), (std::vector<std::string>{"Page"}));
    // A kind left over from a screenplay falls back to Page.
    mDialog.GetValues().goToType = KVGotoDialog::kBookmark;
    mDialog.RefreshTargets();
    EXPECT_EQ(mDialog.GetValues().goToType, KVGotoDialog::kPage);
}

TEST_F(KVGotoDialogTest, GoDependsOnTheKindsValue) {
    Kind(KVGotoDialog::kPage);
    mDialog.GetValues().goToPage = "1";
    EXPECT_TRUE(mDialog.CanGo());
    // A number alone is not enough; the page must exist in this short text.
    mDialog.GetValues().goToPage = "99";
    EXPECT_FALSE(mDialog.CanGo());
    mDialog.GetValues().goToPage = "";
    EXPECT_FALSE(mDialog.CanGo());
    Kind(KVGotoDialog::kScene);
    EXPECT_FALSE(mDialog.CanGo());
    mDialog.GetValues().goToScene = "2";
    EXPECT_TRUE(mDialog.CanGo());
    // The script has paragraphs and revisions to step to, so it is not a lack of targets that
    // keeps Go off for these two kinds.
    for (int kind : {KVGotoDialog::kParagraph, KVGotoDialog::kRevision}) {
        Kind(kind);
        EXPECT_FALSE(mDialog.CanGo()) << kind;
    }
    Kind(KVGotoDialog::kBookmark);
    // Choosing the kind selects no bookmark, so Go stays off until an index is set.
    EXPECT_FALSE(mDialog.CanGo());
    mDialog.GetValues().selectedBookmark = 1;
    EXPECT_TRUE(mDialog.CanGo());
}

TEST_F(KVGotoDialogTest, ScenesAreGoneToByNumberAndSteppedFromTheCaret) {
    Kind(KVGotoDialog::kScene);
    mDialog.GetValues().goToScene = "2";
    mDialog.Go();
    // The scene headings are paragraphs 0, 4 and 8, so scene 2 is paragraph 4.
    EXPECT_EQ(Selection(), Paragraph(4));
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), Paragraph(8));
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), Paragraph(4));
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), Paragraph(0));
    // No scene before the first: the selection stays.
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), Paragraph(0));
    // There are three scenes; an unknown number leaves the selection alone.
    mDialog.GetValues().goToScene = "9";
    mDialog.Go();
    EXPECT_EQ(Selection(), Paragraph(0));
}

TEST_F(KVGotoDialogTest, BookmarksAreListedGoneToAndStepped) {
    Kind(KVGotoDialog::kBookmark);
    ASSERT_EQ(mDialog.GetBookmarks().size(), 2u);
    // The list is not sorted by name, or "Chase" would come before "Opening". The index in
    // selectedBookmark counts in this list.
    EXPECT_EQ(mDialog.GetBookmarks()[1].GetName(), "Chase");
    mDialog.GetValues().selectedBookmark = 1;
    mDialog.Go();
    EXPECT_EQ(Selection(), Paragraph(5));
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), Paragraph(1));
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), Paragraph(5));
}

TEST_F(KVGotoDialogTest, HeaderLabelsAreListedGoneToAndStepped) {
    Kind(KVGotoDialog::kHeaderLabel);
    ASSERT_EQ(mDialog.GetHeaderLabels().size(), 2u);
    // Index 0 is "Green" on paragraph 4, although "Gold" comes first in the alphabet.
    mDialog.GetValues().selectedLabel = 0;
    mDialog.Go();
    EXPECT_EQ(Selection(), Paragraph(4));
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), Paragraph(8));
}

TEST_F(KVGotoDialogTest, RevisionsAreSteppedThroughTheChosenSetOrTheActiveOne) {
    Kind(KVGotoDialog::kRevision);
    EXPECT_EQ(mDialog.GetRevisions(), (std::vector<std::string>{"Blue", "Pink"}));
    mDialog.Next(Step::kNext);  // the active set: Blue
    EXPECT_EQ(Selection(), (Range{Start(1), Start(1) + 4}));
    // Steps over the Pink mark in paragraph 5 to the next Blue one.
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), (Range{Start(9), Start(9) + 3}));
    mDialog.GetValues().selectedRevision = 1;  // Pink
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), (Range{Start(5), Start(5) + 5}));
}

TEST_F(KVGotoDialogTest, ParagraphsAreSteppedByElementOrFoundByTheirStart) {
    Kind(KVGotoDialog::kParagraph);
    const std::vector<std::string>& elements = mDialog.GetElements();
    const auto dialogue = std::find(elements.begin(), elements.end(), "Dialogue");
    ASSERT_NE(dialogue, elements.end());
    // The value is an index into the dialog's own element list, so it is looked up by name and not
    // written as a number.
    mDialog.GetValues().goToParElement = static_cast<int>(dialogue - elements.begin());
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), Paragraph(3));
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), Paragraph(7));
    // A start text is found with its case.
    Select(0, 0);
    mDialog.GetValues().goToParStart = "Dog";
    mDialog.Next(Step::kNext);
    // Only the three typed characters are selected, not the whole paragraph as when stepping by
    // element.
    EXPECT_EQ(Selection(), (Range{Start(7), Start(7) + 3}));
}

TEST_F(KVGotoDialogTest, PagesAreGoneToByLabelAndStepped) {
    std::vector<SCParagraph> long_script;
    // Enough lines for the three pages needed below; the ASSERT_GE guards the index into the page
    // list.
    for (int i = 0; i < 120; ++i)
        long_script.push_back({"Line " + std::to_string(i) + " of the long script.", A});
    Fill(long_script);
    Kind(KVGotoDialog::kPage);
    ASSERT_GE(mDialog.GetPages().size(), 3u);
    EXPECT_EQ(mDialog.GetPages()[1], "2");
    // The page index counts from 0 while the labels count from 1, so index 1 is the page labelled
    // "2".
    const int second = mText->ResolveRange(KVPageRangeSpec(1)).start;
    const int third = mText->ResolveRange(KVPageRangeSpec(2)).start;
    mDialog.GetValues().goToPage = "2";
    mDialog.Go();
    EXPECT_EQ(Selection(), (Range{second, second}));
    mDialog.Next(Step::kNext);
    EXPECT_EQ(Selection(), (Range{third, third}));
    mDialog.Next(Step::kPrevious);
    EXPECT_EQ(Selection(), (Range{second, second}));
}

TEST_F(KVGotoDialogTest, WithoutAFrontDisplayNothingMoves) {
    mContext.display = nullptr;
    Select(3, 3);
    // Counts on the kinds being consecutive numbers from kPage to kHeaderLabel; a kind outside
    // that range would not be tried here.
    for (int kind = KVGotoDialog::kPage; kind <= KVGotoDialog::kHeaderLabel; ++kind) {
        Kind(kind);
        mDialog.Go();
        mDialog.Next(Step::kNext);
    }
    EXPECT_EQ(Selection(), (Range{3, 3}));
    EXPECT_FALSE(mDialog.IsTextPaneActive());
}
