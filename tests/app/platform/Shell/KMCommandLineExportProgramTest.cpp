// The program's own launch with `--export-pdf OUT.pdf SCRIPT.kvx`, run by the export driver that
// allows the option, as a child process on the offscreen platform with a home of its own: the PDF it writes,
// what it says on standard error and the status it ends with.
#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceImp.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "analytics/KVUsageService.h"
#include "app/Shell/KVWorkspaceHelper.h"
#include "platform/Prefs/KMPreferencesFactory.h"
#include "tests/app/support/APChildProgram.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Long enough for a loaded machine; only a program that hangs reaches it.
constexpr int kProgramWaitMs = 120000;

const fs::path kCorpus = fs::path(KORVEL_SOURCE_DIR) / "tests/xml/data/native-file-corpus";

using Finished = apptest::FinishedProgram;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The page objects of a PDF's bytes.
int PagesOf(const std::string& pdf) {
    int pages = 0;
    for (std::size_t at = pdf.find("/Type/Page/"); at != std::string::npos;
         at = pdf.find("/Type/Page/", at + 1))
        ++pages;
    return pages;
}

class KMCommandLineExportProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Config());
        std::unique_ptr<KVPreferenceImp> preferences = Preferences();
        // The first launch's questions were answered in an earlier run.
        preferences->SetBool(KVUsageService::kPromptPreferenceName, false);
        preferences->SetBool(KVPreferenceNames::kDoNotShowWhatsNewDialog, true);
    }

    fs::path Config() const { return mRoot.Path() / "home" / "config"; }
    // The program's own settings file in its home.
    std::unique_ptr<KVPreferenceImp> Preferences() const {
        return KMPreferencesFactory((Config() / "Korvel" / "Korvel.ini").string()).CreatePreference();
    }
    fs::path File(const std::string& name) const { return mRoot.Path() / name; }

    Finished RunProgram(const QStringList& arguments) const {
        QProcess program;
        program.setProcessEnvironment(apptest::ChildProgramEnvironment(mRoot.Path() / "home"));
        program.setWorkingDirectory(QString::fromStdString(mRoot.Path().string()));
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(QStringLiteral(KORVEL_EXPORT_DRIVER), arguments);
        return apptest::WaitForProgram(program, kProgramWaitMs);
    }

    kvtest::TempDir mRoot;
};

TEST_F(KMCommandLineExportProgramTest, ExportsTheScriptAsAPdfAndQuits) {
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", File("six scenes.kvx"));
    const Finished run = RunProgram({"--export-pdf", "six scenes.pdf", "six scenes.kvx"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status) << run.errors;
    const std::string pdf = ReadAll(File("six scenes.pdf"));
    EXPECT_EQ(0u, pdf.rfind("%PDF-", 0));
    EXPECT_TRUE(pdf.ends_with("%%EOF\n"));
    EXPECT_GE(PagesOf(pdf), 1);
    // The script is read, not written: no backup, no untitled script, nothing else in the folder.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(mRoot.Path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"home", "six scenes.kvx", "six scenes.pdf"}), names);
}

// What the open would tell in an alert (here, parts of the file this version leaves out) is
// printed on standard error and answered as its default button would; before, the run waited for
// an answer nobody could give.
TEST_F(KMCommandLineExportProgramTest, WhatTheOpenWouldAskIsPrintedAndTheExportGoesOn) {
    fs::copy_file(kCorpus / "every-feature.kvx", File("every feature.kvx"));
    const Finished run = RunProgram({"--export-pdf", "every feature.pdf", "every feature.kvx"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("korvel: every feature.kvx: ")) << run.errors;
    EXPECT_GE(PagesOf(ReadAll(File("every feature.pdf"))), 1);
}

// The writer's stored session (the windows the next launch reopens) is left as it was: the
// export's hidden document is no window of theirs.
TEST_F(KMCommandLineExportProgramTest, TheStoredWorkspaceIsLeftAsItWas) {
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", File("a.kvx"));
    const std::string kept = File("kept.kvx").string();
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", kept);
    Preferences()->SetString(KVWorkspaceHelper::MakeWorkspaceKey(1), kept);
    const Finished run = RunProgram({"--export-pdf", "a.pdf", "a.kvx"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(0, run.status) << run.errors;
    const std::unique_ptr<KVPreferenceImp> preferences = Preferences();
    std::string stored;
    EXPECT_TRUE(preferences->HasValue(KVWorkspaceHelper::MakeWorkspaceKey(1)));
    preferences->GetString(KVWorkspaceHelper::MakeWorkspaceKey(1), stored);
    EXPECT_EQ(kept, stored);
    EXPECT_FALSE(preferences->HasValue(KVWorkspaceHelper::MakeWorkspaceKey(2)));
}

// What would not do ends the run with the failure status, one line on standard error and no PDF.
TEST_F(KMCommandLineExportProgramTest, ArgumentsAndFilesThatWouldNotDoFailWithoutAPdf) {
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", File("a.kvx"));
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", File("b.kvx"));
    fs::copy_file(kCorpus / "text.kvx", File("text.kvx"));
    struct Case {
        QStringList arguments;
        const char* said;
    };
    const Case cases[] = {
        {{"--export-pdf", "out.pdf"}, "takes a target and one script"},
        {{"--export-pdf", "out.pdf", "a.kvx", "b.kvx"}, "takes a target and one script"},
        {{"a.kvx", "--export-pdf"}, "takes a target and one script"},
        {{"--export-pdf", "out.pdf", "missing.kvx"}, "cannot read missing.kvx"},
        {{"--export-pdf", "out.pdf", "home"}, "cannot read home"},
        {{"--export-pdf", "out.pdf", "text.kvx"}, "text.kvx is not a script"},
        {{"--export-pdf", "no folder/out.pdf", "a.kvx"}, "no folder/out.pdf"},
    };
    for (const Case& c : cases) {
        const Finished run = RunProgram(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        ASSERT_TRUE(run.ended) << name;
        EXPECT_EQ(1, run.status) << name;
        EXPECT_NE(std::string::npos, run.errors.find(c.said)) << name << ": " << run.errors;
        EXPECT_FALSE(fs::exists(File("out.pdf"))) << name;
        EXPECT_FALSE(fs::exists(File("no folder"))) << name;
    }
}

// A PDF already at the target stays as it was when the export cannot replace it.
TEST_F(KMCommandLineExportProgramTest, AnExportThatFailsKeepsTheFileThere) {
    fs::copy_file(kCorpus / "reference-six-scenes.kvx", File("a.kvx"));
    fs::create_directories(File("out.pdf") / "inside");
    const Finished run = RunProgram({"--export-pdf", "out.pdf", "a.kvx"});
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(1, run.status);
    EXPECT_NE(std::string::npos, run.errors.find("out.pdf")) << run.errors;
    EXPECT_TRUE(fs::is_directory(File("out.pdf") / "inside"));
}

// The driver's other mode: a text file opened as the program opens it (its question answered Script,
// the default) and written in a format of File > Export...'s list by its place there; a place
// past the list writes nothing.
TEST_F(KMCommandLineExportProgramTest, TheChosenFormatIsWrittenInPlaceOfThePdf) {
    std::ofstream(File("Pilot.txt"), std::ios::binary)
        << "INT. KITCHEN - DAY\n\nAnna pours coffee.\n\nANNA\nGood morning.\n";
    const struct {
        QString place;
        int status;
        std::string written;
    } cases[] = {
        {"2", 0, "INT. KITCHEN - DAY\r\nAnna pours coffee.\r\nANNA\r\nGood morning."},  // text
        {"6", 0, "FCF2"},                                                               // converter
        {"10", 64, ""},
        {"-1", 64, ""},
    };
    for (const auto& c : cases) {
        const Finished run = RunProgram({"--export-format", c.place, "Pilot.txt", "Out"});
        ASSERT_TRUE(run.ended) << c.place.toStdString();
        EXPECT_EQ(c.status, run.status) << c.place.toStdString() << run.errors;
        const std::string out = ReadAll(File("Out"));
        if (c.place == "2")
            EXPECT_EQ(c.written, out);
        else
            EXPECT_EQ(0u, out.rfind(c.written, 0)) << c.place.toStdString();
        if (c.status != 0) {
            EXPECT_FALSE(fs::exists(File("Out"))) << c.place.toStdString();
        }
        std::error_code ignored;
        fs::remove(File("Out"), ignored);
    }
}

}  // namespace
