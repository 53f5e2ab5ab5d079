#include "Common/Print/KVPrintAreaInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintContext.h"

namespace {

using Rect = KVGenericRect<int>;

// A print area whose printer reports the given paper and imageable rectangles.
class FakePrintArea : public KVPrintAreaImp {
public:
    FakePrintArea(const Rect& paper, const Rect& imageable) : mPaper(paper), mImageable(imageable) {}

    Rect GetPaperRect() override { return GetCachedPaperRect(); }
    Rect GetPageRect() override { return InsetPage(GetCachedPaperRect()); }
    Rect GetDocumentPageRect(const KVPlatformDocument*) override { return mImageable; }
    int GetTopMargin(KVPrintContextImp&) override { return 29; }
    int GetBottomMargin(KVPrintContextImp&) override { return 31; }
    Rect GetContextPaperRect(KVPrintContextImp&) override { return mPaper; }
    Rect GetContextPageRect(KVPrintContextImp&) override { return InsetPage(mPaper); }
    Rect GetContextImageableRect(KVPrintContextImp&) override { return mImageable; }
    void Refresh() override {
        ++mRefreshes;
        SetCachedPaperRect(mPaper);
        SetCachedImageableRect(mImageable);
    }

    Rect mPaper;
    Rect mImageable;
    int mRefreshes = 0;
};

struct AreaCase {
    const char* name;
    Rect reportedPaper;
    Rect reportedImageable;
    Rect paper;
    Rect page;
    Rect imageable;
};

std::ostream& operator<<(std::ostream& out, const AreaCase& c) {
    return out << c.name;
}

class KVPrintAreaInfoCacheTest : public testing::TestWithParam<AreaCase> {
protected:
    void SetUp() override { KVPrintAreaInfo::Invalidate(); }
};

TEST_P(KVPrintAreaInfoCacheTest, FillsTheCacheFromThePrinterWithTheNarrowPaperFallback) {
    const AreaCase& c = GetParam();
    KVPrintAreaInfo info(std::make_shared<FakePrintArea>(c.reportedPaper, c.reportedImageable));
    EXPECT_EQ(c.paper, info.GetPaperRect());
    EXPECT_EQ(c.page, info.GetPageRect());
    EXPECT_EQ(c.imageable, info.GetImageableRect());
}

INSTANTIATE_TEST_SUITE_P(Papers, KVPrintAreaInfoCacheTest,
                         testing::Values(AreaCase{"Letter",
                                                  {0, 0, 612, 792},
                                                  {18, 18, 576, 756},
                                                  {0, 0, 612, 792},
                                                  {8, 8, 596, 776},
                                                  {18, 18, 576, 756}},
                                         AreaCase{"TooNarrow",
                                                  {0, 0, 200, 792},
                                                  {5, 5, 190, 780},
                                                  {0, 0, 612, 792},
                                                  {9, 9, 594, 774},
                                                  {9, 9, 594, 774}},
                                         AreaCase{"WidthLimit",
                                                  {0, 0, 287, 400},
                                                  {0, 0, 287, 400},
                                                  {0, 0, 612, 792},
                                                  {9, 9, 594, 774},
                                                  {9, 9, 594, 774}},
                                         AreaCase{"WideEnough",
                                                  {0, 0, 288, 400},
                                                  {0, 0, 288, 400},
                                                  {0, 0, 288, 400},
                                                  {8, 8, 272, 384},
                                                  {0, 0, 288, 400}},
                                         AreaCase{"LowPaperStays",
                                                  {0, 0, 612, 200},
                                                  {0, 0, 612, 200},
                                                  {0, 0, 612, 200},
                                                  {8, 8, 596, 184},
                                                  {0, 0, 612, 200}}),
                         [](const testing::TestParamInfo<AreaCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(KVPrintAreaInfoTest, TheFallbackPageIsTheLetterPaperWithTwelveHundredthsOfAnInchMargins) {
    // Edges rounded half up: 0.12" → 8.64 → 9, 8.38" → 603.36 → 603, 10.88" → 783.36 → 783.
    EXPECT_EQ(Rect(9, 9, 603 - 9, 783 - 9), KVPrintAreaInfo::kFallbackPageRect);
}

TEST(KVPrintAreaInfoTest, SetPaperRectDerivesThePageAndKeepsTheImageableRect) {
    KVPrintAreaInfo::Invalidate();
    KVPrintAreaInfo info(std::make_shared<FakePrintArea>(Rect(0, 0, 612, 792), Rect(18, 18, 576, 756)));
    ASSERT_EQ(Rect(0, 0, 612, 792), info.GetPaperRect());
    info.SetPaperRect({0, 0, 595, 842});
    EXPECT_EQ(Rect(0, 0, 595, 842), info.GetPaperRect());
    EXPECT_EQ(Rect(8, 8, 579, 826), info.GetPageRect());
    EXPECT_EQ(Rect(18, 18, 576, 756), info.GetImageableRect());
}

TEST(KVPrintAreaInfoTest, TheCacheIsFilledOnceUntilInvalidated) {
    KVPrintAreaInfo::Invalidate();
    auto area = std::make_shared<FakePrintArea>(Rect(0, 0, 612, 792), Rect(0, 0, 612, 792));
    KVPrintAreaInfo info(area);
    info.GetPaperRect();
    info.GetPageRect();
    KVPrintAreaInfo second(area);
    second.GetImageableRect();
    EXPECT_EQ(1, area->mRefreshes);
    KVPrintAreaInfo::Invalidate();
    info.GetPaperRect();
    EXPECT_EQ(2, area->mRefreshes);
}

TEST(KVPrintAreaInfoTest, SetPaperRectWhileNotValidIsReplacedByTheNextRefill) {
    KVPrintAreaInfo::Invalidate();
    KVPrintAreaInfo info(std::make_shared<FakePrintArea>(Rect(0, 0, 612, 792), Rect(0, 0, 612, 792)));
    info.SetPaperRect({0, 0, 595, 842});
    EXPECT_EQ(Rect(0, 0, 612, 792), info.GetPaperRect());
    EXPECT_EQ(Rect(8, 8, 596, 776), info.GetPageRect());
}

TEST(KVPrintAreaInfoTest, ContextQueriesGoToThePrintAreaWithTheContextsImplementation) {
    KVPrintAreaInfo info(std::make_shared<FakePrintArea>(Rect(0, 0, 595, 842), Rect(10, 29, 575, 784)));
    const KVPrintContext context;
    EXPECT_EQ(29, info.GetTopMargin(context));
    EXPECT_EQ(31, info.GetBottomMargin(context));
    EXPECT_EQ(Rect(0, 0, 595, 842), info.GetContextPaperRect(context));
    EXPECT_EQ(Rect(8, 8, 579, 826), info.GetContextPageRect(context));
    EXPECT_EQ(Rect(10, 29, 575, 784), info.GetContextImageableRect(context));
    EXPECT_EQ(Rect(10, 29, 575, 784), info.GetDocumentPageRect(nullptr));
}

}  // namespace
