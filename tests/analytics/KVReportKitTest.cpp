// The report kit's local stand-in and the application's bridge to it.
#include "analytics/KVReportKit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageService.h"
#include "tests/analytics/KVAnalyticsFixture.h"

namespace fs = std::filesystem;

namespace {

// Plays several runs of the program inside one process. The support folder lasts for the whole
// test, so the marker and report files that one Launch leaves are found by the next, just as
// between real runs.
class KVReportKitTest : public kvtest::AnalyticsFixture {
protected:
    // The question records its asking and answers later through Answer.
    KVReportKitBridge::CrashQuestion Question() {
        return [this](bool crashedInLastSession) {
            // The text is recorded and not the flag, so a test checks both that the question was
            // asked and how it was worded.
            asked.push_back(KVReportKitBridge::QuestionMessage(crashedInLastSession));
            return true;
        };
    }
    // The reports kept in the logs folder.
    std::vector<std::string> KeptReports() const {
        std::vector<std::string> kept;
        std::error_code error;
        // The error code overloads keep a missing logs folder from throwing: the loop is then not
        // entered and the result is empty. The order of a directory's entries is unspecified, so a
        // test that expected several reports would have to sort them.
        for (fs::directory_iterator it(Logs(), error), end; !error && it != end; it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (name.rfind("Crash Report ", 0) == 0 && name.size() > 4 &&
                name.substr(name.size() - 4) == ".log")
                kept.push_back(Read(it->path()));
        }
        return kept;
    }
    // A run of the program from its start to its end (quit or not).
    void Launch() {
        // The process before ends without its quit step: the kit forgets it first.
        KVReportKitBridge::Reset();
        // Without this the service of the earlier run would still be running, and StartDefault
        // does nothing while an instance runs.
        KVUsageService::Shutdown();
        KVUsageService::StartDefault("Pro");
        KVReportKitBridge::InitializeService(Logs(), Question());
    }

    std::vector<std::string> asked;
};

TEST_F(KVReportKitTest, InitializingTwiceStartsTheKitOnce) {
    KVReportKitBridge::InitializeService(Logs(), Question());
    KVReportKitBridge::InitializeService(Logs(), Question());
    EXPECT_EQ(1, KVReportKit::GetStartCount());
    EXPECT_TRUE(KVReportKitBridge::IsInitialized());
}

TEST_F(KVReportKitTest, WithoutConsentTheKitStartsDisabledAndConsentEnablesBoth) {
    // Set before the kit is initialized, because the kit takes its first state from the consent it
    // finds then.
    values->insert_or_assign("Usage logging enable", false);
    KVReportKitBridge::InitializeService(Logs(), Question());
    EXPECT_TRUE(KVReportKit::IsStarted());
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
    KVUsageService::SetEnabled(true);
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
}

TEST_F(KVReportKitTest, AnEventWithoutCategoryReachesTheKitUnderColonName) {
    Launch();
    KVUsageService::TrackEvent("Save", "", "");
    const std::vector<std::string> events = LinesOf("Usage Events.log");
    ASSERT_EQ(1u, events.size());
    // The kit's name is the category, a colon and the event, so an empty category leaves ":Save".
    // The two tabs after it enclose an empty field.
    EXPECT_NE(std::string::npos, events[0].find("\t:Save\t\t")) << events[0];
    EXPECT_EQ(":Save", KitEvents().at(0));
}

TEST_F(KVReportKitTest, ARunThatQuitAsksNothingAtTheNextStart) {
    Launch();
    // Quitting removes the marker, and a marker found at the next start is what makes a run count
    // as crashed.
    KVReportKit::DidQuit();
    EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    Launch();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(KVReportKit::HasCrashedInLastSession());
}

TEST_F(KVReportKitTest, AfterARunKilledMidwaySendKeepsTheReportInLogs) {
    Launch();  // never quits
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    // The second start finds the marker of the first, makes a report of it and asks. The report
    // stays pending until the answer arrives.
    Launch();
    ASSERT_EQ((std::vector<std::string>{"A problem was encountered in the last session."}), asked);
    EXPECT_TRUE(KVReportKit::HasPendingReport());
    KVReportKit::NotifyUserConfirmation(KVReportKit::Answer::kSend);
    EXPECT_FALSE(KVReportKit::HasPendingReport());
    const std::vector<std::string> kept = KeptReports();
    ASSERT_EQ(1u, kept.size());
    // Position 0 means that the report begins with this text; the start time after it varies and
    // is not compared.
    EXPECT_EQ(0u, kept[0].find("The last session ended without quitting.\nStarted at ")) << kept[0];
    // Answered once: the run after this one, quit normally, asks nothing.
    KVReportKit::DidQuit();
    Launch();
    EXPECT_EQ(1u, asked.size());
}

TEST_F(KVReportKitTest, DontSendRemovesTheReport) {
    Launch();
    // Stands in for the report that a fatal signal leaves. It is written between the two launches
    // so that the second one finds it.
    Write(Logs() / KVReportKit::kPendingReportFileName, "Fatal signal 11\n");
    Launch();
    ASSERT_EQ(1u, asked.size());
    KVReportKit::NotifyUserConfirmation(KVReportKit::Answer::kDontSend);
    EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kPendingReportFileName));
    EXPECT_TRUE(KeptReports().empty());
}

TEST_F(KVReportKitTest, ASignalsReportIsTheOneKept) {
    Launch();
    Write(Logs() / KVReportKit::kPendingReportFileName, "Fatal signal 11\n");
    Launch();
    // The first run left its marker as well as this report. The kept text is the signal's, so the
    // marker's "ended without quitting" text must not replace it, and there must be one report,
    // not two.
    KVReportKit::NotifyUserConfirmation(KVReportKit::Answer::kSend);
    EXPECT_EQ((std::vector<std::string>{"Fatal signal 11\n"}), KeptReports());
}

TEST_F(KVReportKitTest, WithoutConsentTheReportWaits) {
    Launch();
    // The first run had consent and left its marker. With the consent withdrawn the next start
    // still makes the report but holds back the question, which comes as soon as reporting is
    // turned on.
    values->insert_or_assign("Usage logging enable", false);
    Launch();
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(KVReportKit::HasPendingReport());
    KVUsageService::SetEnabled(true);
    EXPECT_EQ(1u, asked.size());
}

// Crashes are recorded only with the writer's consent; before, a run without it left its marker
// too, and the next start made a report of it in the logs folder and asked about it.
TEST_F(KVReportKitTest, ARunWithoutConsentRecordsNoCrash) {
    values->insert_or_assign("Usage logging enable", false);
    Launch();  // never quits
    EXPECT_FALSE(fs::exists(KVReportKit::GetMarkerPath()));
    values->insert_or_assign("Usage logging enable", true);
    Launch();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(KVReportKit::HasPendingReport());
    EXPECT_TRUE(KeptReports().empty());
    // This marker belongs to the run just started, which has consent; the run before it left none.
    EXPECT_TRUE(fs::exists(KVReportKit::GetMarkerPath()));
}

TEST_F(KVReportKitTest, TheMarkerFollowsTheConsentDuringARun) {
    Launch();
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    // The marker goes at once when consent is withdrawn and returns when it is given again, so a
    // crash counts just for the time in which the writer agreed.
    KVUsageService::SetEnabled(false);
    EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    KVUsageService::SetEnabled(true);
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    KVReportKit::DidQuit();
    EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
}

TEST(KVReportKitQuestionTest, Texts) {
    EXPECT_EQ("A problem was encountered in the last session.", KVReportKitBridge::QuestionMessage(true));
    EXPECT_EQ("A problem was encountered while running Korvel.", KVReportKitBridge::QuestionMessage(false));
    EXPECT_STREQ("Send an anonymous crash report to Korvel?", KVReportKitBridge::kQuestionInformative);
    EXPECT_EQ(36u, std::string(KVReportKitBridge::kAppSecret).size());
}

}  // namespace
