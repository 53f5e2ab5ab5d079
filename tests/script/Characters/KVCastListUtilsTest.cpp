/*
 * Checks how a scene's cast is made from the cues in its text and the list stored with it, and how
 * such lists are sorted, stored again and edited. The fixtures fill a script with known paragraphs
 * and call ScriptChanged before they ask for scenes; the main one then stores casts that differ
 * from the cues on purpose. Results are compared as short strings, either as KVCastListUtils works
 * them out or as they stand on the paragraph run. Sorting and kept speakers are held against
 * slower reckonings written here.
 */
#include "script/Characters/KVCastListUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
namespace Types = KVElementTypes;
using Listing = std::vector<std::string>;

// Three scenes: cues with extensions, a repeated name, blanks around a name, a parenthetical,
// and a scene without cues.
const std::vector<SCParagraph> kScript = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},  // scene 0
    {"bob (V.O.)", Types::kCharacter},
    {"Hello.", Types::kDialogue},
    {"ANNA", Types::kCharacter},
    {"Hi.", Types::kDialogue},
    {"BOB (CONT'D)", Types::kCharacter},
    {"Again.", Types::kDialogue},
    {"EXT. ROAD", Types::kSceneHeading},  // scene 1
    {"Cars pass.", Types::kAction},
    {"  Carl  ", Types::kCharacter},
    {"(quietly)", Types::kParenthetical},
    {"Go.", Types::kDialogue},
    {"INT. BARN", Types::kSceneHeading},  // scene 2
    {"Empty.", Types::kAction},
};

// The rows go through Add, so a list made here gets the same treatment of names and repeats as one
// built by adding members elsewhere.
KVCastMemberList Members(const std::vector<KVCastMember>& members) {
    KVCastMemberList list;
    for (const KVCastMember& member : members) list.Add(member.name, member.arc, member.speaking);
    return list;
}

KVAttributedString Arc(const std::string& text) {
    return KVAttributedString(text, {});
}

// "NAME s|n arc" per member.
Listing ListingOf(const KVCastMemberList& list) {
    Listing listing;
    for (const KVCastMember& member : list.GetMembers())
        listing.push_back(member.name + (member.speaking ? " s " : " n ") + member.arc.GetText());
    return listing;
}

// Tests name a place by its paragraph number, which Start turns into an offset. The offsets are
// worked out once from kScript, so they hold only while edits keep the length of the text.
class KVCastListUtilsTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kScript);
        // StoreCasts asks for scenes by index, so the script has to take in the new paragraphs
        // first.
        mScript->ScriptChanged();
        mStarts = ScriptTesting::ParagraphStarts(kScript);
        StoreCasts();
    }
    void TearDown() override {
        // Members outlive TearDown, so without this the script would still exist while the base
        // fixture is taken down.
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // Stored lists: scene 0 keeps an arc for BOB, a hand-added EXTRA and a stale speaker ZED;
    // scene 1 a non-speaking CARL who now has a cue; scene 2 a hand-added DOG.
    void StoreCasts() {
        Scene(0).SetCastList(Members(
            {{"BOB", Arc("gets lost"), true}, {"ZED", Arc(""), true}, {"EXTRA", Arc("waves"), false}}));
        Scene(1).SetCastList(Members({{"CARL", Arc("drives"), false}}));
        Scene(2).SetCastList(Members({{"DOG", Arc(""), false}}));
    }
    KVScene Scene(int index) const { return mScript->GetScene(index); }
    // Reads the list from the paragraph run and not through the scene's own GetCastList, so
    // looking at a result does not go the way that the rebuild requests are watched on.
    Listing Stored(int index) const { return ListingOf(Scene(index).GetParagraphRun()->GetCastList()); }
    bool UpToDate(int index) const { return Scene(index).GetParagraphRun()->IsCastListUpToDate(); }
    int Start(int paragraph) const { return mStarts[static_cast<std::size_t>(paragraph)]; }

    std::unique_ptr<KVScript> mScript;
    std::vector<int> mStarts;
};

// BOB keeps his stored arc, and his cues "bob (V.O.)" and "BOB (CONT'D)" count as one name. ANNA
// comes from her cue with no arc. ZED was stored as speaking but has no cue, so he goes; EXTRA
// does not speak and needs none, so he stays.
const Listing kScene0 = {"BOB s gets lost", "ANNA s ", "EXTRA n waves"};
// The blanks around the cue are gone, and the cue turns the stored n into s while the arc stays.
const Listing kScene1 = {"CARL s drives"};
const Listing kScene2 = {"DOG n "};
// The casts as SetUp stored them, used to show that a scene was not rebuilt: ZED is still there,
// and in the next list CARL is still silent.
const Listing kUntouched0 = {"BOB s gets lost", "ZED s ", "EXTRA n waves"};
const Listing kUntouched1 = {"CARL n drives"};

TEST_F(KVCastListUtilsTest, SceneCastsMergeCueNamesWithTheStoredCast) {
    ASSERT_EQ(3, mScript->GetSceneCount());
    const KVCastListUtils utils(*mScript);
    const Listing expected[] = {kScene0, kScene1, kScene2};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(expected[i], ListingOf(utils.GetSceneCastList(Scene(i)))) << i;
}

TEST_F(KVCastListUtilsTest, ScriptCastHoldsEveryMemberOnce) {
    // The scenes' casts follow one another in scene order, each in its own order: three members
    // from scene 0, then CARL, then DOG.
    const Listing expected = {"BOB s gets lost", "ANNA s ", "EXTRA n waves", "CARL s drives", "DOG n "};
    EXPECT_EQ(expected, ListingOf(KVCastListUtils(*mScript).GetScriptCastList()));
}

// A member who only stands by in an early scene and speaks in a later one is listed once,
// speaking, with the arc of the first scene.
TEST_F(KVCastListUtilsTest, ScriptCastMakesAnEarlierSilentMemberSpeak) {
    // This replaces the whole cast of scene 0, so EXTRA is gone. "Carl" matches the cue of scene 1
    // whatever its case and keeps his early place, and "idles" wins over the "drives" stored
    // later.
    Scene(0).SetCastList(Members({{"BOB", Arc("gets lost"), true}, {"Carl", Arc("idles"), false}}));
    const Listing expected = {"BOB s gets lost", "ANNA s ", "CARL s idles", "DOG n "};
    EXPECT_EQ(expected, ListingOf(KVCastListUtils(*mScript).GetScriptCastList()));
}

// The speakers are kept between questions while the text stands: a cue renamed in place (the same
// length), and that edit undone and redone, each show at once.
TEST_F(KVCastListUtilsTest, KeptSpeakersFollowEveryEditOfACue) {
    const KVCastListUtils utils(*mScript);
    // Asking once before the edit gets the speakers kept; otherwise the questions below would have
    // no old answer to fall back on.
    ASSERT_EQ(kScene0, ListingOf(utils.GetSceneCastList(Scene(0))));
    KVSPText& text = *mScript->GetText();
    // Drops the undo steps left by the set-up, so that Undo below takes back the rename and
    // nothing earlier.
    mDocument->ClearAll();
    // Paragraph 3 is ANNA. Four letters replace four, so neither the length nor an offset changes
    // and the kept names must notice the edit some other way.
    text.SetText(KVString("ANNE"), KVRangeSpec(Start(3), Start(3) + 4));
    const Listing renamed = {"BOB s gets lost", "ANNE s ", "EXTRA n waves"};
    EXPECT_EQ(renamed, ListingOf(utils.GetSceneCastList(Scene(0))));
    mDocument->Undo();
    EXPECT_EQ(kScene0, ListingOf(utils.GetSceneCastList(Scene(0))));
    mDocument->Redo();
    EXPECT_EQ(renamed, ListingOf(utils.GetSceneCastList(Scene(0))));
}

TEST_F(KVCastListUtilsTest, GatheringDoesNotAskForARebuild) {
    ScriptTesting::SCNotificationRecorder recorder({KVScript::kRebuildSceneCastList});
    KVCastListUtils(*mScript).GetScriptCastList();
    EXPECT_EQ(0, recorder.Count(KVScript::kRebuildSceneCastList));
}

TEST_F(KVCastListUtilsTest, RebuildAllStoresEveryCastInTheSortOrder) {
    // By appearance BOB comes before ANNA, so the new order shows that the option reached the
    // stored list.
    mScript->SetCastListSortOption(KVScript::kAlphabetical);
    mScript->GetSceneList().RebuildAllCastLists();
    EXPECT_EQ((Listing{"ANNA s ", "BOB s gets lost", "EXTRA n waves"}), Stored(0));
    EXPECT_EQ(kScene1, Stored(1));
    EXPECT_EQ(kScene2, Stored(2));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(UpToDate(i)) << i;
}

TEST_F(KVCastListUtilsTest, RebuildInRangeTouchesOnlyTheScenesItMeets) {
    mScript->SetCastListSortOption(KVScript::kOrderOfAppearance);
    // Paragraph 8 is the action and 9 is Carl's cue, both within scene 1, which runs from
    // paragraph 7 to 11.
    mScript->GetSceneList().RebuildCastListsInRange({Start(8), Start(9)});
    EXPECT_EQ(kUntouched0, Stored(0));
    EXPECT_EQ(kScene1, Stored(1));
    EXPECT_EQ(kScene2, Stored(2)) << "scene 2 had nothing to change";
    EXPECT_FALSE(UpToDate(0));
    EXPECT_TRUE(UpToDate(1));
    // DOG alone would be stored before and after a rebuild, so just this flag shows that scene 2
    // was left out.
    EXPECT_FALSE(UpToDate(2));
}

TEST_F(KVCastListUtilsTest, RebuildInRangeAcrossTwoScenes) {
    mScript->SetCastListSortOption(KVScript::kOrderOfAppearance);
    // From ANNA's cue in scene 0 to Carl's in scene 1. BOB's first cue lies before the range and
    // still counts, so a scene met in part is rebuilt whole.
    mScript->GetSceneList().RebuildCastListsInRange({Start(3), Start(9)});
    EXPECT_EQ(kScene0, Stored(0));
    EXPECT_EQ(kScene1, Stored(1));
    EXPECT_FALSE(UpToDate(2));
}

// The stale lists are rebuilt as one by one, and a list up to date is left as it stands.
TEST_F(KVCastListUtilsTest, RebuildStaleTouchesOnlyTheStaleScenes) {
    mScript->SetCastListSortOption(KVScript::kOrderOfAppearance);
    // Brings scene 1 up to date and leaves the scenes on either side stale.
    mScript->GetSceneList().RebuildCastListsAtCaret(Start(8));
    // MARKER has nothing to do with the cues of scene 1. A rebuild would bring CARL in, so finding
    // MARKER alone afterwards proves that the scene was passed over.
    const KVCastMemberList marker = Members({{"MARKER", Arc(""), false}});
    Scene(1).GetParagraphRunForEdit()->SetCastList(marker);
    ScriptTesting::SCNotificationRecorder recorder({KVScript::kRebuildSceneCastList});
    mScript->GetSceneList().RebuildStaleCastLists();
    EXPECT_EQ(kScene0, Stored(0));
    EXPECT_EQ(ListingOf(marker), Stored(1));
    EXPECT_EQ(kScene2, Stored(2));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(UpToDate(i)) << i;
    // With each list up to date, reading the casts must not post a request for a rebuild.
    for (int i = 0; i < 3; ++i) (void)Scene(i).GetCastList();
    EXPECT_EQ(0, recorder.Count(KVScript::kRebuildSceneCastList));
}

TEST_F(KVCastListUtilsTest, RebuildAtCaretTouchesOnlyThatScene) {
    mScript->SetCastListSortOption(KVScript::kOrderOfAppearance);
    // Paragraph 4 is the line "Hi." in scene 0; one unit further puts the caret inside the
    // paragraph and not at its edge.
    mScript->GetSceneList().RebuildCastListsAtCaret(Start(4) + 1);
    EXPECT_EQ(kScene0, Stored(0));
    EXPECT_EQ(kUntouched1, Stored(1));
    EXPECT_TRUE(UpToDate(0));
    EXPECT_FALSE(UpToDate(1));
    EXPECT_FALSE(UpToDate(2));
}

TEST_F(KVCastListUtilsTest, TheScriptRebuildsTheSceneARequestNames) {
    mScript->SetCastListSortOption(KVScript::kOrderOfAppearance);
    // The data is a text offset written in digits, not a scene number: the start of paragraph 10
    // lies in scene 1. The request goes out under this script's own sender.
    KVNotificationCenter::GetInstance().PostNotificationWithData(
        KVScript::kRebuildSceneCastList, std::to_string(Start(10)), mScript->GetSubjectSender());
    EXPECT_EQ(kUntouched0, Stored(0));
    EXPECT_EQ(kScene1, Stored(1));
    EXPECT_TRUE(UpToDate(1));
}

struct SortCase {
    int option;
    Listing expected;
};

TEST(KVCastListUtilsSort, OrdersByOption) {
    const KVCastMemberList list = Members(
        {{"CARL", Arc(""), true}, {"ANNA", Arc(""), false}, {"BOB", Arc(""), true}, {"DOG", Arc(""), true}});
    // Small "bob" still puts BOB first, so custom names are matched in capitals. ANNA and DOG are
    // not listed and follow in the order they had.
    const std::vector<std::string> custom = {"bob", "CARL"};
    const SortCase cases[] = {
        {KVScript::kAlphabetical, {"ANNA n ", "BOB s ", "CARL s ", "DOG s "}},
        {KVScript::kOrderOfAppearance, {"CARL s ", "ANNA n ", "BOB s ", "DOG s "}},
        {KVScript::kCustomOrder, {"BOB s ", "CARL s ", "ANNA n ", "DOG s "}},
    };
    for (const SortCase& c : cases)
        EXPECT_EQ(c.expected, ListingOf(KVCastListUtils::Sort(list, c.option, custom))) << c.option;
}

// The order as it was made by comparing names with each custom name and adding the members again.
KVCastMemberList SortedOneByOne(const KVCastMemberList& list, int option,
                                const std::vector<std::string>& custom) {
    // Gives the place of the first custom name that matches in capitals, or the size of the list
    // if none does. With "bob" and "CARL", BOB gets 0, CARL 1 and ANNA 2, so unlisted names come
    // last.
    const auto rank = [&custom](const std::string& name) {
        for (std::size_t i = 0; i < custom.size(); ++i)
            if (KVCastMemberList::ToUpperName(custom[i]) == name) return i;
        return custom.size();
    };
    KVCastMemberList::Members members = list.GetMembers();
    if (option == KVScript::kAlphabetical)
        std::stable_sort(members.begin(), members.end(),
                         [](const KVCastMember& a, const KVCastMember& b) { return a.name < b.name; });
    // The sort has to be stable, since unlisted names share one rank and must keep their order.
    // For order of appearance neither branch runs and the members stay as they are.
    if (option == KVScript::kCustomOrder)
        std::stable_sort(
            members.begin(), members.end(),
            [&rank](const KVCastMember& a, const KVCastMember& b) { return rank(a.name) < rank(b.name); });
    // Going through Add again makes Add's own rules part of the expected result, so Sort may not
    // differ from them on names, arcs or the speaking mark.
    KVCastMemberList sorted;
    for (const KVCastMember& member : members) sorted.Add(member.name, member.arc, member.speaking);
    return sorted;
}

TEST(KVCastListUtilsSort, SortsAsAddingTheSortedMembersOneByOne) {
    // Mixed case and accented letters bring both the capitals and the comparison of names into
    // play. With up to nine picks from nine names, repeats are frequent.
    const char* const names[] = {"ANN", "bob", "Cy", "DOG", "eve", "\u00C9MILE", "ZO\u00CB", "k", "AL"};
    std::mt19937 random(50);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(names) - 1);
    std::uniform_int_distribution<int> count(0, 9);
    for (int round = 0; round < 300; ++round) {
        KVCastMemberList list;
        // The arc is the loop number, which runs down, so after a repeated name it tells which of
        // the additions gave the arc. Numbers divisible by three are added as speaking.
        for (int i = count(random); i > 0; --i)
            list.Add(names[pick(random)], Arc(std::to_string(i)), i % 3 == 0);
        std::vector<std::string> custom;
        // The custom order may be empty, repeat a name or miss members, so the first match and the
        // rank of unlisted names are both tried.
        for (int i = count(random); i > 0; --i) custom.push_back(names[pick(random)]);
        for (int option : {KVScript::kAlphabetical, KVScript::kOrderOfAppearance, KVScript::kCustomOrder})
            EXPECT_EQ(ListingOf(SortedOneByOne(list, option, custom)),
                      ListingOf(KVCastListUtils::Sort(list, option, custom)))
                << "round " << round << " option " << option;
    }
}

// ---- Non-speaking characters --------------------------------------------------------------

TEST(KVCastListUtilsNames, NewNamesFollowTheHighestNumberTaken) {
    struct Case {
        std::vector<std::string> taken;
        const char* expected;
    };
    // The plain name counts as number 1, so the next is 2, and 2 with 7 leads to 8 without filling
    // the gap. "NEW CHARACTERS" also counts as taken, without a number. Small letters do not count
    // here, as no function for folding names is passed.
    const Case cases[] = {
        {{}, "NEW CHARACTER"},
        {{"BOB"}, "NEW CHARACTER"},
        {{"NEW CHARACTER"}, "NEW CHARACTER 2"},
        {{"NEW CHARACTER 2", "NEW CHARACTER 7", "BOB"}, "NEW CHARACTER 8"},
        {{"NEW CHARACTERS"}, "NEW CHARACTER 2"},
        {{"new character 4"}, "NEW CHARACTER"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KVCastListUtils::MakeUniqueName(c.taken, KVCastListUtils::kNewCharacterName, nullptr),
                  c.expected);
    // Folding to capitals makes "new character 4" count, so the answer is 5, where the same name
    // passed with nullptr left the plain name free.
    const auto upper = [](const std::string& name) { return KVCastMemberList::ToUpperName(name); };
    EXPECT_EQ(KVCastListUtils::MakeUniqueName({"new character 4"}, "NEW CHARACTER", upper),
              "NEW CHARACTER 5");
}

TEST_F(KVCastListUtilsTest, ANonSpeakingNameMustBeNewAndNotBlank) {
    // Two blanks are refused like an empty name, before any search of the cast.
    EXPECT_EQ(KVCastListUtils::CheckNonSpeakingName("  ", Scene(2)),
              "Non-speaking characters cannot have blank names");
    // The message shows the name in capitals although "dog" was asked for.
    EXPECT_EQ(KVCastListUtils::CheckNonSpeakingName("dog", Scene(2)), "DOG is already in the scene");
    EXPECT_EQ(KVCastListUtils::CheckNonSpeakingName("Waiter", Scene(2)), "");
    EXPECT_EQ(KVCastListUtils::GetNewCharacterName(Scene(2)), "NEW CHARACTER");
}

// Refusals are shown without waiting; the caller carries on in the completion, once dismissed.
TEST_F(KVCastListUtilsTest, ValidatingANameExplainsARefusalAndCallsBackOnceItIsDismissed) {
    struct Case {
        const char* name;
        bool valid;
        const char* alert;
    };
    for (const Case c : {Case{"  ", false, "Non-speaking characters cannot have blank names"},
                         Case{"dog", false, "DOG is already in the scene"}, Case{"Waiter", true, ""}}) {
        // A new one for each case starts with no alerts shown, so the counts below belong to this
        // name alone.
        kvtest::ScriptedAlerts alerts;
        int called = 0;
        EXPECT_EQ(KVCastListUtils::ValidateCharacterInScene(c.name, Scene(2), [&] { ++called; }), c.valid);
        ASSERT_EQ(alerts.shown.size(), c.valid ? 0u : 1u) << c.name;
        // A refusal is still waiting for its answer here, so the completion has not run. For a
        // valid name it is not called at all: the caller goes on from the returned true.
        EXPECT_EQ(called, 0);
        if (c.valid) continue;
        EXPECT_EQ(alerts.shown[0].message, c.alert);
        EXPECT_EQ(alerts.shown[0].informativeText, "");
        ASSERT_TRUE(alerts.AnswerPending(0));
        EXPECT_EQ(called, 1) << c.name;
    }
}

// Each edit of a scene's stored cast is one undo step and is announced once.
TEST_F(KVCastListUtilsTest, NonSpeakingCharactersAreAddedRenamedAndRemovedAsUndoSteps) {
    KVCastListUtils utils(*mScript);
    ScriptTesting::SCNotificationRecorder recorder({KVCastListUtils::kScenePropertiesChanged});
    // The undo count is checked below, so steps from the set-up must not be in it.
    mDocument->ClearAll();
    // The name is stored in capitals, and the rename below finds it as "Waiter", so lookups ignore
    // case.
    utils.AddNonSpeakingCharacter("waiter", Scene(2));
    EXPECT_EQ(Stored(2), (Listing{"DOG n ", "WAITER n "}));
    EXPECT_TRUE(utils.RenameCharacterInScene("Waiter", "host", Scene(2), true));
    EXPECT_EQ(Stored(2), (Listing{"DOG n ", "HOST n "}));
    // Refused because DOG is already in the scene; the next call is refused because NOBODY is not.
    EXPECT_FALSE(utils.RenameCharacterInScene("HOST", "dog", Scene(2), true));
    EXPECT_FALSE(utils.RenameCharacterInScene("NOBODY", "ANYONE", Scene(2), true));
    EXPECT_TRUE(utils.RemoveNonSpeakingCharacter("dog", Scene(2)));
    EXPECT_FALSE(utils.RemoveNonSpeakingCharacter("dog", Scene(2)));
    EXPECT_EQ(Stored(2), (Listing{"HOST n "}));
    // Three of the six calls changed the cast: the addition, the first rename and the first
    // removal. The three refused ones neither announce anything nor leave an undo step.
    EXPECT_EQ(recorder.Count(KVCastListUtils::kScenePropertiesChanged), 3);
    EXPECT_EQ(recorder.senders.front(), mScript->GetSubjectSender());
    ASSERT_EQ(mDocument->GetUndoCount(), 3);
    mDocument->Undo();
    EXPECT_EQ(Stored(2), (Listing{"DOG n ", "HOST n "}));
    mDocument->Undo();
    EXPECT_EQ(Stored(2), (Listing{"DOG n ", "WAITER n "}));
    mDocument->Undo();
    EXPECT_EQ(Stored(2), kScene2);
    // After three undos one redo brings back the first step alone, so WAITER is there and not yet
    // HOST.
    mDocument->Redo();
    EXPECT_EQ(Stored(2), (Listing{"DOG n ", "WAITER n "}));
}

// A speaking member of the name stays when the non-speaking one is asked to go.
TEST_F(KVCastListUtilsTest, RemovingANonSpeakingCharacterKeepsASpeakingOne) {
    KVCastListUtils utils(*mScript);
    // BOB is in scene 0 but speaks, so the answer is false. The stale ZED in the list below shows
    // that a refusal does not rebuild the cast either.
    EXPECT_FALSE(utils.RemoveNonSpeakingCharacter("BOB", Scene(0)));
    EXPECT_EQ(Stored(0), kUntouched0);
}

// A dual-dialogue block's two speakers, at the block's place, and an omitted scene's stored cast.
class KVCastListUtilsBlocksTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, {
                                                    {"INT. HALL - DAY", Types::kSceneHeading},  // scene 0
                                                    {"ZOE", Types::kCharacter},
                                                    {"First.", Types::kDialogue},
                                                    {"ANN", Types::kCharacter},
                                                    {"Left.", Types::kDialogue},
                                                    {"BEN", Types::kCharacter},
                                                    {"Right.", Types::kDialogue},
                                                    {"CY", Types::kCharacter},
                                                    {"Last.", Types::kDialogue},
                                                    {"EXT. YARD", Types::kSceneHeading},  // scene 1
                                                    {"DAN", Types::kCharacter},
                                                    {"Gone.", Types::kDialogue},
                                                });
        mScript->ScriptChanged();
        mText = mScript->GetText();
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }
    std::unique_ptr<KVScript> mScript;
    // Belongs to the script, so it has to be fetched again whenever mScript is replaced.
    KVSPText* mText = nullptr;
};

TEST_F(KVCastListUtilsBlocksTest, ADualDialogueBlockGivesBothSpeakersAndAnOmittedSceneItsStoredCast) {
    // "INT. HALL - DAY\rZOE\rFirst.\r" is 27 units: ANN's cue starts the block.
    ASSERT_GE(mText->InsertDualDialogue(KVRangeSpec(27)), 0);
    // The block changes the paragraphs, so the script must take them in before scenes are asked
    // for by index.
    mScript->ScriptChanged();
    const KVCastListUtils utils(*mScript);
    // The block takes the place of two cues, and its speakers still come between ZOE before it and
    // CY after it, left before right.
    EXPECT_EQ((Listing{"ZOE s ", "ANN s ", "BEN s ", "CY s "}),
              ListingOf(utils.GetSceneCastList(mScript->GetScene(0))));

    // Stored while the scene still stands. After Omit the answer comes from this list, so DAN
    // keeps his arc and his speaking mark, and DOG, who has no cue, is there as well.
    mScript->GetScene(1).SetCastList(Members({{"DAN", Arc("leaves"), true}, {"DOG", Arc(""), false}}));
    ASSERT_EQ(KVScene::EditResult::kDone, mScript->GetScene(1).Omit());
    mScript->ScriptChanged();
    ASSERT_TRUE(mScript->GetScene(1).IsOmitted());
    EXPECT_EQ((Listing{"DAN s leaves", "DOG n "}), ListingOf(utils.GetSceneCastList(mScript->GetScene(1))));
    // The script's cast read from one walk of the paragraphs (the omitted scenes told from the
    // markers found once) is the one read scene by scene, the omitted scene's stored cast first.
    const KVLaidOutParagraphs paragraphs(*mText, KVLaidOutParagraphs::RangesAndStyles{});
    EXPECT_EQ(ListingOf(utils.GetScriptCastList()), ListingOf(utils.GetScriptCastList(&paragraphs)));
    EXPECT_EQ(ListingOf(utils.GetSceneCastList(mScript->GetScene(1))),
              ListingOf(utils.GetSceneCastList(mScript->GetScene(1), &paragraphs)));
}

TEST_F(KVCastListUtilsBlocksTest, AScriptCastFromOneWalkTellsOmittedScenesAsEachScenesSearch) {
    // Every scene with a stored cast, a few omitted: more are asked about than are searched alone.
    mScript = MakeScriptWithSceneList();
    ScriptTesting::FillParagraphs(*mScript, ScriptTesting::ReferenceScriptParagraphs(40));
    mScript->ScriptChanged();
    // The script was replaced, so the pointer taken in SetUp would lead to the old one's text.
    mText = mScript->GetText();
    // The remainder gives just five names, EXTRA0 to EXTRA4, so the script's cast also has to
    // merge members across many scenes.
    for (int scene = 0; scene < mScript->GetSceneCount(); ++scene)
        mScript->GetScene(scene).SetCastList(
            Members({{"EXTRA" + std::to_string(scene % 5), Arc("waits"), false}}));
    // A speaking member stored with an omitted scene stays in its cast; with any other it goes.
    for (const int scene : {3, 17, 30})
        mScript->GetScene(scene).SetCastList(
            Members({{"GHOST" + std::to_string(scene), Arc("haunts"), true}}));
    mScript->ScriptChanged();
    // From the last, so that each omission leaves the earlier scenes' offsets as they are.
    for (const int scene : {30, 17, 3}) {
        ASSERT_EQ(KVScene::EditResult::kDone, mScript->GetScene(scene).Omit()) << scene;
        mScript->ScriptChanged();
    }
    mScript->ScriptChanged();
    const KVCastListUtils utils(*mScript);
    const KVLaidOutParagraphs paragraphs(*mText, KVLaidOutParagraphs::RangesAndStyles{});
    const Listing cast = ListingOf(utils.GetScriptCastList());
    EXPECT_EQ(cast, ListingOf(utils.GetScriptCastList(&paragraphs)));
    // Two equal lists could both be wrong. GHOST30 was stored by hand as speaking, so he remains
    // only if scene 30 is recognised as omitted.
    EXPECT_NE(cast.end(), std::find(cast.begin(), cast.end(), "GHOST30 s haunts"));
    // With the paragraphs made on first need: each stored cast is told omitted from the scene's
    // listed range and every scene's speakers are kept, so none are made; with no speakers kept
    // they are made once for every scene. The cast is the same either way.
    int made = 0;
    // Counts how often the paragraphs are asked for and hands out the ones built above, which must
    // outlive the calls.
    const KVCastListUtils::ParagraphsSource source = [&] {
        ++made;
        return &paragraphs;
    };
    EXPECT_EQ(cast, ListingOf(utils.GetScriptCastList(source)));
    EXPECT_EQ(0, made);
    KVSPTextData::Of(*mText).GetSpeakersMemo().Clear();
    EXPECT_EQ(cast, ListingOf(utils.GetScriptCastList(source)));
    EXPECT_EQ(1, made);
}

// ---- Sorted speakers kept with the memo ---------------------------------------------------

// Every cue is four letters, so that a cue renamed in place keeps every offset.
const std::vector<SCParagraph> kFourLetterCues = {
    {"INT. HOUSE - DAY", Types::kSceneHeading},  // scene 0
    {"DAVE", Types::kCharacter},
    {"Hello.", Types::kDialogue},
    {"ANNA", Types::kCharacter},
    {"Hi.", Types::kDialogue},
    {"CARL", Types::kCharacter},
    {"Yes.", Types::kDialogue},
    {"EXT. ROAD", Types::kSceneHeading},  // scene 1
    {"BEAU", Types::kCharacter},
    {"Go.", Types::kDialogue},
    {"ANNA", Types::kCharacter},
    {"Now.", Types::kDialogue},
    {"INT. BARN", Types::kSceneHeading},  // scene 2
    {"Empty.", Types::kAction},
};

// Keeps a plain copy of the paragraphs beside the script. The test edits both together, and
// FreshSort reads just the copy, the option and the custom order, so no kept answer can slip into
// the expected one.
class KVCastListUtilsSortedTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScriptWithSceneList();
        ScriptTesting::FillParagraphs(*mScript, kFourLetterCues);
        mScript->ScriptChanged();
        mModel = kFourLetterCues;
        mStarts = ScriptTesting::ParagraphStarts(kFourLetterCues);
    }
    void TearDown() override {
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // The speakers of the scene as the model stands, in order of first appearance, sorted
    // afresh by the script's option and custom order.
    Listing FreshSort(int scene) const {
        Listing names;
        // The first heading raises this to 0, so a paragraph before any heading would belong to no
        // scene.
        int at = -1;
        for (const SCParagraph& paragraph : mModel) {
            if (paragraph.type == Types::kSceneHeading) ++at;
            if (at == scene && paragraph.type == Types::kCharacter &&
                std::find(names.begin(), names.end(), paragraph.text) == names.end())
                names.push_back(paragraph.text);
        }
        const std::vector<std::string>& order = mScript->GetCustomCastOrder();
        // As in the sort above, the first match in capitals gives the rank and an unlisted name
        // gets the size of the order.
        const auto rank = [&order](const std::string& name) {
            for (std::size_t i = 0; i < order.size(); ++i)
                if (KVCastMemberList::ToUpperName(order[i]) == name) return i;
            return order.size();
        };
        // Repeats were left out while gathering, so a plain sort has no ties here. The custom
        // order needs a stable one, because unlisted names share a rank.
        if (mScript->GetCastListSortOption() == KVScript::kAlphabetical) {
            std::sort(names.begin(), names.end());
        } else if (mScript->GetCastListSortOption() == KVScript::kCustomOrder) {
            std::stable_sort(names.begin(), names.end(), [&rank](const std::string& a, const std::string& b) {
                return rank(a) < rank(b);
            });
        }
        return names;
    }
    KVScene Scene(int index) const { return mScript->GetScene(index); }

    std::unique_ptr<KVScript> mScript;
    std::vector<SCParagraph> mModel;
    std::vector<int> mStarts;
};

// A save asks for every scene's sorted speakers: the names kept from an earlier question equal a
// fresh sort after cue edits, changes of the sort option and edits of the custom order in place.
TEST_F(KVCastListUtilsSortedTest, KeptSortedSpeakersEqualAFreshSortAfterSeededEdits) {
    // Each name has four letters like the cues in the text, so mStarts stays right through all the
    // edits. EMMA and FINN are in no cue at first, so names new to the script come in too.
    const Listing pool = {"ANNA", "BEAU", "CARL", "DAVE", "EMMA", "FINN"};
    // Positions in the model, here 1, 3, 5, 8 and 10; the same numbers find the offsets in
    // mStarts.
    std::vector<std::size_t> cues;
    for (std::size_t i = 0; i < mModel.size(); ++i)
        if (mModel[i].type == Types::kCharacter) cues.push_back(i);
    std::mt19937 random(50);
    // Gives a number from 0 to one below the count, so the count must not be 0.
    const auto pick = [&random](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };
    const KVCastListUtils utils(*mScript);
    for (int step = 0; step < 120; ++step) {
        switch (pick(3)) {
            case 0: {
                const std::size_t cue = cues[pick(cues.size())];
                const std::string& name = pool[pick(pool.size())];
                // Text and model change together. ScriptChanged is not called afterwards, so the
                // kept names have to notice the edit from the text itself.
                mScript->GetText()->SetText(KVString(name), KVRangeSpec(mStarts[cue], mStarts[cue] + 4));
                mModel[cue].text = name;
                break;
            }
            case 1:
                // Passes 0, 1 or 2 as the option; FreshSort keeps the order of appearance for a
                // value that is neither alphabetical nor custom.
                mScript->SetCastListSortOption(static_cast<int>(pick(3)));
                break;
            default: {
                // Edited in place: the same vector, other names.
                std::vector<std::string> order = mScript->GetCustomCastOrder();
                // Below three names, half the time one is added, perhaps a repeat. Otherwise an
                // order that is not empty is shuffled and half the time loses its last name; an
                // empty one is set again as it was.
                if (order.size() < 3 && pick(2) == 0) {
                    order.push_back(pool[pick(pool.size())]);
                } else if (!order.empty()) {
                    std::shuffle(order.begin(), order.end(), random);
                    if (pick(2) == 0) order.pop_back();
                }
                mScript->SetCustomCastOrder(std::move(order));
                break;
            }
        }
        for (int scene = 0; scene < mScript->GetSceneCount(); ++scene) {
            const Listing fresh = FreshSort(scene);
            // Asked twice on purpose: the first answer may have to be worked out after the edit,
            // the second must be the same once it is kept. Scene 2 has no cues and has to give an
            // empty list each time.
            EXPECT_EQ(fresh, utils.GetSortedSpeakerNames(Scene(scene)))
                << "step " << step << " scene " << scene;
            EXPECT_EQ(fresh, utils.GetSortedSpeakerNames(Scene(scene))) << "kept, step " << step;
        }
    }
}

}  // namespace
