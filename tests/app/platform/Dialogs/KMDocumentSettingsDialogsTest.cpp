// The page layout, watermark, scene numbers and locked page windows over a screenplay, under the
// offscreen platform: what they show, what OK and Cancel do, and how they are reached.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "FolioText/Display/KVWatermarkDialog.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVHeaderFooterMarginCheck.h"
#include "app/platform/Dialogs/KMAdjustPageDialog.h"
#include "app/platform/Dialogs/KMPageLayoutWindow.h"
#include "app/platform/Dialogs/KMParagraphNumbersDialog.h"
#include "app/platform/Dialogs/KMWatermarkDialog.h"
#include "app/platform/Documents/KMDocumentDialogs.h"
#include "script/Document/KVLockedPageActions.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/app/support/APAlertRecorder.h"
#include "tests/app/support/APDocumentEnvironment.h"

namespace {

// The tests build each window directly over a document, work its controls, close it with its OK or
// Cancel method and read the document back. The fake platform's modified flag tells whether a
// change was reported, and alerts land in a recorder. Choosers that run modally are worked by a
// zero timer queued before the blocking call. The document is given the platform's address when it
// is constructed, so the platform has to stay declared ahead of it.
class KMDocumentSettingsDialogsTest : public ::testing::Test {
protected:
    // The text is handed out as its multi-page type, through which the tests read margins, paper,
    // spacing and watermark.
    KVMultiPageText& Pages() { return *mDocument.GetText(); }
    KVSceneNumberMgr& Numbers() { return *mDocument.GetText()->GetTextData().GetSceneNumberMgr(); }

    apptest::DocumentEnvironment mEnvironment;
    apptest::AlertRecorder mAlerts;
    kvtest::FakePlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
};

// ---- Page layout ----

TEST_F(KMDocumentSettingsDialogsTest, TheProgramInstallsTheOpenersAndThePageChooser) {
    // The test registers nothing itself, so these hooks have to be in place by the time the
    // fixture is built.
    EXPECT_TRUE(KMDocumentDialogs::HasOpener(KMDocumentDialogs::kPageLayout));
    EXPECT_TRUE(KMDocumentDialogs::HasOpener(KMDocumentDialogs::kSceneNumbers));
    EXPECT_TRUE(KVWatermarkDialogFactory::IsFilled());
    EXPECT_TRUE(KVLockedPageActions::HasPageChooser());
    EXPECT_TRUE(KVLockedPageActions::HasRelockChooser());
}

// Before: a field of three decimals read 50 points back as 0.694 x 72 = 49.97, stored as 49.
TEST_F(KMDocumentSettingsDialogsTest, PageLayoutOkWithTheMarginsUntouchedStoresTheSamePoints) {
    // The four values round in both directions at three decimals: 50 / 72 is shown as 0.694, which
    // reads back below 50, while 37 / 72 is shown as 0.514, which reads back as 37.01.
    Pages().SetTopMargin(50);
    Pages().SetBottomMargin(37);
    Pages().SetHeaderMargin(31);
    Pages().SetFooterMargin(40);
    KMPageLayoutWindow window(mDocument);
    EXPECT_EQ(window.GetStepper(KVPageLayoutSheet::kTop).text(), QStringLiteral("0.694\""));
    window.Confirm();
    EXPECT_EQ(Pages().GetTopMargin(), 50);
    EXPECT_EQ(Pages().GetBottomMargin(), 37);
    EXPECT_EQ(Pages().GetHeaderMargin(), 31);
    EXPECT_EQ(Pages().GetFooterMargin(), 40);
    // Setting the margins directly leaves the flag alone, as the cancel test further down shows,
    // so it is OK that marks the document, even with equal values.
    EXPECT_TRUE(mPlatform.modified);
    EXPECT_TRUE(mAlerts.messages.empty());
}

TEST_F(KMDocumentSettingsDialogsTest, AFooterMarginOutsideThePrintableAreaIsAskedAboutAndFixed) {
    KMPageLayoutWindow window(mDocument);
    // Stepping changes the field alone; the text still has its old margin until OK is confirmed.
    window.GetStepper(KVPageLayoutSheet::kFooter).stepBy(-8);
    window.Confirm();
    // The assertion ends the test on any other count, so the first message is not read from an
    // empty list.
    ASSERT_EQ(mAlerts.messages.size(), 1u);
    EXPECT_EQ(mAlerts.messages[0], KVHeaderFooterMarginCheck::kMessage);
    // The first button, Fix, raised the margin out of the paper's unprintable edge.
    EXPECT_GT(Pages().GetFooterMargin(), 0);
}

TEST_F(KMDocumentSettingsDialogsTest, PageLayoutStepsPaperAndSpacingReachTheTextOnOkOnly) {
    Pages().SetTopMargin(50);
    {
        // The scope destroys the cancelled window before the next one opens on the same document.
        // Had its step leaked, the second window would start from 59 points and end at 68 instead
        // of 59.
        KMPageLayoutWindow window(mDocument);
        // One step is 0.125 inch, or 9 points: 0.694 becomes 0.819 and 50 becomes 59. Reading the
        // shown text back would give 0.819 x 72 = 58.97, which cut to a whole number is 58.
        window.GetStepper(KVPageLayoutSheet::kTop).stepBy(1);
        EXPECT_EQ(window.GetStepper(KVPageLayoutSheet::kTop).text(), QStringLiteral("0.819\""));
        // If no entry reads A4, findText gives -1, which clears the selection, and the paper name
        // check at the end fails.
        window.GetPaperPopUp().setCurrentIndex(window.GetPaperPopUp().findText(QStringLiteral("A4")));
        window.GetLineSpacingPopUp().setCurrentIndex(3);
        window.Cancel();
    }
    EXPECT_EQ(Pages().GetTopMargin(), 50);
    EXPECT_FALSE(mPlatform.modified);
    KMPageLayoutWindow window(mDocument);
    window.GetStepper(KVPageLayoutSheet::kTop).stepBy(1);
    window.GetPaperPopUp().setCurrentIndex(window.GetPaperPopUp().findText(QStringLiteral("A4")));
    window.GetLineSpacingPopUp().setCurrentIndex(3);
    window.Confirm();
    EXPECT_EQ(Pages().GetTopMargin(), 59);
    EXPECT_EQ(Pages().GetPaperName(), "A4");
    // Row 3 of the pop-up is stored as mode 2, so the row number and the stored mode must not be
    // taken for one another.
    EXPECT_EQ(Pages().GetSpacingMode(), 2);
}

TEST_F(KMDocumentSettingsDialogsTest, TheDialogueBreakIsOfferedForAScreenplayOnly) {
    KMPageLayoutWindow script(mDocument);
    EXPECT_TRUE(script.GetDialogueBreakBox().isEnabled());
    script.Cancel();
    kvtest::FakePlatformDocument platform;
    // A document of the other type, on a platform of its own, gets the same window with the box
    // disabled.
    KVRTDocument text(&platform);
    KMPageLayoutWindow rich(text);
    EXPECT_FALSE(rich.GetDialogueBreakBox().isEnabled());
}

// Before: a second opening replaced the reference to the open sheet, leaving it dangling.
TEST_F(KMDocumentSettingsDialogsTest, ASecondPageLayoutOpeningBringsTheOpenWindowForward) {
    // The reference to the open window is shared by the whole program, so this also checks that no
    // earlier test left one behind.
    EXPECT_EQ(KMPageLayoutWindow::GetOpenWindow(), nullptr);
    {
        KMPageLayoutWindow window(mDocument);
        window.show();
        EXPECT_EQ(KMPageLayoutWindow::GetOpenWindow(), &window);
        // The count of top-level widgets is taken with the first window already shown, so a
        // further one left by the call would raise it.
        const int before = static_cast<int>(QApplication::topLevelWidgets().size());
        // Returns at once: no second window is run.
        KMPageLayoutWindow::DoPageLayoutSheet(mDocument, nullptr);
        EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);
        EXPECT_EQ(KMPageLayoutWindow::GetOpenWindow(), &window);
        window.Cancel();
    }
    // By now the window has been both cancelled and destroyed, and the reference has to be null
    // again for a later opening to build a new one.
    EXPECT_EQ(KMPageLayoutWindow::GetOpenWindow(), nullptr);
}

// ---- Watermark ----

TEST_F(KMDocumentSettingsDialogsTest, AWatermarkPasteIsCutAt57UnitsAndOkStoresThem) {
    // The logic object is passed to the window by reference and therefore has to be declared
    // first, so that it outlives the window.
    KVWatermarkDialog dialog(&mDocument);
    KMWatermarkWindow window(dialog);
    // Inserting passes through the field's own length limit, so the last 3 of the 60 letters are
    // dropped.
    window.GetEditField().insert(QString(60, QLatin1Char('w')));
    EXPECT_EQ(window.GetEditField().text().size(), 57);
    window.Confirm();
    EXPECT_EQ(Pages().GetWatermarkText().ToStdString(), std::string(57, 'w'));
    EXPECT_TRUE(mPlatform.modified);
}

TEST_F(KMDocumentSettingsDialogsTest, AWatermarkCancelChangesNothing) {
    Pages().SetWatermarkText(KVString("DRAFT"));
    KVWatermarkDialog dialog(&mDocument);
    {
        KMWatermarkWindow window(dialog);
        EXPECT_EQ(window.GetEditField().text(), QStringLiteral("DRAFT"));
        window.GetEditField().setText(QStringLiteral("COPY"));
        // This is the path Qt takes for Escape too.
        window.reject();
    }
    EXPECT_EQ(Pages().GetWatermarkText().ToStdString(), "DRAFT");
    // The direct SetWatermarkText call does not set the flag either, so a set flag would come from
    // the window.
    EXPECT_FALSE(mPlatform.modified);
}

// ---- Scene numbers ----

TEST_F(KMDocumentSettingsDialogsTest, SceneNumbersOpenOnTheirSettingsAndTheBoxesDisableTheirFields) {
    // The position is set before the window is built because the window reads its settings on
    // opening; 36 points are 36 / 72 = 0.500 inch.
    Numbers().SetLeftPosition(36);
    KMParagraphNumbersDialog window(mDocument);
    EXPECT_TRUE(window.GetRenumberBox().isChecked());
    EXPECT_TRUE(window.GetKeepExistingBox().isChecked());
    EXPECT_EQ(window.GetStartingNumberField().text(), QStringLiteral("1"));
    EXPECT_EQ(window.GetElementsPopUp().currentIndex(), 1);
    EXPECT_EQ(window.GetRestartPopUp().count(), 0);
    EXPECT_EQ(window.GetLeftStepper().text(), QStringLiteral("0.500\""));
    // Checking Remove unchecks Renumber. The elements stay selectable, while the fields that only
    // matter for giving out numbers are disabled.
    window.GetRemoveBox().click();
    EXPECT_FALSE(window.GetRenumberBox().isChecked());
    EXPECT_TRUE(window.GetElementsPopUp().isEnabled());
    EXPECT_FALSE(window.GetStartingNumberField().isEnabled());
    EXPECT_FALSE(window.GetRestartBox().isEnabled());
    EXPECT_FALSE(window.GetSchemeButton(KVParagraphNumbersDialog::kSchemeA2Tag).isEnabled());
    // The second click clears Remove, and the elements pop-up is disabled with it.
    window.GetRemoveBox().click();
    EXPECT_FALSE(window.GetElementsPopUp().isEnabled());
    window.Cancel();
}

TEST_F(KMDocumentSettingsDialogsTest, SceneNumbersCancelPutsTheOpeningSettingsBack) {
    // Font and scheme are copied before the window exists, so its changes cannot reach the values
    // compared at the end.
    const KVFontSpec font = Numbers().GetFontSpec();
    const int scheme = mDocument.GetText()->GetSceneNumberingScheme();
    KMParagraphNumbersDialog window(mDocument);
    KVFontSpec bigger = font;
    bigger.SetSize(font.GetSize() + 10);
    // The font goes straight to the logic behind the window, so no font panel has to be opened.
    window.GetDialog().SetFont(bigger);
    window.GetSchemeButton(KVParagraphNumbersDialog::kSchemeA2Tag).click();
    window.GetLeftBox().click();
    window.GetLeftStepper().stepBy(4);
    // The window has changed the font, the scheme, the left box and the left position by now; the
    // checks below compare the font, the scheme and the modified flag.
    window.Cancel();
    EXPECT_EQ(Numbers().GetFontSpec(), font);
    EXPECT_EQ(mDocument.GetText()->GetSceneNumberingScheme(), scheme);
    EXPECT_FALSE(mPlatform.modified);
}

TEST_F(KMDocumentSettingsDialogsTest, SceneNumbersOfADocumentWithoutAScriptSayWhyAndThrowNothing) {
    kvtest::FakePlatformDocument platform;
    KVRTDocument text(&platform);
    // Run has to return by itself here, since no timer is queued to close a window. The reason
    // given to the user is the one recorded alert.
    EXPECT_NO_THROW(KMParagraphNumbersDialog::Run(text, nullptr));
    ASSERT_EQ(mAlerts.messages.size(), 1u);
    EXPECT_FALSE(mAlerts.messages[0].empty());
}

// ---- The locked page chooser ----

TEST_F(KMDocumentSettingsDialogsTest, TheLockedPageChooserAnswersTheButtonAndTheRow) {
    const std::vector<std::string> labels{"12", "12A", "12B"};
    {
        KMAdjustPageDialog dialog(labels);
        ASSERT_EQ(dialog.GetPageTable().count(), 3);
        EXPECT_EQ(dialog.GetPageTable().item(1)->text(), QStringLiteral("12A"));
        dialog.Ok();
        // Button 0 stands for OK and row -1 for no selection, so OK without a row is still
        // distinct from Cancel, which answers button 1.
        EXPECT_EQ(dialog.GetUserChoice().button, 0);
        EXPECT_EQ(dialog.GetUserChoice().row, -1);
    }
    {
        KMAdjustPageDialog dialog(labels);
        dialog.GetPageTable().setCurrentRow(2);
        dialog.Ok();
        EXPECT_EQ(dialog.GetUserChoice().row, 2);
        // The row fills the upper 32 bits and the button the lower 32: row 2 with button 0 gives 2
        // followed by eight zero digits.
        EXPECT_EQ(dialog.GetUserChoice().Packed(), 0x0000000200000000ull);
    }
    {
        KMAdjustPageDialog dialog(labels);
        dialog.GetPageTable().setCurrentRow(2);
        dialog.Cancel();
        EXPECT_EQ(dialog.GetUserChoice().button, 1);
        // Cancel drops the row although row 2 was selected. Packed, -1 fills the upper half with
        // ones and button 1 the lower half.
        EXPECT_EQ(dialog.GetUserChoice().row, -1);
        EXPECT_EQ(dialog.GetUserChoice().Packed(), 0xFFFFFFFF00000001ull);
    }
}

TEST_F(KMDocumentSettingsDialogsTest, ThePageChooserRunsModallyAndAnswersTheChosenRow) {
    // Choose blocks in an event loop of its own, so the timer is queued first and fires once that
    // loop runs.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* chooser = static_cast<KMAdjustPageDialog*>(dialog);
        chooser->GetPageTable().setCurrentRow(1);
        chooser->Ok();
    });
    const KVLockedPageMgr::PageChoice choice = KMAdjustPageDialog::Choose({"3", "3A"});
    EXPECT_FALSE(choice.cancelled);
    EXPECT_EQ(choice.row, 1);
}

// Relocking asks in the same window under its own title, the insertion point's page selected:
// OK answers the row, Cancel none, and only OK with a row relocks.
TEST_F(KMDocumentSettingsDialogsTest, TheRelockQuestionRunsModallyAndAnswersTheChosenRow) {
    struct Case {
        int row;  // -2: Cancel
        KVRelockPageDialog::UserChoice answer;
        bool cancelled;
    };
    // Each answer is button, then row. Row -1 leaves the selection alone, so OK answers the
    // preselected row 0; row 1 picks "5"; -2 cancels and answers button 1 with no row.
    const Case cases[] = {{-1, {0, 0}, false}, {1, {0, 1}, false}, {-2, {1, -1}, true}};
    for (const Case& c : cases) {
        QString title;
        // A list's current row is never below -1, so the later check for 0 can pass only if the
        // timer's function ran.
        int selected = -2;
        // The function runs inside the Run call below, while the locals it refers to are still
        // alive.
        QTimer::singleShot(0, [&] {
            auto* chooser = dynamic_cast<KMAdjustPageDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            title = chooser->windowTitle();
            // Read before any row is set, so this is the selection the window opened with.
            selected = chooser->GetPageTable().currentRow();
            if (c.row >= 0) chooser->GetPageTable().setCurrentRow(c.row);
            if (c.row == -2)
                chooser->Cancel();
            else
                chooser->Ok();
        });
        KMRelockPageDialog dialog;
        const KVRelockPageDialog::UserChoice answer = dialog.Run({"4", "5"});
        EXPECT_EQ(title, QStringLiteral("Relock Pages"));
        EXPECT_EQ(selected, 0);
        EXPECT_EQ(answer, c.answer) << c.row;
        // The conversion turns button 1 into the cancelled flag and keeps the row only for OK.
        const KVLockedPageMgr::PageChoice choice = KVRelockPageDialog::ToPageChoice(answer);
        EXPECT_EQ(choice.cancelled, c.cancelled);
        EXPECT_EQ(choice.row, c.cancelled ? -1 : c.answer.row);
    }
}

}  // namespace
