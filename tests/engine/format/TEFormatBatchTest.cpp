/*
 * Applies one repeatable sequence of random style changes to two equal documents, one of them
 * under FormatBatch objects that open, nest and close along the way, and requires the same formats
 * in both after each change. The fixture keeps the documents and disposes of them, Restyle makes a
 * change, and Dump turns runs, records, use counts and the insertion style into text that can be
 * compared. The comparison also runs while batches are open, so a batch may not show in that state
 * even before it closes.
 */
#include "engine/format/TEFormatBatch.h"

#include "engine/document/TEDocumentOps.h"
#include "engine/edit/TEInsertText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/detail/TEFormats.h"
#include "tests/engine/support/TEFormatTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace TextEngine::Testing {
namespace {

constexpr std::int64_t kLength = 300;

class FormatBatchTest : public FormatFixture {
protected:
    // The documents were made from Globals(), so they go before the base fixture's own teardown.
    void TearDown() override {
        for (MemoryRef doc : mDocs) DisposeDocument(doc);
        FormatFixture::TearDown();
    }
    MemoryRef NewText() {
        MemoryRef doc = NewDocument(Globals(), kBorrowDefaultPort, nullptr, nullptr, nullptr, 0);
        mDocs.push_back(doc);
        const std::u16string text(kLength, u'a');
        InsertText(doc, text.data(), kLength, -1, kInsertBulk, 0, 0);
        return doc;
    }
    // The style runs and the style table as text: "offset:index" per run, then per record its
    // point size, small-capitals setting and companion, and its use count.
    static std::string Dump(MemoryRef document) {
        MemoryLock lock(document);
        const Document* doc = lock.As<Document>();
        std::string dump;
        {
            MemoryLock runs(doc->styleRuns);
            const FormatRun* list = runs.As<FormatRun>();
            for (std::int64_t i = 0; i < GetRecordCount(doc->styleRuns); ++i)
                dump += std::to_string(list[i].offset) + ":" + std::to_string(list[i].recordIndex) + " ";
        }
        dump += "|";
        MemoryLock styles(doc->styles);
        const StyleRecord* records = styles.As<StyleRecord>();
        for (std::int64_t i = 0; i < GetRecordCount(doc->styles); ++i) {
            const StyleRecord& r = records[i];
            // Sizes are 16.16 fixed point, so the shift prints whole points: 12 << 16 prints as
            // 12.
            dump += " " + std::to_string(r.pointSize >> 16) + "/" + std::to_string(r.Slot(kSlotSmallCaps)) +
                    "/" + std::to_string(r.smallCapsStyleIndex) + "x" + std::to_string(r.useCount);
        }
        return dump + " current " + std::to_string(doc->currentStyleIndex);
    }
    // Sets the point size (and the small-capitals slot) over the range.
    static void Restyle(MemoryRef doc, OffsetRange range, std::int64_t points, std::int16_t smallCaps) {
        StyleRecord style;
        style.pointSize = points << 16;
        style.SetSlot(kSlotSmallCaps, smallCaps);
        StyleRecord mask;
        // The mask starts at zero and gets all ones in two fields, so the default values in the
        // rest of style do not reach the text.
        FillStyle(&mask, 0);
        mask.pointSize = -1;
        mask.SetSlot(kSlotSmallCaps, -1);
        SetStyleInfo(doc, &range, &style, &mask, 0);
    }

private:
    std::vector<MemoryRef> mDocs;
};

TEST_F(FormatBatchTest, RandomStyleChangesInBatchesLeaveTheRunsAndRecordsOfChangesMadeAlone) {
    std::mt19937 random(6060);
    MemoryRef alone = NewText();
    MemoryRef batched = NewText();
    // Without an equal start, a later difference would say nothing about batching.
    ASSERT_EQ(Dump(alone), Dump(batched));
    std::vector<std::unique_ptr<FormatBatch>> batches;
    for (int step = 0; step < 1500; ++step) {
        // Batches open, nest and close among the changes.
        if (random() % 25 == 0) batches.push_back(std::make_unique<FormatBatch>(batched));
        // The batch opened last closes first. Batches left at the end close with this vector,
        // before TearDown disposes of their document.
        if (!batches.empty() && random() % 40 == 0) batches.pop_back();
        const auto start = static_cast<std::int64_t>(random() % kLength);
        // The range holds 1 to 40 characters and is never empty: start 290 with a remainder of 24
        // gives 315, cut to 300.
        const auto end =
            std::min<std::int64_t>(kLength, start + 1 + static_cast<std::int64_t>(random() % 40));
        // Many sizes, so that records are added, shared and dropped; now and then small capitals,
        // which brings companions.
        const auto points = static_cast<std::int64_t>(8 + random() % 30);
        const auto smallCaps = static_cast<std::int16_t>(random() % 10 == 0 ? -1 : 0);
        Restyle(alone, {start, end}, points, smallCaps);
        Restyle(batched, {start, end}, points, smallCaps);
        ASSERT_EQ(Dump(alone), Dump(batched)) << "step " << step;
    }
}

}  // namespace
}  // namespace TextEngine::Testing
