/*
 * Writes small property lists into temporary folders and checks which text a string manager over
 * such a folder answers for a key. The helpers build on each other: entries are joined, wrapped as
 * a document and stored as a file, all before the manager is made. The later tests ask for the
 * same kind of text by number, through the manager and factory installed for the whole process. As
 * those two are shared state, these tests run in a fixture that keeps them from reaching other
 * tests.
 */
#include "platform/Strings/KMXMLStringMgr.h"

#include <fstream>

#include <gtest/gtest.h>

#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringResource.h"
#include "platform/App/KMPlatform.h"
#include "platform/Strings/KMStringResource.h"
#include "platform/Strings/KMStringResourceFactory.h"
#include "tests/support/KVEmptyServiceScope.h"
#include "tests/support/KVTestSupport.h"

namespace {

// Binary mode keeps the bytes as given. The stream closes at the end of the statement, so the file
// is complete when a manager reads it.
void WriteFile(const kvtest::TempDir& dir, const std::string& name, const std::string& text) {
    std::ofstream(dir.File(name), std::ios::binary) << text;
}

// A property list holding the given <key>…</key><value> pairs in its dictionary.
std::string PropertyList(const std::string& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// Nothing is escaped here, so a test can pass entities such as &amp; and see them resolved; a bare
// < or & would break the document.
std::string Entry(const std::string& key, const std::string& text) {
    return "  <key>" + key + "</key>\n  <string>" + text + "</string>\n";
}

TEST(KMXMLStringMgrTest, AnswersTheFirstNonEmptyValueInFileNameOrder) {
    kvtest::TempDir dir;
    // The file b.plist is written before a.plist, so an answer in order of creation would give
    // "from b" for key 1 and fail.
    WriteFile(dir, "b.plist", PropertyList(Entry("1", "from b") + Entry("2", "second b") + Entry("3", "b3")));
    WriteFile(dir, "a.plist", PropertyList(Entry("1", "from a") + Entry("2", "") + Entry("4", "a4")));
    const KMXMLStringMgr manager(dir.Path());
    EXPECT_EQ(manager.GetTableCount(), 2);
    EXPECT_EQ(manager.GetString("1"), "from a");
    EXPECT_EQ(manager.GetString("2"), "second b");  // an empty value lets the next table answer
    EXPECT_EQ(manager.GetString("3"), "b3");
    EXPECT_EQ(manager.GetString("4"), "a4");
    // A key in no table answers the same empty text as a key whose values are all empty.
    EXPECT_EQ(manager.GetString("5"), "");
}

TEST(KMXMLStringMgrTest, SkipsFilesThatAreNotPropertyListDictionaries) {
    kvtest::TempDir dir;
    // The string element is never closed. The file comes first by name, so a reader that kept what
    // it had read before the error would answer "broken" for key 1.
    WriteFile(dir, "1-broken.plist", "<plist><dict><key>1</key><string>broken</dict></plist>");
    WriteFile(dir, "2-array.plist", "<plist version=\"1.0\"><array><string>x</string></array></plist>");
    WriteFile(dir, "3-other.plist", "<html><dict><key>1</key><string>html</string></dict></html>");
    // A key without a value after it makes the whole file unusable.
    WriteFile(dir, "4-dangling.plist", "<plist><dict><key>1</key></dict></plist>");
    WriteFile(dir, "5-text.plist", "not xml at all");
    // Its content is valid, but only files ending in .plist are read.
    WriteFile(dir, "6-good.txt", PropertyList(Entry("1", "not a plist file")));
    WriteFile(dir, "7-good.plist", PropertyList(Entry("1", "good")));
    const KMXMLStringMgr manager(dir.Path());
    // Rejected files do not count as empty tables.
    EXPECT_EQ(manager.GetTableCount(), 1);
    EXPECT_EQ(manager.GetString("1"), "good");
}

TEST(KMXMLStringMgrTest, KeepsOnlyStringValuesAndSkipsNestedObjects) {
    kvtest::TempDir dir;
    WriteFile(dir, "t.plist",
              PropertyList("<key>n</key><integer>5</integer>"
                           "<key>d</key><dict><key>inner</key><string>deep</string></dict>"
                           "<key>t</key><true/>" +
                           Entry("s", "plain")));
    const KMXMLStringMgr manager(dir.Path());
    EXPECT_EQ(manager.GetString("n"), "");
    EXPECT_EQ(manager.GetString("d"), "");
    // A key inside a nested dictionary must not appear as one of the outer dictionary.
    EXPECT_EQ(manager.GetString("inner"), "");
    EXPECT_EQ(manager.GetString("t"), "");
    // This entry stands after the skipped values, so finding it shows that reading goes on at the
    // right level behind the nested dictionary.
    EXPECT_EQ(manager.GetString("s"), "plain");
}

TEST(KMXMLStringMgrTest, ValuesAreUTF8WithEntitiesResolvedAndNoLengthCap) {
    kvtest::TempDir dir;
    // With the accented letter the value has 1000 + 2 = 1002 bytes, and the two-byte letter at the
    // end shows any cut.
    const std::string longText(1000, 'x');
    WriteFile(dir, "t.plist",
              PropertyList(Entry("accent", "Caf\xC3\xA9 &amp; th\xC3\xA9\xC3\xA2tre &#x2014; &lt;ok&gt;") +
                           Entry("long", longText + "\xC3\xA9")));
    const KMXMLStringMgr manager(dir.Path());
    // The numeric entity 2014 becomes the three UTF-8 bytes E2 80 94.
    EXPECT_EQ(manager.GetString("accent"), "Caf\xC3\xA9 & th\xC3\xA9\xC3\xA2tre \xE2\x80\x94 <ok>");
    EXPECT_EQ(manager.GetString("long"), longText + "\xC3\xA9");
}

TEST(KMXMLStringMgrTest, MissingFolderGivesNoTables) {
    kvtest::TempDir dir;
    const KMXMLStringMgr manager(dir.Path() / "missing");
    EXPECT_EQ(manager.GetTableCount(), 0);
    EXPECT_EQ(manager.GetString("1"), "");
}

// Each test starts and ends with no string manager and no string resource factory installed.
class KMStringResourceTest : public ::testing::Test {
protected:
    // Both scopes end with the fixture, so a test that stops early at a failed ASSERT also leaves
    // nothing installed.
    kvtest::EmptyServiceScope<KVXMLStringMgr> mNoManager;
    kvtest::EmptyServiceScope<KVStringResourceFactory> mNoFactory;
};

TEST_F(KMStringResourceTest, LooksTheDecimalIdUpInTheInstalledManager) {
    kvtest::TempDir dir;
    WriteFile(dir, "t.plist", PropertyList(Entry("65031", "Save All") + Entry("-7", "negative")));
    KVXMLStringMgr::SetInstance(std::make_unique<KMXMLStringMgr>(dir.Path()));
    KVStringResourceFactory::SetInstance(std::make_unique<KMStringResourceFactory>());
    // The number is looked up as its decimal text, so 65031 finds the key "65031", and -7 keeps
    // its sign.
    EXPECT_EQ(KVStringResource(65031).GetString(), "Save All");
    EXPECT_EQ(KVStringResource(-7).GetString(), "negative");
    EXPECT_EQ(KVStringResource(65030).GetString(), "");
    EXPECT_EQ(KMStringResource(65031).GetString(), "Save All");
    EXPECT_EQ(KVString(KVXMLStringKey{"65031"}), KVString("Save All"));
    // Only the manager goes here; the direct lookup below must then answer an empty text instead
    // of failing.
    KVXMLStringMgr::Reset();
    EXPECT_EQ(KMStringResource(65031).GetString(), "");  // no manager: the empty text
    KVStringResourceFactory::Reset();
}

TEST_F(KMStringResourceTest, InstalledPlatformReadsTheApplicationsStringTables) {
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStrings();
    // Stops here when no manager was installed, so that failure is not reported as two wrong
    // texts. This test writes no tables: the texts come from those InstallStrings finds.
    ASSERT_NE(KVXMLStringMgr::GetInstance(), nullptr);
    EXPECT_EQ(KVStringResource(65031).GetString(), "Save All");
    EXPECT_EQ(KVStringResource(65023).GetString(), "Automatic Save");
}

}  // namespace
