// Resizing an image by its handle: the bounds of the drag and the tracker that follows it.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "Common/Core/KVMath.h"
#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "FolioText/Embedded/KVImageBoundsCalculator.h"
#include "FolioText/Embedded/KVImageResizeTracker.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/embed/TEEmbedObject.h"
#include "engine/embed/TEEmbedQueries.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Calculator = KVImageBoundsCalculator;
using Rect = KVGenericRect<int>;

// One drag: the image's rectangle at the start, the zoom, where the mouse is, and the rectangle
// that must come out.
struct BoundsCase {
    std::string name;
    Rect start;
    double zoom;
    // Chooses what happens when the drag reaches the largest size: keep that size, or fall back to
    // the starting one.
    Calculator::StopAtLargest stop;
    // Given in zoomed points, unlike the expected rectangle, which is at actual size.
    KVGenericPoint<int> mouse;
    Rect expected;
};

// Found by the test library through its name; a failing case then shows its name instead of its
// raw bytes.
void PrintTo(const BoundsCase& c, std::ostream* out) {
    *out << c.name;
}

// Largest 300 x 150 (landscape) or 150 x 300 (portrait); smallest 20 x 10 or 10 x 20.
const Calculator::Limits kLandscape{{300, 150}, {20, 10}};
// The portrait limits are the landscape ones with the sides exchanged.
const Calculator::Limits kPortrait{{150, 300}, {10, 20}};
constexpr auto kGoOn = Calculator::StopAtLargest::kNo;
constexpr auto kStop = Calculator::StopAtLargest::kYes;

class ImageBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(ImageBounds, FollowTheMouseKeepingCornerAndRatio) {
    const BoundsCase& c = GetParam();
    // Limits have to match the image's direction, so they are chosen by its longer side; a square
    // would count as landscape.
    const Calculator calculator(c.start, c.start.width >= c.start.height ? kLandscape : kPortrait, c.zoom,
                                c.stop);
    EXPECT_EQ(c.expected, calculator.GetBounds(c.mouse));
}

// The longer side follows the mouse and the other comes from the ratio. Landscape: x 150 gives
// width 150 and height 150 / 2 = 75, and y 999 is ignored. Portrait: y 100 less the top 20 gives
// height 80 and width 40, and x 999 is ignored. At zoom 2, x 301 is 150.5, rounded to 151, and
// half of that, 75.5, to 76. With stopping on, reaching 300 gives back the starting 100 by 50,
// while 120 still gives 120 by 60.
INSTANTIATE_TEST_SUITE_P(
    Drags, ImageBounds,
    testing::Values(
        BoundsCase{"LandscapeDerivesTheHeight", {0, 0, 100, 50}, 1.0, kGoOn, {150, 999}, {0, 0, 150, 75}},
        BoundsCase{"PortraitDerivesTheWidth", {10, 20, 50, 100}, 1.0, kGoOn, {999, 100}, {10, 20, 40, 80}},
        BoundsCase{"ZoomedPointsAreDescaled", {0, 0, 100, 50}, 2.0, kGoOn, {301, 0}, {0, 0, 151, 76}},
        BoundsCase{"BelowTheSmallestGivesTheSmallest", {0, 0, 100, 50}, 1.0, kGoOn, {5, 5}, {0, 0, 20, 10}},
        BoundsCase{"PortraitBelowTheSmallest", {10, 20, 50, 100}, 1.0, kGoOn, {0, 25}, {10, 20, 10, 20}},
        BoundsCase{
            "BeyondTheLargestGivesTheLargest", {0, 0, 100, 50}, 1.0, kGoOn, {400, 0}, {0, 0, 300, 150}},
        BoundsCase{"ExactlyTheLargestIsKept", {0, 0, 100, 50}, 1.0, kGoOn, {300, 0}, {0, 0, 300, 150}},
        BoundsCase{
            "StoppingAtTheLargestGivesTheStartSize", {0, 0, 100, 50}, 1.0, kStop, {300, 0}, {0, 0, 100, 50}},
        BoundsCase{"StoppingBelowTheLargestFollows", {0, 0, 100, 50}, 1.0, kStop, {120, 0}, {0, 0, 120, 60}}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return info.param.name; });

// With ratio 2 the short side is the height, 10, and the width is 20. An 8 by 50 image is already
// below 10 on its short side, so its own size is the smallest; otherwise the limit would force it
// to grow.
TEST(ImageSizeLimits, SmallestIsTenOnTheShortSideUnlessTheImageIsSmallerAlready) {
    EXPECT_EQ((KVGenericDimension<int>{20, 10}), Calculator::SmallestSize(2.0, {100, 50}));
    EXPECT_EQ((KVGenericDimension<int>{10, 20}), Calculator::SmallestSize(0.5, {50, 100}));
    EXPECT_EQ((KVGenericDimension<int>{8, 50}), Calculator::SmallestSize(0.16, {8, 50}));
    // Fits the ratio into a box: 432 by 150 allows a height of 150 and so a width of 300. In the
    // next case the width of 100 is what binds, and the height becomes 200.
    EXPECT_EQ((KVGenericDimension<int>{300, 150}), Calculator::FitRatio(2.0, {432, 150}));
    EXPECT_EQ((KVGenericDimension<int>{100, 200}), Calculator::FitRatio(0.5, {100, 630}));
}

TEST(ImageSizeLimits, AnImageWithoutAreaHasRatioOneAndDoesNotDivideByZero) {
    // Dividing by a height of 0 has no usable result, so any such size is treated as square.
    EXPECT_EQ(1.0, Calculator::RatioOf({40, 0}));
    EXPECT_EQ(1.0, Calculator::RatioOf({0, 0}));
    const Calculator calculator({0, 0, 40, 0}, kLandscape, 1.0, kGoOn);
    // With the ratio taken as 1, the width of 60 gives a height of 60, well inside the limits.
    EXPECT_EQ((Rect{0, 0, 60, 60}), calculator.GetBounds({60, 0}));
}

// Builds an event in which only the point differs between the tests.
KVMouseEvent MouseAt(KVGenericPoint<int> point) {
    return KVMouseEvent(false, false, false, 0, 1, point, false);
}

// Holds a paged text with one image of 100 by 60 at its start, and the engine's hooks as they were
// before any press. A test presses on the image, drags or releases through the listener, and then
// compares the hooks with the saved ones.
class KVImageResizeTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // A paged text: the largest image is bounded by its page.
        mText = std::make_unique<KVMultiPageText>();
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 400, 300})));
        mText->SetVisibleRect({0, 0, 400, 300});
        mText->SetZoomLevel(1000);
        KVEmbeddedImage image(KVUUID::Generate(), {100, 60});
        mText->InsertEmbeddedRef(image, KVRangeSpec(0, 0));
        mListener = std::make_unique<KVFolioMouseListener>(*mText);
        mObject = mText->GetEmbeddedRefAt(0);
        TextEngine::HookTable hooks{};
        TextEngine::GetHooks(mText->GetEngineRef(), &hooks);
        // Taken before a tracker exists, so these are the hooks that have to be back in place
        // after each resize.
        mHooks = hooks;
    }
    void TearDown() override {
        // Ending the tracker gives the hooks back to the text, so it must happen while the text
        // still exists.
        KVImageResizeTracker::End();
        mListener.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }

    // Asks the engine where the image now stands, so the tests do not depend on margins or the
    // place of the line.
    Rect ImageRect() {
        TextEngine::Rect rect{};
        TextEngine::GetEmbedRect(mText->GetEngineRef(), mObject.GetEngineObject(), 0, &rect);
        return KVFolioUtils::EngineRectToRect(rect);
    }
    // The middle of the resize handle.
    KVGenericPoint<int> Handle() {
        const Rect rect = ImageRect();
        // Four units in from the right and bottom edges, which falls inside the handle in that
        // corner at this zoom.
        return {rect.x + rect.width - 4, rect.y + rect.height - 4};
    }
    // Returns whether the press was taken as the start of a resize; if not, it is left to the
    // text.
    bool PressOnImage(KVGenericPoint<int> point) {
        return KVEmbeddedKVTextMsgHandler().HandleMouseDown(*mText, mObject, MouseAt(point));
    }
    void ExpectOriginalHooks() {
        TextEngine::HookTable hooks{};
        TextEngine::GetHooks(mText->GetEngineRef(), &hooks);
        EXPECT_EQ(mHooks.highlightRegionProc, hooks.highlightRegionProc);
        EXPECT_EQ(mHooks.drawHighlightProc, hooks.drawHighlightProc);
        EXPECT_EQ(mHooks.caretProc, hooks.caretProc);
    }
    KVGenericDimension<int> ImageSize() {
        // Reads the size anew from the record in the text, so it shows what was really stored and
        // not what a test remembers.
        return KVEmbeddedImage(mText->GetEmbeddedRefAt(0).GetEngineObject()).GetDisplaySize();
    }

    std::unique_ptr<KVMultiPageText> mText;
    std::unique_ptr<KVFolioMouseListener> mListener;
    KVEmbeddedObjectRef mObject;
    TextEngine::HookTable mHooks{};
};

}  // namespace

TEST_F(KVImageResizeTest, ThePressOnTheHandleStartsATrackerThatTakesTheHooksAndScrolling) {
    // Switched on first, since otherwise the test could not see that the tracker turns scrolling
    // off and later back on.
    mText->SetHorizontalAutoScroll(true);
    mText->SetVerticalAutoScroll(true);
    ASSERT_TRUE(PressOnImage(Handle()));
    ASSERT_NE(nullptr, KVImageResizeTracker::GetCurrent());
    EXPECT_FALSE(mText->IsHorizontalAutoScroll());
    EXPECT_FALSE(mText->IsVerticalAutoScroll());
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(mText->GetEngineRef(), &hooks);
    EXPECT_NE(mHooks.highlightRegionProc, hooks.highlightRegionProc);
    EXPECT_NE(mHooks.caretProc, hooks.caretProc);
    // While the tracker runs, the image claims the engine's calls for a button held down, but not
    // the call for a new press.
    EXPECT_TRUE(KVEmbeddedKVTextMsgHandler().HandleMouseEvent(kImageType, *mText, mObject.GetEngineObject(),
                                                              0, TextEngine::kEmbedVerbMouseStillDown));
    EXPECT_FALSE(KVEmbeddedKVTextMsgHandler().HandleMouseEvent(kImageType, *mText, mObject.GetEngineObject(),
                                                               0, TextEngine::kEmbedVerbMouseDown));
    KVImageResizeTracker::End();
    ExpectOriginalHooks();
    EXPECT_TRUE(mText->IsHorizontalAutoScroll());
    EXPECT_TRUE(mText->IsVerticalAutoScroll());
}

TEST_F(KVImageResizeTest, APressBesideTheHandleIsLeftToTheText) {
    const Rect rect = ImageRect();
    // The middle of the image lies well away from the handle in its lower right corner.
    EXPECT_FALSE(PressOnImage({rect.x + rect.width / 2, rect.y + rect.height / 2}));
    EXPECT_EQ(nullptr, KVImageResizeTracker::GetCurrent());
    // A release handler left behind here would act on a release that belongs to no resize.
    EXPECT_FALSE(mListener->HasReleaseHandler());
}

TEST_F(KVImageResizeTest, ReleasingWithoutADragEndsTheTrackerAndKeepsTheImage) {
    ASSERT_TRUE(PressOnImage(Handle()));
    // The release comes 50 to the right of the press with no drag in between, so its place alone
    // must not change the size.
    KVMouseEvent up = MouseAt({Handle().x + 50, Handle().y});
    mListener->MouseUp(up);
    EXPECT_EQ(nullptr, KVImageResizeTracker::GetCurrent());
    EXPECT_EQ((KVGenericDimension<int>{100, 60}), ImageSize());
    ExpectOriginalHooks();
}

TEST_F(KVImageResizeTest, ADragAndReleaseGiveTheImageTheDraggedSizeInItsRatio) {
    ASSERT_TRUE(PressOnImage(Handle()));
    const Rect rect = ImageRect();
    // The rectangle the image takes on its line: wider than tall, so the height follows the width.
    ASSERT_GT(rect.width, rect.height);
    ASSERT_EQ(1000, mText->GetZoomLevel());
    // A little narrower: inside both the largest and the smallest size of the image.
    const int width = rect.width - 10;
    // Follows the same rule as the calculator, with the height taken from the width: a 100 by 60
    // rectangle would give 90 by 54.
    const int height = KVMath::Round(static_cast<double>(width) * rect.height / rect.width);
    // The y is almost at the top of the image on purpose: for a wide image only x may count, or
    // the height would collapse.
    KVMouseEvent drag = MouseAt({rect.x + width, rect.y + 1});
    mListener->MouseDragged(drag);
    ASSERT_NE(nullptr, KVImageResizeTracker::GetCurrent());
    EXPECT_TRUE(KVImageResizeTracker::GetCurrent()->HasMoved());
    // During the drag only the tracker's rectangle changes; the image gets the new size with the
    // release.
    EXPECT_EQ((Rect{rect.x, rect.y, width, height}), KVImageResizeTracker::GetCurrent()->GetCurrentRect());
    mListener->MouseUp(drag);
    EXPECT_EQ(nullptr, KVImageResizeTracker::GetCurrent());
    EXPECT_EQ((KVGenericDimension<int>{width, height}), ImageSize());
    ExpectOriginalHooks();
}

TEST_F(KVImageResizeTest, APressGivenUpWithoutAReleaseStillGivesTheHooksBack) {
    ASSERT_TRUE(PressOnImage(Handle()));
    // The listener is what would have reported the release, so when it goes it has to end the
    // tracker itself.
    mListener.reset();  // the pane goes while the button is down
    EXPECT_EQ(nullptr, KVImageResizeTracker::GetCurrent());
    ExpectOriginalHooks();
}

TEST_F(KVImageResizeTest, ANewTrackerEndsThePreviousOneFirst) {
    KVImageResizeTracker::Begin(*mText);
    // If the second tracker started before the first gave its hooks back, it would save the first
    // one's hooks as the originals, and ending it would put those back.
    KVImageResizeTracker::Begin(*mText);
    KVImageResizeTracker::End();
    ExpectOriginalHooks();
}
