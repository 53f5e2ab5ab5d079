// The resize cursors over a text's images: one at each visible image's handle, where a press
// starts the resize, at every zoom; none over a selected image.
#include "FolioText/Embedded/KVImageResizeCursors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Common/Events/KVMouseEvent.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Graphics/KVPaintSurfaceOffscreen.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "FolioText/Embedded/KVImageResizeTracker.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// Sets up a paged text that reads a, image, image, b and asks where resize cursors would be shown.
// The text, its surface and its mouse listener are all real, so a cursor can be checked against an
// actual press.
class KVImageResizeCursorsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        mText = std::make_unique<KVMultiPageText>();
        mText->SetPaintSurface(
            KVPaintSurface(std::make_unique<KVPaintSurfaceOffscreen>(Rect{0, 0, 600, 400})));
        mText->SetVisibleRect({0, 0, 600, 400});
        mText->SetZoomLevel(1000);
        mText->InsertTextAt(KVString("ab"), KVRangeSpec(0, 0));
        // Two images: at 1 and at 3 (each two characters).
        for (const int offset : {1, 3}) {
            // The first image takes units 1 and 2, so offset 3 lies right behind it and the second
            // takes 3 and 4, with the b at 5.
            KVEmbeddedImage image(KVUUID::Generate(), {100, 60});
            mText->InsertEmbeddedRef(image, KVRangeSpec(offset, offset));
        }
        mListener = std::make_unique<KVFolioMouseListener>(*mText);
    }
    void TearDown() override {
        // A tracker still running works on the text and its listener, so it ends first; then the
        // listener goes, before the text it refers to.
        KVImageResizeTracker::End();
        mListener.reset();
        mText.reset();
        FTTextFixture::TearDown();
    }
    // A press at the point starts resizing the image at the offset.
    bool PressResizes(int offset, const Rect& at) {
        // Pressing in the middle of the rectangle keeps rounding at its edges out of the result.
        const KVGenericPoint<int> middle{at.x + at.width / 2, at.y + at.height / 2};
        const bool resizes = KVEmbeddedKVTextMsgHandler().HandleMouseDown(
            *mText, mText->GetEmbeddedRefAt(offset), KVMouseEvent(false, false, false, 0, 1, middle, false));
        // Ends what the press may have begun, so that the next press starts without a tracker.
        KVImageResizeTracker::End();
        return resizes;
    }

    std::unique_ptr<KVMultiPageText> mText;
    std::unique_ptr<KVFolioMouseListener> mListener;
};

TEST_F(KVImageResizeCursorsTest, EachImageShowsTheCursorWhereAPressResizesIt) {
    // Besides actual size, 1000, the zooms include uneven ones, where the rounding of the handle's
    // place could part the cursor from the press.
    for (const int zoom : {714, 1000, 1285, 2000, 2857}) {
        mText->SetZoomLevel(zoom);
        const std::vector<Rect> cursors = KVImageResizeCursors::Collect(*mText);
        ASSERT_EQ(2u, cursors.size()) << zoom;
        EXPECT_TRUE(PressResizes(1, cursors[0])) << zoom;
        // The cursors come in text order, so the second belongs to the image at 3.
        EXPECT_TRUE(PressResizes(3, cursors[1])) << zoom;
        // The cursor rectangle grows with the zoom.
        const int side = static_cast<int>(std::lround(KVEmbeddedImage::kHandleSize * zoom / 1000.0));
        EXPECT_EQ(side, cursors[0].width) << zoom;
        EXPECT_EQ(side, cursors[0].height) << zoom;
    }
}

TEST_F(KVImageResizeCursorsTest, ASelectedImageShowsNoCursor) {
    struct Case {
        int start, end;
        std::size_t cursors;
    };
    // An image counts as selected only when both its units are in the range: 1 to 2 covers half of
    // the first and keeps both cursors, 1 to 3 covers it whole and leaves one, 2 to 5 covers only
    // the second whole, and 0 to 5 covers both.
    for (const Case& c : {Case{0, 0, 2}, Case{1, 1, 2}, Case{1, 2, 2}, Case{1, 3, 1}, Case{0, 5, 0},
                          Case{2, 5, 1}, Case{3, 5, 1}, Case{4, 5, 2}}) {
        mText->SetSelection(KVRangeSpec(c.start, c.end), KVFolioText::CaretDisplay::kHidden);
        EXPECT_EQ(c.cursors, KVImageResizeCursors::Collect(*mText).size()) << c.start << "-" << c.end;
    }
}

}  // namespace
