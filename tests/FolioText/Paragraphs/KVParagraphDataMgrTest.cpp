/*
 * Checks the manager that keeps a list of paragraph runs, ordered by start, in step with an edited
 * text. The fixture pairs one text with one manager: an edit changes the text first and then
 * reports its offset and length change, and the runs are compared with the paragraphs the text
 * engine reports. Lookups by offset, range and index are tested with their borders and misses. The
 * ways of adding runs are checked against each other, two managers over the same text having to
 * end with the same runs. Runs that draw a numbered id when made show that adding them makes no
 * spare ones.
 */
#include "FolioText/Paragraphs/KVParagraphDataMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Range = KVGenericRange<int>;
using Manager = KVParagraphDataMgr<KVTextParagraphRun>;
using Search = KVAbstractParagraphDataMgr::RunSearch;

// Paragraphs {0, 4}, {4, 8}, {8, 13}.
constexpr const char* kThreeParagraphs = "one\rtwo\rthree";

// A template because the managers compared below hold different run types, KVTextParagraphRun and
// CountedRun.
template <class Runs>
std::vector<Range> RangesOf(const Runs& manager) {
    std::vector<Range> ranges;
    for (const auto& run : manager.GetRuns()) ranges.push_back(run.GetRange());
    return ranges;
}

// The runs need not cover the whole text: a paragraph may have none, and the tests choose which
// ones do.
class KVParagraphDataMgrTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // The text is made only after the base fixture is set up, which is why it sits behind a
        // pointer instead of being a plain member.
        mTextHolder = std::make_unique<KVFolioText>();
        mManager.SetText(mTextHolder.get());
    }
    void TearDown() override {
        // Teardown reverses the setup: the runs go first, then the text, then the base fixture.
        // The manager outlives the text as a member, so it is emptied while the text still exists.
        mManager.GetRuns().clear();
        mTextHolder.reset();
        FTTextFixture::TearDown();
    }
    // The text holds `content`, with a run on each paragraph starting at the offsets.
    void SetUpText(const std::string& content, const std::vector<int>& runStarts) {
        // The text goes in before the runs, since SetRunAt takes each run's range from the
        // paragraph at the offset. The manager is not told of this insertion, so callers start
        // with no runs and an empty text.
        FolioTesting::InsertText(Text().GetEngineRef(), content);
        for (const int start : runStarts) mManager.SetRunAt(KVTextParagraphRun(), start);
    }
    void Insert(const std::string& units, int offset) {
        Text().InsertTextAt(KVString(units), KVRangeSpec(offset));
        // The length change is the byte count of units, which equals the number of characters only
        // for ASCII strings such as those used here. The break "\r" counts as one.
        mManager.OnTextChanged(static_cast<int>(units.size()), KVPositionSpec(offset));
    }
    void Delete(Range range) {
        Text().RemoveRange(KVRangeSpec(range));
        // The range is in offsets from before the deletion. Deleting {2, 6} reports a change of -4
        // at 2, after the text has already shrunk.
        mManager.OnTextChanged(-range.GetLength(), KVPositionSpec(range.start));
    }
    // Every run holds exactly the engine paragraph at its start.
    void ExpectRunsOnParagraphs() {
        // A failed ASSERT leaves only this helper, so the first mismatch ends the loop but the
        // calling test goes on.
        for (const KVTextParagraphRun& run : mManager.GetRuns())
            ASSERT_EQ(Text().GetParagraphRange(run.GetRange().start), run.GetRange());
    }

    std::unique_ptr<KVFolioText> mTextHolder;
    KVFolioText& Text() { return *mTextHolder; }
    Manager mManager;
};

// The expected ranges show which paragraph a run follows: a run before the edit stays, one after
// it shifts by the length change, and one whose paragraph start is deleted goes, unless it is the
// first run and the whole text is deleted.
TEST_F(KVParagraphDataMgrTest, RunsFollowTheEdits) {
    enum class Kind { kInsert, kDelete };
    struct Case {
        const char* name;
        const char* content;
        std::vector<int> runStarts;
        Kind kind;
        std::string units;  // inserted
        Range range;        // the deletion, or the insertion offset as its start
        std::vector<Range> runs;
    };
    // With Return typed at 6 the paragraphs become {0, 4}, {4, 7}, {7, 9}, {9, 14}: the second run
    // shrinks to {4, 7}, the third moves from 8 to 9, and the split-off {7, 9} has no run. Typed
    // at 4, the new empty paragraph {4, 5} has none and the run moves to {5, 9}. Deleting {3, 4}
    // joins two paragraphs into {0, 7}, where the first run remains and the second is dropped.
    const std::vector<Case> cases = {
        {"insert inside a paragraph",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kInsert,
         "xx",
         {5, 5},
         {{0, 4}, {4, 10}, {10, 15}}},
        {"type at the end of the text",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kInsert,
         "!!",
         {13, 13},
         {{0, 4}, {4, 8}, {8, 15}}},
        {"Return splits a paragraph, the run stays with its start",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kInsert,
         "\r",
         {6, 6},
         {{0, 4}, {4, 7}, {9, 14}}},
        {"Return at a paragraph start pushes its run",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kInsert,
         "\r",
         {4, 4},
         {{0, 4}, {5, 9}, {9, 14}}},
        {"typing into an empty last paragraph",
         "one\r",
         {0, 4},
         Kind::kInsert,
         "ab",
         {4, 4},
         {{0, 4}, {4, 6}}},
        // The empty run kept its offset and took the paragraph typed in, which has no run.
        {"typing before an empty last paragraph moves its run",
         "one\rtwo\r",
         {0, 8},
         Kind::kInsert,
         "ab",
         {5, 5},
         {{0, 4}, {10, 10}}},
        {"paragraphs pasted before an empty last paragraph",
         "one\rtwo\r",
         {0, 8},
         Kind::kInsert,
         "a\rb",
         {5, 5},
         {{0, 4}, {11, 11}}},
        // The run moved by the inserted length landed on one of the pasted paragraphs.
        {"paragraphs pasted inside a paragraph keep its run on its start",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kInsert,
         "a\rb\rc\r",
         {1, 1},
         {{0, 3}, {10, 14}, {14, 19}}},
        {"insertion before the first run",
         kThreeParagraphs,
         {4, 8},
         Kind::kInsert,
         "zz",
         {1, 1},
         {{6, 10}, {10, 15}}},
        {"delete spanning runs", kThreeParagraphs, {0, 4, 8}, Kind::kDelete, "", {2, 6}, {{0, 4}, {4, 9}}},
        {"join two paragraphs", kThreeParagraphs, {0, 4, 8}, Kind::kDelete, "", {3, 4}, {{0, 7}, {7, 12}}},
        {"delete a whole paragraph removes its run",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kDelete,
         "",
         {4, 8},
         {{0, 4}, {4, 9}}},
        {"delete the last paragraph with the break before it",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kDelete,
         "",
         {7, 13},
         {{0, 4}, {4, 7}}},
        {"delete inside a paragraph",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kDelete,
         "",
         {9, 11},
         {{0, 4}, {4, 8}, {8, 11}}},
        {"delete everything keeps the first run",
         kThreeParagraphs,
         {0, 4, 8},
         Kind::kDelete,
         "",
         {0, 13},
         {{0, 0}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The runs are cleared before the text, as this removal bypasses OnTextChanged and would
        // leave them with ranges of the previous case.
        mManager.GetRuns().clear();
        Text().RemoveRange(KVRangeSpec(0, Text().GetTextLength()));
        SetUpText(test.content, test.runStarts);
        if (test.kind == Kind::kInsert)
            Insert(test.units, test.range.start);
        else
            Delete(test.range);
        EXPECT_EQ(test.runs, RangesOf(mManager));
        // Holds the result against the engine as well, so a wrong range in the table cannot pass
        // unnoticed.
        ExpectRunsOnParagraphs();
    }
}

// The manager does not make runs on its own: edits to paragraphs without runs leave the list
// empty.
TEST_F(KVParagraphDataMgrTest, EditsChangeNothingWithoutRuns) {
    FolioTesting::InsertText(Text().GetEngineRef(), kThreeParagraphs);
    Delete({0, 5});
    Insert("ab", 0);
    EXPECT_EQ(0, mManager.GetRunCount());
}

TEST_F(KVParagraphDataMgrTest, FindsRunIndices) {
    struct Case {
        std::vector<int> runStarts;
        int offset;
        // Index of the first run whose exclusive end lies past the offset. Offset 4 is outside {0,
        // 4}, so it gives 1; at 13 no run qualifies and the answer is the run count, 3.
        int firstEndingAfter;
        // Index of the last run starting at or before the offset, or -1 if there is none, as for
        // offset 0 with runs only at 4 and 8. An empty list gives -1 for both searches.
        int lastStartingAtOrBefore;
    };
    const Case cases[] = {
        {{0, 4, 8}, 0, 0, 0},  {{0, 4, 8}, 3, 0, 0}, {{0, 4, 8}, 4, 1, 1}, {{0, 4, 8}, 12, 2, 2},
        {{0, 4, 8}, 13, 3, 2}, {{4, 8}, 0, 0, -1},   {{0, 8}, 5, 1, 0},    {{}, 5, -1, -1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "offset " << test.offset << ", " << test.runStarts.size() << " runs");
        mManager.GetRuns().clear();
        Text().RemoveRange(KVRangeSpec(0, Text().GetTextLength()));
        SetUpText(kThreeParagraphs, test.runStarts);
        const KVPositionSpec position(test.offset);
        EXPECT_EQ(test.firstEndingAfter, mManager.GetRunIndexAt(position, Search::kFirstEndingAfter));
        EXPECT_EQ(test.lastStartingAtOrBefore,
                  mManager.GetRunIndexAt(position, Search::kLastStartingAtOrBefore));
    }
}

TEST_F(KVParagraphDataMgrTest, FindsTheRunAtAnOffset) {
    SetUpText(kThreeParagraphs, {0, 8});
    // Stands for a null result, so that found and missing runs can be compared in one table.
    const KVGenericRange<int> none{-1, -1};
    struct Case {
        int offset;
        Range run;
    };
    // Offset 5 lies in {4, 8}, which has no run, and the neighbours do not answer for it. Offset
    // 13 is the end of the text and the exclusive end of the last run, so it finds nothing either.
    const Case cases[] = {{0, {0, 4}}, {3, {0, 4}}, {5, none}, {8, {8, 13}}, {13, none}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.offset);
        const KVAbstractParagraphRun* run = mManager.GetRunAt(KVPositionSpec(test.offset));
        EXPECT_EQ(test.run, run ? run->GetRange() : none);
    }
}

// The exception to the exclusive end: the run {4, 4} contains no offset, yet it must be found at
// 4, the place where typing into the empty last paragraph happens.
TEST_F(KVParagraphDataMgrTest, AnEmptyLastRunAnswersAtItsOffset) {
    SetUpText("one\r", {0, 4});
    const KVAbstractParagraphRun* run = mManager.GetRunAt(KVPositionSpec(4));
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(Range(4, 4), run->GetRange());
}

// What counts is where a run starts, not whether it overlaps. {5, 13} leaves out the run {4, 8},
// though they share offsets 5 to 7, and {0, 4} leaves out the run starting at its exclusive end.
TEST_F(KVParagraphDataMgrTest, ListsTheRunsStartingInARange) {
    SetUpText(kThreeParagraphs, {0, 4, 8});
    struct Case {
        Range range;
        std::vector<Range> runs;
    };
    const Case cases[] = {
        {{4, 9}, {{4, 8}, {8, 13}}},          {{5, 13}, {{8, 13}}}, {{0, 4}, {{0, 4}}}, {{0, 0}, {}},
        {{0, 13}, {{0, 4}, {4, 8}, {8, 13}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.range.start << ".." << test.range.end);
        std::vector<Range> found;
        for (const KVAbstractParagraphRun* run : mManager.GetRunsInRange(KVRangeSpec(test.range)))
            found.push_back(run->GetRange());
        EXPECT_EQ(test.runs, found);
    }
}

TEST_F(KVParagraphDataMgrTest, AnswersRunsByIndexWithTheCount) {
    SetUpText(kThreeParagraphs, {0, 4, 8});
    struct Case {
        int index;
        bool found;
    };
    const Case cases[] = {{-1, false}, {0, true}, {2, true}, {3, false}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.index);
        int count = 0;
        const KVAbstractParagraphRun* run = mManager.GetRunByIndex(test.index, &count);
        // The count is filled in even when the index is out of range and the result is null.
        EXPECT_EQ(3, count);
        EXPECT_EQ(test.found, run != nullptr);
        if (run) {
            // The answer points at the stored run itself, so changes made through such a pointer
            // reach the manager.
            EXPECT_EQ(&mManager.GetRuns()[static_cast<std::size_t>(test.index)], run);
        }
    }
    // The count is optional; null is accepted.
    EXPECT_NE(nullptr, mManager.GetRunByIndex(1, nullptr));
}

TEST_F(KVParagraphDataMgrTest, InsertsEmptyRunsInTextOrder) {
    SetUpText(kThreeParagraphs, {0, 8});
    KVTextParagraphRun* run = mManager.InsertRunAt(KVPositionSpec(5));
    ASSERT_NE(nullptr, run);
    // InsertRunAt only finds the place in the order: offset 5 falls between the runs {0, 4} and
    // {8, 13}, hence index 1. The run has no range until it is snapped to its paragraph.
    EXPECT_TRUE(run->GetRange().IsUnresolved());
    EXPECT_EQ(&mManager.GetRuns()[1], run);
    EXPECT_EQ(&mManager.GetRuns()[3], mManager.InsertRunAt(KVPositionSpec(13)));
}

// Seeded random texts, some paragraphs with runs: the runs inserted at once at offsets in the
// other paragraphs are those one insertion and snap after another gave, the old runs in place.
TEST_F(KVParagraphDataMgrTest, InsertingRunsAtOnceGivesTheRunsOfOneByOneInsertions) {
    // The standard fixes the output of mt19937 for a seed, and it is used here without a
    // distribution, so a failing seed gives the same text again.
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const int paragraphs = 1 + static_cast<int>(random() % 60);
        std::string content;
        std::vector<int> starts;
        for (int i = 0; i < paragraphs; ++i) {
            if (i > 0) content += '\r';
            starts.push_back(static_cast<int>(content.size()));
            // Zero to five letters, so empty paragraphs turn up too, the last one included.
            content += std::string(random() % 6, 'a' + static_cast<char>(i % 26));
        }
        Text().RemoveRange(KVRangeSpec(0, Text().GetTextLength()));
        mManager.GetRuns().clear();
        FolioTesting::InsertText(Text().GetEngineRef(), content);
        // The reference: the same text and old runs, but with the new runs inserted singly.
        Manager oneByOne(&Text());
        std::vector<int> offsets;
        for (int i = 0; i < paragraphs; ++i) {
            // Length without the break, so the offset below may fall on the break itself or, in
            // the last paragraph, at the end of the text.
            const int length =
                (i + 1 < paragraphs ? starts[i + 1] - 1 : static_cast<int>(content.size())) - starts[i];
            const int offset = starts[i] + static_cast<int>(random() % static_cast<unsigned>(length + 1));
            // About a third of the paragraphs get a new run, a third an old one and a third none.
            // Going through them in order keeps the offsets ascending, with at most one in a
            // paragraph and none where an old run stands.
            if (random() % 3 == 0) {
                offsets.push_back(offset);
                continue;
            }
            if (random() % 2 == 0) continue;
            KVTextParagraphRun old;
            // The paragraph number marks an old run, so a comparison can tell which run ended up
            // where, not just which ranges exist.
            old.GetUserData()->SetValue("paragraph", std::to_string(i));
            mManager.SetRunAt(old, offset);
            oneByOne.SetRunAt(old, offset);
        }
        for (const int offset : offsets) {
            KVTextParagraphRun* run = oneByOne.InsertRunAt(KVPositionSpec(offset));
            // Snapped before the next insertion, which needs resolved ranges to find its place and
            // may move the run that this pointer refers to.
            oneByOne.SnapRunToParagraph(*run, KVAbstractParagraphDataMgr::SnapAt::kPosition, 0, offset);
        }
        const std::vector<KVTextParagraphRun*> inserted = mManager.InsertRunsAt(offsets);
        // Fatal, because the loop below indexes both lists by the same number.
        ASSERT_EQ(RangesOf(oneByOne), RangesOf(mManager)) << "seed " << seed;
        for (int i = 0; i < mManager.GetRunCount(); ++i) {
            EXPECT_EQ(oneByOne.GetRuns()[i].GetUserData()->GetValue("paragraph"),
                      mManager.GetRuns()[i].GetUserData()->GetValue("paragraph"))
                << "seed " << seed << ", run " << i;
        }
        ASSERT_EQ(offsets.size(), inserted.size()) << "seed " << seed;
        for (std::size_t i = 0; i < offsets.size(); ++i) {
            // The returned pointers stand in the order of the offsets and must still be good after
            // the whole batch is in.
            EXPECT_EQ(Text().GetParagraphRange(offsets[i]), inserted[i]->GetRange()) << "seed " << seed;
            EXPECT_EQ("", inserted[i]->GetUserData()->GetValue("paragraph")) << "seed " << seed;
        }
        oneByOne.GetRuns().clear();
    }
}

TEST_F(KVParagraphDataMgrTest, SetRunAtCopiesTheRunOntoTheParagraph) {
    SetUpText(kThreeParagraphs, {});
    KVTextParagraphRun source;
    source.GetUserData()->SetValue("key", "value");
    // A range far outside the 13 characters of the text: it must not survive, since the stored run
    // takes {4, 8} from the paragraph holding offset 5.
    source.SetRange({100, 200});
    mManager.SetRunAt(source, 5);
    ASSERT_EQ(1, mManager.GetRunCount());
    const KVTextParagraphRun& run = mManager.GetRuns()[0];
    EXPECT_EQ(Range(4, 8), run.GetRange());
    // The copy shares the user data object of its source, not merely equal values.
    EXPECT_EQ(source.GetUserData(), run.GetUserData());
}

TEST_F(KVParagraphDataMgrTest, SetRunAtCopiesOneOfItsOwnRuns) {
    SetUpText(kThreeParagraphs, {0, 4});
    mManager.GetRuns()[0].GetUserData()->SetValue("key", "first");
    // The argument refers into the very list the call changes, replacing the run on {0, 4} by
    // itself, so its data must survive elements being removed or moved. Repeating it gives the
    // list many chances to do so.
    for (int i = 0; i < 20; ++i) mManager.SetRunAt(mManager.GetRuns()[0], 0);
    EXPECT_EQ("first", mManager.GetRuns()[0].GetUserData()->GetValue("key"));
}

// Setting a run onto a paragraph that had one once left two runs over the paragraph.
TEST_F(KVParagraphDataMgrTest, SetRunAtReplacesTheRunTheParagraphHad) {
    SetUpText(kThreeParagraphs, {0, 4, 8});
    KVTextParagraphRun source;
    source.GetUserData()->SetValue("key", "new");
    // Offset 5 lies inside {4, 8}: the run to replace is found by its paragraph, not by an equal
    // start.
    for (const int offset : {0, 5, 8}) mManager.SetRunAt(source, offset);
    ASSERT_EQ(3, mManager.GetRunCount());
    ExpectRunsOnParagraphs();
    for (const KVTextParagraphRun& run : mManager.GetRuns())
        EXPECT_EQ("new", run.GetUserData()->GetValue("key"));
}

TEST_F(KVParagraphDataMgrTest, SetRunAtRefusesARunOfAnotherKind) {
    SetUpText(kThreeParagraphs, {});
    // The manager stores runs of one type, so a plain base run is refused with an exception, and
    // the list must stay as it was.
    EXPECT_THROW(mManager.SetRunAt(KVAbstractParagraphRun(), 0), KVAssert);
    EXPECT_EQ(0, mManager.GetRunCount());
}

TEST_F(KVParagraphDataMgrTest, CopiedRunsShareTheirUserData) {
    KVTextParagraphRun run;
    ASSERT_NE(nullptr, run.GetUserData());
    const KVTextParagraphRun copy = run;
    EXPECT_EQ(run.GetUserData(), copy.GetUserData());
    // Sharing comes from copying only; a run made anew has user data of its own.
    EXPECT_NE(run.GetUserData(), KVTextParagraphRun().GetUserData());
}

// A run that draws an id of a counter each time one is made (not when copied or moved), as a
// screenplay run draws its UUID.
class CountedRun : public KVAbstractParagraphRun {
public:
    // Copying and moving use the implicit members, which take over mID and leave sMade alone. The
    // counter therefore rises only for runs made by default construction.
    CountedRun() : mID(++sMade) {}
    int GetID() const { return mID; }
    static int Made() { return sMade; }

private:
    // Shared by the tests in the process and not reset, so they compare differences and not
    // absolute values.
    inline static int sMade = 0;
    int mID;
};

// Runs inserted at once are each made once, whatever the runs around them: one id drawn a new run
// (none drawn and thrown away), the old runs keep theirs and their order, and runs given their
// paragraphs hold the ranges as the text's paragraphs at the offsets.
TEST_F(KVParagraphDataMgrTest, RunsInsertedAtOnceAreEachMadeOnce) {
    // Paragraphs {0, 2}, {2, 4}, ... {18, 20}, {20, 21}.
    std::string content;
    for (int i = 0; i < 10; ++i) content += "p\r";
    content += "e";
    FolioTesting::InsertText(Text().GetEngineRef(), content);
    struct Case {
        std::vector<int> old;
        std::vector<int> offsets;
    };
    // Old starts and new offsets are ascending and never name the same paragraph. For old runs at
    // 4 and 14 and offsets 0, 8, 11, 18 the runs end up starting at 0, 4, 8, 10, 14, 18, offset 11
    // being inside {10, 12}.
    const Case cases[] = {
        {{}, {0}},
        {{}, {0, 4, 20}},
        {{0, 2}, {6, 8, 20}},         // all after the old runs
        {{10, 12}, {0, 3}},           // all before them
        {{4, 14}, {0, 8, 11, 18}},    // around and between them, one inside its paragraph
        {{0, 4, 8}, {2, 6, 10, 12}},  // more new runs than old after the first
        {{2}, {0, 4, 6, 8, 10, 12, 14}},
        {{0, 2, 4, 6, 8, 10, 12, 14, 16}, {18, 20}},
    };
    for (const Case& c : cases) {
        // The two ways in must agree: InsertRunsAt looks up the paragraphs from offsets,
        // InsertRunsOf is handed the ranges.
        for (const bool given : {false, true}) {
            SCOPED_TRACE(testing::Message() << "old runs " << c.old.size() << ", new " << c.offsets.size()
                                            << (given ? ", ranges given" : ", ranges looked up"));
            KVParagraphDataMgr<CountedRun> runs(&Text());
            for (const int start : c.old) runs.SetRunAt(CountedRun(), start);
            std::vector<int> oldIDs;
            for (const CountedRun& run : runs.GetRuns()) oldIDs.push_back(run.GetID());
            std::vector<Range> paragraphs;
            for (const int offset : c.offsets) paragraphs.push_back(Text().GetParagraphRange(offset));

            // Taken after the old runs are made, which splits the ids: up to this value they are
            // old, above it new.
            const int madeBefore = CountedRun::Made();
            const std::vector<CountedRun*> inserted =
                given ? runs.InsertRunsOf(paragraphs) : runs.InsertRunsAt(c.offsets);
            EXPECT_EQ(static_cast<int>(c.offsets.size()), CountedRun::Made() - madeBefore);

            ASSERT_EQ(c.offsets.size(), inserted.size());
            std::vector<int> newIDs;
            for (std::size_t i = 0; i < inserted.size(); ++i) {
                EXPECT_EQ(paragraphs[i], inserted[i]->GetRange());
                EXPECT_GT(inserted[i]->GetID(), madeBefore);
                newIDs.push_back(inserted[i]->GetID());
            }
            std::vector<int> keptIDs;
            std::vector<Range> ranges;
            for (const CountedRun& run : runs.GetRuns()) {
                // Collected in list order, so the comparison below catches an old run that was
                // lost, remade or swapped with another.
                if (run.GetID() <= madeBefore) keptIDs.push_back(run.GetID());
                ranges.push_back(run.GetRange());
            }
            EXPECT_EQ(oldIDs, keptIDs);
            EXPECT_TRUE(std::is_sorted(ranges.begin(), ranges.end(),
                                       [](const Range& a, const Range& b) { return a.start < b.start; }));
            std::sort(newIDs.begin(), newIDs.end());
            // After sorting, equal ids would be neighbours; finding none proves that the returned
            // pointers name distinct runs.
            EXPECT_EQ(newIDs.end(), std::adjacent_find(newIDs.begin(), newIDs.end()));
            for (const CountedRun& run : runs.GetRuns())
                EXPECT_EQ(Text().GetParagraphRange(run.GetRange().start), run.GetRange());
        }
    }
}

// A run put in for a known paragraph leaves the runs as a new run set there does, a run of the
// paragraph it stands beside included.
TEST_F(KVParagraphDataMgrTest, ARunOfAKnownParagraphIsPutInAsARunSetThere) {
    const struct {
        std::vector<int> old;
        int offset;
    } cases[] = {{{}, 4}, {{0, 8}, 4}, {{4}, 4}, {{0, 4, 8}, 8}, {{8}, 0}};
    // The marks tell a replaced run from a kept one. With old runs at 0, 4 and 8 and a new one at
    // 8, the list still has three ranges, but the last run must have lost its mark.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old.size() << " runs, at " << c.offset);
        Text().RemoveRange(KVRangeSpec(0, Text().GetTextLength()));
        mManager.GetRuns().clear();
        SetUpText(kThreeParagraphs, c.old);
        for (KVTextParagraphRun& run : mManager.GetRuns()) run.GetUserData()->SetValue("old", "yes");
        Manager set(&Text());
        for (const int start : c.old) set.SetRunAt(KVTextParagraphRun(), start);
        for (KVTextParagraphRun& run : set.GetRuns()) run.GetUserData()->SetValue("old", "yes");

        KVTextParagraphRun* run = mManager.InsertRunOf(Text().GetParagraphRange(c.offset));
        // The expected result comes from SetRunAt on the second manager, which holds equally
        // marked runs.
        set.SetRunAt(KVTextParagraphRun(), c.offset);
        ASSERT_NE(nullptr, run);
        EXPECT_EQ(set.GetRunAtOffset(c.offset)->GetRange(), run->GetRange());
        EXPECT_EQ("", run->GetUserData()->GetValue("old"));
        EXPECT_EQ(RangesOf(set), RangesOf(mManager));
        // Compares position by position, so the unmarked run must stand at the same index in both
        // lists.
        for (int i = 0; i < set.GetRunCount(); ++i)
            EXPECT_EQ(set.GetRuns()[i].GetUserData()->GetValue("old"),
                      mManager.GetRuns()[i].GetUserData()->GetValue("old"));
        set.GetRuns().clear();
    }
}

// One run added for a known paragraph, at the end or among the runs, leaves the runs as the same
// run inserted with the others' lists does, and is made once.
TEST_F(KVParagraphDataMgrTest, ARunAddedForAParagraphIsPutInAsRunsInsertedAtOnce) {
    // Paragraphs {0, 2}, {2, 4}, ... {18, 20}, {20, 21}.
    std::string content;
    for (int i = 0; i < 10; ++i) content += "p\r";
    content += "e";
    FolioTesting::InsertText(Text().GetEngineRef(), content);
    const struct {
        std::vector<int> old;
        int offset;
    } cases[] = {
        {{}, 0},      {{}, 20},   {{0, 2}, 4},  {{0, 2}, 20}, {{4, 14}, 8},
        {{4, 14}, 0}, {{18}, 20}, {{0, 20}, 6}, {{2}, 2},     {{0, 2, 4, 6, 8}, 10},
    };
    // The places cover an empty list, the front, the middle and the end. For the old run at 2 and
    // offset 2 the paragraph already has a run; there the test asks that both calls leave the same
    // ranges.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.old.size() << " runs, at " << c.offset);
        KVParagraphDataMgr<CountedRun> added(&Text());
        KVParagraphDataMgr<CountedRun> inserted(&Text());
        for (const int start : c.old) {
            added.SetRunAt(CountedRun(), start);
            inserted.SetRunAt(CountedRun(), start);
        }
        const Range paragraph = Text().GetParagraphRange(c.offset);
        const int madeBefore = CountedRun::Made();
        const CountedRun* run = added.AddRunOf(paragraph);
        // Counted before the second manager inserts its run, which draws an id as well.
        EXPECT_EQ(1, CountedRun::Made() - madeBefore);
        inserted.InsertRunsOf({paragraph});
        EXPECT_EQ(paragraph, run->GetRange());
        EXPECT_EQ(RangesOf(inserted), RangesOf(added));
    }
}

// Run indices were 16-bit: past 32,767 paragraphs they went negative.
TEST_F(KVParagraphDataMgrTest, WorksWithMoreParagraphsThanA16BitIndexHolds) {
    constexpr int kParagraphs = 40000;
    std::string content;
    for (int i = 0; i < kParagraphs; ++i) content += "p\r";
    FolioTesting::InsertText(Text().GetEngineRef(), content);
    // Paragraph i is {2i, 2i + 2}. The text ends with a break, so the empty paragraph after it
    // stays without a run.
    for (int i = 0; i < kParagraphs; ++i) mManager.SetRunAt(KVTextParagraphRun(), 2 * i);
    ASSERT_EQ(kParagraphs, mManager.GetRunCount());

    const KVPositionSpec last(2 * (kParagraphs - 1));
    EXPECT_EQ(kParagraphs - 1, mManager.GetRunIndexAt(last, Search::kFirstEndingAfter));
    EXPECT_EQ(kParagraphs - 1, mManager.GetRunIndexAt(last, Search::kLastStartingAtOrBefore));
    EXPECT_EQ(Range(2 * 35000, 2 * 35000 + 2), mManager.GetRunByIndex(35000, nullptr)->GetRange());

    // Removes the whole paragraph 35000, {70000, 70002}, and its run with it, leaving 39,999 runs.
    Delete({2 * 35000, 2 * 35001});
    EXPECT_EQ(kParagraphs - 1, mManager.GetRunCount());
    // Splits paragraph 33000 between its letter and its break, at 66001. The new empty paragraph
    // {66002, 66003} gets no run, so the run with index 33001 moves by one to {66003, 66005}.
    Insert("\r", 2 * 33000 + 1);
    EXPECT_EQ(Range(2 * 33001 + 1, 2 * 33002 + 1), mManager.GetRunByIndex(33001, nullptr)->GetRange());
    // The text is now 80000 - 2 + 1 = 79999 long. Its last character, at 79998, lies in the last
    // run {79997, 79999} with index 39998, one less than the run count.
    EXPECT_EQ(
        kParagraphs - 1,
        mManager.GetRunIndexAt(KVPositionSpec(Text().GetTextLength() - 1), Search::kFirstEndingAfter) + 1);
    ExpectRunsOnParagraphs();
}

}  // namespace
