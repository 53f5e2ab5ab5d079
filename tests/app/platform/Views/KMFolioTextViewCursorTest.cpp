// The pointer's cursor over the stand-in's screenplay: the diagonal resize cursor over an image's
// handle at every zoom, the I-beam elsewhere and over a selected image.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QTest>

#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Embedded/KVImageResizeCursors.h"
#include "app/platform/Views/KMFolioTextPP.h"
#include "app/platform/Views/KMFolioTextView.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/app/support/APStandInShell.h"

namespace {

class KMFolioTextViewCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        mShell.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mShell.GetWindow()));
    }
    KMFolioTextView& View() { return mShell.GetView(); }
    KVSPText& Text() { return *mShell.GetDocument().GetText(); }
    // Sends the pointer to the point in the view's coordinates and reads the cursor the view then
    // has.
    Qt::CursorShape CursorAt(const QPoint& at) {
        QTest::mouseMove(&View(), at);
        return View().cursor().shape();
    }

    apptest::StandInShell mShell;
};

TEST_F(KMFolioTextViewCursorTest, AnImagesHandleShowsTheResizeCursorUnlessTheImageIsSelected) {
    KVEmbeddedImage image(KVUUID::Generate(), {120, 80});
    Text().InsertEmbeddedRef(image, KVRangeSpec(0, 0));
    // The image takes the offsets 0 to 2, so a caret at 2 stands just behind it and leaves it
    // unselected.
    Text().SetSelection(KVRangeSpec(2, 2), KVFolioText::CaretDisplay::kHidden);
    for (const int zoom : {1000, 2000}) {
        Text().SetZoomLevel(zoom);
        View().GetDisplayPane()->UpdateDisplay();
        // The cursor regions depend on the zoom and the selection, so they are rebuilt after the
        // display was updated and before the pointer moves.
        View().InvalidateTrackingAreas();
        const std::vector<KVGenericRect<int>> cursors = KVImageResizeCursors::Collect(Text());
        // An ASSERT, because the handle's rectangle is read from the first entry next.
        ASSERT_EQ(1u, cursors.size()) << zoom;
        const QPoint handle(cursors[0].x + cursors[0].width / 2, cursors[0].y + cursors[0].height / 2);
        EXPECT_EQ(Qt::SizeBDiagCursor, CursorAt(handle)) << zoom;
        EXPECT_EQ(Qt::IBeamCursor, CursorAt(handle - QPoint(40, 30))) << zoom;
    }
    // Selected, the image shows no resize cursor once the view's regions are rebuilt.
    const KVGenericRect<int> cursor = KVImageResizeCursors::Collect(Text()).front();
    Text().SetSelection(KVRangeSpec(0, 2), KVFolioText::CaretDisplay::kHidden);
    View().InvalidateTrackingAreas();
    EXPECT_EQ(Qt::IBeamCursor, CursorAt(QPoint(cursor.x + cursor.width / 2, cursor.y + cursor.height / 2)));
}

}  // namespace
