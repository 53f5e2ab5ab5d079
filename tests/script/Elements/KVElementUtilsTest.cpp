/*
 * Holds the default element set to a fixed table and follows it through lookups and a round trip
 * as a record. DefaultSet builds a new set for each call, and ExpectDefaultSet compares it with
 * the table by position, so the order of the elements counts as much as their formats. The set
 * comes with digit or function key shortcuts, and nothing else may differ between the two. The
 * last test concerns names alone.
 */
#include "script/Elements/KVElementUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Streams/KVStreamObjectVector.h"
#include "script/Elements/KVElementList.h"
#include "tests/script/support/SCElementStrings.h"

namespace {

using namespace KVElementTypes;

// The default set as the screenplay format fixes it: indents in points.
struct Expected {
    const char* name;
    KVElementTypeID type;
    int style;
    // At 72 points to the inch, 108 is 1.5 inches and 540 is 7.5 inches.
    int left;
    int right;
    int spaceBefore;
    int alignment;
    bool newPage;
    const char* returnKey;
    const char* paginateAs;
    // With an empty paginateAs this is the element's own type. Otherwise it is the type named
    // there: a shot paginates as a scene heading.
    KVElementTypeID paginateAsType;
    const char* digitShortcut;
    const char* functionKeyShortcut;
};

// Eleven rows in the order in which the elements are appended. End of Act keeps ":" as its
// shortcut in both key sets.
const Expected kDefaultSet[] = {
    {"General", kGeneral, 0, 108, 540, 0, 0, false, "General", "", kGeneral, "0", "F10"},
    {"Scene Heading", kSceneHeading, 0x8000, 108, 540, 2, 0, false, "Action", "", kSceneHeading, "1", "F1"},
    {"Action", kAction, 0, 108, 540, 1, 0, false, "Action", "", kAction, "2", "F2"},
    {"Character", kCharacter, 0x8000, 252, 522, 1, 0, false, "Dialogue", "", kCharacter, "3", "F3"},
    {"Parenthetical", kParenthetical, 0, 216, 396, 0, 0, false, "Dialogue", "", kParenthetical, "4", "F4"},
    {"Dialogue", kDialogue, 0, 180, 432, 0, 0, false, "Action", "", kDialogue, "5", "F5"},
    {"Transition", kTransition, 0x8000, 396, 511, 1, 0, false, "Scene Heading", "", kTransition, "6", "F6"},
    {"Shot", kShot, 0x8000, 108, 540, 1, 0, false, "Action", "Scene Heading", kSceneHeading, "7", "F7"},
    {"Cast List", kCastList, 0x8000, 108, 540, 0, 0, false, "Action", "Action", kAction, "8", "F8"},
    {"New Act", kNewAct, 0x8005, 108, 540, 1, 1, true, "Scene Heading", "Scene Heading", kSceneHeading, "9",
     "F9"},
    {"End of Act", kEndOfAct, 0x8005, 108, 540, 2, 1, false, "New Act", "Character", kCharacter, ":", ":"},
};

std::vector<KVElement> DefaultSet(KVShortcutKeys keys) {
    std::vector<KVElement> elements;
    KVElementUtils::AddDefaultElements(elements, keys);
    return elements;
}

void ExpectDefaultSet(const std::vector<KVElement>& elements, KVShortcutKeys keys) {
    // Stops before the loop when the counts differ, since the loop indexes the table by the size
    // of the elements.
    ASSERT_EQ(std::size(kDefaultSet), elements.size());
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Expected& e = kDefaultSet[i];
        const KVElement& element = elements[i];
        // Adds the element's name to each failure inside the loop.
        SCOPED_TRACE(e.name);
        EXPECT_EQ(e.name, element.GetName());
        EXPECT_EQ(e.type, element.GetTypeID());
        EXPECT_EQ(KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, e.style, KVColor::Black, KVColor::White),
                  element.GetFontSpec());
        const KVParagraphSpec& paragraph = element.GetParagraphSpec();
        EXPECT_EQ(KVStyleSheetID(), paragraph.GetStyleSheetID());
        EXPECT_EQ(0, paragraph.GetFirstIndent());
        EXPECT_EQ(e.left, paragraph.GetLeftIndent());
        EXPECT_EQ(e.right, paragraph.GetRightIndent());
        EXPECT_EQ(e.spaceBefore, paragraph.GetSpaceBefore());
        EXPECT_EQ(0, paragraph.GetSpacing());
        EXPECT_EQ(0, paragraph.GetLeading());
        EXPECT_EQ(e.alignment, paragraph.GetAlignment());
        EXPECT_EQ(e.newPage, paragraph.GetNewPage());
        EXPECT_EQ(e.returnKey, element.GetReturnKey());
        EXPECT_EQ(e.paginateAs, element.GetPaginateAs());
        EXPECT_EQ(e.paginateAsType, element.GetPaginateAsTypeID());
        // The key set decides only which shortcut column applies; every check above is the same
        // for both.
        const char* shortcut = keys == KVShortcutKeys::kDigits ? e.digitShortcut : e.functionKeyShortcut;
        EXPECT_EQ(shortcut, element.GetShortcut());
    }
}

TEST(KVElementUtilsTest, TheDefaultSetWithDigitShortcuts) {
    ExpectDefaultSet(DefaultSet(KVShortcutKeys::kDigits), KVShortcutKeys::kDigits);
}

TEST(KVElementUtilsTest, TheDefaultSetWithFunctionKeyShortcuts) {
    ExpectDefaultSet(DefaultSet(KVShortcutKeys::kFunctionKeys), KVShortcutKeys::kFunctionKeys);
}

TEST(KVElementUtilsTest, EveryDefaultElementIsReachableByItsOwnShortcut) {
    for (KVShortcutKeys keys : {KVShortcutKeys::kDigits, KVShortcutKeys::kFunctionKeys}) {
        // The list is searched by its own elements' shortcuts and must answer the same object, not
        // merely an equal one. Two elements sharing a shortcut would make one of them unreachable
        // and fail here.
        const KVElementList list(DefaultSet(keys));
        for (const KVElement& element : list.GetElements())
            EXPECT_EQ(&element, list.FindByShortcut(element.GetShortcut())) << element.GetName();
    }
}

TEST(KVElementUtilsTest, TheDefaultSetIsAppendedAndItsCommonKindsAreFound) {
    KVElementList list;
    KVElement mine;
    mine.SetName("Montage");
    list.GetElements().push_back(mine);
    // Appends to what is already there, so the eleven defaults after "Montage" make twelve and
    // each moves up by one: General from 0 to 1, Action from 2 to 3, Transition from 6 to 7. The
    // lookups can't rely on fixed positions.
    KVElementUtils::AddDefaultElements(list.GetElements(), KVShortcutKeys::kDigits);
    ASSERT_EQ(12u, list.GetElements().size());
    EXPECT_EQ("Montage", list.GetElements()[0].GetName());
    EXPECT_EQ(&list.GetElements()[1], &list.GetGeneralElement());
    EXPECT_EQ(&list.GetElements()[3], &list.GetActionElement());
    EXPECT_EQ(&list.GetElements()[7], &list.GetTransitionElement());
}

// Reading a vector moves each element read into place; the stored tab labels must survive that.
TEST(KVElementUtilsTest, TheDefaultSetTravelsAsAnElementVectorAndReadsBackUnchanged) {
    sctest::LocalizedElementNames names;
    std::vector<KVElement> written = DefaultSet(KVShortcutKeys::kFunctionKeys);
    KVStreamObjectVector<KVElement> out(written);
    // Writing also fills in the tab labels of the elements in written, which the comparison at the
    // end needs.
    const kvtest::Bytes record = sctest::RecordOf(out);
    std::vector<KVElement> read;
    KVStreamObjectVector<KVElement> in(read);
    sctest::ReadRecord(record, in);
    EXPECT_EQ(written, read);
    // Labels are compared on their own because element equality ignores them. The loop is bounded
    // by both sizes, since the check above lets the test go on when the vectors differ.
    for (std::size_t i = 0; i < read.size() && i < written.size(); ++i)
        EXPECT_EQ(written[i].GetTabLabel(), read[i].GetTabLabel()) << written[i].GetName();
}

TEST(KVElementUtilsTest, OnlyTheSevenCommonNamesAreStandardWhateverTheirCase) {
    const struct {
        const char* text;
        bool standard;
    } cases[] = {
        {"General", true},       {"scene heading", true},
        {"ACTION", true},        {"Character", true},
        {"parenthetical", true}, {"Dialogue", true},
        {"transition", true},    {"Shot", false},
        {"Cast List", false},    {"Act", false},
        {"New Act", false},      {"End of Act", false},
        {"Action ", false},      {"", false},
    };
    // Names are compared without regard to case but not trimmed, so "ACTION" is standard and
    // "Action " with a trailing space is not. Shot and the act elements are known kinds, yet not
    // standard names.
    for (const auto& c : cases)
        EXPECT_EQ(c.standard, KVElementUtils::IsStandardElementName(c.text)) << c.text;
}

}  // namespace
