#pragma once
// KVTreeXMLWriter: a KVTreeXML document serialised as UTF-8, in one walk into a string.

#include <string>

struct KVTreeXMLNode;

// Writes the bytes the document format has always had: the declaration, then every node pretty
// printed as Xerces-C's serialiser prints it (two spaces per level, a blank line before each
// element under the root, a text's own line breaks kept and the indentation after them counted,
// an element with only text kept on one line), attributes in the order they were set, escaped as
// it escapes (in text & < > and CR; in attributes & < " LF CR and tab as character references).
class KVTreeXMLWriter {
public:
    struct Declaration {
        std::string version = "1.0";
        bool standalone = false;
    };

    explicit KVTreeXMLWriter(std::string& out) : mOut(out) {}

    // The document node and everything under it.
    void WriteDocument(const KVTreeXMLNode& document, const Declaration& declaration);

private:
    void WriteNode(const KVTreeXMLNode& node, int level);
    void WriteText(const KVTreeXMLNode& node);
    void WriteElement(const KVTreeXMLNode& node, int level);
    void WriteComment(const KVTreeXMLNode& node, int level);
    void WriteInstruction(const KVTreeXMLNode& node, int level);
    void NewLine();
    void Indent(int level);
    void Escaped(const std::string& text, bool attribute);

    std::string& mOut;
    int mLine = 0;
    // After a text of white space holding a line break: the break already written, and the
    // characters from it to the text's end, which count as indentation already written.
    bool mLineFeedInText = false;
    int mWhiteSpaceInText = 0;
};
