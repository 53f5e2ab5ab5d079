// Tests of the locked pages in the document format: the written page runs, the positions and
// values a file may hold, and what an empty or missing element does to the pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLLockedPagesNode.h"

namespace {

// Each test runs KVXMLLockedPagesNode on a small document and a KVLockedPageMgr, then compares the
// written XML or the manager's runs as one line of text. ReadInto puts a known run into the
// manager before every read, so the result tells pages that were replaced or removed from pages
// that were left alone. The length of 100 is handed to Read as the size of the text, and the
// positions in the cases are chosen around it.
constexpr int kTextLength = 100;

// A revision of -1 stands for no revision, while 0 is a real one and is written to the file.
KVPageRun PageRun(int offset, int index, int level, const std::string& label, int revision, int deleted) {
    KVPageRun run(offset, index, level, label);
    run.SetRevisionID(revision);
    run.SetDeletedCount(deleted);
    return run;
}

// Each run as offset, index, level, label, revision and deleted count.
std::string Describe(const KVLockedPageMgr& manager) {
    // The label is quoted so that an empty one, or one with a space such as '12 A', stays visible.
    // A manager without runs gives an empty string.
    std::string text;
    for (const KVPageRun& run : manager.GetPageRuns()) {
        text += "[" + std::to_string(run.GetOffset()) + " " + std::to_string(run.GetIndex()) + " " +
                std::to_string(run.GetLevel()) + " '" + run.GetLabel() + "' " +
                std::to_string(run.GetRevisionID()) + " " + std::to_string(run.GetDeletedCount()) + "]";
    }
    return text;
}

class KVXMLLockedPagesNodeTest : public FolioTesting::FTTextFixture {
protected:
    // The runs after reading the element (or nothing) into a manager holding one run.
    std::string ReadInto(const std::string& inner) {
        // No case reads a page at position 7, so "[7 0 0 '1' -1 0]" in a result can only be this
        // run, left untouched by the read.
        mManager.SetPageRuns({PageRun(7, 0, 0, "1", -1, 0)});
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLLockedPagesNode(*document, mManager).Read(kTextLength);
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        return Describe(mManager);
    }
    // The attributes go into the tag as they are, so a caller has to pass well-formed, already
    // escaped XML.
    std::string ReadPage(const std::string& attributes) {
        return ReadInto("<LockedPages><LockedPage " + attributes + "/></LockedPages>");
    }

    KVLockedPageMgr mManager;
};

TEST_F(KVXMLLockedPagesNodeTest, EveryRunIsWrittenWithTheRevisionOnlyWhenThereIsOne) {
    // The revisions -1, 3 and 0 show that only -1 leaves the attribute out. A test for "greater
    // than zero" in the writer would lose the 0 of the third page.
    mManager.SetPageRuns(
        {PageRun(0, 0, 0, "1", -1, 0), PageRun(40, 1, 0, "2", 3, 0), PageRun(70, 0, 1, "2A", 0, 2)});
    auto document = xmlnodetest::EmptyRoot();
    KVXMLLockedPagesNode(*document, mManager).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    EXPECT_EQ(xmlnodetest::Compact(*document),
              "<Korvel><LockedPages><LockedPage Position=\"0\" LockLevel=\"0\" LevelIndex=\"0\" "
              "PageNumber=\"1\" Deleted=\"0\"/><LockedPage Position=\"40\" LockLevel=\"0\" LevelIndex=\"1\" "
              "PageNumber=\"2\" RevisionIDAtPageCreation=\"3\" Deleted=\"0\"/><LockedPage Position=\"70\" "
              "LockLevel=\"1\" LevelIndex=\"0\" PageNumber=\"2A\" RevisionIDAtPageCreation=\"0\" "
              "Deleted=\"2\"/></LockedPages></Korvel>");
}

TEST_F(KVXMLLockedPagesNodeTest, NoRunsStillWriteTheElement) {
    // The empty element matters: reading it removes the pages a manager holds, whereas a document
    // without the element would leave them in place.
    auto document = xmlnodetest::EmptyRoot();
    KVXMLLockedPagesNode(*document, mManager).Write();
    EXPECT_EQ(xmlnodetest::Compact(*document), "<Korvel><LockedPages/></Korvel>");
}

TEST_F(KVXMLLockedPagesNodeTest, WrittenRunsReadBackTheSame) {
    // The last run starts exactly at the text length, the highest position that Read still
    // accepts.
    mManager.SetPageRuns(
        {PageRun(0, 0, 0, "1", -1, 0), PageRun(40, 1, 0, "2", 3, 0), PageRun(kTextLength, 0, 1, "2A", 0, 2)});
    const std::string written = Describe(mManager);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLLockedPagesNode(*document, mManager).Write();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    KVLockedPageMgr other;
    KVXMLLockedPagesNode(*reread, other).Read(kTextLength);
    EXPECT_EQ(Describe(other), written);
}

TEST_F(KVXMLLockedPagesNodeTest, APageIsKeptOnlyWhenItStartsWithinTheText) {
    struct Case {
        const char* position;
        bool kept;
    };
    // The end of the text counts as within it, so 100 is kept and 101 is not. Trailing letters
    // after a number do not lose the page, but a value with no number does. The eleven-digit
    // position is too large for a 32-bit int and must not wrap round into the valid range.
    const Case cases[] = {{"0", true}, {"100", true}, {"101", false}, {"-3", false},         {"-1", false},
                          {"", false}, {"x", false},  {"12px", true}, {"99999999999", false}};
    for (const Case& c : cases) {
        const std::string read = ReadPage(std::string("Position=\"") + c.position + "\" PageNumber=\"5\"");
        EXPECT_EQ(read != "", c.kept) << c.position << " " << read;
    }
    EXPECT_EQ(ReadPage("PageNumber=\"5\""), "");
}

TEST_F(KVXMLLockedPagesNodeTest, DamagedValuesFallBackFieldByField) {
    struct Case {
        const char* attributes;
        const char* run;
    };
    // A missing attribute gives 0, or -1 for the revision. Negative numbers are raised to 0, and
    // that includes the revision: -7 becomes revision 0, not "none". Text that is no number gives
    // -1 instead, so LevelIndex="x" reads as -1 while LevelIndex="-2" reads as 0.
    const Case cases[] = {
        {"", "[10 0 0 '' -1 0]"},
        {"LockLevel=\"2\" LevelIndex=\"3\" RevisionIDAtPageCreation=\"4\" Deleted=\"5\"", "[10 3 2 '' 4 5]"},
        {"LockLevel=\"-5\"", "[10 0 0 '' -1 0]"},
        {"LockLevel=\"x\"", "[10 0 -1 '' -1 0]"},
        {"LevelIndex=\"-2\" Deleted=\"-9\"", "[10 0 0 '' -1 0]"},
        {"LevelIndex=\"x\" Deleted=\"x\"", "[10 -1 0 '' -1 -1]"},
        {"RevisionIDAtPageCreation=\"x\"", "[10 0 0 '' -1 0]"},
        {"RevisionIDAtPageCreation=\"-7\"", "[10 0 0 '' 0 0]"},
        {"PageNumber=\"12 A\"", "[10 0 0 '12 A' -1 0]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadPage(std::string("Position=\"10\" ") + c.attributes), c.run) << c.attributes;
    }
}

TEST_F(KVXMLLockedPagesNodeTest, AnEmptyElementRemovesThePagesAndAMissingOneKeepsThem) {
    EXPECT_EQ(ReadInto("<LockedPages/>"), "");
    EXPECT_EQ(ReadInto("<LockedPages><Other Position=\"3\"/></LockedPages>"), "");
    EXPECT_EQ(ReadInto(""), "[7 0 0 '1' -1 0]");
    // Element names are case-sensitive, so this spelling counts as a missing element and the
    // seeded run stays.
    EXPECT_EQ(ReadInto("<Lockedpages/>"), "[7 0 0 '1' -1 0]");
}

TEST_F(KVXMLLockedPagesNodeTest, PagesReadOutOfOrderArePutInOrderKeepingTheirLabels) {
    // Position 200 lies past the text length of 100 and is dropped. The other two change places,
    // 50 and 0 becoming 0 and 50, and each label has to move with its position.
    EXPECT_EQ(ReadInto("<LockedPages><LockedPage Position=\"50\" PageNumber=\"2\"/>"
                       "<LockedPage Position=\"200\" PageNumber=\"9\"/>"
                       "<LockedPage Position=\"0\" PageNumber=\"1\"/></LockedPages>"),
              "[0 0 0 '1' -1 0][50 0 0 '2' -1 0]");
}

}  // namespace
