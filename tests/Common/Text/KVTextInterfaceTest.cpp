// The base answers of the text interface and the text event.

#include <gtest/gtest.h>

#include "Common/Core/KVClock.h"
#include "Common/Events/KVTextEvent.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "tests/Common/fakes/KVFakeTextInterface.h"

namespace {

// Asks only for the base bodies: the fake overrides none of them.
TEST(KVTextInterfaceTest, BaseBodiesGiveThePlainAnswers) {
    KVFakeTextInterface fake(u"Hello");
    KVTextInterface& text = fake;
    const KVPositionSpec position(2);
    const KVTextInterface::Rect empty;

    const KVParagraphDesc desc = text.GetParagraphDesc(kDocumentRangeSpec);
    EXPECT_TRUE(desc.Matches(KVParagraphDesc()));
    EXPECT_FALSE(desc.IsStyleSheetIDValid());
    EXPECT_FALSE(desc.IsLeftIndentValid());
    EXPECT_FALSE(desc.IsAlignmentValid());
    EXPECT_EQ(empty, text.GetSurfaceBounds());
    EXPECT_EQ(empty, text.GetLineBounds(position, true, false));
    EXPECT_EQ(empty, text.GetCharacterRect(position));
    EXPECT_EQ(empty, text.GetCharacterRect(position, false, false));
    EXPECT_EQ(0, text.CountLines());
    EXPECT_TRUE(text.GetScrapTypes().empty());
    text.SetMouseListener(nullptr);
    text.Idle();
}

TEST(KVTextInterfaceTest, EngineZoomFollowsTheShownZoom) {
    KVFakeTextInterface fake;
    KVTextInterface& text = fake;
    text.SetZoomLevel(1500);
    EXPECT_EQ(1500, text.GetEngineZoomLevel());
}

TEST(KVTextInterfaceTest, RangesResolveAgainstTheText) {
    KVFakeTextInterface fake(u"One\rTwo");
    KVTextInterface& text = fake;
    EXPECT_EQ((KVGenericRange<int>{0, 7}), text.GetRange(kDocumentRangeSpec));
    EXPECT_EQ(7, text.GetOffset(KVPositionSpec(kDocumentEnd)));
    EXPECT_EQ("One\rTwo", text.GetText(kDocumentRangeSpec, true, true));
}

TEST(KVTextEventTest, CarriesItsBitsNoModifiersAndTheClockTime) {
    KVClock::SetInstance(std::make_unique<KVManualClock>(123456789));
    const KVTextEvent shown(KVTextEvent::kInvisiblesChanged);
    const KVTextEvent scrolled(KVTextEvent::kScrollPositionChanged);
    EXPECT_EQ(4, shown.GetValue());
    EXPECT_EQ(8, scrolled.GetValue());
    EXPECT_FALSE(shown.IsCommandDown());
    EXPECT_FALSE(shown.IsOptionDown());
    EXPECT_FALSE(shown.IsShiftDown());
    EXPECT_EQ(123456789u, shown.GetTimeStamp());
    KVClock::Reset();
}

}  // namespace
