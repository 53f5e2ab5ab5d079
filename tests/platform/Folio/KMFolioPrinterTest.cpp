// A text's page drawn by the platform's page printer: the printing flag while a printer lives,
// and the page as the screen shows it, drawn through a preview context into a picture.
#include "platform/Folio/KMFolioPrinter.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintPreviewContext.h"
#include "Common/Print/KVPrintingFlag.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVPrintPageDrawer.h"
#include "FolioText/Display/KVWatermarkFitter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "platform/App/KMPlatform.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "platform/Graphics/KMGraphicsImp.h"
#include "platform/Print/KMPrintInfo.h"
#include "platform/Print/KMPrintToPDFContext.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVPdfPicture.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Rect = KVGenericRect<int>;

class KMFolioPrinterTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        // The platform's services as the application has them: its graphics factory (views draw
        // through offscreen bitmaps), its fonts and font table, its files and strings.
        KMPlatform::Install();
        FTTextFixture::SetUp();
        KMEnginePortSource::Install();
        KVFolioPrinterFactory::SetInstance(std::make_unique<KMFolioPrinterFactory>());
        KVWatermarkFitter::Shared().Clear();
        KVThemes::GetThemes().SetCurrentTheme(KVThemes::kFileMode);
    }
    void TearDown() override {
        KVFolioPrinterFactory::Reset();
        KVFolioUtils::SetGraphicsContextSource(nullptr);
        FTTextFixture::TearDown();
    }
};

TEST_F(KMFolioPrinterTest, APrinterSetsThePrintingFlagWhileItLivesAndNestedPrintersRestoreIt) {
    KVGraphics graphics(std::make_unique<KMGraphicsImp>());
    ASSERT_FALSE(KVPrintingFlag::IsSet());
    EXPECT_FALSE(graphics.IsPrinting());
    {
        const std::unique_ptr<KVFolioPrinterImp> outer = KVPrintPageDrawer::CreateFolioPrinter();
        EXPECT_TRUE(KVPrintingFlag::IsSet());
        EXPECT_TRUE(graphics.IsPrinting());
        {
            const std::unique_ptr<KVFolioPrinterImp> inner = KVPrintPageDrawer::CreateFolioPrinter();
            EXPECT_TRUE(KVPrintingFlag::IsSet());
        }
        EXPECT_TRUE(KVPrintingFlag::IsSet()) << "the inner printer put back what it found";
    }
    EXPECT_FALSE(KVPrintingFlag::IsSet());
    EXPECT_FALSE(graphics.IsPrinting());
}

// Where a picture has ink: pixels clearly darker than the paper.
QImage InkMask(const QImage& picture) {
    QImage mask(picture.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            mask.setPixel(x, y, qGray(picture.pixel(x, y)) < 160 ? 0 : 255);
    return mask;
}

int InkedPixels(const QImage& mask) {
    int inked = 0;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) inked += qGray(mask.pixel(x, y)) == 0;
    return inked;
}

int DifferentPixels(const QImage& a, const QImage& b) {
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

// The page printed into a picture through the preview context puts every glyph where the screen
// shows it, also at another scale (a view scales its painter): one layout and one measurement.
TEST_F(KMFolioPrinterTest, APagePrintedIntoAPictureMatchesTheScreensPage) {
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        KVMultiPageText text;
        const Rect page = text.GetPageRect();
        const Rect paper{0, 0, page.width, page.height};
        text.SetPaintSurface(KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(paper)));
        text.SetDocumentOption(0);
        text.SetPageView();
        text.SetViewRect(paper);
        std::string lines;
        for (int i = 0; i < 90; ++i)
            lines +=
                "Line " + std::to_string(i) + " of a page that prints as it shows, wrapping where it must.\r";
        text.SetText(KVString(lines), KVRangeSpec(0, 0));
        ASSERT_GE(text.GetPageCount(KVFolioText::PageLayout::kLayOut), 2);

        const QSize pixels(static_cast<int>(paper.width * scale), static_cast<int>(paper.height * scale));
        QImage screen(pixels, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            // As a view draws the text on the screen.
            QPainter painter(&screen);
            painter.scale(scale, scale);
            const KVFolioUtils::ExternalDrawingScope external(text.GetEngineRef());
            KVGraphics graphics(std::make_unique<KMGraphicsImp>(painter, paper));
            text.DrawWithGraphics(graphics);
        }
        QImage printed(pixels, QImage::Format_RGB32);
        printed.fill(Qt::black);
        {
            QPainter painter(&printed);
            painter.scale(scale, scale);
            KVGraphics graphics(std::make_unique<KMGraphicsImp>(painter, paper));
            KVPrintPreviewContext context(graphics, paper);
            const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
            EXPECT_TRUE(KVPrintPageDrawer::DrawPrintPage(*printer, text, context, 0));
        }

        // The paper is filled to its edges; the screen's page frame is left out.
        const QRect inside(2, 2, pixels.width() - 4, pixels.height() - 4);
        const QImage screenInk = InkMask(screen.copy(inside));
        const QImage printedInk = InkMask(printed.copy(inside));
        EXPECT_GT(InkedPixels(printedInk), 1000);
        EXPECT_EQ(0, DifferentPixels(screenInk, printedInk));
    }
}

// The text's first page written to a PDF file and rendered as a reader sees it; null when no
// renderer is at hand.
QImage FirstPageInPdf(KVMultiPageText& text, const kvtest::TempDir& folder, const std::string& name) {
    const std::string path = folder.File(name + ".pdf");
    {
        KMPrintToPDFContext context(KMPrintInfo(), QString::fromStdString(path));
        EXPECT_TRUE(context.BeginDocument("Page"));
        context.BeginPage();
        const std::unique_ptr<KVFolioPrinterImp> printer = KVPrintPageDrawer::CreateFolioPrinter();
        EXPECT_FALSE(KVPrintPageDrawer::DrawPrintPage(*printer, text, context, 0));
        context.EndPage();
        EXPECT_TRUE(context.FinishOutput());
    }
    return kvtest::RenderPdfPage(path, folder.File(name));
}

// A page written to a PDF file as a reader sees it: the text in ink from the top of the page, the
// watermark's light grey across the middle, white paper elsewhere. The watermark is told from
// the text by the same page printed without it (the text's own grey edges are not watermark).
TEST_F(KMFolioPrinterTest, APagePrintedToAPdfFileShowsItsTextAndWatermark) {
    KVMultiPageText text;
    text.SetPageView();
    std::string lines;
    for (int i = 0; i < 10; ++i) lines += "A short line of the printed page.\r";
    text.SetText(KVString(lines), KVRangeSpec(0, 0));
    const kvtest::TempDir folder;
    const QImage plain = FirstPageInPdf(text, folder, "plain");
    text.SetWatermarkText(KVString("DRAFT"));
    const QImage page = FirstPageInPdf(text, folder, "page");
    if (page.isNull() || plain.isNull()) GTEST_SKIP() << "pdftoppm is missing";
    const Rect sheet = text.GetPageRect();
    ASSERT_EQ(QSize(sheet.width, sheet.height), page.size());
    ASSERT_EQ(page.size(), plain.size());
    const kvtest::InkExtent ink = kvtest::InkIn(page, QRect(0, 0, page.width(), page.height()));
    ASSERT_TRUE(ink.any);
    EXPECT_LT(ink.top, 150) << "the text starts at the top margin";
    EXPECT_LT(ink.bottom, page.height() / 2) << "ten lines end high on the page";
    int watermark = 0;
    QRect extent;
    int white = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const int grey = qGray(page.pixel(x, y));
            if (grey >= 225 && grey <= 245 && qGray(plain.pixel(x, y)) == 255) {
                ++watermark;
                extent |= QRect(x, y, 1, 1);
            }
            white += grey == 255;
        }
    }
    ASSERT_GT(watermark, 5000) << "the watermark's grey";
    EXPECT_GT(white, page.width() * page.height() / 2);
    // Before, the turned text stood a whole line height up and left of the page's centre.
    EXPECT_NEAR(page.width() / 2, extent.center().x(), 30);
    EXPECT_NEAR(page.height() / 2, extent.center().y(), 30);
}

}  // namespace
