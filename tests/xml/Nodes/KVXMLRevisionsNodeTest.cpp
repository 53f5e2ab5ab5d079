// Tests of the revision sets and the deleted-text runs in the document format: the written
// elements, the page colours a set's name gives, the fallbacks of every attribute and what a
// missing element leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Nodes/KVXMLDeletedTextNode.h"
#include "xml/Nodes/KVXMLRevisionsNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

// Checks the revision sets and the deleted-text runs by turning the state of their managers into
// short strings, so that one comparison covers every setting at once. Each fixture keeps one
// manager; its ReadInto first puts a known set or run there and then reads an element, which shows
// whether the old content was kept, replaced or removed. Written does the opposite and returns the
// compact document. Tables of attributes and expected strings then go through these helpers, and a
// round trip through real XML text joins both directions for the sets.
const KVColor kWhitePage = KVColor::White;
const KVColor kBluePage{50886, 60909, 65278};
const KVColor kPinkPage{65021, 52428, 54484};
const KVColor kSalmonPage{63736, 44718, 36494};
const KVColor kDefaultMark{65535, 32382, 31097};

// The page colour is not a constructor argument and has to be set afterwards. Note the order here,
// page colour before mark colour, as swapping the two compiles without complaint.
KVRevisionObject Set(int id, const std::string& name, const KVColor& page, const KVColor& color) {
    KVRevisionObject set(name, color, id);
    set.SetPageColor(page);
    return set;
}

// Each set as id, name, page colour, colour, style, mark and full-revision flag.
std::string Describe(const KVRevisionObject& set) {
    // A set with only an ID and a name reads, for example, as "2 'The blue pages' #C6C6EDEDFEFE
    // #FFFF7E7E7979 0 '*' -". The quotes make an empty name or mark visible.
    return std::to_string(set.GetID()) + " '" + set.GetName() + "' " +
           KVXMLUtils::FromColor(set.GetPageColor()) + " " + KVXMLUtils::FromColor(set.GetColor()) + " " +
           std::to_string(set.GetStyle()) + " '" + set.GetMark() + "' " +
           (set.GetFullRevision() ? "full" : "-");
}

std::string Describe(const KVRevisionMgr& manager) {
    // Settings come first and sets follow in brackets, as in "- - active 0 at 558 - - shown 0
    // [...]". A dash stands for a flag that is off. The test of the settings cuts the string at
    // the first " [", so nothing before the sets may contain it.
    std::string text =
        std::string(manager.GetRevisionMode() ? "mode" : "-") + " " +
        (manager.GetShowPageColor() ? "page" : "-") + " active " + std::to_string(manager.GetActiveIndex()) +
        " at " + std::to_string(manager.GetMarkLocation()) + " " + (manager.GetShowAllSets() ? "sets" : "-") +
        " " + (manager.GetShowAllMarks() ? "marks" : "-") + " shown " +
        std::to_string(manager.GetRevisionsShown());
    for (const KVRevisionObject& set : manager.GetRevisions()) text += " [" + Describe(set) + "]";
    return text;
}

class KVXMLRevisionsNodeTest : public ::testing::Test {
protected:
    // The manager after reading the element (or nothing) into one holding a set.
    KVRevisionMgr& ReadInto(const std::string& inner) {
        // Only the sets and the active index are put back here. Mode, mark location and the
        // display flags stay as the previous call left them, so in a loop a default in the result
        // proves that the read itself restored it.
        mManager.SetRevisions({Set(9, "Old", kWhitePage, KVColor::Red)});
        mManager.SetActiveIndex(0);
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLRevisionsNode(*document, mManager).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        // Returns the fixture's own manager, not a copy. A later call changes what an earlier
        // reference shows.
        return mManager;
    }
    // The one set read from a "Revision" with the attributes.
    std::string ReadSet(const std::string& attributes) {
        const KVRevisionMgr& manager = ReadInto("<Revisions><Revision " + attributes + "/></Revisions>");
        // Any count other than one gives "none", so a set that was wrongly dropped or doubled
        // fails the comparison instead of being indexed.
        return manager.GetRevisions().size() == 1 ? Describe(manager.GetRevisions()[0]) : "none";
    }
    std::string Written() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLRevisionsNode(*document, mManager).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }

    KVRevisionMgr mManager;
};

TEST_F(KVXMLRevisionsNodeTest, TheSettingsAndEverySetAreWritten) {
    KVRevisionObject blue = Set(2, "Blue & \"Final\"", kBluePage, KVColor(1, 2, 3));
    // The two style bits come out as words joined by a plus sign, "Bold+Underline"; a style of 0
    // is written as an empty attribute.
    blue.SetStyle(1 | 4);
    blue.SetMark("**");
    blue.SetFullRevision(true);
    mManager.SetRevisions({Set(1, "White", kWhitePage, kDefaultMark), blue});
    // The manager holds an index but the file holds an ID: index 1 is the second set, whose ID is
    // 2, so ActiveSet is written as 2.
    mManager.SetActiveIndex(1);
    mManager.SetRevisionMode(true);
    mManager.SetShowAllMarks(true);
    mManager.SetRevisionsShown(KVRevisionMgr::kShowLast);
    EXPECT_EQ(Written(),
              "<Korvel><Revisions RevisionMode=\"Yes\" ShowPageColor=\"No\" ActiveSet=\"2\" "
              "Location=\"7.75\" ShowAllSets=\"No\" ShowAllMarks=\"Yes\" RevisionsShown=\"Last\"><Revision "
              "ID=\"1\" Name=\"White\" PageColor=\"#FFFFFFFFFFFF\" Color=\"#FFFF7E7E7979\" Style=\"\" "
              "Mark=\"*\" FullRevision=\"No\"/><Revision ID=\"2\" Name=\"Blue &amp; &quot;Final&quot;\" "
              "PageColor=\"#C6C6EDEDFEFE\" Color=\"#000100020003\" Style=\"Bold+Underline\" Mark=\"**\" "
              "FullRevision=\"Yes\"/></Revisions></Korvel>");
}

TEST_F(KVXMLRevisionsNodeTest, AnEmptyListIsWrittenWithTheFallbackSetActive) {
    // Index 3 points at no set. The output still has to name an active set that exists, so the
    // fallback set with ID 1 is written and ActiveSet refers to it.
    mManager.SetActiveIndex(3);
    EXPECT_EQ(Written(),
              "<Korvel><Revisions RevisionMode=\"No\" ShowPageColor=\"No\" ActiveSet=\"1\" Location=\"7.75\" "
              "ShowAllSets=\"No\" ShowAllMarks=\"No\" RevisionsShown=\"Active\">"
              "<Revision ID=\"1\" Name=\"Red\" PageColor=\"#FFFFFFFFFFFF\" Color=\"" +
                  KVXMLUtils::FromColor(KVColor::Red) +
                  "\" Style=\"\" Mark=\"*\" FullRevision=\"No\"/>"
                  "</Revisions></Korvel>");
}

TEST_F(KVXMLRevisionsNodeTest, ASetWithOnlyAnIDTakesEveryDefault) {
    // No page colour is given, yet the page is blue: the colour word is found inside the name and
    // regardless of its case.
    EXPECT_EQ(ReadSet("ID=\"2\" Name=\"The blue pages\""),
              "2 'The blue pages' #C6C6EDEDFEFE #FFFF7E7E7979 0 '*' -");
    EXPECT_EQ(ReadSet("ID=\"3\""), "3 'Revision' #FFFFFFFFFFFF #FFFF7E7E7979 0 '*' -");
    // Present but unusable values act like missing ones: the empty name and mark, the colour word
    // and the lower-case "yes". The style is taken word by word instead, so "Bold+Shiny" keeps
    // Bold as 1 and drops the unknown part.
    EXPECT_EQ(ReadSet("ID=\"3\" Name=\"\" Mark=\"\" Color=\"red\" Style=\"Bold+Shiny\" FullRevision=\"yes\""),
              "3 'Revision' #FFFFFFFFFFFF #FFFF7E7E7979 1 '*' -");
    EXPECT_EQ(ReadSet("ID=\"4\" Name=\"X\" Mark=\"+\" Color=\"#000100020003\" FullRevision=\"Yes\""),
              "4 'X' #FFFFFFFFFFFF #000100020003 0 '+' full");
}

TEST_F(KVXMLRevisionsNodeTest, ThePageColorFollowsTheNameUnlessTheFileGivesAStandardOne) {
    struct Case {
        const char* name;
        const char* pageColor;
        KVColor expected;
    };
    // A colour in the file wins only if it is one of the standard page colours, and white counts
    // as one: "Pink" with "#FFFFFFFFFFFF" stays white, while with "#000100020003" it turns pink.
    // With two colour words the position in the name does not decide, since "Salmon Pink" gives
    // pink although salmon comes first. A name without a page colour, such as "Red", gives white.
    const Case cases[] = {
        {"Pink", "#000100020003", kPinkPage},
        {"Act Two", "#000100020003", kWhitePage},
        {"Salmon Pink", "", kPinkPage},
        {"SALMON", "", kSalmonPage},
        {"Pink", "#C6C6EDEDFEFE", kBluePage},
        {"Pink", "#FFFFFFFFFFFF", kWhitePage},
        {"Pink", "#RRRRGGGGBBBB", kPinkPage},
        {"Pink", "blue", kPinkPage},
        {"Blue Green", "", kBluePage},
        {"Greenish", "", KVColor(53713, 65278, 53456)},
        {"Goldenrod", "", KVColor(64250, 52685, 14649)},
        {"Buff", "", KVColor(64764, 60909, 40349)},
        {"Cherry", "", KVColor(64507, 42148, 46260)},
        {"Tangerine", "", KVColor(65021, 61937, 51143)},
        {"Yellow", "", KVColor(65021, 65535, 43947)},
        {"Red", "", kWhitePage},
    };
    for (const Case& c : cases) {
        const KVRevisionMgr& manager =
            ReadInto(std::string("<Revisions><Revision ID=\"1\" Name=\"") + c.name + "\" PageColor=\"" +
                     c.pageColor + "\"/></Revisions>");
        // Stops the test here if the set is missing, because the next line indexes the list.
        ASSERT_EQ(manager.GetRevisions().size(), 1u) << c.name;
        EXPECT_EQ(manager.GetRevisions()[0].GetPageColor(), c.expected) << c.name << " " << c.pageColor;
    }
}

TEST_F(KVXMLRevisionsNodeTest, ASetWithoutAUsableOrWithARepeatedIDIsSkipped) {
    // The first set with an ID wins, so "Second" is dropped. Zero, negative, non-numeric and
    // missing IDs are all unusable, and skipping them does not end the reading: "Seven" comes
    // after them and is kept.
    const KVRevisionMgr& manager = ReadInto(
        "<Revisions><Revision ID=\"2\" Name=\"First\"/><Revision ID=\"2\" Name=\"Second\"/>"
        "<Revision ID=\"0\" Name=\"Zero\"/><Revision ID=\"-4\"/><Revision ID=\"x\"/><Revision Name=\"NoID\"/>"
        "<Revision ID=\"7\" Name=\"Seven\"/></Revisions>");
    ASSERT_EQ(manager.GetRevisions().size(), 2u);
    EXPECT_EQ(manager.GetRevisions()[0].GetName(), "First");
    EXPECT_EQ(manager.GetRevisions()[1].GetName(), "Seven");
}

TEST_F(KVXMLRevisionsNodeTest, ManySetsWithRepeatedIDsKeepOneSetPerID) {
    std::string inner = "<Revisions>";
    // The IDs run 1, 2, 3, 1, 2, 3 and so on, so all but the first three of the 20000 elements are
    // repeats.
    for (int i = 0; i < 20000; ++i) inner += "<Revision ID=\"" + std::to_string(i % 3 + 1) + "\"/>";
    inner += "</Revisions>";
    EXPECT_EQ(ReadInto(inner).GetRevisions().size(), 3u);
}

TEST_F(KVXMLRevisionsNodeTest, TheSettingsFallBackInTheirOrder) {
    struct Case {
        const char* attributes;
        const char* settings;
    };
    // ActiveSet is looked up as an ID: 7 belongs to the second set and gives index 1, while the
    // unknown 5 gives index 0. RevisionsShown wins if it is a known word; otherwise an all-marks
    // or all-sets flag means 2, and 0 applies without them. The page colour follows the revision
    // mode unless it is given. A bare location is in inches, so 8 gives 8 x 72 = 576, "72pt" gives
    // 72, and negative or unreadable values give 558.
    const Case cases[] = {
        {"", "- - active 0 at 558 - - shown 0"},
        {"ShowAllMarks=\"Yes\"", "- - active 0 at 558 - marks shown 2"},
        {"ShowAllSets=\"Yes\" RevisionsShown=\"all\"", "- - active 0 at 558 sets - shown 2"},
        {"ShowAllSets=\"Yes\" RevisionsShown=\"Active\"", "- - active 0 at 558 sets - shown 0"},
        {"RevisionsShown=\"Last\"", "- - active 0 at 558 - - shown 1"},
        {"RevisionsShown=\"All\"", "- - active 0 at 558 - - shown 2"},
        {"RevisionMode=\"Yes\"", "mode page active 0 at 558 - - shown 0"},
        {"RevisionMode=\"Yes\" ShowPageColor=\"No\"", "mode - active 0 at 558 - - shown 0"},
        {"RevisionMode=\"YES\" ShowPageColor=\"Yes\"", "- page active 0 at 558 - - shown 0"},
        {"ActiveSet=\"7\"", "- - active 1 at 558 - - shown 0"},
        {"ActiveSet=\"5\"", "- - active 0 at 558 - - shown 0"},
        {"ActiveSet=\"x\"", "- - active 0 at 558 - - shown 0"},
        {"Location=\"8\"", "- - active 0 at 576 - - shown 0"},
        {"Location=\"0\"", "- - active 0 at 0 - - shown 0"},
        {"Location=\"72pt\"", "- - active 0 at 72 - - shown 0"},
        {"Location=\"-1\"", "- - active 0 at 558 - - shown 0"},
        {"Location=\"abc\"", "- - active 0 at 558 - - shown 0"},
    };
    for (const Case& c : cases) {
        const std::string inner =
            std::string("<Revisions ") + c.attributes +
            "><Revision ID=\"3\" Name=\"A\"/><Revision ID=\"7\" Name=\"B\"/></Revisions>";
        const std::string read = Describe(ReadInto(inner));
        // Leaves only the settings, as the two sets are the same in every case.
        EXPECT_EQ(read.substr(0, read.find(" [")), c.settings) << c.attributes;
    }
}

TEST_F(KVXMLRevisionsNodeTest, MissingShownRevisionsWithAllMarksIsWrittenBackAsAll) {
    ReadInto("<Revisions ShowAllMarks=\"Yes\"><Revision ID=\"1\"/></Revisions>");
    EXPECT_NE(Written().find("RevisionsShown=\"All\""), std::string::npos);
    // No word exists for 9, so the written one is derived from the flags: All while all marks are
    // shown, and Active once that flag is off.
    mManager.SetRevisionsShown(9);
    EXPECT_NE(Written().find("RevisionsShown=\"All\""), std::string::npos);
    mManager.SetShowAllMarks(false);
    EXPECT_NE(Written().find("RevisionsShown=\"Active\""), std::string::npos);
}

TEST_F(KVXMLRevisionsNodeTest, TheMarkLocationIsWrittenInInches) {
    struct Case {
        int points;
        const char* text;
    };
    // Points are divided by 72 and written with two decimals: 558 / 72 = 7.75 exactly, while 100 /
    // 72 = 1.388... is rounded to 1.39.
    const Case cases[] = {{558, "7.75"}, {576, "8.00"}, {0, "0.00"}, {100, "1.39"}};
    for (const Case& c : cases) {
        mManager.SetMarkLocation(c.points);
        EXPECT_NE(Written().find(std::string("Location=\"") + c.text + "\""), std::string::npos) << c.points;
    }
}

TEST_F(KVXMLRevisionsNodeTest, WrittenSetsReadBackTheSame) {
    KVRevisionObject pink = Set(5, "Pink", kPinkPage, KVColor(10, 20, 30));
    pink.SetStyle(0x800);
    pink.SetMark("#");
    pink.SetFullRevision(true);
    mManager.SetRevisions({Set(3, "Salmon", kSalmonPage, kDefaultMark), pink});
    mManager.SetActiveIndex(1);
    mManager.SetRevisionMode(true);
    // Differs on purpose from what the revision mode would imply. If the "No" were left out of the
    // file, reading would turn the page colour on, because it follows the mode when missing.
    mManager.SetShowPageColor(false);
    mManager.SetShowAllSets(true);
    mManager.SetRevisionsShown(KVRevisionMgr::kShowLast);
    // This location does not divide evenly: 500 / 72 is written as 6.94, and 6.94 x 72 = 499.68.
    // The read has to round to the nearest point to get 500 back; cutting off the fraction would
    // give 499.
    mManager.SetMarkLocation(500);
    const std::string written = Describe(mManager);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLRevisionsNode(*document, mManager).Write();
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    // A new manager, not the fixture's, so equal descriptions can only come from the file or from
    // defaults.
    KVRevisionMgr other;
    KVXMLRevisionsNode(*reread, other).Read();
    EXPECT_EQ(Describe(other), written);
}

// Before, an element without a usable set left the list empty, and text typed in revision mode
// went unmarked.
TEST_F(KVXMLRevisionsNodeTest, AFileWithoutTheElementKeepsTheSetsAndOneWithoutAUsableSetGetsTheFallback) {
    // A value other than the default 558, so that a kept location can be told from one that was
    // reset. It survives the missing element, whereas the elements read below put 558 in its
    // place.
    mManager.SetMarkLocation(300);
    EXPECT_EQ(Describe(ReadInto("")), "- - active 0 at 300 - - shown 0 [9 'Old' #FFFFFFFFFFFF " +
                                          KVXMLUtils::FromColor(KVColor::Red) + " 0 '*' -]");
    const std::string fallback = "mode - active 0 at 558 - - shown 0 [1 'Red' #FFFFFFFFFFFF " +
                                 KVXMLUtils::FromColor(KVColor::Red) + " 0 '*' -]";
    // One element has no sets at all, the other only sets with unusable IDs. Both end with the
    // single fallback set, and the active set 4, which no longer refers to anything, becomes index
    // 0.
    for (const char* element : {"<Revisions RevisionMode=\"Yes\" ShowPageColor=\"No\"/>",
                                "<Revisions RevisionMode=\"Yes\" ShowPageColor=\"No\" ActiveSet=\"4\">"
                                "<Revision ID=\"0\" Name=\"Blue\"/><Revision ID=\"x\"/></Revisions>"}) {
        const KVRevisionMgr& manager = ReadInto(element);
        EXPECT_EQ(Describe(manager), fallback) << element;
        // Guards the dereference in the next line: an assertion that fails ends the test instead
        // of following a null pointer.
        ASSERT_NE(manager.GetActiveRevision(), nullptr) << element;
        EXPECT_EQ(manager.GetActiveRevision()->GetID(), 1) << element;
    }
}

// ---- Deleted text -------------------------------------------------------------------------------

std::string Describe(const KVDeletionMgr& manager) {
    // Each run is its position followed by its revision ID, so "[10 2]" is position 10 in revision
    // 2. No runs at all give an empty string.
    std::string text;
    for (const KVDeletionRun& run : manager.GetDeletionRuns())
        text += "[" + std::to_string(run.GetPosition()) + " " + std::to_string(run.GetRevisionID()) + "]";
    return text;
}

class KVXMLDeletedTextNodeTest : public ::testing::Test {
protected:
    std::string ReadInto(const std::string& inner) {
        // The run at position 4 is there before each read. "[4 1]" in the result means the read
        // left the runs alone, and an empty string means it cleared them.
        mManager.SetDeletionRuns({KVDeletionRun(4, 1)});
        auto document = xmlnodetest::UnderRoot(inner);
        KVXMLDeletedTextNode(*document, mManager).Read();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document)) << inner;
        // Returns a string, unlike the helper for the sets, so results of several calls can be
        // held side by side.
        return Describe(mManager);
    }
    std::string Written() {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLDeletedTextNode(*document, mManager).Write();
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
        return xmlnodetest::Compact(*document);
    }

    KVDeletionMgr mManager;
};

TEST_F(KVXMLDeletedTextNodeTest, EveryRunIsWrittenAndNoRunsWriteNothing) {
    // The manager still has no runs here, and then not even an empty DeletedText element is
    // written.
    EXPECT_EQ(Written(), "<Korvel/>");
    // Two runs share position 12 with different revisions. They are separate entries and both have
    // to appear, in the order of the list.
    mManager.SetDeletionRuns({KVDeletionRun(0, 2), KVDeletionRun(12, 1), KVDeletionRun(12, 3)});
    EXPECT_EQ(Written(),
              "<Korvel><DeletedText><DeletedTextLocation RevisionID=\"2\" Offset=\"0\"/><DeletedTextLocation "
              "RevisionID=\"1\" Offset=\"12\"/><DeletedTextLocation RevisionID=\"3\" "
              "Offset=\"12\"/></DeletedText></Korvel>");
}

TEST_F(KVXMLDeletedTextNodeTest, ALocationWithoutAUsableIDOrOffsetIsDropped) {
    struct Case {
        const char* attributes;
        const char* runs;
    };
    // Revision ID 0 is accepted here, although a revision set with that ID is skipped; only
    // negative or non-numeric IDs drop the run. The same holds for the offset, where "7b" still
    // counts as 7 but an empty value does not count as 0. An empty expected string also shows that
    // the old run is gone, since the element itself was present.
    const Case cases[] = {
        {"RevisionID=\"2\" Offset=\"10\"", "[10 2]"},
        {"RevisionID=\"0\" Offset=\"0\"", "[0 0]"},
        {"RevisionID=\"-1\" Offset=\"10\"", ""},
        {"RevisionID=\"2\"", ""},
        {"Offset=\"10\"", ""},
        {"RevisionID=\"2\" Offset=\"-3\"", ""},
        {"RevisionID=\"x\" Offset=\"10\"", ""},
        {"RevisionID=\"2\" Offset=\"\"", ""},
        {"RevisionID=\"2\" Offset=\"7b\"", "[7 2]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            ReadInto(std::string("<DeletedText><DeletedTextLocation ") + c.attributes + "/></DeletedText>"),
            c.runs)
            << c.attributes;
    }
}

TEST_F(KVXMLDeletedTextNodeTest, RunsReadOutOfOrderArePutInOrderOfPosition) {
    // Position 5 moves ahead of the first 30. The two runs at position 30 come out as revision 1
    // and then 2, which is also the order in which they were read.
    EXPECT_EQ(ReadInto("<DeletedText><DeletedTextLocation RevisionID=\"1\" Offset=\"30\"/>"
                       "<DeletedTextLocation RevisionID=\"3\" Offset=\"5\"/>"
                       "<DeletedTextLocation RevisionID=\"2\" Offset=\"30\"/></DeletedText>"),
              "[5 3][30 1][30 2]");
}

TEST_F(KVXMLDeletedTextNodeTest, AFileWithoutTheElementKeepsTheRunsAndAnEmptyOneRemovesThem) {
    EXPECT_EQ(ReadInto(""), "[4 1]");
    // Element names are matched with their case, so this spelling counts as a missing element and
    // the run stays.
    EXPECT_EQ(ReadInto("<Deletedtext/>"), "[4 1]");
    EXPECT_EQ(ReadInto("<DeletedText/>"), "");
}

}  // namespace
