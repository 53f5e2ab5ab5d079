/*
 * Parses XML into a plain tree of names, attributes, text and children, which tests can search by
 * path or print for comparison. ParseOutline runs the parser with an OutlineBuilder as both
 * content and error handler; the builder keeps the open elements on a stack and moves each
 * finished one into its parent. The printing methods share DumpInto, which writes one line per
 * element and indents by depth.
 */
#include "tests/xml/support/XMLOutline.h"

#include <gtest/gtest.h>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/XMLString.hpp>

#include <memory>

#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"

namespace xmltest {

namespace {

using namespace xercesc;

std::string ToUTF8(const XMLCh* text) {
    if (!text) return {};
    // The library allocates this buffer, so it goes back through the library's own release.
    char* bytes = XMLString::transcode(text);
    std::string result(bytes);
    XMLString::release(&bytes);
    return result;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text of white space alone leaves here, so both searches below find a character. For " ab\n"
    // they give 1 and 2, a length of 2.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Builds the outline from the parser's events, which give the attributes in the file's order (a
// DOM would give them sorted by name).
class OutlineBuilder : public DefaultHandler {
public:
    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const Attributes& attributes) override {
        XMLOutline element;
        element.name = ToUTF8(qname);
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i)
            element.attributes.emplace_back(ToUTF8(attributes.getQName(i)), ToUTF8(attributes.getValue(i)));
        mOpen.push_back(std::move(element));
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        // An empty stack means no element is open to take the text.
        if (mOpen.empty()) return;
        // The parser gives a length and promises no closing zero, which ToUTF8 needs, so the piece
        // is copied and ended here. One text may come in several pieces, hence the appending; text
        // on both sides of a child is joined as well.
        std::u16string piece(chars, chars + length);
        piece.push_back(0);
        mOpen.back().text += ToUTF8(reinterpret_cast<const XMLCh*>(piece.data()));
    }
    // The innermost open element is the one that ends. Trimming waits until now because white
    // space at the edge of a piece may lie inside the whole text.
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        XMLOutline done = std::move(mOpen.back());
        mOpen.pop_back();
        done.text = Trimmed(done.text);
        if (mOpen.empty()) {
            mRoot = std::move(done);
        } else {
            mOpen.back().children.push_back(std::move(done));
        }
    }
    // Errors are counted, not thrown as the default fatalError does, and ParseOutline judges the
    // count after the parse.
    void error(const SAXParseException&) override { ++mErrors; }
    void fatalError(const SAXParseException&) override { ++mErrors; }

    XMLOutline mRoot;
    int mErrors = 0;

private:
    std::vector<XMLOutline> mOpen;
};

// At depth 1 an element a with x of 1 and text hi gives two spaces, then a x="1" "hi". Without
// values the attribute names and the text still appear. Nothing is escaped.
void DumpInto(const XMLOutline& outline, int depth, bool values, std::string& out) {
    out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + outline.name;
    for (const auto& [name, value] : outline.attributes) {
        out += ' ' + name;
        if (values) out += "=\"" + value + '"';
    }
    if (!outline.text.empty()) out += " \"" + outline.text + '"';
    out += '\n';
    for (const XMLOutline& child : outline.children) DumpInto(child, depth + 1, values, out);
}

}  // namespace

// The pointer leads into this outline's own children and lasts only as long as they stay in place.
const XMLOutline* XMLOutline::Child(const std::string& childName) const {
    for (const XMLOutline& child : children)
        if (child.name == childName) return &child;
    return nullptr;
}

// For "a/bc" the first step takes "a" and moves from to 2, the second takes "bc" and moves it to
// 5, past the end. Each step follows the first child of that name and does not go back to try a
// later one. An empty path gives this element.
const XMLOutline* XMLOutline::Find(const std::string& path) const {
    const XMLOutline* at = this;
    std::size_t from = 0;
    while (at && from < path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        at = at->Child(path.substr(from, end - from));
        from = end + 1;
    }
    return at;
}

std::vector<std::string> XMLOutline::ChildNames() const {
    std::vector<std::string> names;
    for (const XMLOutline& child : children) names.push_back(child.name);
    return names;
}

std::string XMLOutline::Dump() const {
    std::string out;
    DumpInto(*this, 0, true, out);
    return out;
}

std::string XMLOutline::Line() const {
    XMLOutline alone = *this;
    alone.children.clear();
    std::string line = alone.Dump();
    // DumpInto ends every element with a line break, so there is one to take off.
    line.pop_back();
    return line;
}

std::string XMLOutline::DumpNames() const {
    std::string out;
    DumpInto(*this, 0, false, out);
    return out;
}

XMLOutline ParseOutline(const std::string& xml) {
    // The library runs while the factory holds it; the outline's own reader starts it if need be.
    KVXMLFactory::GetInstance();
    KVXercesLibrary::Start();
    std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
    // With namespaces off, a prefix needs no declaration for the text to parse.
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    OutlineBuilder builder;
    reader->setContentHandler(&builder);
    reader->setErrorHandler(&builder);
    // The source reads the string's bytes in place, so xml has to live until the parse is over.
    MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(), "outline");
    try {
        reader->parse(source);
    } catch (const XMLException&) {
        // The parser's two exception families share no base, so each needs its own handler.
        ++builder.mErrors;
    } catch (const SAXException&) {
        ++builder.mErrors;
    }
    if (builder.mErrors != 0) {
        // Marks the test as failed but lets it run on with an empty outline; a half-built tree is
        // not handed out.
        ADD_FAILURE() << "The text does not parse";
        return {};
    }
    return builder.mRoot;
}

}  // namespace xmltest
