// Tests of the collection reading loop and the string-list reader.
#include <gtest/gtest.h>

#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Readers/KVXMLCollectionReader.h"
#include "xml/Readers/KVXMLStringVectorCollectionReader.h"

namespace {

// Records the items it visits and checks that each is entered.
class RecordingReader : public KVXMLCollectionReader {
public:
    using KVXMLCollectionReader::KVXMLCollectionReader;
    // The ids are appended without a separator in the order of the visits, so "12" means item 1
    // and then item 2.
    std::string visited;

protected:
    // The loop has moved the cursor onto the item before calling this, so the attribute read is
    // the item's own.
    void ReadItem() override { visited += GetDocument().GetAttribute("id"); }
};

struct LoopCase {
    const char* xml;
    const char* visited;
    std::vector<std::string> strings;
};

// An item without text is visited but adds no string: in the last row three items are visited, yet
// the list holds just "b".
const LoopCase kLoopCases[] = {
    {"<P/>", "", {}},
    {"<P><Other id='x'/></P>", "", {}},
    {"<P><Item id='1'>a</Item><Other id='x'/><Item id='2'>b</Item></P>", "12", {"a", "b"}},
    {"<P><Item id='1'/><Item id='2'>b</Item><Item id='3'></Item></P>", "123", {"b"}},
};

class KVXMLCollectionReaderTest : public testing::TestWithParam<LoopCase> {};

TEST_P(KVXMLCollectionReaderTest, VisitsTheNamedItemsAndEndsOnTheParent) {
    const LoopCase& c = GetParam();
    auto document = xmltest::Parse(std::string("<root>") + c.xml + "</root>");
    // Fatal, because the readers look for items among the children of the current node.
    ASSERT_TRUE(document->MoveToChild("P"));
    const KVXMLNodeHandle parent = document->GetCurrentNode();
    RecordingReader recorder(*document);
    recorder.Read("Item");
    EXPECT_EQ(recorder.visited, c.visited);
    EXPECT_EQ(document->GetCurrentNode(), parent);
    // Starts on the same document without moving the cursor, which works because the first reader
    // ended on the parent.
    KVXMLStringVectorCollectionReader strings(*document);
    strings.Read("Item");
    EXPECT_EQ(strings.GetStrings(), c.strings);
    EXPECT_EQ(document->GetCurrentNode(), parent);
}

INSTANTIATE_TEST_SUITE_P(Cases, KVXMLCollectionReaderTest, testing::ValuesIn(kLoopCases));

}  // namespace
