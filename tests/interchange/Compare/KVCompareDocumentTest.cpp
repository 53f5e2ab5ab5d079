// Two scripts compared into a marked-up third: the subsequence search against a brute-force
// longest common subsequence and against the level search written out with its full table, and
// the marks of identical, changed, added and removed passages.
#include "interchange/Compare/KVCompareDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;
using ScriptTesting::SCParagraph;
using namespace KVElementTypes;

// Makes one element per letter and gives it no range, so results built from it can be compared by
// text but not by place.
KVSequence Letters(const std::string& letters) {
    KVSequence sequence;
    for (char c : letters) sequence.push_back({std::string(1, c)});
    return sequence;
}

std::string Joined(const KVSequence& sequence) {
    std::string text;
    for (const KVSequenceElement& element : sequence) text += element.text;
    return text;
}

// t[i][j] is the longest length for the first i letters of a and the first j of b; row and column
// 0 stand for an empty string and stay 0. An equal pair adds one to the diagonal, otherwise the
// better neighbour is carried on. For "ab" and "b", t[2][1] = t[1][0] + 1 = 1.
int LCSLength(const std::string& a, const std::string& b) {
    std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j)
            t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t[a.size()][b.size()];
}

// Matches greedily: k is the number of letters of s found so far, and taking the earliest match
// leaves the most room for the rest. An empty s passes for any string.
bool IsSubsequence(const std::string& s, const std::string& of) {
    std::size_t k = 0;
    for (char c : of)
        if (k < s.size() && s[k] == c) ++k;
    return k == s.size();
}

// The level search with its whole (L + 1) x (n + 1) table, step by step as the rules read.
std::string DenseFindCommon(const std::string& a, const std::string& b) {
    // An entry rows[level][i] above 0 is a position in b, counted from 1, at which a common
    // subsequence of that level's length can end with letter i of a. A row takes an entry only
    // when it is smaller than the ones before it, so the entries of a row fall from left to right.
    // Zero means no entry.
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    std::map<char, int> numbers;
    for (char c : b)
        if (!numbers.count(c)) numbers.emplace(c, static_cast<int>(numbers.size()) + 1);
    const int k = static_cast<int>(numbers.size());
    // Each list starts with a 0 that stops the cursor, followed by the rising positions of one
    // letter: for "aba", a has {0, 1, 3} and b has {0, 2}. List 0 serves the letters that b lacks;
    // it holds two zeros, so its candidate is 0 and is not accepted.
    std::vector<std::vector<int>> positions(static_cast<std::size_t>(k + 1), std::vector<int>{0});
    positions[0] = {0, 0};
    for (int j = 0; j < m; ++j) positions[static_cast<std::size_t>(numbers[b[j]])].push_back(j + 1);
    std::vector<std::vector<int>> rows{std::vector<int>(static_cast<std::size_t>(n + 1), 0)};
    std::vector<int> starts{0};
    for (;;) {
        std::vector<int> c(static_cast<std::size_t>(k + 1));
        // The cursors start at the last position for each level and only move down. That is enough
        // within a level, because b0 falls as i grows and smaller positions come into reach.
        for (int v = 0; v <= k; ++v) c[v] = v == 0 ? 1 : static_cast<int>(positions[v].size()) - 1;
        std::vector<int> row(static_cast<std::size_t>(n + 1), 0);
        int j = m + 1;
        const std::vector<int>& previous = rows.back();
        int b0 = previous[static_cast<std::size_t>(starts.back())];
        int start = -1;
        for (int i = starts.back() + 1; i <= n; ++i) {
            const int v = numbers.count(a[i - 1]) ? numbers[a[i - 1]] : 0;
            while (positions[v][c[v] - 1] > b0) --c[v];
            // The loop above leaves the cursor on the smallest position greater than b0, if there
            // is one. If there is none, the candidate is not above b0 and fails the test below.
            const int candidate = positions[v][c[v]];
            if (b0 < candidate && candidate < j) {
                row[i] = candidate;
                j = candidate;
                if (start < 0) start = i;
            }
            // Done after the candidate is tested, so that an entry at column i builds on an entry
            // of an earlier column and no letter of a is used twice.
            if (previous[i] > 0) b0 = previous[i];
        }
        if (start < 0) break;
        rows.push_back(row);
        starts.push_back(start);
    }
    // Reads the answer from the last level down, taking in each level the last entry left of the
    // one taken before. For a = "ab" and b = "ba", level 1 holds 2 at column 1 and 1 at column 2,
    // and no level 2 follows; the last entry is taken, so the answer is "b" and not "a".
    std::string common;
    int level = static_cast<int>(rows.size()) - 1;
    for (int i = n; i >= 0 && level > 0; --i) {
        if (rows[level][i] > 0) {
            common.insert(common.begin(), a[i - 1]);
            --level;
        }
    }
    return common;
}

std::string RandomLetters(std::mt19937& random, int maxLength) {
    std::string s(random() % (maxLength + 1), 'a');
    for (char& c : s) c = static_cast<char>('a' + random() % 3);
    return s;
}

TEST(KVFindCommonTest, IsALongestCommonSubsequenceOnEverySmallPair) {
    std::vector<std::string> all{""};
    // Each pass appends the three letters to the strings of the previous length, which lie between
    // from and to. It ends with the strings of length 5, in all 1 + 3 + 9 + 27 + 81 + 243 = 364,
    // so the loops below try 132,496 pairs.
    for (std::size_t from = 0; all.back().size() < 5;) {
        const std::size_t to = all.size();
        for (std::size_t s = from; s < to; ++s)
            for (char c : {'a', 'b', 'c'}) all.push_back(all[s] + c);
        from = to;
    }
    for (const std::string& a : all) {
        for (const std::string& b : all) {
            const std::string common = Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b)));
            // A pair can have several longest subsequences, so the length and the order of the
            // letters are checked, not one particular text.
            ASSERT_EQ(LCSLength(a, b), static_cast<int>(common.size())) << a << " " << b;
            ASSERT_TRUE(IsSubsequence(common, a) && IsSubsequence(common, b)) << a << " " << b;
        }
    }
    std::mt19937 random(8);
    for (int round = 0; round < 20000; ++round) {
        const std::string a = RandomLetters(random, 8);
        const std::string b = RandomLetters(random, 8);
        const std::string common = Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b)));
        ASSERT_EQ(LCSLength(a, b), static_cast<int>(common.size())) << a << " " << b;
        ASSERT_TRUE(IsSubsequence(common, a) && IsSubsequence(common, b)) << a << " " << b;
    }
}

TEST(KVFindCommonTest, EqualsTheLevelSearchWithItsWholeTableAndKeepsOnlyEntriesAboveZero) {
    std::mt19937 random(10000);
    for (int round = 0; round < 10000; ++round) {
        const std::string a = RandomLetters(random, 30);
        const std::string b = RandomLetters(random, 30);
        std::size_t entries = 0;
        EXPECT_EQ(DenseFindCommon(a, b),
                  Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b), &entries)))
            << a << " " << b;
        // A level has at most one entry for each letter of a, and the number of levels that hold
        // entries is the length of the answer, which bounds the total.
        EXPECT_LE(entries, a.size() * (LCSLength(a, b) + 1));
    }
    std::size_t entries = 0;
    EXPECT_EQ("abc", Joined(KVCompareDocument::FindCommon(Letters("abc"), Letters("abc"), &entries)));
    // Each of the three levels keeps one entry: in level 1, a is at position 1, and the later
    // positions 2 and 3 are not smaller.
    EXPECT_EQ(3u, entries);
}

// A long search asks its cancel test every so many elements of A and stops at the first true
// answer; while the test answers false the result is the uncancelled one.
TEST(KVFindCommonTest, ALongSearchAsksItsCancelTestAndStopsWhenItAnswersTrue) {
    std::mt19937 random(12);
    const auto letters = [&] {
        std::string s(4 * KVCompareDocument::kColumnsPerAsk, 'a');
        for (char& c : s) c = static_cast<char>('a' + random() % 3);
        return s;
    };
    const std::string a = letters();
    const std::string b = letters();
    int asks = 0;
    const std::string whole = Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b), nullptr, [&] {
        ++asks;
        return false;
    }));
    EXPECT_EQ(Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b))), whole);
    EXPECT_EQ(4, asks);
    asks = 0;
    const std::string stopped = Joined(KVCompareDocument::FindCommon(Letters(a), Letters(b), nullptr, [&] {
        ++asks;
        return true;
    }));
    EXPECT_EQ(1, asks);
    // The whole search asks four times over A, so one stopped at the first ask has seen only an
    // early part of it and must have found far less.
    EXPECT_LT(stopped.size(), whole.size() / 2);
}

// The level search built level by level over the whole of A for each level, with its sparse table
// (the form whose cost grows with the number of levels times A's length): the positions in A of
// the common elements it reads out and the entries it keeps.
std::pair<std::vector<int>, std::size_t> LevelByLevelFindCommon(const std::vector<std::string>& a,
                                                                const std::vector<std::string>& b) {
    // Follows the same rules as DenseFindCommon, but a level keeps just its entries, as pairs of
    // column in A and position in B, and the elements are whole texts. That makes it usable on
    // thousands of paragraphs.
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    std::map<std::string, int> numbers;
    std::vector<std::vector<int>> positions(1, std::vector<int>{0, 0});
    for (int j = 0; j < m; ++j) {
        // A text seen before keeps its number. A new one gets the current size of the list table,
        // so its list must be added at once for number and index to agree.
        auto [it, added] =
            numbers.emplace(b[static_cast<std::size_t>(j)], static_cast<int>(positions.size()));
        if (added) positions.push_back({0});
        positions[static_cast<std::size_t>(it->second)].push_back(j + 1);
    }
    std::vector<int> numberOfA(static_cast<std::size_t>(n + 1), 0);
    for (int i = 1; i <= n; ++i) {
        const auto found = numbers.find(a[static_cast<std::size_t>(i - 1)]);
        numberOfA[static_cast<std::size_t>(i)] = found == numbers.end() ? 0 : found->second;
    }
    using Level = std::vector<std::pair<int, int>>;
    std::vector<Level> levels;
    std::vector<int> cursor(positions.size());
    std::size_t kept = 0;
    int startColumn = 0;
    const Level none;
    for (;;) {
        // Refers into levels, so it must not be used after the push_back at the end of the pass,
        // which can move the rows. The next pass binds it anew.
        const Level& previous = levels.empty() ? none : levels.back();
        for (std::size_t v = 0; v < positions.size(); ++v)
            cursor[v] = v == 0 ? 1 : static_cast<int>(positions[v].size()) - 1;
        Level row;
        int j = m + 1;
        std::size_t previousAt = 0;
        int below = 0;
        // The first level builds on nothing, so any position above 0 will do. Later levels start
        // with the first entry of the row below and look at columns after it; previousAt then
        // points at the next entry to be met.
        if (!levels.empty()) {
            below = previous.front().second;
            previousAt = 1;
        }
        for (int i = startColumn + 1; i <= n; ++i) {
            const int v = numberOfA[static_cast<std::size_t>(i)];
            const std::vector<int>& list = positions[static_cast<std::size_t>(v)];
            // With the list {0, 2, 5, 9} and below at 4, the cursor goes from 3 to 2, since 5 is
            // above 4, and stops there, since 2 is not. The candidate is 5.
            int& c = cursor[static_cast<std::size_t>(v)];
            while (c > 0 && list[static_cast<std::size_t>(c - 1)] > below) --c;
            const int candidate = list[static_cast<std::size_t>(c)];
            if (below < candidate && candidate < j) {
                row.emplace_back(i, candidate);
                j = candidate;
            }
            if (previousAt < previous.size() && previous[previousAt].first == i) {
                below = previous[previousAt].second;
                ++previousAt;
            }
        }
        if (row.empty()) break;
        startColumn = row.front().first;
        kept += row.size();
        levels.push_back(std::move(row));
    }
    std::vector<int> reversed;
    int limit = n + 1;
    // The first limit lets every column through; after that an entry must lie left of the one just
    // taken. Columns count from 1, so one is taken off to give an index into a.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        auto entry =
            std::find_if(level->rbegin(), level->rend(), [&](const auto& e) { return e.first < limit; });
        if (entry == level->rend()) break;
        limit = entry->first;
        reversed.push_back(entry->first - 1);
    }
    return {std::vector<int>(reversed.rbegin(), reversed.rend()), kept};
}

// A script's paragraphs as the comparison sees them: a few texts that recur (cues, blank lines,
// transitions) among texts of their own; the other script has a share of them changed, some
// removed and some added (new texts, or one of the recurring ones).
std::pair<std::vector<std::string>, std::vector<std::string>> ScriptLikePair(std::mt19937& random, int length,
                                                                             int changedPercent) {
    static const std::vector<std::string> recurring{"TOM", "ANNA", "", "CUT TO:", "(beat)", "MARCUS"};
    std::vector<std::string> a;
    for (int i = 0; i < length; ++i)
        a.push_back(random() % 2 ? recurring[random() % recurring.size()] : "line " + std::to_string(i));
    std::vector<std::string> b;
    int added = 0;
    for (const std::string& text : a) {
        // The roll is 0 to 99, so 0 percent changes nothing and 100 percent puts every paragraph
        // through the switch. Even then B shares texts with A, because one of the four cases keeps
        // the paragraph and adds another after it.
        const int roll = static_cast<int>(random() % 100);
        if (roll < changedPercent) {
            switch (random() % 4) {
                case 0:
                    break;  // removed
                case 1:
                    b.push_back(recurring[random() % recurring.size()]);
                    break;
                case 2:
                    b.push_back(text);
                    b.push_back("added " + std::to_string(added++));
                    break;
                default:
                    b.push_back("Changed " + text);
                    break;
            }
        } else {
            b.push_back(text);
        }
    }
    return {a, b};
}

// Gives each element the range of its own index, so that a chosen element can be traced back to
// its paragraph even when the same text occurs many times.
KVSequence SequenceOf(const std::vector<std::string>& texts) {
    KVSequence sequence;
    for (std::size_t i = 0; i < texts.size(); ++i)
        sequence.push_back({texts[i], {static_cast<int>(i), static_cast<int>(i) + 1}});
    return sequence;
}

// The search the comparison runs, column by column, keeps the level-by-level search's table and
// reads out the same elements of A (so the marked-up script is the same), on scripts of a few
// thousand paragraphs, nearly equal, a third changed, or wholly different.
TEST(KVFindCommonTest, ChoosesTheElementsAndKeepsTheEntriesOfTheLevelByLevelSearch) {
    std::mt19937 random(9001);
    for (int changedPercent : {0, 1, 5, 30, 100}) {
        for (int round = 0; round < 8; ++round) {
            const auto [a, b] =
                ScriptLikePair(random, 500 + static_cast<int>(random() % 2500), changedPercent);
            const auto [expected, expectedEntries] = LevelByLevelFindCommon(a, b);
            std::size_t entries = 0;
            const KVSequence common = KVCompareDocument::FindCommon(SequenceOf(a), SequenceOf(b), &entries);
            std::vector<int> chosen;
            for (const KVSequenceElement& element : common) chosen.push_back(element.range.start);
            // Compares places in A and not texts: with cues such as "TOM" recurring, a different
            // choice could read the same and still mark other paragraphs.
            ASSERT_EQ(expected, chosen) << changedPercent << "% round " << round;
            ASSERT_EQ(expectedEntries, entries) << changedPercent << "% round " << round;
        }
    }
}

class KVCompareDocumentTest : public ICFixture {
protected:
    // The marks of the result: per run of equal colour and strikeout, its text and a letter (k
    // black, r red and struck out, b blue).
    static std::string Marks(KVSPText& text) {
        std::string marks;
        char last = 0;
        const int length = text.GetTextLength();
        for (int i = 0; i < length; ++i) {
            const KVFontDesc desc = text.GetFontDesc(KVRangeSpec(i, i + 1));
            // Stays for any other mix of colour and strikeout, so an unexpected format shows up in
            // the compared string.
            char mark = '?';
            const bool struck = (desc.GetStyle() & 0x800) != 0;
            if (desc.GetTextColor() == KVColor(0xFFFF, 0, 0) && struck)
                mark = 'r';
            else if (desc.GetTextColor() == KVColor(0, 0, 0xFFFF) && !struck)
                mark = 'b';
            else if (desc.GetTextColor() == KVColor(0, 0, 0) && !struck)
                mark = 'k';
            if (mark != last) marks += std::string(marks.empty() ? "" : "]") + mark + "[";
            last = mark;
            const char16_t c = text.GetCharacterAt(i);
            marks += c == u'\r' ? '|' : static_cast<char>(c);
        }
        if (!marks.empty()) marks += "]";
        return marks;
    }
    // Fills the fixture's script with the first text and makes new scripts for the other two on
    // each call. mOther and mResult stay behind for the caller to look at, until the next call
    // replaces them.
    std::string Compared(const std::vector<SCParagraph>& first, const std::vector<SCParagraph>& second,
                         KVCompareDocument::Pasting pasting = KVCompareDocument::Pasting::kJoined,
                         int partLength = KVCompareDocument::kPartLength) {
        ScriptTesting::FillParagraphs(*mScript, first);
        mOther = MakeScript();
        ScriptTesting::FillParagraphs(*mOther, second);
        mResult = MakeScript();
        KVCompareDocument compare(mText, mOther->GetText(), mResult->GetText(), {}, pasting, partLength);
        EXPECT_TRUE(compare.Compare());
        return Marks(*mResult->GetText());
    }
    // Members would otherwise live until the fixture is destroyed, which comes after TearDown, so
    // both scripts are released before the base class takes its own things down.
    void TearDown() override {
        mResult.reset();
        mOther.reset();
        ICFixture::TearDown();
    }
    std::unique_ptr<KVScript> mOther;
    std::unique_ptr<KVScript> mResult;
};

TEST_F(KVCompareDocumentTest, PassagesAreMarkedByTheScriptsTheyAreIn) {
    const std::vector<SCParagraph> base{{"INT. HOUSE - DAY", kSceneHeading},
                                        {"Anna waits here.", kAction},
                                        {"ANNA", kCharacter},
                                        {"Hello.", kDialogue}};
    struct Case {
        const char* name;
        std::vector<SCParagraph> second;
        std::string marks;
    };
    // Where a passage differs, the removed text comes before the added text, and a word is marked
    // together with the space after it. An added or removed paragraph takes its return along. With
    // nothing in common, the first script also ends in a red return, which keeps "Zed" in a
    // paragraph of its own.
    const std::vector<Case> cases{
        {"identical", base, "k[INT. HOUSE - DAY|Anna waits here.|ANNA|Hello.]"},
        {"a changed word",
         {base[0], {"Anna sleeps here.", kAction}, base[2], base[3]},
         "k[INT. HOUSE - DAY|Anna ]r[waits ]b[sleeps ]k[here.|ANNA|Hello.]"},
        {"an added paragraph",
         {base[0], base[1], {"She sits.", kAction}, base[2], base[3]},
         "k[INT. HOUSE - DAY|Anna waits here.|]b[She sits.|]k[ANNA|Hello.]"},
        {"a removed paragraph",
         {base[0], base[2], base[3]},
         "k[INT. HOUSE - DAY|]r[Anna waits here.|]k[ANNA|Hello.]"},
        {"nothing in common", {{"Zed", kAction}}, "r[INT. HOUSE - DAY|Anna waits here.|ANNA|Hello.|]b[Zed]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.marks, Compared(base, c.second));
    }
}

TEST_F(KVCompareDocumentTest, TheResultKeepsTheElementsAndACancelStopsIt) {
    const std::vector<SCParagraph> base{{"INT. HOUSE - DAY", kSceneHeading},
                                        {"ANNA", kCharacter},
                                        {"Hello.", kDialogue},
                                        {"CUT TO:", kTransition}};
    Compared(base, {base[0], base[1], {"Goodbye.", kDialogue}, base[3]});
    // The old and the new line of dialogue end up in one paragraph that keeps its element, since
    // only the words differ and not the return.
    EXPECT_EQ((std::vector<SCParagraph>{base[0], base[1], {"Hello.Goodbye.", kDialogue}, base[3]}),
              ScriptTesting::ParagraphsOf(*mResult));
    for (int asked : {0, 1, 2}) {
        SCOPED_TRACE(asked);
        int count = 0;
        // Answers false asked times and true from then on, so the comparison is stopped at its
        // first, second and third question. It must report false each time and leave the first
        // script as it was.
        KVCompareDocument compare(mText, mOther->GetText(), mResult->GetText(),
                                  [&] { return count++ >= asked; });
        EXPECT_FALSE(compare.Compare());
        EXPECT_EQ(base, ScriptTesting::ParagraphsOf(*mScript));
    }
}

// The passages are built apart and go into the target in one paste: the result equals putting
// each element in on its own, in text, marks and elements, over seeded random pairs of scripts.
TEST_F(KVCompareDocumentTest, JoinedPastesGiveTheResultOfPastingEachElementOnItsOwn) {
    const std::vector<KVElementTypeID> types{kSceneHeading, kAction, kCharacter, kDialogue, kTransition};
    const std::vector<std::string> words{"rain", "door ", "ANNA", "waits", "the", "cup.", "NIGHT"};
    std::mt19937 random(20270102);
    auto paragraph = [&] {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int w = 0; w < count; ++w) text += (w ? " " : "") + words[random() % words.size()];
        return SCParagraph{text, types[random() % types.size()]};
    };
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::vector<SCParagraph> first;
        const int length = 1 + static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i) first.push_back(paragraph());
        std::vector<SCParagraph> second = first;
        // Makes none to three edits. The last paragraph left is not erased, so second is not empty
        // and the remainder by its size stays defined.
        for (int edit = static_cast<int>(random() % 4); edit > 0; --edit) {
            const std::size_t at = random() % second.size();
            switch (random() % 3) {
                case 0:
                    second[at] = paragraph();
                    break;
                case 1:
                    second.insert(second.begin() + static_cast<long>(at), paragraph());
                    break;
                default:
                    if (second.size() > 1) second.erase(second.begin() + static_cast<long>(at));
            }
        }
        const std::string each = Compared(first, second, KVCompareDocument::Pasting::kEach);
        // Copied out now, because the next call of Compared replaces mResult.
        const std::vector<SCParagraph> eachParagraphs = ScriptTesting::ParagraphsOf(*mResult);
        EXPECT_EQ(each, Compared(first, second, KVCompareDocument::Pasting::kJoined));
        EXPECT_EQ(eachParagraphs, ScriptTesting::ParagraphsOf(*mResult));
    }
}

// The same on longer scripts with a third of their paragraphs changed, added or removed: the
// joined result is put together from many passages, in parts (short ones here, so that there
// are many) joined before it goes in.
TEST_F(KVCompareDocumentTest, JoinedPastesOfManyPassagesGiveTheResultOfPastingEachOnItsOwn) {
    const std::vector<KVElementTypeID> types{kSceneHeading, kAction, kCharacter, kDialogue, kTransition};
    const std::vector<std::string> words{"rain", "door ", "ANNA", "waits", "the", "cup.", "NIGHT", "é"};
    std::mt19937 random(20270103);
    auto paragraph = [&] {
        std::string text;
        const int count = 1 + static_cast<int>(random() % 6);
        for (int w = 0; w < count; ++w) text += (w ? " " : "") + words[random() % words.size()];
        return SCParagraph{text, types[random() % types.size()]};
    };
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        std::vector<SCParagraph> first;
        const int length = 30 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) first.push_back(paragraph());
        std::vector<SCParagraph> second;
        for (const SCParagraph& kept : first) {
            // Of nine equal outcomes, one replaces the paragraph, one adds another after it and
            // one drops it; the other six keep it.
            switch (random() % 9) {
                case 0:
                    second.push_back(paragraph());
                    break;
                case 1:
                    second.push_back(kept);
                    second.push_back(paragraph());
                    break;
                case 2:
                    break;
                default:
                    second.push_back(kept);
            }
        }
        const std::string each = Compared(first, second, KVCompareDocument::Pasting::kEach);
        const std::vector<SCParagraph> eachParagraphs = ScriptTesting::ParagraphsOf(*mResult);
        // The part length may change how the work is divided but not the result, so each length is
        // held against the same reference.
        for (int partLength : {1, 7, 60, KVCompareDocument::kPartLength}) {
            SCOPED_TRACE(partLength);
            EXPECT_EQ(each, Compared(first, second, KVCompareDocument::Pasting::kJoined, partLength));
            EXPECT_EQ(eachParagraphs, ScriptTesting::ParagraphsOf(*mResult));
        }
    }
}

// A script compared with itself comes out with its own paragraph formats and elements, and its
// own character formats but for the colours.
TEST_F(KVCompareDocumentTest, AScriptComparedWithItselfKeepsItsFormats) {
    const std::vector<SCParagraph> base{
        {"INT. HOUSE - DAY", kSceneHeading}, {"Anna waits. ", kAction},   {"ANNA", kCharacter},
        {"(softly)", kParenthetical},        {"Hello there.", kDialogue}, {"CUT TO:", kTransition}};
    EXPECT_EQ("k[INT. HOUSE - DAY|Anna waits. |ANNA|(softly)|Hello there.|CUT TO:]", Compared(base, base));
    KVSPText& result = *mResult->GetText();
    // The loop reads both texts at the same offsets, so it must not run when the lengths differ.
    ASSERT_EQ(mText->GetTextLength(), result.GetTextLength());
    for (int i = 0; i < result.GetTextLength(); ++i) {
        SCOPED_TRACE(i);
        const KVParagraphDesc source = mText->GetParagraphDesc(KVRangeSpec(i, i + 1));
        const KVParagraphDesc compared = result.GetParagraphDesc(KVRangeSpec(i, i + 1));
        EXPECT_EQ(source.GetStyleSheetID().GetParagraphStyleID(),
                  compared.GetStyleSheetID().GetParagraphStyleID());
        EXPECT_EQ(
            (std::vector<int>{source.GetLeftIndent(), source.GetRightIndent(), source.GetFirstIndent(),
                              source.GetSpaceBefore(), source.GetSpacing(), source.GetLeading(),
                              source.GetAlignment(), source.GetNewPage()}),
            (std::vector<int>{compared.GetLeftIndent(), compared.GetRightIndent(), compared.GetFirstIndent(),
                              compared.GetSpaceBefore(), compared.GetSpacing(), compared.GetLeading(),
                              compared.GetAlignment(), compared.GetNewPage()}));
        // The expected description is the source's own with the text colour, the background and
        // the custom style set to fixed values. These three may differ from the source; whatever
        // else the comparison operator looks at has to be carried over unchanged.
        KVFontDesc expected = mText->GetFontDesc(KVRangeSpec(i, i + 1));
        expected.SetTextColor(KVColor(0, 0, 0));
        expected.SetBackgroundColor(KVColor(0xFFFF, 0xFFFF, 0xFFFF));
        expected.SetCustomStyle(0);
        EXPECT_TRUE(expected == result.GetFontDesc(KVRangeSpec(i, i + 1)));
    }
}

}  // namespace
