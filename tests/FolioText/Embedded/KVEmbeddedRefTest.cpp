/*
 * Pins down the byte layout of embedded references byte by byte, in both directions. The local
 * helpers write an object into a memory block and return its bytes, or load given bytes under a
 * chosen stream version. The tests compare these with hand-written records: a length, the type,
 * the value, and then user data or a UUID string depending on the object. Short, old and malformed
 * records show which fields keep their values, which are replaced and which cause an exception.
 * The default size and descent are checked as well.
 */
#include "FolioText/Embedded/KVEmbeddedRef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Embedded/KVEmbeddedData.h"
#include "FolioText/Embedded/KVUUIDStream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string kUUIDText = "0123abcd-4567-89ef-0123-456789abcdef";

KVUUID UUIDOf(const std::string& text) {
    boost::uuids::uuid id{};
    // A non-fatal check, because the fatal kind returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(KVUUID::FromString(text, id));
    return id;
}

Bytes RecordOf(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream stream(block);
        stream.WriteObject(object);
    }
    // The stream has been destroyed by now, so the bytes are copied after all writing is over.
    return {block.GetData(), block.GetData() + block.GetLength()};
}

void ReadRecord(const Bytes& bytes, KVStreamObject& object,
                std::int32_t version = KVIStream::kCurrentVersion) {
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Writing moved the position to the end, so it goes back to the start for the read.
    block.SetPosition(0);
    KVIStream stream(block);
    // The version must be set before the object is read, as it decides how many bytes the value
    // takes.
    stream.SetVersion(version);
    stream.ReadObject(object);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes TextBytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace

TEST(KVEmbeddedRefTest, RecordsHoldTypeValueAndUserDataFromTypeSeven) {
    struct Case {
        int type;
        long value;
        long userData;
        Bytes record;
    };
    // The value is two 32-bit halves, the low one first, so -2 becomes FFFFFFFE then FFFFFFFF.
    // Type and value give the length 12; type 7 adds eight bytes of user data, making 20. The user
    // data 9 of the first case is therefore not written and reads back as 0.
    const Case cases[] = {
        {kNoteAnchorType, 3, 9, {0, 0, 0, 12, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 0}},
        {kHeaderFieldType, -2, 0, {0, 0, 0, 12, 0, 0, 0, 2, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF}},
        {kSceneSummaryType, 0, 5, {0, 0, 0, 20, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        KVEmbeddedRef written(c.type, c.value, c.userData);
        EXPECT_EQ(RecordOf(written), c.record) << "type " << c.type;
        KVEmbeddedRef read(kNoEmbeddedType, 0, 0);
        ReadRecord(c.record, read);
        EXPECT_EQ(read.GetType(), c.type);
        EXPECT_EQ(read.GetValue(), c.value);
        EXPECT_EQ(read.GetUserData(), c.type >= kSceneSummaryType ? c.userData : 0);
    }
}

TEST(KVEmbeddedRefTest, DataRecordContinuesWithTheUUIDStringAfterTheValue) {
    KVEmbeddedData written(kImageType, 0, 77);
    written.SetDataID(UUIDOf(kUUIDText));
    // The length 52 is 4 for the type, 8 for the value, 4 for the string length and 36 for the
    // text. The user data 77 is missing because type 5 is below 7.
    const Bytes expected =
        Concat({{0, 0, 0, 52, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36}, TextBytes(kUUIDText)});
    EXPECT_EQ(RecordOf(written), expected);

    KVEmbeddedData read(kNoEmbeddedType, 0, 0);
    ReadRecord(expected, read);
    EXPECT_EQ(read.GetType(), kImageType);
    EXPECT_EQ(read.GetDataID(), UUIDOf(kUUIDText));
    EXPECT_EQ(read.GetUserData(), 0);
}

TEST(KVEmbeddedRefTest, OldFormatValueTakesFourBytesAndIsRewrittenAsEight) {
    KVEmbeddedRef read(kNoEmbeddedType, 0, 0);
    // Under version 9 the body is 8 bytes, type 4 and value 7. Writing it again adds the zero high
    // half, so the length becomes 12.
    ReadRecord({0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0, 7}, read, 9);
    EXPECT_EQ(read.GetType(), kOmittedSceneType);
    EXPECT_EQ(read.GetValue(), 7);
    EXPECT_EQ(RecordOf(read), (Bytes{0, 0, 0, 12, 0, 0, 0, 4, 0, 0, 0, 7, 0, 0, 0, 0}));
}

TEST(KVEmbeddedRefTest, ShortBodyKeepsTheFieldsItDoesNotHold) {
    KVEmbeddedRef read(kNoteAnchorType, 41, 0);
    // The type alone: the value stays.
    ReadRecord({0, 0, 0, 4, 0, 0, 0, 3}, read);
    EXPECT_EQ(read.GetType(), kDualDialogueType);
    EXPECT_EQ(read.GetValue(), 41);
}

TEST(KVEmbeddedRefTest, UUIDStringLongerThanTheRecordIsACorruptedFile) {
    KVEmbeddedData read(kNoEmbeddedType, 0, 0);
    // The outer length is right, 4 + 8 + 4 + 6 = 22. The fault is in the string, which claims 36
    // characters where 6 remain.
    const Bytes damaged =
        Concat({{0, 0, 0, 22, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 36}, TextBytes("0123ab")});
    try {
        ReadRecord(damaged, read);
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ(e.GetMessage(), "Corrupted file");
    }
}

TEST(KVEmbeddedRefTest, MalformedUUIDReadsAsANewRandomOne) {
    KVEmbeddedData read(kNoEmbeddedType, 0, 0);
    const std::string bad = "not a uuid";
    // Here the string length, 10, matches its text, so the framing holds and the bad content leads
    // to a new id instead of an exception.
    ReadRecord(Concat({{0, 0, 0, 26, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10}, TextBytes(bad)}),
               read);
    EXPECT_EQ(read.GetType(), kImageType);
    EXPECT_FALSE(read.GetDataID().is_nil());
    EXPECT_EQ(read.GetDataID().version(), boost::uuids::uuid::version_random_number_based);
}

TEST(KVEmbeddedRefTest, DescentIsAFifthOfTheHeightTruncated) {
    class Sized : public KVEmbeddedRef {
    public:
        explicit Sized(int height) : KVEmbeddedRef(kImageType, 0, 0), mHeight(height) {}
        KVGenericDimension<int> GetSize(KVGraphics*) override { return {10, mHeight}; }

    private:
        int mHeight;
    };
    // The descent is computed from the overridden GetSize: 12 / 5 gives 2 and 4 / 5 gives 0. For
    // -7 the result is -1, as division cuts towards zero; rounding down would give -2.
    for (const auto& [height, descent] : {std::pair{12, 2}, std::pair{4, 0}, std::pair{-7, -1}}) {
        Sized object(height);
        EXPECT_EQ(object.GetDescent(nullptr), descent) << height;
    }
    EXPECT_EQ(KVEmbeddedRef(kNoteAnchorType, 0, 0).GetSize(nullptr), (KVGenericDimension<int>{0, 0}));
}

TEST(KVEmbeddedRefTest, UUIDStreamsAsItsLowerCaseText) {
    KVMemObject block;
    {
        KVOStream out(block);
        // The id is parsed from capitals, so the lower case in the bytes comes from the writing.
        out << UUIDOf("0123ABCD-4567-89EF-0123-456789ABCDEF");
    }
    EXPECT_EQ(Bytes(block.GetData(), block.GetData() + block.GetLength()),
              Concat({{0, 0, 0, 36}, TextBytes(kUUIDText)}));
    block.SetPosition(0);
    KVIStream in(block);
    // The first read uses up the whole block. The second finds no data and must leave the id as it
    // is, without throwing.
    KVUUID read;
    in >> read;
    EXPECT_EQ(read, UUIDOf(kUUIDText));
    // At the end of the data nothing is read.
    in >> read;
    EXPECT_EQ(read, UUIDOf(kUUIDText));
}
