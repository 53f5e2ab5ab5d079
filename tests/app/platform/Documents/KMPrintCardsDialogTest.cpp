// The print-cards dialog: the controls each layout enables, the values it opens with, and OK,
// which prints the script's cards as chosen through the print dialog (answered by a stand-in,
// never shown) with the printing flag set.
#include "app/platform/Documents/KMPrintCardsDialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QPushButton>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintingFlag.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "app/platform/Documents/KMPrintCardsAdjustmentDialog.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintSpec.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Control = KVPrintCardsDialog::Control;

// Stands in for the window the document would ask for its title. The same name comes back for
// every index, so no real window is needed.
class TitledPlatformDocument : public KVNullPlatformDocument {
public:
    std::string GetWindowTitle(int) override { return "Cards.kvx"; }
};

// What the stand-in print dialog was shown, and what it answered.
struct PrintDialogRecord {
    // StandInPrintDialog reads this when it is run, not when it is made, so a test may set it any
    // time before the print starts.
    bool answer = true;
    std::string outputFile;  // where a confirmed print goes
    // DoModal adds one entry to this list and to the two below on each run. An empty list
    // therefore proves that the print dialog was never asked for, and a list of one that it ran
    // once.
    std::vector<int> pageCounts;
    std::vector<bool> printingFlags;
    std::vector<KVGenericDimension<double>> papers;
};

// Answers at once in place of the system's print dialog. It samples the state the caller has set
// up at that moment, then points the job at a file, so that the test can read what was printed.
class StandInPrintDialog : public KVPrintDialog {
public:
    explicit StandInPrintDialog(PrintDialogRecord& record) : mRecord(record) {}
    bool DoModal(KVPrintSpec& spec, int pageCount) override {
        mRecord.pageCounts.push_back(pageCount);
        mRecord.printingFlags.push_back(KVPrintingFlag::IsSet());
        mRecord.papers.push_back(spec.GetPaperSizeInPoints());
        // The destination is set whatever the answer, so a cancelled job that printed all the same
        // would leave a file at the path the cancel test looks at. A spec with another platform
        // part is left as it came.
        if (auto* platform = dynamic_cast<KMPrintSpec*>(spec.GetImp())) {
            platform->GetPrintInfo()->SetDestination(KMPrintInfo::Destination::kFile);
            platform->GetPrintInfo()->SetOutputFile(QString::fromStdString(mRecord.outputFile));
        }
        return mRecord.answer;
    }

private:
    // Held by reference because the factory makes a new dialog for each request and gives it away.
    // The record has to outlive that dialog for the test to read it afterwards.
    PrintDialogRecord& mRecord;
};

class StandInDialogFactory : public KVCommonDialogFactory {
public:
    explicit StandInDialogFactory(PrintDialogRecord& record) : mRecord(record) {}
    bool DoFontDialog() override { return false; }
    std::unique_ptr<KVPrintDialog> CreatePrintDialog(KVDocument*) override {
        return std::make_unique<StandInPrintDialog>(mRecord);
    }

private:
    PrintDialogRecord& mRecord;
};

class KMPrintCardsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory is installed globally but refers to a member of this fixture, so TearDown
        // must reset it before the members are destroyed.
        KVCommonDialogFactory::SetInstance(std::make_unique<StandInDialogFactory>(mPrintDialog));
        mPrintDialog.outputFile = mFolder.File("cards.pdf");
        using namespace ScriptTesting::ElementShorthands;
        std::vector<ScriptTesting::SCParagraph> paragraphs;
        // Five scenes do not fill a whole number of two-by-two pages, so a short last page is
        // covered too.
        for (int scene = 1; scene <= 5; ++scene) {
            paragraphs.push_back({"INT. ROOM " + std::to_string(scene) + " - NIGHT", SH});
            paragraphs.push_back({"Someone waits.", A});
        }
        KVScript& script = *mDocument.GetScript();
        ScriptTesting::FillParagraphs(script, paragraphs);
        // The scene list is built from the script's paragraphs, so it can only be made once they
        // are filled in. The change is announced last, when both are in place.
        script.SetSceneList(KVScriptScenes::CreateFor(script));
        script.ScriptChanged();
    }
    void TearDown() override { KVCommonDialogFactory::Reset(); }

    // An empty list stands for no selected scenes. The dialog keeps to mDocument, so it must not
    // outlive the fixture.
    std::unique_ptr<KMPrintCardsDialog> MakeDialog(std::vector<int> selected = {}) {
        return std::make_unique<KMPrintCardsDialog>(mDocument, std::move(selected),
                                                    KVIndexCard::Content::kSummary);
    }
    // The answers keep the order of the list below: card size, cards across, cards down, frame,
    // grey background. The expected vectors in the tests are read by these positions, so a control
    // added here has to be added to each of them.
    static std::vector<bool> EnabledControls(const KMPrintCardsDialog& dialog) {
        std::vector<bool> enabled;
        for (Control control : {Control::kCardSize, Control::kCardsAcross, Control::kCardsDown,
                                Control::kFrameCards, Control::kGreyBackground})
            enabled.push_back(dialog.GetControl(control)->isEnabled());
        return enabled;
    }
    // A click runs its handlers before it returns, so the result and the print record can be
    // checked on the next line.
    static void ClickOk(KMPrintCardsDialog& dialog) {
        dialog.GetButtons()->button(QDialogButtonBox::Ok)->click();
    }

    apptest::DocumentEnvironment mEnvironment;
    // Has to stay above mDocument, which is given its address: members are built in this order and
    // destroyed in reverse, so the platform part is there for the document's whole life.
    TitledPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
    kvtest::TempDir mFolder;
    PrintDialogRecord mPrintDialog;
};

TEST_F(KMPrintCardsDialogTest, ItOpensOnOneCardPerSheetWithThreeAcrossAndFiveDown) {
    const auto dialog = MakeDialog();
    EXPECT_TRUE(dialog->GetLayoutChoice()->button(0)->isChecked());
    EXPECT_EQ(KVPrintCardsDialog::kOneCardPerSheet, dialog->GetLayout());
    // Only the first position, the card size, is on: the sheet holds one card, so there is no grid
    // to set up.
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), EnabledControls(*dialog));
    EXPECT_EQ(3, dialog->GetCardsAcross());
    EXPECT_EQ(5, dialog->GetCardsDown());
    EXPECT_EQ(0.0, dialog->GetHorizontalAdjustment());
    EXPECT_EQ(0.0, dialog->GetVerticalAdjustment());
    EXPECT_FALSE(dialog->GetLargeCardSize());
    // Enabled even though this dialog was made with no selected scenes.
    EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("printSelectedCheck"))->isEnabled());
}

TEST_F(KMPrintCardsDialogTest, EachLayoutButtonEnablesItsControls) {
    struct Case {
        int layout;
        std::vector<bool> enabled;
    };
    // The cases run in order on one dialog. The last goes back to the opening layout from one that
    // disables all five controls, which shows that the card size is enabled again and not merely
    // left on.
    const Case cases[] = {
        {KVPrintCardsDialog::kGrid, {false, true, true, true, true}},
        {KVPrintCardsDialog::kThreePerPage, {false, false, false, false, false}},
        {KVPrintCardsDialog::kOneCardPerSheet, {true, false, false, false, false}},
    };
    const auto dialog = MakeDialog();
    for (const Case& c : cases) {
        // The buttons' ids in the group are the layout values themselves, so the same number picks
        // the button and is compared with GetLayout.
        dialog->GetLayoutChoice()->button(c.layout)->click();
        EXPECT_EQ(c.enabled, EnabledControls(*dialog)) << c.layout;
        EXPECT_EQ(c.layout, dialog->GetLayout());
        EXPECT_TRUE(dialog->GetLayoutChoice()->button(c.layout)->isChecked());
        EXPECT_TRUE(dialog->findChild<QCheckBox*>(QStringLiteral("printSelectedCheck"))->isEnabled());
    }
}

TEST_F(KMPrintCardsDialogTest, OkPrintsTheChosenGridWithThePrintingFlagSet) {
    const auto dialog = MakeDialog();
    dialog->GetLayoutChoice()->button(KVPrintCardsDialog::kGrid)->click();
    // Index 1 is the entry for two, here and in the next popup, so a page takes 2 x 2 = 4 cards.
    dialog->findChild<QComboBox*>(QStringLiteral("cardsAcrossPopUp"))->setCurrentIndex(1);
    dialog->findChild<QComboBox*>(QStringLiteral("cardsDownPopUp"))->setCurrentIndex(1);
    dialog->findChild<QCheckBox*>(QStringLiteral("frameCardCheck"))->setChecked(true);
    // The flag is checked three times: clear here, set in the sample taken while the print dialog
    // ran, and clear again once OK has returned.
    ASSERT_FALSE(KVPrintingFlag::IsSet());
    ClickOk(*dialog);
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    EXPECT_FALSE(KVPrintingFlag::IsSet());
    // Five cards, two by two: two pages and a half.
    EXPECT_EQ(std::vector<int>{2}, mPrintDialog.pageCounts);
    EXPECT_EQ(std::vector<bool>{true}, mPrintDialog.printingFlags);
    // Only the reading of the pages needs the tool. The checks above have already run and still
    // count when the rest is skipped.
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    const std::vector<std::string> pages = kvtest::PdfPageTexts(mPrintDialog.outputFile);
    ASSERT_EQ(2u, pages.size());
    // With four cards to a page, scene 4 is the last on the first page and scene 5 stands alone on
    // the second.
    EXPECT_NE(std::string::npos, pages[0].find("INT. ROOM 4 - NIGHT"));
    EXPECT_NE(std::string::npos, pages[1].find("INT. ROOM 5 - NIGHT"));
}

TEST_F(KMPrintCardsDialogTest, OneCardPerSheetOnTheLargeCardSetsFourBySixInchPaper) {
    // Two of the five scenes are passed as selected. The selection counts only once the box below
    // is checked.
    const auto dialog = MakeDialog({1, 3});
    dialog->findChild<QComboBox*>(QStringLiteral("cardSize"))->setCurrentIndex(1);
    dialog->findChild<QCheckBox*>(QStringLiteral("printSelectedCheck"))->setChecked(true);
    EXPECT_TRUE(dialog->GetLargeCardSize());
    ClickOk(*dialog);
    ASSERT_EQ(1u, mPrintDialog.papers.size());
    // Paper is measured in points, 72 to the inch: 4 x 72 = 288 wide and 6 x 72 = 432 high.
    EXPECT_EQ(288.0, mPrintDialog.papers[0].width);
    EXPECT_EQ(432.0, mPrintDialog.papers[0].height);
    // Only the two selected scenes.
    EXPECT_EQ(std::vector<int>{2}, mPrintDialog.pageCounts);
}

TEST_F(KMPrintCardsDialogTest, CancellingThePrintDialogPrintsNothingAndTheDialogStillCloses) {
    mPrintDialog.answer = false;
    const auto dialog = MakeDialog();
    // Called directly first to see its answer, false for a cancelled print. The OK click below
    // goes the same way again and shows that the dialog is accepted nevertheless.
    EXPECT_FALSE(dialog->PrintCards());
    EXPECT_FALSE(std::filesystem::exists(mPrintDialog.outputFile));
    EXPECT_FALSE(KVPrintingFlag::IsSet());
    ClickOk(*dialog);
    EXPECT_EQ(QDialog::Accepted, dialog->result());
    EXPECT_FALSE(std::filesystem::exists(mPrintDialog.outputFile));
}

TEST_F(KMPrintCardsDialogTest, CancelAsksForNoPrint) {
    const auto dialog = MakeDialog();
    dialog->GetButtons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(QDialog::Rejected, dialog->result());
    EXPECT_TRUE(mPrintDialog.pageCounts.empty());
}

// The printer adjustment window: it opens on the dialog's values, its OK takes the steppers'
// values and its Cancel leaves them; every dialog starts at none.
TEST_F(KMPrintCardsDialogTest, ThePrinterAdjustmentWindowTakesItsValuesOnOKOnly) {
    {
        const auto dialog = MakeDialog();
        // The cases share one dialog, so each starts from what the one before left. The second
        // enters 0.75 twice and cancels, and therefore expects the first case's 0.25 and -0.5.
        const struct {
            double horizontal;
            double vertical;
            bool ok;
            double expectedHorizontal;
            double expectedVertical;
        } cases[] = {
            {0.25, -0.5, true, 0.25, -0.5}, {0.75, 0.75, false, 0.25, -0.5}, {0.0, 0.1, true, 0.0, 0.1}};
        for (const auto& c : cases) {
            // A value no case uses, so the comparison with the earlier adjustment fails if the
            // window never appeared.
            double shownHorizontal = -9;
            // Has to be set up before the click that opens the window, because that click does not
            // return until the window is closed. The captured locals are still alive then, as the
            // answer is given during the click.
            kvtest::AnswerNextModal<KMPrintCardsAdjustmentDialog>([&](KMPrintCardsAdjustmentDialog& shown) {
                shownHorizontal = shown.GetHorizontalValue();
                shown.GetHorizontalStepper().setValue(c.horizontal);
                shown.GetVerticalStepper().setValue(c.vertical);
                (c.ok ? shown.GetOKButton() : shown.GetCancelButton()).click();
            });
            // Read before the click, since OK replaces it. In the third case it is still 0.25, the
            // cancelled 0.75 having left no trace.
            const double before = dialog->GetHorizontalAdjustment();
            dialog->GetPrinterAdjustmentButton()->click();
            EXPECT_EQ(before, shownHorizontal);
            EXPECT_DOUBLE_EQ(c.expectedHorizontal, dialog->GetHorizontalAdjustment());
            EXPECT_DOUBLE_EQ(c.expectedVertical, dialog->GetVerticalAdjustment());
        }
        EXPECT_TRUE(dialog->GetPrinterAdjustmentButton()->isEnabled());
        // This layout disables all five controls that EnabledControls lists, but the adjustment
        // button is not one of them and stays on.
        dialog->GetLayoutChoice()->button(KVPrintCardsDialog::kThreePerPage)->click();
        EXPECT_TRUE(dialog->GetPrinterAdjustmentButton()->isEnabled());
    }
    // The first dialog ended with a vertical adjustment of 0.1, so zeros here show that nothing is
    // carried over to the next one.
    const auto fresh = MakeDialog();
    EXPECT_EQ(0.0, fresh->GetHorizontalAdjustment());
    EXPECT_EQ(0.0, fresh->GetVerticalAdjustment());
    // The field text has two decimals: 0.25 stays as it is, while -0.5 is filled up to -0.50.
    EXPECT_EQ("0.25", KMPrintCardsAdjustmentDialog::FieldText(0.25).toStdString());
    EXPECT_EQ("-0.50", KMPrintCardsAdjustmentDialog::FieldText(-0.5).toStdString());
}

}  // namespace
