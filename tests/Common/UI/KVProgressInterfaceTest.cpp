// The progress notifications reach every live progress display and drive it.
#include "Common/UI/KVProgressInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVProgressMessages.h"

namespace {

using KVProgressMessages::KVIncrementProgressMessage;
using KVProgressMessages::KVStartProgressMessage;

// Logs every display operation as text.
class RecordingDisplay : public KVProgressInterface {
public:
    void SetRange(const KVGenericRange<int>& range) override {
        log.push_back("range " + std::to_string(range.start) + "-" + std::to_string(range.end));
    }
    void Increment(int steps) override { log.push_back("increment " + std::to_string(steps)); }
    void SetCaption(const std::string& caption) override { log.push_back("caption " + caption); }
    void SetValue(int value) override { log.push_back("value " + std::to_string(value)); }

    std::vector<std::string> log;
};

void Dispatch(const KVMessage& message) {
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, nullptr));
}

}  // namespace

TEST(KVProgressInterface, MessagesDriveTheDisplay) {
    struct Case {
        const char* label;
        std::vector<std::string> expected;
        void (*post)();
    };
    const Case cases[] = {
        {"start sets the range before the caption",
         {"range 0-40", "caption Reading"},
         [] {
             Dispatch(KVStartProgressMessage("Reading", {0, 40}));
         }},
        {"an increment without caption keeps the caption",
         {"increment 3"},
         [] { Dispatch(KVIncrementProgressMessage("", 3)); }},
        {"an increment with a caption sets it after advancing",
         {"increment 0", "caption Page 2"},
         [] { Dispatch(KVIncrementProgressMessage("Page 2", 0)); }},
        {"stop sets the value 100",
         {"value 100"},
         [] { KVNotificationCenter::GetInstance().PostNotification("Stop Progress"); }},
        {"a generic message under a typed name is ignored",
         {},
         [] { KVNotificationCenter::GetInstance().PostNotification("Start Progress"); }},
        {"names are compared exactly",
         {},
         [] { KVNotificationCenter::GetInstance().PostNotification("stop progress"); }},
    };
    for (const Case& c : cases) {
        RecordingDisplay display;
        c.post();
        EXPECT_EQ(c.expected, display.log) << c.label;
    }
}

TEST(KVProgressInterface, EveryLiveDisplayHearsPostsOfAnySender) {
    RecordingDisplay first;
    RecordingDisplay second;
    const int sender = 0;
    const KVIncrementProgressMessage message("", 2);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, &sender));
    EXPECT_EQ(std::vector<std::string>{"increment 2"}, first.log);
    EXPECT_EQ(std::vector<std::string>{"increment 2"}, second.log);
}

TEST(KVProgressInterface, ADestroyedDisplayIsNoLongerRegistered) {
    auto* gone = new RecordingDisplay;
    delete gone;
    RecordingDisplay live;
    // Would reach freed memory if the destroyed display were still registered.
    KVNotificationCenter::GetInstance().PostNotification("Stop Progress");
    EXPECT_EQ(std::vector<std::string>{"value 100"}, live.log);
}

TEST(KVProgressInterface, StartSetsRangeThenCaption) {
    RecordingDisplay display;
    display.Start("Saving", {0, 0});
    EXPECT_EQ((std::vector<std::string>{"range 0-0", "caption Saving"}), display.log);
}
