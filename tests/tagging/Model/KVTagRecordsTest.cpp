// The tag records on a stream, byte for byte: categories, tags and their links, the "pDLi" packing.
#include <gtest/gtest.h>

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tagging/Model/KVTagsDefinitionLinksDataStream.h"

namespace {

// Builds the expected bytes of each record by hand from small big-endian helpers and compares them
// with what the objects write. Be32 feeds Str and Field, and Record wraps finished fields in a
// stream id and two lengths; Written turns an object into bytes and ReadBack turns bytes into an
// object. Tests that read use the hand-built bytes, not the writer's output, so a mistake shared
// by writer and reader still shows. The last two tests use no stream and check equality and
// copying on the objects themselves.
const char* const kCategoryId = "01fc9642-84ff-4366-b37c-a3068dee57e8";
const char* const kTagId = "11111111-2222-4333-8444-555555555555";
const char* const kLinkA = "aaaaaaaa-0000-4000-8000-000000000001";
const char* const kLinkB = "aaaaaaaa-0000-4000-8000-000000000002";
const char* const kLinkC = "aaaaaaaa-0000-4000-8000-000000000003";

KVUUID Id(const char* text) {
    KVUUID id;
    EXPECT_TRUE(KVUUID::FromString(text, id));
    return id;
}

// Big-endian pieces of the expected bytes.
std::string Be32(std::uint32_t value) {
    // Each cast keeps the low eight bits of the shifted value, so 0x70444C69 becomes 70 44 4C 69,
    // the characters "pDLi".
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}
// The length counts bytes and has no terminator: "CAR" gives 00 00 00 03 and three characters, and
// an empty string is still four zero bytes.
std::string Str(const std::string& text) {
    return Be32(static_cast<std::uint32_t>(text.size())) + text;
}
// The length covers the content only, not the eight bytes of id and length: Field(1, Str("CAR"))
// holds 7 and takes 15 bytes.
std::string Field(std::uint32_t id, const std::string& content) {
    return Be32(id) + Be32(static_cast<std::uint32_t>(content.size())) + content;
}
// A structured record (stream id, table length, fields) inside a nested object's length.
std::string Record(std::uint32_t streamID, const std::string& fields) {
    // The inner length counts the fields alone, while the outer one also counts the stream id and
    // the inner length, so it is 8 more. A single field with a 36-character id takes 48 bytes,
    // which gives 48 inside and 56 outside.
    const std::string table = Be32(streamID) + Be32(static_cast<std::uint32_t>(fields.size())) + fields;
    return Be32(static_cast<std::uint32_t>(table.size())) + table;
}

std::string Written(KVStreamObject& object) {
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(object);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()),
                       static_cast<std::size_t>(block.GetLength()));
}

template <class T>
T ReadBack(const std::string& bytes, T object) {
    // The block is rewound after the write so that reading starts at the first byte. The object
    // comes in by value, so the caller's instance stays as it was.
    KVMemObject block;
    block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    KVIStream in(block);
    in.ReadObject(object);
    return object;
}

}  // namespace

TEST(KVTagRecords, CategoryWithoutFormatHasAnEmptyFormatField) {
    KVTagCategory bare;
    bare.SetName("Cast Members");
    bare.SetId(Id(kCategoryId));
    const std::string expected =
        Record(0xFFFFFFFF, Field(0, Str(kCategoryId)) + Field(1, Str("Cast Members")) + Field(2, ""));
    // The field with id 2 is written even with nothing in it, as an id and a zero length. The id
    // comes before the name, whatever the order of the setters.
    EXPECT_EQ(expected, Written(bare));

    const KVTagCategory read = ReadBack(expected, KVTagCategory());
    EXPECT_EQ("Cast Members", read.GetName());
    EXPECT_EQ(Id(kCategoryId), read.GetId());
    EXPECT_EQ(nullptr, read.GetFormat()) << "an empty field calls no reader";
    EXPECT_EQ(0, read.GetOrder()) << "the order is not part of the record";
}

TEST(KVTagRecords, CategoryFormatIsANestedRecord) {
    KVFontDesc format = KVFontDesc::MakeStyles(1);
    format.SetTextColor(KVColor(0x9400, 0x1100, 0));
    KVTagCategory category("Props", Id(kCategoryId), format, 3);
    KVFontDesc copy = format;
    // Written(copy) already starts with the nested object's own length, so it goes into the field
    // as it is, without another Record around it. The constructor's 3 appears in none of the
    // fields.
    const std::string expected =
        Record(0xFFFFFFFF, Field(0, Str(kCategoryId)) + Field(1, Str("Props")) + Field(2, Written(copy)));
    EXPECT_EQ(expected, Written(category));
    const KVTagCategory read = ReadBack(expected, KVTagCategory());
    ASSERT_NE(nullptr, read.GetFormat());
    EXPECT_EQ(format, *read.GetFormat());
}

TEST(KVTagRecords, TagWritesItsLinksBetweenNameAndCategory) {
    KVTagDefinition tag("CAR", Id(kTagId), Id(kCategoryId), 12);
    tag.SetLinks({Id(kLinkA), Id(kLinkB), Id(kLinkC)});
    // Every link is a field of its own under the repeated id 3, holding a whole nested record. The
    // field ids therefore run 0, 1, 3, 3, 3, 2, and a reader cannot count on ascending or unique
    // ids.
    const auto link = [](const char* id) {
        return Field(3, Record(KVTagsDefinitionLinksDataStream::kStreamID, Field(0, Str(id))));
    };
    const std::string expected =
        Record(0xFFFFFFFF, Field(0, Str(kTagId)) + Field(1, Str("CAR")) + link(kLinkA) + link(kLinkB) +
                               link(kLinkC) + Field(2, Str(kCategoryId)));
    EXPECT_EQ(expected, Written(tag));

    const KVTagDefinition read = ReadBack(expected, KVTagDefinition());
    EXPECT_EQ(tag.GetLinks(), read.GetLinks());
    EXPECT_EQ("CAR", read.GetName());
    EXPECT_EQ(Id(kCategoryId), read.GetCategoryId());
    EXPECT_EQ(0, read.GetNumber()) << "the number is not part of the record";
}

TEST(KVTagRecords, TagWithoutLinksHasNoLinkField) {
    KVTagDefinition tag("", Id(kTagId), Id(kCategoryId), 1);
    // An empty name is not an empty field: its content is the four-byte length zero, unlike the
    // missing format of a category, whose field has no content at all.
    EXPECT_EQ(Record(0xFFFFFFFF, Field(0, Str(kTagId)) + Field(1, Str("")) + Field(2, Str(kCategoryId))),
              Written(tag));
}

TEST(KVTagRecords, LinkRecordBeginsWithItsFourCharacters) {
    KVTagsDefinitionLinksDataStream link(Id(kLinkA));
    const std::string bytes = Written(link);
    // The first four bytes are the record's outer length, so the stream id starts at offset 4.
    EXPECT_EQ("pDLi", bytes.substr(4, 4));
    EXPECT_EQ(0x70444C69, KVTagsDefinitionLinksDataStream::kStreamID);
}

TEST(KVTagRecords, TagEqualityIsByteExactOnNames) {
    const KVTagDefinition lower("car", Id(kTagId), Id(kCategoryId), 1);
    const KVTagDefinition upper("CAR", Id(kTagId), Id(kCategoryId), 1);
    EXPECT_NE(lower, upper);
    KVTagDefinition linked = lower;
    EXPECT_EQ(lower, linked);
    // GetLinks gives access to the tag's own links, so the insert changes the tag itself. The tags
    // differing afterwards shows both that links count in equality and that the copy does not
    // share them with its source.
    linked.GetLinks().insert(Id(kLinkA));
    EXPECT_NE(lower, linked);
}

TEST(KVTagRecords, CategoryCopiesOwnTheirFormat) {
    KVTagCategory original("Props", Id(kCategoryId), KVFontDesc::MakeStyles(2), 1);
    KVTagCategory copy = original;
    // The original's format is replaced only after the copy was made, so the copy must still
    // report 2, not 4.
    original.SetFormat(KVFontDesc::MakeStyles(4));
    ASSERT_NE(nullptr, copy.GetFormat());
    EXPECT_EQ(2, copy.GetFormat()->GetStyle());
}
