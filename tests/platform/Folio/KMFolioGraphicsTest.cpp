// The graphics the text engine draws through: made over the painter of a document's port, and a
// text drawn whole into a rectangle of it.
#include "platform/Folio/KMFolioGraphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintingFlag.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVDrawEmbeddedText.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "platform/Folio/KMEnginePortSource.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// Draws onto a white in-memory image and reads the result back as the bounding rectangle of its
// dark pixels. The fixture keeps one painter open on that image and one text whose engine
// reference the tests hand on. The factory finds its painter through the port set for that
// reference, while the other tests pass the painter to KMFolioGraphics directly.
class KMFolioGraphicsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KMEnginePortSource::Install();
        // A QImage made from a size starts with uninitialised pixels, so without the fill Ink()
        // could count leftover memory as ink.
        mImage.fill(Qt::white);
        mPainter.begin(&mImage);
        mText = std::make_unique<KVFolioText>();
        mText->SetText(KVString("An embedded line"), KVRangeSpec(0, 0));
    }
    void TearDown() override {
        mText.reset();
        mPainter.end();
        KVFolioUtils::SetGraphicsContextSource(nullptr);
        FTTextFixture::TearDown();
    }

    // Where the picture has ink, as a rectangle (empty without any).
    QRect Ink() const {
        // Starts null, and uniting a null QRect with another gives the other, so the first dark
        // pixel makes it 1x1. Grey of 128 and above is ignored, which keeps faint glyph edges out.
        QRect ink;
        for (int y = 0; y < mImage.height(); ++y)
            for (int x = 0; x < mImage.width(); ++x)
                if (qGray(mImage.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
        return ink;
    }

    // Declared before the painter so that it is destroyed after it: a QPainter must not outlive
    // its device.
    QImage mImage{400, 300, QImage::Format_RGB32};
    QPainter mPainter;
    std::unique_ptr<KVFolioText> mText;
};

TEST_F(KMFolioGraphicsTest, TheFactoryDrawsThroughThePainterOfTheDocumentsPort) {
    KMFolioFactory factory;
    {
        // No port is set yet, so the graphics has an implementation but a null painter.
        const std::unique_ptr<KVFolioGraphics> none = factory.CreateGraphics(mText->GetEngineRef());
        ASSERT_NE(nullptr, none->GetFolioImp());
        EXPECT_EQ(nullptr, static_cast<KMFolioGraphics*>(none->GetFolioImp())->GetPainter());
    }
    const KVGraphics view(std::make_unique<KMGraphicsImp>(mPainter, Rect{0, 0, 400, 300}));
    const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
        KVFolioUtils::SetPortFromGraphics(mText->GetEngineRef(), view);
    const std::unique_ptr<KVFolioGraphics> graphics = factory.CreateGraphics(mText->GetEngineRef());
    auto* imp = static_cast<KMFolioGraphics*>(graphics->GetFolioImp());
    ASSERT_NE(nullptr, imp);
    EXPECT_EQ(&mPainter, imp->GetPainter());
    EXPECT_EQ(300.0, imp->GetBoundsF().height());
    EXPECT_EQ(-1.0, imp->GetBoundsF().width());
    EXPECT_EQ(1000, graphics->GetZoom());
    // The numbers are x, y, width and height: pixels 10 to 29 turn black on both axes.
    graphics->FillRect({10, 10, 20, 20}, KVColor::Black);
    EXPECT_EQ(QRect(10, 10, 20, 20), Ink());
}

TEST_F(KMFolioGraphicsTest, AnEmbeddedTextIsDrawnIntoItsRectangleOnlyThroughAnEngineGraphics) {
    // Uses the same painter as the engine graphics below, so the blank picture comes from the kind
    // of graphics alone.
    KVGraphics plain(std::make_unique<KMGraphicsImp>(mPainter, Rect{0, 0, 400, 300}));
    DrawEmbeddedText(plain, *mText, {100, 120, 250, 40});
    EXPECT_TRUE(Ink().isEmpty()) << "not a graphics the engine draws through";

    KVFolioGraphics graphics(std::make_unique<KMFolioGraphics>(&mPainter, 300, 1000));
    DrawEmbeddedText(graphics, *mText, {100, 120, 250, 40});
    const QRect ink = Ink();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_TRUE(QRect(100, 120, 250, 40).contains(ink))
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
    EXPECT_FALSE(KVPrintingFlag::IsSet()) << "the flag is set for the drawing only";
    {
        const KVPrintingFlag::Scope printing;
        DrawEmbeddedText(graphics, *mText, {100, 120, 250, 40});
        EXPECT_TRUE(KVPrintingFlag::IsSet()) << "a nested drawing puts back what it found";
    }
}

TEST_F(KMFolioGraphicsTest, AnEmptyPortFunctionDoesNothing) {
    KMFolioGraphics graphics(&mPainter, 300, 1000);
    // The empty function yields 0; the 42 below is the callback's own result passed through.
    EXPECT_EQ(0, graphics.RunWithPort(mText->GetEngineRef(), {}));
    int calls = 0;
    EXPECT_EQ(42, graphics.RunWithPort(mText->GetEngineRef(), [&] {
        ++calls;
        return std::int64_t{42};
    }));
    EXPECT_EQ(1, calls);
}

}  // namespace
