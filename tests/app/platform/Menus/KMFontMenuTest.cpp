// The font menu: filled with the font families on its first opening only, one item per family
// (tag 50001, no shortcut) in the lister's order before the menu's other items, each choice
// reaching the placeholder's receivers titled with its family; with a real script window, the
// items are validated as the menu first shows and a chosen family reaches the text view.
#include "app/platform/Menus/KMFontMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>
#include <vector>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Menus/KMMenuUtilities.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// A bar with a Format menu (-6) whose item 5000 has the font menu: two placeholders, a
// separator and "Show Fonts...".
class KMFontMenuTest : public ::testing::Test {
protected:
    KMFontMenuTest() {
        QMenu* format = mBar.addMenu("Format");
        KMMenuUtilities::SetTag(*format->menuAction(), KMMenuTag::kFormat);
        mFont = format->addMenu("Font");
        KMMenuUtilities::SetTag(*mFont->menuAction(), KMFontMenu::kFontMenuItemTag);
        mPlaceholder = mFont->addAction("Courier Korvel");
        mPlaceholder->setData(KMFontMenu::kFontItemTag);
        mPlaceholder->setShortcut(QKeySequence("Ctrl+T"));
        mPlaceholder->setCheckable(true);
        QObject::connect(mPlaceholder, &QAction::triggered,
                         [this] { chosen.push_back(mPlaceholder->text().toStdString()); });
        mFont->addAction("Courier")->setData(KMFontMenu::kFontItemTag);
        mFont->addSeparator();
        mFont->addAction("Show Fonts...")->setData(1451);
    }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (QAction* item : mFont->actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }
    QAction* Item(const char* title) const {
        for (QAction* item : mFont->actions())
            if (item->text() == QString::fromUtf8(title)) return item;
        return nullptr;
    }

    QMenuBar mBar;
    QMenu* mFont = nullptr;
    QAction* mPlaceholder = nullptr;
    std::vector<std::string> chosen;
};

TEST_F(KMFontMenuTest, TheBarsFontMenuIsTheSubmenuOfItem5000OfTheFormatMenu) {
    EXPECT_EQ(mFont, KMFontMenu::FindFontMenu(mBar));
    QMenuBar other;
    other.addMenu("Format");
    EXPECT_EQ(nullptr, KMFontMenu::FindFontMenu(other));
    EXPECT_FALSE(KMFontMenu::BuildOnFirstShow(other));
}

TEST_F(KMFontMenuTest, TheFamiliesComeInOnTheFirstOpeningOnly) {
    int listed = 0;
    std::vector<std::string> families = {"Zapf", "Arial", "DejaVu Sans"};
    ASSERT_TRUE(KMFontMenu::BuildOnFirstShow(mBar, [&] {
        ++listed;
        return families;
    }));
    EXPECT_FALSE(KMFontMenu::BuildOnFirstShow(*mFont));  // once
    // Nothing is listed before the menu opens.
    EXPECT_EQ(0, listed);
    EXPECT_FALSE(KMFontMenu::IsBuilt(*mFont));
    EXPECT_EQ((std::vector<std::string>{"Courier Korvel", "Courier", "-", "Show Fonts..."}), Titles());
    emit mFont->aboutToShow();
    EXPECT_EQ(1, listed);
    EXPECT_TRUE(KMFontMenu::IsBuilt(*mFont));
    EXPECT_EQ((std::vector<std::string>{"Zapf", "Arial", "DejaVu Sans", "-", "Show Fonts..."}), Titles());
    for (const char* family : {"Zapf", "Arial", "DejaVu Sans"}) {
        const QAction* item = Item(family);
        ASSERT_NE(nullptr, item) << family;
        EXPECT_EQ(KMFontMenu::kFontItemTag, item->data().toInt()) << family;
        EXPECT_TRUE(item->shortcut().isEmpty()) << family;
        EXPECT_TRUE(item->isCheckable()) << family;
    }
    families = {"Later"};
    emit mFont->aboutToShow();
    EXPECT_EQ(1, listed);
    EXPECT_EQ(nullptr, Item("Later"));
}

TEST_F(KMFontMenuTest, ChoosingAFamilyReachesThePlaceholdersReceiversWithItsTitle) {
    KMFontMenu::Rebuild(*mFont, {"Arial", "DejaVu Sans"});
    Item("DejaVu Sans")->trigger();
    Item("Arial")->trigger();
    EXPECT_EQ((std::vector<std::string>{"DejaVu Sans", "Arial"}), chosen);
}

TEST_F(KMFontMenuTest, AMenuWithoutAFontItemIsLeftAlone) {
    QMenu menu;
    menu.addAction("Show Fonts...")->setData(1451);
    KMFontMenu::Rebuild(menu, {"Arial"});
    ASSERT_EQ(1, menu.actions().size());
    EXPECT_EQ(QString("Show Fonts..."), menu.actions().front()->text());
    EXPECT_FALSE(KMFontMenu::IsBuilt(menu));
}

// The script window's own menu bar: its font menu shows the installed families, validated for
// the focused text view, and a chosen one becomes the selection's font.
TEST(KMFontMenuWindowTest, TheScriptWindowsFontMenuListsTheInstalledFamilies) {
    apptest::DocumentEnvironment environment;
    KMCommandValidation validation;
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    for (QMenu* menu : controller.GetMenuBar().findChildren<QMenu*>()) validation.WatchMenu(*menu);
    QMenu* font = KMFontMenu::FindFontMenu(controller.GetMenuBar());
    ASSERT_NE(nullptr, font);
    EXPECT_FALSE(KMFontMenu::IsBuilt(*font));
    const std::vector<std::string> families = KMFontMenu::InstalledFamilies();
    ASSERT_FALSE(families.empty());
    emit font->aboutToShow();
    ASSERT_TRUE(KMFontMenu::IsBuilt(*font));
    std::vector<std::string> listed;
    QAction* courierPrime = nullptr;
    for (QAction* item : font->actions()) {
        if (item->data().toInt() != KMFontMenu::kFontItemTag) continue;
        listed.push_back(item->text().toStdString());
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
        if (item->text() == "Courier Prime") courierPrime = item;
    }
    EXPECT_EQ(families, listed);
    ASSERT_NE(nullptr, courierPrime);
    controller.GetTextView()->GetTextDisplay()->SetSelection(KVRangeSpec(0, 0), false);
    courierPrime->trigger();
    QApplication::processEvents();
    emit font->aboutToShow();
    EXPECT_TRUE(courierPrime->isChecked());
}

}  // namespace
