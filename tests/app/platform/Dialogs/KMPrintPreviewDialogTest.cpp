// The print preview over a screenplay: the page shown first, the keys and the page field, the
// sheet mode stored by Close only, the notes hidden while it is open, the kept pictures, and a
// page as the preview shows it against the same page printed to PDF.
#include "app/platform/Dialogs/KMPrintPreviewDialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>

#include "Common/Document/KVNullPlatformDocument.h"
#include "Common/Prefs/KVPreferences.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "bench/FolioPdfPrinter.h"
#include "dialogs/Preview/KVPrintPreview.h"
#include "script/Document/KVSPDocument.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/app/support/APOwnPreferences.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVPdfText.h"
#include "tests/support/KVTestSupport.h"

namespace {

class KMPrintPreviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ScriptTesting::FillParagraphs(*mDocument.GetScript(), ScriptTesting::ReferenceScriptParagraphs(12));
        // Set explicitly because the page count and the sheet's proportions in these tests follow
        // from the paper.
        mDocument.GetText()->SetPaperSize(8.5, 11.0);
        // Starts the text outside the page view, so that finding it in pages after the preview has
        // closed shows the preview's effect.
        mDocument.GetText()->SetSpeedView();
    }
    int Pages() { return mDocument.GetPageCount(); }
    bool StoredTwoPages() {
        // Starts as true, the mode a first opening uses, so a false result can come only from a
        // stored value. A true result does not prove that anything was stored.
        bool value = true;
        KVPreferences().GetBool(KVPrintPreview::kTwoPagesKey, value);
        return value;
    }

    apptest::DocumentEnvironment mEnvironment;
    apptest::OwnPreferences mPreferences;
    KVNullPlatformDocument mPlatform;
    KVSPDocument mDocument{&mPlatform};
};

TEST_F(KMPrintPreviewDialogTest, OpeningPutsTheTextInPagesWhereItStaysAndShowsTwoSheetsByDefault) {
    {
        KMPrintPreviewDialog window(mDocument);
        EXPECT_TRUE(mDocument.IsInPrintPreview());
        EXPECT_TRUE(window.GetPreview().IsTwoPageMode());
        EXPECT_TRUE(window.GetTwoPagesBox().isChecked());
        EXPECT_EQ(0, window.GetSlider().minimum());
        // The slider counts pages from 0 and the field from 1: slider value 0 goes with the text
        // "1".
        EXPECT_EQ(Pages() - 1, window.GetSlider().maximum());
        EXPECT_EQ(QStringLiteral("1"), window.GetPageField().text());
        window.GetCloseButton().click();
    }
    EXPECT_FALSE(mDocument.IsInPrintPreview());
    EXPECT_TRUE(mDocument.GetText()->IsPageView());
}

TEST_F(KMPrintPreviewDialogTest, KeysStepByTheSheetsShownAndStayWithinThePages) {
    KMPrintPreviewDialog window(mDocument);
    // The second case below steps from page 2 to 4, counted from 0, which needs at least five
    // pages.
    ASSERT_GE(Pages(), 5);
    QLineEdit& field = window.GetPageField();
    struct Case {
        bool twoPages;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        int expected;
    };
    const int last = Pages() - 1;
    // With two sheets a step is two pages, with one sheet it is one. Steps past either end stop
    // there: Up from 0 stays at 0, and Page Down from the last page stays on it, whether its
    // number is odd or even.
    const Case cases[] = {
        {true, Qt::Key_PageDown, Qt::NoModifier, 0, 2},
        {true, Qt::Key_Down, Qt::NoModifier, 2, 4},
        {true, Qt::Key_PageUp, Qt::NoModifier, 4, 2},
        {false, Qt::Key_PageDown, Qt::NoModifier, 0, 1},
        {false, Qt::Key_Up, Qt::NoModifier, 0, 0},
        {true, Qt::Key_PageDown, Qt::NoModifier, last, last},
        {true, Qt::Key_End, Qt::ControlModifier, 0, last},
        {true, Qt::Key_Home, Qt::ControlModifier, last, 0},
    };
    for (const Case& c : cases) {
        window.GetTwoPagesBox().setChecked(c.twoPages);
        window.GetSlider().setValue(c.from);
        // The keys go to the page field, so this also checks that the window acts on them while
        // the field is the one receiving them.
        QTest::keyClick(&field, c.key, c.modifiers);
        EXPECT_EQ(c.expected, window.GetPreview().GetCurrentPage()) << c.key << " from " << c.from;
        EXPECT_EQ(c.expected, window.GetSlider().value());
        EXPECT_EQ(QString::number(c.expected + 1), field.text());
    }
}

TEST_F(KMPrintPreviewDialogTest, APageNumberTypedIsShownAndALabelNoPageHasChangesNothing) {
    KMPrintPreviewDialog window(mDocument);
    ASSERT_GE(Pages(), 5);
    QLineEdit& field = window.GetPageField();
    field.setText(QStringLiteral("5"));
    QTest::keyClick(&field, Qt::Key_Return);
    EXPECT_EQ(4, window.GetPreview().GetCurrentPage());
    EXPECT_EQ(4, window.GetSlider().value());
    // Before, "5x" was read as 5 and shown; "0" and a page past the last were taken to page 1.
    window.GetSlider().setValue(2);
    // Page 2, counted from 0, is shown beforehand because it differs from both wrong outcomes: 4
    // if "5x" were read as 5, and 0 if a bad number led to the first page. The page is not reset
    // between texts, so one failure carries into the next.
    for (const char* text : {"5x", "0", "9999", "-3"}) {
        field.setText(QString::fromLatin1(text));
        QTest::keyClick(&field, Qt::Key_Return);
        EXPECT_EQ(2, window.GetPreview().GetCurrentPage()) << text;
    }
}

TEST_F(KMPrintPreviewDialogTest, TheSheetModeIsStoredByCloseOnly) {
    {
        KMPrintPreviewDialog window(mDocument);
        window.GetTwoPagesBox().setChecked(false);
        // Leaving through Print does not store the mode (the print itself runs after the window).
        window.GetPreview().EndForPrint();
    }
    // The box was cleared before leaving, so a mode stored on the way out would read false here.
    EXPECT_TRUE(StoredTwoPages());
    {
        KMPrintPreviewDialog window(mDocument);
        EXPECT_TRUE(window.GetTwoPagesBox().isChecked());
        window.GetTwoPagesBox().setChecked(false);
        window.GetCloseButton().click();
    }
    EXPECT_FALSE(StoredTwoPages());
    KMPrintPreviewDialog window(mDocument);
    EXPECT_FALSE(window.GetPreview().IsTwoPageMode());
    EXPECT_FALSE(window.GetTwoPagesBox().isChecked());
}

TEST_F(KMPrintPreviewDialogTest, PagesShownAgainAreNotDrawnAgainAndThePicturesAreBounded) {
    KMPrintPreviewDialog window(mDocument);
    ASSERT_GE(Pages(), 10);
    window.resize(900, 700);
    window.show();
    // repaint() does nothing on a widget that is not visible, so the counts below need the window
    // on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    KMPreviewPictures& pictures = window.GetView().GetPictures();
    // repaint() paints before it returns, where update() would wait for the event loop, so the
    // drawn count can be read straight after. It also forces a paint when the slider's value has
    // not changed.
    const auto showPage = [&](int page) {
        window.GetSlider().setValue(page);
        window.GetView().repaint();
    };
    showPage(0);
    const std::size_t first = pictures.GetDrawnCount();
    EXPECT_EQ(2u, first);  // the two sheets
    showPage(0);
    showPage(0);
    EXPECT_EQ(first, pictures.GetDrawnCount());
    for (int page = 1; page < Pages(); ++page) showPage(page);
    // Every page has been shown by now, so this checks that old pictures are dropped and do not
    // pile up.
    EXPECT_LE(pictures.GetCount(), KMPreviewPictures::kCapacity);
    // Back over the pages just shown: nothing is drawn.
    const std::size_t scrubbed = pictures.GetDrawnCount();
    // With two sheets, these calls show the last two pages and then the pair starting one page
    // earlier. For 10 pages that is 8 and 9, then 7 and 8, so at least the last three pictures
    // must still be kept.
    showPage(Pages() - 2);
    showPage(Pages() - 3);
    EXPECT_EQ(scrubbed, pictures.GetDrawnCount());
    // A new size is a new picture.
    window.resize(700, 500);
    window.GetView().repaint();
    EXPECT_GT(pictures.GetDrawnCount(), scrubbed);
}

TEST_F(KMPrintPreviewDialogTest, APageInThePreviewIsThePagePrintedToPdf) {
    if (!kvtest::HasPdfToText()) GTEST_SKIP() << "poppler-utils is not installed";
    KVPrintPreview preview(mDocument);
    const kvtest::TempDir folder;
    const std::string path = folder.File("Pages.pdf");
    // The printing state is on just for the PDF and is turned off again before the preview draws
    // from the same text.
    mDocument.GetText()->SetPrinting(true);
    ASSERT_FALSE(KorvelBench::PrintTextToPdf(*mDocument.GetText(), QString::fromStdString(path)).empty());
    mDocument.GetText()->SetPrinting(false);
    const KVPrintPreview::Rect paper = preview.GetPaperRect();
    for (const int page : {0, 2}) {
        // Page numbers in the PDF start at 1, those of the preview at 0. Both pictures must have
        // the same scale for the pixel comparison to mean anything.
        const QImage printed = kvtest::RenderPdfPage(path, folder.File("page"), page + 1, 72);
        ASSERT_FALSE(printed.isNull());
        QImage shown = KMPreviewPictures::Draw(preview, page, paper.width, paper.height, 1.0)
                           .convertToFormat(QImage::Format_Grayscale8);
        // The punched holes are the preview's own: the strip of the left edge they lie in is
        // left out of both.
        const QRect text(2 * KVPrintPreview::kHoleInset + KVPrintPreview::kHoleSize, 0,
                         paper.width - 2 * KVPrintPreview::kHoleInset - KVPrintPreview::kHoleSize,
                         paper.height);
        const kvtest::PixelDifference difference = kvtest::DifferenceOf(shown.copy(text), printed.copy(text));
        // Two blank pictures would also match, so the printed page must show some ink.
        EXPECT_TRUE(kvtest::InkIn(printed, text).any) << page;
        // Fewer than one pixel in 200, half a percent, may be far off.
        EXPECT_LT(difference.far, difference.pixels / 200)
            << page << ": " << difference.far << " far of " << difference.pixels;
    }
}

TEST(KVPrintPreviewGeometry, ASheetIsShrunkWithItsShapeOrCentredAtItsOwnSize) {
    struct Case {
        KVPrintPreview::Rect area;
        int width, height;
        KVPrintPreview::Rect expected;
    };
    // The sheet keeps 5 units free on each side, and the tighter direction sets the scale. In the
    // third case 490 / 612 gives a height of 634.1, stored as 634; y is (800 - 634.1) / 2 = 82.9,
    // cut to 82. Centring the already cut 634 would give 83. In the second case the paper fits, so
    // it is not enlarged: (800 - 612) / 2 = 94.
    const Case cases[] = {
        // Taller than the room: scaled by (400 - 10) / 792.
        {{0, 0, 1000, 400}, 612, 792, {349, 5, 301, 390}},
        // A small paper is centred at its own size.
        {{10, 20, 800, 1000}, 612, 792, {10 + 94, 20 + 104, 612, 792}},
        // The right half of two sheets.
        {{500, 0, 500, 800}, 612, 792, {505, 82, 490, 634}},
    };
    for (const Case& c : cases) {
        const KVPrintPreview::Rect sheet = KVPrintPreview::FitSheet(c.area, c.width, c.height);
        EXPECT_EQ(c.expected.width, sheet.width);
        EXPECT_EQ(c.expected.height, sheet.height);
        EXPECT_EQ(c.expected.x, sheet.x);
        EXPECT_EQ(c.expected.y, sheet.y);
    }
    // The holes are squares of 18: the first starts 72 below the top, the second is centred on the
    // height, and the third ends 72 above the bottom, since 792 - 72 - 18 = 702.
    const auto holes = KVPrintPreview::GetHoleRects(792);
    EXPECT_EQ((KVPrintPreview::Rect{18, 72, 18, 18}), holes[0]);
    EXPECT_EQ((KVPrintPreview::Rect{18, 396 - 9, 18, 18}), holes[1]);
    EXPECT_EQ((KVPrintPreview::Rect{18, 792 - 90, 18, 18}), holes[2]);
}

}  // namespace
