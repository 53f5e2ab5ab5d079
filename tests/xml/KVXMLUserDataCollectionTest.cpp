// Tests of the XML user-data collection and its installation as the documents' collection.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVUserDataCollection.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scrap/KVXMLUserDataCollectionScrapItem.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"

// Exercises a collection that carries two kinds of content: named string entries with a value
// each, and XML fragments held as items. The fragments go in through MakeItem and AppendItem and
// come out through WriteItem, the byte record, a scrap item or a paragraph run's record. The tests
// compare them by their serialised text, so content and order count rather than identity. Install
// changes the factory that KVUserDataCollection shares with the whole process, so a test that
// calls it sets an empty factory afterwards.
TEST(KVXMLUserDataCollectionTest, EntriesKeepTheirFirstOrderAndLatestValue) {
    KVXMLUserDataCollection data;
    data.SetValue("Writer", "A");
    data.SetValue("Draft", "2");
    // A second value for "Writer" replaces "A" in place: the name keeps its position ahead of
    // "Draft" and is not listed twice.
    data.SetValue("Writer", "B");
    EXPECT_EQ(data.GetNames(), (std::vector<std::string>{"Writer", "Draft"}));
    EXPECT_EQ(data.GetValue("Writer"), "B");
    EXPECT_FALSE(data.Contains("Other"));
    EXPECT_TRUE(data.Remove("Writer"));
    EXPECT_FALSE(data.Remove("Writer"));
    EXPECT_EQ(data.GetCount(), 1u);
    data.Clear();
    EXPECT_EQ(data.GetCount(), 0u);
}

TEST(KVXMLUserDataCollectionTest, InstallMakesNewCollectionsXMLCollections) {
    KVXMLUserDataCollection::Install();
    auto made = KVUserDataCollection::Create();
    EXPECT_NE(dynamic_cast<KVXMLUserDataCollection*>(made.get()), nullptr);
    // An empty factory brings back the default kind of collection. Without this the XML factory
    // would stay in force for the tests that run later in the same process.
    KVUserDataCollection::SetFactory({});
    EXPECT_EQ(dynamic_cast<KVXMLUserDataCollection*>(KVUserDataCollection::Create().get()), nullptr);
}

namespace {

using kvtest::Bytes;

// A collection holding one item for each fragment text, made from the cursor as a reader does.
KVXMLUserDataCollection CollectionOf(const std::vector<std::string>& fragments) {
    KVXMLUserDataCollection collection;
    for (const std::string& text : fragments) {
        // The cursor stands on UserParagraphData after parsing, so this wrapper element becomes
        // part of the item and shows up again in what WriteItem writes.
        auto source = xmltest::Parse("<UserParagraphData>" + text + "</UserParagraphData>");
        collection.AppendItem(KVXMLUserDataCollection::MakeItem(*source));
    }
    return collection;
}

// Each item as it is written into a paragraph element, serialised.
std::vector<std::string> WrittenItems(const KVXMLUserDataCollection& collection) {
    std::vector<std::string> written;
    for (const KVXMLUserDataCollection::Item& item : collection) {
        // A new paragraph for each item keeps the strings apart, so a mismatch points to one item
        // and a changed order is noticed.
        auto paragraph = xmltest::Create("Paragraph");
        KVXMLUserDataCollection::WriteItem(*paragraph, *item);
        written.push_back(xmltest::Serialise(*paragraph));
    }
    return written;
}

// An int32 byte count and the bytes, as the record holds a string.
Bytes StringField(const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    Bytes bytes;
    // The highest byte goes first: a text of 300 bytes (0x12C) starts with 00 00 01 2C. The cast
    // keeps the low eight bits of each shifted value.
    for (const int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(size >> shift));
    for (const char c : text) bytes.push_back(static_cast<std::uint8_t>(c));
    return bytes;
}

TEST(KVXMLUserDataCollectionStreamTest, TheRecordIsTheCountAndEachItemsDocumentAsText) {
    KVXMLUserDataCollection collection =
        CollectionOf({"<Tag Offset='3' Name='rain'/>", "<Note>Louder &amp; closer</Note>"});
    Bytes expected = kvtest::HexBytes("00000002");
    for (const KVXMLUserDataCollection::Item& item : collection) {
        // The record holds the item's whole document, including the "root" element around the
        // fragment, whereas WriteItem leaves that element out.
        const Bytes field = StringField(xmltest::Serialise(*item));
        expected.insert(expected.end(), field.begin(), field.end());
    }
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(collection)), kvtest::ToHex(expected));

    KVXMLUserDataCollection back;
    kvtest::ReadFields(expected, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(WrittenItems(back), WrittenItems(collection));
    // Writing what was read must give the same bytes again, so repeated saving does not alter a
    // record.
    EXPECT_EQ(kvtest::ToHex(kvtest::FieldsOf(back)), kvtest::ToHex(expected));
}

TEST(KVXMLUserDataCollectionStreamTest, AStringThatDoesNotParseGivesNoItem) {
    // The count covers all three strings, the unreadable one included. That string sits in the
    // middle on purpose: its bytes must still be consumed, or the third would be read from the
    // wrong place.
    Bytes record = kvtest::HexBytes("00000003");
    for (const std::string text : {"<root><A/></root>", "<root><B></root>", "<root><C/></root>"}) {
        const Bytes field = StringField(text);
        record.insert(record.end(), field.begin(), field.end());
    }
    KVXMLUserDataCollection back;
    kvtest::ReadFields(record, back);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.GetItems()[0]->GetNodeName(), "root");
    // The items close up without a null in the gap: index 0 is the A document and index 1 the C
    // document.
    EXPECT_EQ(WrittenItems(back)[1], xmltest::Serialise(*xmltest::Parse("<Paragraph><C/></Paragraph>")));
}

TEST(KVXMLUserDataCollectionStreamTest, ReadingReplacesTheItemsAndACountThatDoesNotFitIsRefused) {
    KVXMLUserDataCollection collection = CollectionOf({"<Old/>"});
    KVXMLUserDataCollection replacement = CollectionOf({"<New/>"});
    kvtest::ReadFields(kvtest::FieldsOf(replacement), collection);
    EXPECT_EQ(WrittenItems(collection), WrittenItems(CollectionOf({"<New/>"})));

    // The count claims 2147483647 strings while four bytes follow, and each string needs four
    // bytes for its length alone.
    EXPECT_THROW(kvtest::ReadFields(kvtest::HexBytes("7FFFFFFF 00000000"), collection), KVException);
    EXPECT_EQ(collection.size(), 1u);
}

TEST(KVXMLUserDataCollectionItemTest, AnItemIsWrittenAtTheCursorWithoutItsRoot) {
    auto source =
        xmltest::Parse("<Korvel><UserDocumentData Kind='notes'><Note/></UserDocumentData></Korvel>");
    // MakeItem takes the element at the cursor, so the move decides what is copied:
    // UserDocumentData with its attribute and child, but not the Korvel element around it.
    ASSERT_TRUE(source->MoveToChild("UserDocumentData"));
    KVXMLUserDataCollection::Item item = KVXMLUserDataCollection::MakeItem(*source);
    EXPECT_EQ(item->GetNodeName(), "root");

    auto target = xmltest::Parse("<Korvel><Content/></Korvel>");
    KVXMLUserDataCollection::WriteItem(*target, *item);
    // The second write shows that an item is not used up by the first. It also lands after the
    // first copy, because the target's cursor is back on Korvel each time.
    KVXMLUserDataCollection::WriteItem(*target, *item);
    EXPECT_EQ(target->GetNodeName(), "Korvel");
    EXPECT_EQ(item->GetNodeName(), "root");
    EXPECT_EQ(xmltest::Serialise(*target),
              xmltest::Serialise(*xmltest::Parse("<Korvel><Content/><UserDocumentData Kind='notes'><Note/>"
                                                 "</UserDocumentData><UserDocumentData Kind='notes'><Note/>"
                                                 "</UserDocumentData></Korvel>")));
}

// Before, the scrap item carried the named entries only, and the fragments of a copied paragraph
// were lost on the way through the clipboard.
TEST(KVXMLUserDataCollectionItemTest, FragmentsTravelThroughTheScrapItem) {
    KVXMLUserDataCollection collection = CollectionOf({"<Tag Offset='3'/>", "<Tag Offset='9'/>"});
    EXPECT_FALSE(collection.IsEmpty());
    // GetCount counts named entries and is 0 here, while IsEmpty also takes the fragments into
    // account. Code that asks whether there is anything to carry has to use IsEmpty.
    EXPECT_EQ(collection.GetCount(), 0u);
    KVXMLUserDataCollectionScrapItem item(collection, 12, {100, 140});
    KVXMLUserDataCollectionScrapItem back;
    kvtest::ReadFields(kvtest::FieldsOf(item), back);
    KVXMLUserDataCollection restored;
    back.ReadCollection(restored);
    EXPECT_EQ(WrittenItems(restored), WrittenItems(collection));
}

// Before, a paragraph run's record held the named entries only: an undo record or a legacy stream
// of the run dropped its fragments.
TEST(KVXMLUserDataCollectionItemTest, AParagraphRunsRecordKeepsItsFragments) {
    // A run makes its user data when it is constructed, so the factory has to be in place before
    // both runs and can be cleared straight after them. With another kind of collection the
    // reference casts below would throw std::bad_cast.
    KVXMLUserDataCollection::Install();
    KVSPParagraphRun run;
    KVSPParagraphRun back;
    KVUserDataCollection::SetFactory({});
    auto& data = dynamic_cast<KVXMLUserDataCollection&>(*run.GetUserData());
    // The temporary collection is gone after this statement. The item lives on because collections
    // share their items.
    data.AppendItem(CollectionOf({"<Tag Offset='3'/>"}).GetItems()[0]);
    kvtest::ReadRecord(kvtest::RecordOf(run), back);
    EXPECT_EQ(WrittenItems(dynamic_cast<KVXMLUserDataCollection&>(*back.GetUserData())), WrittenItems(data));
}

}  // namespace
