// The statistics report over small scripts: its word rule, its counts, and its text as the reader
// sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Strings/KVStringResourceMgr.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "platform/App/KMPlatform.h"
#include "reports/Character/KVCharacterReport.h"
#include "reports/Location/KVLocationCountReport.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "reports/Statistics/KVStatisticsGetter.h"
#include "reports/Statistics/KVStatisticsReport.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/reports/support/RPReportDump.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVGuiApplication.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using ReportTesting::Texts;
using ScriptTesting::SCParagraph;
namespace Types = KVElementTypes;
using Strings = std::vector<std::string>;

// Shared fixture for the statistics, character and location reports. It holds one script, one
// report text and the string table in force for the test. A test fills the script, then either
// gathers the statistics directly or runs a report and compares its lines. The two fixtures
// further down derive from it and add just their own way of running a report.
class KVStatisticsReportTest : public ScriptTesting::SCScriptFixture {
protected:
    // The print factory, the print areas and the string override are set through static calls and
    // so are shared by the whole process. What is set here has to be undone in TearDown, or it
    // would reach the tests that run afterwards.
    void SetUp() override {
        SCScriptFixture::SetUp();
        kvtest::EnsureGuiApplication();
        KMPlatform::InstallFonts();
        KMPlatform::InstallGraphics();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // Has to follow the change of factory, so that no print area worked out under the former
        // factory stays in use. TearDown keeps the same order.
        KVPrintAreaInfo::Invalidate();
        mScript = MakeScriptWithSceneList();
        // Borrowed from mScript, which has to stay alive for as long as mText is used.
        mText = mScript->GetText();
        mReport = std::make_shared<KVRTText>();
        // An empty pair asks for no replacement, so the test starts with the texts exactly as the
        // resource file has them.
        LoadStrings({});
    }
    void TearDown() override {
        // Runs while mStrings is still alive: the fixture's members are destroyed after TearDown,
        // so the override never points at a destroyed manager.
        KVStringResourceMgr::SetOverride(mPreviousStrings);
        mReport.reset();
        mScript.reset();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // The program's own report texts, with a line replaced when asked.
    void LoadStrings(const std::pair<std::string, std::string>& replaced) {
        std::ifstream file(KORVEL_SOURCE_DIR "/resources/Data/Resources/Korvel.txt");
        std::stringstream list;
        list << file.rdbuf();
        std::string text = list.str();
        if (!replaced.first.empty()) {
            // The line breaks on both sides make the search match a whole line, so "Words:" is not
            // found inside a longer line. For the same reason a first line, or a last line without
            // a break after it, cannot be replaced.
            const std::size_t at = text.find("\n" + replaced.first + "\n");
            // A fatal assertion leaves just this function: the strings loaded before stay
            // installed, and the calling test goes on with a failure recorded.
            ASSERT_NE(std::string::npos, at);
            // at points to the line break before the match. The + 1 steps over it, so both breaks
            // survive and the neighbouring lines stay separate.
            text.replace(at + 1, replaced.first.size(), replaced.second);
        }
        std::unique_ptr<KVStringResourceMgr> strings =
            std::make_unique<KVStringResourceMgr>(KVStringResourceMgr::EmptyTag{});
        strings->LoadStringText(text);
        // The new manager is installed before mStrings gives up the old one in the move below. The
        // other order would leave the override pointing at a destroyed manager for a moment.
        KVStringResourceMgr* before = KVStringResourceMgr::SetOverride(strings.get());
        // Kept from the first call alone. On a second call SetOverride hands back this fixture's
        // own earlier manager, which is about to be destroyed, and TearDown would then restore a
        // dangling pointer.
        if (!mOverridden) mPreviousStrings = before;
        mOverridden = true;
        mStrings = std::move(strings);
    }

    // Replaces direct typing into the script: the paragraphs go in first, then ScriptChanged is
    // called, so that whatever depends on the content is told of it before a report or getter
    // reads it.
    void Fill(const std::vector<SCParagraph>& paragraphs) {
        ScriptTesting::FillParagraphs(*mScript, paragraphs);
        mScript->ScriptChanged();
    }

    // Returns the statistics by value, so they stay usable after the getter is gone.
    KVStatistics Gather() {
        KVStatisticsGetter getter(*mText);
        getter.GatherAll();
        return getter.GetStatistics();
    }

    // Drives the report as its caller would, step by step until DoNextStep returns false, with
    // position carried from one call to the next. The inner scope destroys the report before its
    // text is read, so the lines returned include whatever the end of the report does.
    Strings Run(bool characters, bool scenes, bool profanity) {
        KVStatisticsReportPrefs prefs;
        prefs.SetIncludeCharacters(characters);
        prefs.SetIncludeScenes(scenes);
        prefs.SetIncludeProfanity(profanity);
        {
            KVStatisticsReport report("Stats.kvx", *mText, mReport.get(), prefs);
            std::int32_t position = 0;
            while (report.DoNextStep(position)) {
            }
        }
        return Texts(*mReport);
    }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::shared_ptr<KVRTText> mReport;
    std::unique_ptr<KVStringResourceMgr> mStrings;
    KVStringResourceMgr* mPreviousStrings = nullptr;
    // Needed beside mPreviousStrings because null is that pointer's starting value and may equally
    // be what the first SetOverride returned, so the pointer alone cannot tell whether it has been
    // saved.
    bool mOverridden = false;
};

// Small enough to count by hand, yet with the awkward cases: a lower-case cue with an extension,
// the same oath in a speech and in an action, and two headings that share a place. Many expected
// numbers below rest on these exact words, so a change here means working them out again.
std::vector<SCParagraph> TwoScenes() {
    return {{"INT. HOUSE - DAY", Types::kSceneHeading},
            {"BOB", Types::kCharacter},
            {"Damn, it is cold.", Types::kDialogue},
            {"ann (V.O.)", Types::kCharacter},
            {"Shut the door.", Types::kDialogue},
            {"EXT. HOUSE - NIGHT", Types::kSceneHeading},
            {"Bob shivers. Damn!", Types::kAction},
            {"BOB", Types::kCharacter},
            {"Better.", Types::kDialogue}};
}

// The cases fix which characters part words: a slash and an ellipsis do, a colon, hyphen or
// apostrophe inside a word does not. A run made of punctuation alone gives no word, and a curly
// apostrophe comes back as a straight one.
TEST(KVStatisticsWords, WordsAreRunsOutsideTheSeparatorsTrimmedOfSentencePunctuation) {
    const struct {
        std::string text;
        Strings words;
    } cases[] = {
        {"Hello, world!", {"Hello", "world"}},
        {"...?", {}},
        {"Don't", {"Don't"}},
        {"FLY-BY", {"FLY-BY"}},
        {"one/two", {"one", "two"}},
        {"a:b (c) \"d\"", {"a:b", "c", "d"}},
        {"it\xE2\x80\x99s\xE2\x80\xA6gone", {"it's", "gone"}},
        {"end.\r", {"end"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.words, KVStatisticsGetter::SplitWords(c.text)) << c.text;
    // A word is handed over after 255 units: 300 letters are two words.
    const Strings split = KVStatisticsGetter::SplitWords(std::string(300, 'x'));
    ASSERT_EQ(2u, split.size());
    EXPECT_EQ(255u, split[0].size());
    EXPECT_EQ(45u, split[1].size());
}

// A match returns a pointer to the list's own spelling, whatever the case of the word asked for,
// and no match returns null. The statistics can therefore count "Damn" and "damn" under one entry.
TEST(KVStatisticsWords, ProfanityMatchesWholeWordsIgnoringCase) {
    EXPECT_EQ("Fuck", *KVStatisticsGetter::MatchProfanity("FUCK"));
    EXPECT_EQ("Fuck", *KVStatisticsGetter::MatchProfanity("fuck"));
    EXPECT_EQ(nullptr, KVStatisticsGetter::MatchProfanity("fucks"));
    EXPECT_EQ("Cocksucker", *KVStatisticsGetter::MatchProfanity("cocksucker"));
    // Pins the length of the list, so adding or removing a word has to be followed here.
    EXPECT_EQ(28u, KVStatisticsGetter::ProfanityWords().size());
}

TEST(KVStatisticsWords, NumbersAndFormatsOfTheReport) {
    // The C locale has no thousands separator.
    EXPECT_EQ("12345", KVStatisticsReport::FormatWithSeparators(12345));
    EXPECT_EQ("0", KVStatisticsReport::FormatWithSeparators(0));
    // Arguments are used up in order by %s and %d alike, both taking text, and %% becomes a single
    // percent sign.
    EXPECT_EQ("a 1 b 20% c", KVStatisticsReport::Substitute("a %s b %d%% c", {"1", "20"}));
    // A "%" the translation holds stands as it is; missing arguments leave the rest.
    EXPECT_EQ("100% sure %s", KVStatisticsReport::Substitute("100% sure %s", {}));
}

TEST_F(KVStatisticsReportTest, CountsWordsCharactersScenesAndProfanity) {
    Fill(TwoScenes());
    const KVStatistics statistics = Gather();
    // The lone dash of a heading counts as a word, so "INT. HOUSE - DAY" has 4. The first scene
    // gives 4 + 1 + 4 + 2 + 3 = 14, the second 4 + 3 + 1 + 1 = 9, together 23.
    EXPECT_EQ(23, statistics.words);
    EXPECT_EQ(9, statistics.paragraphs);
    ASSERT_EQ(2u, statistics.characters.size());
    // ANN stands first although BOB speaks first, and her cue "ann (V.O.)" has lost its extension
    // and become upper case.
    const KVCharacterStatistics& ann = statistics.characters[0];
    const KVCharacterStatistics& bob = statistics.characters[1];
    EXPECT_EQ("ANN", ann.name);
    EXPECT_EQ("BOB", bob.name);
    EXPECT_EQ(2, bob.speeches);
    // Shares are cut down to whole percents, not rounded: 2 of 3 speeches is 66.7 and gives 66.
    // The two shares therefore add up to 99.
    EXPECT_EQ(66, bob.speechShare);
    EXPECT_EQ(33, ann.speechShare);
    EXPECT_EQ(5, bob.dialogueWords);
    EXPECT_EQ(3, ann.dialogueWords);
    // 5 of the 8 words of dialogue is 62.5, cut to 62. Cue names are not part of the 8.
    EXPECT_EQ(62, bob.dialogueShare);
    EXPECT_EQ("ANN", bob.mostFrequentPartner);
    EXPECT_EQ("BOB", ann.mostFrequentPartner);
    ASSERT_EQ(2u, bob.scenes.size());
    EXPECT_EQ("INT. HOUSE - DAY", bob.scenes[0].heading);
    EXPECT_EQ(1, bob.scenes[0].count);
    ASSERT_EQ(2u, statistics.scenes.size());
    EXPECT_EQ((Strings{"ANN", "BOB"}), statistics.scenes[0].characters);
    EXPECT_EQ(14, statistics.scenes[0].words);
    EXPECT_EQ(9, statistics.scenes[1].words);
    // The two headings share the location HOUSE and list each other.
    EXPECT_EQ((Strings{"EXT. HOUSE - NIGHT Pg 1"}), statistics.scenes[0].sameLocationScenes);
    EXPECT_EQ((Strings{"INT. HOUSE - DAY Pg 1"}), statistics.scenes[1].sameLocationScenes);
    // "Damn," in a speech names its speaker; "Damn!" in the action names nobody.
    ASSERT_EQ(1u, statistics.profanity.size());
    EXPECT_EQ("Damn", statistics.profanity[0].word);
    EXPECT_EQ(2, statistics.profanity[0].count);
    EXPECT_EQ((std::set<std::string>{"BOB"}), statistics.profanity[0].speakers);
}

TEST_F(KVStatisticsReportTest, DialogueBeforeAnyCueBelongsToTheEmptyName) {
    // With no cue there are no speeches to divide by, and the share of speeches is 0. The three
    // spoken words are still all the dialogue there is, hence 100 percent below.
    Fill({{"Nobody said this.", Types::kDialogue}, {"ACTION here", Types::kAction}});
    const KVStatistics statistics = Gather();
    ASSERT_EQ(1u, statistics.characters.size());
    EXPECT_EQ("", statistics.characters[0].name);
    EXPECT_EQ(3, statistics.characters[0].dialogueWords);
    EXPECT_EQ(0, statistics.characters[0].speechShare);
    EXPECT_EQ(100, statistics.characters[0].dialogueShare);
}

TEST_F(KVStatisticsReportTest, WithoutDialogueOrCuesEveryShareIsZero) {
    Fill({{"INT. ROOM - DAY", Types::kSceneHeading}, {"Empty.", Types::kAction}});
    const KVStatistics statistics = Gather();
    for (const KVCharacterStatistics& character : statistics.characters) {
        EXPECT_EQ(0, character.speechShare);
        EXPECT_EQ(0, character.dialogueShare);
    }
    // Four words in the heading, its dash included, and one in the action.
    EXPECT_EQ(5, statistics.words);
}

TEST_F(KVStatisticsReportTest, ALongSpeechListsThePagesOfItsLaterParagraphsOnce) {
    std::string sixty;
    for (int word = 0; word < 60; ++word) sixty += "word ";
    // One cue with three paragraphs of 60 words each, 180 in all. The expected list has a single
    // entry although more than one paragraph follows the first.
    Fill({{"BOB", Types::kCharacter},
          {sixty, Types::kDialogue},
          {sixty, Types::kDialogue},
          {sixty, Types::kDialogue}});
    const KVStatistics statistics = Gather();
    ASSERT_EQ(1u, statistics.characters.size());
    EXPECT_EQ((std::vector<int>{0}), statistics.characters[0].longSpeechPages);
}

TEST_F(KVStatisticsReportTest, WithEveryOptionOffTheReportHoldsTheTotalsAndElements) {
    Fill(TwoScenes());
    const Strings texts = Run(false, false, false);
    ASSERT_GE(texts.size(), 9u);
    EXPECT_EQ("Stats -- Statistics", texts[0]);
    EXPECT_EQ("", texts[1]);
    EXPECT_EQ("", texts[2]);
    EXPECT_EQ("Script Statistics", texts[3]);
    EXPECT_EQ("", texts[4]);
    EXPECT_EQ("Words: 23", texts[5]);
    EXPECT_EQ("Paragraphs: 9", texts[6]);
    EXPECT_EQ("", texts[7]);
    EXPECT_EQ("", texts[8]);
    EXPECT_EQ("Elements", texts[9]);
    EXPECT_EQ("", texts[10]);
    EXPECT_EQ("Element|Number|% of Words", texts[11]);
    // One row per element: the display name, its paragraphs and its share of the words.
    bool sawAction = false;
    bool sawDialogue = false;
    for (const std::string& line : texts) {
        // The columns are the number of paragraphs and the share of all 23 words: the action has 3
        // words, 13.04 percent, cut to 13.
        if (line == "Action|1|13%") sawAction = true;
        // Three speeches with 4 + 3 + 1 = 8 words: 34.8 percent of 23, cut to 34.
        if (line == "Dialogue|3|34%") sawDialogue = true;
    }
    EXPECT_TRUE(sawAction);
    EXPECT_TRUE(sawDialogue);
    for (const std::string& line : texts) {
        EXPECT_EQ(std::string::npos, line.find("Characters")) << line;
        EXPECT_EQ(std::string::npos, line.find("Profanity")) << line;
    }
}

TEST_F(KVStatisticsReportTest, EverySectionAsAsked) {
    Fill(TwoScenes());
    const Strings texts = Run(true, true, true);
    const auto has = [&](const std::string& line) {
        return std::find(texts.begin(), texts.end(), line) != texts.end();
    };
    EXPECT_TRUE(has("Characters"));
    EXPECT_TRUE(has("BOB"));
    // The same figures as in the statistics gathered directly. Here "speeches" is plural, while
    // the line for a scene with one speech reads "1 speech".
    EXPECT_TRUE(has("2 speeches (66% of all), 5 words of dialogue (62% of all)"));
    EXPECT_TRUE(has("Most exchanges with: ANN"));
    EXPECT_TRUE(has("INT. HOUSE - DAY, page 1: 1 speech"));
    EXPECT_TRUE(has("Scenes"));
    // 14 of 23 words is 60.9 percent, cut to 60.
    EXPECT_TRUE(has("Page #1   14 words (60%)"));
    EXPECT_TRUE(has("ANN, BOB"));
    EXPECT_TRUE(has("EXT. HOUSE - NIGHT Pg 1"));
    EXPECT_TRUE(has("Profanity"));
    EXPECT_TRUE(has("\"Damn\" used 2 times"));
    EXPECT_TRUE(has("Spoken by:"));
}

TEST_F(KVStatisticsReportTest, AWordsLabelHoldingAPercentPrintsAsItStands) {
    // The new label carries a percent sign and two placeholders. If the label were itself taken as
    // a format, the 23 would land in its %s instead of after the colon.
    LoadStrings({"Words:", "Words (100% counted) %s %d:"});
    Fill(TwoScenes());
    const Strings texts = Run(false, false, false);
    EXPECT_EQ("Words (100% counted) %s %d: 23", texts[5]);
}

TEST_F(KVStatisticsReportTest, TheDualDialoguesAreCountedAsOrdinarySpeechesAndPutBack) {
    Fill({{"INT. HOUSE - DAY", Types::kSceneHeading},
          {"ANN", Types::kCharacter},
          {"Hello.", Types::kDialogue},
          {"CAL", Types::kCharacter},
          {"Hey.", Types::kDialogue}});
    const int length = mText->GetTextLength();
    // The heading has 16 characters and its paragraph break one more, so 17 is where the cue "ANN"
    // starts. Changing the heading moves this offset.
    ASSERT_EQ(17, mText->InsertDualDialogue(KVRangeSpec(17)));
    mScript->ScriptChanged();
    const int dual = mText->GetTextLength();
    // Makes sure the insertion really changed the length. Otherwise the last check of the test
    // would hold even if the report never put the dual dialogue back.
    ASSERT_NE(length, dual);
    const Strings texts = Run(true, false, false);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ANN"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CAL"), texts.end());
    // Checked after Run has returned, when the report is already destroyed. The source has to be
    // back in its dual form by then.
    EXPECT_EQ(dual, mText->GetTextLength());
}

}  // namespace

namespace {

class KVCharacterReportTest : public KVStatisticsReportTest {
protected:
    // Works like Run, with the character chosen through the preferences. The report's name is
    // checked on the way: it has the bare character name, while the title line in the text puts it
    // in quotes.
    Strings RunFor(const std::string& character, bool headings, bool dialogue, bool arcs) {
        KVCharacterReportPrefs prefs;
        prefs.SetSelectedCharacter(character);
        prefs.SetIncludeSceneHeadings(headings);
        prefs.SetIncludeDialogue(dialogue);
        prefs.SetIncludeArcBeats(arcs);
        {
            KVCharacterReport report("Stats.kvx", *mText, mReport.get(), prefs);
            EXPECT_EQ("Character Report " + character, report.GetReportName());
            std::int32_t position = 0;
            while (report.DoNextStep(position)) {
            }
        }
        return Texts(*mReport);
    }
};

TEST_F(KVCharacterReportTest, TheSummaryThenEverySceneLineAndSpeechOfTheCharacter) {
    Fill(TwoScenes());
    const Strings texts = RunFor("BOB", true, true, false);
    // BOB speaks in both scenes, so the count of scenes without speech is 0. The action that
    // mentions him leaves no line of its own, and each speech is printed on one line behind the
    // name.
    EXPECT_EQ((Strings{"Stats -- Character Report for \"BOB\"",
                       "",
                       "",
                       "Summary",
                       "",
                       "BOB has 2 speeches (66% of all) and 5 words of dialogue (62% of all).",
                       "",
                       "BOB appears without speaking in 0 scenes.",
                       "",
                       "BOB talks most with ANN.",
                       "",
                       "",
                       "Appearances",
                       "",
                       "Scene: INT. HOUSE - DAY|P.1",
                       "BOB: Damn, it is cold.",
                       "",
                       "",
                       "Scene: EXT. HOUSE - NIGHT|P.1",
                       "BOB: Better."}),
              texts);
}

TEST_F(KVCharacterReportTest, CuesMatchWithoutTheirExtensionIgnoringCase) {
    Fill(TwoScenes());
    // The script's cue is "ann (V.O.)" and the name asked for is "ANN", so both the case and the
    // extension have to be overlooked. The printed line carries the plain name.
    const Strings texts = RunFor("ANN", false, true, false);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "ANN: Shut the door."), texts.end());
}

TEST_F(KVCharacterReportTest, ACharacterNeverNamedLeavesTheTwoHeadingsAlone) {
    Fill(TwoScenes());
    const Strings texts = RunFor("NOBODY", true, true, true);
    // The summary sentences are left out altogether rather than printed with zeros, and no scene
    // is listed even though headings were asked for.
    EXPECT_EQ((Strings{"Stats -- Character Report for \"NOBODY\"", "", "", "Summary", "", "", "Appearances"}),
              texts);
}

TEST_F(KVCharacterReportTest, AnEmptyScriptGivesOnlyTheTitle) {
    // Nothing is filled in, so the report runs over the new script as it was made. The title still
    // has to be written.
    const Strings texts = RunFor("BOB", true, true, true);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ("Stats -- Character Report for \"BOB\"", texts[0]);
    for (const std::string& line : texts) EXPECT_EQ(std::string::npos, line.find("Summary")) << line;
}

}  // namespace

namespace {

class KVLocationReportTest : public KVStatisticsReportTest {
protected:
    // The order is chosen by the text of the sort item, not by its number. Option gives that text
    // for the known orders; any other string tests the fallback.
    Strings RunSorted(const std::string& sortText) {
        KVLocationReportPrefs prefs;
        prefs.SetSortOrder(sortText);
        {
            KVLocationCountReport report("Stats.kvx", *mText, mReport.get(), prefs);
            std::int32_t position = 0;
            while (report.DoNextStep(position)) {
            }
        }
        return Texts(*mReport);
    }
    // Options count from 1 while the list of items starts at 0. The numbers are the same ones
    // SortEntries takes, so Option(2) and SortEntries(list, 2) mean the same order.
    static std::string Option(int option) { return KVLocationCountReport::GetSortItems()[option - 1]; }
};

// Two equal headings, a third that differs in its intro and time of day, and one without any
// intro, in lower case.
std::vector<SCParagraph> Kitchens() {
    return {{"INT. KITCHEN - DAY", Types::kSceneHeading},
            {"One.", Types::kAction},
            {"EXT. KITCHEN - NIGHT", Types::kSceneHeading},
            {"Two.", Types::kAction},
            {"INT. KITCHEN - DAY", Types::kSceneHeading},
            {"Three.", Types::kAction},
            {"kitchen", Types::kSceneHeading}};
}

TEST_F(KVLocationReportTest, ByLocationGroupsThePlacesThenTheIntrosThenTheHeadings) {
    Fill(Kitchens());
    // A heading without the intro separator has no location: its group, under the placeholder,
    // sorts first (an empty text before any other), and its intro is the whole text.
    EXPECT_EQ((Strings{"Stats -- Location Report", "", "", "(no location) (1 scene)", "", "kitchen (1)",
                       "kitchen (1)|P.1", "", "KITCHEN (3 scenes)", "", "EXT (1)",
                       "EXT. KITCHEN - NIGHT (1)|P.1", "", "INT (2)", "INT. KITCHEN - DAY (2)|P.1"}),
              RunSorted(Option(2)));
}

TEST_F(KVLocationReportTest, InScriptOrderEveryHeadingHasItsLine) {
    // The repeated heading is printed twice here, once for each scene. The order by location above
    // merges the two into one line with the count 2.
    Fill(Kitchens());
    EXPECT_EQ((Strings{"Stats -- Location Report", "", "INT. KITCHEN - DAY|P.1", "EXT. KITCHEN - NIGHT|P.1",
                       "INT. KITCHEN - DAY|P.1", "kitchen|P.1"}),
              RunSorted(Option(1)));
}

TEST_F(KVLocationReportTest, EqualHeadingsKeepScriptOrderAndGroupsOrderBySize) {
    // Builds an entry with just its first key and its position set, which is enough for the orders
    // tested here.
    const auto entry = [](const std::string& key1, int position) {
        KVLocationEntry made;
        made.keys[0] = {2, key1};
        made.position = position;
        return made;
    };
    std::vector<KVLocationEntry> entries;
    // Positions fall as entries are added: C gets 100 to 96, A 95 and 94, B 93 to 89. The input
    // thus stands in reverse script order, and a sort that merely kept equal entries as they came
    // would fail the check on positions below.
    int position = 100;
    for (const auto& [name, count] : std::vector<std::pair<std::string, int>>{{"C", 5}, {"A", 2}, {"B", 5}})
        for (int index = 0; index < count; ++index) entries.push_back(entry(name, position--));
    // Writes one letter for each run of equal keys, which works because the group names are single
    // letters. A group torn apart would show its letter twice, as in "BCBA".
    const auto order = [](const std::vector<KVLocationEntry>& list) {
        std::string groups;
        for (const KVLocationEntry& e : list)
            if (groups.empty() || groups.back() != e.keys[0].text[0]) groups += e.keys[0].text;
        return groups;
    };
    std::vector<KVLocationEntry> most = entries;
    KVLocationCountReport::SortEntries(most, 3);
    // B and C both have 5 entries, so the name decides between them, and A with 2 comes last. With
    // the fewest first, A leads and the tie is again settled by name.
    EXPECT_EQ("BCA", order(most));
    std::vector<KVLocationEntry> fewest = entries;
    KVLocationCountReport::SortEntries(fewest, 4);
    EXPECT_EQ("ABC", order(fewest));
    // Within a group, equal headings stand in the order of their positions, whatever the input.
    for (std::size_t index = 1; index < most.size(); ++index)
        if (most[index].keys[0].text == most[index - 1].keys[0].text) {
            EXPECT_LT(most[index - 1].position, most[index].position);
        }
    // Upper-case letters sort before lower-case ones: two groups.
    std::vector<KVLocationEntry> cased = {entry("kitchen", 1), entry("KITCHEN", 2)};
    // The lower-case entry has the smaller position and comes first in the input, so the
    // upper-case one can lead only through its text.
    KVLocationCountReport::SortEntries(cased, 2);
    EXPECT_EQ("KITCHEN", cased[0].keys[0].text);
}

TEST_F(KVLocationReportTest, AnUnknownSortIsGroupedWithoutPlaceholders) {
    Fill({{"INT. KITCHEN - DAY", Types::kSceneHeading}});
    // The grouping keeps its three levels, but place, intro and heading are all empty, and just
    // the counts and the page remain. The "(no location)" placeholder does not appear either.
    EXPECT_EQ((Strings{"Stats -- Location Report", "", "", " (1 scene)", "", " (1)", " (1)|P.1"}),
              RunSorted("No such order"));
}

}  // namespace
