// Tests of the node scopes: nesting, missing children, read loops and exceptions.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"

namespace {

// Opens new and read scopes on in-memory documents and checks where the document's single cursor
// stands during and after each one. A scope that creates or finds its child moves the shared
// cursor onto it, and its destructor brings the cursor back to the parent. Scopes must therefore
// close innermost first, and direct moves on the document change what an open scope reads.
TEST(KVXMLNodeScopesTest, NestedNewNodesMirrorTheNesting) {
    auto document = xmltest::Create("root");
    {
        KVXMLNewNode a(*document, "A");
        a.SetIntAttribute("n", 1);
        { KVXMLNewNode b(*document, "B"); }
        EXPECT_TRUE(a.Exists());
    }
    {
        // The scope of A has closed, so C becomes a child of the root, not of A.
        KVXMLNewNode c(*document, "C");
        c.AddText("t");
    }
    EXPECT_EQ(document->GetNodeName(), "root");
    auto reread = xmltest::Parse(xmltest::Serialise(*document));
    ASSERT_TRUE(reread->MoveToChild("A"));
    EXPECT_EQ(reread->GetAttribute("n"), "1");
    EXPECT_TRUE(reread->MoveToChild("B"));
    reread->MoveToParent();
    ASSERT_TRUE(reread->MoveToNextSiblingNamed("C"));
    EXPECT_EQ(reread->GetText(), "t");
    // The cursor stands on C here. From the root, the walk names each parent before its children,
    // so B comes between A and C.
    reread->SetCurrentNode(reread->GetRootNode());
    EXPECT_EQ(xmltest::WalkNames(*reread), "root A B C");
}

TEST(KVXMLNodeScopesTest, AReadNodeOfAMissingChildLeavesTheCursor) {
    auto document = xmltest::Parse("<root><A/></root>");
    const KVXMLNodeHandle root = document->GetCurrentNode();
    {
        KVXMLReadNode missing(*document, "B");
        EXPECT_FALSE(missing.Exists());
        EXPECT_EQ(document->GetCurrentNode(), root);
    }
    // A scope that found nothing must not step to the parent on closing, or the cursor would leave
    // the root.
    EXPECT_EQ(document->GetCurrentNode(), root);
}

TEST(KVXMLNodeScopesTest, AReadLoopStartedWithAScopeEndsOnTheParent) {
    auto document = xmltest::Parse("<root><P><X>1</X><Y/><X>2</X><X>3</X></P></root>");
    const KVXMLNodeHandle root = document->GetCurrentNode();
    ASSERT_TRUE(document->MoveToChild("P"));
    const KVXMLNodeHandle parent = document->GetCurrentNode();
    int sum = 0;
    {
        KVXMLReadNode first(*document, "X");
        ASSERT_TRUE(first.Exists());
        do {
            // Reads the node under the cursor, not the X first opened: 1 + 2 + 3 gives 6, where
            // rereading the first would give 3.
            sum += first.GetTextAsInt();
        } while (document->MoveToNextSiblingNamed("X"));
    }
    EXPECT_EQ(sum, 6);
    EXPECT_EQ(document->GetCurrentNode(), parent);
    document->MoveToParent();
    EXPECT_EQ(document->GetCurrentNode(), root);
}

TEST(KVXMLNodeScopesTest, AScopeLeftByAnExceptionReturnsToTheParent) {
    auto document = xmltest::Create("root");
    const KVXMLNodeHandle root = document->GetCurrentNode();
    // Unwinding destroys the scope before the exception is caught, so the cursor is already back
    // when checked below.
    EXPECT_THROW(
        {
            KVXMLNewNode a(*document, "A");
            throw std::runtime_error("writer failed");
        },
        std::runtime_error);
    EXPECT_EQ(document->GetCurrentNode(), root);
}

// A name no element may have fails the creation; the cursor stays where it was.
TEST(KVXMLNodeScopesTest, AFailedCreationDoesNotMoveTheCursor) {
    auto document = xmltest::Parse("<root><A/></root>");
    ASSERT_TRUE(document->MoveToChild("A"));
    const KVXMLNodeHandle a = document->GetCurrentNode();
    // A throwing constructor gets no destructor call, so nothing would restore the cursor
    // afterwards.
    EXPECT_ANY_THROW(KVXMLNewNode bad(*document, "no spaces allowed"));
    EXPECT_EQ(document->GetCurrentNode(), a);
}

TEST(KVXMLNodeScopesTest, TextAsIntIsMinusOneWithoutANumber) {
    auto document = xmltest::Parse("<root><N>12A</N><M>x</M></root>");
    KVXMLReadNode n(*document, "N");
    // Leading digits count and the rest is dropped; "x" has none and gives -1.
    EXPECT_EQ(n.GetTextAsInt(), 12);
    // The first scope is still open on N, so without this step M would be looked for under N.
    document->MoveToParent();
    KVXMLReadNode m(*document, "M");
    EXPECT_EQ(m.GetTextAsInt(), -1);
    document->MoveToChild("M");
}

}  // namespace
