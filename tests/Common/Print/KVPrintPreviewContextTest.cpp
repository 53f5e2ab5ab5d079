// The print context over a graphics of the caller's: a preview's paper stays what it was given.
#include "Common/Print/KVPrintPreviewContext.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"

namespace {

using Rect = KVGenericRect<int>;

// The paper is A4 on its side in points, and the size offered later is US Letter upright, so an
// accepted change would show in both rectangles. The page origin is the one set on the caller's
// graphics, and CreateGraphics returns a graphics over that same implementation, so drawing lands
// in the preview and not in a separate surface.
TEST(KVPrintPreviewContextTest, ThePageIsThePaperGivenAndNothingChangesIt) {
    KVGraphics preview(std::make_unique<KVPrintNullGraphicsImp>(Rect(0, 0, 842, 595)));
    preview.SetOrigin({-14, 7});
    const Rect a4Landscape{0, 0, 842, 595};
    KVPrintPreviewContext context(preview, a4Landscape);
    EXPECT_TRUE(context.BeginDocument("Preview"));
    context.BeginPage();
    context.EndPage();
    EXPECT_TRUE(context.EndDocument());
    EXPECT_EQ(a4Landscape, context.GetPaperRect());
    EXPECT_EQ(a4Landscape, context.GetPageRect());
    context.SetPaperSize({0, 0, 612, 792});
    EXPECT_EQ(a4Landscape, context.GetPaperRect());
    EXPECT_EQ(a4Landscape, context.GetPageRect());
    EXPECT_FALSE(context.PrintsToFile());
    EXPECT_EQ(KVGenericPoint<int>(-14, 7), context.GetPageOrigin());
    EXPECT_EQ(preview.GetImp(), context.CreateGraphics().GetImp());
}

}  // namespace
