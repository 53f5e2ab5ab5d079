// The style lookup answers as the linear search of the table does (the lowest index of an equal
// record, -1 for none) while records are appended one by one and removed from the table's end or
// from inside it, over tables large enough that its index grows many times.

#include "engine/format/detail/TEStyleLookup.h"

#include "engine/core/TEGlobals.h"
#include "engine/format/detail/TEFormats.h"
#include "engine/format/detail/TERecordRemoval.h"
#include "tests/engine/support/TEEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace TextEngine::Testing {
namespace {

class StyleLookupTest : public EngineFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mTable = NewMemory(Globals()->memory, sizeof(StyleRecord), 0, 8, ClearMode::kClear);
    }
    void TearDown() override {
        DisposeMemoryIfAny(mTable);
        EngineFixture::TearDown();
    }

    // A style of one of a few sizes and tag numbers: equal records recur.
    static StyleRecord Style(std::uint32_t kind) {
        StyleRecord style;
        style.pointSize = static_cast<std::int64_t>(10 + kind % 3) << 16;
        style.SetSlot(kSlotTagNumber, static_cast<std::int16_t>(kind / 3));
        return style;
    }
    // A style of one of a few tag numbers (untagged among them) in many style sheets: the records
    // of one tag number differ only in a field a tagged record's key leaves out.
    static StyleRecord StyleSheetStyle(std::uint32_t kind) {
        StyleRecord style;
        style.styleSheetIndex = kind % 400;
        style.SetSlot(kSlotTagNumber, static_cast<std::int16_t>(kind / 400));
        return style;
    }
    std::int64_t Linear(const StyleRecord& style) {
        MemoryLock lock(mTable);
        const StyleRecord* records = lock.As<StyleRecord>();
        for (std::int64_t i = 0; i < GetRecordCount(mTable); ++i) {
            if (EqualStyles(records[i], style)) return i;
        }
        return -1;
    }
    void Append(StyleLookup& lookup, const StyleRecord& style) {
        *static_cast<StyleRecord*>(AppendRecords(mTable, 1, ClearMode::kKeep)) = style;
        UnlockMemory(mTable);
        lookup.Appended(mTable, GetRecordCount(mTable) - 1, &style);
    }
    void Remove(StyleLookup& lookup, std::vector<std::int64_t> removed) {
        const RecordRemoval removal(std::move(removed), GetRecordCount(mTable));
        removal.CompactTable(mTable);
        lookup.Removed(removal);
    }

    // Styles made of random kinds are looked up, appended and removed; every answer is checked.
    void FindAsTheLinearSearchThroughChanges(StyleRecord (*make)(std::uint32_t kind));

    MemoryRef mTable = nullptr;
};

TEST_P(StyleLookupTest, FindsWhatTheLinearSearchFindsThroughAppendsAndRemovals) {
    const struct {
        const char* name;
        StyleRecord (*make)(std::uint32_t kind);
    } shapes[] = {{"sizes and tags", &Style}, {"tags over many style sheets", &StyleSheetStyle}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.name);
        DisposeMemoryIfAny(mTable);
        mTable = NewMemory(Globals()->memory, sizeof(StyleRecord), 0, 8, ClearMode::kClear);
        FindAsTheLinearSearchThroughChanges(shape.make);
    }
}

void StyleLookupTest::FindAsTheLinearSearchThroughChanges(StyleRecord (*make)(std::uint32_t kind)) {
    std::mt19937 random(GetParam());
    StyleLookup lookup;
    // Kinds up to 1,200: most are new, some recur.
    const auto kind = [&] { return static_cast<std::uint32_t>(random() % 1200); };
    for (int step = 0; step < 3000; ++step) {
        const StyleRecord style = make(kind());
        const std::int64_t found = lookup.Find(mTable, style);
        ASSERT_EQ(found, Linear(style)) << "step " << step;
        const std::int64_t count = GetRecordCount(mTable);
        const std::uint32_t choice = random() % 20;
        if (choice == 0 && count > 4) {
            // The last few records go.
            const std::int64_t n = 1 + static_cast<std::int64_t>(random() % 4);
            std::vector<std::int64_t> removed;
            for (std::int64_t i = count - n; i < count; ++i) removed.push_back(i);
            Remove(lookup, removed);
        } else if (choice == 1 && count > 4) {
            // A record inside the table goes.
            Remove(lookup, {static_cast<std::int64_t>(random() % (count - 1))});
        } else if (found < 0 || choice == 2) {
            // Now and then a record equal to one of the table's is appended too.
            Append(lookup, style);
        }
    }
    EXPECT_GT(GetRecordCount(mTable), 200);
}

INSTANTIATE_TEST_SUITE_P(Seeds, StyleLookupTest, ::testing::Range<std::uint32_t>(1, 7));

}  // namespace
}  // namespace TextEngine::Testing
