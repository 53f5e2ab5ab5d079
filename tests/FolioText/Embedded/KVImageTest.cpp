/*
 * Checks picture records from their registration through decoding to their survival of an undo. A
 * record lives in the shared data store under an ID, and embedded images find it there by that ID
 * alone. Decoding goes through one decoder installed for the whole process, which the tests
 * replace with one that reads a size out of two bytes and counts its calls. Since store and
 * decoder are both shared, the fixture has to put back the decoder and release the records after
 * each test. The last test places a picture in a real text, deletes it and undoes that.
 */
#include "FolioText/Embedded/KVImage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Graphics/KVBitmap.h"
#include "Common/Graphics/KVBitmapDecoder.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedDataStore.h"
#include "FolioText/Embedded/KVEmbeddedImage.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "tests/FolioText/support/FTUndoFixture.h"

namespace {

// "Decodes" bytes {width, height} into a bitmap of that many pixels, shown at twice the size in
// points; other bytes are no picture.
class SizeDecoder : public KVBitmapDecoder {
public:
    std::shared_ptr<const KVBitmap> Decode(std::span<const std::uint8_t> bytes) const override {
        // Counted before the bytes are looked at, so a refused picture is a call too.
        ++calls;
        if (bytes.size() != 2) return nullptr;
        const int width = bytes[0];
        const int height = bytes[1];
        return std::make_shared<const KVBitmap>(
            width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height)),
            KVGenericDimension<int>{2 * width, 2 * height});
    }
    // Changed inside a const method, hence mutable, and from several threads at once in one test,
    // hence atomic.
    mutable std::atomic<int> calls{0};
};

class KVImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto decoder = std::make_unique<SizeDecoder>();
        // Kept before the move, because ownership passes to the decoder's holder. The pointer is
        // good only until the decoder is reset.
        mDecoder = decoder.get();
        KVBitmapDecoder::SetInstance(std::move(decoder));
    }
    void TearDown() override {
        KVBitmapDecoder::Reset();
        // Gives back every hold taken in the test with one call, so no records pile up in the
        // store.
        KVEmbeddedDataStore::GetInstance().ReleaseAll(mOwner);
    }
    // A registered record, kept in the store for the test.
    std::shared_ptr<KVImage> Register(const KVUUID& id) {
        std::shared_ptr<KVImage> record = KVImage::FindOrRegister(id);
        // Stands in for a text that holds the picture, so the store has a reason to keep the
        // record.
        KVEmbeddedDataStore::GetInstance().Retain(mOwner, id);
        return record;
    }

    SizeDecoder* mDecoder = nullptr;
    // Plays the part of a text's ID; a new one for each test keeps their holds apart.
    const KVUUID mOwner = KVUUID::Generate();
};

TEST_F(KVImageTest, ARecordIsOfTheImageKindAndRegisteredOnce) {
    const KVUUID id = KVUUID::Generate();
    // Looking for a record does not create one, unlike FindOrRegister below.
    EXPECT_EQ(nullptr, KVImage::Find(id));
    const std::shared_ptr<KVImage> record = Register(id);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(kImageType, record->GetType());
    EXPECT_EQ(record, KVImage::FindOrRegister(id));
    EXPECT_EQ(record, KVImage::Find(id));
    EXPECT_EQ("", record->GetPath());
    // A new record has an empty list of bytes, not a null pointer, so callers can read it without
    // a check.
    EXPECT_TRUE(record->GetBytes()->empty());
    EXPECT_EQ(nullptr, record->GetBitmap());
}

TEST_F(KVImageTest, LoadDecodesTheBytesAndBytesThatAreNoPictureLeaveNone) {
    const KVUUID id = KVUUID::Generate();
    const std::shared_ptr<KVImage> record = Register(id);
    record->load(id);
    EXPECT_EQ(0, mDecoder->calls.load());  // no bytes: nothing to decode
    record->SetBytes({3, 4});
    record->load(id);
    ASSERT_NE(nullptr, record->GetBitmap());
    // Bytes 3 and 4 give 3 by 4 pixels and, at twice the size, 6 by 8 points.
    EXPECT_EQ(3, record->GetBitmap()->GetWidth());
    EXPECT_EQ((KVGenericDimension<int>{6, 8}), record->GetBitmap()->GetPointSize());
    // Three bytes are refused by the decoder. The earlier bitmap must go as well, or the record
    // would show a picture its bytes no longer hold.
    record->SetBytes({1, 2, 3});
    record->load(id);
    EXPECT_EQ(nullptr, record->GetBitmap());
}

TEST_F(KVImageTest, WithoutADecoderNothingIsDecoded) {
    // Takes out the decoder the fixture installed; loading then has to end without a bitmap and
    // without a failure.
    KVBitmapDecoder::Reset();
    const KVUUID id = KVUUID::Generate();
    const std::shared_ptr<KVImage> record = Register(id);
    record->SetBytes({3, 4});
    record->load(id);
    EXPECT_EQ(nullptr, record->GetBitmap());
}

TEST_F(KVImageTest, AnImageWithoutADisplaySizeTakesItsPicturesSizeDecodingItFirst) {
    const KVUUID id = KVUUID::Generate();
    const std::shared_ptr<KVImage> record = Register(id);
    // A size of 0 by 0 means that none was given, so the picture has to supply it.
    KVEmbeddedImage unsized(id, {0, 0});
    // The record has no bytes yet, so there is no picture to ask and the size stays 0 by 0.
    EXPECT_EQ((KVGenericDimension<int>{0, 0}), unsized.GetSize(nullptr));
    record->SetBytes({5, 7});
    // Nobody called load: asking for the size decodes the bytes, and 5 by 7 pixels are 10 by 14
    // points.
    EXPECT_EQ((KVGenericDimension<int>{10, 14}), unsized.GetSize(nullptr));
    // The question asked before there were bytes did not reach the decoder.
    EXPECT_EQ(1, mDecoder->calls.load());
    // A size that was given wins.
    EXPECT_EQ((KVGenericDimension<int>{40, 30}), KVEmbeddedImage(id, {40, 30}).GetSize(nullptr));
}

TEST_F(KVImageTest, RecordsFilledFromManyThreadsKeepWhatEachWasGiven) {
    std::vector<KVUUID> ids(16);
    std::vector<std::shared_ptr<KVImage>> records;
    for (KVUUID& id : ids) {
        id = KVUUID::Generate();
        records.push_back(Register(id));
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The index is copied because the loop goes on changing it while the threads run; the
        // lists are not changed any more and can be shared.
        threads.emplace_back([&, i] {
            records[i]->SetPath("/pictures/" + std::to_string(i));
            // Widths run from 1 to 16, so each record has its own and none is 0, which would make
            // an empty bitmap.
            records[i]->SetBytes({static_cast<std::uint8_t>(i + 1), 1});
            records[i]->load(ids[i]);
        });
    }
    // All threads must be done before the records are read and before the lists they use go out of
    // scope.
    for (std::thread& thread : threads) thread.join();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ("/pictures/" + std::to_string(i), KVImage::Find(ids[i])->GetPath());
        EXPECT_EQ(static_cast<int>(i + 1), KVImage::Find(ids[i])->GetBitmap()->GetWidth());
    }
}

TEST(KVBitmapTest, PixelsThatDoNotMatchTheSizeGiveAnEmptyBitmap) {
    // A 2 by 2 bitmap needs four pixels and gets three; drawing it by its size would read past the
    // end.
    EXPECT_TRUE(KVBitmap(2, 2, std::vector<std::uint32_t>(3), {2, 2}).IsEmpty());
    // No pixels do match a width of 0, but there is still nothing to draw.
    EXPECT_TRUE(KVBitmap(0, 2, {}, {0, 2}).IsEmpty());
    const KVBitmap bitmap(2, 1, {1u, 2u}, {4, 2});
    EXPECT_FALSE(bitmap.IsEmpty());
    EXPECT_EQ(2, bitmap.GetWidth());
    EXPECT_EQ(1, bitmap.GetHeight());
}

}  // namespace

namespace {

using KVImageUndoTest = FolioTesting::FTUndoFixture;

// A picture deleted and brought back by undo still has its bytes, so that the next save stores it.
TEST_F(KVImageUndoTest, APictureDeletedAndUndoneKeepsItsRecord) {
    const KVUUID id = KVUUID::Generate();
    // The returned pointer is dropped at once, so from here to the insertion the store alone keeps
    // the record.
    KVImage::FindOrRegister(id)->SetBytes({1, 2, 3, 4});
    KVEmbeddedImage image(id, {20, 10});
    mText->InsertEmbeddedRef(image, KVRangeSpec(2, 2));
    ASSERT_NE(nullptr, KVImage::Find(id));
    // The text holds the picture's record.
    EXPECT_EQ(1, KVEmbeddedDataStore::GetInstance().GetUseCount(id));
    // Forgets the insertion, so that the one undo below can only take back the deletion.
    mUndo.ClearAll();
    // Covers both units of the picture, which was inserted at 2.
    Select(2, 4);
    FolioTesting::TypeKey(*mText, KVKey(KVKey::kDelete));
    mUndo.Undo();
    ASSERT_FALSE(mText->GetEmbeddedRefAt(2).IsNull());
    const std::shared_ptr<KVImage> record = KVImage::Find(id);
    ASSERT_NE(nullptr, record);
    // Checked on a record looked up again after the undo: a new, empty one under the same ID would
    // be found too, but without these bytes.
    EXPECT_EQ((KVImageBase::Bytes{1, 2, 3, 4}), *record->GetBytes());
}

}  // namespace
