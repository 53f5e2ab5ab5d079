// A failure that reaches the program's entry is written to the error output, shown in an alert
// and recorded as the usage event "exception", and the process ends with status 1.
#include "app/platform/Shell/KMEntryPoint.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVDialogUtils.h"

namespace {

// The fixture takes the place of the usage sink and the alert presenter, so a reported failure
// lands in two lists and no window waits for an answer. Each test hands RunReportingFailures a
// body and a stream, then checks the status, the stream, the alerts and the events against one
// another.
class KMEntryPointTest : public ::testing::Test {
protected:
    void SetUp() override {
        mPreviousSink = KVUsageAnalytics::SetSink([this](const KVUsageAnalytics::Event& event) {
            // Joined with bars, one string covers the whole event; an empty category leaves two
            // bars side by side, as in "exception||unknown".
            events.push_back(event.name + "|" + event.category + "|" + event.value);
        });
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            alerts.push_back(request);
            return 0;
        });
    }
    void TearDown() override {
        // The callbacks set above capture this fixture, so they have to be replaced before it is
        // destroyed.
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        KVDialogUtils::SetPresenter(std::move(mPreviousPresenter));
    }

    std::vector<std::string> events;
    std::vector<KVAlertRequest> alerts;

private:
    KVUsageAnalytics::Sink mPreviousSink;
    KVDialogUtils::Presenter mPreviousPresenter;
};

TEST_F(KMEntryPointTest, EachKindOfFailureIsReportedAndEndsWithStatus1) {
    struct Case {
        const char* name;
        std::function<int()> body;
        // Expected twice: as the alert's message, and with a new line added on the error output.
        std::string text;
        std::string event;
    };
    // Only the KVException's message reaches the text the user sees. For the standard exception
    // "out of handles" goes to the event alone, and a thrown int has no message to give, so its
    // event says "unknown".
    const Case cases[] = {
        {"a KVException", []() -> int { throw KVException("The disk is gone", 7); },
         "A problem was encountered while running Korvel: The disk is gone",
         "exception|kv|std::exception"},  // KVException leaves what() to the standard library
        {"a standard exception", []() -> int { throw std::runtime_error("out of handles"); },
         "A problem was encountered while running Korvel.", "exception|std|out of handles"},
        {"anything else", []() -> int { throw 42; },
         "An unknown problem was encountered while running Korvel.", "exception||unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share both lists; uncleared, the second case would find two alerts.
        events.clear();
        alerts.clear();
        std::ostringstream errorOutput;
        EXPECT_EQ(KMEntryPoint::RunReportingFailures(c.body, errorOutput), 1);
        EXPECT_EQ(errorOutput.str(), c.text + "\n");
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].message, c.text);
        EXPECT_EQ(alerts[0].informativeText, "");
        EXPECT_EQ(KVDialogUtils::GetButtonTitles(alerts[0]), std::vector<std::string>{"OK"});
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
}

TEST_F(KMEntryPointTest, ARunThatEndsNormallyReportsNothing) {
    std::ostringstream errorOutput;
    // The 3 is neither success nor the failure status 1, so it shows that the body's own result is
    // passed through.
    EXPECT_EQ(KMEntryPoint::RunReportingFailures([] { return 3; }, errorOutput), 3);
    EXPECT_EQ(errorOutput.str(), "");
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(events.empty());
}

}  // namespace
