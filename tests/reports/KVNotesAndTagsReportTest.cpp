// The script-note report and the two tags reports over small scripts, read back paragraph by
// paragraph as their reader sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "platform/App/KMPlatform.h"
#include "reports/Notes/KVScriptNoteReport.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "reports/Tags/KVTagsReport.h"
#include "script/Elements/KVElement.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Text/KVSPText.h"
#include "tagging/KVTaggingHooks.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tests/reports/support/RPReportDump.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ReportTesting::Dump;
using ReportTesting::RPParagraph;
using ReportTesting::Texts;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Strings = std::vector<std::string>;
using boost::posix_time::ptime;
using boost::posix_time::time_from_string;

// Gives scripts a real tag manager, which the tags reports read, and leaves the display board
// empty and the macro handler out, as these tests use neither.
class TagParts : public KVScriptPartsFactory {
public:
    KVDisplayBoardEntry CreateDisplayBoard(KVScript&, int) override { return {}; }
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override {
        return KVTaggingHooks::CreateTagManager(text);
    }
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
};

// INT. KITCHEN - DAY at 0 (19 units with its return), "Bob cooks." at 19, EXT. YARD - NIGHT at
// 30, "Rain." at 48; an action before the first heading when asked.
std::vector<SCParagraph> TwoScenes() {
    return {{"INT. KITCHEN - DAY", Types::kSceneHeading},
            {"Bob cooks.", Types::kAction},
            {"EXT. YARD - NIGHT", Types::kSceneHeading},
            {"Rain.", Types::kAction}};
}

// Builds a script with a scene list, fills it with notes or tags, runs a report to its end into a
// text of its own and hands back that text's paragraphs for comparison. The script being reported
// on and the text being written are separate objects throughout.
class KVNotesAndTagsReportTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // Comes before the fonts and graphics, because Qt needs its application object to exist
        // before fonts are used.
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // Invalidated after the factory changes, so that print measurements made with another
        // factory are not reused; the expected indents and tabs depend on the page.
        KVPrintAreaInfo::Invalidate();
        // Must be in force before the script is made, since the script obtains its tag manager
        // through the parts factory. The hooks that this factory calls are installed before the
        // script as well.
        mParts = std::make_unique<KVScriptPartsFactoryScope>(std::make_unique<TagParts>());
        KVTaggingHooks::InstallHooks();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        // Reads the program's own string list from the source tree, so the titles expected below,
        // such as "Notes -- Script Notes", change whenever that list does.
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt");
        std::stringstream list;
        list << file.rdbuf();
        mStrings.LoadStringText(list.str());
        mPreviousStrings = KVStringResourceMgr::SetOverride(&mStrings);
    }
    void TearDown() override {
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        // Both scripts and the report text are released while the hooks and the parts factory they
        // were made with are still in place. After the script has gone, mText no longer points to
        // anything and must not be used.
        mReportScript.reset();
        mReport.reset();
        mScript.reset();
        KVTaggingHooks::RemoveHooks();
        mParts.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
    }
    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }
    // A note anchored at the offset (general for -1) with the name, type and text, made and
    // changed at the given times.
    KVScriptNote& AddNote(int offset, const std::string& name, const std::string& type,
                          const std::string& text, const std::string& created = "2026-03-04 15:07:00",
                          const std::string& modified = "2026-03-05 09:30:00") {
        // The -1 that stands for a general note never reaches the manager as an offset; it selects
        // the anchoring and is raised to 0.
        const std::int32_t id = Notes().CreateNote(
            offset < 0 ? KVScriptNoteMgr::Anchoring::kGeneral : KVScriptNoteMgr::Anchoring::kAnchored,
            KVScriptNoteMgr::kNewID, std::max(offset, 0));
        // A reference to the manager's own note, so the assignments below change the stored note.
        // Both times are overwritten, which keeps the results independent of when the test runs.
        KVScriptNote& note = *Notes().GetNote(id);
        note.name = name;
        note.type = type;
        note.text = text;
        note.created = time_from_string(created);
        note.modified = time_from_string(modified);
        return note;
    }

    std::vector<RPParagraph> RunNotes(const std::string& sort, const Strings& excludedColumns = {},
                                      const Strings& excludedTypes = {}) {
        mReport = std::make_shared<KVRTText>();
        KVScriptNoteReportPrefs prefs;
        prefs.SetSortOrder(sort);
        prefs.SetExcludedColumns(excludedColumns);
        prefs.SetExcludedNoteTypes(excludedTypes);
        {
            // The inner scope destroys the report before its text is read back.
            KVScriptNoteReport report("Notes.kvx", *mText, mReport.get(), prefs);
            std::int32_t position = 0;
            // All the work happens in the condition: each call does one step and moves the
            // position on, until false says that the report is finished.
            while (report.DoNextStep(position)) {
            }
        }
        return Dump(*mReport);
    }

    // The tags report of the layout into a screenplay text.
    Strings RunTags(int format, bool headings) {
        // Every run gets a fresh script, so a test may run several layouts in a row. References
        // into the previous report text end here.
        mReportScript = MakeScriptWithSceneList();
        KVTagsReportPrefs prefs;
        // Format 1 is the layout by scene and 2 the layout by tag, as the titles in the tests
        // show.
        prefs.SetReportFormat(format);
        prefs.SetIncludeSceneHeadings(headings ? 1 : 0);
        {
            std::shared_ptr<KVTagsReportImp> report =
                KVTagsReportImp::Create("Tags.kvx", *mText, mReportScript->GetText(), prefs);
            std::int32_t position = 0;
            while (report->DoNextStep(position)) {
            }
        }
        return Texts(*mReportScript->GetText());
    }

    KVTagManager& Tags() { return *mScript->GetTagManager(); }
    // The order number, not the name or the time of creation, decides where the category stands in
    // the report by scene.
    KVUUID Category(const std::string& name, std::int32_t order) {
        const KVUUID id = KVUUID::Generate();
        EXPECT_TRUE(Tags().AddCategory(name, id, KVFontDesc::MakeStyles(0), order));
        return id;
    }
    // Defines a tag and puts it on one stretch of text. A test that needs one definition in
    // several places calls the manager directly instead.
    KVUUID Tag(const std::string& name, const KVUUID& category, int start, int end) {
        const KVUUID id = Tags().AddDefinitionWithNewId(name, category);
        Tags().AddTag(id, KVGenericRange<int>{start, end}, false);
        return id;
    }
    // A tag whose name differs from another's only in case, as a document read from a file may
    // hold (the manager refuses to make one).
    KVUUID CaseTwin(const std::string& name, const KVUUID& category) {
        const KVUUID id = KVUUID::Create();
        // Inserts a finished definition directly, passing by AddDefinitionWithNewId, which is the
        // route that refuses such a name.
        Tags().InsertDefinition(KVTagDefinition(name, id, category, 900));
        return id;
    }
    // Formats the expected date with KVString's own formatter, so the tests do not fix a
    // particular date layout.
    static std::string Date(const std::string& text) {
        return KVString::FormatDateTime(time_from_string(text), true).ToStdString();
    }

    std::unique_ptr<KVScriptPartsFactoryScope> mParts;
    std::unique_ptr<KVScript> mScript;
    std::unique_ptr<KVScript> mReportScript;
    // Borrowed from mScript, which owns it.
    KVSPText* mText = nullptr;
    std::shared_ptr<KVRTText> mReport;
    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    KVStringResourceMgr* mPreviousStrings = nullptr;
};

// ---- The script-note report ----

TEST_F(KVNotesAndTagsReportTest, ANoteWithEveryColumnIsItsHeadingDatesAndIndentedText) {
    Fill(TwoScenes());
    // Offset 30 is the start of the second scene heading. The line break in the text must come out
    // as two paragraphs.
    AddNote(30, "Storm", "Idea", "Thunder first.\nThen rain.");
    const std::vector<RPParagraph> dump = RunNotes("Script Order");
    Strings texts;
    for (const RPParagraph& paragraph : dump) texts.push_back(paragraph.text);
    EXPECT_EQ((Strings{"Notes -- Script Notes", "", "", "Storm - Idea| Pg 1", "",
                       "Created:  " + Date("2026-03-04 15:07:00"), "Modified: " + Date("2026-03-05 09:30:00"),
                       "", "Thunder first.", "Then rain."}),
              texts);
    // Stops the test here if paragraphs are missing, since the checks below index up to dump[9].
    ASSERT_GE(dump.size(), 10u);
    // The heading: a right tab at the body's right indent minus one point.
    EXPECT_EQ((std::vector<int>{539}), dump[3].rightTabs);
    EXPECT_EQ(0x5, dump[3].style);
    // The dates hang a quarter inch out of an inch; the text stands at 1.25 inches.
    EXPECT_EQ(72, dump[5].leftIndent);
    // Negative, so the first line starts to the left of the rest: 72 - 18 = 54 points.
    EXPECT_EQ(-18, dump[5].firstIndent);
    EXPECT_EQ(72, dump[6].leftIndent);
    EXPECT_EQ(72, dump[7].leftIndent);
    // The empty paragraph between the dates and the text keeps their left indent but no longer
    // hangs.
    EXPECT_EQ(0, dump[7].firstIndent);
    EXPECT_EQ(90, dump[8].leftIndent);
    EXPECT_EQ(90, dump[9].leftIndent);
}

TEST_F(KVNotesAndTagsReportTest, ScriptOrderListsGeneralNotesFirstThenTheAnchoredInTextOrder) {
    Fill(TwoScenes());
    // Added in the reverse of the expected order, so the result cannot come from the order of
    // creation.
    AddNote(30, "Late", "Fix", "b");
    AddNote(0, "Early", "Fix", "a");
    AddNote(-1, "General", "", "c");
    Strings headings;
    for (const RPParagraph& paragraph :
         RunNotes("Script Order", {"Date Created", "Date Modified", "Note Text"}))
        if (!paragraph.text.empty()) headings.push_back(paragraph.text);
    // A general note has no place in the script, so nothing follows the "|" in its heading; having
    // no type either, it shows the bare name.
    EXPECT_EQ((Strings{"Notes -- Script Notes", "General|", "Early - Fix| Pg 1", "Late - Fix| Pg 1"}),
              headings);
}

TEST_F(KVNotesAndTagsReportTest, ColumnsAndTypesAsTheOptionsSay) {
    Fill(TwoScenes());
    AddNote(0, "Plain", "", "x");
    AddNote(19, "Typed", "Idea", "y");
    // Each case lists what is left out, not what is shown. At least one column must be excluded,
    // because the failure message reads the first.
    const struct {
        Strings columns;
        Strings types;
        Strings expected;
    } cases[] = {
        // Type left out: no " - " after the name.
        {{"Type", "Date Created", "Date Modified", "Note Text"}, {}, {"", "", "Plain| Pg 1", "Typed| Pg 1"}},
        // A note without a type counts as "None".
        {{"Date Created", "Date Modified", "Note Text"}, {"None"}, {"", "", "Typed - Idea| Pg 1"}},
        // Without the scene and page the heading ends after the name and type.
        {{"Scene #", "Page", "Date Modified", "Note Text"},
         {"Idea"},
         {"", "", "Plain", "", "Created:  " + Date("2026-03-04 15:07:00")}},
    };
    for (const auto& test : cases) {
        Strings texts;
        for (const RPParagraph& paragraph : RunNotes("Script Order", test.columns, test.types))
            texts.push_back(paragraph.text);
        ASSERT_FALSE(texts.empty());
        // Drops the title, which is the same in every case. The check above is needed because
        // erasing from an empty vector is undefined.
        texts.erase(texts.begin());
        EXPECT_EQ(test.expected, texts) << test.columns.front();
    }
}

TEST_F(KVNotesAndTagsReportTest, SortsKeepTheIdOrderForEqualKeys) {
    Fill(TwoScenes());
    // The three notes get rising ids in this order. "Alpha" and "alpha" tie by name, and "B" and
    // "b" tie by type, when case is ignored.
    AddNote(-1, "beta", "B", "", "2026-01-02 00:00:00", "2026-01-01 00:00:00");
    AddNote(-1, "Alpha", "a", "", "2026-01-03 00:00:00", "2026-01-03 00:00:00");
    AddNote(-1, "alpha", "b", "", "2026-01-01 00:00:00", "2026-01-02 00:00:00");
    // By type, "a" comes first and the tie between "B" and "b" falls to the lower id, giving
    // Alpha, beta, alpha. A sort name that is not known gives the same order as "Date Modified".
    const struct {
        std::string sort;
        Strings names;
    } cases[] = {{"Name", {"Alpha", "alpha", "beta"}},
                 {"Type", {"Alpha", "beta", "alpha"}},
                 {"Date Created", {"alpha", "beta", "Alpha"}},
                 {"Date Modified", {"beta", "alpha", "Alpha"}},
                 {"Anything else", {"beta", "alpha", "Alpha"}}};
    for (const auto& test : cases) {
        // With every other column excluded a heading is only the note's name, so the paragraphs
        // left are the names in sorted order.
        Strings names;
        for (const RPParagraph& paragraph :
             RunNotes(test.sort, {"Type", "Scene #", "Page", "Date Created", "Date Modified", "Note Text"}))
            if (!paragraph.text.empty() && paragraph.text != "Notes -- Script Notes")
                names.push_back(paragraph.text);
        EXPECT_EQ(test.names, names) << test.sort;
    }
}

// Needs no script, since SortsBefore compares two notes by themselves. Compared as plain text,
// "10" would stand before "2".
TEST(KVScriptNoteReportSort, PagesByTheirLeadingNumberThenTheirText) {
    std::vector<KVScriptNote> notes(5);
    const char* pages[] = {"10A", "2", "", "10", "a"};
    for (int i = 0; i < 5; ++i) {
        notes[i].id = i + 1;
        notes[i].page = pages[i];
    }
    std::stable_sort(notes.begin(), notes.end(), [](const KVScriptNote& a, const KVScriptNote& b) {
        return KVScriptNoteReport::SortsBefore("Page", a, b);
    });
    Strings order;
    for (const KVScriptNote& note : notes) order.push_back(note.page);
    // Pages without a number come first, then 2, then the two with 10, where the shorter text "10"
    // goes ahead of "10A".
    EXPECT_EQ((Strings{"", "a", "2", "10", "10A"}), order);
}

TEST_F(KVNotesAndTagsReportTest, AScriptWithoutNotesGivesOnlyTheTitle) {
    Fill(TwoScenes());
    Strings texts;
    for (const RPParagraph& paragraph : RunNotes("Script Order")) texts.push_back(paragraph.text);
    EXPECT_EQ((Strings{"Notes -- Script Notes", ""}), texts);
}

// ---- The tags reports ----

TEST_F(KVNotesAndTagsReportTest, ByScenePutsCategoriesInTheirOrderAndTagsIgnoringCase) {
    Fill(TwoScenes());
    // Made first but numbered second, so Wardrobe has to come out ahead of Props.
    const KVUUID props = Category("Props", 2);
    const KVUUID wardrobe = Category("Wardrobe", 1);
    Tag("pan", props, 23, 26);
    Tag("Apron", wardrobe, 19, 22);
    Tag("Knife", props, 26, 27);
    // The twin shares its scene and category with "Knife". The sort treats the names as equal, yet
    // both must be listed.
    Tags().AddTag(CaseTwin("knife", props), KVGenericRange<int>{27, 28}, false);
    Tag("Umbrella", props, 48, 52);
    const Strings texts = RunTags(1, false);
    // The "\n" inside a paragraph is the blank line above it. Category lines carry one, and so
    // does every scene line except the first.
    EXPECT_EQ((Strings{"Tags -- Tags Report By Scene", "", "INT. KITCHEN - DAY", "\nWardrobe", "Apron",
                       "\nProps", "Knife", "knife", "pan", "\nEXT. YARD - NIGHT", "\nProps", "Umbrella"}),
              texts);
}

TEST_F(KVNotesAndTagsReportTest, ByTagListsEveryTagOncePerSceneAndNamesDifferingInCaseApart) {
    Fill(TwoScenes());
    const KVUUID props = Category("Props", 1);
    const KVUUID guns = Tags().AddDefinitionWithNewId("Gun", props);
    const KVUUID lower = CaseTwin("gun", props);
    // "Gun" stands twice in the kitchen and once in the yard, so three tags must give only two
    // scene lines.
    Tags().AddTag(guns, KVGenericRange<int>{19, 22}, false);
    Tags().AddTag(guns, KVGenericRange<int>{23, 28}, false);
    Tags().AddTag(lower, KVGenericRange<int>{48, 50}, false);
    // Lies in the same action paragraph as the tag of "gun", so the yard has to appear under both
    // names.
    Tags().AddTag(guns, KVGenericRange<int>{50, 52}, false);
    EXPECT_EQ((Strings{"Tags -- Tags Report By Tag", "Props", "Gun", "INT. KITCHEN - DAY",
                       "EXT. YARD - NIGHT", "gun", "EXT. YARD - NIGHT"}),
              RunTags(2, true));
    // Without the scene lines a tag is written once.
    EXPECT_EQ((Strings{"Tags -- Tags Report By Tag", "Props", "Gun", "gun"}), RunTags(2, false));
}

TEST_F(KVNotesAndTagsReportTest, TheByTagElementsAreDefinedInTheReportText) {
    Fill(TwoScenes());
    Tag("Pan", Category("Props", 1), 23, 26);
    RunTags(2, true);
    // Belongs to mReportScript and stays valid until the next run of the tags report replaces that
    // script.
    KVSPText& report = *mReportScript->GetText();
    const struct {
        const char* name;
        int alignment;
        int left;
        int style;
        int size;
    } rows[] = {{"Title", 1, 108, 0x8001, 18},
                {"Category", 1, 108, 0x8001, 12},
                {"Tag", 0, 108, 0x8000, 12},
                {"In Scene", 0, 144, 0x8000, 12}};
    for (const auto& row : rows) {
        const KVElement* element = report.GetElements().FindByName(row.name);
        ASSERT_NE(nullptr, element) << row.name;
        EXPECT_EQ(row.alignment, element->GetParagraphSpec().GetAlignment()) << row.name;
        EXPECT_EQ(row.left, element->GetParagraphSpec().GetLeftIndent()) << row.name;
        EXPECT_EQ(540, element->GetParagraphSpec().GetRightIndent()) << row.name;
        EXPECT_EQ(row.style, element->GetFontSpec().GetStyle()) << row.name;
        EXPECT_EQ(row.size, element->GetFontSpec().GetSize()) << row.name;
    }
    EXPECT_EQ("Action", report.GetElements().FindByName("In Scene")->GetPaginateAs());
    // Each paragraph has its element.
    const std::vector<std::string> expected{"Title", "Category", "Tag", "In Scene"};
    int offset = 0;
    for (const std::string& name : expected) {
        EXPECT_EQ(name, report.GetElement(KVRangeSpec(offset)).GetName());
        // The end of the range plus one steps over the paragraph's return to the start of the
        // next.
        offset = report.GetParagraphRange(offset).end + 1;
    }
}

TEST_F(KVNotesAndTagsReportTest, TagsBeforeTheFirstSceneStandUnderThePreSceneLine) {
    Fill({{"Cold open.", Types::kAction},
          {"INT. KITCHEN - DAY", Types::kSceneHeading},
          {"Bob cooks.", Types::kAction}});
    const KVUUID props = Category("Props", 1);
    // The text before the heading takes offsets 0 to 10 with its return, the heading 11 to 29, and
    // the second action starts at 30. Radio therefore lies before the first scene and Pan inside
    // it.
    Tag("Radio", props, 0, 4);
    Tag("Pan", props, 30, 33);
    EXPECT_EQ((Strings{"Tags -- Tags Report By Scene", "", "Before the first scene", "\nProps", "Radio",
                       "\nINT. KITCHEN - DAY", "\nProps", "Pan"}),
              RunTags(1, false));
    // This layout names the same place "Pre-scene" and not "Before the first scene". Pan stands
    // ahead of Radio although it was made later and lies further on in the script.
    EXPECT_EQ(
        (Strings{"Tags -- Tags Report By Tag", "Props", "Pan", "INT. KITCHEN - DAY", "Radio", "Pre-scene"}),
        RunTags(2, true));
}

TEST_F(KVNotesAndTagsReportTest, ATagWhoseCategoryHasGoneIsPassedOverAndTheReportGoesOn) {
    Fill(TwoScenes());
    const KVUUID gone = Category("Gone", 1);
    Tag("Lost", gone, 19, 22);
    Tag("Pan", Category("Props", 2), 23, 26);
    // The tag is made while its category still exists, and the category is then taken away,
    // because a tag is defined through the id of a category.
    Tags().RemoveCategory(gone);
    // Makes sure the starting point is real: if the category were still there, the reports below
    // would prove nothing.
    ASSERT_EQ(nullptr, Tags().FindCategory(gone));
    EXPECT_EQ((Strings{"Tags -- Tags Report By Tag", "Props", "Pan", "INT. KITCHEN - DAY"}),
              RunTags(2, true));
    EXPECT_EQ((Strings{"Tags -- Tags Report By Scene", "", "INT. KITCHEN - DAY", "\nProps", "Pan"}),
              RunTags(1, false));
}

TEST_F(KVNotesAndTagsReportTest, AScriptWithoutTagsGivesTheHeadingOnly) {
    Fill(TwoScenes());
    // The layout by scene writes an empty paragraph after its title; the layout by tag does not.
    EXPECT_EQ((Strings{"Tags -- Tags Report By Scene", ""}), RunTags(1, false));
    EXPECT_EQ((Strings{"Tags -- Tags Report By Tag"}), RunTags(2, true));
}

}  // namespace

namespace {

TEST_F(KVNotesAndTagsReportTest, TheScriptKeepsItsSelectionThroughBothLayouts) {
    Fill(TwoScenes());
    Tag("Pan", Category("Props", 1), 23, 26);
    for (const int format : {1, 2}) {
        // Set anew for each layout, so that the second is checked on its own. Offset 40 lies
        // inside the second scene heading, away from both ends of the script.
        mText->SetSelection(KVRangeSpec(40, 40), false);
        RunTags(format, true);
        EXPECT_EQ(40, mText->GetSelection().start) << format;
        EXPECT_EQ(40, mText->GetSelection().end) << format;
    }
}

}  // namespace

namespace {

// The notes are copied when the report starts: one deleted while it runs is still written whole.
TEST_F(KVNotesAndTagsReportTest, ANoteDeletedWhileTheReportRunsIsWrittenFromItsCopy) {
    Fill(TwoScenes());
    AddNote(0, "First", "Idea", "one");
    AddNote(30, "Second", "Idea", "two");
    mReport = std::make_shared<KVRTText>();
    KVScriptNoteReportPrefs prefs;
    prefs.SetSortOrder("Script Order");
    prefs.SetExcludedColumns({"Date Created", "Date Modified"});
    {
        KVScriptNoteReport report("Notes.kvx", *mText, mReport.get(), prefs);
        std::int32_t position = 0;
        // The first step is taken while the notes still exist; all of them are then deleted before
        // the second. The list is asked for again each time round, so no pointer to a deleted note
        // is used.
        ASSERT_TRUE(report.DoNextStep(position));
        while (Notes().GetNoteCount() > 0) Notes().DeleteNote(*Notes().GetNotesInIDOrder().front());
        while (report.DoNextStep(position)) {
        }
    }
    const Strings texts = Texts(*mReport);
    // Heading and text are looked up separately, since both have to come from the copy once the
    // manager holds no notes.
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "Second - Idea| Pg 1"));
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), "two"));
}

}  // namespace
