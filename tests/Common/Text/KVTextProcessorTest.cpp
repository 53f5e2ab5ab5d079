// The idle text processor: dirty ranges that follow edits, the chunked and visible-first
// processing, and the registry that the text's change hooks go through.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextProcessor.h"
#include "Common/Text/KVTextProcessorRegistry.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

using Range = KVGenericRange<int>;
using Ranges = std::vector<Range>;
using Priority = KVTextProcessor::Priority;
using Registration = KVTextProcessor::Registration;

// Records the ranges it is given; a test may add what ProcessText does to each.
class RecordingProcessor : public KVTextProcessor {
public:
    using Step = std::function<void(Range*, std::vector<Range>&)>;

    explicit RecordingProcessor(KVTextInterface& text, Registration registration = Registration::kRegistered)
        : KVTextProcessor(text, registration) {}

    void ProcessText(Range* range, std::vector<Range>& redo) override {
        EXPECT_TRUE(IsProcessing());
        processed.push_back(*range);
        if (step) step(range, redo);
    }

    Ranges processed;
    Step step;
};

Ranges RangesOf(const KVRangeRegion& region) {
    return region.GetRanges();
}

std::u16string LongText(int length) {
    return std::u16string(static_cast<std::size_t>(length), u'a');
}

class KVTextProcessorTest : public ::testing::Test {
protected:
    KVFakeTextInterface text{LongText(2000)};
    RecordingProcessor processor{text};

    void SetUp() override {
        text.SetVisible({0, 2000});
        processor.SetEnabled(true);
    }
};

TEST(KVTextProcessorNewTest, DoesNothingUntilEnabled) {
    KVFakeTextInterface text(LongText(100));
    text.SetVisible({0, 100});
    RecordingProcessor processor(text);
    EXPECT_FALSE(processor.IsEnabled());
    EXPECT_TRUE(processor.IsVisibleOnly());
    EXPECT_EQ(600, processor.GetChunkSize());
    processor.AddRange({0, 50}, Priority::kNormal);
    EXPECT_FALSE(processor.IsReady());
    processor.Perform();
    EXPECT_TRUE(processor.processed.empty());
    processor.SetEnabled(true);
    EXPECT_TRUE(processor.IsReady());
    processor.Perform();
    EXPECT_EQ((Ranges{{0, 50}}), processor.processed);
    EXPECT_FALSE(processor.IsReady());
}

// Broad: more dirty characters than one pass takes and more than an eighth of the text.
TEST_F(KVTextProcessorTest, PendingWorkIsBroadBeyondAPassAndAnEighthOfTheText) {
    struct Case {
        Ranges normal;
        Ranges priority;
        bool broad;
    };
    const std::vector<Case> cases{
        {{}, {}, false},         {{{0, 250}}, {}, false},
        {{{0, 601}}, {}, true},  {{{0, 300}}, {{1000, 1301}}, true},
        {{{0, 600}}, {}, false},
    };
    for (const Case& c : cases) {
        processor.ForgetPendingWork();
        for (const Range& range : c.normal) processor.AddRange(range, Priority::kNormal);
        for (const Range& range : c.priority) processor.AddRange(range, Priority::kPriority);
        EXPECT_EQ(c.broad, processor.IsPendingWorkBroad()) << c.normal.size() << " " << c.priority.size();
    }
    // A small text: one pass takes it all, whatever share of it is dirty.
    KVFakeTextInterface small(LongText(100));
    RecordingProcessor smallProcessor(small);
    smallProcessor.AddRange({0, 100}, Priority::kNormal);
    EXPECT_FALSE(smallProcessor.IsPendingWorkBroad());
}

TEST_F(KVTextProcessorTest, ForgettingThePendingWorkEmptiesBothSets) {
    processor.AddRange({0, 50}, Priority::kNormal);
    processor.AddRange({100, 150}, Priority::kPriority);
    processor.ForgetPendingWork();
    EXPECT_TRUE(processor.GetNormalRegion().empty());
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_FALSE(processor.IsReady());
}

TEST_F(KVTextProcessorTest, EditsBecomePriorityWorkTwoCharactersWider) {
    struct Case {
        int offset;
        int delta;
        Range expected;
    };
    const std::vector<Case> cases = {
        {100, 1, {98, 103}},  // a character typed at 100
        {50, -10, {48, 52}},  // ten characters deleted at 50
        {0, 3, {0, 5}},       // clipped to the start of the document
        {1, -1, {0, 3}},
    };
    for (const Case& c : cases) {
        KVFakeTextInterface edited(LongText(1000));
        RecordingProcessor fresh(edited, Registration::kUnregistered);
        if (c.delta > 0) {
            edited.SetText(KVRangeSpec(c.offset), KVString(std::string(c.delta, 'b')));
        } else {
            edited.DeleteText(KVRangeSpec(c.offset, c.offset - c.delta));
        }
        fresh.TextChanged(c.offset, c.delta);
        EXPECT_EQ((Ranges{c.expected}), RangesOf(fresh.GetPriorityRegion())) << c.offset << " " << c.delta;
        EXPECT_TRUE(fresh.GetNormalRegion().empty());
    }
}

TEST_F(KVTextProcessorTest, EditsAtTheDocumentEndAreClippedToIt) {
    text.DeleteText(KVRangeSpec(1990, 2000));
    EXPECT_EQ((Ranges{{1988, 1990}}), RangesOf(processor.GetPriorityRegion()));
}

TEST_F(KVTextProcessorTest, EditsShiftTheDirtyRanges) {
    processor.AddRange({500, 600}, Priority::kNormal);
    processor.AddRange({900, 950}, Priority::kPriority);
    text.SetText(KVRangeSpec(100), KVString("xyz"));
    EXPECT_EQ((Ranges{{503, 603}}), RangesOf(processor.GetNormalRegion()));
    EXPECT_EQ((Ranges{{98, 105}, {903, 953}}), RangesOf(processor.GetPriorityRegion()));
    text.DeleteText(KVRangeSpec(503, 553));
    EXPECT_EQ((Ranges{{503, 553}}), RangesOf(processor.GetNormalRegion()));
    EXPECT_EQ((Ranges{{98, 105}, {501, 505}, {853, 903}}), RangesOf(processor.GetPriorityRegion()));
}

TEST_F(KVTextProcessorTest, BudgetIsSpentInOrderAndTheRestStaysPending) {
    processor.AddRange({0, 400}, Priority::kNormal);
    processor.AddRange({1000, 1500}, Priority::kNormal);
    processor.Perform();
    EXPECT_EQ((Ranges{{0, 400}, {1000, 1200}}), processor.processed);
    EXPECT_EQ((Ranges{{1200, 1500}}), RangesOf(processor.GetPendingRegion()));
    processor.Perform();
    EXPECT_EQ((Range{1200, 1500}), processor.processed.back());
    EXPECT_TRUE(processor.GetPendingRegion().empty());
    EXPECT_FALSE(processor.IsReady());
}

TEST_F(KVTextProcessorTest, PriorityWorkGoesFirst) {
    processor.AddRange({0, 100}, Priority::kNormal);
    processor.AddRange({700, 750}, Priority::kPriority);
    processor.Perform();
    EXPECT_EQ((Ranges{{700, 750}}), processor.processed);
    EXPECT_EQ((Ranges{{0, 100}}), RangesOf(processor.GetPendingRegion()));
    processor.Perform();
    EXPECT_EQ((Range{0, 100}), processor.processed.back());
}

TEST_F(KVTextProcessorTest, OnlyVisibleTextIsProcessed) {
    text.SetVisible({100, 300});
    processor.AddRange({0, 200}, Priority::kNormal);
    processor.AddRange({250, 400}, Priority::kNormal);
    processor.Perform();
    EXPECT_EQ((Ranges{{100, 200}, {250, 300}}), processor.processed);
    // The processed span is cleared as a whole; the parts out of view wait.
    EXPECT_EQ((Ranges{{0, 100}, {300, 400}}), RangesOf(processor.GetPendingRegion()));
    EXPECT_FALSE(processor.IsReady());

    processor.SetVisibleOnly(false);
    EXPECT_TRUE(processor.IsReady());
    processor.Perform();
    EXPECT_EQ((Range{300, 400}), processor.processed.back());
}

TEST_F(KVTextProcessorTest, PriorityWorkOutOfViewIsDemoted) {
    text.SetVisible({1500, 2000});
    processor.AddRange({0, 100}, Priority::kPriority);
    processor.AddRange({200, 300}, Priority::kNormal);
    EXPECT_FALSE(processor.IsReady());
    processor.Perform();
    EXPECT_TRUE(processor.processed.empty());
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_EQ((Ranges{{0, 100}, {200, 300}}), RangesOf(processor.GetNormalRegion()));
    EXPECT_FALSE(processor.IsReady());

    text.SetVisible({0, 500});
    EXPECT_TRUE(processor.IsReady());
}

TEST_F(KVTextProcessorTest, ProcessTextMayNarrowTheRangeItCovered) {
    processor.AddRange({0, 500}, Priority::kNormal);
    processor.step = [](Range* range, std::vector<Range>&) { range->end = range->start + 120; };
    processor.Perform();
    EXPECT_EQ((Ranges{{0, 500}}), processor.processed);
    EXPECT_EQ((Ranges{{120, 500}}), RangesOf(processor.GetPendingRegion()));
}

TEST_F(KVTextProcessorTest, RedoRangesArePendingAgain) {
    processor.AddRange({0, 100}, Priority::kNormal);
    processor.step = [](Range*, std::vector<Range>& redo) { redo.push_back({40, 60}); };
    processor.Perform();
    EXPECT_EQ((Ranges{{40, 60}}), RangesOf(processor.GetPendingRegion()));
}

TEST_F(KVTextProcessorTest, AddRangeIsIgnoredWhileProcessing) {
    processor.AddRange({0, 100}, Priority::kNormal);
    processor.step = [this](Range*, std::vector<Range>&) {
        processor.AddRange({1500, 1600}, Priority::kPriority);
        processor.AddRange({1700, 1800}, Priority::kNormal);
    };
    processor.Perform();
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
    EXPECT_TRUE(processor.GetNormalRegion().empty());
}

TEST_F(KVTextProcessorTest, OwnEditsShiftPendingRangesButAddNoWork) {
    processor.AddRange({0, 10}, Priority::kNormal);
    processor.AddRange({100, 200}, Priority::kNormal);
    processor.SetChunkSize(10);
    processor.step = [this](Range*, std::vector<Range>&) { text.SetText(KVRangeSpec(5), KVString("12345")); };
    processor.Perform();
    EXPECT_EQ((Ranges{{0, 10}}), processor.processed);
    // The dirty range grew with the insertion; the span ProcessText reported is cleared.
    EXPECT_EQ((Ranges{{10, 15}, {105, 205}}), RangesOf(processor.GetPendingRegion()));
    EXPECT_TRUE(processor.GetPriorityRegion().empty());
}

TEST_F(KVTextProcessorTest, VisibleChangesRedrawTheText) {
    struct Case {
        Ranges changes;
        int redraws;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{10, 20}}, 1},
        {{{600, 700}}, 0},              // below the window
        {{{450, 460}, {600, 610}}, 1},  // the union reaches into it
    };
    text.SetVisible({0, 500});
    for (const Case& c : cases) {
        const int before = text.GetRedrawCount();
        processor.AddRange({0, 50}, Priority::kNormal);
        processor.step = [&](Range*, std::vector<Range>&) {
            for (const Range& change : c.changes) processor.NoteChangedRange(change);
        };
        processor.Perform();
        EXPECT_EQ(c.redraws, text.GetRedrawCount() - before) << c.changes.size();
    }
}

TEST_F(KVTextProcessorTest, ABudgetBelowOneProcessesNothing) {
    processor.AddRange({0, 100}, Priority::kPriority);
    processor.SetChunkSize(0);
    processor.Perform();
    EXPECT_TRUE(processor.processed.empty());
    EXPECT_EQ((Ranges{{0, 100}}), RangesOf(processor.GetNormalRegion()));
}

TEST_F(KVTextProcessorTest, DirtyRangesBeyondTheTextAreNotHandedOver) {
    text.SetVisible({0, 5000});
    processor.AddRange({1900, 2500}, Priority::kNormal);
    processor.Perform();
    EXPECT_EQ((Ranges{{1900, 2000}}), processor.processed);
}

// A failing pass must not leave the processor deaf to later edits, nor lose the dirty text.
TEST_F(KVTextProcessorTest, AFailingPassLosesNothing) {
    processor.AddRange({0, 100}, Priority::kNormal);
    processor.step = [this](Range*, std::vector<Range>&) {
        processor.NoteChangedRange({0, 10});
        throw KVException("processing failed", 0);
    };
    EXPECT_THROW(processor.Perform(), KVException);
    EXPECT_FALSE(processor.IsProcessing());
    EXPECT_EQ((Ranges{{0, 100}}), RangesOf(processor.GetPendingRegion()));
    processor.step = nullptr;
    processor.AddRange({1000, 1010}, Priority::kPriority);
    EXPECT_EQ((Ranges{{1000, 1010}}), RangesOf(processor.GetPriorityRegion()));
    const int redraws = text.GetRedrawCount();
    processor.Perform();
    EXPECT_EQ(redraws, text.GetRedrawCount());  // the failed pass's change was dropped with it
}

TEST(KVTextProcessorRegistryTest, ReachesTheProcessorsOfTheEditedTextOnly) {
    KVFakeTextInterface first(LongText(100));
    KVFakeTextInterface second(LongText(100));
    RecordingProcessor a(first);
    RecordingProcessor b(second);
    RecordingProcessor unregistered(first, Registration::kUnregistered);
    KVTextProcessorRegistry& registry = KVTextProcessorRegistry::GetInstance();
    EXPECT_TRUE(registry.IsRegistered(a));
    EXPECT_FALSE(registry.IsRegistered(unregistered));

    registry.TextChanged(first, 10, 1);
    EXPECT_EQ((Ranges{{8, 13}}), RangesOf(a.GetPriorityRegion()));
    EXPECT_TRUE(b.GetPriorityRegion().empty());
    EXPECT_TRUE(unregistered.GetPriorityRegion().empty());

    registry.InvalidateText(second);
    EXPECT_EQ((Ranges{{0, 100}}), RangesOf(b.GetNormalRegion()));
    EXPECT_TRUE(a.GetNormalRegion().empty());
}

TEST(KVTextProcessorRegistryTest, DestroyedProcessorsLeaveTheRegistry) {
    KVFakeTextInterface text(LongText(10));
    KVTextProcessorRegistry& registry = KVTextProcessorRegistry::GetInstance();
    const std::size_t before = registry.GetProcessors().size();
    {
        RecordingProcessor processor(text);
        EXPECT_EQ(before + 1, registry.GetProcessors().size());
    }
    EXPECT_EQ(before, registry.GetProcessors().size());
    text.SetText(KVRangeSpec(0), KVString("x"));  // reaches no deleted processor
}

}  // namespace
