// The script window's menus and toolbar as the program validates them: a menu shows what a fresh
// validation of every item would show after any change, no change validates menu items by itself,
// and the toolbar repaints only the controls whose state a change changed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Toolbar/KMScriptToolbar.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "app/platform/Windows/KMScriptWindowController.h"
#include "platform/UI/KMMenuMnemonics.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APActiveScriptWindow.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APShortScene.h"

namespace {

void Settle() {
    for (int pass = 0; pass < 3; ++pass) {
        KVNotificationCenter::GetInstance().Perform();
        QApplication::processEvents();
    }
}

// What an item shows.
struct Shown {
    bool enabled;
    bool checked;
    std::string title;
    bool operator==(const Shown&) const = default;
};
using Menus = std::map<std::string, Shown>;

std::string PathOf(const std::string& path, const QAction& action) {
    return path + "/" + KMMenuMnemonics::Plain(action.text()).toStdString() + "#" +
           std::to_string(action.data().toInt());
}

// The menu's items as they show, each submenu shown in turn as the writer opens it.
void RecordShowing(QMenu& menu, const std::string& path, Menus& shown) {
    menu.popup(QPoint(0, 0));
    std::map<std::string, int> repeats;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        std::string here = PathOf(path, *action);
        here += "~" + std::to_string(repeats[here]++);
        shown[here] = {action->isEnabled(), action->isChecked(), action->text().toStdString()};
        if (QMenu* submenu = action->menu()) RecordShowing(*submenu, here, shown);
    }
    menu.close();
}

// The menu's items as they are now, nothing shown.
void Record(const QMenu& menu, const std::string& path, Menus& shown) {
    std::map<std::string, int> repeats;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator()) continue;
        std::string here = PathOf(path, *action);
        here += "~" + std::to_string(repeats[here]++);
        shown[here] = {action->isEnabled(), action->isChecked(), action->text().toStdString()};
        if (QMenu* submenu = action->menu()) Record(*submenu, here, shown);
    }
}

std::string Differences(const Menus& expected, const Menus& actual) {
    std::string out;
    for (const auto& [path, shown] : expected) {
        const auto found = actual.find(path);
        if (found == actual.end()) {
            out += "  missing " + path + "\n";
        } else if (!(found->second == shown)) {
            out += "  " + path + ": fresh " + (shown.enabled ? "enabled" : "disabled") +
                   (shown.checked ? " checked" : "") + " '" + shown.title + "', shown " +
                   (found->second.enabled ? "enabled" : "disabled") +
                   (found->second.checked ? " checked" : "") + " '" + found->second.title + "'\n";
        }
    }
    for (const auto& [path, shown] : actual)
        if (!expected.count(path)) out += "  extra " + path + "\n";
    return out;
}

// Counts the paint events of a widget and of every widget inside it.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& root) {
        root.installEventFilter(this);
        for (QWidget* child : root.findChildren<QWidget*>()) child->installEventFilter(this);
    }
    std::map<QObject*, int> paints;
    int Total() const {
        int total = 0;
        for (const auto& [widget, count] : paints) total += count;
        return total;
    }
    int Most() const {
        int most = 0;
        for (const auto& [widget, count] : paints) most = std::max(most, count);
        return most;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints[watched];
        return false;
    }
};

class KMCommandValidationWindowTest : public ::testing::Test {
protected:
    // The windows opened from now on are watched by this validation, as the program's are by the
    // application's.
    KMCommandValidationWindowTest() { mValidation.MakeWindowsValidation(); }

    KMCommandValidation mValidation;  // outlives the windows the environment closes
    apptest::DocumentEnvironment mEnvironment;
};

// A random change of the state the items answer for: the selection, the element, typing, undo.
void Change(std::mt19937& random, KMScriptWindowController& controller) {
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    KVUndoMgr& undo = *controller.GetKVSPDocument()->GetUndoMgr();
    const int length = text.GetTextLength();
    const auto at = [&](int most) { return static_cast<int>(random() % static_cast<unsigned>(most + 1)); };
    switch (random() % 7) {
        case 0:
            text.SetSelection(KVRangeSpec(at(length)), KVFolioText::CaretDisplay::kShown);
            break;
        case 1: {
            const int start = at(length);
            text.SetSelection(KVRangeSpec(start, start + at(length - start)),
                              KVFolioText::CaretDisplay::kShown);
            break;
        }
        case 2: {
            const std::vector<KVElement>& elements = text.GetElements().GetElements();
            const KVElement element = elements[random() % std::min<std::size_t>(elements.size(), 6)];
            text.ApplyElement(element, KVRangeSpec(text.GetSelection()), KVElementFixups::kApply,
                              KVElementRestyle::kYes, KVElementSceneNumbers::kKeep);
            break;
        }
        case 3:
            QTest::keyClicks(&view, QStringLiteral("Rain"));
            break;
        case 4:
            QTest::keyClick(&view, random() % 2 ? Qt::Key_Return : Qt::Key_Backspace);
            break;
        case 5:
            if (undo.CanUndo()) undo.Undo();
            break;
        default:
            if (undo.CanRedo()) undo.Redo();
            break;
    }
}

// Before, every change validated every item of every menu (a third of a key's work); now only a
// menu about to show validates, and what it shows must still be what a fresh validation gives.
TEST_F(KMCommandValidationWindowTest, AMenuShowsWhatAFreshValidationWouldAfterEveryChange) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    apptest::TypeShortScene(*controller.GetTextView());
    Settle();
    QMenuBar& bar = controller.GetMenuBar();
    for (unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 12; ++step) {
            const int validated = mValidation.GetMenuItemValidationCount();
            Change(random, controller);
            Settle();
            ASSERT_EQ(validated, mValidation.GetMenuItemValidationCount())
                << "a change validated menu items, seed " << seed << " step " << step;
            controller.GetTextView()->setFocus(Qt::OtherFocusReason);
            Menus shown;
            for (QAction* top : bar.actions())
                if (QMenu* menu = top->menu()) RecordShowing(*menu, PathOf("", *top), shown);
            mValidation.ValidateMenuBar(bar);
            Menus fresh;
            for (QAction* top : bar.actions())
                if (QMenu* menu = top->menu()) Record(*menu, PathOf("", *top), fresh);
            ASSERT_TRUE(Differences(fresh, shown).empty()) << "seed " << seed << " step " << step << ":\n"
                                                           << Differences(fresh, shown);
        }
    }
}

// The toolbar's controls as they show: each action and each button, check box and pop-up inside
// its widgets, by their place.
Menus RecordToolbar(const QToolBar& toolbar) {
    Menus shown;
    int index = 0;
    for (QAction* action : toolbar.actions()) {
        const std::string here = "#" + std::to_string(index++) + " " + action->text().toStdString();
        shown[here] = {action->isEnabled(), action->isChecked(), action->text().toStdString()};
        QWidget* widget = toolbar.widgetForAction(action);
        if (!widget) continue;
        int inner = 0;
        for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            shown[here + "/" + std::to_string(inner++)] = {button->isEnabled(), button->isChecked(),
                                                           button->text().toStdString()};
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            shown[here + "/self"] = {button->isEnabled(), button->isChecked(), button->text().toStdString()};
        for (const QComboBox* box : widget->findChildren<QComboBox*>())
            shown[here + "/" + std::to_string(inner++)] = {box->isEnabled(), false,
                                                           box->currentText().toStdString()};
    }
    return shown;
}

// A refresh after a key or a caret move validates the toolbar again only when the caret's inputs
// of its answers changed; what it shows after every change must be what a fresh validation gives.
TEST_F(KMCommandValidationWindowTest, TheToolbarShowsWhatAFreshValidationWouldAfterEveryChange) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    apptest::TypeShortScene(*controller.GetTextView());
    Settle();
    auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
    ASSERT_NE(nullptr, toolbar);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        for (int step = 0; step < 16; ++step) {
            Change(random, controller);
            controller.GetTextView()->setFocus(Qt::OtherFocusReason);
            // A caret the program puts posts no selection change; the writer's arrow key after
            // it does.
            QTest::keyClick(controller.GetTextView(), random() % 2 ? Qt::Key_Right : Qt::Key_Left);
            Settle();
            const Menus shown = RecordToolbar(*toolbar);
            mValidation.RefreshToolbars();
            const Menus fresh = RecordToolbar(*toolbar);
            ASSERT_TRUE(Differences(fresh, shown).empty()) << "seed " << seed << " step " << step << ":\n"
                                                           << Differences(fresh, shown);
        }
    }
}

// Before, each refresh after a key enabled every segment, disabled it and enabled it again, so the
// toolbar repainted after every key (a second paint a millisecond after the key's own).
TEST_F(KMCommandValidationWindowTest, TheToolbarRepaintsOnlyTheControlsAChangeChanged) {
    KMScriptWindowController& controller = apptest::OpenActiveScriptWindow();
    KMFolioTextView& view = *controller.GetTextView();
    KVSPText& text = *controller.GetKVSPDocument()->GetText();
    apptest::TypeShortScene(view);
    Settle();
    auto* toolbar = controller.GetWindow()->findChild<KMScriptToolbar*>();
    ASSERT_NE(nullptr, toolbar);
    const std::string whole =
        text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                     KVFolioText::EmbeddedMarks::kKeep)
            .ToStdString();
    const int bob = static_cast<int>(whole.find("Bob runs"));
    const int hello = static_cast<int>(whole.find("Hello"));
    ASSERT_GT(bob, 0);
    // "Bob" made bold from the toolbar's style control.
    KMSegmentedControlStyleItem& style = toolbar->GetStyleItem();
    text.SetSelection(KVRangeSpec(bob, bob + 3), KVFolioText::CaretDisplay::kShown);
    Settle();
    style.ChooseSegment(0);
    Settle();
    // A caret the program puts posts no selection change; the arrow keys after it do, as the
    // writer's moves do.
    text.SetSelection(KVRangeSpec(hello + 1), KVFolioText::CaretDisplay::kShown);
    QTest::keyClick(&view, Qt::Key_Right);
    Settle();
    QAbstractButton& bold = *style.GetSegment(0);
    ASSERT_TRUE(bold.isEnabled());
    ASSERT_FALSE(bold.isChecked());
    const int refreshes = mValidation.GetRefreshCount();

    // Keys that change nothing the toolbar shows: no paint.
    {
        PaintCounter counter(*toolbar);
        QTest::keyClick(&view, Qt::Key_X);
        Settle();
        QTest::keyClick(&view, Qt::Key_Backspace);
        Settle();
        EXPECT_LT(refreshes, mValidation.GetRefreshCount()) << "the keys refreshed the toolbar";
        EXPECT_EQ(0, counter.Total());
    }
    // The caret into the bold word: the bold segment is checked and paints once, and nothing
    // paints twice.
    {
        PaintCounter counter(*toolbar);
        text.SetSelection(KVRangeSpec(bob + 1), KVFolioText::CaretDisplay::kShown);
        QTest::keyClick(&view, Qt::Key_Right);
        Settle();
        EXPECT_TRUE(bold.isChecked());
        EXPECT_EQ(1, counter.paints[&bold]);
        EXPECT_EQ(1, counter.Most());
    }
    // Within the same word, and typing into it: nothing changes, nothing paints.
    {
        PaintCounter counter(*toolbar);
        QTest::keyClick(&view, Qt::Key_Left);
        Settle();
        QTest::keyClicks(&view, QStringLiteral("ab"));
        Settle();
        EXPECT_TRUE(bold.isChecked());
        EXPECT_EQ(0, counter.Total());
    }
    // A menu opened from the keyboard takes the focus from the text. Before, the controls went
    // grey while it was open and came back after, repainting twice.
    {
        PaintCounter counter(*toolbar);
        QTest::keyClick(&view, Qt::Key_E, Qt::AltModifier);
        Settle();
        ASSERT_NE(nullptr, qobject_cast<QMenu*>(QApplication::activePopupWidget())) << "Alt+E opened no menu";
        EXPECT_TRUE(bold.isEnabled());
        EXPECT_TRUE(bold.isChecked());
        for (int i = 0; i < 4 && QApplication::activePopupWidget(); ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            Settle();
        }
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
        Settle();
        EXPECT_EQ(0, counter.Total());
    }
}

}  // namespace
