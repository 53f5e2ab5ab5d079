// The Linux context menu: a QMenu run at a point of the active window.
#include "platform/UI/KMContextMenuImp.h"

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVContextMenu.h"
#include "Common/UI/KVContextMenuFactory.h"
#include "platform/UI/KMContextMenuFactory.h"

namespace {

// Runs `step` on the open pop-up menu once it is shown (polling, since exec blocks).
void WhenMenuOpens(std::function<void(QMenu&)> step) {
    // The timer lives on the heap because the menu opens only after this function has returned. It
    // disposes of itself once the step is due.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        // There is no active pop-up until exec has shown the menu. The cast passes null through,
        // so an early tick simply waits for the next one.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        // Stopped before the step runs, because a step may process events, and another tick would
        // then run it a second time.
        timer->stop();
        timer->deleteLater();
        step(*menu);
    });
    timer->start();
}

TEST(KMContextMenuTest, TheInstalledFactoryMakesTheQtMenu) {
    KMPlatform::InstallCommands();
    // The reset comes before GetInstance so that a factory left by an earlier test is not the one
    // being checked.
    KVContextMenuFactory::Reset();
    auto imp = KVContextMenuFactory::GetInstance().CreateContextMenuImp();
    EXPECT_NE(nullptr, dynamic_cast<KMContextMenuImp*>(imp.get()));
}

TEST(KMContextMenuTest, ADismissedMenuAnswersTheEmptyItem) {
    KMContextMenuImp imp;
    // Armed before Show, which blocks until the menu has closed.
    WhenMenuOpens([](QMenu& menu) { menu.close(); });
    const KVContextMenuItem chosen = imp.Show(KVContextMenu::MakeItems({"Cut", "Copy"}), {10, 10}, false);
    EXPECT_TRUE(chosen.IsEmpty());
}

TEST(KMContextMenuTest, TheChosenEntryAnswersItsItem) {
    KMContextMenuImp imp;
    WhenMenuOpens([](QMenu& menu) {
        // A freshly opened menu has no current entry: the first Down goes to "Cut", the second to
        // "Copy", and Return triggers it.
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    const KVContextMenuItem chosen =
        imp.Show(KVContextMenu::MakeItems({"Cut", "Copy", "Paste"}, {false, true, false}), {10, 10}, false);
    EXPECT_EQ("Copy", chosen.title);
    // No ids were passed, so this one comes from MakeItems, which gives the second entry -3. The
    // mark comes from the second flag of the list.
    EXPECT_EQ(-3, chosen.commandID);
    EXPECT_TRUE(chosen.marked);
}

TEST(KMContextMenuTest, NearTheBottomOfTheWindowTheMenuOpensAboveThePoint) {
    QMainWindow window;
    auto* content = new QWidget;  // owned by the window
    window.setCentralWidget(content);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    // The menu is placed relative to the active window, so the test means nothing without one.
    // Where the platform does not activate windows it is skipped, not failed.
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window)) GTEST_SKIP() << "no active window on this platform";
    // Five pixels above the lower edge, so a menu taller than that cannot fit below the point.
    const QPoint near(20, content->height() - 5);
    QPoint shownAt;
    int height = 0;
    WhenMenuOpens([&](QMenu& menu) {
        // Position and height are read while the menu is still open; the height is needed to work
        // out where its top should be.
        shownAt = menu.pos();
        height = menu.height();
        menu.close();
    });
    KMContextMenuImp imp;
    imp.Show(KVContextMenu::MakeItems({"Cut", "Copy", "Paste"}), {near.x(), near.y()}, false);
    ASSERT_GT(height, 0);
    // The point is in the content widget's coordinates and the menu's position in those of the
    // screen, hence the mapping. The menu's lower edge rests on the point: with a content height
    // of 300 the point is at 295, and a menu 70 high starts at 225.
    EXPECT_EQ(content->mapToGlobal(near).y() - height, shownAt.y());
}

TEST(KMContextMenuTest, AnEmptyListShowsNothing) {
    KMContextMenuImp imp;
    // No answer is armed, because an empty list must return without opening a menu; an open one
    // would block here.
    EXPECT_TRUE(imp.Show({}, {0, 0}, false).IsEmpty());
}

TEST(KMContextMenuTest, FillMenuMakesSubmenusChecksAndDisabledEntries) {
    // The last two arguments are the enabled state and the mark, as the checks on "Delete" show.
    // An id of 0 does not make this entry a separator, because it has subitems.
    auto parent = std::make_shared<KVContextMenuItem>("Insert", 0, true, false);
    parent->subItems = KVContextMenu::MakeItems({"Scene", "Note"});
    auto disabled = std::make_shared<KVContextMenuItem>("Delete", 9, false, true);
    QMenu menu;
    // The null entry is skipped, so three pointers give two actions.
    KMContextMenuImp::FillMenu(menu, {parent, disabled, nullptr});
    ASSERT_EQ(2, menu.actions().size());
    QMenu* sub = menu.actions()[0]->menu();
    ASSERT_NE(nullptr, sub);
    EXPECT_EQ(2, sub->actions().size());
    EXPECT_EQ("Note", sub->actions()[1]->text().toStdString());
    QAction* del = menu.actions()[1];
    EXPECT_FALSE(del->isEnabled());
    EXPECT_TRUE(del->isChecked());
}

// One placement: the y asked for, the heights of the menu and of the window's content, and the y
// where the menu should start.
struct PlaceCase {
    int y;
    int menuHeight;
    int contentHeight;
    int expectedY;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case with it, in place
// of the raw bytes of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << "y " << c.y << ", menu " << c.menuHeight << ", content " << c.contentHeight;
}

class KMContextMenuPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

// The menu moves only when y plus its height goes past the content height. 350 + 50 = 400 just
// fits and stays, 351 + 50 = 401 does not and moves to 301, and 390 with a height of 120 moves to
// 270. The x is left alone.
TEST_P(KMContextMenuPlaceTest, MovesUpByItsHeightWhenItWouldLeaveTheWindow) {
    const QPoint at =
        KMContextMenuImp::PlaceMenu({30, GetParam().y}, GetParam().menuHeight, GetParam().contentHeight);
    EXPECT_EQ(30, at.x());
    EXPECT_EQ(GetParam().expectedY, at.y());
}

INSTANTIATE_TEST_SUITE_P(Cases, KMContextMenuPlaceTest,
                         ::testing::Values(PlaceCase{100, 50, 400, 100}, PlaceCase{350, 50, 400, 350},
                                           PlaceCase{351, 50, 400, 301}, PlaceCase{390, 120, 400, 270}),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             // The test name is built from y alone, so a new case needs a y of its
                             // own: GoogleTest requires distinct names within a suite.
                             return std::string("Y").append(std::to_string(info.param.y));
                         });

}  // namespace

namespace {

// Builds an enabled, unmarked item. The kind and value go into extra1 and extra2, where the image
// tests put a colour.
std::shared_ptr<KVContextMenuItem> Entry(const char* title, std::int32_t id, const char* kind = "",
                                         const char* value = "") {
    auto item = std::make_shared<KVContextMenuItem>(title, id, true, false);
    item->extra1 = kind;
    item->extra2 = value;
    return item;
}

// Writes a menu as a list of words with "|" for a separator, so that one comparison covers both
// content and order.
std::vector<std::string> Titles(const QMenu& menu) {
    std::vector<std::string> titles;
    for (QAction* action : menu.actions())
        titles.push_back(action->isSeparator() ? "|" : action->text().toStdString());
    return titles;
}

TEST(KMContextMenuSeparatorTest, EmptyDashOrZeroEntriesAreSeparatorsShownOnlyBetweenItems) {
    QMenu menu;
    // An empty title or a dash makes a separator even with an id, as 5 and 7 show, and "None" does
    // with id 0. The two leading ones and the two trailing ones are dropped, and the three between
    // "Cut" and "Copy" become one.
    KMContextMenuImp::FillMenu(menu, {Entry("None", 0), Entry("-", 0, "seperator"), Entry("Cut", 12),
                                      Entry("", 5), Entry("-", 7), Entry("None", 0), Entry("Copy", 13),
                                      Entry("Paste", 14), Entry("-", 0, "seperator"), Entry("None", 0)});
    EXPECT_EQ((std::vector<std::string>{"Cut", "|", "Copy", "Paste"}), Titles(menu));
}

TEST(KMContextMenuSeparatorTest, OnlySeparatorsShowNothing) {
    KMContextMenuImp imp;
    // The list is not empty, but nothing is left once its separators are dropped, so Show must
    // return without opening a menu.
    EXPECT_TRUE(imp.Show({Entry("-", 0), Entry("None", 0)}, {0, 0}, false).IsEmpty());
}

TEST(KMContextMenuSeparatorTest, ASeparatorBeforeASubmenuStays) {
    // An id of 0 would make a plain entry with this kind of title look like a separator; the
    // subitems are what keep it an entry, and so the separator before it is not a trailing one.
    auto parent = Entry("More", 0);
    parent->subItems = {Entry("Deep", 3)};
    QMenu menu;
    KMContextMenuImp::FillMenu(menu, {Entry("Cut", 12), Entry("-", 0), parent});
    EXPECT_EQ((std::vector<std::string>{"Cut", "|", "More"}), Titles(menu));
}

struct ImageCase {
    const char* label;
    const char* kind;
    const char* value;
    bool hasImage;
};

class KMContextMenuImageTest : public ::testing::TestWithParam<ImageCase> {};

TEST_P(KMContextMenuImageTest, ColourValuesShowTheirPill) {
    const auto item = Entry("Red", 1426, GetParam().kind, GetParam().value);
    EXPECT_EQ(GetParam().hasImage, !KMContextMenuImp::ImageOf(*item).isNull());
}

// The value decides, not the kind: "Red" with no kind has an image, and so does a text that is not
// a valid colour number, while an empty value has none even with the kind "color".
INSTANTIATE_TEST_SUITE_P(Cases, KMContextMenuImageTest,
                         ::testing::Values(ImageCase{"ColourText", "color", "#FFFF7E7E7979", true},
                                           ImageCase{"NoColourText", "color", "#RRRRGGGGBBBB", true},
                                           ImageCase{"ColourName", "", "Red", true},
                                           ImageCase{"NoValue", "color", "", false},
                                           ImageCase{"NoValueNoKind", "", "", false}),
                         [](const ::testing::TestParamInfo<ImageCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(KMContextMenuImageTest, TheFilledItemCarriesThePill) {
    QMenu menu;
    KMContextMenuImp::FillMenu(menu, {Entry("Pink", 1425, "color", "#FFFF8A8AD8D8")});
    ASSERT_EQ(1, menu.actions().size());
    // The pixel compared below, at 12 and 6, is the middle of this 24 by 12 image, away from the
    // edges, where the shape may be blended or clear.
    const QImage pill = menu.actions()[0]->icon().pixmap(24, 12).toImage();
    ASSERT_FALSE(pill.isNull());
    // The text has four hex digits for each channel and the pixel has two: FFFF, 8A8A and D8D8
    // come out as FF, 8A and D8.
    EXPECT_EQ(QColor(0xFF, 0x8A, 0xD8).rgb(), pill.pixelColor(12, 6).rgb());
}

}  // namespace
