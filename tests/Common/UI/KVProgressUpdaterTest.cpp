// Throttling, nesting and stopping of progress updaters, and the holder made by the dialog
// factory.
#include "Common/UI/KVProgressUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"

namespace {

using Log = std::vector<std::string>;

// Logs the display calls into a log that outlives it.
class RecordingUpdater : public KVProgressUpdaterImp {
public:
    explicit RecordingUpdater(Log& log) : mLog(log) {}
    void SetCaption(const std::string& caption) override { mLog.push_back("caption " + caption); }

protected:
    void StartDisplay(const std::string& caption, bool first, int total, bool second) override {
        mLog.push_back("start " + caption + " " + std::to_string(total) + (first ? " t" : " f") +
                       (second ? "t" : "f"));
    }
    void StopDisplay() override { mLog.push_back("stop"); }
    void UpdateDisplay(int value) override { mLog.push_back("update " + std::to_string(value)); }

private:
    Log& mLog;
};

class UpdaterFactory : public KVDialogFactory {
public:
    explicit UpdaterFactory(Log& log) : mLog(log) {}
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        return nullptr;
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override {
        return std::make_unique<RecordingUpdater>(mLog);
    }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }

private:
    Log& mLog;
};

}  // namespace

TEST(KVProgressUpdaterImp, UpdatesOfOneHundredthOrLessAreDropped) {
    Log log;
    RecordingUpdater updater(log);
    updater.Start("Saving", true, 1000, false);
    for (int position : {5, 10, 11, 20, 22}) updater.Update(position);
    EXPECT_EQ((Log{"start Saving 1000 tf", "update 11", "update 22"}), log);
    EXPECT_EQ(22, updater.GetLast());
}

TEST(KVProgressUpdaterImp, APositionBeyondTheTotalShowsTheTotal) {
    Log log;
    RecordingUpdater updater(log);
    updater.Start("", false, 1000, false);
    updater.Update(5000);
    EXPECT_EQ((Log{"start  1000 ff", "update 1000"}), log);
}

TEST(KVProgressUpdaterImp, ASecondStartOpensNoSecondDisplayAndTheFirstStopCloses) {
    Log log;
    RecordingUpdater updater(log);
    updater.Start("outer", true, 100, false);
    updater.Update(50);
    updater.Start("inner", true, 10, false);
    EXPECT_EQ(2, updater.GetDepth());
    EXPECT_EQ(100, updater.GetTotal());
    updater.Stop();
    updater.Update(90);  // the display is closed: dropped
    updater.Stop();
    updater.Stop();  // nothing outstanding
    EXPECT_EQ((Log{"start outer 100 tf", "update 50", "stop"}), log);
    EXPECT_EQ(0, updater.GetDepth());
}

TEST(KVProgressUpdaterImp, ANewOutermostStartBeginsAgainFromZero) {
    Log log;
    RecordingUpdater updater(log);
    updater.Start("a", true, 100, false);
    updater.Update(80);
    updater.Stop();
    updater.Start("b", true, 200, false);
    updater.Update(10);
    EXPECT_EQ((Log{"start a 100 tf", "update 80", "stop", "start b 200 tf", "update 10"}), log);
}

TEST(KVProgressUpdaterImp, NothingIsShownWithoutAStartOrWithoutATotal) {
    Log log;
    RecordingUpdater updater(log);
    updater.Update(10);
    updater.Stop();
    updater.Start("empty", true, 0, false);
    updater.Update(10);
    updater.Stop();
    EXPECT_EQ((Log{"start empty 0 tf", "stop"}), log);
}

TEST(KVProgressUpdater, ForwardsToTheUpdaterOfTheDialogFactory) {
    Log log;
    KVDialogFactory::SetInstance(std::make_unique<UpdaterFactory>(log));
    {
        KVProgressUpdater updater;
        updater.Start("Reading", true, 200, false);
        updater.SetCaption("Reading more");
        updater.Update(100);
        updater.Stop();
    }
    KVDialogFactory::Reset();
    EXPECT_EQ((Log{"start Reading 200 tf", "caption Reading more", "update 100", "stop"}), log);
}

TEST(KVProgressUpdater, WithoutADialogFactoryConstructionThrows) {
    KVDialogFactory::Reset();
    EXPECT_THROW(KVProgressUpdater(), KVException);
}
