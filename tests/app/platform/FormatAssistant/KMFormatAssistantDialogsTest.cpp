// The Qt windows of the format assistant's options and of the question before printing, driven
// as a user drives them: boxes ticked, a button clicked while the window runs modally.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>

#include "app/platform/FormatAssistant/KMFormatAssistantOptionsDialog.h"
#include "app/platform/FormatAssistant/KMPreScanDialog.h"

#include <QTest>

namespace {

// Runs `act` once the modal window is up.
void WhenShown(QDialog& window, const std::function<void()>& act) {
    // Must be called before DoModal, which blocks: the zero timer fires only once an event loop
    // runs, and that is the window's own. The action is copied because the caller's temporary is
    // gone by then, but what the action itself captures by reference must outlive DoModal. With
    // the window as context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window, [&window, act] {
        if (window.isVisible()) act();
    });
}

TEST(KMPreScanDialogTest, PrintNowAndScanAnswerTheirChoiceWithTheBoxesAsTicked) {
    struct Case {
        bool printNow;
        bool dontAsk;
        bool formatAssistantOff;
    };
    // Each button is clicked at least once, and the boxes are tried both apart and together.
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        KMPreScanDialog dialog;
        WhenShown(dialog.GetWindow(), [&] {
            dialog.GetDontAskAgainBox().setChecked(c.dontAsk);
            dialog.GetFormatAssistantBox().setChecked(c.formatAssistantOff);
            (c.printNow ? dialog.GetPrintNowButton() : dialog.GetScanButton()).click();
        });
        // The queued clicks happen inside DoModal, so the boxes are read only after it returns.
        EXPECT_EQ(c.printNow ? KVPreScanDialogImp::kPrintNow : KVPreScanDialogImp::kScan, dialog.DoModal());
        EXPECT_EQ(c.dontAsk, dialog.IsDontAskAgainOn());
        // The getter gives the tick as it is: ticking the box the case calls formatAssistantOff
        // makes it true.
        EXPECT_EQ(c.formatAssistantOff, dialog.IsFormatAssistantOn());
    }
}

// Before, any close answered Scan and the format assistant ran.
TEST(KMPreScanDialogTest, EscapeOrTheCloseButtonAnswersNeitherScanNorPrint) {
    for (const bool escape : {true, false}) {
        KMPreScanDialog dialog;
        WhenShown(dialog.GetWindow(), [&] {
            if (escape)
                QTest::keyClick(&dialog.GetWindow(), Qt::Key_Escape);
            else
                dialog.GetWindow().close();
        });
        EXPECT_EQ(KVPreScanDialogImp::kClosed, dialog.DoModal()) << escape;
    }
}

TEST(KMFormatAssistantOptionsDialogTest, OKAndCancelAnswerTheirCodesAndTheBoxesKeepWhatWasSet) {
    for (const bool ok : {true, false}) {
        KMFormatAssistantOptionsDialog dialog;
        dialog.SetScanBeforePrinting(true);
        // Starts unticked, so the true read at the end can only come from the tick made while the
        // window ran.
        dialog.SetAlwaysAskBeforePrinting(false);
        WhenShown(dialog.GetWindow(), [&] {
            dialog.GetAlwaysAskBox().setChecked(true);
            (ok ? dialog.GetOKButton() : dialog.GetCancelButton()).click();
        });
        EXPECT_EQ(ok ? KVFormatAssistantOptionsDialogImp::kOK : KVFormatAssistantOptionsDialogImp::kCancel,
                  dialog.DoModal());
        EXPECT_TRUE(dialog.GetScanBeforePrinting());
        // Holds after Cancel too: the window does not put its boxes back, so a caller has to look
        // at the answer code before using them.
        EXPECT_TRUE(dialog.GetAlwaysAskBeforePrinting());
    }
}

TEST(KMFormatAssistantOptionsDialogTest, AskingIsOfferedOnlyWhileTheScanIsOn) {
    KMFormatAssistantOptionsDialog dialog;
    dialog.SetScanBeforePrinting(false);
    // The box follows the setter directly, with no event loop run in between.
    EXPECT_FALSE(dialog.GetAlwaysAskBox().isEnabled());
    dialog.SetScanBeforePrinting(true);
    EXPECT_TRUE(dialog.GetAlwaysAskBox().isEnabled());
}

}  // namespace
