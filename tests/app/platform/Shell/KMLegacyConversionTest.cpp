// The conversion of a folder of legacy documents, in this process with the program's own
// document layer: which files it takes, the progress lines, the native files it writes, the
// conversion log of what failed, the status it ends with, and backups left as the user set them.
#include "app/platform/Shell/KMLegacyConversion.h"

#include <gtest/gtest.h>

#include <QEventLoop>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/Documents/KVBackupUtils.h"
#include "app/Windows/KVDisplayMgr.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocumentFactory.h"
#include "app/platform/Documents/KMNSDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Shell/KMApplicationParts.h"
#include "app/platform/Shell/KMKorvelApp.h"
#include "app/platform/Shell/KMKorvelLaunchDocuments.h"
#include "tests/app/platform/Documents/APFakeXMLLayer.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APLegacyFiles.h"
#include "tests/support/KVTestSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace ScriptTesting::ElementShorthands;
using ScriptTesting::SCParagraph;
using Outcome = KMLegacyConversion::Outcome;

// The same two paragraphs are written into the legacy files and expected back from the native
// ones, so a test compares what it reads directly with this list.
const std::vector<SCParagraph> kScene{{"INT. DINER - NIGHT", SH}, {"Rain on the window.", A}};

// What one run showed through its hooks and its return value. The starting values describe a run
// that has not begun, so a hook that was not called stays visible.
struct ConversionRun {
    Outcome outcome = Outcome::kNotAsked;
    int finished = 0;  // how often the run said it was over
    // Stays -1 until the finish hook runs, so a run that never reported its end cannot pass for
    // one that ended with status 0.
    int status = -1;
    std::string printed;
    bool flagSetOnBegin = false;
};

// Each test works in a temporary folder of its own. SetUp makes the source and the backup folder
// but not the destination, because several tests check whether the run itself creates it.
class KMLegacyConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMApplicationParts::Install();
        mApp = std::make_unique<KMKorvelApp>(std::make_unique<KMKorvelLaunchDocuments>());
        mApp->Launch();
        // The run makes the destination the current directory, which holds for the whole process,
        // so the old one is kept for TearDown. Starting from the temporary folder also means that
        // a log written to the wrong place lands where a test can find it.
        mPreviousDirectory = fs::current_path();
        fs::current_path(mFolder.Path());
        fs::create_directory(mSource);
        fs::create_directory(mBackups);
        // Backups are really switched on and pointed at a folder that starts empty. A backup made
        // during a run would therefore show up there.
        KVBackupUtils::SetBackupActive(true);
        KVBackupUtils::SetBackupDirectory(KVDirectoryFactory::GetDirectorySpec(mBackups.string()));
        mAlerts = std::make_unique<apptest::AlertRecorder>();
    }
    void TearDown() override {
        // The run may have left the process inside the destination. Going back comes first, so
        // that the temporary folder is no longer the current directory when mFolder is destroyed
        // after TearDown.
        fs::current_path(mPreviousDirectory);
        mAlerts.reset();
        // These two values were put into the preferences by SetUp; removing them keeps them from
        // reaching later tests in the same process.
        KVPreferences().RemoveValue(KVPreferenceNames::kBackupActive);
        KVPreferences().RemoveValue(KVPreferenceNames::kBackupDirectory);
        // The order matters: documents close first, then the notifications still waiting are
        // handled, and the application object goes after both, so neither step runs without it.
        KMDocumentController::GetShared().CloseAllDocuments();
        KVNotificationCenter::GetInstance().Perform();
        mApp.reset();
        KVDisplayMgr::Reset();
    }

    // The name may carry a subfolder, as "sub/c.kvr" does; the caller creates that subfolder
    // beforehand.
    void AddLegacyFile(const std::string& name) {
        apptest::WriteBytes(mSource / name, apptest::LegacyScriptBytes(kScene));
    }

    // Converts as the program does, with the event loop turning until the run is over.
    ConversionRun Convert(const std::vector<std::string>& arguments) {
        // The hooks capture run and loop by reference. Both are declared before the conversion, so
        // they outlive it.
        ConversionRun run;
        QEventLoop loop;
        KMLegacyConversion::Hooks hooks;
        hooks.begin = [&] {
            run.flagSetOnBegin = true;
            mApp->SetCommandLineConversion(true);
        };
        // For a run that ends at once, this is called from inside Begin, before the loop has
        // started. The count in finished shows a run that reports its end twice or not at all.
        hooks.finish = [&](int status) {
            ++run.finished;
            run.status = status;
            loop.quit();
        };
        hooks.print = [&](const std::string& line) { run.printed += line; };
        KMLegacyConversion conversion(std::move(hooks));
        run.outcome = conversion.Begin(arguments);
        // The loop turns for kConverting and for no other outcome. A quit that comes before exec
        // is lost, so waiting here after a run that ended inside Begin would hang the test.
        if (run.outcome == Outcome::kConverting) loop.exec();
        EXPECT_FALSE(conversion.IsRunning());
        return run;
    }
    // The first entry is the program's name, as in a real command line; the options follow it,
    // each with its folder as a separate argument.
    std::vector<std::string> Arguments() const {
        return {"korvel", "--kvr-src", mSource.string(), "--kvr-dest", mDestination.string()};
    }
    // The file's URL as the progress lines give it: the source folder's space percent-encoded.
    std::string Url(const std::string& name) const {
        std::string url = "file://" + (mSource / name).string();
        // The search goes on from the place just replaced. The inserted "%20" holds no space, so
        // each step finds a later one and the loop ends.
        for (std::size_t at = url.find(' '); at != std::string::npos; at = url.find(' ', at))
            url.replace(at, 1, "%20");
        return url;
    }
    std::string Log() const { return apptest::ReadBytes(mDestination / "LOG.txt"); }

    // The paragraphs of the native file, opened as the program opens it.
    std::vector<SCParagraph> ParagraphsOfNativeFile(const fs::path& path) {
        // Opened hidden, so that reading the result back shows no window.
        KMNSDocument* opened = KMDocumentController::GetShared().OpenDocumentWithContentsOfURL(
            path.string(), KMDocumentController::Display::kHidden);
        auto* script = opened ? dynamic_cast<KMSPDocument*>(opened->GetMacDocument()) : nullptr;
        // A file that does not open, or opens as something other than a screenplay, gives an empty
        // list. The comparison with kScene then fails instead of the test crashing on a null
        // pointer.
        if (!script) return {};
        // The paragraphs are collected into a separate vector before the document they come from
        // is closed.
        std::vector<SCParagraph> paragraphs =
            ScriptTesting::ParagraphsOf(*script->GetSPDocument()->GetScript());
        opened->Close();
        return paragraphs;
    }

    // Declared first because the paths below are built from it, and members are initialised in the
    // order of their declaration. For the same reason it is destroyed last.
    kvtest::TempDir mFolder;
    fs::path mSource = mFolder.Path() / "old drafts";
    // Neither "new" nor "drafts" exists at the start, so a run has to create the parent folder as
    // well.
    fs::path mDestination = mFolder.Path() / "new" / "drafts";
    fs::path mBackups = mFolder.Path() / "backups";
    fs::path mPreviousDirectory;
    // Held by pointer so that TearDown decides when the application ends, rather than the order of
    // the members.
    std::unique_ptr<KMKorvelApp> mApp;
    std::unique_ptr<apptest::AlertRecorder> mAlerts;
};

// Five files and a subfolder stand in the source or below it, and one file qualifies. An
// upper-case extension, a leading dot, another extension and a place in a subfolder each rule a
// file out.
TEST_F(KMLegacyConversionTest, OnlyTheLegacyFilesOfTheSourceAreConvertedIntoANewDestination) {
    AddLegacyFile("a.kvr");
    AddLegacyFile("B.KVR");
    AddLegacyFile(".hidden.kvr");
    apptest::WriteBytes(mSource / "notes.txt", "notes");
    fs::create_directory(mSource / "sub");
    AddLegacyFile("sub/c.kvr");

    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(Outcome::kConverting, run.outcome);
    EXPECT_TRUE(run.flagSetOnBegin);
    EXPECT_EQ(1, run.finished);
    EXPECT_EQ(0, run.status);
    // "1 of 1" shows that the files left out are not counted either; they are dropped before the
    // total is taken.
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nConverting \"a\" - 1 of 1 (100%)... \nSaved \"a\"\n",
              run.printed);
    // The whole folder is listed, not just the expected file looked up. That also proves that a
    // run without failures leaves no LOG.txt behind.
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(mDestination)) written.push_back(entry.path().filename());
    EXPECT_EQ(std::vector<std::string>{"a.kvx"}, written);
    EXPECT_EQ(kScene, ParagraphsOfNativeFile(mDestination / "a.kvx"));
    // The conversion log is written into the destination, the current directory.
    EXPECT_EQ(fs::canonical(mDestination), fs::current_path());
    EXPECT_TRUE(mAlerts->messages.empty());
    // Every converted document was closed.
    EXPECT_TRUE(KMDocumentController::GetShared().GetDisplayNames().empty() ||
                KMDocumentController::GetShared().GetDisplayNames() == std::vector<std::string>{"Untitled"});
}

// The names are handled in alphabetical order, "three" before "two". A directory listing promises
// no order, so the run cannot simply rely on the one it gets.
TEST_F(KMLegacyConversionTest, ThreeFilesPrintTheirPlacesAndPercentagesOfThree) {
    for (const char* name : {"one.kvr", "three.kvr", "two.kvr"}) AddLegacyFile(name);
    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(0, run.status);
    // The percentage is the file's place over the total, rounded and padded to three columns: 1 of
    // 3 is 33.3 and prints " 33%", 2 of 3 is 66.7 and prints " 67%", 3 of 3 prints "100%".
    EXPECT_EQ("Opening \"" + Url("one.kvr") + "\"\nConverting \"one\" - 1 of 3 ( 33%)... \nSaved \"one\"\n" +
                  "Opening \"" + Url("three.kvr") +
                  "\"\nConverting \"three\" - 2 of 3 ( 67%)... \nSaved \"three\"\n" + "Opening \"" +
                  Url("two.kvr") + "\"\nConverting \"two\" - 3 of 3 (100%)... \nSaved \"two\"\n",
              run.printed);
    for (const char* name : {"one.kvx", "three.kvx", "two.kvx"})
        EXPECT_TRUE(fs::exists(mDestination / name)) << name;
}

// Before, a failed file still left the run with status 0.
TEST_F(KMLegacyConversionTest, ADamagedFileIsLoggedAndTheRunEndsWithAFailureStatus) {
    // Sorted first, so the test also shows that the run goes on to the next file after a failure.
    apptest::WriteBytes(mSource / "a.kvr", "not a data stream");
    AddLegacyFile("b.kvr");
    const ConversionRun run = Convert(Arguments());
    // One failure decides the status of the whole run, even though b.kvr after it converts.
    EXPECT_EQ(KMLegacyConversion::kFailureStatus, run.status);
    // The damaged file gets no "Converting" line, since it fails while being read, yet it keeps
    // its place in the count: b.kvr is "2 of 2", not "1 of 1".
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nFailed to read .kvr file\n" + "Opening \"" + Url("b.kvr") +
                  "\"\nConverting \"b\" - 2 of 2 (100%)... \nSaved \"b\"\n",
              run.printed);
    // Each log entry begins with a line break and has none at its end. A file that fails on
    // reading is logged under its full file name.
    EXPECT_EQ("\n\"a.kvr\" did not convert", Log());
    EXPECT_TRUE(fs::exists(mDestination / "b.kvx"));
    EXPECT_FALSE(fs::exists(mDestination / "a.kvx"));
    EXPECT_TRUE(mAlerts->messages.empty());
}

TEST_F(KMLegacyConversionTest, VersionFourDocumentsConvertAndADamagedOneIsLoggedAsNotConverted) {
    // Both files are made from the same scene. Just the one built with the extra argument of 200
    // is expected to fail, so the failure comes from that difference and not from the format.
    apptest::WriteBytes(mSource / "a.kvr", apptest::FourFileBytes(kScene, 200));
    apptest::WriteBytes(mSource / "b.kvr", apptest::FourFileBytes(kScene));
    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(KMLegacyConversion::kFailureStatus, run.status);
    EXPECT_EQ("\n\"a.kvr\" did not convert", Log());
    EXPECT_FALSE(fs::exists(mDestination / "a.kvx"));
    // Stops the test here if the file is missing, before the next line tries to open it.
    ASSERT_TRUE(fs::exists(mDestination / "b.kvx"));
    EXPECT_EQ(kScene, ParagraphsOfNativeFile(mDestination / "b.kvx"));
    EXPECT_TRUE(mAlerts->messages.empty());
}

TEST_F(KMLegacyConversionTest, AFolderNamedLikeALegacyFileFailsWithoutAnAlert) {
    // The name alone makes this folder a candidate, so it is listed and announced like a file and
    // then fails on reading.
    fs::create_directory(mSource / "folder.kvr");
    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(KMLegacyConversion::kFailureStatus, run.status);
    EXPECT_EQ("Opening \"" + Url("folder.kvr") + "\"\nFailed to read .kvr file\n", run.printed);
    // It ends in the same log entry and status as a damaged file, and no alert is raised, which in
    // a command-line run would wait for an answer.
    EXPECT_EQ("\n\"folder.kvr\" did not convert", Log());
    EXPECT_TRUE(mAlerts->messages.empty());
}

// Before, a native text that could not be made still printed "Saved" and ended with status 0.
TEST_F(KMLegacyConversionTest, ADocumentWhoseNativeTextCannotBeMadeIsAFailureLoggedOnce) {
    AddLegacyFile("a.kvr");
    // The fake takes the place of the XML layer while it is in scope. It is set to throw before
    // the run starts, so reading the legacy file works and making the native text fails.
    apptest::FakeXMLLayer xml;
    xml.log.writeThrows = true;
    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(KMLegacyConversion::kFailureStatus, run.status);
    // The "Converting" line does appear here, because the document was read; the failure comes one
    // step later, at the save.
    EXPECT_EQ(
        "Opening \"" + Url("a.kvr") + "\"\nConverting \"a\" - 1 of 1 (100%)... \nFailed to save \"a\"\n",
        run.printed);
    // A failed save is logged under the document's name, "a", where a failed read gives the file
    // name, "a.kvr". The exact comparison also proves that there is a single entry.
    EXPECT_EQ("\n\"a\" did not convert", Log());
    EXPECT_FALSE(fs::exists(mDestination / "a.kvx"));
}

// Before, an existing native file of the same name was replaced.
TEST_F(KMLegacyConversionTest, AnExistingNativeFileIsKeptAndTheNewOneTakesTheNextFreeName) {
    AddLegacyFile("a.kvr");
    // The destination exists before the run this time; an existing folder is accepted as it is.
    fs::create_directories(mDestination);
    apptest::WriteBytes(mDestination / "a.kvx", "the writer's own");
    // With "a.kvx" and "a 2.kvx" both taken, the numbering has to go on past the first candidate
    // and arrive at "a 3.kvx".
    apptest::WriteBytes(mDestination / "a 2.kvx", "another");
    const ConversionRun run = Convert(Arguments());
    EXPECT_EQ(0, run.status);
    EXPECT_EQ("the writer's own", apptest::ReadBytes(mDestination / "a.kvx"));
    EXPECT_EQ("another", apptest::ReadBytes(mDestination / "a 2.kvx"));
    EXPECT_EQ(kScene, ParagraphsOfNativeFile(mDestination / "a 3.kvx"));
    // The progress line still says "a": it gives the document's name, not the name of the file
    // that was finally written.
    EXPECT_EQ("Opening \"" + Url("a.kvr") + "\"\nConverting \"a\" - 1 of 1 (100%)... \nSaved \"a\"\n",
              run.printed);
}

// Before, the run switched "Backup Active" off in the stored preferences and left it off when it
// ended early.
TEST_F(KMLegacyConversionTest, BackupsAreSuspendedForTheRunAndTheStoredSettingIsNeverTouched) {
    AddLegacyFile("a.kvr");
    // Reads the stored preference itself, apart from the suspension that KVBackupUtils reports.
    // The test needs both, since the run may change the second but not the first.
    const auto storedActive = [] {
        bool active = false;
        KVPreferences().GetBool(KVPreferenceNames::kBackupActive, active);
        return active;
    };
    bool suspendedWhileConverting = false;
    KVNotificationCenter::GetInstance().Perform();
    {
        ConversionRun run;
        QEventLoop loop;
        // The run is set up here rather than through Convert, because its print hook has to look
        // at the backup state in the middle of the run.
        KMLegacyConversion::Hooks hooks;
        hooks.begin = [&] { mApp->SetCommandLineConversion(true); };
        hooks.print = [&](const std::string& line) {
            // Sampled at the "Converting" line, when a document has been read and its save is
            // still to come; that is the moment at which a backup must not be possible.
            if (line.starts_with("Converting")) suspendedWhileConverting = KVBackupUtils::IsBackupSuspended();
            EXPECT_TRUE(storedActive());
        };
        hooks.finish = [&](int) { loop.quit(); };
        KMLegacyConversion conversion(std::move(hooks));
        // An assertion, since with any other outcome the quit would already be past and the loop
        // below would not return.
        ASSERT_EQ(Outcome::kConverting, conversion.Begin(Arguments()));
        loop.exec();
    }
    EXPECT_TRUE(suspendedWhileConverting);
    EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
    EXPECT_TRUE(storedActive());
    // The save of a.kvx left no backup, although backups are active and have a folder.
    EXPECT_TRUE(fs::is_empty(mBackups));

    // A run that ends at once leaves the setting as it was too.
    fs::remove(mSource / "a.kvr");
    // With its one file gone the source is empty, so this run ends inside Begin, and the
    // suspension must be lifted on that path too.
    const ConversionRun empty = Convert(Arguments());
    EXPECT_EQ("No .KVR files to convert in source directory\n", empty.printed);
    EXPECT_TRUE(storedActive());
    EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
}

TEST_F(KMLegacyConversionTest, WithoutBothFoldersNothingIsConverted) {
    AddLegacyFile("a.kvr");
    const std::string source = mSource.string();
    const std::string destination = mDestination.string();
    // Both options are needed, each followed by its folder as a separate argument. An option at
    // the end without a value, an option in capitals and the form with "=" all count as not given.
    const std::vector<std::vector<std::string>> cases{
        {"korvel"},
        {"korvel", "--kvr-src", source},
        {"korvel", "--kvr-dest", destination},
        {"korvel", "--kvr-src", source, "--kvr-dest"},
        {"korvel", "--kvr-dest", destination, "--kvr-src"},
        {"korvel", "--KVR-SRC", source, "--kvr-dest", destination},
        {"korvel", "--kvr-src=" + source, "--kvr-dest", destination},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(arguments.size());
        const ConversionRun run = Convert(arguments);
        EXPECT_EQ(Outcome::kNotAsked, run.outcome);
        EXPECT_FALSE(run.flagSetOnBegin);
        // A run that was not asked for calls no hook, not even finish. This sets kNotAsked apart
        // from kEnded, where finish is called once.
        EXPECT_EQ(0, run.finished);
        EXPECT_EQ("", run.printed);
    }
    // Checked after all the cases: a destination named without a valid source is not created.
    EXPECT_FALSE(fs::exists(mDestination));
    EXPECT_FALSE(mApp->IsCommandLineConversion());
    EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
}

TEST_F(KMLegacyConversionTest, RunsThatEndBeforeTheFirstFileSayWhy) {
    fs::create_directories(mFolder.Path() / "plain");
    // A plain file in the middle of a path: no folder "below" can be made under it, which gives
    // the second case its "Not a directory" message.
    apptest::WriteBytes(mFolder.Path() / "plain" / "file", "x");
    struct Case {
        std::string source;
        std::string destination;
        std::string printed;
        int status;
    };
    const Case cases[] = {
        // An empty source: the destination is made all the same.
        {mSource.string(), mDestination.string(), "No .KVR files to convert in source directory\n", 0},
        {mSource.string(), (mFolder.Path() / "plain" / "file" / "below").string(),
         "Could not create destination - Not a directory\n", KMLegacyConversion::kFailureStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        const ConversionRun run = Convert({"korvel", "--kvr-src", c.source, "--kvr-dest", c.destination});
        // The end is reported from inside Begin, so Convert does not turn the event loop for these
        // cases.
        EXPECT_EQ(Outcome::kEnded, run.outcome);
        EXPECT_EQ(1, run.finished);
        EXPECT_EQ(c.status, run.status);
        EXPECT_EQ(c.printed, run.printed);
    }
    // Left by the first case, whose source held nothing to convert but whose destination was still
    // created.
    EXPECT_TRUE(fs::is_directory(mDestination));
}

// A missing source, or a file given as the source, used to print that there was nothing to
// convert and end with status 0; a file given as the destination was converted into, each save
// failing and the log landing in the folder the program was started from.
TEST_F(KMLegacyConversionTest, ASourceOrDestinationThatIsNoFolderIsRefusedBeforeAnythingIsConverted) {
    // Gives the source something to convert, so that a destination wrongly accepted would leave
    // traces.
    AddLegacyFile("a.kvr");
    // Has the extension and the content of a legacy file, so its being no folder is the one reason
    // to refuse it as a source.
    const fs::path file = mFolder.Path() / "file.kvr";
    apptest::WriteBytes(file, apptest::LegacyScriptBytes(kScene));
    const fs::path missing = mFolder.Path() / "missing";
    const fs::path dangling = mFolder.Path() / "dangling";
    // The link's target does not exist. A plain existence check follows the link and reports
    // nothing there, so the link itself has to be noticed for this case to be refused.
    fs::create_symlink(mFolder.Path() / "nowhere", dangling);
    struct Case {
        fs::path source;
        fs::path destination;
        std::string printed;
    };
    const Case cases[] = {
        {missing, mDestination, "Source folder \"" + missing.string() + "\" does not exist\n"},
        {file, mDestination, "Source \"" + file.string() + "\" is not a folder\n"},
        {mSource, file, "Destination \"" + file.string() + "\" is not a folder\n"},
        {mSource, dangling, "Destination \"" + dangling.string() + "\" is not a folder\n"},
    };
    const std::string fileBytes = apptest::ReadBytes(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        const ConversionRun run =
            Convert({"korvel", "--kvr-src", c.source.string(), "--kvr-dest", c.destination.string()});
        EXPECT_EQ(Outcome::kEnded, run.outcome);
        EXPECT_EQ(1, run.finished);
        EXPECT_EQ(KMLegacyConversion::kFailureStatus, run.status);
        EXPECT_EQ(c.printed, run.printed);
        // Repeated after each case, so that a trace left behind is reported under the case that
        // made it.
        EXPECT_FALSE(fs::exists(mDestination));
        EXPECT_FALSE(fs::exists(mFolder.Path() / "LOG.txt"));
        // Compares the folders themselves, not the spelling of their paths. A refused run must not
        // have changed the current directory.
        EXPECT_TRUE(fs::equivalent(mFolder.Path(), fs::current_path()));
        EXPECT_EQ(fileBytes, apptest::ReadBytes(file));
        // The link is neither replaced by a folder nor followed to create its target.
        EXPECT_TRUE(fs::is_symlink(dangling));
        EXPECT_FALSE(fs::exists(mFolder.Path() / "nowhere"));
        EXPECT_FALSE(KVBackupUtils::IsBackupSuspended());
    }
}

}  // namespace
