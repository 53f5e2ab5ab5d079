// A node's name answered in place is the node's name, for as long as the reader reads it: a cursor
// whose names are made for the call answers none in place. Before, the tree and DOM cursors
// answered a view of a name made for the call and gone when the caller read it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

// Names longer than a string keeps in itself, and short ones.
const char* const kDocument =
    "<Korvel><Content><Paragraph Type=\"Action\"><Text>One.</Text>"
    "<AVeryLongElementNameThatNoStringKeepsInItself>x</AVeryLongElementNameThatNoStringKeepsInItself>"
    "</Paragraph><P/><AnotherElementNameLongerThanThirtyTwoBytes/></Content></Korvel>";

// Every node's name in document order, as the cursor answers it in place (the name itself where it
// answers none), each read after the next node's name was asked.
std::vector<std::string> NamesInPlace(KVXML& document) {
    std::vector<std::string> names;
    document.SetCurrentNode(document.GetRootNode());
    do {
        const std::optional<std::string_view> inPlace = document.GetNodeNameInPlace();
        const std::string other = document.GetNodeName() + " asked again";
        names.push_back(inPlace ? std::string(*inPlace) : document.GetNodeName());
        EXPECT_FALSE(other.empty());
    } while (document.MoveToNextNode());
    return names;
}

std::vector<std::string> Names(KVXML& document) {
    std::vector<std::string> names;
    document.SetCurrentNode(document.GetRootNode());
    do {
        names.push_back(document.GetNodeName());
    } while (document.MoveToNextNode());
    return names;
}

TEST(KVXMLNameInPlaceTest, ANameAnsweredInPlaceIsTheNodesNameWhateverTheCursor) {
    KVXMLFactory::GetInstance().CleanText("");
    KVTreeXML tree;
    ASSERT_TRUE(tree.LoadText(kDocument));
    KVXercesXML dom;
    ASSERT_TRUE(dom.LoadText(kDocument));
    const std::unique_ptr<KVXML> parsed = xmltest::Parse(kDocument);
    for (KVXML* document : {static_cast<KVXML*>(&tree), static_cast<KVXML*>(&dom), parsed.get()}) {
        const std::vector<std::string> names = Names(*document);
        ASSERT_GT(names.size(), 5u);
        EXPECT_EQ(NamesInPlace(*document), names);
    }
}

}  // namespace
