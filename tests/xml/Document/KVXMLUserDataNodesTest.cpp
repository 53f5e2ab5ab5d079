// The document's user-data nodes: fragments taken by name and written back in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Common/Document/KVUserDataCollection.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVXMLUserDataNodeReader.h"
#include "xml/Document/KVXMLUserDataNodeWriter.h"
#include "xml/KVXMLUserDataCollection.h"

namespace {

// Reads every child of the root with a reader of the name; answers what the collection then writes.
std::string ReadAndWrite(const std::string& xml, const std::string& name) {
    KVXMLUserDataCollection collection;
    auto document = xmltest::Parse(xml);
    // A root without children skips the loop, and the collection is written empty.
    if (document->MoveToFirstChild()) {
        do {
            // The reader is run on every child and does the name check itself. It has to leave the
            // cursor on the child it was given, or the step to the next sibling would go astray.
            KVXMLUserDataNodeReader(nullptr, *document, collection, name).Read();
        } while (document->MoveToNextSibling());
    }
    auto written = xmltest::Create("Korvel");
    KVXMLUserDataNodeWriter().Write(*written, collection);
    return xmltest::Serialise(*written);
}

TEST(KVXMLUserDataNodesTest, OnlyElementsOfTheNameAreTakenAndTheyAreWrittenInOrder) {
    const std::string xml =
        "<Korvel><UserDocumentData Kind=\"a\"><Item Offset=\"2\"/></UserDocumentData><Other Kind=\"x\"/>"
        "<UserDocumentData Kind=\"b\"/></Korvel>";
    // The expected text also passes through Parse and Serialise, so only content can differ, not
    // formatting. Of the three children, Other is dropped, and "a" with its nested Item comes
    // before "b".
    EXPECT_EQ(
        xmltest::Serialise(*xmltest::Parse("<Korvel><UserDocumentData Kind=\"a\"><Item Offset=\"2\"/>"
                                           "</UserDocumentData><UserDocumentData Kind=\"b\"/></Korvel>")),
        ReadAndWrite(xml, "UserDocumentData"));
    // No child has this name, so the result is the bare root.
    EXPECT_EQ(xmltest::Serialise(*xmltest::Create("Korvel")), ReadAndWrite(xml, "UserParagraphData"));
}

// A collection of another kind keeps no fragments: nothing is written and nothing fails.
TEST(KVXMLUserDataNodesTest, ACollectionWithoutFragmentsWritesNothing) {
    // Derives from the general collection, not from the XML one used above, and stores nothing:
    // SetValue discards its arguments and every query answers empty.
    class PlainCollection : public KVUserDataCollection {
    public:
        std::size_t GetCount() const override { return 0; }
        std::vector<std::string> GetNames() const override { return {}; }
        bool Contains(const std::string&) const override { return false; }
        std::string GetValue(const std::string&) const override { return {}; }
        void SetValue(const std::string&, const std::string&) override {}
        bool Remove(const std::string&) override { return false; }
        void Clear() override {}
        void UpdateOffsets(int, int, int) override {}
    } plain;
    auto document = xmltest::Parse("<Korvel><UserDocumentData/></Korvel>");
    ASSERT_TRUE(document->MoveToFirstChild());
    // The name matches the element under the cursor, so it is the kind of collection, not the name
    // check, that keeps the fragment out.
    KVXMLUserDataNodeReader(nullptr, *document, plain, "UserDocumentData").Read();
    auto written = xmltest::Create("Korvel");
    KVXMLUserDataNodeWriter().Write(*written, plain);
    EXPECT_EQ(xmltest::Serialise(*xmltest::Create("Korvel")), xmltest::Serialise(*written));
}

}  // namespace
