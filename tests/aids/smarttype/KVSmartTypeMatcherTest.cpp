// SmartType's matching as the writer types: tables of key sequences over a list, each giving the
// paragraph typed, the rows offered, the row selected and the rest drawn after the caret.

#include "aids/smarttype/KVSmartTypeMatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aids/smarttype/KVSmartTypeLists.h"
#include "aids/smarttype/KVSmartTypeMatching.h"
#include "script/Text/KVSPTextData.h"

namespace {

using Names = std::vector<std::string>;
using KVSmartTypeMatching::Letters;
using KVSmartTypeMatching::Order;

// Types into one Transition paragraph as the manager handles each key: a repeated first letter
// is taken by the matcher and not typed; any other character is typed, then matching starts or
// continues on the paragraph's new key.
class Typist {
public:
    explicit Typist(Names names, KVSmartTypeMatcher::Settings settings = KVSmartTypeMatcher::Settings())
        : mNames(std::move(names)), mMatcher(settings) {}

    void Type(const std::string& keys) {
        for (char typed : keys) TypeOne(typed);
    }
    void TypeOne(char typed) {
        if (mMatcher.IsMatching() && mMatcher.HandleRepeatedLetter(typed, Key())) {
            mMatcher.ContinueMatching(mNames, Key(), typed, mParagraph.empty());
            return;
        }
        mParagraph += typed;
        if (mMatcher.IsMatching())
            mMatcher.ContinueMatching(mNames, Key(), typed, mParagraph.empty());
        else
            mMatcher.StartMatching(mNames, Key(), mParagraph.empty());
        mMatcher.NoteFirstLetter(Key());
    }
    std::string Key() {
        return KVSmartTypeMatching::GetMatchKey(mParagraph, KVElementTypes::kTransition,
                                                KVSmartTypePart::kTransition, mLists);
    }
    Names Rows() const {
        Names rows;
        for (const auto& row : mMatcher.GetRows()) rows.push_back(row.GetName());
        return rows;
    }

    KVSPTextData mData{nullptr};
    KVSmartTypeLists mLists{mData, "(CONT'D)", "SAME"};
    Names mNames;
    KVSmartTypeMatcher mMatcher;
    std::string mParagraph;
};

struct KeysCase {
    Names list;
    std::string keys;
    std::string paragraph;
    Names rows;
    int selected;
    std::string drawn;
    bool matching;
};

class MatchingKeysTest : public ::testing::TestWithParam<KeysCase> {};

TEST_P(MatchingKeysTest, OffersTheRowsAndDrawsTheRest) {
    const KeysCase& c = GetParam();
    Typist typist(c.list);
    typist.Type(c.keys);
    EXPECT_EQ(typist.mParagraph, c.paragraph);
    EXPECT_EQ(typist.Rows(), c.rows);
    EXPECT_EQ(typist.mMatcher.GetSelectedRow(), c.selected);
    EXPECT_EQ(typist.mMatcher.GetMatchSuffix(c.list, typist.Key()), c.drawn);
    EXPECT_EQ(typist.mMatcher.IsMatching(), c.matching);
}

const Names kTransitions = {"CUT TO:", "DISSOLVE TO:"};
const Names kCuts = {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"};

INSTANTIATE_TEST_SUITE_P(
    Table, MatchingKeysTest,
    ::testing::Values(
        // Two letters draw the rest of the one entry they begin.
        KeysCase{kTransitions, "cu", "cu", {"CUT TO:"}, 0, "T TO:", true},
        KeysCase{kTransitions, "d", "d", {"DISSOLVE TO:"}, 0, "ISSOLVE TO:", true},
        // The whole entry typed: a single row equal to the key is no row, and matching ends.
        KeysCase{kTransitions, "CUT TO:", "CUT TO:", {}, -1, "", false},
        // A key no entry begins offers nothing.
        KeysCase{kTransitions, "x", "x", {}, -1, "", false},
        KeysCase{kTransitions, "cux", "cux", {}, -1, "", false},
        // The same first letter again steps through the rows, not typed; after the last, the first.
        KeysCase{kCuts, "c", "c", {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"}, 0, "UT TO:", true},
        KeysCase{kCuts, "cc", "c", {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"}, 1, "UT BACK TO:", true},
        KeysCase{kCuts, "ccc", "c", {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"}, 2, "ROSSFADE:", true},
        KeysCase{kCuts, "cccc", "c", {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"}, 0, "UT TO:", true},
        KeysCase{kCuts, "cC", "c", {"CUT TO:", "CUT BACK TO:", "CROSSFADE:"}, 1, "UT BACK TO:", true},
        // Another letter after a step filters again from the first row.
        KeysCase{kCuts, "ccu", "cu", {"CUT TO:", "CUT BACK TO:"}, 0, "T TO:", true},
        // A curly apostrophe typed matches the straight one of the entry.
        KeysCase{
            {"PAT'S CUT TO:"}, "pat\xE2\x80\x99", "pat\xE2\x80\x99", {"PAT'S CUT TO:"}, 0, "S CUT TO:", true},
        KeysCase{{"PAT\xE2\x80\x99S CUT TO:"},
                 "pat'",
                 "pat'",
                 {"PAT\xE2\x80\x99S CUT TO:"},
                 0,
                 "S CUT TO:",
                 true}));

TEST(SmartTypeMatchingTest, EmptyKeyListsEveryEntry) {
    const auto rows = KVSmartTypeMatching::FilterList(kTransitions, "", Letters::kAsListed, Order::kList);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].GetName(), "CUT TO:");
    EXPECT_EQ(rows[1].GetName(), "DISSOLVE TO:");
}

TEST(SmartTypeMatchingTest, RowsAlphabetizedAndUpperCasedWhenAsked) {
    const Names names = {"zoom", "Cut", "cut back", "Apple"};
    const auto rows = KVSmartTypeMatching::FilterList(names, "", Letters::kAllCaps, Order::kAlphabetical);
    Names got;
    for (const auto& row : rows) got.push_back(row.GetName());
    EXPECT_EQ(got, (Names{"APPLE", "CUT", "CUT BACK", "ZOOM"}));
}

TEST(SmartTypeMatchingTest, PrefixTest) {
    using KVSmartTypeMatching::StartsWithNoCase;
    EXPECT_TRUE(StartsWithNoCase("CUT TO:", "cu"));
    EXPECT_FALSE(StartsWithNoCase("CUT TO:", ""));
    EXPECT_FALSE(StartsWithNoCase("CUT", "CUT TO:"));
    EXPECT_TRUE(StartsWithNoCase("\xE2\x80\x9CQUOTED\xE2\x80\x9D", "\"q"));
    EXPECT_EQ(KVSmartTypeMatching::RestAfterKey("\xE2\x80\x9CQUOTED\xE2\x80\x9D", "\"quoted"),
              "\xE2\x80\x9D");
}

TEST(SmartTypeMatchingTest, AcceptInsertsTheSelectedRowsRest) {
    Typist typist(kCuts);
    typist.Type("cc");
    EXPECT_EQ(typist.mMatcher.GetAcceptSuffix(kCuts, typist.Key()), "UT BACK TO:");
    KVSmartTypeMatcher::Settings noWindow;
    noWindow.usesWindow = false;
    Typist drawnOnly(kCuts, noWindow);
    drawnOnly.Type("cu");
    EXPECT_FALSE(drawnOnly.mMatcher.IsWindowVisible());
    EXPECT_TRUE(drawnOnly.mMatcher.IsMatching());
    EXPECT_EQ(drawnOnly.mMatcher.GetMatchSuffix(kCuts, drawnOnly.Key()), "T TO:");
    EXPECT_EQ(drawnOnly.mMatcher.GetAcceptSuffix(kCuts, drawnOnly.Key()), "T TO:");
}

TEST(SmartTypeMatchingTest, IntroRestEndsWithTheSeparator) {
    KVSmartTypeMatcher::Settings settings;
    settings.partSeparator = ". ";
    KVSmartTypeMatcher matcher(settings);
    const Names intros = {"INT", "EXT", "INT/EXT"};
    ASSERT_TRUE(matcher.StartMatching(intros, "E", false));
    EXPECT_EQ(matcher.GetMatchSuffix(intros, "E"), "XT. ");
    EXPECT_EQ(matcher.GetAcceptSuffix(intros, "E"), "XT");
}

// Any character counts, a space too: Cast List finds C, A, S and T taken.
TEST(SmartTypeMatchingTest, ElementChoiceShortcutsAreFirstUntakenCharacters) {
    const auto rows = KVSmartTypeMatching::MakeElementChoices({"General", "Scene Heading", "Action",
                                                               "Character", "Parenthetical", "Dialogue",
                                                               "Transition", "Shot", "Cast List"});
    std::vector<std::string> shown;
    for (const auto& row : rows) shown.push_back(row.GetDisplayText());
    EXPECT_EQ(shown,
              (Names{"[G] General", "[S] Scene Heading", "[A] Action", "[C] Character", "[P] Parenthetical",
                     "[D] Dialogue", "[T] Transition", "[H] Shot", "[ ] Cast List"}));
    const auto taken = KVSmartTypeMatching::MakeElementChoices({"Ab", "ab", "BA"});
    EXPECT_EQ(taken[0].GetShortcut(), 'A');
    EXPECT_EQ(taken[1].GetShortcut(), 'B');
    EXPECT_EQ(taken[2].GetShortcut(), 0);
}

}  // namespace
