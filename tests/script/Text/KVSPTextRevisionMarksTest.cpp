// The revision marks of a screenplay text: reading and writing them, orphans, the pages they lie
// on, and what the revision drawing keeps in the text.

#include "script/Text/KVSPText.h"

#include <gtest/gtest.h>

#include <climits>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "script/Commands/KVRevisionFinder.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Revisions/KVSPRevisionMarks.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "tests/FolioText/support/FTFakeCommandDelegate.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Range = KVGenericRange<int>;

// The ids lie well away from the list positions 0 to 2, so code that mixes up an id and an index
// gives a wrong answer in these tests. An id of 0 stands for unmarked text.
constexpr std::int32_t kBlueID = 11;
constexpr std::int32_t kPinkID = 12;
constexpr std::int32_t kYellowID = 13;

// Gives the script three revision sets with Pink active, and helpers that put marks at known
// offsets or on known pages. Marks are written straight into the text, so a test can also use ids
// that belong to no set.
class KVSPTextRevisionMarksTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        // The base has to open the script first, since Revisions() reaches the manager through
        // mText.
        SCOpenScriptFixture::SetUp();
        Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID),
                                  KVRevisionObject("Pink", KVColor::Pink, kPinkID),
                                  KVRevisionObject("Yellow", KVColor::Yellow, kYellowID)});
        Revisions().SetActiveIndex(1);
    }
    void TearDown() override {
        // A test's delegate is a local object that is gone by now. If a fatal check ended the test
        // early, the text would still point to it, so the pointer is cleared before anything else.
        mText->SetCommandDelegate(nullptr);
        // Takes the text off the timer before the base tears the script down, so that no scheduled
        // call is left for it.
        KVTimeHandler::Unschedule(mText);
        SCOpenScriptFixture::TearDown();
    }

    KVRevisionMgr& Revisions() { return mText->GetTextData().GetRevisionMgr(); }

    // "aaabbbccc" in one Action paragraph, each third marked as given (0: none).
    void FillMarked(std::int32_t first, std::int32_t second, std::int32_t third) {
        ScriptTesting::FillParagraphs(*mScript, {{"aaabbbccc", KVElementTypes::kAction}});
        Mark(first, {0, 3});
        Mark(second, {3, 6});
        Mark(third, {6, 9});
    }
    // A mark is the custom style of a font description, with the set's id as its value. This path
    // records no undo and goes around SetRevisionMark(), whose own behaviour is tested separately.
    void Mark(std::int32_t id, Range range) {
        mText->SetFontDesc(KVFontDesc::MakeCustomStyle(id), KVRangeSpec(range),
                           KVFolioText::UndoRecording::kNone);
    }
    int MarkAt(int offset) {
        // Starts at -1, which is neither a set's id nor the 0 of unmarked text, so a call that
        // leaves the mark unwritten shows up in the comparison.
        int mark = -1;
        mText->GetRevisionMark(KVRangeSpec(offset, offset + 1), mark);
        return mark;
    }
    std::vector<int> Marks() {
        std::vector<int> marks;
        for (int offset = 0; offset < 9; ++offset) marks.push_back(MarkAt(offset));
        return marks;
    }

    // Enough Action paragraphs for at least two pages, laid out; answers the page count.
    int FillPages() {
        // The page view and margins are set before the text is filled and the pages counted,
        // because the page ranges the tests use depend on them.
        mText->SetPageView();
        mText->SetTopMargin(72);
        mText->SetBottomMargin(72);
        std::vector<ScriptTesting::SCParagraph> paragraphs(
            90, {"A line of action long enough to be a line.", KVElementTypes::kAction});
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        return mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    }
    // Pages count from 0, so PageRange(1) is the second page. Its end is exclusive and is the
    // offset where the next page starts.
    Range PageRange(int page) { return mText->ResolveRange(KVPageRangeSpec(page)); }
    // Replaces all the runs with a single one starting at the offset. The script then counts as
    // locked, though no other page has a run of its own.
    void LockPageStartingAt(int offset, std::int32_t revisionID) {
        KVPageRun run(offset, 0, 0, "");
        run.SetRevisionID(revisionID);
        mText->GetTextData().GetLockedPageMgr().SetPageRuns({run});
    }
};

// ---- Reading and writing marks -----------------------------------------------------------

struct MarkCase {
    // The mark is compared only where same is true; for a mixed range the 0 is a filler and the
    // value GetRevisionMark() leaves is not tested.
    const char* name;
    Range range;
    bool same;
    int mark;
};

class KVSPTextGetRevisionMarkTest : public KVSPTextRevisionMarksTest,
                                    public ::testing::WithParamInterface<MarkCase> {};

TEST_P(KVSPTextGetRevisionMarkTest, AnswersWhetherOneMarkCoversTheRange) {
    FillMarked(kBlueID, kPinkID, 0);
    int mark = -1;
    EXPECT_EQ(mText->GetRevisionMark(KVRangeSpec(GetParam().range), mark), GetParam().same);
    if (GetParam().same) {
        EXPECT_EQ(mark, GetParam().mark);
    }
}

// Unmarked text counts as uniform: {6, 9} answers true with mark 0. {2, 4} holds the last blue
// letter and the first pink one, so it answers false.
INSTANTIATE_TEST_SUITE_P(Ranges, KVSPTextGetRevisionMarkTest,
                         ::testing::Values(MarkCase{"InsideOneSet", {0, 3}, true, kBlueID},
                                           MarkCase{"InsideTheOther", {4, 6}, true, kPinkID},
                                           MarkCase{"Unmarked", {6, 9}, true, 0},
                                           MarkCase{"AcrossTwoSets", {2, 4}, false, 0},
                                           MarkCase{"AcrossMarkedAndUnmarked", {5, 7}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVSPTextRevisionMarksTest, SetRevisionMarkMarksOnlyTheRange) {
    FillMarked(0, 0, 0);
    // The end is exclusive: offsets 2, 3 and 4 get the mark and 5 stays clear. The mark 0 below
    // takes offset 3 out again and leaves its neighbours pink.
    mText->SetRevisionMark(kPinkID, KVRangeSpec(2, 5));
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, kPinkID, kPinkID, kPinkID, 0, 0, 0, 0}));
    mText->SetRevisionMark(0, KVRangeSpec(3, 4));
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, kPinkID, 0, kPinkID, 0, 0, 0, 0}));
}

// The command is not even offered when the mark is there throughout.
TEST_F(KVSPTextRevisionMarksTest, SetRevisionMarkWithTheMarkPresentIssuesNothing) {
    FillMarked(kBlueID, kPinkID, 0);
    FolioTesting::FTFakeCommandDelegate delegate;
    mText->SetCommandDelegate(&delegate);
    mText->SetRevisionMark(kBlueID, KVRangeSpec(0, 3));
    EXPECT_TRUE(delegate.events.empty());
    // One letter further, the range takes in offset 3, which is pink. The mark is no longer there
    // throughout, so the command is offered to the delegate.
    mText->SetRevisionMark(kBlueID, KVRangeSpec(0, 4));
    // Fatal, since front() of an empty list is undefined.
    ASSERT_FALSE(delegate.events.empty());
    EXPECT_EQ(delegate.events.front(), "allow FontDesc");
    mText->SetCommandDelegate(nullptr);
    EXPECT_EQ(MarkAt(3), kBlueID);
}

struct FindCase {
    const char* name;
    int mark;
    Range range;
    bool found;
};

class KVSPTextFindRunWithMarkTest : public KVSPTextRevisionMarksTest,
                                    public ::testing::WithParamInterface<FindCase> {};

TEST_P(KVSPTextFindRunWithMarkTest, FindsARunOfTheMarkInsideTheRange) {
    FillMarked(kBlueID, 0, kPinkID);
    EXPECT_EQ(mText->FindRunWithMark(GetParam().mark, KVRangeSpec(GetParam().range)), GetParam().found);
}

// The blue run is {0, 3} and the pink one {6, 9}. {2, 4} begins inside blue and still finds it;
// {0, 6} stops right before pink and {3, 9} begins right after blue, so neither finds its mark.
INSTANTIATE_TEST_SUITE_P(Ranges, KVSPTextFindRunWithMarkTest,
                         ::testing::Values(FindCase{"RunHoldingTheStart", kBlueID, {2, 4}, true},
                                           FindCase{"RunAfterTheStart", kPinkID, {4, 7}, true},
                                           FindCase{"RunAfterTheEnd", kPinkID, {0, 6}, false},
                                           FindCase{"RunBeforeTheStart", kBlueID, {3, 9}, false},
                                           FindCase{"SetNotInTheText", kYellowID, {0, 9}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KVSPTextRevisionMarksTest, TheFinderAnswersTheFirstMarkedOffsetInTheRange) {
    FillMarked(kBlueID, 0, kPinkID);
    // The range begins inside the blue run, and the answer is the range's start, 1, not the run's
    // start, 0.
    EXPECT_EQ(KVRevisionFinder::FindNextMark(*mText, KVRangeSpec(1, 9), kBlueID), 1);
    EXPECT_EQ(KVRevisionFinder::FindNextMark(*mText, KVRangeSpec(0, 9), kPinkID), 6);
    EXPECT_EQ(KVRevisionFinder::FindNextMark(*mText, KVRangeSpec(0, 6), kPinkID),
              KVRevisionFinder::kNotFound);
    // An empty range finds nothing, even though the text at offset 4 does have the mark 0 that is
    // looked for.
    EXPECT_EQ(KVRevisionFinder::FindNextMark(*mText, KVRangeSpec(4, 4), 0), KVRevisionFinder::kNotFound);
}

// Stretches {0, 3} (blue) and {6, 9} (pink), unmarked between; the pink stretch is written in two
// pieces and found as one. A step from the selection reaches the stretch starting at or after its
// end, or ending at or before its start; none past the last.
TEST_F(KVSPTextRevisionMarksTest, AStepFromTheSelectionReachesTheNextOrPreviousRevisedText) {
    FillMarked(kBlueID, 0, kPinkID);
    Mark(kPinkID, {6, 8});
    using Step = KVFinder::Step;
    struct Case {
        Range selection;
        Step step;
        Range found;  // {INT_MAX, 0}: none
    };
    const Range none{INT_MAX, 0};
    // A caret inside a stretch skips that stretch both ways: from 1 the next is {6, 9}, as blue
    // starts before 1, and from 2 there is no previous one, as blue ends at 3. A caret at 3 does
    // reach blue backwards, since an end equal to the selection's start counts.
    for (const Case& c : {Case{{0, 0}, Step::kNext, {0, 3}}, Case{{0, 3}, Step::kNext, {6, 9}},
                          Case{{1, 1}, Step::kNext, {6, 9}}, Case{{6, 9}, Step::kNext, none},
                          Case{{9, 9}, Step::kPrevious, {6, 9}}, Case{{6, 9}, Step::kPrevious, {0, 3}},
                          Case{{2, 2}, Step::kPrevious, none}, Case{{3, 3}, Step::kPrevious, {0, 3}}}) {
        const KVGenericRange<int> found = KVRevisionFinder::FindRevisedText(*mText, c.selection, c.step);
        EXPECT_EQ(c.found.start, found.start) << c.selection.start << "," << c.selection.end;
        EXPECT_EQ(c.found.end, found.end) << c.selection.start << "," << c.selection.end;
    }
}

// ---- Orphans and indices -----------------------------------------------------------------

TEST_F(KVSPTextRevisionMarksTest, ClearingOrphansAfterASetWasDeletedKeepsTheOtherSetsMarks) {
    FillMarked(kBlueID, kPinkID, kYellowID);
    // The new list lacks Pink, so the id 12 on offsets 3 to 5 now belongs to no set. Clearing
    // turns it into 0 and leaves Yellow alone, although its index moved from 2 to 1.
    Revisions().SetRevisions({KVRevisionObject("Blue", KVColor::Blue, kBlueID),
                              KVRevisionObject("Yellow", KVColor::Yellow, kYellowID)});
    mText->ClearOrphanRevisionMarks();
    EXPECT_EQ(Marks(),
              (std::vector<int>{kBlueID, kBlueID, kBlueID, 0, 0, 0, kYellowID, kYellowID, kYellowID}));
}

TEST_F(KVSPTextRevisionMarksTest, ClearingOrphansRemovesEveryRunOfAnUnknownMark) {
    // Two different unknown ids, one at each end of the text with a known set between them, so
    // clearing that stopped at the first orphan or the first known mark would fail.
    FillMarked(77, kBlueID, 78);
    mText->ClearOrphanRevisionMarks();
    EXPECT_EQ(Marks(), (std::vector<int>{0, 0, 0, kBlueID, kBlueID, kBlueID, 0, 0, 0}));
    EXPECT_FALSE(mText->FindRunWithMark(77, KVRangeSpec(0, 9)));
}

TEST_F(KVSPTextRevisionMarksTest, HasRevisionMarkOfIndexLooksUpTheMarksSets) {
    // Yellow is at index 2 and is in the text; Blue and Pink, at 0 and 1, are in the list but mark
    // nothing.
    FillMarked(kYellowID, 0, 77);
    EXPECT_TRUE(mText->HasRevisionMarkOfIndex(2));
    EXPECT_FALSE(mText->HasRevisionMarkOfIndex(0));
    EXPECT_FALSE(mText->HasRevisionMarkOfIndex(1));
    // The orphan mark has no set, hence no index.
    EXPECT_FALSE(mText->HasRevisionMarkOfIndex(-1));
}

// ---- Pages -------------------------------------------------------------------------------

TEST_F(KVSPTextRevisionMarksTest, APageHasTheRevisionsMarkedOnIt) {
    ASSERT_GE(FillPages(), 2);
    const Range second = PageRange(1);
    // The mark lies a little inside the second page, clear of both its ends; the boundaries have a
    // test of their own.
    Mark(kPinkID, {second.start + 2, second.start + 5});
    EXPECT_FALSE(mText->PageHasRevision(0, kPinkID));
    EXPECT_TRUE(mText->PageHasRevision(1, kPinkID));
    EXPECT_FALSE(mText->PageHasRevision(1, kBlueID));
    EXPECT_FALSE(mText->PageHasRevisions(0));
    EXPECT_TRUE(mText->PageHasRevisions(1));
}

TEST_F(KVSPTextRevisionMarksTest, AMarkJustBeforeThePageEndCountsAndOneAtTheNextPageDoesNot) {
    ASSERT_GE(FillPages(), 3);
    const Range second = PageRange(1);
    // Both marks are one character long and touch at the page boundary: blue is the last character
    // of the second page, pink the first of the third. This is why three pages are required.
    Mark(kBlueID, {second.end - 1, second.end});
    Mark(kPinkID, {second.end, second.end + 1});
    EXPECT_TRUE(mText->PageHasRevision(1, kBlueID));
    EXPECT_FALSE(mText->PageHasRevision(1, kPinkID));
    EXPECT_TRUE(mText->PageHasRevision(2, kPinkID));
}

TEST_F(KVSPTextRevisionMarksTest, APageTheTextDoesNotHaveHasNoRevision) {
    const int pages = FillPages();
    ASSERT_LT(pages, 20);
    // The last page is marked at its very end, so a page number past the text that was clamped to
    // the last page would wrongly find pink.
    Mark(kPinkID, {PageRange(pages - 1).end - 2, PageRange(pages - 1).end});
    EXPECT_TRUE(mText->PageHasRevision(pages - 1, kPinkID));
    EXPECT_FALSE(mText->PageHasRevision(pages, kPinkID));
    EXPECT_FALSE(mText->PageHasRevision(-1, kPinkID));
}

// A locked page is compared by the id of the set it was locked under, not by its list position
// plus one: with the ids 11, 12, 13 the set at index 1 is 12.
TEST_F(KVSPTextRevisionMarksTest, ALockedPageAnswersForTheIdOfTheSetItWasLockedUnder) {
    ASSERT_GE(FillPages(), 2);
    // No text is marked here, so the answers for page 1 come from its locked run alone.
    LockPageStartingAt(PageRange(1).start, kPinkID);
    EXPECT_TRUE(mText->PageHasRevision(1, kPinkID));
    // 2 is what the list position 1 plus one would give; the run has the id 12, so this has to be
    // false.
    EXPECT_FALSE(mText->PageHasRevision(1, 2));
    EXPECT_FALSE(mText->PageHasRevision(1, kBlueID));
    EXPECT_TRUE(mText->PageHasRevisions(1));
}

// Without a run starting on it, a locked script's page goes by the set that governs it: here the
// deleted text of a set.
TEST_F(KVSPTextRevisionMarksTest, ALockedScriptsPageWithoutItsOwnRunGoesByTheGoverningSet) {
    ASSERT_GE(FillPages(), 3);
    LockPageStartingAt(0, kBlueID);
    // The only run starts on page 0, so page 2 has none of its own, and the deleted text three
    // characters into it makes Yellow its governing set. Page 1 has no deleted text and does not
    // answer for Yellow.
    mScript->GetDeletionMgr().AddDeletionRun(kYellowID, PageRange(2).start + 3);
    EXPECT_TRUE(mText->PageHasRevision(2, kYellowID));
    EXPECT_FALSE(mText->PageHasRevision(1, kYellowID));
    EXPECT_TRUE(mText->PageHasRevision(0, kBlueID));
    // Without locked pages the deleted text alone does not count.
    mText->GetTextData().GetLockedPageMgr().SetPageRuns({});
    // The deletion run is still there; taking away the locked pages is enough to change the answer
    // from the check above.
    EXPECT_FALSE(mText->PageHasRevision(2, kYellowID));
}

// ---- The revision drawing's state --------------------------------------------------------

TEST_F(KVSPTextRevisionMarksTest, TheRevisionWalkKeepsTheLaterSetUntilTheKeyChanges) {
    // Before a walk begins, both the value and the id are -1, meaning none.
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkValue(), -1);
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkId(), -1);
    mText->GetRevisionMarks().SetWalkKey(5);
    // Under key 5 the id moves only towards later sets: Pink is taken, Blue comes before it and is
    // passed over, Yellow replaces Pink, and 77, which is in no set, changes nothing.
    EXPECT_EQ(mText->GetRevisionMarks().UpdateWalk(kPinkID), kPinkID);
    EXPECT_EQ(mText->GetRevisionMarks().UpdateWalk(kBlueID), kPinkID);
    EXPECT_EQ(mText->GetRevisionMarks().UpdateWalk(kYellowID), kYellowID);
    EXPECT_EQ(mText->GetRevisionMarks().UpdateWalk(77), kYellowID);
    // Setting the same key again keeps the walk at Yellow. The new key 6 starts it over at -1, and
    // an unknown id cannot move it from there.
    mText->GetRevisionMarks().SetWalkKey(5);
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkId(), kYellowID);
    mText->GetRevisionMarks().SetWalkKey(6);
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkId(), -1);
    EXPECT_EQ(mText->GetRevisionMarks().UpdateWalk(77), -1);
    mText->GetRevisionMarks().SetWalkValue(3);
    EXPECT_EQ(mText->GetRevisionMarks().GetWalkValue(), 3);
}

TEST_F(KVSPTextRevisionMarksTest, MarkMeasuresAreTheActiveSetsAndGoStaleWithTheZoom) {
    EXPECT_TRUE(mText->GetRevisionMarks().IsMarkCacheStale());
    mText->GetRevisionMarks().SetMarkWidth(14);
    // A width alone does not make the measures current; they stay stale until the mark's text and
    // extent are set too.
    EXPECT_TRUE(mText->GetRevisionMarks().IsMarkCacheStale());
    mText->GetRevisionMarks().SetMarkText(KVString("*"), {7, 12});
    EXPECT_FALSE(mText->GetRevisionMarks().IsMarkCacheStale());
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkWidth(), 14);
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkExtent(), (KVGenericPoint<int>{7, 12}));
    // Another active set has measures of its own.
    Revisions().SetActiveIndex(0);
    EXPECT_TRUE(mText->GetRevisionMarks().IsMarkCacheStale());
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkWidth(), 0);
    Revisions().SetActiveIndex(1);
    // Setting the zoom to the level it already has is enough to make the measures stale. The width
    // of 14 can still be read, so stale means due for measuring again, not erased.
    mText->SetZoomLevel(mText->GetZoomLevel());
    EXPECT_TRUE(mText->GetRevisionMarks().IsMarkCacheStale());
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkWidth(), 14);
}

TEST_F(KVSPTextRevisionMarksTest, WithoutAnActiveSetTheMarkMeasuresAreStaleAndEmpty) {
    // The list has three sets, so index 7 leaves none active. The width set next has no set to
    // belong to, and the getters answer with zeros.
    Revisions().SetActiveIndex(7);
    mText->GetRevisionMarks().SetMarkWidth(14);
    EXPECT_TRUE(mText->GetRevisionMarks().IsMarkCacheStale());
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkWidth(), 0);
    EXPECT_EQ(mText->GetRevisionMarks().GetMarkExtent(), (KVGenericPoint<int>{0, 0}));
}

}  // namespace
