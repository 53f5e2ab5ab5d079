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
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVWatermarkFitter.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/document/TEDocumentSettings.h"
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

// US letter (or another paper); the page is the paper inset by 8 points.
class LetterContext : public KVPrintContextImp {
public:
    explicit LetterContext(RotatingGraphicsImp* imp, Rect paper = {0, 0, 612, 792})
        : mGraphics(imp), mPaper(paper) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override {}
    void EndPage() override {}
    KVGraphics CreateGraphics() override { return mGraphics; }
    Rect GetPaperRect() override { return mPaper; }
    Rect GetPageRect() override { return {8, 8, mPaper.width - 16, mPaper.height - 16}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return toFile; }
    bool toFile = true;

private:
    KVGraphics mGraphics;
    Rect mPaper;
};

// Measures a text as a font of its size would: 0.6 of the size per character, the size high.
class ScalingGraphicsImp : public RotatingGraphicsImp {
public:
    Point MeasureText(const KVString& text, const KVFontSpec& font) override {
        ++measures;
        measuredSizes.push_back(font.GetSize());
        return Point(font.GetSize() * 6 * CodePoints(text) / 10, font.GetSize());
    }
    int measures = 0;
    std::vector<int> measuredSizes;
};

// A paged text whose pages from the second on carry a revision's page colour.
class ColouredPagesText : public KVMultiPageText {
public:
    static constexpr KVColor kRevisionPage{50886, 60909, 65278};
    bool UsesRevisionPageColors() const override { return true; }
    KVColor GetPageColor(int page) override { return page >= 1 ? kRevisionPage : GetBackgroundColor(); }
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
        KVWatermarkFitter::Shared().Clear();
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
    // The 50 x 12 text turned about the centre of the page (8, 8, 596, 776), (306, 396): the box
    // of its baseline runs from (287, 412) up to (317, 374), moved down the turned axes by the
    // text's height so that the line box standing on its corner is centred. (It was once centred
    // on (298, 388), the page's size taken from the paper's corner: 8 points up and left.)
    EXPECT_EQ((Rect{296, 381, 30, 38}), drawn[0].rect);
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

TEST_F(KVPrintPageDrawerTest, ThePaperTakesARevisionsPageColourOnlyInFileAndShownOutput) {
    ColouredPagesText text;
    text.SetPageView();
    std::string lines;
    for (int i = 0; i < 200; ++i) lines += "A line of text long enough to fill a line of the page.\r";
    text.SetText(KVString(lines), KVRangeSpec(0, 0));
    ASSERT_GE(text.GetPageCount(KVFolioText::PageLayout::kLayOut), 2);
    const int second = text.ResolveRange(KVPageRangeSpec(1)).start;
    struct Case {
        const char* name;
        bool toFile;
        KVPrintPageDrawer::PageColors colors;
        int offset;
        KVColor paper;
    };
    const Case cases[] = {
        {"printer, coloured page", false, KVPrintPageDrawer::PageColors::kForFileOutput, second,
         KVColor::White},
        {"file, coloured page", true, KVPrintPageDrawer::PageColors::kForFileOutput, second,
         ColouredPagesText::kRevisionPage},
        {"preview, coloured page", false, KVPrintPageDrawer::PageColors::kShown, second,
         ColouredPagesText::kRevisionPage},
        {"file, page of no revision", true, KVPrintPageDrawer::PageColors::kForFileOutput, 0, KVColor::White},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mImp->calls.clear();
        mContext->toFile = c.toFile;
        FakePrinter printer(0);
        KVPrintPageDrawer::DrawPrintPage(printer, text, *mContext, c.offset, c.colors);
        ASSERT_FALSE(mImp->calls.empty());
        EXPECT_EQ("FillRect", mImp->calls.front().name);
        EXPECT_EQ(c.paper, mImp->calls.front().brush.GetColor());
    }
}

// Before, each switch of the theme counted as a change of the text: every page printed made the
// caches that compare the change count (scene list, continued marks) work again.
TEST_F(KVPrintPageDrawerTest, ThePrintingThemeChangesColoursOnlyAndNothingIsLaidOutAgain) {
    mText->SetPageView();
    std::string lines;
    for (int i = 0; i < 150; ++i) lines += "Another line of text, long enough to wrap on a page or not.\r";
    mText->SetText(KVString(lines), KVRangeSpec(0, 0));
    mText->SwitchTheme(KVThemes::kNightMode);
    const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    ASSERT_GE(pages, 2);
    std::vector<int> starts;
    for (int page = 0; page < pages; ++page)
        starts.push_back(mText->ResolveRange(KVPageRangeSpec(page)).start);
    const std::int64_t changes = TextEngine::GetChangeCount(mText->GetEngineRef());

    for (int page = 0; page < pages; ++page) {
        FakePrinter printer(page + 1 < pages ? starts[page + 1] : 0);
        KVPrintPageDrawer::DrawPrintPage(printer, *mText, *mContext, starts[page]);
    }

    EXPECT_EQ(changes, TextEngine::GetChangeCount(mText->GetEngineRef()));
    EXPECT_EQ(KVThemes::kNightMode, mText->SwitchTheme(KVThemes::kFileMode));
    std::vector<int> after;
    for (int page = 0; page < pages; ++page)
        after.push_back(mText->ResolveRange(KVPageRangeSpec(page)).start);
    EXPECT_EQ(starts, after);
}

// Before, the watermark was fitted again on every page: up to 269 measurements a page.
TEST_F(KVPrintPageDrawerTest, TheWatermarkIsFittedOnceForAllPagesOfAJob) {
    auto* imp = new ScalingGraphicsImp;
    LetterContext context(imp);
    mText->SetWatermarkText(KVString("CONFIDENTIAL DRAFT"));
    FakePrinter printer(0);
    KVPrintPageDrawer::DrawPrintPage(printer, *mText, context, 0);
    const int firstPage = imp->measures;
    EXPECT_GT(firstPage, 1);
    KVPrintPageDrawer::DrawPrintPage(printer, *mText, context, 0);
    EXPECT_EQ(firstPage, imp->measures);
    ASSERT_EQ(2u, imp->sizes.size());
    EXPECT_EQ(imp->sizes[0], imp->sizes[1]);

    // The kept fit is the one the loop works out; another page size is fitted anew.
    KVGraphics graphics(new ScalingGraphicsImp);
    const Rect page{8, 8, 596, 776};
    EXPECT_EQ(KVWatermarkFitter::Measure(graphics, KVString("CONFIDENTIAL DRAFT"), page),
              KVWatermarkFitter::Shared().GetFit(graphics, KVString("CONFIDENTIAL DRAFT"), page));
    EXPECT_EQ(imp->sizes[0],
              KVWatermarkFitter::Measure(graphics, KVString("CONFIDENTIAL DRAFT"), page)->fontSize);
    LetterContext landscape(new ScalingGraphicsImp, {0, 0, 792, 612});
    const KVGraphics landscapeGraphics = landscape.CreateGraphics();
    KVPrintPageDrawer::DrawPrintPage(printer, *mText, landscape, 0);
    EXPECT_GT(static_cast<ScalingGraphicsImp*>(landscapeGraphics.GetImp())->measures, 0);
}

TEST_F(KVPrintPageDrawerTest, ALandscapePageTurnsTheWatermarkLessThanAPortraitPage) {
    KVWatermarkFitter fitter;
    KVGraphics graphics(new ScalingGraphicsImp);
    const auto portrait = fitter.GetFit(graphics, KVString("DRAFT"), Rect{8, 8, 596, 776});
    const auto landscape = fitter.GetFit(graphics, KVString("DRAFT"), Rect{8, 8, 776, 596});
    ASSERT_TRUE(portrait && landscape);
    EXPECT_EQ(52, portrait->degrees);
    EXPECT_EQ(37, landscape->degrees);
    EXPECT_LT(landscape->degrees, portrait->degrees);
}

// One character fits at the first size: measured once at 288 points, drawn at 287.
TEST_F(KVPrintPageDrawerTest, AOneCharacterWatermarkStopsAtTheFirstSizeThatFits) {
    auto* imp = new ScalingGraphicsImp;
    KVGraphics graphics(imp);
    KVWatermarkFitter fitter;
    KVPrintPageDrawer::DrawWatermark(graphics, KVString("X"), Rect{8, 8, 596, 776}, fitter);
    EXPECT_EQ(std::vector<int>{288}, imp->measuredSizes);
    EXPECT_EQ(std::vector<int>{287}, imp->sizes);
    // A long text steps down one point a round until its turned box fits.
    imp->measuredSizes.clear();
    KVPrintPageDrawer::DrawWatermark(graphics, KVString("A MUCH LONGER WATERMARK"), Rect{8, 8, 596, 776},
                                     fitter);
    ASSERT_GT(imp->measuredSizes.size(), 1u);
    EXPECT_EQ(288, imp->measuredSizes.front());
    EXPECT_EQ(imp->measuredSizes.back() - 1, imp->sizes.back());
    for (std::size_t i = 1; i < imp->measuredSizes.size(); ++i)
        EXPECT_EQ(imp->measuredSizes[i - 1] - 1, imp->measuredSizes[i]);
}

}  // namespace
