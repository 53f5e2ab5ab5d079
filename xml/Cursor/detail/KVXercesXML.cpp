#include "xml/Cursor/detail/KVXercesXML.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUniDefs.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamIMP.h"
#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Cursor/detail/KVStreamFormatTarget.h"
#include "xml/Cursor/detail/KVXEntityResolver.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"
#include "xml/Cursor/detail/KVXMLSchemaLocation.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Cursor/detail/KVXercesXMLErrorHandlers.h"

using namespace xercesc;

namespace {

// The DOM's implementation, with the library started for it.
DOMImplementation* CoreImplementation() {
    KVXercesLibrary::Start();
    return DOMImplementationRegistry::getDOMImplementation(u"Core");
}

// Cuts the stream at its position, so that bytes of an older, longer content leave no tail.
void EndStreamHere(KVOStream& stream) {
    stream.GetImp()->SetLength(stream.GetPosition());
}

// A DOM failure (a name with characters an element may not have, a second root) as our error.
[[noreturn]] void ThrowDOMError(const DOMException& error) {
    throw KVException("XML document error: " + KVXMLChars::ToUTF8(error.getMessage()), error.code);
}

// Hands the serialiser's bytes to a sink (a stream, a growing text); an error of the sink is kept
// and rethrown once the serialiser has returned, so that it never unwinds through the library.
class GuardedFormatTarget : public XMLFormatTarget {
public:
    using Sink = std::function<void(const XMLByte* bytes, XMLSize_t count, XMLFormatter* formatter)>;

    explicit GuardedFormatTarget(Sink sink) : mSink(std::move(sink)) {}
    void writeChars(const XMLByte* bytes, XMLSize_t count, XMLFormatter* formatter) override {
        if (mError) return;
        try {
            mSink(bytes, count, formatter);
        } catch (const std::exception&) {
            mError = std::current_exception();
        }
    }
    void flush() override {}
    void RethrowError() const {
        if (mError) std::rethrow_exception(mError);
    }

private:
    Sink mSink;
    std::exception_ptr mError;
};

// The DOM parser through a memory budget, refusing a document type as soon as it starts: none
// of its entities is declared, let alone expanded (a few of them can grow to gigabytes).
class KVBoundedDOMParser : public XercesDOMParser {
public:
    explicit KVBoundedDOMParser(KVXercesMemoryBudget& budget) : XercesDOMParser(nullptr, &budget) {}
    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override {
        throw SAXException("A document type is refused");
    }
};

// Whether some attribute of the document is longer than the parse limits allow, or some element
// has more of them, found without recursion.
bool HasTooLongAttribute(const DOMNode* document) {
    std::vector<const DOMNode*> pending{document};
    while (!pending.empty()) {
        const DOMNode* node = pending.back();
        pending.pop_back();
        if (const DOMNamedNodeMap* attributes = node->getAttributes()) {
            if (attributes->getLength() > KVXMLParseLimits::kMaxElementAttributes) return true;
            for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
                const XMLCh* value = attributes->item(i)->getNodeValue();
                if (value && KVXMLChars::ToUTF8(value).size() > KVXMLParseLimits::kMaxAttributeBytes)
                    return true;
            }
        }
        for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling())
            pending.push_back(child);
    }
    return false;
}

// Runs the parse within its memory budget; false when it failed or threw anything at all (past
// the budget the library throws its OutOfMemoryException, which is no std::exception).
bool ParseBounded(XercesDOMParser& parser, KVXercesMemoryBudget& budget, const InputSource& input,
                  std::size_t count) {
    if (count > KVXMLParseLimits::kMaxDocumentBytes) return false;
    try {
        const KVXercesBudgetScope scope(budget, count);
        parser.parse(input);
        return parser.getErrorCount() == 0;
    } catch (const KVAssert&) {
        throw;
    } catch (...) {
        return false;
    }
}

// A deep copy of the node in the document, made without recursion so that no depth of nesting
// can exhaust the stack.
DOMNode* CopyDeep(DOMDocument& document, const DOMNode& source) {
    // A shallow import copies an element with its attributes.
    DOMNode* const top = document.importNode(&source, false);
    std::vector<std::pair<const DOMNode*, DOMNode*>> pending{{&source, top}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (const DOMNode* child = from->getFirstChild(); child; child = child->getNextSibling()) {
            DOMNode* copy = to->appendChild(document.importNode(child, false));
            if (child->hasChildNodes()) pending.emplace_back(child, copy);
        }
    }
    return top;
}

// Documents nest their elements a few levels deep; the serialiser and the readers above go down
// the tree recursively, so a document nested deeper than this is refused as damaged.
constexpr int kMaxNodeDepth = 1000;

// Whether some node lies deeper below the document than the limit, found without recursion.
bool NestsTooDeep(const DOMNode* document) {
    int depth = 0;
    const DOMNode* node = document->getFirstChild();
    while (node) {
        if (const DOMNode* child = node->getFirstChild()) {
            if (++depth > kMaxNodeDepth) return true;
            node = child;
            continue;
        }
        while (node && !node->getNextSibling()) {
            node = node->getParentNode();
            --depth;
            if (node == document) return false;
        }
        if (node) node = node->getNextSibling();
    }
    return false;
}

}  // namespace

// The loading parser with the handlers it points at, made once per document object.
struct KVXercesXML::LoadParser {
    explicit LoadParser(KVXercesMemoryBudget& budget) : parser(budget) {
        parser.setValidationScheme(XercesDOMParser::Val_Never);
        parser.setLoadExternalDTD(false);
        parser.setDoNamespaces(false);
        parser.setDoSchema(false);
        parser.setValidationSchemaFullChecking(false);
        parser.setDisableDefaultEntityResolution(true);
        parser.setErrorHandler(&errors);
        parser.setXMLEntityResolver(&resolver);
    }
    KVXercesXMLErrorHandlers::KVXMLParseErrorHandler errors;
    KVXEntityResolver resolver;
    KVBoundedDOMParser parser;
};

KVXercesXML::KVXercesXML()
    : mImplementation(CoreImplementation()), mBudget(std::make_unique<KVXercesMemoryBudget>()) {}

KVXercesXML::~KVXercesXML() {
    ReplaceDocument(nullptr);
}

void KVXercesXML::ReplaceDocument(DOMDocument* document) {
    if (mDocument) mDocument->release();
    mDocument = document;
    mCurrent = document ? document->getDocumentElement() : nullptr;
}

void KVXercesXML::ReleaseDocument() {
    ReplaceDocument(nullptr);
}

void KVXercesXML::CreateDocument(const std::string& rootName) {
    const std::u16string name = KVXMLChars::ToUTF16(rootName);
    try {
        ReplaceDocument(mImplementation->createDocument(nullptr, name.c_str(), nullptr));
    } catch (const DOMException& error) {
        ReplaceDocument(nullptr);
        ThrowDOMError(error);
    }
}

void KVXercesXML::Serialize(XMLFormatTarget& target, const char16_t* encoding) const {
    KV_ASSERT(mDocument != nullptr);
    auto* ls = static_cast<DOMImplementationLS*>(mImplementation);
    DOMLSSerializer* serializer = ls->createLSSerializer();
    DOMLSOutput* output = ls->createLSOutput();
    KVXercesXMLErrorHandlers::KVXMLWriteErrorHandler handler;
    DOMConfiguration* config = serializer->getDomConfig();
    if (config->canSetParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true)) {
        config->setParameter(XMLUni::fgDOMWRTFormatPrettyPrint, true);
    }
    config->setParameter(XMLUni::fgDOMErrorHandler, &handler);
    output->setByteStream(&target);
    if (encoding) output->setEncoding(encoding);
    bool written = false;
    try {
        written = serializer->write(mDocument, output);
    } catch (const XMLException&) {
    } catch (const DOMException&) {
    }
    output->release();
    serializer->release();
    if (!written || handler.HadFatalError()) throw KVException("The XML document could not be serialised", 1);
}

void KVXercesXML::SaveBuffered(KVOStream& stream) {
    MemBufFormatTarget buffer(1023);
    Serialize(buffer, nullptr);
    stream.SetPosition(0);
    stream.WriteBytes(buffer.getRawBuffer(), static_cast<int>(buffer.getLen()));
    EndStreamHere(stream);
}

void KVXercesXML::SaveAtPosition(KVOStream& stream) {
    KVStreamFormatTarget streamTarget(stream);
    GuardedFormatTarget target(
        [&streamTarget](const XMLByte* bytes, XMLSize_t count, XMLFormatter* formatter) {
            streamTarget.writeChars(bytes, count, formatter);
        });
    Serialize(target, u"UTF-8");
    target.RethrowError();
}

std::string KVXercesXML::SaveToString() {
    std::string text;
    // A string grows by doubling, so a large document's serialisation stays linear.
    GuardedFormatTarget target([&text](const XMLByte* bytes, XMLSize_t count, XMLFormatter*) {
        text.append(reinterpret_cast<const char*>(bytes), count);
    });
    Serialize(target, u"UTF-8");
    target.RethrowError();
    return text;
}

void KVXercesXML::CreateChild(const std::string& name) {
    KV_ASSERT(mCurrent != nullptr);
    const std::u16string tag = KVXMLChars::ToUTF16(name);
    try {
        mCurrent = mCurrent->appendChild(mDocument->createElement(tag.c_str()));
    } catch (const DOMException& error) {
        ThrowDOMError(error);
    }
}

void KVXercesXML::AddText(const std::string& text) {
    KV_ASSERT(mCurrent != nullptr);
    const std::u16string clean = KVXMLChars::ToCleanUTF16(text);
    try {
        mCurrent->appendChild(mDocument->createTextNode(clean.c_str()));
    } catch (const DOMException& error) {
        ThrowDOMError(error);
    }
}

void KVXercesXML::SetAttribute(const std::string& name, const std::string& value) {
    if (!mCurrent || mCurrent->getNodeType() != DOMNode::ELEMENT_NODE) return;
    const std::u16string key = KVXMLChars::ToUTF16(name);
    const std::u16string clean = KVXMLChars::ToCleanUTF16(value);
    try {
        static_cast<DOMElement*>(mCurrent)->setAttribute(key.c_str(), clean.c_str());
    } catch (const DOMException& error) {
        ThrowDOMError(error);
    }
}

DOMNode* KVXercesXML::DocumentNode() const {
    return mDocument;
}

DOMNode* KVXercesXML::ParentOf(const DOMNode* node) {
    return node->getParentNode();
}

DOMNode* KVXercesXML::FirstChildOf(const DOMNode* node) {
    return node->getFirstChild();
}

DOMNode* KVXercesXML::NextOf(const DOMNode* node) {
    return node->getNextSibling();
}

DOMNode* KVXercesXML::PreviousOf(const DOMNode* node) {
    return node->getPreviousSibling();
}

int KVXercesXML::TypeOf(const DOMNode* node) {
    return node->getNodeType();
}

bool KVXercesXML::HasText(const DOMNode* node) {
    const XMLCh* value = node->getNodeValue();
    return value && *value;
}

std::string KVXercesXML::TextOf(const DOMNode* node) {
    return KVXMLChars::ToUTF8(node->getNodeValue());
}

std::u16string KVXercesXML::NameKey(const std::string& name) {
    return KVXMLChars::ToUTF16(name);
}

bool KVXercesXML::HasName(const DOMNode* node, const std::u16string& name) {
    return XMLString::equals(node->getNodeName(), name.c_str());
}

void KVXercesXML::RemoveAttributeOf(DOMNode* element, const std::u16string& name) {
    static_cast<DOMElement*>(element)->removeAttribute(name.c_str());
}

void KVXercesXML::Unlink(DOMNode* parent, DOMNode* child) {
    parent->removeChild(child)->release();
}

std::string KVXercesXML::ValueOf(const DOMNode* node) {
    return KVXMLChars::ToUTF8(node->getNodeValue());
}

std::string KVXercesXML::NameText(const DOMNode* node) {
    return KVXMLChars::ToUTF8(node->getNodeName());
}

bool KVXercesXML::HasAttributeOf(const DOMNode* element, const std::u16string& name) {
    return static_cast<const DOMElement*>(element)->hasAttribute(name.c_str());
}

std::string KVXercesXML::AttributeOf(const DOMNode* element, const std::u16string& name) {
    return KVXMLChars::ToUTF8(static_cast<const DOMElement*>(element)->getAttribute(name.c_str()));
}

bool KVXercesXML::Parse(const void* bytes, std::size_t count) {
    if (!mParser) mParser = std::make_unique<LoadParser>(*mBudget);
    XercesDOMParser& parser = mParser->parser;
    MemBufInputSource input(static_cast<const XMLByte*>(bytes), count, u"KVXMLStream");
    if (!ParseBounded(parser, *mBudget, input, count)) {
        // After running out of memory the library leaves the parser marked as parsing: a failed
        // parse gets a new parser for the next document.
        mParser.reset();
        return false;
    }
    DOMDocument* document = parser.adoptDocument();
    if (document && (NestsTooDeep(document) || HasTooLongAttribute(document))) {
        document->release();
        return false;
    }
    ReplaceDocument(document);
    return document != nullptr;
}

bool KVXercesXML::CheckDocument(const KVMemObject& block, const std::string& schemaLocation) {
    return CheckAgainstSchema(block, schemaLocation);
}

bool KVXercesXML::CheckAgainstSchema(const KVMemObject& block, const std::string& schemaLocation) {
    // A document object starts the library when it is made; the check starts it as one would.
    KVXercesLibrary::Start();
    const std::string schemaFile = KVXMLSchemaLocation::FindBundledSchema(schemaLocation);
    if (schemaFile.empty()) return false;
    KVXercesMemoryBudget budget;
    KVXercesXMLErrorHandlers::KVXMLLoggingErrorHandler errors;
    KVXEntityResolver resolver(schemaFile);
    KVBoundedDOMParser parser(budget);
    const std::u16string location = KVXMLChars::ToUTF16(schemaFile);
    parser.setErrorHandler(&errors);
    parser.setXMLEntityResolver(&resolver);
    parser.setDisableDefaultEntityResolution(true);
    parser.setExternalNoNamespaceSchemaLocation(location.c_str());
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    parser.setLoadExternalDTD(false);
    parser.setDoNamespaces(true);
    parser.setDoSchema(true);
    parser.setValidationSchemaFullChecking(true);
    const auto count = static_cast<std::size_t>(block.GetLength());
    MemBufInputSource input(block.GetData(), static_cast<XMLSize_t>(count), u"KVXMLStream");
    return ParseBounded(parser, budget, input, count) && !errors.HasReported();
}

std::unique_ptr<KVXML> KVXercesXML::CopyCurrentNode() const {
    auto copy = std::make_unique<KVXercesXML>();
    copy->CreateDocument("root");
    copy->AppendCopyOf(*this);
    return copy;
}

bool KVXercesXML::IsSameTree(const KVXML& other) const {
    const auto* source = dynamic_cast<const KVXercesXML*>(&other);
    if (!source || !source->mCurrent || !mCurrent) return false;
    return mCurrent->isEqualNode(source->mCurrent);
}

void KVXercesXML::AppendCopyOf(const KVXML& other) {
    const auto* source = dynamic_cast<const KVXercesXML*>(&other);
    if (!source || !source->mCurrent || !mCurrent) return;
    const DOMNode* node = source->mCurrent;
    if (node->getNodeType() == DOMNode::DOCUMENT_NODE) {
        node = static_cast<const DOMDocument*>(node)->getDocumentElement();
        if (!node) return;
    }
    try {
        mCurrent->appendChild(mDocument->createTextNode(u""));
        mCurrent->appendChild(CopyDeep(*mDocument, *node));
        mCurrent->appendChild(mDocument->createTextNode(u""));
    } catch (const DOMException& error) {
        ThrowDOMError(error);
    }
}
