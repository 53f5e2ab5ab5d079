// The Linux progress window, the progress updater over it and the dialog factory that makes
// them, on offscreen Qt widgets.
#include "platform/UI/KMProgressDialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <memory>

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/App/KVIncrementalActionTaker.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressIndeterminate.h"
#include "Common/UI/KVProgressMessages.h"
#include "Common/UI/KVProgressUpdater.h"
#include "platform/UI/KMDialogFactory.h"
#include "platform/UI/KMProgressUpdater.h"

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

using Modality = KVDialogFactory::ProgressModality;
using Cancel = KVDialogFactory::ProgressCancel;

// The visible Qt progress dialog with the title, or null.
QProgressDialog* FindShownDialog(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QProgressDialog*>(widget);
        if (dialog && dialog->isVisible() && dialog->windowTitle() == title) return dialog;
    }
    return nullptr;
}

// The value the Qt bar shows.
int BarValue(const KMProgressDialog& dialog) {
    return dialog.GetWidget()->value();
}

// Counts its steps up to a fixed number; each step advances the position by one.
class CountingTaker : public KVIncrementalActionTaker {
public:
    explicit CountingTaker(std::int32_t count) : mCount(count) {}
    bool DoStep(std::int32_t& position) override { return ++position < mCount; }
    std::int32_t GetStepCount() override { return mCount; }
    void OnCancel() override {}

private:
    std::int32_t mCount;
};

class KMDialogFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVDialogFactory::Reset();
        KMPlatform::InstallDialogs();
    }
    void TearDown() override { KVDialogFactory::Reset(); }
};

}  // namespace

TEST(KMProgressDialog, IsShownByTheCaptionAndKeepsItsTitle) {
    KMProgressDialog dialog("Export", Modality::kModeless, Cancel::kNoCancel);
    EXPECT_FALSE(dialog.GetWidget()->isVisible());
    EXPECT_EQ("Export", dialog.GetWidget()->windowTitle().toStdString());
    dialog.SetCaption("Exporting scenes");
    EXPECT_TRUE(dialog.GetWidget()->isVisible());
    EXPECT_EQ("Exporting scenes", dialog.GetCaption());
}

// A run nobody watches (a headless export) keeps its dialogs from showing; the caption is kept.
TEST(KMProgressDialog, WhileNotShownACaptionShowsNoDialog) {
    ASSERT_TRUE(KMProgressDialog::IsShown());
    KMProgressDialog::SetShown(false);
    {
        KMProgressDialog dialog("Export", Modality::kModal, Cancel::kNoCancel);
        dialog.SetCaption("Printing...");
        dialog.SetRange({0, 10});
        dialog.SetValue(10);
        EXPECT_FALSE(dialog.GetWidget()->isVisible());
        EXPECT_EQ("Printing...", dialog.GetCaption());
    }
    KMProgressDialog::SetShown(true);
    KMProgressDialog dialog("Export", Modality::kModeless, Cancel::kNoCancel);
    dialog.SetCaption("Printing...");
    EXPECT_TRUE(dialog.GetWidget()->isVisible());
}

// The Qt progress dialogs in existence, shown or not.
int CountDialogs() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QProgressDialog*>(widget) ? 1 : 0;
    return count;
}

// A dialog that never shows makes no window (laying out its labels loads their face); one asked
// for later has every caption, range, value and cancel button given before.
TEST(KMProgressDialog, AWindowIsMadeOnlyWhenShownOrAskedForAndHoldsWhatWasGiven) {
    const int before = CountDialogs();
    KMProgressDialog::SetShown(false);
    {
        KMProgressDialog dialog("Export", Modality::kModal, Cancel::kNoCancel);
        dialog.SetCaption("Printing...");
        dialog.SetRange({0, 10});
        dialog.Increment(3);
        dialog.Increment(4);
        EXPECT_FALSE(dialog.WasCancelled());
        EXPECT_EQ("Printing...", dialog.GetCaption());
        EXPECT_EQ(before, CountDialogs());
    }
    KMProgressDialog::SetShown(true);
    struct Case {
        Cancel cancel;
        bool button;
    };
    for (const Case& c : {Case{Cancel::kNoCancel, false}, Case{Cancel::kCancellable, true}}) {
        KMProgressDialog dialog("Export", Modality::kModeless, c.cancel);
        dialog.SetRange({0, 10});
        dialog.Increment(7);
        EXPECT_EQ(before, CountDialogs());
        dialog.SetCaption("Exporting scenes");
        ASSERT_EQ(before + 1, CountDialogs());
        QProgressDialog* widget = dialog.GetWidget();
        EXPECT_TRUE(widget->isVisible());
        EXPECT_EQ("Exporting scenes", widget->labelText().toStdString());
        EXPECT_EQ(10, widget->maximum());
        EXPECT_EQ(7, widget->value());
        EXPECT_EQ(c.button, widget->findChild<QPushButton*>() != nullptr);
    }
    // Asked for before any caption: made then, hidden, with the range given.
    KMProgressDialog asked("Export", Modality::kModeless, Cancel::kNoCancel);
    asked.SetRange({0, 4});
    EXPECT_EQ(4, asked.GetWidget()->maximum());
    EXPECT_FALSE(asked.GetWidget()->isVisible());
}

TEST(KMProgressDialog, IncrementsAddUpAndTheBarStaysInsideTheRange) {
    KMProgressDialog dialog("t", Modality::kModal, Cancel::kNoCancel);
    dialog.Start("working", {0, 15});
    EXPECT_EQ(0, dialog.GetWidget()->minimum());
    EXPECT_EQ(15, dialog.GetWidget()->maximum());
    dialog.Increment(4);
    dialog.Increment(0);
    dialog.Increment(6);
    EXPECT_EQ(10, dialog.GetValue());
    EXPECT_EQ(10, BarValue(dialog));
    dialog.Increment(20);
    EXPECT_EQ(30, dialog.GetValue());
    EXPECT_EQ(15, BarValue(dialog));
    EXPECT_TRUE(dialog.GetWidget()->isVisible());  // reaching the end does not close it
}

// Before, every value the bar took was painted at once: a page's output again in a PDF export.
TEST(KMProgressDialog, TheBarTakesEveryValueButIsNotPaintedForEachAndItsEndIsPainted) {
    KMProgressDialog dialog("t", Modality::kModal, Cancel::kNoCancel);
    dialog.Start("working", {0, 200});
    auto* bar = dialog.GetWidget()->findChild<QProgressBar*>();
    ASSERT_NE(nullptr, bar);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    for (int step = 1; step < 200; ++step) {
        dialog.Increment(1);
        ASSERT_EQ(step, BarValue(dialog));
    }
    // Far fewer paints than moves, however slow the machine (each paint waits the interval).
    const int paintsBeforeTheEnd = counter.paints;
    EXPECT_LT(paintsBeforeTheEnd, 100);
    dialog.Increment(1);
    EXPECT_EQ(200, BarValue(dialog));
    EXPECT_TRUE(bar->updatesEnabled());
    EXPECT_GT(counter.paints, paintsBeforeTheEnd);
}

TEST(KMProgressDialog, ProgressNotificationsDriveIt) {
    KMProgressDialog dialog("t", Modality::kModeless, Cancel::kNoCancel);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    const KVProgressMessages::KVStartProgressMessage start("Reading", {0, 200});
    center.Dispatch(KVNotification(&start, nullptr));
    const KVProgressMessages::KVIncrementProgressMessage increment("", 50);
    center.Dispatch(KVNotification(&increment, nullptr));
    EXPECT_EQ("Reading", dialog.GetCaption());
    EXPECT_EQ(50, BarValue(dialog));
    center.PostNotification(KVProgressMessages::kStopProgress);
    EXPECT_EQ(100, dialog.GetValue());
}

// A file's open showed its busy indicator as a black window, drawn by nothing until the read was
// done, and a message the read showed came over it: a modal dialog is drawn as it shows.
TEST(KMProgressDialog, AModalBusyIndicatorIsDrawnAsItShows) {
    KMProgressDialog dialog("t", Modality::kModal, Cancel::kNoCancel);
    PaintCounter counter;
    dialog.GetWidget()->installEventFilter(&counter);
    dialog.Start("a file", {0, 0});
    EXPECT_TRUE(dialog.GetWidget()->isVisible());
    EXPECT_GT(counter.paints, 0);
}

TEST(KMProgressDialog, ARangeOfZeroIsABusyIndicator) {
    KMProgressDialog dialog("t", Modality::kModeless, Cancel::kNoCancel);
    dialog.Start("busy", {0, 0});
    dialog.Increment(5);
    EXPECT_EQ(0, dialog.GetWidget()->minimum());
    EXPECT_EQ(0, dialog.GetWidget()->maximum());
}

TEST(KMProgressDialog, WithoutACancelActionThereIsNoCancelButton) {
    KMProgressDialog dialog("t", Modality::kModeless, std::function<void()>());
    EXPECT_EQ(nullptr, dialog.GetWidget()->findChild<QPushButton*>());
    KMProgressDialog plain("t", Modality::kModeless, Cancel::kNoCancel);
    EXPECT_EQ(nullptr, plain.GetWidget()->findChild<QPushButton*>());
}

TEST(KMProgressDialog, CancellingRunsTheCancelActionOnce) {
    int cancels = 0;
    {
        KMProgressDialog dialog("t", Modality::kModeless, [&] { ++cancels; });
        dialog.SetCaption("comparing");
        EXPECT_FALSE(dialog.WasCancelled());
        auto* button = dialog.GetWidget()->findChild<QPushButton*>();
        ASSERT_NE(nullptr, button);
        button->click();
        EXPECT_TRUE(dialog.WasCancelled());
    }
    EXPECT_EQ(1, cancels);  // closing the window at destruction is no cancel
}

TEST(KMProgressUpdater, ShowsADialogFromZeroToTheTotalAndClosesItAtStop) {
    KMProgressUpdater updater;
    updater.Start("Saving", true, 1000, false);
    KMProgressDialog* dialog = updater.GetDialog();
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Saving", dialog->GetCaption());
    EXPECT_EQ(1000, dialog->GetWidget()->maximum());
    for (int position : {5, 11, 20, 22, 600}) updater.Update(position);
    EXPECT_EQ(600, dialog->GetValue());
    updater.SetCaption("Saving more");
    EXPECT_EQ("Saving more", dialog->GetCaption());
    updater.Stop();
    EXPECT_EQ(nullptr, updater.GetDialog());
    updater.SetCaption("after");  // no dialog: nothing happens
}

TEST_F(KMDialogFactoryTest, MakesTheLinuxProgressObjects) {
    KVDialogFactory& factory = KVDialogFactory::GetInstance();
    EXPECT_NE(nullptr, dynamic_cast<KMDialogFactory*>(&factory));
    EXPECT_NE(nullptr, dynamic_cast<KMProgressUpdater*>(factory.CreateProgressUpdater().get()));
    std::unique_ptr<KVProgressDialog> dialog =
        factory.CreateProgressDialog("Report", Modality::kModal, Cancel::kCancellable);
    EXPECT_NE(nullptr, dynamic_cast<KMProgressDialog*>(dialog.get()));
}

TEST_F(KMDialogFactoryTest, TheIndeterminateDialogIsAlreadyShown) {
    std::unique_ptr<KVProgressDialog> dialog =
        KVDialogFactory::GetInstance().CreateIndeterminateProgressDialog("Compare", "Comparing scripts", {});
    auto* shown = dynamic_cast<KMProgressDialog*>(dialog.get());
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(shown->GetWidget()->isVisible());
    EXPECT_EQ("Compare", shown->GetWidget()->windowTitle().toStdString());
    EXPECT_EQ("Comparing scripts", shown->GetCaption());
    EXPECT_EQ((KVGenericRange<int>{0, 0}), shown->GetRange());
}

TEST_F(KMDialogFactoryTest, TheIndeterminateHelperReportsACancel) {
    bool cancelled = false;
    KVProgressIndeterminate busy("Compare", "Comparing", [&] { cancelled = true; });
    EXPECT_FALSE(busy.WasCancelled());
    QProgressDialog* dialog = FindShownDialog("Compare");
    ASSERT_NE(nullptr, dialog);
    dialog->close();  // closing the window is a cancel too
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(busy.WasCancelled());
}

TEST_F(KMDialogFactoryTest, StreamProgressHoldersUseTheLinuxUpdater) {
    KVProgressUpdater updater;
    updater.Start("Reading", true, 10, false);
    updater.Update(10);
    // The updater's dialog has no title of its own: it shows the application's name.
    QProgressDialog* dialog = FindShownDialog("Korvel");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Reading", dialog->labelText().toStdString());
    EXPECT_EQ(10, dialog->value());
    updater.Stop();
    EXPECT_EQ(nullptr, FindShownDialog("Korvel"));
}

TEST_F(KMDialogFactoryTest, ARunnerAdvancesTheDialogToTheTotal) {
    CountingTaker first(10);
    CountingTaker second(5);
    KVIncrementalActionRunner runner("Statistics", "Counting", {&first, &second});
    runner.Run();
    QProgressDialog* dialog = FindShownDialog("Statistics");
    ASSERT_NE(nullptr, dialog);
    EXPECT_EQ("Counting", dialog->labelText().toStdString());
    EXPECT_EQ(15, dialog->maximum());
    EXPECT_EQ(15, dialog->value());
}
