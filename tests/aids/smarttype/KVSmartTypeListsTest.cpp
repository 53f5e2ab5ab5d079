// The six SmartType lists: adds unique ignoring case, the two excluded words, a paragraph's parts,
// replacing with actors kept, renaming inside entries, the name index against a fresh scan and
// after writes noted elsewhere, and the revision a kept parse is checked by.

#include "aids/smarttype/KVSmartTypeLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "aids/smarttype/KVCharacterElement.h"
#include "aids/smarttype/KVElementTextUtils.h"
#include "aids/smarttype/KVSceneHeading.h"
#include "script/Aids/KVActor.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Text/KVSPTextData.h"

namespace {

using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;

// The lists work directly on mData, with no script behind it. The two strings are the words kept
// out: the first from the extensions, the second from the locations. mData must be declared before
// mLists, because members are built in that order and mLists is given mData. Tests also write to
// mData themselves to change the lists without mLists being called.
class SmartTypeListsTest : public ::testing::Test {
protected:
    KVSPTextData mData{nullptr};
    KVSmartTypeLists mLists{mData, "(CONT'D)", "SAME"};
};

TEST_F(SmartTypeListsTest, AddsOnlyNewNamesIgnoringCase) {
    // The return value tells whether the name went in. A refused name leaves the stored spelling
    // alone, so INT stays INT after "int".
    EXPECT_TRUE(mLists.AddToList(List::kSceneIntros, "INT"));
    EXPECT_FALSE(mLists.AddToList(List::kSceneIntros, "int"));
    EXPECT_FALSE(mLists.AddToList(List::kSceneIntros, ""));
    EXPECT_TRUE(mLists.AddToList(List::kSceneIntros, "EXT"));
    EXPECT_EQ(mLists.GetNames(List::kSceneIntros), (Names{"INT", "EXT"}));
    EXPECT_EQ(mLists.Find(List::kSceneIntros, "ext"), 1);
    // A name has to match as a whole. EX is only the start of EXT and gives -1, the answer for not
    // found.
    EXPECT_EQ(mLists.Find(List::kSceneIntros, "EX"), -1);
}

TEST_F(SmartTypeListsTest, ExcludedWordsNeverEnter) {
    EXPECT_FALSE(mLists.AddExtension("(cont'd)"));
    // The three bytes are the curly apostrophe in UTF-8, which counts as the straight one. The
    // literal is split because a hex escape takes in all hex digits that follow it, and D is one.
    EXPECT_FALSE(
        mLists.AddExtension("(CONT\xE2\x80\x99"
                            "D)"));
    EXPECT_TRUE(mLists.AddExtension("(V.O.)"));
    EXPECT_FALSE(mLists.AddLocation("same"));
    // The excluded word is compared with the whole location, so a longer name that contains it is
    // let in.
    EXPECT_TRUE(mLists.AddLocation("SAME HOUSE"));
    EXPECT_EQ(mLists.GetNames(List::kExtensions), (Names{"(V.O.)"}));
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"SAME HOUSE"}));
}

TEST_F(SmartTypeListsTest, ParagraphsAddTheirParts) {
    mLists.AddParagraph("INT. HOUSE - DAY", KVElementTypes::kSceneHeading);
    // Typed in small letters, yet the parts are stored as EXT, GARDEN and NIGHT: AddParagraph puts
    // names in capitals.
    mLists.AddParagraph("ext. garden - night", KVElementTypes::kSceneHeading);
    mLists.AddParagraph("INT. HOUSE - NIGHT", KVElementTypes::kSceneHeading);
    // The spaces around a paragraph are not part of the name, here or in the transition below.
    mLists.AddParagraph("BOB (V.O.) ", KVElementTypes::kCharacter);
    mLists.AddParagraph("bob", KVElementTypes::kCharacter);
    // The excluded extension does not hold back the name before it: ALICE still enters the
    // characters.
    mLists.AddParagraph("ALICE (CONT'D)", KVElementTypes::kCharacter);
    mLists.AddParagraph(" CUT TO: ", KVElementTypes::kTransition);
    // An action paragraph belongs to none of the lists and adds nothing.
    mLists.AddParagraph("He runs.", KVElementTypes::kAction);
    EXPECT_EQ(mLists.GetNames(List::kSceneIntros), (Names{"INT", "EXT"}));
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"HOUSE", "GARDEN"}));
    EXPECT_EQ(mLists.GetNames(List::kTimesOfDay), (Names{"DAY", "NIGHT"}));
    EXPECT_EQ(mLists.GetNames(List::kCharacters), (Names{"BOB", "ALICE"}));
    EXPECT_EQ(mLists.GetNames(List::kExtensions), (Names{"(V.O.)"}));
    EXPECT_EQ(mLists.GetNames(List::kTransitions), (Names{"CUT TO:"}));
    // The extension is cut off before the name is looked up, and need not be a known one: (O.S.)
    // is in no list here. The name itself must match whole, so BOBBY is not taken for BOB.
    EXPECT_TRUE(mLists.IsKnownCharacter("Bob (O.S.)"));
    EXPECT_FALSE(mLists.IsKnownCharacter("BOBBY"));
}

TEST_F(SmartTypeListsTest, ReplacingCharactersKeepsActors) {
    mData.GetSmartTypeCharacters().emplace_back("BOB");
    mData.GetSmartTypeCharacters().back().SetActor("Man 2");
    mData.GetSmartTypeCharacters().emplace_back("CAROL");
    // "bob" finds the old entry and keeps its spelling and actor. "Alice" repeats ALICE and is
    // dropped, and CAROL is not named and goes, which leaves two.
    mLists.ReplaceList(List::kCharacters, {"ALICE", "bob", "Alice"});
    const auto& characters = mData.GetSmartTypeCharacters();
    ASSERT_EQ(characters.size(), 2U);
    EXPECT_EQ(characters[0].GetName(), "ALICE");
    EXPECT_EQ(characters[0].GetActor(), "");
    EXPECT_EQ(characters[1].GetName(), "BOB");
    EXPECT_EQ(characters[1].GetActor(), "Man 2");
}

// Each new name takes the actor of the first character before it of that name, ignoring case as
// the lists compare (ASCII letters, and the full folding for other characters), as a scan of the
// list in order finds it.
TEST_F(SmartTypeListsTest, ReplacingCharactersTakesEachActorFromTheFirstOfThatName) {
    // Two names are here twice, differing only in case. The bytes C3 89 and C3 A9 are É and é, so
    // the second pair matches only if case is folded beyond ASCII.
    const std::vector<std::pair<std::string, std::string>> before = {{"BOB", "Man 1"},
                                                                     {"bob", "Man 2"},
                                                                     {"\xC3\x89MILE", "Man 3"},
                                                                     {"\xC3\xA9mile", "Man 4"},
                                                                     {"ZOE", "Woman 1"}};
    for (const auto& [name, actor] : before) {
        mData.GetSmartTypeCharacters().emplace_back(name);
        mData.GetSmartTypeCharacters().back().SetActor(actor);
    }
    mLists.ReplaceList(List::kCharacters, {"Bob", "\xC3\xA9MILE", "zoe", "NEW"});
    std::vector<std::pair<std::string, std::string>> after;
    for (const KVCharacter& character : mData.GetSmartTypeCharacters())
        after.emplace_back(character.GetName(), character.GetActor());
    // Bob and éMILE come back in the spelling of the first old entry, with its actor: Man 1 and
    // Man 3, not Man 2 and Man 4. NEW matches nobody and has no actor, as mData has no actors to
    // give.
    EXPECT_EQ(after, (std::vector<std::pair<std::string, std::string>>{
                         {"BOB", "Man 1"}, {"\xC3\x89MILE", "Man 3"}, {"ZOE", "Woman 1"}, {"NEW", ""}}));
}

// Before, a character typed into a script with actors had none, and read back by the first actor:
// its second save wrote other bytes.
TEST_F(SmartTypeListsTest, ANewCharacterIsReadByTheFirstActorAsAReopenedFileGivesIt) {
    // Added while there are no actors, so BOB has none. Filling the actors on the next line does
    // not change him.
    mLists.AddCharacter("BOB");
    mData.GetActors() = {KVActor("Man 1"), KVActor("Woman 1")};
    mLists.AddCharacter("CAROL");
    // BOB and CAROL are already in the list and keep what they have, so BOB's actor stays empty.
    // DORA is new and gets the first actor, Man 1.
    mLists.ReplaceList(List::kCharacters, {"BOB", "CAROL", "DORA"});
    const auto& characters = mData.GetSmartTypeCharacters();
    ASSERT_EQ(characters.size(), 3U);
    EXPECT_EQ(characters[0].GetActor(), "");
    EXPECT_EQ(characters[1].GetActor(), "Man 1");
    EXPECT_EQ(characters[2].GetActor(), "Man 1");
}

TEST_F(SmartTypeListsTest, ReplacingKeepsTheExclusions) {
    // ReplaceList filters as single adds do: (CONT'D) is excluded and (v.o.) repeats (V.O.), so
    // two of the four remain.
    mLists.ReplaceList(List::kExtensions, {"(V.O.)", "(CONT'D)", "(v.o.)", "(O.S.)"});
    mLists.ReplaceList(List::kLocations, {"SAME", "HOUSE"});
    EXPECT_EQ(mLists.GetNames(List::kExtensions), (Names{"(V.O.)", "(O.S.)"}));
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"HOUSE"}));
}

TEST_F(SmartTypeListsTest, RenameReplacesWholeWordsOnly) {
    mLists.ReplaceList(List::kCharacters, {"JONAS", "JONASSON", "MARY"});
    mLists.ReplaceList(List::kLocations, {"JONAS'S HOUSE", "JONASSON FARM", "THE JONAS BAR"});
    mLists.ReplaceList(List::kExtensions, {"(JONAS)"});
    // The old name is matched without regard to case. An apostrophe, a space or a parenthesis ends
    // a word, so JONAS'S and (JONAS) change while JONASSON does not.
    EXPECT_TRUE(mLists.RenameCharacter("jonas", "JONATHAN"));
    // The characters are put in order after a rename: JONATHAN moves from entry 0 to 1, behind
    // JONASSON. The locations keep their order.
    EXPECT_EQ(mLists.GetNames(List::kCharacters), (Names{"JONASSON", "JONATHAN", "MARY"}));
    EXPECT_EQ(mLists.GetNames(List::kLocations),
              (Names{"JONATHAN'S HOUSE", "JONASSON FARM", "THE JONATHAN BAR"}));
    EXPECT_EQ(mLists.GetNames(List::kExtensions), (Names{"(JONATHAN)"}));
    // The index must follow both the new name and its new place, and forget the old name.
    EXPECT_EQ(mLists.Find(List::kCharacters, "jonathan"), 1);
    EXPECT_EQ(mLists.Find(List::kCharacters, "JONAS"), -1);
}

// Before, the lists took each renamed character's whole new name: a second character holding the
// old name turned JONAS'S HOUSE into JONAS SMITH's new name.
TEST_F(SmartTypeListsTest, RenameGivesTheListsTheNewNameNotACharactersWholeName) {
    mLists.ReplaceList(List::kCharacters, {"JONAS", "JONAS SMITH"});
    mLists.ReplaceList(List::kLocations, {"JONAS'S HOUSE"});
    // JONAS is a whole word in JONAS SMITH too, so both characters are renamed.
    EXPECT_TRUE(mLists.RenameCharacter("JONAS", "JONATHAN"));
    EXPECT_EQ(mLists.GetNames(List::kCharacters), (Names{"JONATHAN", "JONATHAN SMITH"}));
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"JONATHAN'S HOUSE"}));
}

TEST_F(SmartTypeListsTest, RenameOfNoOneChangesNothing) {
    mLists.ReplaceList(List::kCharacters, {"MARY", "BOB"});
    mLists.ReplaceList(List::kLocations, {"BOB'S HOUSE"});
    // A name that no character has, or an empty one, gives false. The lists are then not sorted
    // either: MARY stays before BOB.
    EXPECT_FALSE(mLists.RenameCharacter("JONAS", "JONATHAN"));
    EXPECT_FALSE(mLists.RenameCharacter("", "JONATHAN"));
    EXPECT_EQ(mLists.GetNames(List::kCharacters), (Names{"MARY", "BOB"}));
    // ReplaceInLists changes the other lists but not the characters: BOB'S HOUSE becomes ROBERT'S
    // HOUSE while the character BOB stays.
    mLists.ReplaceInLists("BOB", "ROBERT");
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"ROBERT'S HOUSE"}));
    EXPECT_EQ(mLists.GetNames(List::kCharacters), (Names{"MARY", "BOB"}));
}

TEST_F(SmartTypeListsTest, IndexFollowsListsChangedElsewhere) {
    mLists.AddToList(List::kLocations, "HOUSE");
    // Written straight into the data, with no note of the write. The longer list is enough for the
    // next look to find GARDEN at 1.
    mData.GetSmartTypeLocations().emplace_back("GARDEN");
    EXPECT_EQ(mLists.Find(List::kLocations, "garden"), 1);
    EXPECT_FALSE(mLists.AddLocation("Garden"));
    // Two entries become one other. HOUSE must be gone from the index as well, or the add below
    // would be refused as a duplicate.
    mData.GetSmartTypeLocations().clear();
    mData.GetSmartTypeLocations().emplace_back("STREET");
    EXPECT_EQ(mLists.Find(List::kLocations, "HOUSE"), -1);
    EXPECT_TRUE(mLists.AddLocation("HOUSE"));
}

// Before, an index kept by one object missed a middle entry another object renamed (same count,
// same last name): the renamed name could be added a second time.
TEST_F(SmartTypeListsTest, IndexFollowsChangesThroughAnotherObject) {
    mLists.ReplaceList(List::kLocations, {"HOUSE", "GARDEN", "STREET"});
    // This look makes mLists index the list before the other object changes it, so there is
    // something that could go stale.
    EXPECT_EQ(mLists.Find(List::kLocations, "GARDEN"), 1);
    KVSmartTypeLists other(mData, "(CONT'D)", "SAME");
    // PARK takes the middle place, so the list still has three entries and still ends in STREET.
    // Neither its length nor its last name shows the change.
    other.ReplaceInLists("GARDEN", "PARK");
    EXPECT_EQ(mLists.Find(List::kLocations, "park"), 1);
    EXPECT_EQ(mLists.Find(List::kLocations, "GARDEN"), -1);
    EXPECT_FALSE(mLists.AddLocation("PARK"));
    EXPECT_EQ(mLists.GetNames(List::kLocations), (Names{"HOUSE", "PARK", "STREET"}));
}

// A writer of the text's lists that notes its write is seen at the next look, though it left the
// count and the last name as they were: a middle entry renamed, the entries reordered.
TEST_F(SmartTypeListsTest, AWriteNotedElsewhereIsSeenWithTheCountAndLastNameKept) {
    mLists.ReplaceList(List::kCharacters, {"ANN", "BOB", "CARL", "DORA"});
    std::vector<KVCharacter>& characters = mData.GetSmartTypeCharacters();
    // The fixed seed gives the same steps on every run, so a failing step number can be reached
    // again.
    std::mt19937 random(20270104);
    const Names pool = {"EVE", "FRED", "GUS", "ANN", "BOB"};
    for (int step = 0; step < 40; ++step) {
        const std::uint64_t revision = mLists.GetRevision(KVElementTypes::kCharacter);
        // Even steps rename one of entries 0 to 2, and odd steps swap entry 0 with 1 or 2. Entry
        // 3, DORA, is never touched, so the count and the last name stay the same throughout.
        if (step % 2 == 0)
            characters[random() % 3].SetName(pool[random() % pool.size()]);
        else
            std::swap(characters[0], characters[1 + random() % 2]);
        // The note is the sole sign of these writes. The revision must change even when a rename
        // happened to pick the name already there.
        KVSmartTypeListWrites::Note();
        EXPECT_NE(mLists.GetRevision(KVElementTypes::kCharacter), revision) << "step " << step;
        for (std::size_t i = 0; i < characters.size(); ++i) {
            // The pool can put one name in twice, and Find gives the first. With ANN at 0 and 1,
            // the look for entry 1 answers 0, hence found <= i and not equality.
            const int found = mLists.Find(List::kCharacters, characters[i].GetName());
            EXPECT_TRUE(found >= 0 && found <= static_cast<int>(i) &&
                        characters[static_cast<std::size_t>(found)].GetName() == characters[i].GetName())
                << "step " << step << " " << characters[i].GetName();
        }
        EXPECT_EQ(mLists.GetIndexedNames(List::kCharacters), mLists.GetNames(List::kCharacters));
    }
}

// The index answers as a scan of the list would, over a seeded run of adds, replaces, renames
// and changes made behind its back.
TEST_F(SmartTypeListsTest, IndexEqualsAFreshScanOverRandomEdits) {
    // The pool pairs names that differ only in case, with and without accents, has BOB as the
    // start of BOBBY, and has two spellings of one word with SS and the capital sharp s.
    const Names pool = {"ANN",    "ann", "BOB", "Bob",  "BOBBY", "STRASSE",
                        "STRAẞE", "É",   "é",   "CAFÉ", "café",  "X"};
    std::mt19937 random(20270102);
    const auto pick = [&] { return pool[random() % pool.size()]; };
    // The model for Find: the first entry equal without regard to case, or -1. It reads the list
    // anew at each call and keeps nothing between steps.
    const auto scan = [&](List list, const std::string& name) {
        const Names names = mLists.GetNames(list);
        for (std::size_t i = 0; i < names.size(); ++i)
            if (KVElementTextUtils::EqualsNoCase(names[i], name)) return static_cast<int>(i);
        return -1;
    };
    for (int step = 0; step < 2000; ++step) {
        const List list = static_cast<List>(1 + random() % 6);
        switch (random() % 6) {
            case 0:
            case 1:
                mLists.AddToList(list, pick());
                break;
            case 2:
                mLists.ReplaceList(list, {pick(), pick(), pick()});
                break;
            case 3:
                mLists.RenameCharacter(pick(), pick());
                break;
            case 4:
                // Appending directly skips the check for duplicates, so a name can stand in the
                // transitions twice, and the index must then give the first.
                mData.GetSmartTypeTransitions().emplace_back(pick());
                break;
            default:
                mLists.ReplaceInLists(pick(), pick());
                break;
        }
        // All six lists are checked after each step, since a rename or replacement can change
        // lists other than the one picked.
        for (int number = 1; number <= 6; ++number) {
            const List checked = static_cast<List>(number);
            for (const std::string& name : pool)
                ASSERT_EQ(mLists.Find(checked, name), scan(checked, name)) << "step " << step << " " << name;
        }
    }
}

// A parse kept while the lists' revision for its element stays equals a fresh parse, over a
// seeded run of changes here, through another object and behind the lists' back, separators
// included; and the revision does change with what the parsers read.
TEST_F(SmartTypeListsTest, AParseKeptByItsRevisionEqualsAFreshParseOverRandomChanges) {
    const Names pool = {"INT",   "EXT", "HOUSE",      "GARDEN", "DAY",
                        "NIGHT", "BOB", "BOB (V.O.)", "(V.O.)", "ANN"};
    // Some of the cues and headings are unfinished, such as "ANN (" or "INT. GARDEN - NI", so the
    // result can depend on which names the lists hold at the time.
    const Names cues = {"BOB", "BOB (V.O.)", "ANN (", "BO", "(V.O.)"};
    const Names headings = {"INT. HOUSE - DAY", "EXT HOUSE", "INT. GARDEN - NI", "HOUSE - DAY", "IN"};
    std::mt19937 random(20270103);
    const auto pick = [&](const Names& names) { return names[random() % names.size()]; };
    // The parts are joined into one string so that a kept parse and a fresh one compare with a
    // single equality.
    const auto cueParse = [&](const std::string& cue) {
        const KVCharacterElement parsed(cue, mLists);
        return parsed.GetName() + "|" + parsed.GetExtension();
    };
    const auto headingParse = [&](const std::string& heading) {
        const KVSceneHeading parsed(heading, mLists);
        return parsed.GetIntro() + "|" + parsed.GetLocation() + "|" + parsed.GetTimeOfDay();
    };
    KVSmartTypeLists other(mData, "(CONT'D)", "SAME");
    std::uint64_t cueRevision = mLists.GetRevision(KVElementTypes::kCharacter);
    std::uint64_t headingRevision = mLists.GetRevision(KVElementTypes::kSceneHeading);
    std::vector<std::string> keptCues, keptHeadings;
    for (const std::string& cue : cues) keptCues.push_back(cueParse(cue));
    for (const std::string& heading : headings) keptHeadings.push_back(headingParse(heading));
    int changedRevisions = 0;
    for (int step = 0; step < 600; ++step) {
        const List list = static_cast<List>(1 + random() % 6);
        switch (random() % 7) {
            case 0:
                mLists.AddToList(list, pick(pool));
                break;
            case 1:
                other.AddToList(list, pick(pool));
                break;
            case 2:
                mLists.ReplaceList(list, {pick(pool), pick(pool)});
                break;
            case 3:
                mData.GetSmartTypeLocations().emplace_back(pick(pool));
                break;
            case 4:
                mData.GetSmartTypeExtensions().emplace_back(pick(pool));
                break;
            case 5:
                // The separators are not list entries, but they decide where a heading is split,
                // so the heading's revision has to cover them.
                mData.SetSceneIntroSeparator(random() % 2 ? ". " : " ");
                mData.SetTimeOfDaySeparator(random() % 2 ? " - " : " -- ");
                break;
            // One case in seven changes nothing, which gives steps where the revision can stay and
            // the kept parse is put to the test.
            default:
                break;
        }
        const std::uint64_t cueNow = mLists.GetRevision(KVElementTypes::kCharacter);
        const std::uint64_t headingNow = mLists.GetRevision(KVElementTypes::kSceneHeading);
        for (std::size_t i = 0; i < cues.size(); ++i) {
            const std::string fresh = cueParse(cues[i]);
            // The promise runs one way: the same revision means the same parse. A new revision
            // with an unchanged parse is allowed, as it costs no more than parsing again.
            if (cueNow == cueRevision) {
                ASSERT_EQ(keptCues[i], fresh) << "step " << step << " " << cues[i];
            }
            // Replaced after every step along with the revision below, so a kept parse belongs to
            // the revision it is compared by.
            keptCues[i] = fresh;
        }
        for (std::size_t i = 0; i < headings.size(); ++i) {
            const std::string fresh = headingParse(headings[i]);
            if (headingNow == headingRevision) {
                ASSERT_EQ(keptHeadings[i], fresh) << "step " << step << " " << headings[i];
            }
            keptHeadings[i] = fresh;
        }
        // Adds 0, 1 or 2 per step, for the cue's and the heading's revision, so at most 1200 in
        // all. The check after the loop asks for more than 100.
        changedRevisions += (cueNow != cueRevision) + (headingNow != headingRevision);
        cueRevision = cueNow;
        headingRevision = headingNow;
    }
    EXPECT_GT(changedRevisions, 100);
    // Another object over the same lists never gives this one's revision.
    EXPECT_NE(other.GetRevision(KVElementTypes::kCharacter), mLists.GetRevision(KVElementTypes::kCharacter));
}

}  // namespace
