/*
 * Checks that a paragraph run list follows the edits of its text, survives a write and a read, and
 * keeps its data when a run is inserted ahead of it. The fixture owns a text that hands out its
 * own run manager; each editing case fills that text, places numbered runs and compares them after
 * one edit. The scene number serves as a run's identity, because its range is what an edit
 * changes. The stream tests turn a manager into bytes, or build the bytes by hand, and read them
 * into a manager that may already hold runs.
 */
#include "script/Paragraphs/KVSPParagraphDataMgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/script/Paragraphs/SCRunBytes.h"
#include "tests/script/support/SCRunStates.h"

namespace {

using Range = KVGenericRange<int>;
using ScriptTesting::BlockOf;
using ScriptTesting::RecordOf;
using ScriptTesting::SCBytes;
using ScriptTesting::StreamFormOf;

// A text whose paragraph data is a screenplay manager, as the screenplay text keeps it.
class RunsText : public KVFolioText {
public:
    // Text and manager refer to each other: the text hands out the manager below, and the manager
    // is given the text here.
    RunsText() { mManager.SetText(this); }
    // Unhooks the manager while the text is still whole. After this body the manager member is
    // destroyed first and the base text after it.
    ~RunsText() override { mManager.SetText(nullptr); }
    KVAbstractParagraphDataMgr* ProvideParagraphDataMgr() override { return &mManager; }
    KVSPParagraphDataMgr& Manager() { return mManager; }

private:
    KVSPParagraphDataMgr mManager;
};

// A run of the range carrying the scene number.
KVSPParagraphRun NumberedRun(Range range, const std::string& number) {
    KVSPParagraphRun run;
    run.SetRange(range);
    run.SetSceneNumber(number);
    return run;
}

using RunState = ScriptTesting::SCRunState;
using ScriptTesting::StatesOf;

kvtest::Bytes Written(KVSPParagraphDataMgr& manager) {
    return RecordOf(manager);
}

// Lets an exception from the read pass through to the caller, which the test of damaged records
// depends on. The block is declared before the stream, so it outlives the stream that reads from
// it.
void ReadInto(KVSPParagraphDataMgr& manager, const kvtest::Bytes& bytes) {
    KVMemObject block = BlockOf(bytes);
    KVIStream stream(block);
    stream.ReadObject(manager);
}

class KVSPParagraphDataMgrTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<RunsText>();
    }
    // The text goes before the base fixture is torn down, the reverse of the order in SetUp.
    void TearDown() override {
        mText.reset();
        FTTextFixture::TearDown();
    }
    KVSPParagraphDataMgr& Manager() { return mText->Manager(); }
    // The text holds `content`, with a run numbered "1", "2"... on each paragraph at the offsets.
    void SetUpText(const std::string& content, const std::vector<int>& runStarts) {
        // The order matters: the runs of the previous case go first, so neither the removal nor
        // the insertion has old runs to adjust, and new runs are placed once the paragraphs they
        // belong to exist.
        Manager().GetRuns().clear();
        mText->RemoveRange(KVRangeSpec(0, mText->GetTextLength()));
        mText->InsertTextAt(KVString(content), KVRangeSpec(0));
        int number = 1;
        // The run is passed with an empty range and takes that of the paragraph at the offset: on
        // "one\rtwo\rthree" the offsets 0 and 4 give {0, 4} and {4, 8}. Numbers follow the order
        // of the offsets.
        for (const int start : runStarts)
            Manager().SetRunAt(NumberedRun({}, std::to_string(number++)), start);
    }

    std::unique_ptr<RunsText> mText;
};

}  // namespace

// The engine tells the text of each edit; the runs follow without anyone calling the manager.
TEST_F(KVSPParagraphDataMgrTest, RunsFollowTheEditsOfTheText) {
    struct Case {
        const char* name;
        const char* content;
        std::vector<int> runStarts;
        std::function<void(KVFolioText&)> edit;
        std::vector<RunState> runs;
    };
    // Paragraphs {0, 4}, {4, 8}, {8, 13}.
    constexpr const char* kThree = "one\rtwo\rthree";
    // Ranges are half open and include the paragraph's break. Deleting 2 to 6 leaves "ono\rthree":
    // the run where the deletion starts stays as {0, 4}, the run of the paragraph it ends in goes,
    // and the third moves back by 4. A Return at 1 leaves the number on the first half, {0, 2},
    // and the second half, {2, 5}, has no run. Typing at the end of the text extends a run that
    // ends there, even an empty one at {4, 4}, but not one that ends earlier at 8.
    const Case cases[] = {
        {"insert inside",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.InsertTextAt(KVString("xx"), KVRangeSpec(5)); },
         {{{0, 4}, "1"}, {{4, 10}, "2"}, {{10, 15}, "3"}}},
        {"insert at the end",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.InsertTextAt(KVString("!"), KVRangeSpec(13)); },
         {{{0, 4}, "1"}, {{4, 8}, "2"}, {{8, 14}, "3"}}},
        {"insert at the end after the last run",
         kThree,
         {0, 4},
         [](KVFolioText& t) { t.InsertTextAt(KVString("!"), KVRangeSpec(13)); },
         {{{0, 4}, "1"}, {{4, 8}, "2"}}},
        {"type into an empty last paragraph",
         "one\r",
         {0, 4},
         [](KVFolioText& t) { t.InsertTextAt(KVString("x"), KVRangeSpec(4)); },
         {{{0, 4}, "1"}, {{4, 5}, "2"}}},
        {"delete spanning runs",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.RemoveRange(KVRangeSpec(2, 6)); },
         {{{0, 4}, "1"}, {{4, 9}, "3"}}},
        {"join two paragraphs",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.RemoveRange(KVRangeSpec(3, 4)); },
         {{{0, 7}, "1"}, {{7, 12}, "3"}}},
        {"Return splits a paragraph",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.InsertTextAt(KVString("\r"), KVRangeSpec(1)); },
         {{{0, 2}, "1"}, {{5, 9}, "2"}, {{9, 14}, "3"}}},
        {"delete a whole paragraph",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.RemoveRange(KVRangeSpec(4, 8)); },
         {{{0, 4}, "1"}, {{4, 9}, "3"}}},
        {"delete the last paragraphs",
         kThree,
         {0, 4, 8},
         [](KVFolioText& t) { t.RemoveRange(KVRangeSpec(3, 13)); },
         {{{0, 3}, "1"}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SetUpText(test.content, test.runStarts);
        // Stops here if an offset got no run of its own, so a faulty setup is not mistaken for a
        // wrong result of the edit.
        ASSERT_EQ(static_cast<int>(test.runStarts.size()), Manager().GetRunCount());
        test.edit(*mText);
        EXPECT_EQ(test.runs, StatesOf(Manager()));
    }
}

TEST_F(KVSPParagraphDataMgrTest, SavingLeavesOutEmptyRunsAndKeepsTheLiveOnes) {
    KVSPParagraphDataMgr& manager = Manager();
    // A run with no scene number that still has to be written, since it has a range and an
    // alternate id.
    KVSPParagraphRun alternates;
    alternates.SetRange({30, 40});
    alternates.AddAltID(4);
    manager.GetRuns() = {KVSPParagraphRun(), KVSPParagraphRun(), NumberedRun({5, 9}, "2"),
                         KVSPParagraphRun(), alternates,         NumberedRun({40, 50}, "7")};
    const kvtest::Bytes bytes = Written(manager);
    // Writing skips the empty runs in the output and does not remove them from the list in memory.
    EXPECT_EQ(6, manager.GetRunCount());

    KVSPParagraphDataMgr back;
    ReadInto(back, bytes);
    ASSERT_EQ(3, back.GetRunCount());
    EXPECT_EQ((std::vector<RunState>{{{5, 9}, "2"}, {{30, 40}, ""}, {{40, 50}, "7"}}), StatesOf(back));
    // The alternate ids live in the side data's alternates store, not in the run's record.
    EXPECT_TRUE(back.GetRuns()[1].GetAltIDs().empty());
}

// One nested record: the run count, then each run's own record.
TEST_F(KVSPParagraphDataMgrTest, WritesTheRunCountThenEachRunsRecord) {
    KVSPParagraphDataMgr& manager = Manager();
    manager.GetRuns() = {KVSPParagraphRun(), KVSPParagraphRun()};
    // Both runs are empty, so the body is just a count of 0. That count takes four bytes, which is
    // the length written in front of it.
    EXPECT_EQ(kvtest::ToHex(SCBytes().Int32(4).Int32(0).Get()), kvtest::ToHex(StreamFormOf(manager)));

    KVSPParagraphRun run = NumberedRun({0, 4}, "1");
    manager.GetRuns() = {run};
    const kvtest::Bytes runRecord = RecordOf(run);
    const SCBytes body = SCBytes().Int32(1).Append(runRecord);
    // The leading length covers the four bytes of the count plus the run's record, but not itself.
    EXPECT_EQ(kvtest::ToHex(SCBytes().Int32(body.GetSize()).Append(body.Get()).Get()),
              kvtest::ToHex(StreamFormOf(manager)));
}

TEST_F(KVSPParagraphDataMgrTest, ReadingReplacesTheRunsInTheirOrder) {
    KVSPParagraphDataMgr source;
    source.GetRuns() = {NumberedRun({0, 4}, "1"), NumberedRun({4, 8}, "2A"), NumberedRun({20, 25}, "3")};
    source.GetRuns()[1].SetTitle("Inside");
    const kvtest::Bytes bytes = Written(source);

    KVSPParagraphDataMgr& target = Manager();
    // The target starts with two runs of its own, so a read that appended to them or merged with
    // them would show in the comparison.
    target.GetRuns() = {NumberedRun({1, 2}, "old"), NumberedRun({2, 3}, "older")};
    ReadInto(target, bytes);
    EXPECT_EQ(StatesOf(source), StatesOf(target));
    EXPECT_EQ("Inside", target.GetRuns()[1].GetTitle());
}

TEST_F(KVSPParagraphDataMgrTest, ADamagedRecordFailsAndKeepsTheRuns) {
    struct Case {
        const char* name;
        kvtest::Bytes bytes;
    };
    KVSPParagraphRun run = NumberedRun({0, 4}, "1");
    const kvtest::Bytes runRecord = RecordOf(run);
    // Puts the correct length in front of the body, so that the run count inside is the one thing
    // wrong with a record.
    const auto framed = [](const SCBytes& body) {
        return SCBytes().Int32(body.GetSize()).Append(body.Get()).Get();
    };
    // The last case announces three runs but holds the record of one, so the failure comes after a
    // run has been read.
    const Case cases[] = {
        {"huge run count", framed(SCBytes().Int32(0x7FFFFFFF))},
        {"negative run count", framed(SCBytes().Int32(-5))},
        {"count past the runs", framed(SCBytes().Int32(3).Append(runRecord))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        KVSPParagraphDataMgr& manager = Manager();
        manager.GetRuns() = {NumberedRun({0, 9}, "keep")};
        try {
            ReadInto(manager, test.bytes);
            ADD_FAILURE() << "no exception";
        } catch (const KVException& error) {
            EXPECT_EQ("Corrupted file", error.GetMessage());
        }
        // The old run must still be there after the failure, so a read may not touch the list
        // until the whole record has proved good.
        EXPECT_EQ((std::vector<RunState>{{{0, 9}, "keep"}}), StatesOf(manager));
    }
}

// The runs after an insertion are moved into their new places: each keeps all of its data, its
// user data the same collection, and the new run starts empty.
TEST_F(KVSPParagraphDataMgrTest, RunsAfterAnInsertedRunKeepTheirData) {
    // The first paragraph has no run, so an insertion at 0 shifts all three existing runs by one
    // place.
    SetUpText("one\rtwo\rthree\rfour", {4, 8, 14});
    // Addresses kept for comparing identity; the test does not read through them.
    std::vector<const KVUserDataCollection*> userData;
    for (KVSPParagraphRun& run : Manager().GetRuns()) {
        const std::string number = run.GetSceneNumber();
        run.SetSummaryText("summary " + number);
        // Values are derived from the scene number so that a mix-up between runs shows: run "2"
        // gets the alternates {2, 7} and the note 12.
        run.SetAltIDs({std::stoi(number), 7});
        run.AddScriptNoteID(10 + std::stoi(number));
        KVCastMemberList cast;
        cast.Add("cast " + number, KVAttributedString(), true);
        run.SetCastList(cast);
        userData.push_back(run.GetUserData().get());
    }
    KVAbstractParagraphRun* inserted = Manager().InsertRunAt(KVPositionSpec(0));
    ASSERT_NE(inserted, nullptr);
    // The inserted run comes back without a range for this paragraph, so the caller sets it
    // through the returned pointer, before anything else can change the list.
    inserted->SetRange({0, 4});
    const std::vector<KVSPParagraphRun>& runs = Manager().GetRuns();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].GetSceneNumber().empty());
    EXPECT_TRUE(runs[0].GetScriptNoteIDs().empty());
    // After the shift the run numbered i stands at index i, while its user data was noted at i -
    // 1. The cast name is expected in capitals because adding a member upper-cases it.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const std::string number = std::to_string(i);
        EXPECT_EQ(runs[i].GetSceneNumber(), number);
        EXPECT_EQ(runs[i].GetSummary().GetText(), "summary " + number);
        EXPECT_EQ(runs[i].GetAltIDs(), (std::vector<int>{static_cast<int>(i), 7}));
        EXPECT_EQ(runs[i].GetScriptNoteIDs(), std::vector<int>{10 + static_cast<int>(i)});
        ASSERT_EQ(runs[i].GetCastList().GetMembers().size(), 1u);
        EXPECT_EQ(runs[i].GetCastList().GetMembers()[0].name, "CAST " + number);
        EXPECT_EQ(runs[i].GetUserData().get(), userData[i - 1]);
    }
}
