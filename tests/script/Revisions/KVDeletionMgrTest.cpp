// The deleted-text runs: how they follow edits, their record, and their queries.

#include "script/Revisions/KVDeletionMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Revisions/KVRevisionIndexLookup.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVTestSupport.h"

namespace {

// {position, revision id} pairs, for readable comparisons.
using Pairs = std::vector<std::pair<int, int>>;

// Keeps the manager's own order, so a comparison with a literal list checks how runs at one
// position are ordered, not just which runs exist.
Pairs PairsOf(const KVDeletionMgr& manager) {
    Pairs pairs;
    for (const KVDeletionRun& run : manager.GetDeletionRuns())
        pairs.emplace_back(run.GetPosition(), run.GetRevisionID());
    return pairs;
}

// Hands the whole list over in one call instead of going through AddDeletionRun, which lets a test
// start from repeated pairs. The callers list their pairs by ascending position.
void Fill(KVDeletionMgr& manager, const Pairs& pairs) {
    KVDeletionMgr::Runs runs;
    for (const auto& [position, id] : pairs) runs.emplace_back(position, id);
    manager.SetDeletionRuns(runs);
}

// The stream is closed by its inner block before the memory block's data and length are read. The
// bytes are copied out, so the result outlives the block.
kvtest::Bytes RecordOf(KVDeletionMgr& manager) {
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteObject(manager);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(block.GetData());
    return kvtest::Bytes(bytes, bytes + block.GetLength());
}

// Takes the record with its leading length. An exception thrown by the read passes through to the
// caller, which the damaged-count test relies on.
void ReadRecord(const kvtest::Bytes& record, KVDeletionMgr& manager) {
    KVMemObject block(0, 256);
    {
        KVOStream out(block);
        out.WriteBytes(record.data(), static_cast<int>(record.size()));
    }
    KVIStream in(block);
    in.ReadObject(manager);
}

// ---- Following edits ---------------------------------------------------------------------

struct ShiftCase {
    const char* label;
    // Where the edit happens, not where the run stands; the run is at 10 in each case.
    int position;
    // Positive for inserted characters, negative for characters deleted from the position onwards:
    // position 8 with -5 removes 8 up to, not including, 13.
    int delta;
    Pairs after;
};

class KVDeletionMgrShiftTest : public ::testing::TestWithParam<ShiftCase> {};

// One run at 10, edited around.
TEST_P(KVDeletionMgrShiftTest, RunsFollowTheEdit) {
    const ShiftCase& c = GetParam();
    KVDeletionMgr manager;
    Fill(manager, {{10, 1}});
    // The change in length comes first and the position second, the reverse of the fields' order
    // in ShiftCase.
    manager.AdjustPositions(c.delta, c.position);
    EXPECT_EQ(PairsOf(manager), c.after);
}

// Only a run strictly after the edit moves. An insertion at 10 leaves the run at 10, while one at
// 5 takes it to 13. Deleting 7 to 10 ends just at the run, which moves by the full 3 to 7.
// Deleting 8 to 13 covers it, so it lands on 8 and not on 10 - 5 = 5.
const ShiftCase kShiftCases[] = {
    {"InsertBefore", 5, 3, {{13, 1}}},         {"InsertAt", 10, 3, {{10, 1}}},
    {"InsertAfter", 12, 3, {{10, 1}}},         {"DeleteBefore", 2, -3, {{7, 1}}},
    {"DeleteEndingAtTheRun", 7, -3, {{7, 1}}}, {"DeleteOver", 8, -5, {{8, 1}}},
    {"DeleteFromTheRun", 10, -4, {{10, 1}}},   {"DeleteAfter", 11, -4, {{10, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KVDeletionMgrShiftTest, ::testing::ValuesIn(kShiftCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(KVDeletionMgrTest, RunsInsideDeletedTextCollapseOntoItsStart) {
    KVDeletionMgr manager;
    Fill(manager, {{10, 1}, {12, 2}, {16, 3}, {20, 4}});
    // Removes 10 up to 16. The run at 12 lies inside and falls to 10; the one at 16 stands at the
    // end and moves to 16 - 6 = 10; 20 becomes 14. The three runs now at 10 stay separate and keep
    // their order.
    manager.AdjustPositions(-6, 10);
    EXPECT_EQ(PairsOf(manager), (Pairs{{10, 1}, {10, 2}, {10, 3}, {14, 4}}));
}

TEST(KVDeletionMgrTest, ADeletionIsRecordedOncePerRevisionAndPosition) {
    KVDeletionMgr manager;
    manager.AddDeletionRun(3, 10);
    // The same revision at the same position adds nothing; a different revision at 10, as two
    // calls further down, gets a run of its own.
    manager.AddDeletionRun(3, 10);
    manager.AddDeletionRun(2, 4);
    manager.AddDeletionRun(4, 10);
    // A new run goes before the others at its position.
    EXPECT_EQ(PairsOf(manager), (Pairs{{4, 2}, {10, 4}, {10, 3}}));
}

// ---- Removing and asking -----------------------------------------------------------------

struct RemoveCase {
    const char* label;
    std::int32_t revision;
    // Half open: a run standing at the end is not removed.
    KVGenericRange<int> range;
    // The expected return value, true when at least one run was taken out.
    bool removed;
    Pairs after;
};

class KVDeletionMgrRemoveTest : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(KVDeletionMgrRemoveTest, RemovesTheRunsOfTheRevisionInTheRange) {
    const RemoveCase& c = GetParam();
    KVDeletionMgr manager;
    Fill(manager, {{10, 1}, {15, 2}, {20, 1}});
    EXPECT_EQ(manager.RemoveRunsInRange(c.revision, c.range), c.removed);
    EXPECT_EQ(PairsOf(manager), c.after);
}

// With {10, 20} the run of revision 1 at 10 goes and its run at 20 stays, as 20 is the excluded
// end. Starting at 11 leaves nothing of revision 1 inside, so the call returns false and the list
// is unchanged.
const RemoveCase kRemoveCases[] = {
    {"OneRevision", 1, {10, 20}, true, {{15, 2}, {20, 1}}},
    {"AnyRevision", KVDeletionMgr::kAnyRevision, {10, 20}, true, {{20, 1}}},
    {"TheEndIsLeftOut", 1, {11, 20}, false, {{10, 1}, {15, 2}, {20, 1}}},
    {"AnUnknownRevision", 3, {0, 100}, false, {{10, 1}, {15, 2}, {20, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Cases, KVDeletionMgrRemoveTest, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Revision ids to list positions.
class FakeRevisions : public KVRevisionIndexLookup {
public:
    explicit FakeRevisions(std::map<std::int32_t, int> indices) : mIndices(std::move(indices)) {}
    // An id that is not in the map gives -1, which keeps it apart from index 0, the first set.
    int GetRevisionIndex(std::int32_t revisionID) const override {
        const auto found = mIndices.find(revisionID);
        return found == mIndices.end() ? -1 : found->second;
    }

private:
    std::map<std::int32_t, int> mIndices;
};

TEST(KVDeletionMgrTest, TheHighestIndexIsTheLatestSetsAmongTheRunsInTheRange) {
    KVDeletionMgr manager;
    Fill(manager, {{10, 2}, {12, 7}, {20, 9}});
    // Set 7 stands before set 2 in the list; 9 is no set's id.
    const FakeRevisions revisions({{7, 0}, {2, 1}});
    // The result is a list index, not an id. Runs 2 and 7 are in range with indices 1 and 0, so 1
    // wins although 7 is the larger id. From 11 on only set 7 is left, giving 0; the run of id 9
    // alone gives -1, the same as no run at all.
    EXPECT_EQ(manager.GetHighestRevisionIndex(revisions, {10, 20}), 1);
    EXPECT_EQ(manager.GetHighestRevisionIndex(revisions, {11, 20}), 0);
    EXPECT_EQ(manager.GetHighestRevisionIndex(revisions, {20, 21}), -1);
    EXPECT_EQ(manager.GetHighestRevisionIndex(revisions, {0, 5}), -1);
}

// The id query counts a run at the range's end; the run test asks for a caret's own position.
TEST(KVDeletionMgrTest, TheLatestIdIncludesTheEndAndRunsAreFoundByRevision) {
    KVDeletionMgr manager;
    Fill(manager, {{10, 2}, {12, 7}, {20, 9}, {20, 2}});
    const FakeRevisions revisions({{7, 0}, {2, 1}});
    struct Case {
        KVGenericRange<int> range;
        std::int32_t latest;
    };
    // Over 10 to 20 the ids 2, 7, 9 and 2 are met, and 2 is the latest by list index. An empty
    // range such as {12, 12} still finds the run standing there, and a reversed one, {15, 10},
    // finds nothing.
    for (const Case& c : {Case{{10, 20}, 2}, Case{{11, 19}, 7}, Case{{12, 12}, 7}, Case{{13, 19}, -1},
                          Case{{20, 20}, 2}, Case{{21, 30}, -1}, Case{{15, 10}, -1}})
        EXPECT_EQ(manager.GetHighestRevisionID(revisions, c.range), c.latest)
            << c.range.start << "-" << c.range.end;
    EXPECT_TRUE(manager.FindRun(7, {12, 12}));
    // The end is left out when the range has a length, so {10, 12} misses the run at 12, though
    // the empty range {12, 12} finds it.
    EXPECT_FALSE(manager.FindRun(7, {10, 12}));
    EXPECT_TRUE(manager.FindRun(2, {11, 21}));
    EXPECT_FALSE(manager.FindRun(9, {0, 20}));
    EXPECT_TRUE(manager.FindRun(KVDeletionMgr::kAnyRevision, {20, 20}));
}

// Following edits keeps the runs in order without sorting them again: after any sequence of
// insertions and deletions the runs equal those of a fresh computation that moves every run and
// sorts.
TEST(KVDeletionMgrTest, FollowingEditsEqualsMovingEveryRunAndSorting) {
    // The fixed seed gives the same sequence on every run, so the round and step in a failure
    // message can be reproduced.
    std::mt19937 random(61);
    for (int round = 0; round < 50; ++round) {
        KVDeletionMgr manager;
        Pairs expected;
        for (int step = 0; step < 40; ++step) {
            const int position = static_cast<int>(random() % 200);
            if (random() % 3 == 0) {
                const int id = static_cast<int>(random() % 4) + 1;
                manager.AddDeletionRun(id, position);
                // The model refuses a pair only at the moment it is added. Two runs of one
                // revision that a deletion later brings to the same position both stay in it, so
                // the manager must not merge them either.
                const bool present =
                    std::find(expected.begin(), expected.end(), std::pair{position, id}) != expected.end();
                if (!present) expected.emplace_back(position, id);
            } else {
                // Gives -10 to 10, zero included. The cast comes before the subtraction because
                // the generator's values are unsigned and would wrap below zero.
                const int delta = static_cast<int>(random() % 21) - 10;
                manager.AdjustPositions(delta, position);
                for (auto& [at, id] : expected) {
                    if (at <= position) continue;
                    // For position 10 and delta -6 the deleted text ends at 16: a run at 12 falls
                    // to 10, one at 16 moves to 10, one at 20 to 14.
                    at = (delta < 0 && at < position - delta) ? position : at + delta;
                }
            }
            Pairs sorted = expected;
            std::stable_sort(sorted.begin(), sorted.end());
            // Both sides are sorted by position and id because the model does not track the
            // manager's order within one position. This compares content only; the order by
            // position is checked below on the unsorted list.
            Pairs actual = PairsOf(manager);
            std::stable_sort(actual.begin(), actual.end());
            ASSERT_EQ(actual, sorted) << "round " << round << " step " << step;
            const Pairs runs = PairsOf(manager);
            ASSERT_TRUE(std::is_sorted(runs.begin(), runs.end(),
                                       [](const auto& a, const auto& b) { return a.first < b.first; }));
        }
    }
}

// ---- Record ------------------------------------------------------------------------------

TEST(KVDeletionMgrTest, WritesTheRunsWithoutRepeatsAsAKeyedVector) {
    KVDeletionMgr manager;
    Fill(manager, {{10, 3}, {10, 3}, {12, 3}});
    // The length 0x1c is 28: 4 bytes for the count and twice 4 + 8 for the entries, whose own
    // length of 8 covers position and id. Three runs were given, but the repeated {10, 3} is
    // written once.
    const std::string expected =
        "0000001c"                     // record length
        "00000002"                     // run count
        "00000008 0000000a 00000003"   // {10, 3}
        "00000008 0000000c 00000003";  // {12, 3}
    const kvtest::Bytes record = RecordOf(manager);
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(expected)), kvtest::ToHex(record));

    KVDeletionMgr read;
    ReadRecord(record, read);
    EXPECT_EQ(PairsOf(read), (Pairs{{10, 3}, {12, 3}}));
}

TEST(KVDeletionMgrTest, ReadingSortsTheRunsByPosition) {
    KVDeletionMgr read;
    // The entry for position 12 stands before the one for position 4, an order the manager must
    // not take over.
    ReadRecord(kvtest::HexBytes("0000001c 00000002 00000008 0000000c 00000001 00000008 00000004 00000002"),
               read);
    EXPECT_EQ(PairsOf(read), (Pairs{{4, 2}, {12, 1}}));
}

TEST(KVDeletionMgrTest, ADamagedCountIsRefusedAndKeepsTheRuns) {
    KVDeletionMgr manager;
    Fill(manager, {{5, 1}});
    // The length of 16 holds the count and one entry, while the count claims 0x10000, or 65536,
    // entries.
    const kvtest::Bytes damaged = kvtest::HexBytes("00000010 00010000 00000008 0000000a 00000003");
    try {
        ReadRecord(damaged, manager);
        FAIL() << "a count beyond the record was accepted";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
    // The refused read must leave the earlier list whole, neither emptied nor partly replaced.
    EXPECT_EQ(PairsOf(manager), (Pairs{{5, 1}}));
}

// ---- The script's manager ----------------------------------------------------------------

using ScriptTesting::SCScriptFixture;

class KVDeletionMgrScriptTest : public SCScriptFixture {};

TEST_F(KVDeletionMgrScriptTest, TheScriptsRunsFollowTheEditsOfItsText) {
    std::unique_ptr<KVScript> script = MakeScript();
    KVSPText& text = *script->GetText();
    EXPECT_TRUE(script->GetDeletionMgr().GetDeletionRuns().empty());
    // Text and script must share one manager; otherwise the text's edits would not reach the runs
    // the script hands out.
    ASSERT_EQ(text.GetDeletionMgr(), &script->GetDeletionMgr());
    text.SetText(KVString("Hello world"), KVRangeSpec(0, text.GetTextLength()));
    // Position 6 is the "w" of "world".
    script->GetDeletionMgr().AddDeletionRun(1, 6);

    // Four characters go in at 0, so the run moves from 6 to 10. Deleting 2 to 4 then takes it to
    // 8, and deleting 5 to 12 covers it, so it ends at 5.
    text.SetText(KVString("Oh, "), KVRangeSpec(0, 0));
    EXPECT_EQ(PairsOf(script->GetDeletionMgr()), (Pairs{{10, 1}}));
    text.DeleteText(KVRangeSpec(2, 4));
    EXPECT_EQ(PairsOf(script->GetDeletionMgr()), (Pairs{{8, 1}}));
    text.DeleteText(KVRangeSpec(5, 12));
    EXPECT_EQ(PairsOf(script->GetDeletionMgr()), (Pairs{{5, 1}}));
}

}  // namespace
