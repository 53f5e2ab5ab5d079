// The lists counted afresh from a script: most frequent first, ties in order of first appearance,
// the same on every run, and equal to counting the paragraphs one by one.

#include "aids/smarttype/KVSmartTypeListRebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "aids/smarttype/KVNameCounter.h"
#include "aids/smarttype/KVSmartTypeLists.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using List = KVSmartTypeListNumber;
using Names = std::vector<std::string>;
using ScriptTesting::SCParagraph;
using namespace ScriptTesting::ElementShorthands;

// Tests fill mScript with paragraphs and then count them through Rebuilt. A rebuild writes into
// the text's own lists, so a list stays rebuilt in mText after the call returns.
class ListRebuilderTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    // A new script's MORE/CONTINUED marks, "(CONT'D)" among them.
    void SetUp() override {
        // The base class has to open the script first, because the next line already uses mScript.
        SCOpenScriptFixture::SetUp();
        mScript->GetMoreContinued().ApplyStandardMarkers();
    }

    Names Rebuilt(List list) {
        KVSmartTypeLists lists(*mText);
        KVSmartTypeListRebuilder(*mText, lists).Rebuild(list);
        return lists.GetNames(list);
    }
};

TEST(NameCounterTest, MostFrequentFirstTiesInOrderOfFirstAppearance) {
    KVNameCounter counter;
    // A counts 3 and B 2, while C, D and E count 1 each and keep the order they came in. The empty
    // name is skipped.
    for (const char* name : {"C", "A", "B", "A", "", "D", "B", "E", "A"}) counter.Add(name);
    // An uncounted name goes behind the counted ones. F is new and comes last, but C is already
    // there and is not entered again, which leaves six names.
    counter.AddUncounted("F");
    counter.AddUncounted("C");
    EXPECT_EQ(counter.GetSortedNames(), (Names{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(counter.GetCounts().size(), 6U);
    EXPECT_FALSE(counter.Contains(""));
}

TEST_F(ListRebuilderTest, CountsEachListFromItsElement) {
    ScriptTesting::FillParagraphs(*mScript, {
                                                {"INT. HOUSE - DAY", SH},
                                                {"ALICE", C},
                                                {"Hi.", D},
                                                {"BOB (V.O.)", C},
                                                {"Hello.", D},
                                                {"EXT. GARDEN - NIGHT", SH},
                                                {"BOB", C},
                                                {"Yes.", D},
                                                {"CUT TO:", T},
                                                {"INT. HOUSE - NIGHT", SH},
                                                {"BOB (O.S.)", C},
                                                {"BOB (CONT'D)", C},
                                                {"ALICE", C},
                                                {"BOB", C},
                                                {"BOB (V.O.)", C},
                                                {"DISSOLVE TO:", T},
                                                {"DISSOLVE TO:", T},
                                            });
    // BOB has six cues, counted together whatever extension follows the name, and ALICE has two.
    // Frequency therefore beats ALICE's earlier first appearance.
    EXPECT_EQ(Rebuilt(List::kCharacters), (Names{"BOB", "ALICE"}));
    // (CONT'D) is counted but never enters the list.
    EXPECT_EQ(Rebuilt(List::kExtensions), (Names{"(V.O.)", "(O.S.)"}));
    EXPECT_EQ(Rebuilt(List::kSceneIntros), (Names{"INT", "EXT"}));
    EXPECT_EQ(Rebuilt(List::kLocations), (Names{"HOUSE", "GARDEN"}));
    // DAY comes first in the script, but NIGHT ends two headings and DAY one.
    EXPECT_EQ(Rebuilt(List::kTimesOfDay), (Names{"NIGHT", "DAY"}));
    EXPECT_EQ(Rebuilt(List::kTransitions), (Names{"DISSOLVE TO:", "CUT TO:"}));
}

TEST_F(ListRebuilderTest, RebuildingAllReplacesEverySixAndKeepsActors) {
    ScriptTesting::FillParagraphs(
        *mScript, {{"INT. HOUSE - DAY", SH}, {"MARY", C}, {"Hi.", D}, {"JOHN", C}, {"Yo.", D}});
    KVSPTextData& data = mText->GetTextData();
    // The lists are filled by hand with stale entries: GONE never speaks, OLD PLACE is in no
    // heading, and JOHN has an actor that the rebuild must carry over.
    data.GetSmartTypeCharacters().clear();
    data.GetSmartTypeCharacters().emplace_back("JOHN");
    data.GetSmartTypeCharacters().back().SetActor("Man 3");
    data.GetSmartTypeCharacters().emplace_back("GONE");
    data.GetSmartTypeLocations().clear();
    data.GetSmartTypeLocations().emplace_back("OLD PLACE");
    KVSmartTypeLists lists(*mText);
    KVSmartTypeListRebuilder(*mText, lists).Rebuild(List::kAll);
    EXPECT_EQ(lists.GetNames(List::kCharacters), (Names{"MARY", "JOHN"}));
    // JOHN was entry 0 and is now entry 1, behind MARY, who has the same count but speaks first.
    // The actor moved with the name and did not stay at the old position.
    EXPECT_EQ(data.GetSmartTypeCharacters()[1].GetActor(), "Man 3");
    EXPECT_EQ(lists.GetNames(List::kLocations), (Names{"HOUSE"}));
    EXPECT_EQ(lists.GetNames(List::kTimesOfDay), (Names{"DAY"}));
    // The script has no transition, so the rebuild leaves an empty list.
    EXPECT_EQ(lists.GetNames(List::kTransitions), (Names{}));
}

TEST_F(ListRebuilderTest, SilentCastMembersComeAfterTheSpeakers) {
    // This test adds cast members to scenes, so it uses a script with a scene list in place of the
    // fixture's mScript, and applies the markers to it again.
    std::unique_ptr<KVScript> script = MakeScriptWithSceneList();
    script->GetMoreContinued().ApplyStandardMarkers();
    ScriptTesting::FillParagraphs(*script, {{"INT. HOUSE - DAY", SH},
                                            {"ANN", C},
                                            {"Hi.", D},
                                            {"EXT. ROAD - DAY", SH},
                                            {"BOB", C},
                                            {"Yo.", D},
                                            {"BOB", C},
                                            {"Yo.", D}});
    script->ScriptChanged();
    // Both asserts stop the test before an end iterator is stepped or dereferenced, which would be
    // undefined.
    ASSERT_NE(script->ScenesBegin(), script->ScenesEnd());
    auto second = std::next(script->ScenesBegin());
    ASSERT_NE(second, script->ScenesEnd());
    // WAITER is added before GUARD but to the later scene. The result has GUARD first, so silent
    // members follow the order of the scenes and not that of the calls. The member "ann" matches
    // the speaker ANN when case is ignored, and adds no entry.
    second->AddCastMember("WAITER", {}, false);
    second->AddCastMember("ann", {}, false);
    script->ScenesBegin()->AddCastMember("GUARD", {}, false);
    KVSmartTypeLists lists(*script->GetText());
    KVSmartTypeListRebuilder(*script->GetText(), lists).Rebuild(List::kCharacters);
    EXPECT_EQ(lists.GetNames(List::kCharacters), (Names{"BOB", "ANN", "GUARD", "WAITER"}));
}

// Before, equal counts came out in an order the sort happened to leave; now they keep the order
// of first appearance, the same on every run.
TEST_F(ListRebuilderTest, TiesKeepTheirFirstAppearance) {
    std::vector<SCParagraph> paragraphs;
    // ZED, ANN, MAX and BEA speak twice and CY once. MAX is the first to speak a second time, yet
    // stays third, because only the first appearance settles a tie.
    for (const char* name : {"ZED", "ANN", "MAX", "BEA", "MAX", "ZED", "ANN", "BEA", "CY"}) {
        paragraphs.push_back({name, C});
        paragraphs.push_back({"Line.", D});
    }
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    EXPECT_EQ(Rebuilt(List::kCharacters), (Names{"ZED", "ANN", "MAX", "BEA", "CY"}));
}

// The rebuild of the reference script equals counting its paragraphs one by one.
TEST_F(ListRebuilderTest, ReferenceScriptEqualsAPlainCount) {
    const std::vector<SCParagraph>& paragraphs = ScriptTesting::ReferenceScriptParagraphs(124);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    KVSmartTypeLists lists(*mText);
    // Intros, locations and times of day all come from scene headings, so a heading is read once
    // for each of those three lists.
    for (int number = 1; number <= 6; ++number) {
        const List list = static_cast<List>(number);
        std::vector<std::pair<std::string, int>> counts;  // in order of first appearance
        for (const SCParagraph& paragraph : paragraphs) {
            if (paragraph.type != KVSmartTypeListRebuilder::SourceElementType(list)) continue;
            // ValueOf cuts out the part of the paragraph that belongs to this list. The part can
            // be empty, as for the extension of a plain cue, and is then not counted.
            const std::string value = KVSmartTypeListRebuilder::ValueOf(
                list, paragraph.text, lists.GetSceneIntroSeparator(), lists.GetTimeOfDaySeparator());
            if (value.empty()) continue;
            // Names are compared exactly here, while the lists ignore case. The plain count would
            // split a name spelled in two cases into two entries.
            const auto found =
                std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == value; });
            if (found == counts.end())
                counts.emplace_back(value, 1);
            else
                ++found->second;
        }
        // The sort must be stable: counts is in order of first appearance, and equal counts have
        // to keep it.
        std::stable_sort(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second > b.second; });
        KVSmartTypeListRebuilder rebuilder(*mText, lists);
        const Names counted = rebuilder.CountedNames(list);
        Names expected;
        for (const auto& [name, count] : counts) expected.push_back(name);
        // The cast members who never speak come after, with no count.
        ASSERT_GE(counted.size(), expected.size()) << number;
        // Only the front part is compared, as silent cast members may follow. The size check above
        // keeps the end iterator within counted.
        EXPECT_EQ(Names(counted.begin(), counted.begin() + static_cast<std::ptrdiff_t>(expected.size())),
                  expected)
            << number;
        // A reference script without extensions is accepted. For the other five lists an empty
        // result fails, since two empty lists would agree without testing anything.
        if (list != List::kExtensions) {
            EXPECT_FALSE(expected.empty()) << number;
        }
    }
}

}  // namespace

namespace {

// Leaving each paragraph of the reference script in turn gathers the same names as counting the
// script afresh, whatever their order.
TEST_F(ListRebuilderTest, LeavingEachParagraphGathersWhatARebuildCounts) {
    const std::vector<SCParagraph>& paragraphs = ScriptTesting::ReferenceScriptParagraphs(124);
    ScriptTesting::FillParagraphs(*mScript, paragraphs);
    KVSPTextData& data = mText->GetTextData();
    KVSmartTypeLists fresh(*mText);
    // Both KVSmartTypeLists objects work on the same text, so the rebuilt names are copied out
    // before the lists are emptied for the second way of gathering.
    KVSmartTypeListRebuilder(*mText, fresh).Rebuild(List::kAll);
    std::vector<Names> rebuilt;
    for (int number = 1; number <= 6; ++number) rebuilt.push_back(fresh.GetNames(static_cast<List>(number)));

    KVSmartTypeLists grown(*mText);
    // Without emptying them the rebuilt names would still be there, and the comparison would hold
    // even if AddParagraph added nothing.
    for (int number = 1; number <= 6; ++number) grown.ReplaceList(static_cast<List>(number), {});
    for (const SCParagraph& paragraph : paragraphs) grown.AddParagraph(paragraph.text, paragraph.type);
    for (int number = 1; number <= 6; ++number) {
        Names expected = rebuilt[static_cast<std::size_t>(number - 1)];
        Names got = grown.GetNames(static_cast<List>(number));
        // AddParagraph appends names as they come, while a rebuild puts the most frequent first,
        // so both sides are sorted before they are compared.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << "list " << number;
    }
    // Guards against both ways having gathered nothing.
    EXPECT_FALSE(data.GetSmartTypeLocations().empty());
}

}  // namespace
