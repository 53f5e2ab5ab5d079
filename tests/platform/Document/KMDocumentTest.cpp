// Tests of the document base against the real file system: saving to a file and reverting.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>
#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryIterator.h"
#include "Common/Files/KVSaveTemporary.h"
#include "Common/Streams/KVOStream.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/App/KMPlatform.h"
#include "platform/Document/KMDocument.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/support/KVStubApp.h"
#include "tests/support/KVTestSupport.h"

using kvtest::FakeDocument;
using kvtest::FakePlatformDocument;

namespace fs = std::filesystem;

namespace {

// Writes to the path it is handed, which need not be the document's own. The stream is a temporary
// that is closed at the end of the statement, so the data is in the file before the function
// returns.
void WriteNewData(KVFile& file) {
    std::ofstream(file.GetPath(), std::ios::binary) << "new data";
}

// The mask keeps all of 07777, so set-id and sticky bits count in a comparison too. status follows
// links, so for a link this is the mode of its target.
fs::perms ModeOf(const std::string& path) {
    return fs::status(path).permissions() & fs::perms::mask;
}

// A file that cannot be opened gives an empty string rather than an error, so a comparison with
// expected text fails for a missing file as well.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Installs the platform's file system and streams before each test, so that no test relies on an
// earlier one having done it.
class KMDocumentFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        KMPlatform::InstallFileSystem();
        KMPlatform::InstallStreams();
    }
};

}  // namespace

// ---- saving to a file ---------------------------------------------------------------------------

TEST_F(KMDocumentFilesTest, SaveToFileWritesTheFileThroughThePlatformDocument) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Act.kvx");
    FakePlatformDocument platform;
    platform.writer = [](KVFile& file) { std::ofstream(file.GetPath(), std::ios::binary) << "new data"; };
    FakeDocument document(&platform);
    document.SaveToFile(KVFileSpec(path));
    EXPECT_EQ(ReadWhole(path), "new data");
    // The save goes by way of a temporary beside the document, whose name NameFor derives from the
    // document's name. It has to be gone after a successful save.
    EXPECT_FALSE(KVFileSpec(dir.File(KVSaveTemporary::NameFor("Act.kvx"))).Exists());
}

TEST_F(KMDocumentFilesTest, SaveToFileAFailedWriteLeavesTheOldFileAndNoTemporary) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Act.kvx");
    std::ofstream(path, std::ios::binary) << "good data";
    FakePlatformDocument platform;
    // Writes part of the data before it throws, so the failure strikes with a half-written file on
    // disk. The old contents survive only if the path handed to the writer is not the document
    // itself.
    platform.writer = [](KVFile& file) {
        std::ofstream(file.GetPath(), std::ios::binary) << "half";
        throw KVFileException(-36);
    };
    FakeDocument document(&platform);
    EXPECT_THROW(document.SaveToFile(KVFileSpec(path)), KVFileException);
    EXPECT_EQ(ReadWhole(path), "good data");
    EXPECT_FALSE(KVFileSpec(dir.File(KVSaveTemporary::NameFor("Act.kvx"))).Exists());
}

TEST_F(KMDocumentFilesTest, SaveToFileKeepsTheModeOfTheFileItReplaces) {
    // Saving used to leave the new file with the default mode, so a private script became readable
    // by everyone.
    kvtest::TempDir dir;
    const std::string path = dir.File("Private.kvx");
    std::ofstream(path, std::ios::binary) << "old data";
    // Mode 0600 differs from what a newly created file gets under a usual umask, so a replacement
    // that did not copy the mode would show up below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument document(&platform);
    document.SaveToFile(KVFileSpec(path));
    EXPECT_EQ(ReadWhole(path), "new data");
    EXPECT_EQ(ModeOf(path), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(KMDocumentFilesTest, SaveToFileKeepsTheOwnerOfTheFileItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
    kvtest::TempDir dir;
    const std::string path = dir.File("Shared.kvx");
    std::ofstream(path, std::ios::binary) << "old data";
    // chown takes plain numbers, so no account or group with these ids has to exist. User and
    // group differ, so that a mix-up of the two would be noticed.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument document(&platform);
    document.SaveToFile(KVFileSpec(path));
    // The word struct is required here because stat is also the name of the function called below.
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
}

// Before, a save by a member of the file's group gave the file the saver's own group: the change
// of owner was refused and the group went with it.
TEST_F(KMDocumentFilesTest, ASaveThatCannotKeepTheOwnerKeepsTheGroupAndTheMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may make a file of another user and switch users";
    // The saver is neither the owner nor, by its own primary group, in the shared group. It
    // belongs to the shared group only through the supplementary list set in the child process,
    // which is what allows it to give its new file that group.
    constexpr uid_t kSaver = 4321;
    constexpr gid_t kSaversGroup = 4321;
    constexpr gid_t kSharedGroup = 4322;
    constexpr uid_t kOwner = 4999;
    // A folder the saver can reach: the test's own temporary folder lies in a home only root enters.
    char pattern[] = "/tmp/korvel-owner-XXXXXX";
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array,
    // and the path may be built from it only afterwards.
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    const fs::path folder(pattern);
    // A scope guard: the pointer leads to a local variable, and its deleter removes the folder on
    // disk instead of freeing memory. It is declared after the path it uses, so it runs first,
    // also when an ASSERT leaves the test early. The error_code overload keeps the removal from
    // throwing.
    const std::unique_ptr<const fs::path, void (*)(const fs::path*)> removal(
        &folder, [](const fs::path* gone) {
            std::error_code ignored;
            fs::remove_all(*gone, ignored);
        });
    // mkdtemp makes the folder with mode 0700 for root. The saver has to create and rename files
    // in it, which takes write permission on the folder and not just on the document.
    fs::permissions(folder, fs::perms::all);
    const std::string path = (folder / "Shared.kvx").string();
    std::ofstream(path, std::ios::binary) << "old data";
    ASSERT_EQ(::chown(path.c_str(), kOwner, kSharedGroup), 0);
    // Set-group-id stays with the group it was set for; set-user-id cannot stay with a new owner.
    ASSERT_EQ(::chmod(path.c_str(), 06660), 0);
    // The save runs in a child process because giving up root cannot be undone, and the checks
    // below still need it. Groups are set before the user, since setuid takes away the right to
    // change them. Exit code 2 means that the switch failed, 1 that the save threw, and only 0
    // passes. _Exit runs no destructors, so the child does not trigger the guard that removes the
    // folder.
    EXPECT_EXIT(
        {
            const gid_t groups[] = {kSharedGroup};
            if (::setgroups(1, groups) != 0 || ::setgid(kSaversGroup) != 0 || ::setuid(kSaver) != 0)
                std::_Exit(2);
            FakePlatformDocument platform;
            platform.writer = WriteNewData;
            FakeDocument document(&platform);
            try {
                document.SaveToFile(KVFileSpec(path));
            } catch (...) {
                std::_Exit(1);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadWhole(path), "new data");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The replacement belongs to the user who saved it, as an ordinary user cannot give a file
    // away.
    EXPECT_EQ(info.st_uid, kSaver);
    EXPECT_EQ(info.st_gid, kSharedGroup);
    // Of 06660 the set-user-id bit 04000 is dropped, while the set-group-id bit 02000 and the
    // permissions 0660 stay, which gives 02660.
    EXPECT_EQ(info.st_mode & 07777, 02660u);
}

// A save through a link to nothing used to create the file wherever the link pointed.
TEST_F(KMDocumentFilesTest, SaveToFileRefusesALinkToNothingAndWritesNothing) {
    kvtest::TempDir dir;
    fs::create_directory(dir.Path() / "elsewhere");
    // The second target lacks even its folder, so nothing could be created there. The third is the
    // path of the link itself, so resolving it never ends at a file.
    const struct {
        const char* name;
        std::string target;
    } cases[] = {
        {"a missing file", dir.File("elsewhere/Gone.kvx")},
        {"a missing folder", dir.File("elsewhere/gone/Gone.kvx")},
        {"a loop", dir.File("Script.kvx")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string link = dir.File("Script.kvx");
        // Removes the link of the previous case, never its target, because create_symlink fails
        // when the name is taken. In the first case there is nothing to remove, which is no error.
        fs::remove(link);
        fs::create_symlink(c.target, link);
        FakePlatformDocument platform;
        platform.writer = WriteNewData;
        FakeDocument document(&platform);
        EXPECT_THROW(document.SaveToFile(KVFileSpec(link)), KVFileException);
        EXPECT_TRUE(fs::is_symlink(link));
        // read_symlink gives the stored target without resolving it, so it works for a missing
        // target and for the loop alike.
        EXPECT_EQ(fs::read_symlink(link), fs::path(c.target));
        // The whole tree is listed, so a file created anywhere under the folder is noticed, be it
        // the link's target or a temporary. The names are sorted because the order of iteration is
        // unspecified, and capitals come before small letters, hence Script.kvx before elsewhere.
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(dir.Path()))
            names.push_back(entry.path().lexically_relative(dir.Path()).string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Script.kvx", "elsewhere"}));
    }
}

TEST_F(KMDocumentFilesTest, SaveToFileAFailedRenameIsAFileException) {
    // A folder in the way used to escape as std::filesystem::filesystem_error.
    kvtest::TempDir dir;
    const std::string path = dir.File("Folder.kvx");
    fs::create_directory(path);
    // A file cannot be renamed over a folder. With something inside, the folder cannot be deleted
    // like a plain old file either, so there is no way for the save to succeed.
    fs::path inside = fs::path(path) / "keep";
    std::ofstream(inside.string()) << "x";
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument document(&platform);
    EXPECT_THROW(document.SaveToFile(KVFileSpec(path)), KVFileException);
    EXPECT_TRUE(fs::is_directory(path));
    // The data was already written when the rename failed, so the temporary has to be cleaned up
    // on this path too.
    EXPECT_FALSE(KVFileSpec(dir.File(KVSaveTemporary::NameFor("Folder.kvx"))).Exists());
}

TEST_F(KMDocumentFilesTest, SaveToFileThroughALinkWritesTheLinkedFileAndKeepsTheLink) {
    // The link used to be replaced by a regular file, leaving the real file old.
    kvtest::TempDir dir;
    fs::create_directory(dir.Path() / "real");
    const std::string real = dir.File("real/Script.kvx");
    std::ofstream(real, std::ios::binary) << "old data";
    const std::string link = dir.File("Script.kvx");
    // A relative target counts from the folder of the link, not from the current directory, so a
    // save has to resolve it against that folder.
    fs::create_symlink("real/Script.kvx", link);
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument document(&platform);
    document.SaveToFile(KVFileSpec(link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadWhole(real), "new data");
    // The temporary could have been placed beside the link or beside the real file, so both
    // folders are checked.
    EXPECT_FALSE(fs::exists(dir.File(KVSaveTemporary::NameFor("Script.kvx"))));
    EXPECT_FALSE(fs::exists(dir.File("real/" + KVSaveTemporary::NameFor("Script.kvx"))));
}

TEST_F(KMDocumentFilesTest, SaveToFileRefusesALockedFileUnlessAskedToReplaceIt) {
    // A read-only document used to be replaced without a word.
    kvtest::TempDir dir;
    const std::string path = dir.File("Locked.kvx");
    std::ofstream(path, std::ios::binary) << "old data";
    // Mode 0440 has no write bit for anybody, which is what makes the file count as locked.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument document(&platform);
    EXPECT_THROW(document.SaveToFile(KVFileSpec(path)), KVFileLockedException);
    EXPECT_EQ(ReadWhole(path), "old data");
    // Replacing the file on request does not unlock it: the new file gets the mode 0440 again, so
    // the next plain save would be refused as well.
    document.SaveToFile(KVFileSpec(path), KVDocument::kReplaceLockedFile);
    EXPECT_EQ(ReadWhole(path), "new data");
    EXPECT_EQ(ModeOf(path), fs::perms::owner_read | fs::perms::group_read);
}

TEST_F(KMDocumentFilesTest, ALeftOverSaveTemporaryIsNeitherListedNorOpened) {
    // A temporary left by a save that was killed used to be listed with the documents.
    kvtest::TempDir dir;
    std::ofstream(dir.File("Act.kvx")) << "document";
    const std::string leftOver = KVSaveTemporary::NameFor("Act.kvx");
    std::ofstream(dir.File(leftOver)) << "half";
    EXPECT_TRUE(KVSaveTemporary::IsTemporaryName(leftOver));
    EXPECT_FALSE(KVSaveTemporary::IsTemporaryName("Act.kvx"));
    // The folder holds two files on disk, the document and the left-over, but the iteration may
    // yield just the document.
    KVDirectory folder(KVFileSpec(dir.File("Act.kvx")).GetDirectorySpec());
    std::vector<std::string> names;
    for (KVDirectoryIterator it(folder, 0), end(folder); !(it == end); ++it) names.push_back(it->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"Act.kvx"}));
}

namespace {

// Opens nothing; counts what it was asked to open.
class CountingApp : public kvtest::StubApp {
public:
    // Reports success without opening, so the result of OpenWorkspaceEntry depends on its own work
    // and the counter shows whether the request got this far.
    bool OpenFileSpec(const KVFileSpec&) override {
        ++opened;
        return true;
    }
    int opened = 0;
};

}  // namespace

// Regression: opening a file kept the temporary a killed save of it had left beside it.
TEST_F(KMDocumentFilesTest, TheNextSaveOrOpeningRemovesALeftOverTemporaryAndNothingElse) {
    const std::string exact = KVSaveTemporary::NameFor("Act.kvx");
    // Near misses of the exact name: the temporaries of a shorter, a longer and a different
    // document name, the exact name without its first character or with one more at its end, and a
    // name made by hand. They all have to survive, so a removal that matched by prefix, suffix or
    // pattern would fail here.
    const std::vector<std::string> similar = {KVSaveTemporary::NameFor("Act.kv"),
                                              KVSaveTemporary::NameFor("Act.kvx2"),
                                              KVSaveTemporary::NameFor("Other.kvx"),
                                              exact.substr(1),
                                              exact + "~",
                                              "Act.kvx.korvel-saving"};
    // Both ways of touching a document have to clean up, so they share the checks below. The
    // opening case also makes sure that the file was handed on exactly once.
    const struct {
        const char* name;
        std::function<void(const std::string&)> touch;
    } cases[] = {{"saving",
                  [](const std::string& path) {
                      FakePlatformDocument platform;
                      platform.writer = WriteNewData;
                      FakeDocument(&platform).SaveToFile(KVFileSpec(path));
                  }},
                 {"opening", [](const std::string& path) {
                      CountingApp app;
                      EXPECT_TRUE(app.OpenWorkspaceEntry(KVFileSpec(path)));
                      EXPECT_EQ(app.opened, 1);
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, as the first one deletes the left-over that the second
        // needs to find.
        kvtest::TempDir dir;
        std::ofstream(dir.File("Act.kvx"), std::ios::binary) << "document";
        std::ofstream(dir.File(exact), std::ios::binary) << "half";
        for (const std::string& name : similar) std::ofstream(dir.File(name)) << "keep";
        c.touch(dir.File("Act.kvx"));
        EXPECT_FALSE(fs::exists(dir.File(exact)));
        for (const std::string& name : similar) EXPECT_TRUE(fs::exists(dir.File(name))) << name;
    }
}

// A left-over temporary that is a link is removed itself: the save never writes through it.
TEST_F(KMDocumentFilesTest, ALeftOverTemporaryThatIsALinkIsRemovedNotFollowed) {
    kvtest::TempDir dir;
    std::ofstream(dir.File("Elsewhere.kvx"), std::ios::binary) << "keep";
    // The temporary's name now leads to another document. Opening it for writing without removing
    // it first would overwrite Elsewhere.kvx.
    fs::create_symlink("Elsewhere.kvx", dir.File(KVSaveTemporary::NameFor("Act.kvx")));
    FakePlatformDocument platform;
    platform.writer = WriteNewData;
    FakeDocument(&platform).SaveToFile(KVFileSpec(dir.File("Act.kvx")));
    EXPECT_EQ(ReadWhole(dir.File("Act.kvx")), "new data");
    // Had the link been kept and renamed into place, Act.kvx would now be a link. Reading it would
    // still give the new data, so the contents alone do not prove this.
    EXPECT_FALSE(fs::is_symlink(dir.File("Act.kvx")));
    EXPECT_EQ(ReadWhole(dir.File("Elsewhere.kvx")), "keep");
    // symlink_status looks at the link itself, whereas exists on the path would follow it and
    // judge the target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir.File(KVSaveTemporary::NameFor("Act.kvx")))));
}

// Opening through a link removes what a killed save left beside the file the link leads to.
TEST_F(KMDocumentFilesTest, OpeningThroughALinkRemovesTheTemporaryBesideTheLinkedFile) {
    kvtest::TempDir dir;
    fs::create_directory(dir.Path() / "real");
    std::ofstream(dir.File("real/Script.kvx"), std::ios::binary) << "document";
    // The left-over lies beside the real file and not beside the link, so the link has to be
    // resolved before the temporary's name is looked for.
    std::ofstream(dir.File("real/" + KVSaveTemporary::NameFor("Script.kvx"))) << "half";
    fs::create_symlink("real/Script.kvx", dir.File("Script.kvx"));
    CountingApp app;
    EXPECT_TRUE(app.OpenWorkspaceEntry(KVFileSpec(dir.File("Script.kvx"))));
    EXPECT_FALSE(fs::exists(dir.File("real/" + KVSaveTemporary::NameFor("Script.kvx"))));
    EXPECT_TRUE(fs::is_symlink(dir.File("Script.kvx")));
}

// ---- revert -------------------------------------------------------------------------------------

TEST_F(KMDocumentFilesTest, RevertAMissingFileIsReportedAndTheDocumentKept) {
    kvtest::TempDir dir;
    std::vector<std::string> alerts;
    // The presenter records the alert instead of showing it, so the test does not wait for a user.
    KVDialogUtils::SetPresenter([&](const KVAlertRequest& request) {
        alerts.push_back(request.message);
        return 0;
    });
    FakePlatformDocument platform;
    platform.fileSpec = KVFileSpec(dir.File("Gone.kvx"));
    auto document = std::make_shared<FakeDocument>(&platform);
    document->SetModified(true);
    document->Revert();
    // Taken out again before the test ends, because the presenter refers to the local list of
    // alerts and would outlive it.
    KVDialogUtils::SetPresenter({});
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_FALSE(document->IsClosed());
    EXPECT_TRUE(document->IsModified());
    // The one entry comes from the SetModified call above. A revert that had closed the document
    // would have added "close".
    EXPECT_EQ(platform.log, (std::vector<std::string>{"modified"}));
}

TEST_F(KMDocumentFilesTest, RevertAReadableFileClosesTheDocument) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Here.kvx");
    std::ofstream(path, std::ios::binary) << "data";
    FakePlatformDocument platform;
    platform.fileSpec = KVFileSpec(path);
    auto document = std::make_shared<FakeDocument>(&platform);
    // With a readable file the revert closes the document, and the log shows that the platform
    // document is told of it exactly once.
    document->Revert();
    EXPECT_TRUE(document->IsClosed());
    EXPECT_EQ(platform.log, (std::vector<std::string>{"close"}));
}

// ---- the Qt platform document -------------------------------------------------------------------

namespace {

// A document whose data is one fixed text.
class TextDocument : public FakeDocument {
public:
    // A fixed text that can be found again in the saved file, which shows that the save went
    // through this method.
    void Write(KVOStream& stream) override { stream << std::string("payload"); }
};

// A document whose writing fails an assertion: a bug, not a failed save.
class AssertingDocument : public FakeDocument {
public:
    // Throws KVAssert and not a file exception, so a test can tell whether the save treats the two
    // differently.
    void Write(KVOStream&) override { throw KVAssert(__LINE__, __FILE__); }
};

}  // namespace

TEST_F(KMDocumentFilesTest, QtDocumentKeepsTitleAndModifiedStateOnTheWidget) {
    QWidget widget;
    auto document = std::make_shared<TextDocument>();
    // The tie goes both ways: the platform document is given the document here, and Attach gives
    // the document its platform. The calls on the document below depend on both.
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    document->SetWindowTitle("Act.One.kvx");
    // Only the last extension is cut off, so Act.One.kvx becomes Act.One and the dot inside the
    // name stays.
    EXPECT_EQ(document->GetTitle(1), "Act.One");
    document->SetModified(true);
    EXPECT_TRUE(widget.isWindowModified());
    EXPECT_TRUE(document->IsModified());
    document->SetModified(false);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetWindow() != nullptr, true);
}

// Every edit reports the modified state; the window hears only a change of it (each time it hears
// one, Qt sends the X server the window's title again and waits for a round trip).
TEST_F(KMDocumentFilesTest, QtDocumentTellsTheWindowOnlyAChangeOfTheModifiedState) {
    // Counts the events on their way to the widget. Returning false lets each of them through, so
    // the widget behaves as it would without the filter.
    class ModifiedChanges : public QObject {
    public:
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ModifiedChange) ++count;
            return false;
        }
    };
    QWidget widget;
    ModifiedChanges changes;
    widget.installEventFilter(&changes);
    auto document = std::make_shared<TextDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    // The widget starts unmodified, so of the six calls the first, the fourth and the last change
    // the state, which makes three events. The other three repeat the current state and must stay
    // silent.
    for (const bool modified : {true, true, true, false, false, true}) document->SetModified(modified);
    EXPECT_EQ(changes.count, 3);
    EXPECT_TRUE(widget.isWindowModified());
    widget.removeEventFilter(&changes);
}

TEST_F(KMDocumentFilesTest, QtDocumentSavesThroughTheDocumentAndRemembersTheFile) {
    kvtest::TempDir dir;
    QWidget widget;
    auto document = std::make_shared<TextDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    EXPECT_FALSE(document->Save());  // no file yet
    document->SetModified(true);
    const std::string path = dir.File("Act.kvx");
    // A successful save clears the modified state and gives the document its file, so both are
    // checked right after it.
    EXPECT_TRUE(platform.SaveToFileSpec(KVFileSpec(path)));
    EXPECT_FALSE(document->IsModified());
    EXPECT_TRUE(document->HasFile());
    // Searches for the text instead of comparing the whole file, so the test does not depend on
    // how the stream stores a string.
    EXPECT_NE(ReadWhole(path).find("payload"), std::string::npos);
}

TEST_F(KMDocumentFilesTest, QtDocumentWithoutItsWidgetAnswersDefaults) {
    auto document = std::make_shared<TextDocument>();
    auto widget = std::make_unique<QWidget>();
    KMDocument platform(document, widget.get());
    document->Attach(&platform);
    // The window is destroyed while the platform document lives on with the pointer it was given.
    // Every question below has to be answered without touching the widget: no window, an empty
    // title, not modified and no stored window state.
    widget.reset();
    EXPECT_EQ(document->GetWindow(), nullptr);
    EXPECT_EQ(document->GetWindowTitle(0), "");
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetWindowState().GetDisplayState(), KVWindowState::kNothingStored);
}

TEST_F(KMDocumentFilesTest, QtDocumentReportsAFailedRenameAsAFailedSave) {
    kvtest::TempDir dir;
    const std::string path = dir.File("Folder.kvx");
    fs::create_directory(path);
    // The same obstacle as for SaveToFile, a folder with something in it. One level higher the
    // failure arrives as a false result and not as an exception.
    std::ofstream((fs::path(path) / "keep").string()) << "x";
    QWidget widget;
    auto document = std::make_shared<TextDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    EXPECT_FALSE(platform.SaveToFileSpec(KVFileSpec(path)));
}

// Before: an assertion while writing was reported as a failed save and the bug went unseen.
TEST_F(KMDocumentFilesTest, QtDocumentLetsAnAssertionWhileSavingThrough) {
    kvtest::TempDir dir;
    QWidget widget;
    auto document = std::make_shared<AssertingDocument>();
    KMDocument platform(document, &widget);
    document->Attach(&platform);
    // SaveToFileSpec turns a failed rename into false, but an assertion has to reach the caller
    // unchanged. A handler that caught everything would break this test.
    EXPECT_THROW(platform.SaveToFileSpec(KVFileSpec(dir.File("Act.kvx"))), KVAssert);
}
