/*
 * Checks how a list of elements is searched by name, display name, shortcut, style sheet and type,
 * and what the getters for the common kinds answer. An element's kind follows from its name, so
 * the tests build lists from names and use shortcuts to tell elements of the same name apart.
 * Searches report a miss with a null pointer or -1, whereas the getters return references and need
 * a fallback: the first element, or the shared null element when the list is empty. The last tests
 * change or replace a list after a getter has been used, so that no outdated position may survive.
 */
#include "script/Elements/KVElementList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/script/support/SCElementStrings.h"

namespace {

using namespace KVElementTypes;

// The defaults, no shortcut and paragraph style 0, serve the tests that care about the name alone.
KVElement Element(const std::string& name, const std::string& shortcut = {}, int paragraphStyle = 0) {
    KVElement element;
    element.SetName(name);
    element.SetShortcut(shortcut);
    element.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(0, paragraphStyle, true));
    return element;
}

// The seven common elements and a Shot, each with its own shortcut and paragraph style.
KVElementList CommonList() {
    const char* const names[] = {"General",       "Scene Heading", "Action",     "Character",
                                 "Parenthetical", "Dialogue",      "Transition", "Shot"};
    std::vector<KVElement> elements;
    // Style counts from 1, so the element at index i has shortcut and style i + 1: Character, at
    // index 3, gets "4" and style 4.
    for (int style = 1; const char* name : names) {
        elements.push_back(Element(name, std::to_string(style), style));
        ++style;
    }
    return KVElementList(std::move(elements));
}

class KVElementListTest : public ::testing::Test {
protected:
    sctest::LocalizedElementNames mNames;
};

TEST_F(KVElementListTest, ANewListIsEmptyAndFindsNothing) {
    const KVElementList list;
    EXPECT_TRUE(list.GetElements().empty());
    EXPECT_EQ(nullptr, list.FindByName("Action"));
    EXPECT_EQ(nullptr, list.FindByType(kAction));
    EXPECT_EQ(-1, list.IndexOfType(kAction));
}

TEST_F(KVElementListTest, TheGettersAnswerTheFirstElementOfEachCommonKind) {
    const KVElementList list = CommonList();
    EXPECT_EQ("General", list.GetGeneralElement().GetName());
    EXPECT_EQ("Scene Heading", list.GetSceneHeadingElement().GetName());
    EXPECT_EQ("Action", list.GetActionElement().GetName());
    EXPECT_EQ("Character", list.GetCharacterElement().GetName());
    EXPECT_EQ("Parenthetical", list.GetParentheticalElement().GetName());
    EXPECT_EQ("Dialogue", list.GetDialogueElement().GetName());
    EXPECT_EQ("Transition", list.GetTransitionElement().GetName());
    // Compares addresses: the default must be the Action element itself, not an equal one.
    EXPECT_EQ(&list.GetActionElement(), &list.GetDefaultElement());
}

TEST_F(KVElementListTest, LookupsMatchExactlyAndInListOrder) {
    const KVElementList list = CommonList();
    const std::vector<KVElement>& elements = list.GetElements();
    EXPECT_EQ(&elements[2], list.FindByName("Action"));
    EXPECT_EQ(nullptr, list.FindByName("action"));
    // With the localized names of the fixture, Dialogue is displayed as "L-Dialogue" and is no
    // longer found by its plain name, while Shot keeps its name for display.
    EXPECT_EQ(&elements[5], list.FindByDisplayName("L-Dialogue"));
    EXPECT_EQ(nullptr, list.FindByDisplayName("Dialogue"));
    EXPECT_EQ(&elements[7], list.FindByDisplayName("Shot"));
    EXPECT_EQ(&elements[3], list.FindByShortcut("4"));
    // The element at index 4 was given (0, 5, true), yet (3, -5, false) finds it: only the size of
    // the middle number counts, not its sign or the other two values. 42 matches no style in the
    // list.
    EXPECT_EQ(&elements[4], list.FindByStyleSheetID(KVStyleSheetID(3, -5, false)));
    EXPECT_EQ(nullptr, list.FindByStyleSheetID(KVStyleSheetID(0, 42, true)));
    EXPECT_EQ(&elements[7], list.FindByType(kShot));
    EXPECT_EQ(7, list.IndexOfType(kShot));
    EXPECT_EQ(-1, list.IndexOfType(kCastList));
}

TEST_F(KVElementListTest, IndexOfFindsTheElementItselfNotAnEqualCopy) {
    const KVElementList list = CommonList();
    // The copy has the same contents but another address. IndexOf goes by identity, so it must not
    // report 3 for it.
    const KVElement copy = list.GetElements()[3];
    EXPECT_EQ(3, list.IndexOf(list.GetElements()[3]));
    EXPECT_EQ(-1, list.IndexOf(copy));
}

TEST_F(KVElementListTest, OfTwoElementsOfAKindTheFirstIsFound) {
    const KVElementList list({Element("General"), Element("Action", "a"), Element("Action", "b")});
    EXPECT_EQ("a", list.GetActionElement().GetShortcut());
    EXPECT_EQ("a", list.FindByType(kAction)->GetShortcut());
}

TEST_F(KVElementListTest, ALowerCaseActionIsNotTheActionElement) {
    // The lower-case name comes first, so a search ignoring case would stop at index 1 and return
    // an empty shortcut instead of "real".
    const KVElementList list({Element("General"), Element("action"), Element("Action", "real")});
    EXPECT_EQ("real", list.GetActionElement().GetShortcut());
    EXPECT_EQ(kUserDefined, list.GetElements()[1].GetTypeID());
}

// Element sets from files and dialogs may lack a common kind; no getter may index -1.
TEST_F(KVElementListTest, AMissingCommonKindAnswersTheFirstElement) {
    // Only Scene Heading can be found here, at index 1, and answers "h". The other kinds are
    // missing, General included, so they fall back to index 0 and answer "s".
    const KVElementList list({Element("Shot", "s"), Element("Scene Heading", "h")});
    EXPECT_EQ("s", list.GetActionElement().GetShortcut());
    EXPECT_EQ("s", list.GetDefaultElement().GetShortcut());
    EXPECT_EQ("s", list.GetGeneralElement().GetShortcut());
    EXPECT_EQ("s", list.GetDialogueElement().GetShortcut());
    EXPECT_EQ("h", list.GetSceneHeadingElement().GetShortcut());
}

TEST_F(KVElementListTest, AnEmptyListAnswersTheNullElement) {
    // There is no first element to fall back to, so the getters refer to the one shared null
    // element, which is why addresses are compared.
    const KVElementList list;
    EXPECT_EQ(&KVElement::GetNullElement(), &list.GetGeneralElement());
    EXPECT_EQ(&KVElement::GetNullElement(), &list.GetDefaultElement());
    EXPECT_EQ(&KVElement::GetNullElement(), &list.GetTransitionElement());
}

TEST_F(KVElementListTest, AKindMissingAtFirstIsFoundOnceItHasBeenAdded) {
    KVElementList list({Element("Shot")});
    // This call comes before the element is added on purpose: it answers the fallback, and a miss
    // remembered from it must not hide the Dialogue added next.
    ASSERT_EQ("Shot", list.GetDialogueElement().GetName());
    list.GetElements().push_back(Element("Dialogue"));
    EXPECT_EQ("Dialogue", list.GetDialogueElement().GetName());
}

TEST_F(KVElementListTest, AssignmentBringsTheNewListsIndicesAlong) {
    KVElementList list = CommonList();
    ASSERT_EQ("Action", list.GetActionElement().GetName());
    // Action was at index 2 and is now at 0 in a list of one. A position kept from the old list
    // would point past the end.
    list = KVElementList({Element("Action", "x")});
    EXPECT_EQ("x", list.GetActionElement().GetShortcut());
}

}  // namespace
