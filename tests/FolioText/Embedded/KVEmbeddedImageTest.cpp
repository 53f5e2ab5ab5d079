/*
 * Checks how an embedded image measures, draws and streams, with a fake graphics that records
 * calls instead of painting. Drawing tests build an image from a data id and a size, put data
 * under that id in the shared store where they need it, and compare the recorded calls with exact
 * rectangles. Stream tests turn an image, or a text holding one, into bytes and read it back, then
 * alter bytes to see which values survive. The last test goes through the message handler, which
 * absorbs the error that a direct read throws.
 */
#include "FolioText/Embedded/KVEmbeddedImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "FolioText/Embedded/KVImage.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/embed/TEEmbedObject.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVStreamBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Picture : public KVLinkedDataBase {};

class KVEmbeddedImageTest : public FolioTesting::FTTextFixture {
protected:
    static KVEmbeddedImage MakeImage(const KVGenericDimension<int>& size) {
        return KVEmbeddedImage(KVUUID::Nil(), size);
    }

    // Borrowed from graphics, which owns the fake. It has to be declared first: members are
    // initialised in declaration order, so after graphics this nullptr would wipe out the pointer
    // the lambda had just stored.
    kvtest::FakeGraphicsImp* imp = nullptr;
    std::unique_ptr<KVGraphics> graphics = [this] {
        auto owned = std::make_unique<kvtest::FakeGraphicsImp>();
        imp = owned.get();
        return std::make_unique<KVGraphics>(std::move(owned));
    }();
};

}  // namespace

TEST_F(KVEmbeddedImageTest, GeometryOfAnImageDrawnInAHundredBySixty) {
    KVEmbeddedImage image = MakeImage({100, 60});
    const KVGenericRect<int> rect{0, 0, 100, 60};
    // The picture is inset by 3 on all sides: 100 - 6 = 94 wide and 60 - 6 = 54 high.
    EXPECT_EQ(image.GetImageRect(rect), (KVGenericRect<int>{3, 3, 94, 54}));
    // The handle spans 94 to 99 across and 54 to 59 down. The cursor area below has the same size
    // but sits one further on, flush with the corner at (100, 60).
    EXPECT_EQ(image.GetResizeHandles(rect), (std::vector<KVGenericRect<int>>{{94, 54, 5, 5}}));
    std::vector<std::vector<double>> cursors;
    image.ForEachResizeCursorRect(rect, [&cursors](double x, double y, double w, double h) {
        cursors.push_back({x, y, w, h});
    });
    EXPECT_EQ(cursors, (std::vector<std::vector<double>>{{95.0, 55.0, 5.0, 5.0}}));
    image.ForEachResizeCursorRect(rect, nullptr);  // no callback: nothing to call
    // An image has a fixed descent. A fifth of the height, as in KVEmbeddedRef, would give 12 here
    // and 180 for the 900 high image.
    EXPECT_EQ(image.GetDescent(nullptr), 4);
    EXPECT_EQ(MakeImage({7, 900}).GetDescent(nullptr), 4);
}

TEST_F(KVEmbeddedImageTest, AMissingPictureDrawsTheGreyPlaceholderThenTheFrameAndHandle) {
    KVEmbeddedImage image = MakeImage({100, 60});
    image.Draw(graphics.get(), {0, 0, 100, 60});
    ASSERT_EQ(imp->CallNames(),
              (std::vector<std::string>{"DrawRect", "DrawLine", "DrawLine", "DrawRect", "DrawRect"}));
    const KVColor grey{0xCB20, 0xCB20, 0xCB20};
    EXPECT_EQ(imp->calls[0].rect, (KVGenericRect<int>{3, 3, 94, 54}));
    EXPECT_EQ(imp->calls[0].pen.GetColor(), grey);
    EXPECT_TRUE(imp->calls[0].brush.IsHollow());
    // For a line the recorded rect holds two end points, not a size: (3, 3) to (97, 57), then (97,
    // 3) to (3, 57), the diagonals of the picture area.
    EXPECT_EQ(imp->calls[1].rect, (KVGenericRect<int>{3, 3, 97, 57}));
    EXPECT_EQ(imp->calls[2].rect, (KVGenericRect<int>{97, 3, 3, 57}));
    EXPECT_EQ(imp->calls[3].rect, (KVGenericRect<int>{3, 3, 94, 54}));
    EXPECT_EQ(imp->calls[3].pen.GetColor(), KVColor::Black);
    EXPECT_TRUE(imp->calls[3].brush.IsHollow());
    // The handle comes last because its white fill has to lie over the frame's lower right corner
    // at (97, 57).
    EXPECT_EQ(imp->calls[4].rect, (KVGenericRect<int>{94, 54, 5, 5}));
    EXPECT_EQ(imp->calls[4].brush.GetColor(), KVColor::White);
}

TEST_F(KVEmbeddedImageTest, ADecodedPictureIsDrawnInsteadOfThePlaceholderAndPrintingHasNoFrame) {
    const KVUUID id = KVUUID::Generate();
    KVEmbeddedImage image(id, {100, 60});
    // Building an image with a fresh id is enough for Find to return a record. The bitmap goes
    // into that record, not into the image object, and the draw below still shows it.
    const std::shared_ptr<KVImage> record = KVImage::Find(id);
    ASSERT_NE(nullptr, record);
    record->SetBitmap(std::make_shared<const KVBitmap>(1, 1, std::vector<std::uint32_t>{0xFF000000u},
                                                       KVGenericDimension<int>{1, 1}));
    KVEmbeddedDataStore& store = KVEmbeddedDataStore::GetInstance();
    // The store is a shared instance, so this test holds the id under an owner of its own and
    // releases it at the end, leaving no hold for later tests.
    const KVUUID owner = KVUUID::Generate();
    store.Retain(owner, id);
    image.Draw(graphics.get(), {0, 0, 100, 60});
    EXPECT_EQ(imp->CallNames(), (std::vector<std::string>{"DrawBitmap", "DrawRect", "DrawRect"}));
    EXPECT_EQ(imp->calls[0].rect, (KVGenericRect<int>{3, 3, 94, 54}));
    // Calls pile up in the fake, so the list is emptied to compare the printing pass alone.
    imp->calls.clear();
    imp->printing = true;
    image.Draw(graphics.get(), {0, 0, 100, 60});
    EXPECT_EQ(imp->CallNames(), (std::vector<std::string>{"DrawBitmap"}));
    store.ReleaseAll(owner);
}

// Data of another kind under the id is no picture: the placeholder stays.
TEST_F(KVEmbeddedImageTest, DataOfAnotherKindUnderTheIdDrawsThePlaceholder) {
    const KVUUID id = KVUUID::Generate();
    KVEmbeddedDataStore& store = KVEmbeddedDataStore::GetInstance();
    // The other data goes in before the image is built, so the id is already taken and the
    // constructor must not replace the entry with a new image record.
    store.AddData(id, std::make_shared<Picture>());
    const KVUUID owner = KVUUID::Generate();
    store.Retain(owner, id);
    KVEmbeddedImage image(id, {100, 60});
    EXPECT_EQ(nullptr, KVImage::Find(id));
    image.Draw(graphics.get(), {0, 0, 100, 60});
    EXPECT_EQ(imp->CallNames(),
              (std::vector<std::string>{"DrawRect", "DrawLine", "DrawLine", "DrawRect", "DrawRect"}));
    store.ReleaseAll(owner);
}

TEST_F(KVEmbeddedImageTest, TheDisplaySizeTravelsThroughTheTextsStreamAfterTheDataId) {
    KVFolioText text;
    KVEmbeddedImage image = MakeImage({120, 80});
    image.SetDataID(KVUUID::Generate());
    EXPECT_EQ(image.GetType(), kImageType);
    const Bytes fields = kvtest::FieldsOf(image);
    // The size is stored last, width then height, as 32-bit integers with the high byte first.
    EXPECT_EQ(Bytes(fields.end() - 8, fields.end()), (Bytes{0, 0, 0, 120, 0, 0, 0, 80}));
    text.InsertEmbeddedRef(image, KVRangeSpec(0, 0));

    const Bytes stored = kvtest::RecordOf(text);
    KVFolioText read;
    kvtest::ReadRecord(stored, read);
    const KVEmbeddedObjectRef object = read.GetEmbeddedRefAt(0);
    ASSERT_FALSE(object.IsNull());
    const KVEmbeddedImage loaded(object.GetEngineObject());
    EXPECT_EQ(loaded.GetType(), kImageType);
    EXPECT_EQ(loaded.GetDataID(), image.GetDataID());
    EXPECT_EQ(loaded.GetDisplaySize(), (KVGenericDimension<int>{120, 80}));
    EXPECT_EQ(TextEngine::EmbedLock(object.GetEngineObject())->descent, 4);
}

TEST_F(KVEmbeddedImageTest, DamagedRecordsAreRefusedAndAShortOneKeepsItsSize) {
    KVEmbeddedImage image = MakeImage({120, 80});
    const Bytes record = kvtest::RecordOf(image);
    // The UUID string claims more bytes than the record holds.
    Bytes damaged = record;
    // The string length fills bytes 16 to 19, after the record length (4), type (4) and value (8).
    // Changing byte 18 turns 36 into 0x7F24, or 32548.
    damaged[18] = 0x7F;
    KVEmbeddedImage read = MakeImage({5, 6});
    try {
        kvtest::ReadRecord(damaged, read);
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
    EXPECT_EQ(read.GetDisplaySize(), (KVGenericDimension<int>{5, 6}));
    // A record that ends inside the size takes neither dimension.
    Bytes cut(record.begin(), record.end() - 2);
    // The record length drops with the cut, from 60 to 58, so the framing stays consistent. The
    // width is complete and the height half there, yet both keep their old values and no exception
    // comes.
    cut[3] = static_cast<std::uint8_t>(cut[3] - 2);
    kvtest::ReadRecord(cut, read);
    EXPECT_EQ(read.GetDisplaySize(), (KVGenericDimension<int>{5, 6}));
}

TEST_F(KVEmbeddedImageTest, ADamagedImageRecordMeasuresNothingAndDrawsNothing) {
    KVFolioText text;
    KVEmbeddedImage image = MakeImage({120, 80});
    const TextEngine::MemoryRef record = text.InsertEmbeddedRef(image, KVRangeSpec(0, 0));
    {
        // The UUID string claims more bytes than the record holds.
        const TextEngine::EmbedLock lock(record);
        const TextEngine::MemoryLock bytes(lock->data);
        static_cast<std::uint8_t*>(bytes.Data())[18] = 0x7F;
    }
    const KVEmbeddedKVTextMsgHandler handler;
    EXPECT_EQ((KVGenericDimension<int>{0, 0}), handler.GetRefSize(kImageType, text, record));
    const int offset = 0;
    EXPECT_NO_THROW(handler.DrawRef(kImageType, offset, text, record, *graphics, {0, 0, 120, 80}));
    EXPECT_TRUE(imp->calls.empty());
}
