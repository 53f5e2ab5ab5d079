// The script window's menus from the keyboard: Alt+letter opens a menu from the text (where it had
// typed the letter), every menu level has its own letters, F10 opens the first menu, the script's
// macro and element keys stay the script's, and a menu opened from the keyboard validates its
// items exactly as one opened by a click. Run under Xvfb (the ctest menu_keys_on_xvfb), where the
// window manager's focus is real, and on the offscreen platform.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Commands/KMCommandFocus.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Commands/KMMenuTags.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptMenuBar.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APShortScene.h"

namespace {

std::string Whole(KVSPText& text) {
    return text.GetText(KVRangeSpec(0, text.GetTextLength()), false, false).ToStdString();
}

// What an item shows.
struct Shown {
    bool enabled;
    bool checked;
    QString title;
    bool operator==(const Shown&) const = default;
};

std::map<std::string, Shown> ShownItems(const QMenu& menu, const std::string& path = {}) {
    std::map<std::string, Shown> shown;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        const std::string here = path + "/" + KMMenuMnemonics::Plain(action->text()).toStdString();
        if (QMenu* submenu = action->menu()) {
            shown.merge(ShownItems(*submenu, here));
            shown[here] = {action->isEnabled(), false, action->text()};
        } else {
            shown[here] = {action->isEnabled(), action->isChecked(), action->text()};
        }
    }
    return shown;
}

class KMMenuKeyboardTest : public ::testing::Test {
protected:
    KMScriptWindowController& Open() {
        KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
        // The application's validation watches the window's menus in the program.
        for (QAction* action : controller.GetMenuBar().actions())
            if (QMenu* menu = action->menu()) mValidation.WatchMenu(*menu);
        return controller;
    }
    static QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }
    // Closes the open menus and takes the menu bar out of its keyboard mode.
    static void CloseMenus() {
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QApplication::processEvents();
        }
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
            QTest::keyClick(bar, Qt::Key_Escape);
            QApplication::processEvents();
        }
        QApplication::processEvents();
    }
    void TearDown() override { CloseMenus(); }
    static QMenu* MenuOf(const KMScriptWindowController& controller, int tag) {
        return KMScriptMenuBar::FindMenu(controller.GetMenuBar(), tag);
    }

    apptest::DocumentEnvironment mEnvironment;
    KMCommandValidation mValidation;
};

void CheckLevel(const QList<QAction*>& actions, const std::string& where) {
    QSet<QChar> letters;
    for (const QAction* action : actions) {
        if (action->isSeparator() || action->text().isEmpty()) continue;
        const QChar letter = KMMenuMnemonics::MarkedLetter(action->text());
        if (letter.isNull()) continue;
        EXPECT_FALSE(letters.contains(letter)) << where << ": " << action->text().toStdString();
        letters.insert(letter);
    }
    for (const QAction* action : actions)
        if (QMenu* submenu = action->menu())
            CheckLevel(submenu->actions(),
                       where + "/" + KMMenuMnemonics::Plain(submenu->title()).toStdString());
}

TEST_F(KMMenuKeyboardTest, EveryMenuAndItemOfALevelHasALetterOfItsOwn) {
    KMScriptWindowController& controller = Open();
    const QMenuBar& bar = controller.GetMenuBar();
    for (const QAction* action : bar.actions())
        EXPECT_FALSE(KMMenuMnemonics::MarkedLetter(action->text()).isNull()) << action->text().toStdString();
    CheckLevel(bar.actions(), "bar");
    // The standard letters of the desktop.
    EXPECT_EQ(QStringLiteral("&File"), MenuOf(controller, KMMenuTag::kFile)->title());
    EXPECT_EQ(QStringLiteral("&Edit"), MenuOf(controller, KMMenuTag::kEdit)->title());
    EXPECT_EQ(QStringLiteral("&View"), MenuOf(controller, KMMenuTag::kView)->title());
    EXPECT_EQ(QStringLiteral("&Help"), MenuOf(controller, KMMenuTag::kHelp)->title());
}

TEST(KMMenuMnemonicsTest, MarkingKeepsTheLetterAndEscapesAmpersands) {
    struct Case {
        const char* plain;
        char letter;
        const char* marked;
    };
    for (const Case& c : {Case{"Show ScriptNotes", 'S', "&Show ScriptNotes"},
                          Case{"Hide ScriptNotes", 'S', "Hide &ScriptNotes"},
                          Case{"Header & Footer", 'F', "Header && &Footer"}, Case{"Zoom", 'Q', "Zoom"},
                          Case{"Lock Added Pages", 'L', "&Lock Added Pages"}}) {
        const QString marked =
            KMMenuMnemonics::Mark(QString::fromLatin1(c.plain), QChar::fromLatin1(c.letter));
        EXPECT_EQ(QString::fromLatin1(c.marked), marked) << c.plain;
        EXPECT_EQ(QString::fromLatin1(c.plain), KMMenuMnemonics::Plain(marked)) << c.plain;
    }
}

// Before, Alt+F typed "f" into the script: the menus had no letters.
TEST_F(KMMenuKeyboardTest, AltAndAMenusLetterOpensItFromTheText) {
    KMScriptWindowController& controller = Open();
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    const std::string before = Whole(text);
    for (const QAction* action : controller.GetMenuBar().actions()) {
        const QChar letter = KMMenuMnemonics::MarkedLetter(action->text());
        ASSERT_FALSE(letter.isNull());
        controller.GetWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
        view.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(&view, letter.toLatin1(), Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(action->menu(), OpenPopup()) << action->text().toStdString();
        CloseMenus();
    }
    EXPECT_EQ(before, Whole(text));
}

TEST_F(KMMenuKeyboardTest, F10OpensTheFirstMenu) {
    KMScriptWindowController& controller = Open();
    QTest::keyClick(controller.GetTextView(), Qt::Key_F10);
    QApplication::processEvents();
    EXPECT_EQ(MenuOf(controller, KMMenuTag::kFile), OpenPopup());
    CloseMenus();
}

// A macro of the writer's on Alt+digit, and one on a menu's own Alt+letter, stay the script's.
TEST_F(KMMenuKeyboardTest, TheScriptsMacroKeysStayTheScripts) {
    KMScriptWindowController& controller = Open();
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    struct Case {
        const char* shortcut;
        Qt::Key key;
        const char* typed;
    };
    for (const Case& c : {Case{"0011", Qt::Key_1, "KNOCK KNOCK"}, Case{"001f", Qt::Key_F, "PHONE RINGS"}}) {
        KVMacroObject mine("MINE", c.typed, "", "");
        mine.SetShortcut(c.shortcut);
        text.GetMacros() = {mine};
        QTest::keyClick(&view, c.key, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(nullptr, OpenPopup()) << c.shortcut;
        EXPECT_NE(std::string::npos, Whole(text).find(c.typed)) << Whole(text);
        CloseMenus();
    }
    // Without the macro the letter is the menu's again.
    text.GetMacros().clear();
    QTest::keyClick(&view, Qt::Key_F, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(MenuOf(controller, KMMenuTag::kFile), OpenPopup());
    CloseMenus();
}

// Before, a menu opened from the keyboard showed Zoom, Change Element and the fonts disabled: the
// menu bar held the focus and the validation asked the window instead of the text.
TEST_F(KMMenuKeyboardTest, AMenuOpenedFromTheKeyboardShowsWhatAClickShows) {
    KMScriptWindowController& controller = Open();
    KMFolioTextView& view = *controller.GetTextView();
    for (int tag : {KMMenuTag::kView, KMMenuTag::kFormat, KMMenuTag::kEdit}) {
        QMenu& menu = *MenuOf(controller, tag);
        SCOPED_TRACE(menu.title().toStdString());
        // By a click: the menu shows with the focus in the text.
        view.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        controller.GetMenuBar().setActiveAction(menu.menuAction());
        QApplication::processEvents();
        ASSERT_EQ(&menu, OpenPopup());
        std::map<std::string, Shown> clicked = ShownItems(menu);
        for (QAction* action : menu.actions())
            if (QMenu* submenu = action->menu()) emit submenu->aboutToShow();
        clicked = ShownItems(menu);
        CloseMenus();

        // From the keyboard: F10, then Right to the menu, the menu bar holding the focus.
        view.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClick(&view, Qt::Key_F10);
        QApplication::processEvents();
        for (int i = 0; i < 12 && OpenPopup() && OpenPopup() != &menu; ++i) {
            QTest::keyClick(OpenPopup(), Qt::Key_Right);
            QApplication::processEvents();
        }
        ASSERT_EQ(&menu, OpenPopup());
        // Whatever holds the focus now, the commands are the text's.
        EXPECT_EQ(&view, KMCommandFocus::Widget());
        for (QAction* action : menu.actions())
            if (QMenu* submenu = action->menu()) emit submenu->aboutToShow();
        EXPECT_EQ(clicked, ShownItems(menu));
        CloseMenus();
    }
    // The zoom steps and the element submenu were among the items compared, and enabled.
    QMenu& view_ = *MenuOf(controller, KMMenuTag::kView);
    const std::map<std::string, Shown> shown = ShownItems(view_);
    EXPECT_TRUE(shown.at("/Zoom In").enabled);
}

// The menu bar's focus is no text's: with it, a command still reaches the text that had the focus.
TEST_F(KMMenuKeyboardTest, TheCommandsOfAFocusedMenuBarAreTheTexts) {
    KMScriptWindowController& controller = Open();
    KMFolioTextView& view = *controller.GetTextView();
    EXPECT_EQ(&view, KMCommandFocus::Widget());
    controller.GetMenuBar().setFocus(Qt::MenuBarFocusReason);
    QApplication::processEvents();
    if (QApplication::focusWidget() == &controller.GetMenuBar()) {
        EXPECT_EQ(&view, KMCommandFocus::Widget());
    }
    view.setFocus(Qt::OtherFocusReason);
}

// The windows' menus and toolbars watched by the application's validation, as in the program.
class KMMenuKeyboardFocusTest : public ::testing::Test {
protected:
    KMMenuKeyboardFocusTest() { mValidation.MakeWindowsValidation(); }
    void TearDown() override {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
        QApplication::clipboard()->clear();  // what the keys copied is no later test's to paste
    }
    static void Settle() {
        for (int pass = 0; pass < 3; ++pass) {
            KVNotificationCenter::GetInstance().Perform();
            QApplication::processEvents();
        }
    }

    KMCommandValidation mValidation;  // outlives the windows the environment closes
    apptest::DocumentEnvironment mEnvironment;
};

// A key as the writer presses it: to the open menu, else to whatever holds the focus.
struct Press {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // The menu the key leaves open (by its title, plain); empty: none.
    const char* open = "";
};

// Before, after Alt+V, Escape, Alt+O, Escape the menu bar kept the focus for good (it had taken
// itself for the widget to give it back to), the keys typed next went nowhere and the toolbar's
// text controls stayed grey; after any menu closed by Escape the bar held the keys.
TEST_F(KMMenuKeyboardFocusTest, AfterTheMenusCloseTheKeysAreTheTexts) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    apptest::TypeShortScene(view);
    Settle();
    auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
    ASSERT_NE(nullptr, toolbar);
    QAbstractButton& bold = *toolbar->GetStyleItem().GetSegment(0);
    ASSERT_TRUE(bold.isEnabled());
    struct Case {
        const char* name;
        std::vector<Press> keys;
    };
    const std::vector<Case> cases = {
        {"Alt+V, Escape, Alt+O, Escape",
         {{Qt::Key_V, Qt::AltModifier, "View"},
          {Qt::Key_Escape},
          {Qt::Key_O, Qt::AltModifier, "Format"},
          {Qt::Key_Escape}}},
        {"Alt+E, Escape", {{Qt::Key_E, Qt::AltModifier, "Edit"}, {Qt::Key_Escape}}},
        {"Alt+E, Escape, Escape", {{Qt::Key_E, Qt::AltModifier, "Edit"}, {Qt::Key_Escape}, {Qt::Key_Escape}}},
        {"F10, Escape", {{Qt::Key_F10, Qt::NoModifier, "File"}, {Qt::Key_Escape}}},
        {"Alt+E, Right, Left, Escape",
         {{Qt::Key_E, Qt::AltModifier, "Edit"},
          {Qt::Key_Right, Qt::NoModifier, "View"},
          {Qt::Key_Left, Qt::NoModifier, "Edit"},
          {Qt::Key_Escape}}},
        {"Alt+V, Alt+O, Escape",
         {{Qt::Key_V, Qt::AltModifier, "View"}, {Qt::Key_O, Qt::AltModifier, "Format"}, {Qt::Key_Escape}}},
    };
    int typed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Press& press : c.keys) {
            QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                : QApplication::focusWidget();
            ASSERT_NE(nullptr, target);
            QTest::keyClick(target, press.key, press.modifiers);
            Settle();
            auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            EXPECT_EQ(std::string(press.open),
                      open ? KMMenuMnemonics::Plain(open->title()).toStdString() : std::string());
        }
        EXPECT_EQ(&view, QApplication::focusWidget());
        EXPECT_TRUE(bold.isEnabled());
        // What is typed next reaches the script.
        const QString mark = QStringLiteral("Q%1").arg(++typed);
        if (QWidget* focus = QApplication::focusWidget()) QTest::keyClicks(focus, mark);
        Settle();
        EXPECT_NE(std::string::npos, Whole(text).find(mark.toStdString())) << Whole(text);
    }
    // A menu opened by a click and closed by Escape.
    QMenu& edit = *KMScriptMenuBar::FindMenu(controller.GetMenuBar(), KMMenuTag::kEdit);
    controller.GetMenuBar().setActiveAction(edit.menuAction());
    Settle();
    ASSERT_EQ(&edit, QApplication::activePopupWidget());
    QTest::keyClick(&edit, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(&view, QApplication::focusWidget());
    EXPECT_TRUE(bold.isEnabled());
}

// Before, the Edit menu showed no key beside its items. The keys stay the focused widget's: the
// script's in the text, a field's in a dialog's field.
TEST_F(KMMenuKeyboardFocusTest, TheEditMenuShowsTheEditingKeysAndTheFocusKeepsThem) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    apptest::TypeShortScene(view);
    Settle();
    struct Case {
        std::int32_t id;
        QKeySequence::StandardKey key;
    };
    // No key below runs an item of the menu: each is the focused widget's own.
    int triggered = 0;
    for (const Case& c : {Case{KMScriptMenuBar::kUndoCommand, QKeySequence::Undo},
                          Case{KMScriptMenuBar::kRedoCommand, QKeySequence::Redo},
                          Case{KMScriptMenuBar::kCutCommand, QKeySequence::Cut},
                          Case{KMScriptMenuBar::kCopyCommand, QKeySequence::Copy},
                          Case{KMScriptMenuBar::kPasteCommand, QKeySequence::Paste},
                          Case{KMScriptMenuBar::kSelectAllCommand, QKeySequence::SelectAll}}) {
        QAction* item = KMScriptMenuBar::FindItem(controller.GetMenuBar(), c.id);
        ASSERT_NE(nullptr, item) << c.id;
        EXPECT_FALSE(item->shortcut().isEmpty()) << c.id;
        EXPECT_EQ(QKeySequence(c.key), item->shortcut()) << c.id;
        QObject::connect(item, &QAction::triggered, item, [&triggered] { ++triggered; });
    }
    EXPECT_EQ(QStringLiteral("Ctrl+C"),
              KMScriptMenuBar::FindItem(controller.GetMenuBar(), KMScriptMenuBar::kCopyCommand)
                  ->shortcut()
                  .toString(QKeySequence::NativeText));

    // In the script: Ctrl+A selects the script, Ctrl+C copies it.
    QApplication::clipboard()->clear();
    view.setFocus(Qt::OtherFocusReason);
    Settle();
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_NE(-1, QApplication::clipboard()->text().indexOf(QStringLiteral("Bob runs in."))) << "the script";

    // In a dialog's field over the script window: the field's own text is selected and copied,
    // the script's selection and text are left as they are.
    const std::string before = Whole(text);
    QDialog dialog(controller.GetWindow());
    auto* field = new QLineEdit(QStringLiteral("harbor lights"), &dialog);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    field->setFocus(Qt::OtherFocusReason);
    field->deselect();
    Settle();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("harbor lights"), field->selectedText());
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(QStringLiteral("harbor lights"), QApplication::clipboard()->text()) << "the field";
    // Ctrl+X, Ctrl+V and Ctrl+Z are the field's too.
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QString(), field->text());
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("harbor lightsharbor lights"), field->text());
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("harbor lights"), field->text());
    Settle();
    EXPECT_EQ(before, Whole(text));
    dialog.close();

    // A widget of the script window that does not take the keys itself gets them still.
    class KeyRecorder : public QWidget {
    public:
        using QWidget::QWidget;
        int pressed = 0;

    protected:
        void keyPressEvent(QKeyEvent* event) override {
            ++pressed;
            event->ignore();
        }
    };
    auto* plain = new KeyRecorder(controller.GetWindow());
    plain->setFocusPolicy(Qt::StrongFocus);
    plain->setGeometry(0, 0, 4, 4);
    plain->show();
    controller.GetWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(controller.GetWindow()));
    plain->setFocus(Qt::OtherFocusReason);
    Settle();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_Z}) QTest::keyClick(plain, key, Qt::ControlModifier);
    Settle();
    EXPECT_LE(3, plain->pressed);
    EXPECT_EQ(0, triggered);
    EXPECT_EQ(before, Whole(text));
    delete plain;
}

}  // namespace
