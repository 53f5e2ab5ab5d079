/*
 * Writes small string files into a temporary folder, builds a KVStringResourceMgr over it and
 * compares the lists and texts it answers with what was written. A line that begins with ## names
 * a list and the lines after it become that list's texts, numbered from 0. A KVStringID picks a
 * text by that number and the list's name, and an unknown one answers an empty text. The last
 * tests read the application's own string files instead, so KMPlatform::Install has to run before
 * them.
 */
#include "Common/Strings/KVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringIDs.h"
#include "platform/App/KMPlatform.h"
#include "tests/support/KVTestSupport.h"

namespace {

class KVStringResourceMgrFolderTest : public ::testing::Test {
protected:
    void SetUp() override { KMPlatform::Install(); }

    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a manager reads the folder.
        std::ofstream(mFolder.File(name), std::ios::binary) << bytes;
    }
    KVDirectory Folder() const { return KVDirectoryFactory::GetDirectory(mFolder.Path().string() + "/"); }

    kvtest::TempDir mFolder;
};

TEST_F(KVStringResourceMgrFolderTest, LoadsEveryPlainTextFileOfTheFolder) {
    Write("Core.txt", "##Core\nzero\r\nBold\n");
    Write("Other.txt", "// comment\n##Korvel\nUndo\n");
    Write("Ignored.rtf", "##Core\nnot a string file\n");
    // A folder whose name ends in .txt: the count of 2 below shows that it does not become a list.
    std::filesystem::create_directory(mFolder.Path() / "Sub.txt");
    KVStringResourceMgr mgr(Folder());
    EXPECT_EQ(2u, mgr.GetListCount());
    EXPECT_EQ("Bold", mgr.GetString(KVStringID(1, "Core")));
    EXPECT_EQ("Undo", mgr.GetString(KVStringID(0, "Korvel")));
    EXPECT_EQ("", mgr.GetString(KVStringID(2, "Core")));
}

TEST_F(KVStringResourceMgrFolderTest, FileReadingFollowsTheStringFileFormat) {
    // Empty lines and // lines drop out, and both returns before a line feed go. A lone # and a ##
    // after a space are texts, and the last line counts without a line end.
    Write("A.txt", "\r\n##Core\r\n\r\nfirst\\tline\r\r\n#\n ##not a name\n//comment\nlast");
    KVStringResourceMgr mgr(Folder());
    ASSERT_EQ(1u, mgr.GetListCount());
    EXPECT_EQ("Core", mgr.GetList(0).GetName());
    EXPECT_EQ((std::vector<std::string>{"first\\tline", "#", " ##not a name", "last"}),
              mgr.GetList(0).GetStrings());
    // The list keeps the backslash and the t as two characters; GetString turns them into a tab.
    EXPECT_EQ("first\tline", mgr.GetString(KVStringID(0, "Core")));
}

TEST_F(KVStringResourceMgrFolderTest, EmptyOrMissingFolderAnswersEmptyTexts) {
    KVStringResourceMgr empty(Folder());
    EXPECT_EQ(0u, empty.GetListCount());
    EXPECT_EQ("", empty.GetString(KVStrings::Core::kStyleBold));
    KVStringResourceMgr missing(KVDirectoryFactory::GetDirectory(mFolder.File("none") + "/"));
    EXPECT_EQ(0u, missing.GetListCount());
    EXPECT_EQ("", missing.GetString(KVStrings::Core::kStyleBold));
}

TEST_F(KVStringResourceMgrFolderTest, TheApplicationsStringFilesAnswerTheQuotedEntries) {
    KVStringResourceMgr mgr(KVDirectoryFactory::GetDataDirectory().GetSubdirectory("Resources"));
    EXPECT_EQ("en_US.UTF-8", mgr.GetString(KVStrings::Additional::kCLocaleName));
    EXPECT_EQ("Italic", mgr.GetString(KVStrings::Core::kStyleItalic));
    EXPECT_EQ("Redo", mgr.GetString(KVStrings::Korvel::kRedoWord));
}

}  // namespace

namespace {

// No fixture runs here, so the test installs the platform itself before it first asks for the
// instance.
TEST(KVStringResourceMgrInstance, IsBuiltOnceFromTheApplicationsStringFiles) {
    KMPlatform::Install();
    KVStringResourceMgr& first = KVStringResourceMgr::GetInstance();
    EXPECT_EQ(&first, &KVStringResourceMgr::GetInstance());
    EXPECT_EQ("en_US.UTF-8", KVStrings::Additional::kCLocaleName.GetString());
    EXPECT_EQ("Underline", KVStringResourceMgr::GetLocalizedString(KVStrings::Core::kStyleUnderline));
}

}  // namespace
