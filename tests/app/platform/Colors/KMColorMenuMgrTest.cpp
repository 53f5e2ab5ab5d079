// The Linux colour menus: the custom colour panel (a fake one, and QColorDialog answered by a
// timer), the manager's own items and factory, pop-up buttons and rebuilt colour menus.
#include "app/platform/Colors/KMColorMenuMgr.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

#include "app/platform/Colors/KMColorPanel.h"
#include "app/platform/Colors/KMContextMenuItem.h"
#include "platform/Graphics/KMColor.h"
#include "tests/app/support/APContextMenuDoubles.h"

namespace {

// Aqua, Red and kPicked are three different colours, so a failed check shows whether the start,
// the untouched output or the pick came back.
const KVColor kCurrent = KVColor::Aqua;
// Must match no named colour: the given-list test expects it to get the command -1.
const KVColor kPicked(0x2222, 0x4444, 0x6666);

// A panel that answers as told and records where it started.
class FakePanel : public KMColorPanel {
public:
    // Shared by the fixture and the panels its maker builds, so a test can change the answer
    // between runs and read the starts without holding a panel.
    struct Script {
        bool confirm = false;
        KVColor picked;
        std::vector<KVColor> starts;
    };
    explicit FakePanel(std::shared_ptr<Script> script) : mScript(std::move(script)) {}
    bool Run(const KVColor& current, KVColor& chosen) override {
        // Recorded before the answer is looked at, so a cancelled run counts as a start too.
        mScript->starts.push_back(current);
        // A cancel must leave chosen unwritten; callers compare it with the value they put in.
        if (!mScript->confirm) return false;
        chosen = mScript->picked;
        return true;
    }

private:
    std::shared_ptr<Script> mScript;
};

class KMColorMenuMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker holds its own reference to the script and not the fixture, so it stays valid
        // whatever the fixture's lifetime.
        KMColorPanel::SetMaker([script = mScript] { return std::make_unique<FakePanel>(script); });
    }
    // The maker is shared by the whole process. Left in place, the fake would answer later tests
    // that want the real dialog.
    void TearDown() override { KMColorPanel::SetMaker({}); }

    std::shared_ptr<FakePanel::Script> mScript = std::make_shared<FakePanel::Script>();
};

TEST_F(KMColorMenuMgrTest, AConfirmedPanelGivesItsColourAndACancelledOneChangesNothing) {
    KMColorMenuMgr manager;
    KVColor chosen = KVColor::Red;
    EXPECT_FALSE(manager.ChooseCustomColor(kCurrent, chosen));
    EXPECT_EQ(KVColor::Red, chosen);
    mScript->confirm = true;
    mScript->picked = kPicked;
    EXPECT_TRUE(manager.ChooseCustomColor(kCurrent, chosen));
    EXPECT_EQ(kPicked, chosen);
    // Two entries, one from the cancelled run and one from the confirmed run, both starting at the
    // current colour and not at the Red held in chosen.
    EXPECT_EQ((std::vector<KVColor>{kCurrent, kCurrent}), mScript->starts);
}

TEST_F(KMColorMenuMgrTest, WithoutAPanelNothingIsChosen) {
    // A maker that returns null differs from an empty maker: the first means no panel at all, the
    // second brings back the QColorDialog one.
    KMColorPanel::SetMaker([] { return std::unique_ptr<KMColorPanel>(); });
    KVColor chosen = KVColor::Red;
    EXPECT_FALSE(KMColorMenuMgr::RunCustomColorPanel(kCurrent, chosen));
    EXPECT_EQ(KVColor::Red, chosen);
}

TEST_F(KMColorMenuMgrTest, CustomInTheContextMenuRunsThePanel) {
    apptest::ContextMenuRecorder menus;
    menus.answer = KVColorMenuMgr::kCustomColorCommand;
    KMColorMenuMgr manager;
    // A cancelled panel hands back the current colour, not Unset, so a caller can store the result
    // unconditionally.
    EXPECT_EQ(kCurrent, manager.RunColorContextMenu({0, 0}, kCurrent)) << "cancelled";
    mScript->confirm = true;
    mScript->picked = kPicked;
    EXPECT_EQ(kPicked, manager.RunColorContextMenu({0, 0}, kCurrent));
    // Shows that the panel ran both times; otherwise the first kCurrent could have come from a
    // menu that never reached it.
    EXPECT_EQ(2u, mScript->starts.size());
}

TEST(KMColorMenuMgrItemsTest, MenuItemsNameTheirColourAsTheirImage) {
    KMColorMenuMgr manager;
    // The command alone decides the image name: 1426 is Red's command, so extra2 is "Red" although
    // the title says "Highlight". Command 7 belongs to no colour and gives an empty name.
    const auto item = manager.MakeMenuItem("Highlight", 1426, true);
    EXPECT_EQ("Highlight", item->title);
    EXPECT_EQ(1426, item->commandID);
    EXPECT_TRUE(item->enabled);
    EXPECT_TRUE(item->marked);
    EXPECT_TRUE(item->extra1.empty());
    EXPECT_EQ("Red", item->extra2);
    EXPECT_EQ("", manager.MakeMenuItem("Other", 7, false)->extra2);
    EXPECT_FALSE(manager.MakeMenuItem("Other", 7, false)->marked);
}

TEST(KMColorMenuMgrItemsTest, TheInstalledFactoryMakesTheLinuxManager) {
    KMColorMenuMgrFactory::Install();
    KVColorMenuMgrFactory::Reset();
    const auto manager = KVColorMenuMgrFactory::GetInstance().CreateColorMenuMgr();
    // The cast checks the concrete type behind the base pointer, and it also fails for a null
    // manager, since casting null gives null.
    EXPECT_NE(nullptr, dynamic_cast<KMColorMenuMgr*>(manager.get()));
    KVColorMenuMgrFactory::Reset();
}

// ---- QColorDialog ----------------------------------------------------------------------------

// Answers the next modal colour dialog once it is up.
void AnswerColorDialog(std::function<void(QColorDialog&)> answer) {
    // On the heap and without a parent, because this function returns before the dialog opens.
    // Callers must run the dialog next, in the same scope, as their answers capture locals by
    // reference.
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        // While no dialog is up, 499 ticks return here and the 500th goes on, so at 10 ms a tick
        // the wait ends after about five seconds.
        if (!dialog && ++*tries < 500) return;
        // Stopped before the answer runs, so one call gives at most one answer.
        timer->stop();
        // The timer is still emitting its signal here, so it can't be deleted on the spot.
        timer->deleteLater();
        if (dialog) answer(*dialog);
    });
    timer->start(10);
}

TEST(KMColorDialogPanelTest, TheDialogStartsAtTheColourAndAnOKGivesTheRGBOfThePick) {
    QColor started;
    // Picked in HSV so that it doesn't fit 8-bit RGB exactly: red is 180 * (1 - 120/255), about
    // 95.3. A direct conversion could keep the fraction that the dialog drops.
    const QColor hsv = QColor::fromHsv(200, 120, 180);
    // Has to be scheduled before Run, which blocks in the dialog's own event loop; the timer fires
    // inside that loop.
    AnswerColorDialog([&](QColorDialog& dialog) {
        started = dialog.currentColor();
        dialog.setCurrentColor(hsv);
        dialog.accept();
    });
    KMColorDialogPanel panel;
    KVColor chosen = KVColor::Red;
    ASSERT_TRUE(panel.Run(kCurrent, chosen));
    // Compared through rgb() because QColor's equality also looks at the colour spec and the
    // 16-bit components.
    EXPECT_EQ(KMColor::ToQColor(kCurrent).rgb(), started.rgb());
    // The dialog works in 8-bit RGB.
    EXPECT_EQ(KMColor::FromQColor(QColor(hsv.rgb())), chosen);
    // If the conversion gave Unset on both sides, the check above would still hold; this one would
    // not.
    EXPECT_NE(KVColor::Unset, chosen);
}

struct DismissCase {
    const char* label;
    std::function<void(QColorDialog&)> dismiss;
};

class KMColorDialogPanelDismissTest : public ::testing::TestWithParam<DismissCase> {};

TEST_P(KMColorDialogPanelDismissTest, LeavesTheColour) {
    AnswerColorDialog([&](QColorDialog& dialog) {
        // Moves the dialog off its starting colour first, so a panel that read the colour without
        // looking at the result would be caught.
        dialog.setCurrentColor(Qt::green);
        GetParam().dismiss(dialog);
    });
    // Selects the QColorDialog panel, which is what the timer waits for.
    KMColorPanel::SetMaker({});
    KVColor chosen = KVColor::Red;
    EXPECT_FALSE(KMColorMenuMgr::RunCustomColorPanel(kCurrent, chosen));
    EXPECT_EQ(KVColor::Red, chosen);
}

INSTANTIATE_TEST_SUITE_P(Cases, KMColorDialogPanelDismissTest,
                         ::testing::Values(DismissCase{"Cancel", [](QColorDialog& d) { d.reject(); }},
                                           DismissCase{"Close", [](QColorDialog& d) { d.close(); }}),
                         [](const ::testing::TestParamInfo<DismissCase>& info) {
                             // Becomes part of the test name, so a label may hold only letters,
                             // digits and underscores and must be unique.
                             return std::string(info.param.label);
                         });

// ---- Pop-up buttons --------------------------------------------------------------------------

TEST(KMColorPopUpTest, TheButtonListsTheColoursThenCustomEachWithItsCommand) {
    QComboBox button;
    // Filling must clear the button first: 13 colours and Custom make 14, and a surviving entry
    // would make 15.
    button.addItem("stale");
    KMColorMenuMgr::FillPopUpButton(button);
    ASSERT_EQ(14, button.count());
    const auto named = KVColorMenuMgr::GetNamedColors();
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(named[i].name, button.itemText(i).toStdString());
        EXPECT_EQ(named[i].commandID, button.itemData(i).toInt());
        EXPECT_FALSE(button.itemIcon(i).isNull());
        EXPECT_EQ(named[i].color, KMColorMenuMgr::ColorOfEntry(button, i));
    }
    EXPECT_EQ("Custom...", button.itemText(13).toStdString());
    EXPECT_EQ(1442, button.itemData(13).toInt());
    EXPECT_FALSE(button.itemIcon(13).isNull());
    // Custom has no colour of its own, and an index past either end gives the same Unset instead
    // of failing.
    EXPECT_EQ(KVColor::Unset, KMColorMenuMgr::ColorOfEntry(button, 13));
    EXPECT_EQ(KVColor::Unset, KMColorMenuMgr::ColorOfEntry(button, 14));
    EXPECT_EQ(KVColor::Unset, KMColorMenuMgr::ColorOfEntry(button, -1));
}

TEST(KMColorPopUpTest, AGivenListKeepsColoursOutsideTheTable) {
    const KVColorMenuMgr::ColorList list{KVColor::Red, kPicked};
    QComboBox button;
    KMColorMenuMgr::FillPopUpButton(button, &list);
    ASSERT_EQ(3, button.count());
    EXPECT_EQ("Red", button.itemText(0).toStdString());
    EXPECT_EQ(1426, button.itemData(0).toInt());
    // A colour outside the table has no command, so -1 stands in the data. The colour itself is
    // still found through ColorOfEntry, which the next check relies on.
    EXPECT_EQ(-1, button.itemData(1).toInt());
    EXPECT_EQ(kPicked, KMColorMenuMgr::ColorOfEntry(button, 1));
    EXPECT_EQ("Custom...", button.itemText(2).toStdString());
}

// ---- Rebuilt colour menus --------------------------------------------------------------------

class KMColorMenuRebuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFirst = mMenu.addAction("Pink");
        mFirst->setData(5010);
        // Set only so that the rebuild test can show that the new items don't take it over.
        mFirst->setShortcut(QKeySequence("Ctrl+K"));
        mLast = mMenu.addAction("Other...");
        mLast->setData(5011);
        // Connected to the original action, so an entry here proves that a rebuilt item passed its
        // trigger on to it.
        QObject::connect(mFirst, &QAction::triggered,
                         [this] { mFirstSends.push_back(mFirst->data().toInt()); });
        QObject::connect(mLast, &QAction::triggered, [this] { mLastSends.push_back(mLast->data().toInt()); });
    }

    // Searches the menu's present items only, so it returns null for a title that a rebuild has
    // removed.
    QAction* ItemTitled(const QString& title) {
        for (QAction* action : mMenu.actions())
            if (action->text() == title) return action;
        return nullptr;
    }

    QMenu mMenu;
    // Both originals must outlive a rebuild, although they leave the menu: the tests read them and
    // count their triggers afterwards.
    QAction* mFirst = nullptr;
    QAction* mLast = nullptr;
    std::vector<int> mFirstSends;
    std::vector<int> mLastSends;
};

TEST_F(KMColorMenuRebuildTest, ColourItemsSendTheFirstItemsActionAndCustomTheLastOnes) {
    KMColorMenuMgr::RebuildColorMenu(mMenu);
    const QList<QAction*> items = mMenu.actions();
    ASSERT_EQ(14, items.size());
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(i < 13 ? 5010 : 5011, items[i]->data().toInt());
        // Commands run from 1424 in menu order, so Orange at index 3 has 1427 and the last colour
        // 1436. Custom doesn't follow on; it has 1442.
        EXPECT_EQ(i < 13 ? 1424 + i : 1442, KMColorMenuMgr::ColorCommandOf(*items[i]));
        EXPECT_TRUE(items[i]->isEnabled());
        EXPECT_TRUE(items[i]->isVisible());
        // A copied Ctrl+K would sit on 13 items at once, and Qt triggers none of them when a
        // shortcut is ambiguous.
        EXPECT_TRUE(items[i]->shortcut().isEmpty());
        EXPECT_FALSE(items[i]->icon().isNull());
    }
    EXPECT_EQ("Custom...", items.back()->text().toStdString());

    ItemTitled("Orange")->trigger();
    EXPECT_EQ(std::vector<int>{5010}, mFirstSends);
    // The handler sees only the original action with its data 5010, so the colour picked has to be
    // asked for separately.
    EXPECT_EQ(1427, KMColorMenuMgr::ChosenColorCommand(*mFirst));
    EXPECT_TRUE(mLastSends.empty());
    ItemTitled("Custom...")->trigger();
    EXPECT_EQ(std::vector<int>{5011}, mLastSends);
    EXPECT_EQ(1442, KMColorMenuMgr::ChosenColorCommand(*mLast));
    // The original is not a colour item, so it has no colour command of its own even after passing
    // one on.
    EXPECT_EQ(-1, KMColorMenuMgr::ColorCommandOf(*mFirst));
}

TEST_F(KMColorMenuRebuildTest, TheMenusOwnSignalCarriesTheChosenItem) {
    KMColorMenuMgr::RebuildColorMenu(mMenu);
    int chosen = 0;
    QObject::connect(&mMenu, &QMenu::triggered,
                     [&](QAction* action) { chosen = KMColorMenuMgr::ColorCommandOf(*action); });
    ItemTitled("Violet")->activate(QAction::Trigger);
    // QAction::trigger reaches the menu's signal only while the menu shows; ask the menu directly.
    emit mMenu.triggered(ItemTitled("Violet"));
    // Violet is at index 10, and 1424 + 10 is 1434.
    EXPECT_EQ(1434, chosen);
}

TEST_F(KMColorMenuRebuildTest, RebuildingAgainKeepsTheOriginalActions) {
    const KVColorMenuMgr::ColorList list{KVColor::Red, KVColor::Blue};
    KMColorMenuMgr::RebuildColorMenu(mMenu);
    // The menu's first and last items are now rebuilt ones, so this call must find the originals
    // behind them rather than chain to items it is about to replace.
    KMColorMenuMgr::RebuildColorMenu(mMenu, &list);
    ASSERT_EQ(3, mMenu.actions().size());
    EXPECT_EQ(nullptr, ItemTitled("Orange"));
    ItemTitled("Blue")->trigger();
    ItemTitled("Custom...")->trigger();
    // Exactly one send for one trigger: connections from the first rebuild must not add a second.
    EXPECT_EQ(std::vector<int>{5010}, mFirstSends);
    EXPECT_EQ(std::vector<int>{5011}, mLastSends);
    // Blue is second in the given list but keeps its command from the full table, 1424 + 9.
    EXPECT_EQ(1433, KMColorMenuMgr::ChosenColorCommand(*mFirst));
}

TEST(KMColorMenuRebuildEdgeTest, AMenuOfOneItemSendsItsActionForEveryItem) {
    QMenu menu;
    // First and last item at once, so it receives the colour items' triggers as well as Custom's.
    QAction* only = menu.addAction("Colour");
    only->setData(77);
    int sends = 0;
    QObject::connect(only, &QAction::triggered, [&] { ++sends; });
    KMColorMenuMgr::RebuildColorMenu(menu);
    ASSERT_EQ(14, menu.actions().size());
    menu.actions()[2]->trigger();
    menu.actions()[13]->trigger();
    EXPECT_EQ(2, sends);
    EXPECT_EQ(77, menu.actions()[13]->data().toInt());
}

TEST(KMColorMenuRebuildEdgeTest, AnEmptyMenuStaysEmpty) {
    QMenu menu;
    // With no item there is no action to send, so not even Custom is added.
    KMColorMenuMgr::RebuildColorMenu(menu);
    EXPECT_TRUE(menu.actions().isEmpty());
}

}  // namespace
