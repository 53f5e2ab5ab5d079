/*
 * Tests the caret rectangle, which combines two sources: position, width and bottom edge come from
 * the engine, the height from the font. EngineCaret works out the engine's own caret in view units
 * as the yardstick. A fake graphics factory fixes the font height at 12, so the results do not
 * depend on installed fonts.
 */
#include <gtest/gtest.h>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/select/TEPositions.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTEditingFixture.h"

namespace {

using KVFolioTextCaretTest = FolioTesting::FTEditingFixture;

// The fake graphics measures every font 9 up and 3 down.
constexpr int kFakeFontHeight = 12;

// The engine gives the caret in document coordinates, so it goes through the text's scaling before
// it can be compared with what KVFolioText returns.
KVGenericRect<int> EngineCaret(KVFolioText& text, int offset) {
    TextEngine::Rect caret{};
    TextEngine::GetCaretRect(text.GetEngineRef(), offset, &caret);
    TextEngine::ScalingRecord scaling{};
    TextEngine::GetScaling(text.GetEngineRef(), &scaling);
    return KVFolioUtils::EngineRectToRect(KVFolioUtils::DocumentToViewRect(scaling, caret));
}

TEST_F(KVFolioTextCaretTest, KeepsTheEngineCaretsBottomAndTakesTheFontsHeight) {
    const kvtest::ScopedGraphicsFactory graphics;
    // Offsets at the start, inside the second paragraph and at the very end of the 11 characters.
    for (const int offset : {0, 5, 11}) {
        const KVGenericRect<int> engine = EngineCaret(*mText, offset);
        const KVGenericRect<int> caret = mText->GetCaretRect(KVRangeSpec(offset));
        EXPECT_EQ(engine.x, caret.x) << offset;
        EXPECT_EQ(engine.width, caret.width) << offset;
        EXPECT_EQ(engine.y + engine.height, caret.y + caret.height) << offset;
        EXPECT_EQ(kFakeFontHeight, caret.height) << offset;
    }
}

TEST_F(KVFolioTextCaretTest, IsPlacedInViewUnitsAtTheZoom) {
    const kvtest::ScopedGraphicsFactory graphics;
    const KVGenericRect<int> unzoomed = mText->GetCaretRect(KVRangeSpec(5));
    mText->SetZoomLevel(2000);
    const KVGenericRect<int> zoomed = mText->GetCaretRect(KVRangeSpec(5));
    EXPECT_EQ(2 * unzoomed.x, zoomed.x);
    // The bottom edge is compared and not the top: the height stays 12 at both zooms, so the top
    // does not double.
    EXPECT_EQ(2 * (unzoomed.y + unzoomed.height), zoomed.y + zoomed.height);
    EXPECT_EQ(kFakeFontHeight, zoomed.height);
}

}  // namespace
