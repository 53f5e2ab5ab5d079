// Stream objects: defaults, name objects, keyed values, structured records and object vectors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Core/KVNameObject.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Streams/KVStructuredStream.h"
#include "Common/Strings/KVString.h"
#include "tests/Common/Streams/KVStreamTestSupport.h"

using kvstreamtest::BlockOf;
using kvstreamtest::BytesOf;
using kvtest::HexBytes;
using kvtest::ToHex;

namespace {

// A structured record with three int32 fields; `known` says which of them the reader handles.
class ThreeFields : public KVStructuredStream {
public:
    // The ID 40 is the 00 00 00 28 that opens the byte tables below; a reader accepts only a table
    // that carries its own ID.
    explicit ThreeFields(std::vector<std::int32_t> knownFields = {1, 2, 3}) : known(std::move(knownFields)) {
        SetStreamID(40);
    }
    // Field IDs count from 1 and array slots from 0, so ID 2 fills values[1]. The functors hold a
    // plain this pointer, so the list must not outlive the object.
    ReadFunctors GetReadFunctors() override {
        ReadFunctors list;
        for (std::int32_t id : known)
            list.emplace_back(id, [this, id](KVIStream& s) { s >> values[id - 1]; });
        return list;
    }
    // All three fields are written whatever `known` says, so a reader built with fewer IDs is sure
    // to meet a field it does not handle.
    WriteFunctors GetWriteFunctors() const override {
        WriteFunctors list;
        for (std::int32_t id = 1; id <= 3; ++id) {
            list.emplace_back(id, [this, id](KVOStream& s) { s << values[id - 1]; });
        }
        return list;
    }
    std::vector<std::int32_t> known;
    std::int32_t values[3] = {0, 0, 0};
};

// Runs the given callable on a stream over a new block and hands back the block. It is not rewound
// here, and the tests still read it from the first byte through a new KVIStream.
template <class Write>
KVMemObject Written(Write write) {
    KVMemObject block;
    KVOStream out(block);
    write(out);
    return block;
}

}  // namespace

TEST(KVStreamObject, Defaults) {
    KVNullStreamObject object;
    EXPECT_EQ(-1, object.GetStreamID());
    EXPECT_EQ(11, object.GetVersion());
    EXPECT_EQ(0, object.GetEncoding());
}

TEST(KVStreamObject, NullObjectIsAnEmptyRecord) {
    KVNullStreamObject object;
    KVMemObject block = Written([&](KVOStream& s) { s.WriteObject(object); });
    // An object that writes nothing still leaves its four-byte length, which is 0.
    EXPECT_EQ("00 00 00 00", ToHex(BytesOf(block)));
}

TEST(KVNameObject, NameRoundTripAndMinusOneKeepsIt) {
    KVNameObject written("Anna");
    KVMemObject block = Written([&](KVOStream& s) { s.WriteObject(written); });
    // The record length 8 is made up of the string's four-byte count and its four letters.
    EXPECT_EQ("00 00 00 08 00 00 00 04 41 6e 6e 61", ToHex(BytesOf(block)));
    KVNameObject read("other");
    KVIStream(block).ReadObject(read);
    EXPECT_EQ("Anna", read.GetName());

    KVMemObject minusOne = BlockOf(HexBytes("ff ff ff ff"));
    KVIStream in(minusOne);
    // Read is called directly, without ReadObject, so ff ff ff ff is taken as the string's count
    // and not as a record length. A count of -1 leaves the present name in place.
    read.Read(in);
    EXPECT_EQ("Anna", read.GetName());
}

TEST(KVNameObject, ComparesWithoutRegardToCase) {
    EXPECT_EQ(KVNameObject("Anna"), KVNameObject("ANNA"));
    EXPECT_FALSE(KVNameObject("Anna") == KVNameObject("Ann"));
    // The order follows the letters without case, b before d. A plain byte comparison would put
    // 'A' (41) ahead of 'a' (61) and reverse both results.
    EXPECT_TRUE(KVNameObject("abel") < KVNameObject("Adam"));
    EXPECT_FALSE(KVNameObject("Adam") < KVNameObject("abel"));
}

TEST(KVNamedValue, KeysAreNeverWritten) {
    std::int32_t number = 5;
    std::string text = "t";
    KVNameObject object("n");
    KVMemObject block = Written([&](KVOStream& s) {
        // A key is only a label beside the value and leaves no trace in the data, so reader and
        // writer have to agree on the order of the values.
        s << KVNamedValue(number, "Number") << KVNamedValue(text, "Text") << KVNamedValue(object, "Object");
    });
    // The number takes four bytes, the text is a count of 1 and 't', and the object is a record of
    // length 5: a count of 1 and 'n'.
    EXPECT_EQ("00 00 00 05 00 00 00 01 74 00 00 00 05 00 00 00 01 6e", ToHex(BytesOf(block)));
    std::int32_t number2 = 0;
    std::string text2;
    KVNameObject object2;
    KVIStream in(block);
    in >> KVNamedValue(number2, "Number") >> KVNamedValue(text2, "Text") >> KVNamedValue(object2, "Object");
    EXPECT_EQ(5, number2);
    EXPECT_EQ("t", text2);
    EXPECT_EQ("n", object2.GetName());
}

TEST(KVStructuredStream, EmptyWriteListIsEightBytes) {
    // Nothing is overridden, so this exercises the base class's own field lists, which hold no
    // fields.
    class Empty : public KVStructuredStream {
    } empty;
    empty.SetStreamID(3);
    KVMemObject block = Written([&](KVOStream& s) { empty.Write(s); });
    // The stream ID comes first, then the length of the field table, here 0. Write is called
    // directly, so no record length stands in front.
    EXPECT_EQ("00 00 00 03 00 00 00 00", ToHex(BytesOf(block)));
    KVIStream in(block);
    empty.Read(in);
    EXPECT_EQ(8, in.GetPosition());
}

TEST(KVStructuredStream, FieldLayout) {
    ThreeFields object;
    object.values[0] = 1;
    object.values[1] = 2;
    object.values[2] = 3;
    KVMemObject block = Written([&](KVOStream& s) { object.Write(s); });
    // After the ID, 0x28 for 40, comes the table length 0x24, which is 36: three fields of 12
    // bytes each. A field is its ID, its data length and then the data, so a reader can step over
    // IDs it does not know.
    EXPECT_EQ(
        "00 00 00 28 00 00 00 24 "
        "00 00 00 01 00 00 00 04 00 00 00 01 "
        "00 00 00 02 00 00 00 04 00 00 00 02 "
        "00 00 00 03 00 00 00 04 00 00 00 03",
        ToHex(BytesOf(block)));
}

TEST(KVStructuredStream, UnknownFieldsAreSkipped) {
    ThreeFields writer;
    writer.values[0] = 10;
    writer.values[1] = 20;
    writer.values[2] = 30;
    KVMemObject block = Written([&](KVOStream& s) {
        // WriteObject puts a record length before the ID. The 99 that follows shows whether the
        // reader ends exactly behind the record.
        s.WriteObject(writer);
        s << std::int32_t{99};
    });
    ThreeFields reader({1, 3});
    KVIStream in(block);
    in.ReadObject(reader);
    std::int32_t after = 0;
    in >> after;
    EXPECT_EQ(10, reader.values[0]);
    // Field 2 was written as 20, but no functor is registered for it, so its slot keeps the
    // initial 0.
    EXPECT_EQ(0, reader.values[1]);
    EXPECT_EQ(30, reader.values[2]);
    EXPECT_EQ(99, after);
}

TEST(KVStructuredStream, ShortReaderLeavesStreamAtNextField) {
    // Field 1 holds 8 bytes; its reader takes an int16 only.
    KVMemObject block =
        BlockOf(HexBytes("00 00 00 28 00 00 00 1c "
                         "00 00 00 01 00 00 00 08 00 07 00 00 00 00 00 00 "
                         "00 00 00 03 00 00 00 04 00 00 00 09"));
    class ShortReader : public KVStructuredStream {
    public:
        ReadFunctors GetReadFunctors() override {
            return {{1, [this](KVIStream& s) { s >> first; }}, {3, [this](KVIStream& s) { s >> third; }}};
        }
        std::int16_t first = 0;
        std::int32_t third = 0;
    } reader;
    reader.SetStreamID(40);
    KVIStream in(block);
    // After the int16, six bytes of field 1 are unread. The stream must move to the field's end by
    // the stated length, or those zeros would be taken for the next field's header.
    reader.Read(in);
    EXPECT_EQ(7, reader.first);
    EXPECT_EQ(9, reader.third);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVStructuredStream, OverReadingFieldDoesNotDisturbTheNextOne) {
    // Field 1 holds 2 bytes; its reader takes an int32 across the field's end.
    KVMemObject block =
        BlockOf(HexBytes("00 00 00 28 00 00 00 16 "
                         "00 00 00 01 00 00 00 02 00 00 "
                         "00 00 00 03 00 00 00 04 00 00 00 09"));
    ThreeFields reader;
    KVIStream in(block);
    reader.Read(in);
    // The int32 of field 1 also swallows the first two bytes of the next field's ID. Field 3 still
    // reads as 9 because the stream is set back to the end of field 1 before the next header.
    EXPECT_EQ(9, reader.values[2]);
    EXPECT_TRUE(in.IsAtEnd());
}

TEST(KVStructuredStream, StringCannotReachIntoTheNextField) {
    // Field 1 holds only a string count of 8; the next field's bytes are not the string's.
    KVMemObject block =
        BlockOf(HexBytes("00 00 00 07 00 00 00 18 "
                         "00 00 00 01 00 00 00 04 00 00 00 08 "
                         "00 00 00 02 00 00 00 04 00 00 00 09"));
    class TextField : public KVStructuredStream {
    public:
        ReadFunctors GetReadFunctors() override {
            return {{1, [this](KVIStream& s) { s >> text; }}};
        }
        std::string text = "kept";
    } reader;
    reader.SetStreamID(7);
    KVIStream in(block);
    // The count uses up all four bytes of field 1, so no room is left for eight characters. The 12
    // bytes of field 2 would be enough, which is why the check has to use the field's end and not
    // the stream's.
    EXPECT_THROW(reader.Read(in), KVException);
    EXPECT_EQ("kept", reader.text);
    // The limits set for the table and its field must be gone after the throw as well.
    EXPECT_EQ(-1, in.GetRecordEnd());
}

TEST(KVStructuredStream, ForeignStreamIDLeavesPosition) {
    KVMemObject block = BlockOf(HexBytes("00 00 00 29 00 00 00 00"));
    ThreeFields reader;
    KVIStream in(block);
    reader.Read(in);
    // The ID here is 0x29, or 41, while the reader has 40. The four ID bytes are given back, so
    // the caller finds the stream where it was before.
    EXPECT_EQ(0, in.GetPosition());
}

TEST(KVStructuredStream, DamagedLengthsThrowCorruptedFile) {
    // The second table claims 256 bytes with 4 present. In the fourth, the header leaves 4 of the
    // table's 12 bytes for a field of 8. In the last, a table of 4 bytes cannot hold the 8-byte
    // field header.
    const char* tables[] = {
        "00 00 00 28 ff ff ff f0",                                      // negative table length
        "00 00 00 28 00 00 01 00 00 00 00 01",                          // table longer than data
        "00 00 00 28 00 00 00 0c 00 00 00 01 ff ff ff ff 00 00 00 00",  // negative field length
        "00 00 00 28 00 00 00 0c 00 00 00 01 00 00 00 08 00 00 00 00",  // field past the table
        "00 00 00 28 00 00 00 04 00 00 00 01",                          // header past the table
    };
    for (const char* table : tables) {
        KVMemObject block = BlockOf(HexBytes(table));
        // A new reader and stream for each table keep one failure from affecting the next case.
        ThreeFields reader;
        KVIStream in(block);
        try {
            reader.Read(in);
            ADD_FAILURE() << table;
        } catch (const KVException& e) {
            EXPECT_EQ("Corrupted file", e.GetMessage()) << table;
        }
    }
}

TEST(KVStreamObjectVector, NameObjectsAsRecords) {
    std::vector<KVNameObject> names{KVNameObject("a"), KVNameObject("bc")};
    KVMemObject block = Written([&](KVOStream& s) { KVStreamObjectVector<KVNameObject>(names).Write(s); });
    // The element count 2 comes first, then each name as a record of its own: length 5 for a count
    // and "a", length 6 for a count and "bc".
    EXPECT_EQ("00 00 00 02 00 00 00 05 00 00 00 01 61 00 00 00 06 00 00 00 02 62 63", ToHex(BytesOf(block)));
    // The old element has to disappear: reading replaces the contents and does not append to them.
    std::vector<KVNameObject> read{KVNameObject("old")};
    KVIStream in(block);
    KVStreamObjectVector<KVNameObject>(read).Read(in);
    ASSERT_EQ(2u, read.size());
    EXPECT_EQ("a", read[0].GetName());
    EXPECT_EQ("bc", read[1].GetName());
}

TEST(KVStreamObjectVector, StringsAsCountAndBytes) {
    std::vector<std::string> strings{"x"};
    std::vector<KVString> kvStrings{KVString("y")};
    KVMemObject block = Written([&](KVOStream& s) {
        KVStreamObjectVector<std::string>(strings).Write(s);
        KVStreamObjectVector<KVString>(kvStrings).Write(s);
    });
    // Strings carry no record length, unlike the name objects above: an element count of 1, then a
    // character count of 1 and the byte. Both string types share this layout, so the two vectors
    // can follow each other in one block.
    EXPECT_EQ("00 00 00 01 00 00 00 01 78 00 00 00 01 00 00 00 01 79", ToHex(BytesOf(block)));
    std::vector<std::string> strings2;
    std::vector<KVString> kvStrings2;
    KVIStream in(block);
    KVStreamObjectVector<std::string>(strings2).Read(in);
    KVStreamObjectVector<KVString>(kvStrings2).Read(in);
    EXPECT_EQ(strings, strings2);
    ASSERT_EQ(1u, kvStrings2.size());
    EXPECT_EQ("y", kvStrings2[0].ToStdString());
}

TEST(KVStreamObjectVector, EmptyVectorIsOneZeroAndEmptiesTheTarget) {
    std::vector<std::string> empty;
    KVMemObject block = Written([&](KVOStream& s) { KVStreamObjectVector<std::string>(empty).Write(s); });
    EXPECT_EQ("00 00 00 00", ToHex(BytesOf(block)));
    // A count of 0 must clear the elements already there, not merely add none.
    std::vector<std::string> target{"a", "b"};
    KVIStream in(block);
    KVStreamObjectVector<std::string>(target).Read(in);
    EXPECT_TRUE(target.empty());
}

TEST(KVStreamObjectVector, ImpossibleCountThrowsBeforeAllocating) {
    KVMemObject block = BlockOf(HexBytes("7f ff ff ff 00 00 00 00"));
    std::vector<KVNameObject> target;
    KVIStream in(block);
    // The count is 2147483647 with only four bytes behind it. It has to be rejected as a
    // KVException; an allocation failure such as std::bad_alloc would not satisfy this check.
    EXPECT_THROW(KVStreamObjectVector<KVNameObject>(target).Read(in), KVException);
}
