// The common-case parse's tables: made at the size of what the parse holds, whatever the length
// of the text, with every node and attribute in them.
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct TableCase {
    const char* name;
    std::string text;
    std::size_t nodes;  // the document's own with them
    std::size_t attributes;
};

// Each row: tables of exactly its nodes and attributes. The tables were once made from a guess at
// the text's length (a node in every 24 bytes, an attribute in every 10): a long text of few nodes
// held room for thousands of each, a third more than a long screenplay's file needs.
TEST(KVTreeXMLFastReaderTest, TheTablesHoldRoomForWhatTheParseHoldsAndNoMore) {
    const TableCase cases[] = {
        {"a long text in one element", "<a>" + std::string(100000, 'x') + "</a>", 3, 0},
        {"a long attribute", "<a b=\"" + std::string(100000, 'y') + "\"/>", 2, 1},
        {"nested elements with attributes", "<a k=\"1\"><b l=\"2\" m=\"3\"><c/></b><d>t</d></a>", 6, 3},
        {"siblings after a deep branch", "<r><a><b><c/></b></a><d/><e f=\"g\"/></r>", 7, 1},
    };
    for (const TableCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<KVTreeXMLFastReader::Parsed> parsed =
            KVTreeXMLFastReader::ParseCommon(row.text.data(), row.text.size());
        ASSERT_TRUE(parsed.has_value());
        ASSERT_FALSE(parsed->refused);
        EXPECT_EQ(row.nodes, parsed->nodes.size());
        EXPECT_EQ(row.attributes, parsed->attributes.size());
        EXPECT_EQ(parsed->nodes.size(), parsed->nodes.capacity());
        EXPECT_EQ(parsed->attributes.size(), parsed->attributes.capacity());
    }
}

}  // namespace
