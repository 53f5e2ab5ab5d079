// One printed page of a text: the paper, the watermark and the text under the printing theme,
// drawn into a recording print context.

#include "FolioText/Display/KVPrintPageDrawer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Print/KVPrintContextImp.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// Records rotated texts too (the base draws them unrotated).
class RotatingGraphicsImp : public kvtest::FakeGraphicsImp {
public:
    void DrawRotatedText(const KVString& text, const Rect& rect, int, const KVFontSpec& font,
                         int degrees) override {
        calls.push_back(
            {.name = "DrawRotatedText", .rect = rect, .text = text.StdString(), .number = degrees});
        sizes.push_back(font.GetSize());
    }
    std::vector<int> sizes;
};

// US letter; the page is the paper inset by 8 points.
class LetterContext : public KVPrintContextImp {
public:
    explicit LetterContext(RotatingGraphicsImp* imp) : mGraphics(imp) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    KVGraphics CreateGraphics() override { return mGraphics; }
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return {8, 8, 596, 776}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return true; }

private:
    KVGraphics mGraphics;
};

// Answers a given offset and notes the theme the text was printed under.
class FakePrinter : public KVFolioPrinterImp {
public:
    explicit FakePrinter(int answer) : mAnswer(answer) {}
    int PrintPage(KVFolioText& text, KVPrintContextImp&, int offset) override {
        printedFrom = offset;
        theme = text.SwitchTheme(KVThemes::kPrintingMode);
        if (mAnswer < 0) throw std::runtime_error("printer failed");
        return mAnswer;
    }
    int printedFrom = -1;
    std::string theme;

private:
    int mAnswer;
};

class KVPrintPageDrawerTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVMultiPageText>();
        mText->SwitchTheme(KVThemes::kFileMode);
        mImp = new RotatingGraphicsImp;
        mContext = std::make_unique<LetterContext>(mImp);
    }
    void TearDown() override {
        mContext.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }

    std::vector<kvtest::GraphicsCall> Calls(const std::string& name) const {
        std::vector<kvtest::GraphicsCall> found;
        for (const kvtest::GraphicsCall& call : mImp->calls)
            if (call.name == name) found.push_back(call);
        return found;
    }

    std::unique_ptr<KVMultiPageText> mText;
    RotatingGraphicsImp* mImp = nullptr;
    std::unique_ptr<LetterContext> mContext;
};

TEST_F(KVPrintPageDrawerTest, ThePaperIsFilledPastThePageAndTheTextPrintsUnderThePrintingTheme) {
    FakePrinter printer(1234);
    EXPECT_TRUE(KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, 500));
    EXPECT_EQ(500, printer.printedFrom);
    EXPECT_EQ(KVThemes::kPrintingMode, printer.theme);
    EXPECT_EQ(KVThemes::kFileMode, mText->SwitchTheme(KVThemes::kFileMode));
    ASSERT_FALSE(mImp->calls.empty());
    EXPECT_EQ("FillRect", mImp->calls.front().name);
    EXPECT_EQ((Rect{12, 12, 894, 1164}), mImp->calls.front().rect);
    // No watermark text: nothing is drawn rotated.
    EXPECT_TRUE(Calls("DrawRotatedText").empty());
}

TEST_F(KVPrintPageDrawerTest, TheLastPageAnswersThatNoTextFollows) {
    FakePrinter printer(0);
    EXPECT_FALSE(KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, 0));
}

TEST_F(KVPrintPageDrawerTest, APrinterThatFailsLeavesTheTextInItsTheme) {
    FakePrinter printer(-1);
    EXPECT_THROW(KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, 0), std::runtime_error);
    EXPECT_EQ(KVThemes::kFileMode, mText->SwitchTheme(KVThemes::kFileMode));
}

TEST_F(KVPrintPageDrawerTest, TheWatermarkRunsAlongTheDiagonalAsLargeAsFits) {
    mText->SetWatermarkText(KVString("DRAFT"));
    FakePrinter printer(0);
    KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, 0);
    const std::vector<kvtest::GraphicsCall> drawn = Calls("DrawRotatedText");
    ASSERT_EQ(1u, drawn.size());
    EXPECT_EQ("DRAFT", drawn[0].text);
    EXPECT_EQ(52, drawn[0].number);  // atan(776 / 596)
    // The fake measures 50 x 12 whatever the size: the first size fits, and the text is drawn one
    // point smaller than it was measured.
    EXPECT_EQ(std::vector<int>{287}, mImp->sizes);
    // The 50 x 12 text turned about the page's centre (298, 388), its box moved up and left by
    // half the text's height along the turned axes.
    EXPECT_EQ((Rect{279, 366, 30, 38}), drawn[0].rect);
}

TEST_F(KVPrintPageDrawerTest, AWatermarkTooLargeForThePageStopsAtTheSmallestSize) {
    RotatingGraphicsImp* imp = new RotatingGraphicsImp;
    KVGraphics graphics(imp);
    KVPrintPageDrawer::DrawWatermark(graphics, KVString(std::string(200, 'W')), Rect{0, 0, 100, 100});
    ASSERT_EQ(1u, imp->sizes.size());
    EXPECT_EQ(19, imp->sizes[0]);
    KVPrintPageDrawer::DrawWatermark(graphics, KVString(""), Rect{0, 0, 100, 100});
    EXPECT_EQ(1u, imp->sizes.size());
}

}  // namespace
