// Tests of the scrap item that carries a paragraph's user data through the clipboard.
#include "script/Scrap/KVXMLUserDataCollectionScrapItem.h"

#include <gtest/gtest.h>

#include <memory>

#include "Common/Core/KVException.h"
#include "Common/Document/KVUserDataCollection.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

using kvtest::Bytes;
using kvtest::HexBytes;

// In order: a block length of 0, offset -1, and a range from the largest integer to 0. Its start
// lies beyond its end, which no real range has.
TEST(KVXMLUserDataCollectionScrapItemTest, ANewItemWritesAnEmptyBlockNoOffsetAndAnUnresolvedRange) {
    KVXMLUserDataCollectionScrapItem item;
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(item)),
              kvtest::ToHex(HexBytes("00000000 FFFFFFFF 7FFFFFFF 00000000")));
}

TEST(KVXMLUserDataCollectionScrapItemTest, TheBlockHoldsTheCollectionsRecordThenOffsetAndRange) {
    std::shared_ptr<KVUserDataCollection> collection = KVUserDataCollection::Create();
    collection->SetValue("k", "v");
    KVXMLUserDataCollectionScrapItem item(*collection, 7, {40, 52});
    // The block: the record's length word, then the entry count and the entry.
    const Bytes expected = HexBytes(
        "00000012"
        "0000000E 00000001 00000001 6B 00000001 76"
        "00000007 00000028 00000034");
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(item)), kvtest::ToHex(expected));

    KVXMLUserDataCollectionScrapItem back;
    kvtest::ReadFields(expected, back);
    EXPECT_EQ(back.GetOffset(), 7);
    EXPECT_EQ(back.GetRange(), (KVGenericRange<int>{40, 52}));
    std::shared_ptr<KVUserDataCollection> restored = KVUserDataCollection::Create();
    // An entry from before the read has to vanish: reading replaces the collection and does not
    // merge into it.
    restored->SetValue("old", "gone");
    back.ReadCollection(*restored);
    EXPECT_EQ(restored->GetNames(), (std::vector<std::string>{"k"}));
    EXPECT_EQ(restored->GetValue("k"), "v");
    // Reading the collection out leaves the item's block as it was, so it can be written again.
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(back)), kvtest::ToHex(expected));
}

TEST(KVXMLUserDataCollectionScrapItemTest, ABlockWhoseCountDoesNotFitIsRefusedAndLeavesTheCollection) {
    KVXMLUserDataCollectionScrapItem item;
    // A block whose record claims 1000 entries in four bytes.
    kvtest::ReadFields(HexBytes("00000008 00000004 000003E8 00000000 00000000 00000005"), item);
    std::shared_ptr<KVUserDataCollection> collection = KVUserDataCollection::Create();
    collection->SetValue("kept", "yes");
    EXPECT_THROW(item.ReadCollection(*collection), KVException);
    EXPECT_EQ(collection->GetValue("kept"), "yes");
}

}  // namespace
