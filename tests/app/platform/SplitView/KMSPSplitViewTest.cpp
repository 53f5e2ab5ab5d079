// The split view's controls over a recording split view: the segment → command tables, the
// command each action runs (ids of 0 and segments outside the control ignored), the usage events
// of the split-view command action, and the validation (7100 always, swap only while split and
// not restricted, nothing without a split view).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/platform/Commands/KMCommandUtils.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "platform/UI/KMCommandBOOLImp.h"
#include "tests/app/support/APSplitViewDoubles.h"

namespace {

using apptest::FakeSplitView;
using apptest::FakeView;
using PanelCall = FakeSplitView::PanelCall;

// Drives the controls against a fake split view that records orientation changes, panel calls and
// swaps, while a replaced analytics sink collects event names. A test can thus tell a command that
// ran from one that was ignored.
class KMSPSplitViewTest : public ::testing::Test {
protected:
    KMSPSplitViewTest() {
        mSplit.first = std::make_unique<FakeView>(1, 0);
        // The sink is process-wide, so the previous one is kept for the destructor to put back.
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
    }
    // The lambda holds this fixture's address and must not stay installed once the fixture is
    // gone.
    ~KMSPSplitViewTest() override { KVUsageAnalytics::SetSink(mPreviousSink); }

    bool Enabled(std::int32_t id) { return KMCommandUtils::IsCommandEnabled(id, mControls); }
    void MakeSplit() {
        mSplit.second = std::make_unique<FakeView>(1, 0);
        // 2 is the orientation that command 50305 records, so this is the state after a vertical
        // split.
        mSplit.orientation = 2;
    }

    FakeSplitView mSplit;
    // Kept apart from mSplit so that a test can set it to null and stand for a window without a
    // split view.
    KVSplitView* mSource = &mSplit;
    // The controls ask for the split view through the lambda, which reads mSource at each call;
    // changing mSource later therefore takes effect without rebuilding them.
    KMSPSplitView mControls{[this] { return mSource; }};
    std::vector<std::string> mEvents;
    KVUsageAnalytics::Sink mPreviousSink;
};

TEST(KMSPSplitViewSegmentsTest, SegmentsMapToTheirCommands) {
    struct Case {
        int segment;
        std::int32_t split;
        std::int32_t view;
    };
    // -1 and 3 lie just outside the three segments and give 0, the id that the actions below
    // refuse to run.
    for (const Case& c : {Case{-1, 0, 0}, Case{0, 50306, 50309}, Case{1, 50305, 7102}, Case{2, 50304, 50308},
                          Case{3, 0, 0}}) {
        EXPECT_EQ(c.split, KMSPSplitView::SplitCommandForSegment(c.segment)) << c.segment;
        EXPECT_EQ(c.view, KMSPSplitView::ViewCommandForSegment(c.segment)) << c.segment;
    }
}

// Checks the returned flag together with the recorded calls, so an ignored id must both answer
// false and leave the split view untouched.
TEST_F(KMSPSplitViewTest, EachActionRunsItsCommand) {
    struct Case {
        const char* name;
        std::function<bool(KMSPSplitView&)> action;
        bool ran;
        std::vector<int> orientations;
        std::vector<PanelCall> panels;
    };
    // Segment 1 maps to 50305 and records orientation 2; segment 2 maps to 50304 and records 1.
    // The direct command 50305 must give the same result as segment 1.
    const std::vector<Case> cases{
        {"split segment 1", [](KMSPSplitView& s) { return s.ProcessSegmentedControl(1); }, true, {2}, {}},
        {"split segment 2", [](KMSPSplitView& s) { return s.ProcessSegmentedControl(2); }, true, {1}, {}},
        // The fourth segment of a control is no command.
        {"split segment 3", [](KMSPSplitView& s) { return s.ProcessSegmentedControl(3); }, false, {}, {}},
        {"split segment -1", [](KMSPSplitView& s) { return s.ProcessSegmentedControl(-1); }, false, {}, {}},
        {"split command", [](KMSPSplitView& s) { return s.ProcessSplitCommand(50305); }, true, {2}, {}},
        {"split command 0", [](KMSPSplitView& s) { return s.ProcessSplitCommand(0); }, false, {}, {}},
        {"view segment 0",
         [](KMSPSplitView& s) { return s.ProcessViewSegmentedControl(0); },
         true,
         {},
         {{1, 1, 2}}},
        {"view segment 2",
         [](KMSPSplitView& s) { return s.ProcessViewSegmentedControl(2); },
         true,
         {},
         {{1, 1, 1}}},
        {"view segment 3", [](KMSPSplitView& s) { return s.ProcessViewSegmentedControl(3); }, false, {}, {}},
        {"view command", [](KMSPSplitView& s) { return s.ProcessViewCommand(1705); }, true, {}, {{1, 5, 5}}},
        {"view command 0", [](KMSPSplitView& s) { return s.ProcessViewCommand(0); }, false, {}, {}},
        {"index cards",
         [](KMSPSplitView& s) { return s.ProcessIndexCardViewSegmentedControl(1703); },
         true,
         {},
         {{1, 3, 4}}},
        {"factory command",
         [](KMSPSplitView& s) { return s.ProcessCommandFactoryCommand(7101); },
         true,
         {},
         {{1, 6, 6}}},
        // The factory knows no command 0: nothing runs and nothing fails.
        {"factory command 0",
         [](KMSPSplitView& s) { return s.ProcessCommandFactoryCommand(0); },
         false,
         {},
         {}},
        {"unknown id", [](KMSPSplitView& s) { return s.ProcessSplitCommand(1234); }, false, {}, {}},
    };
    for (const Case& c : cases) {
        // Each row starts from one unsplit panel with empty records, as an earlier row may have
        // split the view or changed the panel.
        mSplit.first = std::make_unique<FakeView>(1, 0);
        mSplit.second.reset();
        mSplit.orientation = 0;
        mSplit.orientationCalls.clear();
        mSplit.panelCalls.clear();
        EXPECT_EQ(c.ran, c.action(mControls)) << c.name;
        EXPECT_EQ(c.orientations, mSplit.orientationCalls) << c.name;
        EXPECT_EQ(c.panels, mSplit.panelCalls) << c.name;
    }
    // mEvents is not cleared between rows, so this covers the whole table: only 7101 through the
    // factory action leaves an event. The split and view actions record none, even for 1705 and
    // 50305, which do have events in the next test.
    EXPECT_EQ(std::vector<std::string>{"BeatBoardView"}, mEvents);
}

// Covers the one action that reports split and view commands by name. 7102, 50308 and 0 go through
// it without an event.
TEST_F(KMSPSplitViewTest, TheSplitViewCommandActionRecordsItsEventsFirst) {
    struct Case {
        std::int32_t id;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases{
        {1703, {"Index Cards Script"}},
        {1705, {"Scene View"}},
        {7103, {"Index Cards Summary"}},
        {50304, {"Split Horizontally"}},
        {50305, {"Split Vertically"}},
        {50306, {"Unsplit Panels"}},
        {50307, {"Swap Panels"}},
        {7101, {"BeatBoardView"}},
        {7102, {}},
        {50308, {}},
        {0, {}},
    };
    for (const Case& c : cases) {
        mSplit.first = std::make_unique<FakeView>(1, 0);
        // Split again for each row, because a command such as 50306 or 50307 may have changed the
        // panels in the row before.
        MakeSplit();
        mEvents.clear();
        mControls.ProcessSplitViewCommand(c.id);
        EXPECT_EQ(c.events, mEvents) << c.id;
    }
}

TEST_F(KMSPSplitViewTest, ValidationAnswers7100SwapAndTheFactorysCommands) {
    struct Case {
        const char* name;
        bool split;
        bool locked;
        bool hasSplitView;
        // Command id and expected answer; a row lists just the ids that matter for its state.
        std::vector<std::pair<std::int32_t, bool>> enabled;
    };
    // Unsplitting, 50306, stays enabled with one panel, whereas swapping, 50307, needs two.
    const std::vector<Case> cases{
        {"one panel",
         false,
         false,
         true,
         {{7100, true}, {50307, false}, {50305, true}, {50306, true}, {7103, true}}},
        {"split", true, false, true, {{7100, true}, {50307, true}, {50305, true}}},
        // Restricted: only 7100 stays; a swap cannot run from a control shown before.
        {"locked", true, true, true, {{7100, true}, {50307, false}, {50305, false}, {7102, false}}},
        {"no split view", true, false, false, {{7100, false}, {50307, false}, {50305, false}}},
        {"unknown id", false, false, true, {{1234, false}}},
    };
    for (const Case& c : cases) {
        mSplit.second.reset();
        mSplit.orientation = 0;
        if (c.split) MakeSplit();
        // Set in both directions, so the lock of one row does not carry over into the next.
        mSplit.SetCommandsLocked(c.locked);
        // Without a split view even 7100 is disabled, although it survives the lock.
        mSource = c.hasSplitView ? &mSplit : nullptr;
        for (const auto& [id, enabled] : c.enabled) EXPECT_EQ(enabled, Enabled(id)) << c.name << " " << id;
        if (c.locked) {
            // The action itself must refuse, not just the validation. No row runs a swap before
            // this, so a count of 0 shows that nothing reached the split view.
            EXPECT_FALSE(mControls.ProcessSplitCommand(50307));
            EXPECT_EQ(0, mSplit.swaps);
        }
    }
    mSplit.SetCommandsLocked(false);
}

}  // namespace
