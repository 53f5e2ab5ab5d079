// The drawing facade: forwarding, case mapping before measuring, empty-text shortcuts, frames,
// shapes, offscreen creation, shared implementations and the printing flag.
#include "Common/Graphics/KVGraphics.h"

#include <gtest/gtest.h>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVPen.h"
#include "Common/Graphics/KVRegion.h"
#include "Common/Graphics/KVShape.h"
#include "Common/Print/KVPrintingFlag.h"
#include "tests/Common/fakes/KVFakeGraphics.h"

namespace {

using Rect = KVGenericRect<int>;
using Point = KVGenericPoint<int>;
using kvtest::FakeGraphicsImp;

KVFontSpec FontWithStyle(std::int32_t style) {
    KVFontSpec font;
    font.SetStyle(style);
    return font;
}

class KVGraphicsTest : public ::testing::Test {
protected:
    KVGraphicsTest() : mImp(new FakeGraphicsImp(&mLive)), mGraphics(std::unique_ptr<KVGraphicsImp>(mImp)) {}

    int mLive = 0;
    FakeGraphicsImp* mImp;  // owned by mGraphics
    KVGraphics mGraphics;
};

TEST_F(KVGraphicsTest, EmptyTextMeasuresZeroWithoutAskingTheImplementation) {
    EXPECT_EQ(Point(0, 0), mGraphics.MeasureText("", KVFontSpec()));
    EXPECT_EQ(Point(0, 0), mGraphics.MeasureTextInWidth("", KVFontSpec(), Rect(0, 0, 100, 100)));
    EXPECT_TRUE(mImp->calls.empty());
}

struct CaseRule {
    std::int32_t style;
    const char* measured;
};

void PrintTo(const CaseRule& rule, std::ostream* out) {
    *out << "style " << rule.style;
}

class KVGraphicsCaseTest : public KVGraphicsTest, public ::testing::WithParamInterface<CaseRule> {};

TEST_P(KVGraphicsCaseTest, MeasuringCallsSeeTheCaseMappedText) {
    const KVFontSpec font = FontWithStyle(GetParam().style);
    mGraphics.MeasureText("Mixed Ä Case", font);
    mGraphics.MeasureTextInWidth("Mixed Ä Case", font, Rect(0, 0, 50, 50));
    mGraphics.TruncateText("Mixed Ä Case", 500, font, false);
    ASSERT_EQ(3u, mImp->calls.size());
    for (const kvtest::GraphicsCall& call : mImp->calls)
        EXPECT_EQ(GetParam().measured, call.text) << call.name;
}

INSTANTIATE_TEST_SUITE_P(
    StyleBits, KVGraphicsCaseTest,
    ::testing::Values(CaseRule{0, "Mixed Ä Case"}, CaseRule{KVFontSpec::kBold, "Mixed Ä Case"},
                      CaseRule{KVFontSpec::kUpperCase, "MIXED Ä CASE"},
                      CaseRule{KVFontSpec::kLowerCase, "mixed ä case"},
                      CaseRule{KVFontSpec::kUpperCase | KVFontSpec::kLowerCase, "MIXED Ä CASE"}));

TEST_F(KVGraphicsTest, DrawingCallsKeepTheTextAsGiven) {
    const KVFontSpec font = FontWithStyle(KVFontSpec::kUpperCase);
    mGraphics.DrawText("Mixed", Point(1, 2), font, true);
    mGraphics.DrawTextInRect("Mixed", Rect(0, 0, 40, 12), 2, font, false);
    ASSERT_EQ(2u, mImp->calls.size());
    EXPECT_EQ("Mixed", mImp->calls[0].text);
    EXPECT_TRUE(mImp->calls[0].flag);
    EXPECT_EQ("Mixed", mImp->calls[1].text);
    EXPECT_EQ(Rect(0, 0, 40, 12), mImp->calls[1].rect);  // the implementation grows short boxes
    EXPECT_EQ(2, mImp->calls[1].number);
}

TEST_F(KVGraphicsTest, MeasuringAnswersWhatTheImplementationMeasures) {
    EXPECT_EQ(Point(50, 12), mGraphics.MeasureText("Hello", KVFontSpec()));
    EXPECT_EQ(Point(80, 12), mGraphics.MeasureTextInWidth("Hello", KVFontSpec(), Rect(0, 0, 80, 40)));
    EXPECT_EQ(KVFontMetrics(9, 3, 1), mGraphics.GetFontMetrics(KVFontSpec()));
}

struct FrameCase {
    bool light;
    KVColor color;
};

TEST_F(KVGraphicsTest, FrameRectDrawsAOneUnitSolidHollowFrameInLightOrDarkGrey) {
    const FrameCase cases[] = {{true, KVColor(0xCCCC, 0xCCCC, 0xCCCC)},
                               {false, KVColor(0x6666, 0x6666, 0x6666)}};
    for (const FrameCase& frame : cases) {
        mImp->calls.clear();
        mGraphics.FrameRect(Rect(5, 6, 7, 8), frame.light);
        ASSERT_EQ(1u, mImp->calls.size());
        const kvtest::GraphicsCall& call = mImp->calls[0];
        EXPECT_EQ("DrawRect", call.name);
        EXPECT_EQ(Rect(5, 6, 7, 8), call.rect);
        EXPECT_EQ(frame.color, call.pen.GetColor());
        EXPECT_EQ(Point(1, 1), call.pen.GetSize());
        EXPECT_EQ(KVPen::kSolid, call.pen.GetStyle());
        EXPECT_EQ(KVBrush::Hollow(), call.brush);
        EXPECT_TRUE(call.brush.IsHollow());
    }
}

TEST_F(KVGraphicsTest, DrawShapeDrawsTheRegionOfTheShapesRectangles) {
    KVShape shape;
    shape.AddRect(Rect(0, 0, 100, 10));
    shape.AddRect(Rect(0, 30, 100, 10));
    const KVPen pen(KVColor::Red);
    mGraphics.DrawShape(shape, pen, KVBrush(KVColor::Blue));

    KVRegion expected;
    for (const Rect& rect : shape.GetRects()) expected.AddRect(rect);
    ASSERT_EQ(1u, mImp->calls.size());
    EXPECT_EQ("DrawRegion", mImp->calls[0].name);
    EXPECT_EQ(expected, mImp->calls[0].region);
    EXPECT_EQ(Rect(0, 0, 100, 40), mImp->calls[0].region.GetBounds());
    EXPECT_EQ(pen, mImp->calls[0].pen);
    EXPECT_EQ(KVBrush(KVColor::Blue), mImp->calls[0].brush);
}

TEST_F(KVGraphicsTest, DrawImageAtAPointAsksForTheNaturalSize) {
    mGraphics.DrawImage(3, Point(7, 9));
    mGraphics.DrawImage(11, Rect(0, 0, 5, 5));  // the implementation draws nothing for it
    ASSERT_EQ(2u, mImp->calls.size());
    EXPECT_EQ(Rect(7, 9, 0, 0), mImp->calls[0].rect);
    EXPECT_EQ(3, mImp->calls[0].number);
    EXPECT_EQ(11, mImp->calls[1].number);
}

TEST_F(KVGraphicsTest, RectFromEdges) {
    EXPECT_EQ(Rect(10, 20, 100, 50), mGraphics.RectFromEdges(10, 20, 110, 70));
}

TEST_F(KVGraphicsTest, StateCallsForwardInOrder) {
    mGraphics.SaveState();
    mGraphics.SetAntialiasing(false);
    mGraphics.SetPrintingMode(false);
    mGraphics.RestoreState();
    const std::vector<std::string> expected = {"SaveState", "SetAntialiasing", "SetPrintingMode",
                                               "RestoreState"};
    EXPECT_EQ(expected, mImp->CallNames());
    mGraphics.SetZoom(1500);
    mGraphics.SetOrigin(Point(3, 4));
    EXPECT_EQ(1500, mGraphics.GetZoom());
    EXPECT_EQ(Point(3, 4), mGraphics.GetOrigin());
    EXPECT_EQ(Rect(1, 2, 3, 4), mGraphics.GetClipRect());
}

TEST_F(KVGraphicsTest, BaseDefaultsDrawSegmentsInOrderAndRotatedTextUntruncated) {
    mGraphics.DrawLines({{Point(0, 0), Point(1, 1)}, {Point(2, 2), Point(3, 3)}}, KVPen());
    mGraphics.DrawRotatedText("Up", Rect(0, 0, 20, 40), 1, KVFontSpec(), 90);
    ASSERT_EQ(3u, mImp->calls.size());
    EXPECT_EQ(Rect(0, 0, 1, 1), mImp->calls[0].rect);
    EXPECT_EQ(Rect(2, 2, 3, 3), mImp->calls[1].rect);
    EXPECT_EQ("DrawTextInRect", mImp->calls[2].name);
    EXPECT_FALSE(mImp->calls[2].flag);
}

TEST_F(KVGraphicsTest, CopiesShareTheImplementationUntilTheLastGoes) {
    EXPECT_EQ((KVGraphics::DrawingContext{0, 0, 0}), mGraphics.GetDrawingContext());
    mGraphics.SetDrawingContext({1, 2, 3});
    {
        KVGraphics copy(mGraphics);
        EXPECT_EQ(mImp, copy.GetImp());
        EXPECT_EQ((KVGraphics::DrawingContext{1, 2, 3}), copy.GetDrawingContext());
        copy.SetDrawingContext({4, 5, 6});
        copy.DrawBezel(Rect(0, 0, 1, 1));
        mGraphics = copy;
    }
    EXPECT_EQ(1, mLive);
    EXPECT_EQ((KVGraphics::DrawingContext{4, 5, 6}), mGraphics.GetDrawingContext());
    EXPECT_EQ(1u, mImp->calls.size());
    {
        KVGraphics other(std::make_unique<FakeGraphicsImp>(&mLive));
        EXPECT_EQ(2, mLive);
    }
    EXPECT_EQ(1, mLive);
}

TEST_F(KVGraphicsTest, IsPrintingWhileThePrintingFlagIsSetEvenIfTheImplementationSaysNo) {
    EXPECT_FALSE(KVPrintingFlag::IsSet());
    EXPECT_FALSE(mGraphics.IsPrinting());
    {
        KVPrintingFlag::Scope printing;
        EXPECT_TRUE(mGraphics.IsPrinting());
        {
            KVPrintingFlag::Scope footer(false);
            EXPECT_FALSE(mGraphics.IsPrinting());
        }
        EXPECT_TRUE(mGraphics.IsPrinting());
    }
    EXPECT_FALSE(mGraphics.IsPrinting());
    mImp->printing = true;
    EXPECT_TRUE(mGraphics.IsPrinting());
}

TEST(KVGraphicsOffscreenTest, SetsUpATenByTenBitmapAndItsBounds) {
    kvtest::ScopedGraphicsFactory factory;
    std::unique_ptr<KVGraphics> graphics = KVGraphics::CreateOffscreen();
    ASSERT_NE(nullptr, graphics);
    const FakeGraphicsImp* imp = factory->lastImp;
    ASSERT_EQ(2u, imp->calls.size());
    EXPECT_EQ("SetUpOffscreen", imp->calls[0].name);
    EXPECT_EQ(Rect(0, 0, 10, 10), imp->calls[0].rect);
    EXPECT_EQ("SetBounds", imp->calls[1].name);
    EXPECT_EQ(Rect(0, 0, 10, 10), graphics->GetBounds());

    std::unique_ptr<KVGraphics> sized = KVGraphics::CreateOffscreen(Rect(0, 0, 300, 200));
    ASSERT_NE(nullptr, sized);
    EXPECT_EQ(Rect(0, 0, 300, 200), factory->lastImp->calls[0].rect);
    EXPECT_EQ(Rect(0, 0, 300, 200), sized->GetBounds());
}

TEST(KVGraphicsOffscreenTest, FailedSetUpGivesNullAndDeletesTheImplementation) {
    kvtest::ScopedGraphicsFactory factory;
    factory->offscreenSucceeds = false;
    EXPECT_EQ(nullptr, KVGraphics::CreateOffscreen());
    EXPECT_EQ(0, factory->liveImps);
}

TEST(KVGraphicsOffscreenTest, DefaultConstructionUsesTheFactory) {
    kvtest::ScopedGraphicsFactory factory;
    KVGraphics graphics;
    EXPECT_EQ(factory->lastImp, graphics.GetImp());
    EXPECT_EQ(1000, graphics.GetZoom());
    EXPECT_EQ(Point(0, 0), graphics.GetOrigin());
}

TEST(KVGraphicsOffscreenTest, NoFactoryIsAClearError) {
    KVGraphicsFactory::Reset();
    EXPECT_THROW(KVGraphics graphics, KVException);
}

}  // namespace
