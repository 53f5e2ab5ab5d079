// Files and file specifications on the Linux file system.
#include "platform/Files/KMFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Files/KVFileSpecImp.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Replaces old contents, and the file is closed when the statement ends, so it can be read or
// copied right after.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A missing file reads as an empty string, the same as an empty file, so tests that care about the
// difference check existence separately.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class KMFileTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallFileSystem(); }

    KVFile FileAt(const std::string& name) const { return KVFile(KVFileSpec(mTemp.File(name))); }

    kvtest::TempDir mTemp;
};

}  // namespace

TEST_F(KMFileTest, SpecificationParts) {
    const KVFileSpec spec(mTemp.File("notes.txt"));
    EXPECT_EQ("notes.txt", spec.GetFileName());
    EXPECT_EQ(mTemp.File("notes.txt"), spec.GetPath());
    EXPECT_EQ(mTemp.Path().string() + "/", spec.GetDirectorySpec().GetPath());
    EXPECT_FALSE(spec.Exists());
    // The specification was made before the file, so the next check shows that Exists looks at the
    // disk at each call and keeps no earlier answer.
    WriteText(spec.GetPath(), "x");
    EXPECT_TRUE(spec.Exists());

    const KVFileSpec sameFromFolder(spec.GetDirectorySpec(), "notes.txt");
    EXPECT_EQ(spec, sameFromFolder);
    EXPECT_NE(spec, KVFileSpec(mTemp.File("other.txt")));
}

TEST_F(KMFileTest, EmptySpecificationAnswersNothing) {
    const KVFileSpec empty;
    EXPECT_EQ("", empty.GetPath());
    EXPECT_EQ("", empty.GetFileName());
    EXPECT_FALSE(empty.Exists());
    EXPECT_TRUE(empty.GetDirectorySpec().IsEmpty());
    // An empty specification is not equal even to itself, so comparing with one never finds it;
    // IsEmpty is the test to use.
    EXPECT_FALSE(empty == empty);
    // The cast selects the constructor that takes an implementation pointer, and a null one must
    // compare without a crash.
    EXPECT_FALSE(KVFileSpec(static_cast<KVFileSpecImp*>(nullptr)) == empty);
}

TEST_F(KMFileTest, FileParts) {
    WriteText(mTemp.File("Photo.JPEG"), "x");
    const KVFile file = FileAt("Photo.JPEG");
    EXPECT_TRUE(file.IsFile());
    EXPECT_TRUE(file.Exists());
    EXPECT_EQ("Photo.JPEG", file.GetName());
    EXPECT_EQ("Photo.JPEG", file.GetFileName());
    EXPECT_EQ(mTemp.File("Photo.JPEG"), file.GetPath());
    EXPECT_EQ(28, file.GetFileType());
    EXPECT_TRUE(file.GetDirectory().IsEqual(KVDirectory(file.GetDirectorySpec())));
    EXPECT_FALSE(FileAt("missing.kvx").Exists());
    // The kind is known for a file that does not exist, because the name is enough to find it.
    EXPECT_EQ(6, FileAt("missing.kvx").GetFileType());
}

TEST_F(KMFileTest, KindComesFromTheExtensionOnly) {
    // The only dot is in a folder name.
    std::filesystem::create_directory(mTemp.Path() / "folder.txt");
    WriteText(mTemp.File("folder.txt/plain"), "x");
    // Taking what follows the last dot of the whole path would give "txt/plain". The search has to
    // stay within the file name, so the result equals that of "noextension".
    EXPECT_EQ(30, KVFile(KVFileSpec(mTemp.File("folder.txt/plain"))).GetFileType());
    EXPECT_EQ(30, FileAt("noextension").GetFileType());
}

TEST_F(KMFileTest, EqualityBySameFileOnDisk) {
    WriteText(mTemp.File("a.txt"), "a");
    WriteText(mTemp.File("b.txt"), "b");
    // A hard link gives one file two names, so equal paths cannot explain the match with hard.txt
    // below.
    ASSERT_EQ(0, ::link(mTemp.File("a.txt").c_str(), mTemp.File("hard.txt").c_str()));
    EXPECT_TRUE(FileAt("a.txt").IsEqual(FileAt("a.txt")));
    EXPECT_TRUE(FileAt("a.txt").IsEqual(FileAt("hard.txt")));
    EXPECT_FALSE(FileAt("a.txt").IsEqual(FileAt("b.txt")));
    // With no file on disk to compare, two files at the same path still count as equal.
    EXPECT_TRUE(FileAt("missing").IsEqual(FileAt("missing")));
    EXPECT_FALSE(FileAt("a.txt").IsEqual(KVDirectory(KVFileSpec(mTemp.File("a.txt")).GetDirectorySpec())));
}

TEST_F(KMFileTest, CopyWithAndWithoutReplacing) {
    // One row of the copy table: the state before the call, the expected result and the text the
    // target must hold afterwards.
    struct Case {
        const char* name;
        bool targetExists;
        bool replace;
        bool copied;
        const char* targetText;
    };
    const Case cases[] = {
        {"new target", false, false, true, "source"},
        {"new target, replace", false, true, true, "source"},
        {"existing target kept", true, false, false, "old"},
        {"existing target replaced", true, true, true, "source"},
    };
    WriteText(mTemp.File("source.txt"), "source");
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own target, target0.txt to target3.txt, so a file left by one case
        // cannot change whether the next target exists.
        const std::string target = mTemp.File("target" + std::to_string(index++) + ".txt");
        if (c.targetExists) WriteText(target, "old");
        EXPECT_EQ(c.copied, FileAt("source.txt").CopyTo(KVFileSpec(target), c.replace));
        EXPECT_EQ(c.targetText, ReadText(target));
    }
    EXPECT_EQ("source", ReadText(mTemp.File("source.txt")));
}

TEST_F(KMFileTest, CopyFailures) {
    WriteText(mTemp.File("source.txt"), "source");
    // The target's folder is missing.
    EXPECT_FALSE(FileAt("source.txt").CopyTo(KVFileSpec(mTemp.File("nofolder/t.txt")), true));
    // The source is missing.
    EXPECT_FALSE(FileAt("missing.txt").CopyTo(KVFileSpec(mTemp.File("t.txt")), true));
    // A copy that fails for lack of a source must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("t.txt")));
    // Regression: copying a file onto itself with replace must not empty it.
    EXPECT_FALSE(FileAt("source.txt").CopyTo(KVFileSpec(mTemp.File("source.txt")), true));
    EXPECT_EQ("source", ReadText(mTemp.File("source.txt")));
}

TEST_F(KMFileTest, ModificationDateFormatsInUTC) {
    WriteText(mTemp.File("dated.txt"), "x");
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 11;
    when.tm_mday = 18;
    when.tm_hour = 9;
    when.tm_min = 43;
    when.tm_sec = 3;
    // timegm reads the fields as UTC, so the result does not depend on the time zone of the
    // machine. The first entry is the access time and the second the modification time, the one
    // tested here.
    const timespec times[2] = {{::timegm(&when), 0}, {::timegm(&when), 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, mTemp.File("dated.txt").c_str(), times, 0));

    const KVFile file = FileAt("dated.txt");
    EXPECT_EQ("2026-12-18 09:43:03", file.GetModificationDate());
    EXPECT_EQ("12-18-2026", file.GetModificationDate(""));
    // Case matters in the pattern: MM is the month, 12, and mm the minutes, 43. Other characters
    // such as the slash and the dot are copied as they are.
    EXPECT_EQ("2026/12/18 09.43", file.GetModificationDate("yyyy/MM/dd HH.mm"));
    // A missing file gives an empty date and no exception, unlike the lock calls, which throw.
    EXPECT_EQ("", FileAt("missing.txt").GetModificationDate());
    EXPECT_EQ("", FileAt("missing.txt").GetModificationDate(""));
}

TEST_F(KMFileTest, LockStandsForWritePermission) {
    WriteText(mTemp.File("locked.txt"), "x");
    KVFileSpec spec(mTemp.File("locked.txt"));
    EXPECT_FALSE(spec.GetImp()->IsLocked());
    spec.GetImp()->SetLocked(true);
    EXPECT_TRUE(spec.GetImp()->IsLocked());
    struct stat info {};
    ASSERT_EQ(0, ::stat(spec.GetPath().c_str(), &info));
    // Locking takes the write permission from owner, group and others, so none of the three bits
    // may remain.
    EXPECT_EQ(0u, info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
    spec.GetImp()->SetLocked(false);
    EXPECT_FALSE(spec.GetImp()->IsLocked());

    KVFileSpec missing(mTemp.File("missing.txt"));
    try {
        // A missing file is an error here and not simply unlocked; ADD_FAILURE is reached if the
        // call returns normally.
        missing.GetImp()->IsLocked();
        ADD_FAILURE() << "no exception";
    } catch (const KVFileException& e) {
        EXPECT_EQ(ENOENT, e.GetErrorCode());
    }
    EXPECT_THROW(missing.GetImp()->SetLocked(true), KVFileException);
}

TEST_F(KMFileTest, OpenForReadingAndWriting) {
    KMFile file(KVFileSpec(mTemp.File("f.txt")).GetDirectorySpec(), "f.txt");
    // Open returns the system's error code, with 0 for success, and does not throw. After a
    // failure the descriptor stays at -1.
    EXPECT_EQ(ENOENT, file.Open(KVFileAccess::kRead));
    EXPECT_EQ(-1, file.GetDescriptor());
    WriteText(mTemp.File("f.txt"), "keep");
    // Opening for writing keeps the contents, whereas KVFileStream with kWrite cuts the old ones
    // off. Code that rewrites a file through KMFile has to shorten it itself.
    EXPECT_EQ(0, file.Open(KVFileAccess::kWrite));
    EXPECT_GE(file.GetDescriptor(), 0);
    file.Close();
    EXPECT_EQ(-1, file.GetDescriptor());
    EXPECT_EQ("keep", ReadText(mTemp.File("f.txt")));  // opening does not empty the file
    // The same object can be opened again after Close, and in another mode.
    EXPECT_EQ(0, file.Open(KVFileAccess::kRead));
}
