// The program's side of usage analytics: the consent question of the first launch, the crash
// question after a run that ended badly (its window's texts and buttons as the writer sees them,
// and what each answer does with the report), the quit step, and the crash writer.
#include "app/platform/Analytics/KMAnalytics.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/KVReportKit.h"
#include "analytics/KVReportKitBridge.h"
#include "analytics/KVUsageService.h"
#include "app/platform/Analytics/KMCrashWriter.h"
#include "tests/analytics/KVAnalyticsFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the statement in a child process with the crash writer installed over the paths (none:
// as the program installed it); answers the signal that ended the child (0 when it ended
// otherwise).
template <typename Statement>
int EndOfAChild(const fs::path& report, const fs::path& marker, Statement statement) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (!report.empty()) KMCrashWriter::Install(report.string(), marker.string());
        statement();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

class KMAnalyticsTest : public kvtest::AnalyticsFixture {
protected:
    ~KMAnalyticsTest() override {
        QApplication::processEvents();  // the launch's queued steps run before the crash writer goes
        delete KMAnalytics::GetOpenQuestion();
        KMCrashWriter::Uninstall();
    }

    // The question open now, once the queued steps of the launch have run.
    QMessageBox* Question() {
        QApplication::processEvents();
        return qobject_cast<QMessageBox*>(KMAnalytics::GetOpenQuestion());
    }
    static QStringList ButtonTexts(const QMessageBox& box) {
        QStringList texts;
        for (QAbstractButton* button : box.buttons()) texts << button->text();
        return texts;
    }
    static void Click(QMessageBox& box, const QString& text) {
        for (QAbstractButton* button : box.buttons())
            if (button->text() == text) button->click();
        QApplication::processEvents();
    }
    // A run before this one that started and never reached the quit step.
    void LeaveARunKilledMidway() {
        values->insert_or_assign(KVUsageService::kPromptPreferenceName, false);
        KVUsageService::StartDefault(KVUsageService::kEdition);
        KVReportKitBridge::InitializeService(Logs(), [](bool) { return true; });
        ASSERT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
        // The process ends without its quit step: the kit forgets it first.
        KVReportKitBridge::Reset();
        KVUsageService::Shutdown();
    }
    std::vector<fs::path> KeptReports() const {
        std::vector<fs::path> kept;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(Logs(), error)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Crash Report ", 0) == 0 && entry.path().extension() == ".log")
                kept.push_back(entry.path());
        }
        return kept;
    }
};

TEST_F(KMAnalyticsTest, TheFirstLaunchAsksOnceAndYesStartsReportingAndTheKit) {
    KMAnalytics::LaunchStep();
    QMessageBox* asked = Question();
    ASSERT_NE(nullptr, asked);
    EXPECT_EQ(QString::fromLatin1(KMAnalytics::kConsentMessage), asked->text());
    EXPECT_EQ(QStringList({"Yes! I want to help", "No thanks, I'll opt out"}), ButtonTexts(*asked));
    EXPECT_FALSE(KVUsageService::IsRunning());  // nothing before the writer answers
    Click(*asked, "Yes! I want to help");
    EXPECT_EQ(false, values->at(KVUsageService::kPromptPreferenceName));
    EXPECT_EQ(0u, values->count("Usage logging enable"));
    EXPECT_TRUE(KVUsageService::IsRunning());
    EXPECT_TRUE(KVReportKitBridge::IsInitialized());
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_TRUE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
    EXPECT_EQ(nullptr, Question());  // a first run asks no crash question
    EXPECT_TRUE(KMCrashWriter::IsInstalled());
}

TEST_F(KMAnalyticsTest, NoThanksWritesTheRefusalAndTheKitStaysDisabled) {
    KMAnalytics::LaunchStep();
    QMessageBox* asked = Question();
    ASSERT_NE(nullptr, asked);
    Click(*asked, "No thanks, I'll opt out");
    EXPECT_EQ(false, values->at("Usage logging enable"));
    EXPECT_EQ(false, values->at(KVUsageService::kPromptPreferenceName));
    EXPECT_FALSE(KVUsageService::IsRunning());
    EXPECT_TRUE(KVReportKit::IsStarted());
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kAnalytics));
    EXPECT_FALSE(KVReportKit::IsEnabled(KVReportKit::Service::kCrashes));
    // The next launch asks nothing.
    KVReportKitBridge::Reset();
    KMAnalytics::LaunchStep();
    EXPECT_EQ(nullptr, Question());
}

TEST_F(KMAnalyticsTest, AfterARunKilledMidwayTheCrashQuestionAndItsAnswers) {
    struct Case {
        QString answer;
        std::size_t kept;
    };
    const Case cases[] = {{"Send", 1}, {"Don't send", 0}};
    for (const Case& c : cases) {
        for (const fs::path& report : KeptReports()) fs::remove(report);
        LeaveARunKilledMidway();
        KMAnalytics::LaunchStep();
        QMessageBox* asked = Question();
        ASSERT_NE(nullptr, asked) << c.answer.toStdString();
        EXPECT_EQ("A problem was encountered in the last session.", asked->text());
        EXPECT_EQ("Send an anonymous crash report to Korvel?", asked->informativeText());
        EXPECT_EQ(QStringList({"Send", "Don't send"}), ButtonTexts(*asked));
        EXPECT_EQ(QMessageBox::Warning, asked->icon());
        EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kPendingReportFileName));
        Click(*asked, c.answer);
        EXPECT_EQ(nullptr, Question());
        EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kPendingReportFileName)) << c.answer.toStdString();
        const std::vector<fs::path> kept = KeptReports();
        ASSERT_EQ(c.kept, kept.size()) << c.answer.toStdString();
        if (!kept.empty()) {
            EXPECT_NE(std::string::npos, Read(kept.front()).find("ended without quitting"));
        }
        KMAnalytics::DidQuit();
        KVReportKitBridge::Reset();
    }
}

// Only the buttons answer the crash question; before, Escape or the window's close button
// answered "Don't send" and the report was removed.
TEST_F(KMAnalyticsTest, EscapeAndTheCloseButtonLeaveTheCrashQuestionOpenAndTheReportWaiting) {
    LeaveARunKilledMidway();
    KMAnalytics::LaunchStep();
    QMessageBox* asked = Question();
    ASSERT_NE(nullptr, asked);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(asked));
    QTest::keyClick(asked, Qt::Key_Escape);
    asked->close();
    EXPECT_EQ(asked, Question());
    EXPECT_TRUE(asked->isVisible());
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kPendingReportFileName));
    Click(*asked, "Send");
    EXPECT_EQ(1u, KeptReports().size());
    // The consent question's Escape is its refusal, the safe answer.
    KMAnalytics::DidQuit();
    KVReportKitBridge::Reset();
    values->insert_or_assign(KVUsageService::kPromptPreferenceName, true);
    KMAnalytics::LaunchStep();
    asked = Question();
    ASSERT_NE(nullptr, asked);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(asked));
    QTest::keyClick(asked, Qt::Key_Escape);
    EXPECT_EQ(nullptr, Question());
    EXPECT_EQ(false, values->at("Usage logging enable"));
    EXPECT_FALSE(KVUsageService::IsRunning());
}

// A crash in a run without the writer's consent leaves no report; before, the crash writer wrote
// one whatever the consent.
TEST_F(KMAnalyticsTest, AfterARunWithoutConsentThatCrashedNothingIsAsked) {
    values->insert_or_assign(KVUsageService::kPromptPreferenceName, false);
    values->insert_or_assign("Usage logging enable", false);
    KMAnalytics::LaunchStep();
    EXPECT_FALSE(fs::exists(KVReportKit::GetMarkerPath()));
    ASSERT_TRUE(KMCrashWriter::IsInstalled());
    EXPECT_EQ(SIGSEGV, EndOfAChild({}, {}, [] { std::raise(SIGSEGV); }));
    EXPECT_FALSE(fs::exists(KVReportKit::GetPendingReportPath()));
    KVReportKitBridge::Reset();  // killed
    values->insert_or_assign("Usage logging enable", true);
    KMAnalytics::LaunchStep();
    EXPECT_EQ(nullptr, Question());
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
}

TEST_F(KMAnalyticsTest, ARunThatQuitLeavesNoMarkerAndTheNextStartAsksNothing) {
    values->insert_or_assign(KVUsageService::kPromptPreferenceName, false);
    KMAnalytics::LaunchStep();
    EXPECT_EQ(nullptr, Question());
    EXPECT_TRUE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    KMAnalytics::DidQuit();
    EXPECT_FALSE(fs::exists(Logs() / KVReportKit::kMarkerFileName));
    EXPECT_FALSE(KVUsageService::IsRunning());
    KVReportKitBridge::Reset();
    KMAnalytics::LaunchStep();
    EXPECT_EQ(nullptr, Question());
}

[[gnu::noinline]] void Throw() {
    throw std::runtime_error("the scene list is empty");
}

// An exception that no one catches: it reaches a boundary it may not cross.
void ThrowUncaught() noexcept {
    Throw();
}

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(KMCrashWriterTest, AFatalSignalOrAnUncaughtExceptionWritesTheReportAndStillEndsTheProcess) {
    kvtest::TempDir folder;
    const fs::path report = folder.Path() / "Crash Report.pending";
    const fs::path marker = folder.Path() / "Running.marker";
    std::ofstream(marker) << "Started\n";
    EXPECT_EQ(SIGSEGV, EndOfAChild(report, marker, [] { std::raise(SIGSEGV); }));
    EXPECT_EQ("Fatal signal: segmentation fault (SIGSEGV)\n", ReadFile(report));
    EXPECT_EQ(SIGABRT, EndOfAChild(report, marker, [] { ThrowUncaught(); }));
    EXPECT_EQ("Uncaught exception: the scene list is empty\n", ReadFile(report));
    // A child that ends well writes nothing.
    fs::remove(report);
    EXPECT_EQ(0, EndOfAChild(report, marker, [] {}));
    EXPECT_FALSE(fs::exists(report));
    // Without the run's marker the run records no crash.
    fs::remove(marker);
    EXPECT_EQ(SIGSEGV, EndOfAChild(report, marker, [] { std::raise(SIGSEGV); }));
    EXPECT_FALSE(fs::exists(report));
}

TEST(KMCrashWriterTest, UninstallPutsBackTheHandlersThereWereBefore) {
    const auto before = std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGSEGV, before);
    KMCrashWriter::Install("/nowhere/report");
    EXPECT_TRUE(KMCrashWriter::IsInstalled());
    const auto installed = std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGSEGV, installed);
    EXPECT_NE(before, installed);
    KMCrashWriter::Uninstall();
    EXPECT_FALSE(KMCrashWriter::IsInstalled());
    const auto after = std::signal(SIGSEGV, SIG_DFL);
    std::signal(SIGSEGV, after);
    EXPECT_EQ(before, after);
}

}  // namespace
