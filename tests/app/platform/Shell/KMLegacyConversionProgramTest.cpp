// The real program started with the conversion options, as a child process on the offscreen
// platform with a home of its own: what it prints on standard output, the files it writes, the
// status it ends with, and the user's backup setting afterwards.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectorySpec.h"
#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "analytics/KVUsageService.h"
#include "app/platform/Views/KMTestStateWriter.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/app/support/APChildProgram.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APLegacyFiles.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ScriptTesting::ElementShorthands;

// Long enough for a loaded machine; only a program that hangs reaches it.
constexpr int kProgramWaitMs = 120000;

using Finished = apptest::FinishedProgram;

class KMLegacyConversionProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(mSource);
        fs::create_directories(Config());
        fs::create_directories(mBackups);
        // The user keeps backups, in a folder of this test.
        std::unique_ptr<KVPreferenceImp> preferences = Preferences();
        preferences->SetBool(KVPreferenceNames::kBackupActive, true);
        preferences->SetDirectorySpec(KVPreferenceNames::kBackupDirectory,
                                      KVDirectoryFactory::GetDirectorySpec(mBackups.string()));
        // The usage question of the first launch was answered in an earlier run.
        preferences->SetBool(KVUsageService::kPromptPreferenceName, false);
        // And What's New of the first launch was seen then.
        preferences->SetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, true);
    }

    fs::path Config() const { return mRoot.Path() / "home" / "config"; }
    // The program's own settings file in its home.
    std::unique_ptr<KVPreferenceImp> Preferences() const {
        return KMPreferencesFactory((Config() / "Korvel" / "Korvel.ini").string()).CreatePreference();
    }
    bool StoredBackupActive() const {
        bool active = false;
        Preferences()->GetBool(KVPreferenceNames::kBackupActive, active);
        return active;
    }

    void AddLegacyFile(const std::string& name) {
        apptest::WriteBytes(mSource / name, apptest::LegacyScriptBytes({{"INT. DINER - NIGHT", SH}}));
    }
    std::string Url(const std::string& name) const { return "file://" + (mSource / name).string(); }

    // The program with its home, and the working directory, in this test's folder.
    void Start(QProcess& program, const QStringList& arguments, const fs::path& stateFolder = {}) const {
        QProcessEnvironment environment = apptest::ChildProgramEnvironment(mRoot.Path() / "home");
        environment.remove(KMTestStateWriter::kFolderVariable);
        if (!stateFolder.empty())
            environment.insert(KMTestStateWriter::kFolderVariable,
                               QString::fromStdString(stateFolder.string()));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(mRoot.Path().string()));
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(KORVEL_PROGRAM), arguments);
    }
    Finished RunProgram(const QStringList& arguments) const {
        QProcess program;
        Start(program, arguments);
        return apptest::WaitForProgram(program, kProgramWaitMs);
    }
    static std::vector<std::string> Entries(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    apptest::DocumentEnvironment mEnvironment;
    kvtest::TempDir mRoot;
    fs::path mSource = mRoot.Path() / "src";
    fs::path mBackups = mRoot.Path() / "backups";
};

TEST_F(KMLegacyConversionProgramTest, ConvertsOnlyTheLegacyFileIntoANewDestinationAndQuits) {
    AddLegacyFile("a.kvr");
    AddLegacyFile("B.KVR");
    apptest::WriteBytes(mSource / "notes.txt", "notes");
    // Relative folders are taken from the working directory.
    const Finished run = RunProgram({"--kvr-src", "src", "--kvr-dest", "out/new"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nConverting \"a\" - 1 of 1 (100%)... \nSaved \"a\"\n",
              run.output);
    EXPECT_EQ(std::vector<std::string>{"a.kvx"}, Entries(mRoot.Path() / "out" / "new"));
    EXPECT_NE(std::string::npos,
              apptest::ReadBytes(mRoot.Path() / "out" / "new" / "a.kvx").find("INT. DINER - NIGHT"));
    // Backups were suspended for the run only: none was made and the setting stands.
    EXPECT_TRUE(StoredBackupActive());
    EXPECT_TRUE(fs::is_empty(mBackups));
}

TEST_F(KMLegacyConversionProgramTest, ThreeFilesPrintTheirPlacesOfThree) {
    for (const char* name : {"a.kvr", "b.kvr", "c.kvr"}) AddLegacyFile(name);
    const Finished run =
        RunProgram({"--kvr-src", QString::fromStdString(mSource.string()), "--kvr-dest", "out"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nConverting \"a\" - 1 of 3 ( 33%)... \nSaved \"a\"\n" +
                  "Opening \"" + Url("b.kvr") + "\"\nConverting \"b\" - 2 of 3 ( 67%)... \nSaved \"b\"\n" +
                  "Opening \"" + Url("c.kvr") + "\"\nConverting \"c\" - 3 of 3 (100%)... \nSaved \"c\"\n",
              run.output);
    EXPECT_EQ((std::vector<std::string>{"a.kvx", "b.kvx", "c.kvx"}), Entries(mRoot.Path() / "out"));
}

// Before, the program ended with status 0 whatever failed.
TEST_F(KMLegacyConversionProgramTest, ADamagedFileIsLoggedInTheDestinationAndTheStatusSaysSo) {
    apptest::WriteBytes(mSource / "a.kvr", "damaged");
    AddLegacyFile("b.kvr");
    const Finished run = RunProgram({"--kvr-src", "src", "--kvr-dest", "out"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(1, run.status);
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nFailed to read .kvr file\n" + "Opening \"" + Url("b.kvr") +
                  "\"\nConverting \"b\" - 2 of 2 (100%)... \nSaved \"b\"\n",
              run.output);
    EXPECT_EQ("\n\"a.kvr\" did not convert", apptest::ReadBytes(mRoot.Path() / "out" / "LOG.txt"));
    EXPECT_EQ((std::vector<std::string>{"LOG.txt", "b.kvx"}), Entries(mRoot.Path() / "out"));
}

// Before, a run that found nothing left backups switched off for good.
TEST_F(KMLegacyConversionProgramTest, ASourceWithoutLegacyFilesEndsAtOnceAndKeepsBackupsOn) {
    apptest::WriteBytes(mSource / "B.KVR", "upper case");
    const Finished run = RunProgram({"--kvr-src", "src", "--kvr-dest", "out"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("No .KVR files to convert in source directory\n", run.output);
    EXPECT_TRUE(fs::is_directory(mRoot.Path() / "out"));
    EXPECT_TRUE(StoredBackupActive());
}

TEST_F(KMLegacyConversionProgramTest, WithTheSourceAloneTheProgramConvertsNothingAndKeepsRunning) {
    AddLegacyFile("a.kvr");
    const fs::path state = mRoot.Path() / "state";
    fs::create_directories(state);
    QProcess program;
    Start(program, {"--kvr-src", "src"}, state);
    ASSERT_TRUE(program.waitForStarted(kProgramWaitMs));
    // The new window's state is written some event-loop turns after the launch: a conversion
    // would have printed its first line by then.
    const bool launched = QTest::qWaitFor(
        [&] { return fs::exists(state / "state.txt") || program.state() == QProcess::NotRunning; },
        kProgramWaitMs);
    EXPECT_TRUE(launched);
    EXPECT_EQ(QProcess::Running, program.state());
    program.kill();
    program.waitForFinished();
    EXPECT_EQ("", program.readAllStandardOutput().toStdString());
    EXPECT_EQ((std::vector<std::string>{"a.kvr"}), Entries(mSource));
    EXPECT_FALSE(fs::exists(mRoot.Path() / "a.kvx"));
}

}  // namespace
