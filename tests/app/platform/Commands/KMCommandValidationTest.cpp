// Validation where Qt has no protocol for it: menus just before they show, toolbars on a cheap
// refresh after focus, selection and document changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWidget>

#include <set>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "tests/app/support/APCommandDoubles.h"

namespace {

// A window that answers for commands, with a line edit in it to hold the focus.
class ValidatingWindow : public QWidget, public apptest::RecordingValidator {
public:
    explicit ValidatingWindow(std::set<int> enabled) : apptest::RecordingValidator(std::move(enabled)) {
        auto* layout = new QVBoxLayout(this);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
    }

    QLineEdit* edit;
};

QAction* AddCommand(QWidget& holder, const char* title, int commandID) {
    auto* action = new QAction(QString::fromLatin1(title), &holder);
    action->setData(commandID);
    holder.addAction(action);
    return action;
}

class KMCommandValidationTest : public ::testing::Test {
protected:
    apptest::VetoingApp mApp{{}};
};

// Before, Qt's actions started enabled and nothing asked before a menu showed, so an item that
// no responder enabled could still be chosen.
TEST_F(KMCommandValidationTest, AMenuItemNobodyEnablesStaysDisabledWhenTheMenuShows) {
    apptest::RecordingValidator application({10});
    KMCommandValidation validation;
    validation.SetApplicationValidator(&application);
    QMenu menu;
    QAction* enabled = AddCommand(menu, "Cut", 10);
    QAction* nobodys = AddCommand(menu, "Tag All Characters", 11);
    menu.addSeparator();
    validation.WatchMenu(menu);
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(enabled->isEnabled());
    EXPECT_FALSE(nobodys->isEnabled());
    EXPECT_EQ(2, application.updates);
    menu.close();
}

// Before, the validator's exception unwound through Qt's signal into its event loop.
TEST_F(KMCommandValidationTest, AnItemWhoseValidationThrowsIsDisabledAndTheMenuStillShows) {
    apptest::RecordingValidator application({10, 11});
    application.throwOn = 11;
    KMCommandValidation validation;
    validation.SetApplicationValidator(&application);
    QMenu menu;
    QAction* fine = AddCommand(menu, "Cut", 10);
    QAction* failing = AddCommand(menu, "Copy", 11);
    validation.WatchMenu(menu);
    EXPECT_NO_THROW(menu.popup(QPoint(0, 0)));
    EXPECT_TRUE(fine->isEnabled());
    EXPECT_FALSE(failing->isEnabled());
    menu.close();
}

TEST_F(KMCommandValidationTest, WithNoResponderEveryCommandItemIsDisabled) {
    KMCommandValidation validation;
    QMenu menu;
    QAction* item = AddCommand(menu, "Save", 3);
    QMenu* submenu = menu.addMenu(QStringLiteral("Export"));
    QAction* inner = AddCommand(*submenu, "PDF", 1004);
    validation.WatchMenu(menu);
    menu.popup(QPoint(0, 0));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(menu.actions()[1]->isEnabled());  // the submenu's own entry is no command
    submenu->popup(QPoint(0, 0));
    EXPECT_FALSE(inner->isEnabled());
    submenu->close();
    menu.close();
}

TEST_F(KMCommandValidationTest, TheFocusedWidgetsNearestValidatingAncestorAnswers) {
    apptest::RecordingValidator application({});
    ValidatingWindow window({20});
    KMCommandValidation validation;
    validation.SetApplicationValidator(&application);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.edit->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(window.edit, QApplication::focusWidget());
    EXPECT_EQ(static_cast<KMCommandValidator*>(&window), validation.CurrentValidator());
    QMenu menu;
    QAction* item = AddCommand(menu, "Dual Dialogue", 20);
    validation.WatchMenu(menu);
    menu.popup(QPoint(0, 0));
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(0, application.updates);
    menu.close();
}

TEST_F(KMCommandValidationTest, ToolbarsFollowSelectionAndDocumentChangesInOnePass) {
    apptest::RecordingValidator application({});
    KMCommandValidation validation;
    validation.SetApplicationValidator(&application);
    QToolBar toolbar;
    QAction* bold = AddCommand(toolbar, "Bold", 30);
    validation.WatchToolbar(toolbar);
    EXPECT_FALSE(bold->isEnabled());
    EXPECT_TRUE(application.lastWasToolbarItem);

    application.enabled = {30};
    const int before = validation.GetRefreshCount();
    KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kSelectionChanged);
    KVNotificationCenter::GetInstance().PostNotification(KVDocument::kMarkedDirtyNotification);
    EXPECT_FALSE(bold->isEnabled());  // not before the next turn of the event loop
    QApplication::processEvents();
    EXPECT_TRUE(bold->isEnabled());
    EXPECT_EQ(before + 1, validation.GetRefreshCount());

    application.enabled = {};
    KVNotificationCenter::GetInstance().PostNotification(KMCommandValidation::kActiveDocumentChanged);
    QApplication::processEvents();
    EXPECT_FALSE(bold->isEnabled());
}

TEST_F(KMCommandValidationTest, AFocusChangeRefreshesTheToolbars) {
    ValidatingWindow window({40});
    KMCommandValidation validation;
    QToolBar toolbar;
    QAction* item = AddCommand(toolbar, "Night Mode", 40);
    validation.WatchToolbar(toolbar);
    EXPECT_FALSE(item->isEnabled());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.edit->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(item->isEnabled());
}

// A window with a menu bar whose items have keys, and a line edit to type into.
class KeyedWindow : public QMainWindow {
public:
    KeyedWindow() {
        edit = new QLineEdit(this);
        setCentralWidget(edit);
        QMenu* menu = menuBar()->addMenu(QStringLiteral("Tools"));
        tag = AddCommand(*menu, "Tag", 50);
        tag->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
        other = AddCommand(*menu, "Other", 51);
        other->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
        QObject::connect(tag, &QAction::triggered, [this] { ++tagRuns; });
    }
    QLineEdit* edit;
    QAction* tag;
    QAction* other;
    int tagRuns = 0;
};

// Before, the menu bar's items were validated after every event so that their keys followed the
// state; now a key validates the items it names just before Qt matches it. Each row changes the
// state after the last validation and presses the item's key.
TEST_F(KMCommandValidationTest, AKeyRunsItsItemExactlyWhenTheStateEnablesItNow) {
    apptest::RecordingValidator application({});
    KMCommandValidation validation;
    validation.SetApplicationValidator(&application);
    KeyedWindow window;
    validation.WatchMenuBar(*window.menuBar());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.edit->setFocus();
    QApplication::processEvents();
    struct Row {
        std::set<int> enabled;
        int runs;  // after the key
    };
    // Enabled since the last validation (the item showed disabled): the key runs it. Disabled
    // since (it showed enabled): the key does nothing and goes on to the text.
    for (const Row& row : {Row{{50}, 1}, Row{{}, 1}, Row{{50, 51}, 2}, Row{{51}, 2}}) {
        application.enabled = row.enabled;
        const int validated = validation.GetMenuItemValidationCount();
        QTest::keyClick(window.edit, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(row.runs, window.tagRuns);
        EXPECT_EQ(row.enabled.count(50) != 0, window.tag->isEnabled());
        // Only the item the key names was asked.
        EXPECT_EQ(validated + 1, validation.GetMenuItemValidationCount());
    }
    // Typing asks no item.
    const int validated = validation.GetMenuItemValidationCount();
    QTest::keyClicks(window.edit, QStringLiteral("kj"));
    EXPECT_EQ(validated, validation.GetMenuItemValidationCount());
    EXPECT_EQ(QStringLiteral("kj"), window.edit->text());
}

}  // namespace
