// Streams feed the progress updater with their byte positions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"

namespace {

// The updater is created inside the factory, out of the test's reach, so both share this log and
// the test can read it after the updater is gone.
struct ProgressLog {
    std::vector<std::string> events;
};

class RecordingUpdater : public KVProgressUpdaterImp {
public:
    explicit RecordingUpdater(std::shared_ptr<ProgressLog> log) : mLog(std::move(log)) {}
    void SetCaption(const std::string&) override {}

protected:
    // The two flags are noted as letters in the order of the parameters: true, 100 and false give
    // "start 100 tf".
    void StartDisplay(const std::string&, bool first, int total, bool second) override {
        mLog->events.push_back("start " + std::to_string(total) + (first ? " t" : " f") +
                               (second ? "t" : "f"));
    }
    void StopDisplay() override { mLog->events.push_back("stop"); }
    void UpdateDisplay(int value) override { mLog->events.push_back("update " + std::to_string(value)); }

private:
    std::shared_ptr<ProgressLog> mLog;
};

class RecordingDialogFactory : public KVDialogFactory {
public:
    explicit RecordingDialogFactory(std::shared_ptr<ProgressLog> log) : mLog(std::move(log)) {}
    // The dialog calls return null because these tests record only what reaches the updater.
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
    std::shared_ptr<ProgressLog> mLog;
};

}  // namespace

TEST(StreamProgress, ReadingReportsPositionsAgainstTheRestOfTheData) {
    auto log = std::make_shared<ProgressLog>();
    // The factory has to be in place before StartProgress, since the updater comes from it.
    KVDialogFactory::SetInstance(std::make_unique<RecordingDialogFactory>(log));
    KVMemObject block;
    std::vector<char> bytes(100, 'x');
    block.Write(bytes.data(), 100);
    {
        KVIStream in(block);
        in.StartProgress();
        char buffer[50];
        // This read starts at position 0 and adds no event; the log goes straight from "start" to
        // "update 50".
        in.ReadBytes(buffer, 50);
        in.ReadBytes(buffer, 50);  // reports position 50
        in.StopProgress();
    }
    // The total 100 is what lies between the starting position 0 and the end of the data. EXPECT,
    // unlike ASSERT, goes on after a mismatch, so the Reset below still runs.
    EXPECT_EQ((std::vector<std::string>{"start 100 tf", "update 50", "stop"}), log->events);
    // The instance is global, and without this later tests would keep logging through this
    // factory.
    KVDialogFactory::Reset();
}

TEST(StreamProgress, StreamsWorkWithoutADialogFactory) {
    KVDialogFactory::Reset();
    KVMemObject block;
    KVOStream out(block);
    // With no factory to supply an updater, the progress calls must be harmless.
    out.StartProgress(10);
    out << std::int32_t{1};
    out.StopProgress();
    // Only the int32 reaches the block: progress adds no bytes, and the announced 10 is not
    // enforced.
    EXPECT_EQ(4, block.GetLength());
}
