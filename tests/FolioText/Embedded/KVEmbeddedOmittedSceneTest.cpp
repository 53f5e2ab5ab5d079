/*
 * Checks the marker that stands for an omitted scene and keeps that scene's text inside it. The
 * tests cover its defaults, its drawing on a recording graphics, and its record, which ends with
 * the nested text, the bounds and a run of zero bytes. A marker is filled, written to bytes alone
 * or within a surrounding text, and loaded again for comparison. Damaged records must throw and
 * leave the target marker unchanged.
 */
#include "FolioText/Embedded/KVEmbeddedOmittedScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"

using FolioTesting::InsertText;
using FolioTesting::TextOf;

namespace {

using Bytes = std::vector<std::uint8_t>;

class KVEmbeddedOmittedSceneTest : public FolioTesting::FTTextFixture {};

// FAIL is reached when the read returns normally. It leaves just this helper, so the calling test
// goes on to its remaining checks.
void ExpectCorrupted(const Bytes& bytes, KVStreamObject& object) {
    try {
        kvtest::ReadRecord(bytes, object);
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
}

}  // namespace

TEST_F(KVEmbeddedOmittedSceneTest, ANewMarkerIsTypeFourWithATimesTextAndMeasuresTwelveSquare) {
    KVEmbeddedOmittedScene marker;
    EXPECT_EQ(marker.GetType(), kOmittedSceneType);
    EXPECT_EQ(marker.GetValue(), 0);
    const KVFontDesc font = marker.GetText()->GetFontDesc(KVRangeSpec(0, 0));
    EXPECT_EQ(font.GetName(), "Times");
    EXPECT_EQ(font.GetSize(), 12);
    EXPECT_EQ(marker.GetSize(nullptr), (KVGenericDimension<int>{12, 12}));
    InsertText(marker.GetText()->GetEngineRef(), "INT. HOUSE - DAY\rA long scene.");
    // The size stays fixed however much text the marker holds.
    EXPECT_EQ(marker.GetSize(nullptr), (KVGenericDimension<int>{12, 12}));
}

TEST_F(KVEmbeddedOmittedSceneTest, DrawsItsBackgroundThenSixLinesFromXThreeToEight) {
    auto owned = std::make_unique<kvtest::FakeGraphicsImp>();
    kvtest::FakeGraphicsImp* imp = owned.get();
    KVGraphics graphics(std::move(owned));
    KVEmbeddedOmittedScene marker;
    marker.SetFillColor(KVColor::White);
    marker.SetLineColor(KVColor::Blue);
    marker.Draw(&graphics, {0, 0, 12, 12});
    ASSERT_EQ(imp->calls.size(), 7U);
    EXPECT_EQ(imp->calls[0].name, "DrawRect");
    EXPECT_EQ(imp->calls[0].rect, (KVGenericRect<int>{0, 0, 12, 12}));
    EXPECT_EQ(imp->calls[0].brush.GetColor(), KVColor::White);
    EXPECT_EQ(imp->calls[0].pen.GetColor(), KVColor::White);
    // The lines shrink by one at both ends as x grows: (3, 0) to (3, 10) first, then (4, 1) to (4,
    // 9), down to the single point (8, 5). Together they fill a triangle pointing right.
    for (int k = 0; k < 6; ++k) {
        const kvtest::GraphicsCall& line = imp->calls[static_cast<std::size_t>(k + 1)];
        EXPECT_EQ(line.name, "DrawLine");
        // From (3 + k, k) to (3 + k, 10 - k).
        EXPECT_EQ(line.rect, (KVGenericRect<int>{3 + k, k, 3 + k, 10 - k})) << k;
        EXPECT_EQ(line.pen.GetColor(), KVColor::Blue);
    }
}

TEST_F(KVEmbeddedOmittedSceneTest, TheKeptTextAndBoundsTravelThroughTheTextsStream) {
    KVFolioText text;
    InsertText(text.GetEngineRef(), "before after");
    KVEmbeddedOmittedScene marker;
    InsertText(marker.GetText()->GetEngineRef(), "EXT. FIELD - NIGHT\rRain.");
    marker.SetBounds({5, 6, 70, 80});
    // Position 7 is just after "before " with its space, so the marker is looked up at 7 again
    // after loading.
    text.InsertEmbeddedRef(marker, KVRangeSpec(7, 7));

    const Bytes stored = kvtest::RecordOf(text);
    KVFolioText read;
    kvtest::ReadRecord(stored, read);
    const KVEmbeddedObjectRef object = read.GetEmbeddedRefAt(7);
    ASSERT_FALSE(object.IsNull());
    const KVEmbeddedOmittedScene loaded(object.GetEngineObject());
    EXPECT_EQ(loaded.GetType(), kOmittedSceneType);
    EXPECT_EQ(TextOf(*loaded.GetText()), "EXT. FIELD - NIGHT\rRain.");
    EXPECT_EQ(loaded.GetBounds(), (KVGenericRect<int>{5, 6, 70, 80}));
}

TEST_F(KVEmbeddedOmittedSceneTest, RecordEndsWithBoundsAsCornersAndFortyFourZeroBytes) {
    KVEmbeddedOmittedScene marker;
    marker.SetBounds({1, 2, 10, 20});
    const Bytes fields = kvtest::FieldsOf(marker);
    // Guards the iterator arithmetic below, which would step before the start of a shorter vector.
    ASSERT_GT(fields.size(), 60U);
    const Bytes tail(fields.end() - 60, fields.end());
    // Bounds are set as x, y, width, height but stored as corners: 1 + 10 = 11 and 2 + 20 = 22.
    // These 16 bytes plus 44 zeros make the 60 compared.
    Bytes expected{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 11, 0, 0, 0, 22};
    expected.resize(60, 0);
    EXPECT_EQ(tail, expected);
}

TEST_F(KVEmbeddedOmittedSceneTest, DamagedRecordsAreACorruptedFileAndLeaveTheMarkerAsItWas) {
    KVEmbeddedOmittedScene marker;
    InsertText(marker.GetText()->GetEngineRef(), "Kept");
    marker.SetBounds({1, 2, 3, 4});
    Bytes record = kvtest::RecordOf(marker);
    // The nested text claims more bytes than the record holds.
    Bytes longText = record;
    // Bytes 16 to 19 hold the nested text's length, after the record length, type and value. The
    // two low bytes become 0x7F7F, or 32639.
    longText[19] = 0x7F;
    longText[18] = 0x7F;
    KVEmbeddedOmittedScene read;
    InsertText(read.GetText()->GetEngineRef(), "Mine");
    read.SetBounds({9, 9, 9, 9});
    ExpectCorrupted(longText, read);
    // Cut short inside the bounds.
    Bytes cut(record.begin(), record.end() - 50);
    // The 50 bytes removed are the 44 zeros and the last 6 of the bounds. The prefix does not
    // count its own 4 bytes and is rewritten to match, so the shortage shows up at the bounds and
    // not in the outer framing.
    const std::int32_t length = static_cast<std::int32_t>(cut.size() - 4);
    cut[0] = static_cast<std::uint8_t>(length >> 24);
    cut[1] = static_cast<std::uint8_t>(length >> 16);
    cut[2] = static_cast<std::uint8_t>(length >> 8);
    cut[3] = static_cast<std::uint8_t>(length);
    ExpectCorrupted(cut, read);
    // The cut record still held a whole nested text, "Kept". Finding "Mine" here shows that a text
    // already read is not taken over until the bounds have been read too.
    EXPECT_EQ(TextOf(*read.GetText()), "Mine");
    EXPECT_EQ(read.GetBounds(), (KVGenericRect<int>{9, 9, 9, 9}));
}
