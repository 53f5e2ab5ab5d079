/*
 * Turns a document into one-line text, builds small documents under a Korvel root and tells
 * whether the cursor is on that root, for the node tests to compare.
 */
#include "tests/xml/Nodes/XMLNodeTesting.h"

#include <regex>

#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"

namespace xmlnodetest {

std::string Compact(KVXML& document) {
    std::string text = xmltest::Serialise(document);
    const std::size_t declarationEnd = text.find("?>");
    if (declarationEnd != std::string::npos) text.erase(0, declarationEnd + 2);
    // Blanks that are an element's whole content go too: "<T>  </T>" becomes "<T></T>".
    text = std::regex_replace(text, std::regex(">\\s+<"), "><");
    return std::regex_replace(text, std::regex("^\\s+|\\s+$"), "");
}

std::unique_ptr<KVXML> UnderRoot(const std::string& inner) {
    return xmltest::Parse("<Korvel>" + inner + "</Korvel>");
}

std::unique_ptr<KVXML> EmptyRoot() {
    return xmltest::Create("Korvel");
}

bool OnRoot(const KVXML& document) {
    return document.GetCurrentNode() == document.GetRootNode();
}

}  // namespace xmlnodetest
