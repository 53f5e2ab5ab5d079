// The title page window and its toolbar, with real windows: which windows a toolbar change
// redraws, the toolbar toggle and its immediate redraw, the text view as the window's content,
// and the toolbar's items validated by the window's text view and its command validator.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Commands/KMCommandValidation.h"
#include "app/platform/Toolbar/KMSegmentedControlToolbarItem.h"
#include "app/platform/Toolbar/KMTitlePageToolbar.h"
#include "app/platform/Toolbar/KMToolbarButtonItem.h"
#include "app/platform/Windows/KMTextDocumentWindow.h"
#include "app/platform/Windows/KMTitlePageWindow.h"
#include "tests/app/platform/Toolbar/APToolbarRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class KMTitlePageWindowTest : public ::testing::Test {
protected:
    // A title page window with its toolbar, shown or not.
    KMTitlePageToolbar& AddToolbar(KMTitlePageWindow& window) {
        return *new KMTitlePageToolbar(
            window, nullptr, [this](const KMCommandSender& sender) { ran.push_back(sender.commandID); });
    }
    static void ShowAndWait(QWidget& window) {
        window.resize(500, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
    }

    apptest::DocumentEnvironment environment;
    std::vector<std::int32_t> ran;
};

TEST_F(KMTitlePageWindowTest, AToolbarChangeRedrawsOnlyTheVisibleTitlePageWindows) {
    KMTitlePageWindow first;
    KMTitlePageWindow second;
    KMTitlePageWindow hidden;
    KMTextDocumentWindow other;
    KMTitlePageToolbar& toolbar = AddToolbar(first);
    AddToolbar(second);
    AddToolbar(hidden);
    for (QWidget* window : std::initializer_list<QWidget*>{&first, &second, &other}) ShowAndWait(*window);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"text under icons", [&] { toolbar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon); }},
        {"icons only", [&] { toolbar.setToolButtonStyle(Qt::ToolButtonIconOnly); }},
        {"icon size", [&] { toolbar.setIconSize(QSize(40, 40)); }},
        {"hidden", [&] { toolbar.setVisible(false); }},
        {"shown", [&] { toolbar.setVisible(true); }},
    };
    for (const Change& change : changes) {
        QCoreApplication::processEvents();
        PaintCounter paintsSecond(second);
        PaintCounter paintsHidden(hidden);
        PaintCounter paintsOther(other);
        change.make();
        // Redrawn at once, not on a later turn of the event loop.
        EXPECT_LT(0, paintsSecond.paints) << change.what;
        QCoreApplication::processEvents();
        EXPECT_EQ(0, paintsHidden.paints) << change.what;
        EXPECT_EQ(0, paintsOther.paints) << change.what;
    }
}

TEST_F(KMTitlePageWindowTest, TheToolbarToggleHidesAnyShownToolbarsElseShowsThemAndRedrawsAtOnce) {
    std::vector<std::string> events;
    const KVUsageAnalytics::Sink previous =
        KVUsageAnalytics::SetSink([&events](const KVUsageAnalytics::Event& e) { events.push_back(e.name); });
    KMTitlePageWindow window;
    KMTitlePageToolbar& toolbar = AddToolbar(window);
    QToolBar* second = window.addToolBar(QStringLiteral("second"));
    ShowAndWait(window);
    second->hide();
    struct Step {
        bool toolbar;
        bool second;
    };
    for (const Step& step : {Step{false, false}, Step{true, true}, Step{false, false}}) {
        QCoreApplication::processEvents();
        PaintCounter paints(window);
        window.ToggleToolbarShown();
        EXPECT_LT(0, paints.paints);
        EXPECT_EQ(step.toolbar, !toolbar.isHidden());
        EXPECT_EQ(step.second, !second->isHidden());
    }
    // The title page's toggle is not the script window's: no usage event.
    EXPECT_TRUE(events.empty());
    KVUsageAnalytics::SetSink(previous);
}

TEST_F(KMTitlePageWindowTest, TheTextViewIsTheWindowsContent) {
    KMTitlePageWindow window;
    EXPECT_EQ(nullptr, window.GetTextView());
    auto* view = new QLabel(QStringLiteral("TITLE"));
    window.SetTextView(view);
    EXPECT_EQ(view, window.GetTextView());
    EXPECT_EQ(view, window.centralWidget());
    window.SetTextView(view);  // the same view again stays
    EXPECT_EQ(view, window.centralWidget());
    QPointer<QLabel> old(view);
    auto* replacement = new QLabel(QStringLiteral("PAGE"));
    window.SetTextView(replacement);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(replacement, window.GetTextView());
    EXPECT_FALSE(window.IsClosing());
}

TEST_F(KMTitlePageWindowTest, TheToolbarItemsAreValidatedByTheTextViewAndTheWindow) {
    KMTitlePageWindow window;
    auto* view = new apptest::AnsweringTextView;
    window.SetTextView(view);
    apptest::RecordingCommandValidator windowValidator;
    window.SetCommandValidator(&windowValidator);
    KMCommandValidation validation;
    auto& toolbar = *new KMTitlePageToolbar(
        window, &validation, [this](const KMCommandSender& sender) { ran.push_back(sender.commandID); });
    ShowAndWait(window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // The text view answers the print command (the print item's tag stands for 9), bold and the
    // left alignment; the window's validator is asked nothing the view answers.
    view->recorder.answers[9] = {true};
    view->recorder.answers[402] = {true, KVCommandUIObjectImp::kStateOn};
    view->recorder.answers[412] = {true, KVCommandUIObjectImp::kStateOn};
    validation.RefreshToolbars();
    EXPECT_TRUE(toolbar.GetPrintItem().isEnabled());
    EXPECT_TRUE(toolbar.GetStyleItem().GetSegment(0)->isChecked());
    EXPECT_FALSE(toolbar.GetStyleItem().GetSegment(1)->isChecked());
    EXPECT_TRUE(toolbar.GetAlignmentItem().GetSegment(0)->isChecked());
    const std::vector<int>& asked = view->recorder.asked;
    for (int command : {9, 402, 403, 404, 1906, 1903, 412, 413, 414, 415})
        EXPECT_NE(asked.end(), std::find(asked.begin(), asked.end(), command)) << command;
    // The items run their commands through the window's handler.
    toolbar.GetPrintItem().trigger();
    toolbar.GetAlignmentItem().GetSegment(1)->click();
    EXPECT_EQ((std::vector<std::int32_t>{9, 413}), ran);
    // The answer changed: the refresh follows it.
    view->recorder.answers[9] = {false};
    validation.RefreshToolbars();
    EXPECT_FALSE(toolbar.GetPrintItem().isEnabled());
    window.SetCommandValidator(nullptr);
}

}  // namespace
