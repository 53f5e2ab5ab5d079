// Folders, the depth-first folder walk and the well-known folders on Linux.
#include "platform/Files/KMDirectory.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectoryIterator.h"
#include "Common/Files/KVFile.h"
#include "platform/App/KMPlatform.h"
#include "platform/Files/KMKorvelDirectoryFactory.h"
#include "tests/support/KVScopedEnvironment.h"
#include "tests/support/KVTestSupport.h"

namespace fs = std::filesystem;

namespace {

using kvtest::ScopedEnvironment;

// GoogleTest builds a new fixture object for each test, so a test starts with its own mTemp and
// does not see files left by another one.
class KMDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::InstallFileSystem(); }

    // Builds a new KVDirectory at each call. Two results name the same folder but are separate
    // objects, which matters for iterators because their end position belongs to one object.
    KVDirectory Root() const { return KVDirectoryFactory::GetDirectory(mTemp.Path().string()); }
    // The unnamed stream is destroyed at the end of the statement, so the one-byte file is closed
    // before the caller goes on. The parent folder must exist, because a failed open passes
    // silently here: "d/e/h" needs MakeFolder("d/e") first.
    void Touch(const std::string& relative) const { std::ofstream(mTemp.File(relative)) << "x"; }
    // Missing parents are made too, so "d/e" gives both d and d/e.
    void MakeFolder(const std::string& relative) const { fs::create_directories(mTemp.Path() / relative); }

    // "name" for files and "name/" for folders, paths relative to the walked folder.
    std::vector<std::string> Walk(const KVDirectory& directory, int flags) const {
        std::vector<std::string> seen;
        // A folder path ends with a slash, so cutting off its length leaves no leading slash: base
        // "/t/" turns "/t/d/g" into "d/g".
        const std::string base = directory.GetPath();
        // The end must be built from this same directory object, since the end of another object
        // compares unequal and the loop would not stop there.
        for (KVDirectoryIterator it(directory, flags), end(directory); it != end; ++it) {
            std::string path = it->GetPath().substr(base.size());
            if (it->IsFile()) {
                // The name must be the last part of the path: "d/e/h" gives "h". For a top-level
                // "f", rfind returns npos, and adding 1 wraps to 0, so the whole string is
                // compared. Folders are left out because their path ends with the slash and the
                // cut would be empty.
                EXPECT_EQ(path.substr(path.rfind('/') + 1), it->GetName());
            }
            seen.push_back(path);
        }
        return seen;
    }

    kvtest::TempDir mTemp;
};

}  // namespace

TEST_F(KMDirectoryTest, PathEndsWithSlash) {
    const KVDirectory root = Root();
    EXPECT_EQ(mTemp.Path().string() + "/", root.GetPath());
    EXPECT_EQ(mTemp.Path().filename().string(), root.GetName());
    EXPECT_EQ(31, root.GetFileType());
    EXPECT_FALSE(root.IsFile());
    EXPECT_TRUE(root.Exists());
    EXPECT_EQ(mTemp.Path().parent_path().string() + "/", root.GetDirectorySpec().GetParentPath());
    // A path that already ends with a slash must not get a second one.
    EXPECT_EQ(root.GetPath(), KVDirectoryFactory::GetDirectory(mTemp.Path().string() + "/").GetPath());
}

TEST_F(KMDirectoryTest, EqualityOfFolders) {
    MakeFolder("a");
    // The link gives folder a a second path, so the comparisons below can tell equality of folders
    // from equality of path text.
    ASSERT_EQ(0, ::symlink(mTemp.File("a").c_str(), mTemp.File("link").c_str()));
    const KVDirectory a = Root().GetSubdirectory("a");
    EXPECT_TRUE(a.IsEqual(KVDirectoryFactory::GetDirectory(mTemp.File("a") + "/")));
    // The two path strings differ, yet they lead to the same folder and must compare equal.
    EXPECT_TRUE(a.IsEqual(KVDirectoryFactory::GetDirectory(mTemp.File("a/../a"))));
    EXPECT_TRUE(a.IsEqual(Root().GetSubdirectory("link")));
    EXPECT_FALSE(a.IsEqual(Root()));
    Touch("f.txt");
    EXPECT_FALSE(Root().IsEqual(Root().GetFile("f.txt")));
    // Two directories without a specification are not equal, so IsEqual cannot be used to test for
    // an empty directory; GetDirectorySpec().IsEmpty() does that.
    EXPECT_FALSE(KVDirectory().IsEqual(KVDirectory()));
}

TEST_F(KMDirectoryTest, EmptySpecificationMakesMissingFolders) {
    KVDirectory none;
    EXPECT_FALSE(none.Exists());
    EXPECT_EQ("", none.GetPath());
    EXPECT_EQ("", none.GetName());
    // Failure is reported through the returned object, whose specification is empty, and not by an
    // exception. Callers have to check the result before using it.
    EXPECT_TRUE(none.CreateSubdirectory("x").GetDirectorySpec().IsEmpty());
    EXPECT_FALSE(none.DeleteFile("x"));
    EXPECT_TRUE(KVDirectoryFactory::GetDirectorySpec("").IsEmpty());
}

TEST_F(KMDirectoryTest, CreateSubdirectory) {
    KVDirectory root = Root();
    KVDirectory made = root.CreateSubdirectory("made");
    EXPECT_TRUE(made.Exists());
    EXPECT_EQ(mTemp.File("made") + "/", made.GetPath());
    // An existing folder is that folder.
    EXPECT_TRUE(root.CreateSubdirectory("made").IsEqual(made));
    // No intermediate folders; a file in the way; a missing parent.
    EXPECT_TRUE(root.CreateSubdirectory("x/y").GetDirectorySpec().IsEmpty());
    Touch("file");
    EXPECT_TRUE(root.CreateSubdirectory("file").GetDirectorySpec().IsEmpty());
    EXPECT_TRUE(root.GetSubdirectory("missing").CreateSubdirectory("z").GetDirectorySpec().IsEmpty());
    // The failed call must not leave the missing parent behind as a side effect.
    EXPECT_FALSE(fs::exists(mTemp.Path() / "missing"));
    // A subfolder by name is not created.
    EXPECT_FALSE(root.GetSubdirectory("later").Exists());
}

TEST_F(KMDirectoryTest, CreateAndDeleteFiles) {
    KVDirectory root = Root();
    KVFile made = root.CreateFile("new.txt", 21);
    EXPECT_TRUE(made.Exists());
    EXPECT_EQ(0u, fs::file_size(mTemp.Path() / "new.txt"));
    // Touch writes one byte, so a size of 1 after CreateFile shows the contents survived, while a
    // create that truncates would give 0.
    Touch("kept.txt");
    root.CreateFile("kept.txt", 21);
    EXPECT_EQ(1u, fs::file_size(mTemp.Path() / "kept.txt"));  // an existing file is left alone

    EXPECT_FALSE(root.DeleteFile("absent.txt"));
    EXPECT_TRUE(root.DeleteFile("new.txt"));
    EXPECT_FALSE(fs::exists(mTemp.Path() / "new.txt"));
    MakeFolder("folder");
    // DeleteFile refuses a folder even when it is empty and could be removed.
    EXPECT_FALSE(root.DeleteFile("folder"));
    EXPECT_TRUE(fs::exists(mTemp.Path() / "folder"));
    EXPECT_FALSE(root.GetFile("nothing").Exists());
}

TEST_F(KMDirectoryTest, EmptyFolderStartsAtTheEnd) {
    const KVDirectory root = Root();
    // With nothing to visit, the iterator is already at the end once constructed. The constructor
    // without flags gives that end position.
    KVDirectoryIterator begin(root, 1);
    EXPECT_TRUE(begin == KVDirectoryIterator(root));
    // At the end the two ways to reach an entry differ: GetCurrent answers null, while the
    // dereference throws KVAssert.
    EXPECT_EQ(nullptr, begin.GetCurrent());
    EXPECT_THROW(*begin, KVAssert);  // no entry to give
    ++begin;                         // advancing the end is harmless
    EXPECT_TRUE(begin == KVDirectoryIterator(root));
}

TEST_F(KMDirectoryTest, WalkIsDepthFirst) {
    // The entries are made in an order other than the expected one, so the walk cannot pass by
    // following the order of creation.
    Touch("f");
    MakeFolder("d/e");
    Touch("d/g");
    Touch("d/e/h");
    MakeFolder("empty");
    Touch("z.txt");
    const KVDirectory root = Root();
    // A folder comes before its contents, and entries of one folder are sorted by name. The walk
    // gives d/, goes down into d/e/ and its h, returns for d/g, and then continues with empty/ at
    // the top level.
    const std::vector<std::string> recursive = {"d/", "d/e/", "d/e/h", "d/g", "empty/", "f", "z.txt"};
    EXPECT_EQ(recursive, Walk(root, 1));
    const std::vector<std::string> flat = {"d/", "empty/", "f", "z.txt"};
    // Flag 0 stays in the top folder: d/ is listed but its contents are not.
    EXPECT_EQ(flat, Walk(root, 0));
}

TEST_F(KMDirectoryTest, FinishedWalkEqualsTheEnd) {
    Touch("a");
    Touch("b");
    const KVDirectory root = Root();
    KVDirectoryIterator it(root, 0);
    const KVDirectoryIterator copy = it;  // copies share the walk
    EXPECT_EQ("a", it->GetName());
    ++it;
    // Only the other iterator was advanced, yet the copy has moved from "a" to "b". Code that
    // needs an independent position has to start a new walk.
    EXPECT_EQ("b", copy->GetName());
    // Standing on the last entry is not yet the end; one more step is needed.
    EXPECT_TRUE(it != KVDirectoryIterator(root));
    ++it;
    EXPECT_TRUE(it == KVDirectoryIterator(root));
    // The end of another directory object is another position.
    const KVDirectory other = Root();
    // Both objects name the same folder, so the end position is tied to the directory object and
    // not to its path.
    EXPECT_FALSE(it == KVDirectoryIterator(other));
}

TEST_F(KMDirectoryTest, LinkToAnEnclosingFolderIsNotEntered) {
    MakeFolder("d");
    Touch("d/g");
    // The link leads back to the walked folder itself. Entering it would give d/loop/d/loop/ and
    // so on without end, so the walk lists d/loop/ as a folder and goes no deeper.
    ASSERT_EQ(0, ::symlink(mTemp.Path().c_str(), mTemp.File("d/loop").c_str()));
    const std::vector<std::string> expected = {"d/", "d/g", "d/loop/"};
    EXPECT_EQ(expected, Walk(Root(), 1));
}

TEST(KMDirectoryFactoryTest, ResourcesFromTheEnvironment) {
    KMPlatform::InstallFileSystem();
    kvtest::TempDir resources;
    // The variable has to stay set while the lookups run, so this object lives to the end of the
    // test.
    const ScopedEnvironment chosen(KMKorvelDirectoryFactory::kResourcesVariable, resources.Path().string());
    const std::string base = resources.Path().string();
    EXPECT_EQ(base + "/", KVDirectoryFactory::GetBundleResourcesDirectory().GetPath());
    // The temporary folder is empty, so these checks concern how the paths are put together, not
    // whether the folders exist.
    EXPECT_EQ(base + "/Data/", KVDirectoryFactory::GetDataDirectory().GetPath());
    EXPECT_EQ(base + "/Data/Resources/", KVDirectoryFactory::GetResourcesDirectory().GetPath());
    EXPECT_EQ(base + "/Data/Templates/", KVDirectoryFactory::GetTemplatesDirectory().GetPath());
    EXPECT_EQ(base + "/Data/Tutorial/", KVDirectoryFactory::GetTutorialDirectory().GetPath());
}

TEST(KMDirectoryFactoryTest, ResourcesFoundAboveTheExecutable) {
    KMPlatform::InstallFileSystem();
    const ScopedEnvironment none(KMKorvelDirectoryFactory::kResourcesVariable, "");
    const KVDirectory data = KVDirectoryFactory::GetDataDirectory();
    EXPECT_TRUE(data.Exists()) << data.GetPath();
    EXPECT_TRUE(KVDirectoryFactory::GetResourcesDirectory().Exists());
    EXPECT_EQ("Data", data.GetName());
    const std::string executable = KMKorvelDirectoryFactory::ExecutableFolder();
    EXPECT_EQ(executable + "/", KVDirectoryFactory::GetApplicationDirectory().GetPath());
    // The data path ends with a slash, so the first parent_path merely drops it: "/r/b/Data/"
    // becomes "/r/b/Data", then "/r/b", then "/r". A find result of 0 means the executable's path
    // begins with that last folder.
    EXPECT_EQ(0u,
              executable.find(fs::path(data.GetPath()).parent_path().parent_path().parent_path().string()));
}

TEST(KMDirectoryFactoryTest, UserFoldersFollowXDG) {
    KMPlatform::InstallFileSystem();
    kvtest::TempDir home;
    const ScopedEnvironment data("XDG_DATA_HOME", home.File("data"));
    const ScopedEnvironment temporary("TMPDIR", home.Path().string());
    const std::string support = home.File("data") + "/";
    EXPECT_EQ(support, KVDirectoryFactory::GetApplicationSupportDirectory().GetPath());
    // The test never makes this folder, so its presence shows that asking for the support
    // directory creates it.
    EXPECT_TRUE(fs::is_directory(support));
    const KVDirectory appData = KVDirectoryFactory::GetAppDataDirectory();
    EXPECT_EQ(support + "Korvel/Korvel 11/", appData.GetPath());
    EXPECT_TRUE(appData.Exists());
    EXPECT_EQ(appData.GetPath() + "Templates/", KVDirectoryFactory::GetUserTemplatesDirectory().GetPath());
    EXPECT_EQ(home.Path().string() + "/", KVDirectoryFactory::GetTemporaryDirectory().GetPath());
    // The test sets no location for these two folders, so it can merely require that some path is
    // given.
    EXPECT_FALSE(KVDirectoryFactory::GetDocumentsDirectorySpec().IsEmpty());
    EXPECT_FALSE(KVDirectoryFactory::GetSharedDirectorySpec().IsEmpty());
}
