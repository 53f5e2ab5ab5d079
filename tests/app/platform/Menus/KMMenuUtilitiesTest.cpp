// The search of menus and menu items by tag: top-level menus by their negative tags only, items
// by the own-item-first rule (a found item with a submenu answers from that submenu alone), then
// depth first through the non-empty submenus.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "app/platform/Menus/KMMenuUtilities.h"

namespace {

class KMMenuUtilitiesTest : public ::testing::Test {
protected:
    KMMenuUtilitiesTest() {
        mFile = AddMenu(mBar, -3, "File");
        Item(*mFile, 1, "New");
        Item(*mFile, 2, "Open...");
        QMenu* recent = Submenu(*mFile, 1001, "Open Recent");
        Item(*recent, 0x52634E54, "a.kvx");

        mFormat = AddMenu(mBar, -6, "Format");
        Item(*mFormat, 402, "Bold (Format)");
        QMenu* elements = Submenu(*mFormat, 52000, "Change Element");
        Item(*elements, 52000, "Scene Heading");
        Item(*elements, 52000, "Action");
        // An item whose submenu lacks its own tag; Edit has an item with that tag.
        QMenu* lacking = Submenu(*mFormat, 7000, "Lacking");
        Item(*lacking, 7001, "Other");
        Submenu(*mFormat, 7100, "Empty");
        QMenu* outer = Submenu(*mFormat, 7200, "Outer");
        QMenu* inner = Submenu(*outer, 7201, "Inner");
        Item(*inner, 9999, "Deep");
        Item(*outer, 7000, "Nested 7000");

        mEdit = AddMenu(mBar, -4, "Edit");
        Item(*mEdit, 402, "Bold (Edit)");
        Item(*mEdit, 7000, "Direct 7000");
    }

    static QMenu* AddMenu(QMenuBar& bar, int tag, const char* title) {
        QMenu* menu = bar.addMenu(QString::fromLatin1(title));
        KMMenuUtilities::SetTag(*menu->menuAction(), tag);
        return menu;
    }
    static QMenu* Submenu(QMenu& menu, int tag, const char* title) {
        QMenu* submenu = menu.addMenu(QString::fromLatin1(title));
        KMMenuUtilities::SetTag(*submenu->menuAction(), tag);
        return submenu;
    }
    static void Item(QMenu& menu, int tag, const char* title) {
        menu.addAction(QString::fromLatin1(title))->setData(tag);
    }
    static std::string TitleOf(const QAction* item) { return item ? item->text().toStdString() : "(none)"; }

    QMenuBar mBar;
    QMenu* mFile;
    QMenu* mFormat;
    QMenu* mEdit;
};

TEST_F(KMMenuUtilitiesTest, OnlyNegativeTagsNameTopLevelMenus) {
    struct Case {
        int tag;
        QMenu* expected;
    };
    for (const Case& c : {Case{-3, mFile}, Case{-6, mFormat}, Case{-4, mEdit}, Case{-99, nullptr},
                          Case{0, nullptr}, Case{1, nullptr}, Case{52000, nullptr}, Case{7000, nullptr}}) {
        EXPECT_EQ(c.expected, KMMenuUtilities::MenuWithTag(mBar, c.tag)) << c.tag;
    }
}

TEST_F(KMMenuUtilitiesTest, ItemsAreFoundByTheOwnItemFirstRule) {
    struct Case {
        int tag;
        std::string expected;
    };
    const std::vector<Case> cases{
        {1, "New"},
        {0x52634E54, "a.kvx"},
        // Nested two submenus deep.
        {9999, "Deep"},
        // The first in menu order wins: Format comes before Edit.
        {402, "Bold (Format)"},
        // Format's item 52000 has a submenu: its first item of the same tag answers.
        {52000, "Scene Heading"},
        // Format's own item 7000 has a submenu without 7000, so Format answers nothing (its
        // nested 7000 is not reached); the walk of the bar goes on to Edit.
        {7000, "Direct 7000"},
        // A top-level menu's own tag: its submenu has no item of that tag.
        {-6, "(none)"},
        {12345, "(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, TitleOf(KMMenuUtilities::MenuItemWithTag(mBar, c.tag))) << c.tag;
}

TEST_F(KMMenuUtilitiesTest, ASearchInOneMenuStaysInIt) {
    EXPECT_EQ("Direct 7000", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(mEdit, 7000)));
    EXPECT_EQ("Bold (Edit)", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(mEdit, 402)));
    EXPECT_EQ("(none)", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(mEdit, 9999)));
    EXPECT_EQ("(none)", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(nullptr, 1)));
    // An item found directly whose submenu lacks the tag ends the search of that menu.
    EXPECT_EQ("(none)", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(mFormat, 7000)));
    EXPECT_EQ("Deep", TitleOf(KMMenuUtilities::MenuItemWithTagInMenu(mFormat, 9999)));
}

TEST_F(KMMenuUtilitiesTest, ATagIsThePropertyElseTheData) {
    QAction plain;
    EXPECT_EQ(0, KMMenuUtilities::TagOf(plain));
    plain.setData(402);
    EXPECT_EQ(402, KMMenuUtilities::TagOf(plain));
    KMMenuUtilities::SetTag(plain, -6);
    EXPECT_EQ(-6, KMMenuUtilities::TagOf(plain));
}

}  // namespace
