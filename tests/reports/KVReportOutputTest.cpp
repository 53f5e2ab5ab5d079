// The cast, scene and script reports written into report texts over small scripts, read back
// paragraph by paragraph as their reader sees them.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "navigator/Characters/KVCharacterData.h"
#include "platform/App/KMPlatform.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Framework/KVReportText.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"
#include "reports/Script/KVScriptReport.h"
#include "script/Elements/KVElementList.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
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

// Two scenes: BOB speaks twice in the first (once as "bob (V.O.)") and once in the second, where
// ANN and CAL speak side by side in a dual dialogue.
std::vector<SCParagraph> CastParagraphs() {
    // Each text but the last is followed by a one-unit paragraph break, which the position sums
    // further down count as well. "INT. KITCHEN - DAY" is 18 units, so BOB starts at 18 + 1 = 19.
    // Changing a text here shifts those sums, the expected row contents and the fixed indexes of
    // the tests.
    return {{"INT. KITCHEN - DAY", Types::kSceneHeading},
            {"BOB", Types::kCharacter},
            {"Hi.", Types::kDialogue},
            {"bob (V.O.)", Types::kCharacter},
            {"Again.", Types::kDialogue},
            {"EXT. YARD - NIGHT", Types::kSceneHeading},
            {"Bob", Types::kCharacter},
            {"Once.", Types::kDialogue},
            {"ANN", Types::kCharacter},
            {"Hello.", Types::kDialogue},
            {"CAL", Types::kCharacter},
            {"Hey.", Types::kDialogue},
            {"They leave.", Types::kAction}};
}

// Start of the "ANN" cue: the lengths of the eight paragraphs before it, each with its break, the
// first written as 18 + 1. They add up to 73.
constexpr int kDualDialogueAt = 18 + 1 + 4 + 4 + 11 + 7 + 18 + 4 + 6;

// Fixture holding a source script already filled with CastParagraphs(), an empty report text and
// the program's string table. A test changes the script if it needs to, runs a report through
// RunSteps() and then reads the report text.
class KVReportOutputTest : public ScriptTesting::SCScriptFixture {
protected:
    // The base fixture goes first, then the application, the fonts and the graphics, before any
    // script or report text is made.
    void SetUp() override {
        SCScriptFixture::SetUp();
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // Invalidated after the factory is replaced, here and in TearDown(), so that area values
        // worked out with one factory are not used with the next. The expected indents and tab
        // stops depend on the page.
        KVPrintAreaInfo::Invalidate();
        mScript = MakeScriptWithSceneList();
        mText = mScript->GetText();
        ScriptTesting::FillParagraphs(*mScript, CastParagraphs());
        // ScriptChanged() follows each change of paragraphs or dual dialogues in these tests,
        // before a report reads the script.
        mScript->ScriptChanged();
        mReport = std::make_shared<KVRTText>();
        // The path comes from a compile-time macro, so the test finds the resource whatever its
        // working directory is.
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt");
        std::stringstream list;
        list << file.rdbuf();
        mStrings.LoadStringText(list.str());
        // Installs a pointer to a member of this fixture and keeps the one it replaces, which
        // TearDown() must put back before mStrings is destroyed.
        mPreviousStrings = KVStringResourceMgr::SetOverride(&mStrings);
    }
    void TearDown() override {
        // Undone first, while mStrings is still alive; otherwise the override would point into a
        // destroyed fixture when the next test starts.
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        mReport.reset();
        // Frees the text behind mText too, so that pointer must not be used from here on. It goes
        // before the base fixture tears down what it set up.
        mScript.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    void MakeDualDialogue() {
        // InsertDualDialogue() is expected to return the position it was given. The fatal
        // assertion requires a void function, and on failure it leaves this helper only, not the
        // test that called it.
        ASSERT_EQ(kDualDialogueAt, mText->InsertDualDialogue(KVRangeSpec(kDualDialogueAt)));
        mScript->ScriptChanged();
    }

    // Runs every step of the report, as the runner does.
    static void RunSteps(KVReportImp& report) {
        // One position is handed to every step, so each goes on from where the one before stopped.
        // The loop ends at the first step that returns false.
        std::int32_t position = 0;
        while (report.DoNextStep(position)) {
        }
    }

    // Owns the source script; mText is a plain pointer to its text and lives no longer than it
    // does.
    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::shared_ptr<KVRTText> mReport;
    // The program's own texts of the report strings.
    KVStringResourceMgr mStrings{KVStringResourceMgr::EmptyTag{}};
    // The manager that was in force before SetUp(), kept only to be restored.
    KVStringResourceMgr* mPreviousStrings = nullptr;
};

TEST_F(KVReportOutputTest, TheCastReportCountsSpeechesAndScenesOfEveryCharacter) {
    // Makes ANN and CAL the two sides of a dual dialogue, so the counts below also show that both
    // speakers are found there.
    MakeDualDialogue();
    KVCastReportPrefs prefs;
    {
        // The report lives in a block of its own, so it is already destroyed when the text is
        // read: the checks see the text as the finished report leaves it.
        KVCastReport report("Cast.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    const std::vector<RPParagraph> paragraphs = Dump(*mReport);
    // Title, blank, two heading lines, blank and one row for each of the three characters. The
    // assertion is fatal because the indexes below rely on this count.
    ASSERT_EQ(8u, paragraphs.size());
    // BOB's row reads 3 speeches, 2 speaking scenes, 0 non-speaking scenes and 2 appearances: two
    // cues in the kitchen and one in the yard, where "bob (V.O.)" and "Bob" count as BOB. Rows are
    // sorted by name, though BOB speaks first, and the title has lost its ".kvx".
    EXPECT_EQ((Strings{"Cast -- Cast Report", "", "||Number of|Speaking|Non-Speaking|Total Scene",
                       "Character||Speeches|Scenes|Scenes|Appearances", "", "ANN||1|1|0|1", "BOB||3|2|0|2",
                       "CAL||1|1|0|1"}),
              Texts(*mReport));
    // The title in the kind-1 format; the rows in the kind-6 format between the format's indents.
    EXPECT_EQ(18, paragraphs[0].size);
    EXPECT_EQ(0x8005, paragraphs[0].style);
    // The first five paragraphs are the title, the headings and the blanks, so the character rows
    // start at index 5.
    for (std::size_t row = 5; row < paragraphs.size(); ++row) {
        EXPECT_EQ(72, paragraphs[row].leftIndent);
        EXPECT_EQ(0, paragraphs[row].firstIndent);
        EXPECT_EQ(0x8000, paragraphs[row].style);
        EXPECT_EQ("Courier Korvel", paragraphs[row].font);
        // Five right stops, the last at the right indent minus one point, each column wider
        // than the pad.
        ASSERT_EQ(5u, paragraphs[row].rightTabs.size());
        EXPECT_EQ(539, paragraphs[row].rightTabs.back());
        for (std::size_t stop = 1; stop < 5; ++stop)
            EXPECT_GT(paragraphs[row].rightTabs[stop] - paragraphs[row].rightTabs[stop - 1], 14);
        // Compared with the first heading line: the headings stand above their numbers only if
        // both use the same stops.
        EXPECT_EQ(paragraphs[row].rightTabs, paragraphs[2].rightTabs);
    }
}

TEST_F(KVReportOutputTest, TheCastReportWithOnlyDialoguesHasTwoStops) {
    KVCastReportPrefs prefs;
    // With three of the four number columns off, only the speech count is left.
    prefs.SetNumberOfSpeakingScenes(false);
    prefs.SetNumberOfNonSpeakingScenes(false);
    prefs.SetTotalSceneAppearances(false);
    {
        KVCastReport report("Cast", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    const std::vector<RPParagraph> paragraphs = Dump(*mReport);
    ASSERT_EQ(8u, paragraphs.size());
    // Two bars and two stops remain. The last stop is still at 539, so the remaining column stays
    // at the right edge instead of moving left. BOB's 3 shows that speeches are counted the same
    // with no dual dialogue in the script.
    EXPECT_EQ("BOB||3", paragraphs[6].text);
    ASSERT_EQ(2u, paragraphs[6].rightTabs.size());
    EXPECT_EQ(539, paragraphs[6].rightTabs[1]);
}

TEST_F(KVReportOutputTest, GatheringAloneNeedsNoReportText) {
    MakeDualDialogue();
    KVCastReportPrefs prefs;
    // No report text is given, so this holds only as long as GatherParagraphs() works from the
    // source text alone. The while loop below depends on each call moving the position forward.
    KVCastReport report("", *mText, nullptr, prefs);
    std::int32_t position = 0;
    while (position < mText->GetTextLength()) report.GatherParagraphs(position);
    std::vector<KVCastReportMember> members = report.GetMembers();
    ASSERT_EQ(3u, members.size());
    // Without the sorting step the members stand in order of first appearance: BOB from the first
    // scene, then ANN and CAL from the second.
    EXPECT_EQ("BOB", members[0].name);
    EXPECT_EQ(3, members[0].speeches);
    // Two scenes for three speeches, because BOB's two cues in the kitchen count that scene once.
    EXPECT_EQ(2u, members[0].speakingScenes.size());
    EXPECT_EQ("ANN", members[1].name);
    EXPECT_EQ("CAL", members[2].name);
}

// The characters table counts with the report's own counter: its numbers are the report's, a cue
// before the first heading, both speakers of a dual dialogue and a stored non-speaking member
// included. Before, the table left out the dual dialogue and the text before the first scene.
TEST_F(KVReportOutputTest, TheCharactersTableCountsAsTheCastReport) {
    // Puts a cue and a speech ahead of the first scene heading, so DEE belongs to no headed scene.
    std::vector<SCParagraph> paragraphs{{"DEE", Types::kCharacter}, {"Early.", Types::kDialogue}};
    for (const SCParagraph& paragraph : CastParagraphs()) paragraphs.push_back(paragraph);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mScript->ScriptChanged();
    // The two added paragraphs take 4 + 7 = 11 units with their breaks, so the "ANN" cue moves
    // from 73 to 84.
    ASSERT_EQ(kDualDialogueAt + 11, mText->InsertDualDialogue(KVRangeSpec(kDualDialogueAt + 11)));
    mScript->ScriptChanged();
    // EVE has no cue in the text. Only this stored entry, flagged as not speaking, can bring her
    // into the counts.
    mScript->GetScene(1).AddCastMember("EVE", KVAttributedString(), false);
    KVCastReportPrefs prefs;
    KVCastReport report("", *mText, nullptr, prefs);
    std::int32_t position = 0;
    while (position < mText->GetTextLength()) report.GatherParagraphs(position);
    const KVCharacterDataList table = KVCharacterGatherer().Gather(*mScript);
    const std::vector<KVCastReportMember>& members = report.GetMembers();
    // Fatal, because the loop uses one index for both lists. Comparing place by place also
    // requires the table and the report to agree on the order.
    ASSERT_EQ(members.size(), table.size());
    for (std::size_t at = 0; at < members.size(); ++at) {
        EXPECT_EQ(members[at].name, table[at].name);
        EXPECT_EQ(members[at].speeches, table[at].dialogues) << members[at].name;
        EXPECT_EQ(members[at].speakingScenes.size(), table[at].speakingScenes.size()) << members[at].name;
        EXPECT_EQ(members[at].scenes.size(), table[at].scenes.size()) << members[at].name;
    }
    // EVE stands before ANN and CAL although she never speaks, so stored cast members take their
    // place by scene and are not added at the end.
    EXPECT_EQ((std::vector<std::string>{"DEE", "BOB", "EVE", "ANN", "CAL"}), ([&] {
                  std::vector<std::string> names;
                  for (const KVCastReportMember& member : members) names.push_back(member.name);
                  return names;
              }()));
    // The text before the first heading counts as one scene for DEE.
    EXPECT_EQ(1u, members[0].scenes.size());
    // Index 2 is EVE: one scene, and no speech in it.
    EXPECT_EQ(1, members[2].GetNonSpeakingScenes());
}

TEST_F(KVReportOutputTest, TheSceneReportListsEachSceneWithItsCast) {
    KVSceneReportPrefs prefs;
    // Sets the order explicitly, so the test does not depend on the default sort.
    prefs.SetSortOrder("Script Order");
    {
        KVSceneReport report("Pilot.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    const Strings texts = Texts(*mReport);
    // The checks reach index 9, so at least ten paragraphs must exist.
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ("Pilot -- Scenes", texts[0]);
    EXPECT_EQ("Scene Heading|Page|Length", texts[3]);
    // Finding the text at index 0 means that the line starts with it. The length that ends the
    // line is left open, so only the heading and the page are fixed here.
    EXPECT_EQ(0u, texts[5].find("INT. KITCHEN - DAY|1|"));
    // The number after a name counts the speeches in that scene: two for BOB here, one in the
    // yard, against his total of 3 in the cast report.
    EXPECT_EQ("BOB (2)", texts[6]);
    EXPECT_EQ(0u, texts[8].find("EXT. YARD - NIGHT|1|"));
    // Ordered as the script orders its cast lists (by name).
    EXPECT_EQ("ANN (1), BOB (1), CAL (1)", texts[9]);
    // The cast lines: indented a quarter inch, in 10 points.
    const std::vector<RPParagraph> paragraphs = Dump(*mReport);
    // 72 is the left indent of the ordinary formats; 18 points more make the quarter inch.
    EXPECT_EQ(72 + 18, paragraphs[6].leftIndent);
    EXPECT_EQ(10, paragraphs[6].size);
}

TEST_F(KVReportOutputTest, TheTextBeforeTheFirstHeadingIsAnEntryOfItsOwn) {
    std::vector<SCParagraph> paragraphs{{"DEE", Types::kCharacter}, {"Early.", Types::kDialogue}};
    for (const SCParagraph& paragraph : CastParagraphs()) paragraphs.push_back(paragraph);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mScript->ScriptChanged();
    KVSceneReportPrefs prefs;
    prefs.SetSortOrder("Alphabetical by Heading");
    // Declared outside the block, because the entries are copied out before the report is
    // destroyed.
    std::vector<KVSceneReportEntry> entries;
    {
        KVSceneReport report("Pilot.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
        entries = report.GetEntries();
    }
    // Two headed scenes plus the entry for the text in front of them.
    ASSERT_EQ(3u, entries.size());
    // The entry has an empty heading, scene number "0" and index 0, and still collects its own
    // cast.
    EXPECT_EQ("", entries[0].heading);
    EXPECT_EQ("0", entries[0].sceneNumber);
    EXPECT_EQ(0, entries[0].index);
    ASSERT_EQ(1u, entries[0].cast.size());
    EXPECT_EQ("DEE", entries[0].cast.front().name);
    const Strings texts = Texts(*mReport);
    // Sorted by heading, the empty heading comes first.
    EXPECT_EQ(0u, texts[5].find("|1|"));
    EXPECT_EQ("DEE (1)", texts[6]);
    // "EXT" sorts before "INT", so the yard comes next although the kitchen is first in the
    // script.
    EXPECT_EQ(0u, texts[8].find("EXT. YARD - NIGHT|"));
    // The summary: the longest and shortest scenes and the last page.
    EXPECT_EQ("Last page: 1", texts.back());
}

TEST_F(KVReportOutputTest, TheSceneReportSortsByPlaceAndTime) {
    KVSceneReportPrefs prefs;
    prefs.SetSortOrder("By Location and Time of Day");
    {
        KVSceneReport report("Pilot.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    const Strings texts = Texts(*mReport);
    ASSERT_GE(texts.size(), 10u);
    // The reverse of the script's order, so the result cannot come from an unsorted list. It
    // agrees with the weights checked in KVReportPrefsTest: EXT at NIGHT weighs 1010 and INT at
    // DAY 3020.
    EXPECT_EQ(0u, texts[5].find("EXT. YARD - NIGHT|"));
    EXPECT_EQ(0u, texts[8].find("INT. KITCHEN - DAY|"));
}

TEST_F(KVReportOutputTest, TheScriptReportAsTextKeepsOnlyTheIncludedElements) {
    KVScriptReportPrefs prefs;
    // Format 1 is the text form, written into a plain report text; format 0, used further down,
    // writes into the text of another script.
    prefs.SetReportFormat(1);
    // The preferences name what is left out, so keeping only dialogue means excluding every
    // element of another type.
    std::vector<KVElement> excluded;
    for (const KVElement& element : mText->GetElements().GetElements())
        if (element.GetTypeID() != Types::kDialogue) excluded.push_back(element);
    prefs.SetExcludedElements(KVElementList(excluded));
    {
        KVScriptReport report("Pilot.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    const Strings texts = Texts(*mReport);
    // Blank paragraphs are dropped before comparing, which keeps the test independent of the
    // spacing between speeches.
    Strings dialogue;
    for (const std::string& text : texts)
        if (!text.empty()) dialogue.push_back(text);
    // The title is not subject to the exclusion and stays at the front; the speeches follow in
    // script order.
    EXPECT_EQ((Strings{"Pilot -- Script Report", "Hi.", "Again.", "Once.", "Hello.", "Hey."}), dialogue);
}

TEST_F(KVReportOutputTest, TheScriptReportLaysDualDialoguesOutAndRestoresThem) {
    MakeDualDialogue();
    // Taken after the dual dialogue is made, so it is the state the source must be back in once
    // the report is done.
    const std::string before = ScriptTesting::ContentOf(*mText);
    // A range inside the first heading, unlike a bare insertion point, shows that both ends of the
    // selection come back.
    mText->SetSelection(KVRangeSpec(3, 7), false);
    KVScriptReportPrefs prefs;
    prefs.SetReportFormat(1);
    {
        KVScriptReport report("Pilot.kvx", *mText, mReport.get(), prefs);
        RunSteps(report);
    }
    // Checked after the report's block has closed, when any restoring must be complete.
    EXPECT_EQ(before, ScriptTesting::ContentOf(*mText));
    EXPECT_EQ((KVGenericRange<int>{3, 7}), mText->GetSelection());
    const Strings texts = Texts(*mReport);
    Strings nonEmpty;
    for (const std::string& text : texts)
        if (!text.empty()) nonEmpty.push_back(text);
    // The title and all 13 source paragraphs. The title takes index 0, so "ANN", the ninth
    // paragraph, is at 9, and the two speakers follow one another instead of standing side by
    // side.
    ASSERT_EQ(14u, nonEmpty.size());
    EXPECT_EQ("ANN", nonEmpty[9]);
    EXPECT_EQ("Hello.", nonEmpty[10]);
    EXPECT_EQ("CAL", nonEmpty[11]);
}

// The screenplay report holds the source's paragraphs, each whole, also where a step of 101
// paragraphs ends inside a speech (pasted, a step's last paragraph ran into the next one's first).
TEST_F(KVReportOutputTest, TheScreenplayFormKeepsEveryParagraphAcrossItsSteps) {
    std::vector<SCParagraph> paragraphs{{"INT. HALL - DAY", Types::kSceneHeading}};
    // A heading and 71 speeches of three paragraphs make 214, the first such count to reach 2 *
    // 101 + 10 = 212. The text therefore needs a third step, and with 101 paragraphs to a step the
    // first one ends on a cue, in the middle of a speech.
    while (paragraphs.size() < 2 * KVScriptReport::kParagraphsPerStep + 10) {
        paragraphs.push_back({"ANN", Types::kCharacter});
        paragraphs.push_back({"(quietly)", Types::kParenthetical});
        paragraphs.push_back({"Go on.", Types::kDialogue});
    }
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    mScript->ScriptChanged();
    KVScriptReportPrefs prefs;
    prefs.SetReportFormat(0);
    // The screenplay form goes into a second script, declared outside the block so that it
    // outlives the report writing to it.
    std::unique_ptr<KVScript> target = MakeScript();
    {
        KVScriptReport report("Pilot.kvx", *mText, target->GetText(), prefs);
        RunSteps(report);
    }
    std::vector<SCParagraph> made = ScriptTesting::ParagraphsOf(*target);
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ("Pilot -- Script Report", made[0].text);
    // Removes the title and the paragraph after it; what is left must equal the source exactly.
    // The size check above keeps the erase within the list.
    made.erase(made.begin(), made.begin() + 2);
    EXPECT_EQ(paragraphs, made);
}

// A paragraph holding a script note is pasted, with its note; the paragraphs around it are built:
// every paragraph stays whole and in its place.
TEST_F(KVReportOutputTest, AParagraphWithANoteIsPastedBetweenBuiltOnes) {
    const std::vector<SCParagraph> paragraphs = CastParagraphs();
    // Start of the fourth paragraph, 27: 19 units of heading, 4 of "BOB" and 4 of "Hi.", breaks
    // included. Paragraphs without notes lie on both sides, so the report has to change its way of
    // copying twice.
    const int noted = 18 + 1 + 4 + 4;  // "bob (V.O.)"
    mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID,
                                         noted);
    KVScriptReportPrefs prefs;
    prefs.SetReportFormat(0);
    std::unique_ptr<KVScript> target = MakeScript();
    {
        KVScriptReport report("Pilot.kvx", *mText, target->GetText(), prefs);
        RunSteps(report);
    }
    std::vector<SCParagraph> made = ScriptTesting::ParagraphsOf(*target);
    ASSERT_GE(made.size(), 2u);
    made.erase(made.begin(), made.begin() + 2);
    // A break lost or doubled where a pasted paragraph meets a built one would show up here as a
    // joined or an extra paragraph.
    EXPECT_EQ(paragraphs, made);
    // The note must arrive in the target, and once only.
    EXPECT_EQ(1, target->GetText()->GetScriptNoteMgr().GetNoteCount());
}

// The screenplay form pasting runs of included paragraphs whole makes the report a paste
// paragraph by paragraph makes, and building the paragraphs in place the same.
TEST_F(KVReportOutputTest, TheScreenplayFormCopiesRunsAsParagraphByParagraphWould) {
    KVScriptReportPrefs prefs;
    prefs.SetReportFormat(0);
    // Leaves out the action elements, which in this script means the closing "They leave."
    std::vector<KVElement> excluded;
    for (const KVElement& element : mText->GetElements().GetElements())
        if (element.GetTypeID() == Types::kAction) excluded.push_back(element);
    prefs.SetExcludedElements(KVElementList(excluded));
    std::vector<std::vector<SCParagraph>> results;
    for (KVScriptReport::Copying copying :
         {KVScriptReport::Copying::kRuns, KVScriptReport::Copying::kParagraphs,
          KVScriptReport::Copying::kBuilt}) {
        // Each way of copying writes into a fresh script, so no result can hold text from the one
        // before.
        std::unique_ptr<KVScript> target = MakeScript();
        {
            KVScriptReport report("Pilot.kvx", *mText, target->GetText(), prefs);
            // Chosen before the first step, so the whole report is made in one way.
            report.SetCopying(copying);
            RunSteps(report);
        }
        results.push_back(ScriptTesting::ParagraphsOf(*target));
    }
    EXPECT_EQ(results[0], results[1]);
    // Built in place, the report is the one the pastes make.
    EXPECT_EQ(results[0], results[2]);
    ASSERT_GE(results[0].size(), 12u);
    EXPECT_EQ("Pilot -- Script Report", results[0][0].text);
    // The title is at 0 and one paragraph follows it, so the source starts at 2. Its 12 kept
    // paragraphs end with "Hey." at 13.
    EXPECT_EQ((SCParagraph{"INT. KITCHEN - DAY", Types::kSceneHeading}), results[0][2]);
    EXPECT_EQ((SCParagraph{"Hey.", Types::kDialogue}), results[0][13]);
}

// Seeded scripts with empty paragraphs, bold and italic runs, several elements and some of them
// left out: the screenplay form built in one insertion holds every included paragraph of the
// source, each with its element and its runs' character formats, in order.
TEST_F(KVReportOutputTest, TheBuiltScreenplayFormEqualsThePastedOneOverSeededScripts) {
    const KVElementTypeID kinds[] = {Types::kSceneHeading, Types::kAction,        Types::kCharacter,
                                     Types::kDialogue,     Types::kParenthetical, Types::kTransition};
    const char* const words[] = {"rain", "Anna", "door", "quietly", "CUT", "light", "Bob"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Adds the seed to every failure message in this round, which is enough to repeat the
        // failing script.
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1. The numbers mt19937 yields for a seed are fixed by the standard, while
        // those of the library's distributions are not, so the plain remainder makes the same
        // scripts with every standard library.
        const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<SCParagraph> paragraphs{{"INT. HALL - DAY", Types::kSceneHeading}};
        for (int i = 0; i < 40; ++i) {
            std::string text;
            // About one paragraph in eight stays empty; the others get one to five words.
            if (pick(8) != 0)
                for (int w = 0, count = 1 + pick(5); w < count; ++w)
                    text += (w ? " " : "") + std::string(words[pick(static_cast<int>(std::size(words)))]);
            paragraphs.push_back({text, kinds[pick(static_cast<int>(std::size(kinds)))]});
        }
        // The source ends in a paragraph with text. paragraphsOf below walks while its position is
        // before the text's end, so it would not see an empty last paragraph.
        paragraphs.push_back({"THE END", Types::kTransition});
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        const int length = mText->GetTextLength();
        for (int i = 0; i < 12; ++i) {
            // The range holds 1 to 12 units, is never empty and is cut at the end of the text:
            // with a length of 500, from 498 and a draw of 11 give 510, cut to 500. Ranges may
            // overlap and cross paragraph breaks, which gives runs of uneven shape.
            const int from = pick(length - 1);
            const int to = std::min(length, from + 1 + pick(12));
            mText->ApplyFontDesc(KVFontDesc::MakeStyles(pick(2) ? KVFontSpec::kBold : KVFontSpec::kItalic),
                                 KVRangeSpec(from, to), KVFolioText::UndoRecording::kNone);
        }
        mScript->ScriptChanged();
        KVScriptReportPrefs prefs;
        prefs.SetReportFormat(0);
        // About one element in four is left out, drawn anew for each seed, so excluded paragraphs
        // fall at the start, in the middle or at the end.
        std::vector<KVElement> excluded;
        for (const KVElement& element : mText->GetElements().GetElements())
            if (pick(4) == 0) excluded.push_back(element);
        prefs.SetExcludedElements(KVElementList(excluded));
        std::unique_ptr<KVScript> target = MakeScript();
        {
            KVScriptReport report("Pilot.kvx", *mText, target->GetText(), prefs);
            RunSteps(report);
        }
        // Each included paragraph of the source, its element and its runs' formats, in order.
        struct Made {
            SCParagraph paragraph;
            // Each run as its length in UTF-16 units and its format. Lengths are kept instead of
            // positions because a paragraph stands elsewhere in the report than in the source.
            std::vector<std::pair<int, KVFontDesc>> runs;
            bool operator==(const Made&) const = default;
        };
        // Reads source and report in the same way, from a given position and without the
        // paragraphs whose element is in the list. This makes the two results directly comparable.
        const auto paragraphsOf = [](KVSPText& text, int from, const std::vector<KVElement>& left) {
            std::vector<Made> made;
            for (int at = from; at < text.GetTextLength();) {
                // Moves on by at least one unit, so the walk ends even if the paragraph end found
                // is not past the position.
                const int next = std::max(KVReportText::ParagraphEnd(text, at), at + 1);
                const KVElement element = text.GetElement(KVRangeSpec(at));
                const bool out = std::any_of(left.begin(), left.end(), [&](const KVElement& e) {
                    return e.GetName() == element.GetName();
                });
                if (!out) {
                    KVAttributedString piece;
                    text.GetAttributedTextOfRange(piece, KVRangeSpec(at, next));
                    std::string shown = piece.GetText();
                    // The break belongs to the stored text but not to what is compared; the last
                    // paragraph of a text may have none.
                    if (!shown.empty() && shown.back() == '\r') shown.pop_back();
                    Made paragraph{{shown, element.GetTypeID()}, {}};
                    for (const KVAttributedString::Run& run : piece.GetRuns()) {
                        // The text's runs; the break the report's last paragraph goes without is left out.
                        const int textEnd = at + static_cast<int>(KVString(shown).ToUTF16().size());
                        // Cuts the run to the paragraph without its break. For "Anna" at 20 the
                        // text ends at 24: a run from 18 to 22 gives 22 - 20 = 2 units, and one
                        // covering just the break, 24 to 25, gives 0 and is skipped. The end is
                        // counted in UTF-16 units, like the ranges, not in the bytes of the
                        // string.
                        const int units = std::min(run.range.end, textEnd) - std::max(run.range.start, at);
                        // Runs of one format side by side are one run, however the text split them.
                        if (units > 0 && !paragraph.runs.empty() && paragraph.runs.back().second == run.font)
                            paragraph.runs.back().first += units;
                        else if (units > 0)
                            paragraph.runs.emplace_back(units, run.font);
                    }
                    // An empty paragraph is added too, with no runs, so a lost blank line changes
                    // the count.
                    made.push_back(paragraph);
                }
                at = next;
            }
            return made;
        };
        const std::vector<Made> expected = paragraphsOf(*mText, 0, excluded);
        KVSPText& report = *target->GetText();
        // Two steps of ParagraphEnd() pass the title and the paragraph after it, to where the
        // source's paragraphs begin.
        const int title = KVReportText::ParagraphEnd(report, KVReportText::ParagraphEnd(report, 0));
        // Nothing is excluded on this side: a paragraph that should have been left out must appear
        // and fail the comparison.
        const std::vector<Made> built = paragraphsOf(report, title, {});
        ASSERT_EQ(expected.size(), built.size());
        // The message shows text and type only. If both look the same in a failure, the difference
        // is in the runs.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(expected[i] == built[i])
                << "paragraph " << i << " \"" << expected[i].paragraph.text << "\" of "
                << expected[i].paragraph.type << ", made \"" << built[i].paragraph.text << "\" of "
                << built[i].paragraph.type;
    }
}

}  // namespace
