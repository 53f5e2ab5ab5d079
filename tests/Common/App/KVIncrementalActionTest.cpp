// Step-wise operations: the taker's cancel and re-entry rules, and the runner's dialog and
// per-step progress reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/App/KVIncrementalActionTaker.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"

namespace {

using Log = std::vector<std::string>;

// A progress dialog that logs what it is told; it hears the increments like a real one.
class RecordingDialog : public KVProgressDialog {
public:
    explicit RecordingDialog(Log& log) : mLog(log) {}
    // The dialog belongs to whoever asked the factory for it, so its end is visible to a test only
    // through the log, which must outlive it.
    ~RecordingDialog() override { mLog.push_back("closed"); }
    void SetRange(const KVGenericRange<int>& range) override {
        mLog.push_back("range " + std::to_string(range.start) + "-" + std::to_string(range.end));
    }
    void Increment(int steps) override {
        ++increments;
        mLog.push_back("+" + std::to_string(steps));
    }
    void SetCaption(const std::string& caption) override { mLog.push_back("caption " + caption); }
    void SetValue(int value) override { mLog.push_back("value " + std::to_string(value)); }
    // Compares with >=, so once the threshold is reached the answer stays true. With 2, the first
    // increment gives false and the second true; 0 would answer true before any increment.
    bool WasCancelled() const override {
        return cancelAfterIncrements >= 0 && increments >= cancelAfterIncrements;
    }

    // Answers Cancel once it has heard that many increments (never when negative).
    int cancelAfterIncrements = -1;
    int increments = 0;

private:
    Log& mLog;
};

class DialogFactory : public KVDialogFactory {
public:
    explicit DialogFactory(Log& log) : mLog(log) {}
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string& title, ProgressModality,
                                                           ProgressCancel cancel) override {
        mLog.push_back("dialog " + title + (cancel == ProgressCancel::kCancellable ? " with Cancel" : ""));
        auto dialog = std::make_unique<RecordingDialog>(mLog);
        // Copied when the dialog is made, so a test must set the factory's value before it
        // constructs the runner.
        dialog->cancelAfterIncrements = cancelAfterIncrements;
        return dialog;
    }
    int cancelAfterIncrements = -1;
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }

private:
    Log& mLog;
};

// Advances the position by the step sizes in order; more work remains until the last one.
class ScriptedTaker : public KVIncrementalActionTaker {
public:
    ScriptedTaker(std::int32_t stepCount, std::vector<std::int32_t> advances)
        : mStepCount(stepCount), mAdvances(std::move(advances)) {}

    // With advances {2, 0, 3, 1} the position goes 2, 2, 5, 6 and the answers are true, true,
    // true, false. An empty script leaves the position alone and answers false at once. The step
    // is counted before the hook runs, so the hook sees the number of the current step. If the
    // hook throws, mNext has not moved and the same advance is still pending.
    bool DoStep(std::int32_t& position) override {
        ++steps;
        if (duringStep) duringStep(*this);
        if (mNext < mAdvances.size()) position += mAdvances[mNext++];
        return mNext < mAdvances.size();
    }
    std::int32_t GetStepCount() override { return mStepCount; }
    void OnCancel() override { ++cancels; }

    int steps = 0;
    int cancels = 0;
    std::function<void(ScriptedTaker&)> duringStep;

private:
    std::int32_t mStepCount;
    std::vector<std::int32_t> mAdvances;
    std::size_t mNext = 0;
};

class KVIncrementalActionRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<DialogFactory>(log);
        // Kept as a plain pointer because ownership moves to the singleton on the next line; it is
        // valid until TearDown resets that.
        dialogs = factory.get();
        KVDialogFactory::SetInstance(std::move(factory));
    }
    DialogFactory* dialogs = nullptr;
    // The installed factory refers to this fixture's log, so it must be gone before the fixture
    // is.
    void TearDown() override { KVDialogFactory::Reset(); }

    // The log from the first increment on.
    Log Increments() const {
        Log result;
        // Keeps the per-step reports and drops the dialog, range, caption and closing entries, so
        // a test can compare progress alone.
        for (const std::string& entry : log)
            if (entry[0] == '+') result.push_back(entry);
        return result;
    }

    Log log;
};

}  // namespace

TEST(KVIncrementalActionTaker, ACancelledTakerDoesNoMoreSteps) {
    ScriptedTaker taker(3, {1, 1, 1});
    std::int32_t position = 0;
    EXPECT_TRUE(taker.DoNextStep(position));
    // Calls OnCancel at once, without waiting for the next step.
    taker.SetCancelled(true);
    EXPECT_TRUE(taker.IsCancelled());
    EXPECT_EQ(1, taker.cancels);
    // Refused before DoStep is reached, which is why steps and position both stay at 1 although
    // two advances are left.
    EXPECT_FALSE(taker.DoNextStep(position));
    EXPECT_EQ(1, taker.steps);
    EXPECT_EQ(1, position);
    taker.SetCancelled(false);  // clearing calls no cancel hook
    EXPECT_EQ(1, taker.cancels);
}

TEST(KVIncrementalActionTaker, AReentrantStepAnswersTrueAndDoesNothing) {
    ScriptedTaker taker(2, {1, 1});
    bool innerAnswer = false;
    // Any start value would do. Had the inner call run a step, it would have added 1 and left 8
    // here.
    std::int32_t innerPosition = 7;
    taker.duringStep = [&](ScriptedTaker& self) {
        self.duringStep = nullptr;
        innerAnswer = self.DoNextStep(innerPosition);
        // Checked after the inner call has returned: the refused call must not clear the mark of
        // the outer step, which is still running.
        EXPECT_TRUE(self.IsStepping());
    };
    std::int32_t position = 0;
    EXPECT_TRUE(taker.DoNextStep(position));
    EXPECT_TRUE(innerAnswer);
    EXPECT_EQ(7, innerPosition);
    EXPECT_EQ(1, taker.steps);
    EXPECT_FALSE(taker.IsStepping());
}

TEST(KVIncrementalActionTaker, AThrowingStepLowersTheDepth) {
    ScriptedTaker taker(1, {1});
    taker.duringStep = [](ScriptedTaker& self) {
        self.duringStep = nullptr;
        throw std::runtime_error("step failed");
    };
    std::int32_t position = 0;
    EXPECT_THROW(taker.DoNextStep(position), std::runtime_error);
    // A depth left raised would make the next call look re-entrant: it would answer true and do
    // nothing.
    EXPECT_FALSE(taker.IsStepping());
    // The throw came before the advance was taken, so this call takes it, and as the last one it
    // answers false.
    EXPECT_FALSE(taker.DoNextStep(position));  // the step runs again
    EXPECT_EQ(2, taker.steps);
}

TEST_F(KVIncrementalActionRunnerTest, OpensTheDialogOverTheTotalAndClosesItAtTheEnd) {
    ScriptedTaker first(10, {10});
    ScriptedTaker second(5, {5});
    {
        KVIncrementalActionRunner runner("Export", "Exporting", {&first, &second});
        EXPECT_EQ(15, runner.GetTotalSteps());
        // The total is 10 + 5 = 15. Run has not been called yet, so the constructor alone produced
        // these entries, with range and caption each set twice.
        EXPECT_EQ(
            (Log{"dialog Export", "caption Exporting", "range 0-15", "range 0-15", "caption Exporting"}),
            log);
        EXPECT_EQ(0, runner.Run());
    }
    // Looked at after the runner's scope has ended, by which time the dialog must have been
    // destroyed.
    EXPECT_EQ("closed", log.back());
}

TEST_F(KVIncrementalActionRunnerTest, EveryStepIsReportedIncludingEmptyAndLastSteps) {
    ScriptedTaker taker(6, {2, 0, 3, 1});
    KVIncrementalActionRunner runner("t", "m", &taker);
    runner.Run();
    // Each report is the difference between positions before and after a step: 2, 2, 5, 6 from 0
    // gives 2, 0, 3, 1. The last step answers false and is still reported.
    EXPECT_EQ((Log{"+2", "+0", "+3", "+1"}), Increments());
    EXPECT_EQ(4, taker.steps);
}

TEST_F(KVIncrementalActionRunnerTest, TwoTakersReportThePositionsEachReached) {
    ScriptedTaker first(10, {4, 6});
    ScriptedTaker second(5, {5});
    KVIncrementalActionRunner runner("t", "m", {&first, &second});
    runner.Run();
    // The first taker reaches 4 and then 10, reported as 4 and 6. The second adds its own 5,
    // unaffected by where the first one ended.
    EXPECT_EQ((Log{"+4", "+6", "+5"}), Increments());
}

TEST_F(KVIncrementalActionRunnerTest, AZeroStepTakerRunsOnceAndReportsZero) {
    // An empty script answers false on the first call. The runner must take that call before it
    // can know there is no work, hence one step and one report of zero.
    ScriptedTaker taker(0, {});
    KVIncrementalActionRunner runner("t", "m", &taker);
    runner.Run();
    EXPECT_EQ(1, taker.steps);
    EXPECT_EQ((Log{"+0"}), Increments());
}

TEST_F(KVIncrementalActionRunnerTest, ATakerCancelledBeforeRunReportsZeroAndTheNextOneRuns) {
    ScriptedTaker cancelled(3, {1, 1, 1});
    // Cancelling belongs to the taker and not to the run: its first call is refused without a
    // step, the runner reports no movement and goes on to the next taker.
    cancelled.SetCancelled(true);
    ScriptedTaker next(2, {2});
    KVIncrementalActionRunner runner("t", "m", {&cancelled, &next});
    runner.Run();
    EXPECT_EQ(0, cancelled.steps);
    EXPECT_EQ((Log{"+0", "+2"}), Increments());
}

// Before, the runner's dialog offered no Cancel and nothing asked it: a long import or export
// could not be stopped.
TEST_F(KVIncrementalActionRunnerTest, ACancelInTheDialogCancelsTheTakerAfterItsStep) {
    dialogs->cancelAfterIncrements = 2;
    ScriptedTaker taker(5, {1, 1, 1, 1, 1});
    // Cancel has to be asked for; the "dialog Export" entry expected earlier shows that a runner
    // made without this argument gets a plain dialog.
    KVIncrementalActionRunner runner("t", "m", &taker, KVIncrementalActionRunner::Cancel::kCancellable);
    runner.Run();
    EXPECT_EQ("dialog t with Cancel", log.front());
    // After step one the dialog has heard 1 increment, short of 2; after step two it answers
    // Cancel. The taker is then cancelled once, with three of its five advances untouched.
    EXPECT_EQ(2, taker.steps);
    EXPECT_TRUE(taker.IsCancelled());
    EXPECT_EQ(1, taker.cancels);
}

TEST_F(KVIncrementalActionRunnerTest, CancellingBetweenStepsEndsTheLoopAtTheNextCall) {
    ScriptedTaker taker(4, {1, 1, 1, 1});
    taker.duringStep = [](ScriptedTaker& self) {
        // Step two still finishes, moves the position and is reported as +1. Two advances remain,
        // so the runner calls again; that call is refused without a step and gives the closing +0.
        if (self.steps == 2) self.SetCancelled(true);
    };
    KVIncrementalActionRunner runner("t", "m", &taker);
    runner.Run();
    EXPECT_EQ(2, taker.steps);
    EXPECT_EQ((Log{"+1", "+1", "+0"}), Increments());
}

TEST_F(KVIncrementalActionRunnerTest, AnExceptionLeavesRunAndTheDialogStillCloses) {
    ScriptedTaker taker(2, {1, 1});
    taker.duringStep = [](ScriptedTaker&) { throw std::runtime_error("disk full"); };
    {
        KVIncrementalActionRunner runner("t", "m", &taker);
        EXPECT_THROW(runner.Run(), std::runtime_error);
    }
    // The exception leaves Run but not the dialog: destroying the runner still closes it.
    EXPECT_EQ("closed", log.back());
}

TEST(KVIncrementalActionRunner, WithoutADialogFactoryConstructionThrows) {
    // Drops any factory installed earlier. The constructor is what opens the dialog, so it fails
    // before Run could be called.
    KVDialogFactory::Reset();
    ScriptedTaker taker(1, {1});
    EXPECT_ANY_THROW(KVIncrementalActionRunner("t", "m", &taker));
}

TEST(KVIncrementalActionRunner, RunsWithoutADialogWhenTheFactoryMakesNone) {
    class NoDialogFactory : public KVDialogFactory {
    public:
        std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                               ProgressCancel) override {
            // A null dialog is an allowed answer: the runner must then do all its steps without
            // reporting.
            return nullptr;
        }
        std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
        std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                            const std::string&,
                                                                            std::function<void()>) override {
            return nullptr;
        }
    };
    KVDialogFactory::SetInstance(std::make_unique<NoDialogFactory>());
    ScriptedTaker taker(2, {1, 1});
    KVIncrementalActionRunner runner("t", "m", &taker);
    EXPECT_EQ(0, runner.Run());
    EXPECT_EQ(2, taker.steps);
    // This test does not use the fixture, so it has to remove its factory itself, or later tests
    // would get no dialogs.
    KVDialogFactory::Reset();
}
