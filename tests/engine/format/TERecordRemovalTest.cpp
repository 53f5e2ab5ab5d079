/*
 * Checks that removing a set of records from a table in one step leaves the same state as deleting
 * them one by one. Each random round builds two equal sets of table and runs; one goes through the
 * reference loop, the other through a RecordRemoval made from the ascending list of removed
 * indexes and the old record count. Table contents, run indexes, the merge result, companions, the
 * current index and the new count must then agree.
 */
#include "engine/format/detail/TERecordRemoval.h"

#include "engine/format/detail/TERuns.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace TextEngine::Testing {
namespace {

class RecordRemovalTest : public FormatFixture {
protected:
    // Tables and runs made by the helpers are owned here and released before the base class tears
    // down.
    void TearDown() override {
        for (MemoryRef ref : mRefs) DisposeMemory(ref);
        FormatFixture::TearDown();
    }
    MemoryRef Table(const std::vector<std::int64_t>& values) {
        MemoryRef ref = NewMemoryFromBytes(Memory(), values.data(), sizeof(std::int64_t),
                                           static_cast<std::int64_t>(values.size()));
        mRefs.push_back(ref);
        return ref;
    }
    // Run i starts at offset i, so starts rise without duplicates and only the record indexes
    // vary.
    MemoryRef Runs(const std::vector<std::uint16_t>& indexes) {
        std::vector<FormatRun> runs;
        for (std::size_t i = 0; i < indexes.size(); ++i)
            runs.push_back({static_cast<std::int64_t>(i), indexes[i], 0, 0});
        MemoryRef ref = NewMemoryFromBytes(Memory(), runs.data(), sizeof(FormatRun),
                                           static_cast<std::int64_t>(runs.size()));
        mRefs.push_back(ref);
        return ref;
    }
    static std::vector<std::int64_t> Values(MemoryRef table) {
        MemoryLock lock(table);
        const auto* values = lock.As<std::int64_t>();
        return {values, values + GetRecordCount(table)};
    }
    static std::vector<std::uint16_t> Indexes(MemoryRef runs) {
        MemoryLock lock(runs);
        const auto* list = lock.As<FormatRun>();
        std::vector<std::uint16_t> indexes;
        for (std::int64_t i = 0; i < GetRecordCount(runs); ++i) indexes.push_back(list[i].recordIndex);
        return indexes;
    }

private:
    std::vector<MemoryRef> mRefs;
};

// The one-at-a-time removal the plan stands for: from the last record, each deleted, the runs
// renumbered unless it was the last record, companions and the insertion style lowered.
struct OneByOne {
    bool merged = false;
    std::vector<std::int64_t> companions;
    std::int64_t current = 0;
};
OneByOne RemoveOneByOne(MemoryRef table, MemoryRef runs, const std::vector<std::int64_t>& removed,
                        std::vector<std::int64_t> companions, std::int64_t current) {
    OneByOne result{false, std::move(companions), current};
    // Going from the highest index down keeps the remaining ones valid. Deleting 2 before 5 would
    // move record 5 to 4. The list must therefore be in ascending order.
    for (auto r = removed.rbegin(); r != removed.rend(); ++r) {
        DeleteRecords(table, *r, 1);
        const std::int64_t newCount = GetRecordCount(table);
        // The call stands before the || so that it runs for every such record, even once a merge
        // has been reported.
        if (*r < newCount) result.merged = RenumberRuns(runs, *r, newCount) || result.merged;
        for (std::int64_t& companion : result.companions) {
            // A companion naming the removed record becomes 0, which the next test cannot lower
            // again. Removing 2 turns -1, 2, 5 into -1, 0, 4.
            if (companion == *r) companion = 0;
            if (companion > *r) --companion;
        }
        // Unlike a companion, a current index equal to the removed one keeps its number.
        if (result.current > *r) --result.current;
    }
    return result;
}

TEST_F(RecordRemovalTest, OneStepLeavesWhatRemovingOneByOneLeaves) {
    std::mt19937 random(60);
    for (int round = 0; round < 400; ++round) {
        const auto count = static_cast<std::int64_t>(random() % 40 + 2);
        std::vector<std::int64_t> values(static_cast<std::size_t>(count));
        // Multiples of 7 give each record a distinct value, so a record kept by mistake or out of
        // place shows.
        for (std::int64_t i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = i * 7;
        std::vector<std::int64_t> removed;
        // Some rounds remove a block at the end, which renumbers no run.
        const unsigned odds = round % 3 == 0 ? 2 : 4;
        // In every fifth round all indexes above count / 2 go as well: with 10 records, 6 to 9.
        for (std::int64_t i = 0; i < count; ++i)
            if (random() % odds == 0 || (round % 5 == 0 && i > count / 2)) removed.push_back(i);
        // If every record was chosen, the first is spared so that the table never becomes empty.
        if (static_cast<std::int64_t>(removed.size()) >= count) removed.erase(removed.begin());
        // Runs mostly name kept records, some a removed one, one past the table or none.
        std::vector<std::uint16_t> indexes;
        for (int i = 0; i < 30; ++i) {
            const unsigned pick = random() % 20;
            indexes.push_back(pick == 0   ? kNoRecord
                              : pick == 1 ? static_cast<std::uint16_t>(count + random() % 3)
                                          : static_cast<std::uint16_t>(random() % count));
        }
        std::vector<std::int64_t> companions;
        // Companions range from -1 to count, which takes in one value below and one above the
        // valid indexes.
        for (int i = 0; i < 10; ++i)
            companions.push_back(static_cast<std::int64_t>(random() % (count + 2)) - 1);
        const std::int64_t current = static_cast<std::int64_t>(random() % count);

        MemoryRef referenceTable = Table(values);
        MemoryRef referenceRuns = Runs(indexes);
        const OneByOne reference =
            RemoveOneByOne(referenceTable, referenceRuns, removed, companions, current);

        // The second pair is built from the same values because the reference pair was changed in
        // place.
        MemoryRef table = Table(values);
        MemoryRef runs = Runs(indexes);
        // The plan takes the count from before the removal; the table, runs and companions are
        // then all adjusted from this one object.
        const RecordRemoval removal(removed, count);
        removal.CompactTable(table);
        const bool merged = removal.RenumberRuns(runs);
        std::vector<std::int64_t> lowered;
        for (std::int64_t companion : companions) lowered.push_back(removal.LoweredCompanion(companion));

        EXPECT_EQ(Values(referenceTable), Values(table)) << "round " << round;
        EXPECT_EQ(Indexes(referenceRuns), Indexes(runs)) << "round " << round;
        EXPECT_EQ(reference.merged, merged) << "round " << round;
        EXPECT_EQ(reference.companions, lowered) << "round " << round;
        EXPECT_EQ(reference.current, removal.Lowered(current)) << "round " << round;
        EXPECT_EQ(GetRecordCount(referenceTable), removal.NewCount());
    }
}

}  // namespace
}  // namespace TextEngine::Testing
