/*
 * Checks how print settings turn into page range text, job names, paper rectangles and margins,
 * and what is answered when no settings can be had. The specification and context tests share a
 * KMPrintInfo by pointer, so a change made through one object is read back through another. The
 * area tests instead go through the process-wide print factory, which their fixture fills with A4
 * settings and clears again, together with the cached area. Sizes are in points, 72 to the inch,
 * except where a specification is given inches.
 */
#include "platform/Print/KMPrintSpec.h"

#include <QPageSize>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintContext.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "platform/Print/KMPrintArea.h"
#include "platform/Print/KMPrintContext.h"
#include "platform/Print/KMPrintFactory.h"
#include "platform/Print/KMPrintInfo.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Rect = KVGenericRect<int>;

// The margins are in the order left, top, right, bottom. A4 is 595 by 842 points, so the imageable
// area is 595 - 18 - 18 = 559 wide and 842 - 29 - 29 = 784 high.
QPageLayout A4WithMargins() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 29, 18, 29),
                       QPageLayout::Point);
}

struct RangeCase {
    int min, max, first, last;
    const char* stored;
    const char* expected;
};

// Lets the test framework print a failing case as readable values; without it the parameter would
// be shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const RangeCase& c) {
    return out << c.min << ".." << c.max << " chosen " << c.first << ".." << c.last << " stored '" << c.stored
               << "'";
}

class KMPrintSpecRangeTest : public testing::TestWithParam<RangeCase> {};

// A stored text is returned as it is, even when it disagrees with the chosen pages. With no stored
// text, the answer is built from the chosen range, and is empty when that range is the whole
// allowed one.
TEST_P(KMPrintSpecRangeTest, PageRangeText) {
    const RangeCase& c = GetParam();
    auto info = std::make_shared<KMPrintInfo>();
    info->SetAllowedPageRange(c.min, c.max);
    info->SetPageRange(c.first, c.last);
    KMPrintSpec spec(info);
    spec.SetPageRangeText(c.stored);
    EXPECT_EQ(c.expected, spec.GetPageRangeText());
}

INSTANTIATE_TEST_SUITE_P(Ranges, KMPrintSpecRangeTest,
                         testing::Values(RangeCase{1, 5, 1, 5, "", ""}, RangeCase{1, 5, 2, 3, "", "2-3"},
                                         RangeCase{1, 5, 1, 3, "", "1-3"},
                                         RangeCase{1, 5, 2, 3, "7-9", "7-9"}, RangeCase{0, 0, 0, 0, "", ""}));

// Only the last dot counts, so "Act.One.kvx" keeps its first one. A title without a dot is kept
// whole, and one whose only dot comes first gives an empty name.
TEST(KMPrintSpecTest, JobNameIsTheTitleCutAtItsLastDot) {
    const struct {
        const char* title;
        const char* job;
    } cases[] = {
        {"Act.One.kvx", "Act.One"}, {"Script", "Script"}, {".kvx", ""}, {"", ""}, {"Draft 2.kvx", "Draft 2"}};
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.job), KMPrintInfo::JobNameFromTitle(QString::fromUtf8(c.title)))
            << c.title;
}

TEST(KMPrintSpecTest, BeginDocumentNamesTheJob) {
    kvtest::TempDir temp;
    auto info = std::make_shared<KMPrintInfo>();
    // Sends the output to a file in the temporary directory, so the test does not depend on a
    // printer.
    info->SetDestination(KMPrintInfo::Destination::kFile);
    info->SetOutputFile(QString::fromStdString(temp.File("job.pdf")));
    KMPrintContext context(info);
    ASSERT_TRUE(context.BeginDocument("Act.One.kvx"));
    // Read while the document is still open, which shows that BeginDocument itself stores the name
    // in the shared info.
    EXPECT_EQ(QStringLiteral("Act.One"), info->GetJobName());
    context.BeginPage();
    context.EndPage();
    EXPECT_TRUE(context.EndDocument());
}

TEST(KMPrintSpecTest, LandscapeExchangesTheGraphicsWidthAndHeight) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintSpec spec(info);
    KVPrintContext portrait(spec.CreatePrintContext());
    // Settings made without a layout give Letter: 8.5 by 11 inches is 612 by 792 points.
    EXPECT_EQ(Rect(0, 0, 612, 792), portrait.CreateGraphics().GetBounds());
    spec.SetLandscape();
    KVPrintContext landscape(spec.CreatePrintContext());
    EXPECT_EQ(Rect(0, 0, 792, 612), landscape.CreateGraphics().GetBounds());
}

TEST(KMPrintSpecTest, TheDefaultOrientationUndoesLandscape) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintSpec spec(info);
    spec.SetLandscape();
    spec.SetOrientationDefault();
    EXPECT_FALSE(info->IsLandscape());
    // An uneven size shows the orientation: 3 by 5 inches is 216 by 360 points, and would come
    // back as 360 by 216 if landscape were still set.
    spec.SetPaperSize(3.0, 5.0);
    EXPECT_EQ(Rect(0, 0, 216, 360), KVPrintContext(spec.CreatePrintContext()).CreateGraphics().GetBounds());
}

TEST(KMPrintSpecTest, SetPaperSizeInInchesKeepsTheOrientation) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintSpec spec(info);
    spec.SetPaperSize(8.5, 14.0);
    EXPECT_EQ(Rect(0, 0, 612, 1008), KMPrintArea::PaperRectOf(info->GetLayout()));
    spec.SetLandscape();
    // The size is given as for portrait even though the layout is landscape. 8.27 * 72 = 595.44
    // and 11.69 * 72 = 841.68 round to 595 and 842, which landscape then exchanges.
    spec.SetPaperSize(8.27, 11.69);
    EXPECT_TRUE(info->IsLandscape());
    EXPECT_EQ(Rect(0, 0, 842, 595), KMPrintArea::PaperRectOf(info->GetLayout()));
}

TEST(KMPrintSpecTest, UnusablePaperSizesKeepThePaper) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintSpec spec(info);
    KMPrintContext context(info);
    spec.SetPaperSize(0.0, -3.0);
    // 1e12 inches is 7.2e13 points, far more than a 32-bit int can hold, so the size has to be
    // refused before it is converted.
    spec.SetPaperSize(1e12, 1e12);
    // NaN compares false with everything, so a check such as "width <= 0" alone would let it
    // through.
    spec.SetPaperSize(std::nan(""), 11.0);
    // One zero side is enough to refuse the size, even though the height of 500 is usable.
    context.SetPaperSize({0, 0, 0, 500});
    EXPECT_EQ(Rect(0, 0, 612, 792), KMPrintArea::PaperRectOf(info->GetLayout()));
}

TEST(KMPrintSpecTest, ContextSetPaperSizeMakesACustomPaper) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintContext context(info);
    // The context takes a rectangle in points, where the specification's SetPaperSize takes
    // inches, so 400 by 500 comes back unscaled.
    context.SetPaperSize({0, 0, 400, 500});
    EXPECT_EQ(Rect(0, 0, 400, 500), KMPrintArea::PaperRectOf(info->GetLayout()));
}

TEST(KMPrintSpecTest, FileAndPreviewDestinationsPrintToFile) {
    auto info = std::make_shared<KMPrintInfo>();
    KMPrintContext context(info);
    EXPECT_FALSE(context.PrintsToFile());
    // The destination changes after the context was made, so the context must look at the shared
    // info on each call and not keep an early answer.
    info->SetDestination(KMPrintInfo::Destination::kFile);
    EXPECT_TRUE(context.PrintsToFile());
    info->SetDestination(KMPrintInfo::Destination::kPreview);
    EXPECT_TRUE(context.PrintsToFile());
}

// Gives each test a process-wide factory with A4 settings. The factory belongs to KVPrintFactory
// and mFactory only points at it, so a test that resets or replaces the instance must not use
// mFactory afterwards.
class KMPrintAreaTest : public testing::Test {
protected:
    void SetUp() override {
        auto factory = std::make_unique<KMPrintFactory>();
        factory->GetPrintSettings().SetLayout(A4WithMargins());
        mFactory = factory.get();
        KVPrintFactory::SetInstance(std::move(factory));
        // Drops rectangles cached under earlier settings, so that the next question is answered
        // from the factory just installed.
        KVPrintAreaInfo::Invalidate();
    }
    void TearDown() override {
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
    }
    KMPrintFactory* mFactory = nullptr;
};

TEST_F(KMPrintAreaTest, TheCacheComesFromTheDefaultPrintSettings) {
    KVPrintAreaInfo info;
    EXPECT_EQ(Rect(0, 0, 595, 842), info.GetPaperRect());
    // The last two values are width and height, not the right and bottom edges. An inset of 8 on
    // each side takes 16 off both: 595 - 16 = 579 and 842 - 16 = 826. The margins play no part in
    // this rectangle, only in the imageable one.
    EXPECT_EQ(Rect(8, 8, 579, 826), info.GetPageRect());
    EXPECT_EQ(Rect(18, 29, 559, 784), info.GetImageableRect());
}

TEST_F(KMPrintAreaTest, ContextRectanglesAndMarginsComeFromItsSettings) {
    const KVPrintSpec spec = mFactory->GetDefaultPrintSpec();
    const KVPrintContext context = spec.CreatePrintContext();
    KVPrintAreaInfo info;
    EXPECT_EQ(29, info.GetTopMargin(context));
    EXPECT_EQ(29, info.GetBottomMargin(context));
    EXPECT_EQ(Rect(0, 0, 595, 842), info.GetContextPaperRect(context));
    EXPECT_EQ(Rect(8, 8, 579, 826), info.GetContextPageRect(context));
    EXPECT_EQ(Rect(18, 29, 559, 784), info.GetContextImageableRect(context));
}

TEST_F(KMPrintAreaTest, APrintContextsPageIsThePaperInsetByEight) {
    // Regression: the page rectangle of a print context was the whole paper.
    const KVPrintContext context = mFactory->GetDefaultPrintSpec().CreatePrintContext();
    // The specification that made the context was a temporary and is already gone, so the context
    // has to answer without it.
    EXPECT_EQ(Rect(0, 0, 595, 842), context.GetPaperRect());
    EXPECT_EQ(Rect(8, 8, 579, 826), context.GetPageRect());
    // The origin stays at the paper's corner; it is not the corner of the page rectangle, which is
    // at 8, 8.
    EXPECT_EQ(KVGenericPoint<int>(0, 0), context.GetPageOrigin());
}

TEST_F(KMPrintAreaTest, WithoutAPrintFactoryTheAreaAnswersLetter) {
    KVPrintFactory::Reset();
    // Clears the creator as well as the instance, so that there is neither a factory to ask nor a
    // means of making one.
    KVPrintFactory::SetCreator(nullptr);
    KVPrintAreaInfo info(std::make_shared<KMPrintArea>());
    EXPECT_EQ(Rect(0, 0, 612, 792), info.GetPaperRect());
    // The inset of 8 applies to the fallback paper too: 612 - 16 = 596 and 792 - 16 = 776.
    EXPECT_EQ(Rect(8, 8, 596, 776), info.GetPageRect());
}

// A print factory that cannot make the default print settings: Fail throws what it is told.
class FailingPrintFactory : public KMPrintFactory {
public:
    explicit FailingPrintFactory(std::function<void()> fail) : mFail(std::move(fail)) {}
    KVPrintSpec GetDefaultPrintSpec() override {
        // Runs before the base class is asked, so an exception thrown here reaches the caller in
        // place of a specification. If the function returns, the normal answer follows.
        mFail();
        return KMPrintFactory::GetDefaultPrintSpec();
    }

private:
    std::function<void()> mFail;
};

TEST_F(KMPrintAreaTest, WithoutADefaultPrinterTheAreaAnswersLetter) {
    KVPrintFactory::SetInstance(
        std::make_unique<FailingPrintFactory>([] { throw KVNoDefaultPrinterException(); }));
    KMPrintArea area;
    // With a null context the area has to turn to the factory's default settings, and so meets the
    // exception. Letter is the answer for a missing printer; the fixture's A4 factory has been
    // replaced.
    EXPECT_EQ(Rect(0, 0, 612, 792), area.GetDocumentPageRect(nullptr));
}

TEST_F(KMPrintAreaTest, AFactoryThatCannotAnswerLeavesTheAreaAtLetter) {
    // A general KVException gets the same Letter answer as the missing printer, unlike the
    // assertion in the next test.
    KVPrintFactory::SetInstance(
        std::make_unique<FailingPrintFactory>([] { throw KVException("no settings", 0); }));
    KMPrintArea area;
    EXPECT_EQ(Rect(0, 0, 612, 792), area.GetDocumentPageRect(nullptr));
}

// Regression: an assertion under the default print settings was taken for missing settings.
TEST_F(KMPrintAreaTest, AnAssertionUnderTheDefaultSettingsPropagates) {
    KVPrintFactory::SetInstance(std::make_unique<FailingPrintFactory>([] { KV_ASSERT(false); }));
    KMPrintArea area;
    // A handler in the area widened to catch every exception would turn the assertion into a
    // Letter answer and fail here.
    EXPECT_THROW(area.GetDocumentPageRect(nullptr), KVAssert);
}

TEST_F(KMPrintAreaTest, SpecificationsCopyTheProcessWideSettings) {
    KVPrintSpec spec = mFactory->GetDefaultPrintSpec();
    // Changes the first specification only. The second one, made afterwards, must still be
    // portrait, which fails if both share the factory's own settings.
    spec.SetLandscape();
    // Held in a local: the implementation lives only as long as the KVPrintSpec that owns it.
    const KVPrintSpec other = mFactory->GetDefaultPrintSpec();
    const auto* copy = dynamic_cast<KMPrintSpec*>(other.GetImp());
    ASSERT_NE(nullptr, copy);
    EXPECT_FALSE(copy->GetPrintInfo()->IsLandscape());
}

TEST_F(KMPrintAreaTest, SessionsAreMadeForPlatformSettingsOnly) {
    EXPECT_NE(nullptr, mFactory->CreatePrintSession(mFactory->GetDefaultPrintSpec()));
    // A specification constructed without platform settings gives a null session, not an
    // exception, so callers have to check the result.
    EXPECT_EQ(nullptr, mFactory->CreatePrintSession(KVPrintSpec()));
}

TEST_F(KMPrintAreaTest, PrintSettingsCanBeCopiedReloadedAndRestored) {
    const KVPrintSpec saved = mFactory->CopyPrintSettings();
    mFactory->ReloadPrintSettings();
    // Shows that the reload really replaced the A4 layout; otherwise the last check could pass
    // with nothing restored. The saved copy must not share its settings with the factory, or the
    // reload would change it too.
    EXPECT_EQ(QString::fromLatin1(KMPrintFactory::kDocumentPaperName),
              mFactory->GetPrintSettings().GetLayout().pageSize().name());
    mFactory->RestorePrintSettings(saved);
    EXPECT_EQ(Rect(0, 0, 595, 842), KMPrintArea::PaperRectOf(mFactory->GetPrintSettings().GetLayout()));
}

TEST(KMPrintFactoryTest, DefaultSettingsAreTheDocumentPaperWithFourTenthsOfAnInchAboveAndBelow) {
    const std::unique_ptr<KMPrintInfo> settings = KMPrintFactory::MakeDefaultSettings();
    const QPageLayout& layout = settings->GetLayout();
    // The name is spelled out here instead of using kDocumentPaperName, so a change to the
    // constant makes this test fail.
    EXPECT_EQ(QStringLiteral("Korvel Document Paper"), layout.pageSize().name());
    // Four tenths of an inch is 0.4 * 72 = 28.8 points, and the layout holds it as 29 whole
    // points.
    EXPECT_DOUBLE_EQ(29.0, layout.margins(QPageLayout::Point).top());
    EXPECT_DOUBLE_EQ(29.0, layout.margins(QPageLayout::Point).bottom());
    EXPECT_EQ(QPageLayout::Portrait, layout.orientation());
}

TEST(KMPrintSpecPaperTest, PaperSizeInPointsFollowsTheLayoutAndItsOrientation) {
    auto info = std::make_shared<KMPrintInfo>(A4WithMargins());
    KMPrintSpec spec(info);
    const KVGenericDimension<double> portrait = spec.GetPaperSizeInPoints();
    // A4 is 210 by 297 mm, or about 595.28 by 841.89 points. Half a point of tolerance accepts
    // both that size and the whole-point 595 by 842.
    EXPECT_NEAR(595.0, portrait.width, 0.5);
    EXPECT_NEAR(842.0, portrait.height, 0.5);
    spec.SetLandscape();
    const KVGenericDimension<double> landscape = spec.GetPaperSizeInPoints();
    EXPECT_NEAR(842.0, landscape.width, 0.5);
    EXPECT_NEAR(595.0, landscape.height, 0.5);
}

}  // namespace
