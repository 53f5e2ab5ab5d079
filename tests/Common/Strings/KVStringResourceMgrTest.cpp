/*
 * Checks the path of a display text from the bytes of a string file to the answer of a lookup. The
 * first part feeds bytes to a list and compares the name and strings it splits them into; the
 * second resolves escapes on their own. The remaining tests load lists into a local manager and
 * ask for texts by list name and index. Escapes stay unresolved in the stored list and are
 * resolved by the lookup. Only the last test touches shared state, the manager override, and it
 * has to put the former one back.
 */
#include "Common/Strings/KVStringResourceMgr.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVStringID.h"
#include "Common/Strings/KVStringResList.h"

namespace {

KVStringResList Parse(const std::string& bytes) {
    KVStringResList list;
    list.AddText(bytes);
    return list;
}

struct ClassificationCase {
    // Also becomes the name of the generated test, so it must be unique and hold only letters and
    // digits.
    const char* label;
    std::string file;
    std::string expectedName;
    std::vector<std::string> expectedStrings;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of the
// type. Without it a failure would show the raw bytes of the struct.
void PrintTo(const ClassificationCase& c, std::ostream* os) {
    *os << c.label;
}

class KVStringResListClassification : public ::testing::TestWithParam<ClassificationCase> {};

TEST_P(KVStringResListClassification, SplitsAndClassifiesLines) {
    const ClassificationCase& c = GetParam();
    // The whole file goes in with one AddText call, so a last line without a line end must be
    // complete when that call returns.
    KVStringResList list = Parse(c.file);
    EXPECT_EQ(c.expectedName, list.GetName());
    EXPECT_EQ(c.expectedStrings, list.GetStrings());
}

// The position of a string is its index, so what counts as a string matters: blank lines, comments
// and name lines take no index, and "second" in the first case is number 1. A marker works only at
// the very start of a line; a blank or a byte order mark before it turns the line into a string.
// One name holds for the whole list, including strings that came before it.
INSTANTIATE_TEST_SUITE_P(
    Lines, KVStringResListClassification,
    ::testing::Values(
        ClassificationCase{"BlankLineTakesNoIndex", "##Core\nfirst\n\nsecond", "Core", {"first", "second"}},
        ClassificationCase{"CrLfAndCrRunsAreOneLineEnd", "##L\r\na\r\n\r\n\rb\r", "L", {"a", "b"}},
        ClassificationCase{"LastLineNeedsNoLineEnd", "##L\nlast", "L", {"last"}},
        ClassificationCase{"NoNameLineGivesEmptyName", "one\ntwo\n", "", {"one", "two"}},
        ClassificationCase{
            "LastNameLineWinsAndCoversEarlierStrings", "##First\na\nb\n##Second\n", "Second", {"a", "b"}},
        ClassificationCase{"OneByteLinesAreStrings", "#\n/\nx\n", "", {"#", "/", "x"}},
        ClassificationCase{"BlankBeforeCommentIsAString", " // not a comment\n", "", {" // not a comment"}},
        ClassificationCase{"ExactCommentMarkerIsAComment", "//\n// text\nkept\n", "", {"kept"}},
        ClassificationCase{"ExactNameMarkerSetsEmptyName", "##Old\n##\nx\n", "", {"x"}},
        ClassificationCase{"NameIsNotTrimmed", "## Spaced \n", " Spaced ", {}},
        ClassificationCase{"BlankOnlyLineIsAString", "   \n", "", {"   "}},
        ClassificationCase{"ByteOrderMarkBeforeNameMakesAString",
                           "\xEF\xBB\xBF##Core\ntext\n",
                           "",
                           {"\xEF\xBB\xBF##Core", "text"}},
        ClassificationCase{"EscapesAreStoredUnresolved", "a\\nb\n", "", {"a\\nb"}},
        ClassificationCase{"EmptyFile", "", "", {}}),
    [](const ::testing::TestParamInfo<ClassificationCase>& info) { return std::string(info.param.label); });

struct UnescapeCase {
    std::string stored;
    std::string expected;
};

// PrintToString quotes the text and shows control characters as escapes, so a real line feed and a
// stored backslash with n look different in a failure message.
void PrintTo(const UnescapeCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(c.stored);
}

class KVStringResourceMgrUnescape : public ::testing::TestWithParam<UnescapeCase> {};

TEST_P(KVStringResourceMgrUnescape, ResolvesEscapes) {
    EXPECT_EQ(GetParam().expected, KVStringResourceMgr::Unescape(GetParam().stored));
}

// The C++ literals double each backslash: "two\\nlines" holds a backslash and an n, and the
// expected text holds a real line feed. Pairs are taken from left to right, so in "\\\\n" the two
// backslashes make one and the n that follows is plain.
INSTANTIATE_TEST_SUITE_P(Escapes, KVStringResourceMgrUnescape,
                         ::testing::Values(UnescapeCase{"two\\nlines", "two\nlines"},
                                           UnescapeCase{"a\\qb", "ab"},  // unknown escape dropped
                                           UnescapeCase{"back\\\\slash", "back\\slash"},
                                           UnescapeCase{"end\\", "end"},  // trailing backslash dropped
                                           UnescapeCase{"\\r\\t", "\r\t"},
                                           UnescapeCase{"\\\\n", "\\n"},  // escaped backslash, then n
                                           UnescapeCase{"plain", "plain"}, UnescapeCase{"", ""}));

TEST(KVStringResourceMgr, LookupResolvesEscapesAndLeavesTheStoredTextAlone) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText("##Core\nzero\nfirst\\nsecond\n");
    EXPECT_EQ("first\nsecond", mgr.GetString(KVStringID(1, "Core")));
    // The lookup works on a copy; the list still holds the backslash and the n.
    EXPECT_EQ("first\\nsecond", mgr.GetList(0).GetStrings()[1]);
}

TEST(KVStringResourceMgr, UnknownListOrIndexGivesEmptyText) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText("##Core\nzero\none\n");
    // A list without a name line has the empty name, so it can not stand in for a list that was
    // asked for by name.
    mgr.LoadStringText("nameless\n");
    EXPECT_EQ("one", mgr.GetString(KVStringID(1, "Core")));
    // Indexes start at 0, so 2 is the first one past the end of a list of two.
    EXPECT_EQ("", mgr.GetString(KVStringID(2, "Core")));
    EXPECT_EQ("", mgr.GetString(KVStringID(-1, "Core")));
    EXPECT_EQ("", mgr.GetString(KVStringID(0, "core")));   // names are case-sensitive
    EXPECT_EQ("", mgr.GetString(KVStringID(0, "Core ")));  // and compared in full
    EXPECT_EQ("", mgr.GetString(KVStringID(0, "Korvel")));
}

TEST(KVStringResourceMgr, LaterListOfTheSameNameAnswersPastTheFirstListsEnd) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText("##Core\na0\na1\na2\na3\na4\n");
    mgr.LoadStringText("##Core\nb0\nb1\nb2\nb3\nb4\nb5\nb6\nb7\nb8\nb9\n");
    EXPECT_EQ("a3", mgr.GetString(KVStringID(3, "Core")));
    // The index is not shifted by the length of the first list: 7 is past its five strings and is
    // looked up unchanged in the second, giving b7 and not b2. Where both lists have the index,
    // the one loaded first answers, as with a3.
    EXPECT_EQ("b7", mgr.GetString(KVStringID(7, "Core")));
    EXPECT_EQ("", mgr.GetString(KVStringID(10, "Core")));
}

TEST(KVStringResourceMgr, EmptyManagerAnswersEmptyText) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    EXPECT_EQ(0u, mgr.GetListCount());
    EXPECT_EQ("", mgr.GetString(KVStringID(0, "Korvel")));
}

TEST(KVStringResourceMgr, OverrideAnswersGetInstanceAndIdentifierLookups) {
    KVStringResourceMgr mgr{KVStringResourceMgr::EmptyTag{}};
    mgr.LoadStringText("##Korvel\nhello\\tworld\n");
    // SetOverride hands back the override that was in place, which is kept for the end of the
    // test.
    KVStringResourceMgr* previous = KVStringResourceMgr::SetOverride(&mgr);
    EXPECT_EQ(&mgr, &KVStringResourceMgr::GetInstance());
    // The identifier's own lookup and the static one both go through the override, and both
    // resolve the tab escape.
    EXPECT_EQ("hello\tworld", KVStringID(0, "Korvel").GetString());
    EXPECT_EQ("hello\tworld", KVStringResourceMgr::GetLocalizedString(KVStringID(0, "Korvel")));
    // Must run before mgr leaves scope, or the override would point to a destroyed manager. The
    // checks above are EXPECT, so a failure does not skip it.
    KVStringResourceMgr::SetOverride(previous);
}

}  // namespace
