// Tests that a parse holds to its limits: an attribute too long for any real file is refused by
// every road a document can take (the common case, the full parser, the DOM), the document held
// before stays, and the XML library's memory stays within the parse's budget.
#include <gtest/gtest.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVTreeXML.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Cursor/detail/KVXercesXML.h"

namespace {

using KVXMLParseLimits::kMaxAttributeBytes;

struct LibraryStarted {
    LibraryStarted() {
        KVXMLFactory::GetInstance();
        KVXercesLibrary::Start();
    }
};

// The declarations that send a document down each road: UTF-8 takes the common case, another
// encoding the full parser.
const char* const kDeclarations[] = {
    "",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
};

std::string WithAttribute(const char* declaration, std::size_t length) {
    return std::string(declaration) + "<Korvel Title=\"" + std::string(length, 'a') + "\"><A/></Korvel>";
}

// Before, every road took an attribute of any length: one of 200 MB held 2.45 GB while it was read.
TEST(KVXMLParseLimitsTest, AnAttributePastTheLimitIsRefusedOnEveryRoad) {
    LibraryStarted started;
    for (const char* declaration : kDeclarations) {
        KVTreeXML tree;
        KVXercesXML dom;
        for (KVXML* document : std::initializer_list<KVXML*>{&tree, &dom}) {
            ASSERT_TRUE(document->LoadText("<held>kept</held>"));
            EXPECT_TRUE(document->LoadText(WithAttribute(declaration, kMaxAttributeBytes))) << declaration;
            ASSERT_TRUE(document->LoadText("<held>kept</held>"));
            EXPECT_FALSE(document->LoadText(WithAttribute(declaration, kMaxAttributeBytes + 1)))
                << declaration;
            EXPECT_EQ("held", document->GetNodeName());
            EXPECT_EQ("kept", document->GetText());
        }
    }
}

// The library's allocations go through the budget: past it the parse meets the library's own
// out-of-memory exception (after which the library keeps the parser busy: the readers make a new
// one), and within it the parse succeeds.
TEST(KVXMLParseLimitsTest, TheLibraryAllocatesThroughTheBudget) {
    LibraryStarted started;
    const std::string text = "<root>" + std::string(1 << 20, 'x') + "</root>";
    xercesc::MemBufInputSource input(reinterpret_cast<const XMLByte*>(text.data()), text.size(), u"test");
    KVXercesMemoryBudget budget;
    {
        xercesc::XercesDOMParser parser(nullptr, &budget);
        budget.Begin(256 << 10);
        bool outOfMemory = false;
        try {
            parser.parse(input);
        } catch (const xercesc::OutOfMemoryException&) {
            outOfMemory = true;
        }
        budget.End();
        EXPECT_TRUE(outOfMemory);
        EXPECT_LE(budget.GetPeakSinceBegin(), std::size_t{256} << 10);
    }
    xercesc::XercesDOMParser parser(nullptr, &budget);
    budget.Begin(KVXMLParseLimits::ParseBudget(text.size()));
    parser.parse(input);
    budget.End();
    EXPECT_EQ(0u, parser.getErrorCount());
    EXPECT_GT(budget.GetPeakSinceBegin(), std::size_t{1} << 20);
}

// A long text (a picture's data) is no attribute: it is read on every road.
TEST(KVXMLParseLimitsTest, ALongTextIsRead) {
    LibraryStarted started;
    const std::string text(4 * kMaxAttributeBytes, 'z');
    for (const char* declaration : kDeclarations) {
        KVTreeXML tree;
        KVXercesXML dom;
        for (KVXML* document : std::initializer_list<KVXML*>{&tree, &dom}) {
            ASSERT_TRUE(document->LoadText(std::string(declaration) + "<Korvel>" + text + "</Korvel>"));
            EXPECT_EQ(text, document->GetText());
        }
    }
}

}  // namespace
