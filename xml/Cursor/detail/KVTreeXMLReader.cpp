#include "xml/Cursor/detail/KVTreeXMLReader.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLUniDefs.hpp>

#include <optional>
#include <string_view>
#include <utility>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"
#include "xml/Cursor/detail/KVXEntityResolver.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXercesXMLErrorHandlers.h"

using namespace xercesc;

namespace {

constexpr int kEntityReferenceNode = kTreeXMLEntityReferenceNode;
constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;

// As the DOM parser: a document's own entities expand at most this often in one parse.
constexpr XMLSize_t kEntityExpansionLimit = 10000;
constexpr int kMaxNodeDepth = kTreeXMLMaxNodeDepth;

class EntityExpansionLimit : public SecurityManager {
public:
    EntityExpansionLimit() { setEntityExpansionLimit(kEntityExpansionLimit); }
};

std::string UTF8(const XMLCh* chars, XMLSize_t length) {
    return KVXMLChars::ToUTF8(std::u16string(chars, length).c_str());
}

// The value of `name="..."` (or '...') in the XML declaration at the start of the bytes.
std::string_view DeclarationValue(std::string_view declaration, std::string_view name) {
    const std::size_t at = declaration.find(name);
    if (at == std::string_view::npos) return {};
    std::size_t quote = declaration.find_first_of("\"'", at + name.size());
    if (quote == std::string_view::npos) return {};
    const std::size_t end = declaration.find(declaration[quote], quote + 1);
    if (end == std::string_view::npos) return {};
    return declaration.substr(quote + 1, end - quote - 1);
}

// The version and standalone flag an 8-bit declaration gives; the defaults otherwise.
KVTreeXMLWriter::Declaration ReadDeclaration(const void* bytes, std::size_t count) {
    KVTreeXMLWriter::Declaration declaration;
    std::string_view text(static_cast<const char*>(bytes), count);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (text.substr(0, 5) != "<?xml") return declaration;
    const std::size_t end = text.find("?>");
    if (end == std::string_view::npos) return declaration;
    const std::string_view inside = text.substr(0, end);
    if (const std::string_view version = DeclarationValue(inside, "version"); !version.empty())
        declaration.version = std::string(version);
    declaration.standalone = DeclarationValue(inside, "standalone") == "yes";
    return declaration;
}

// Builds the tree from the reader's events, as the DOM parser builds its nodes.
class TreeBuilder : public DefaultHandler {
public:
    void Start(KVTreeXMLArena& arena) {
        mArena = &arena;
        mDocument = arena.Make(KVXML::kDocumentNode, {});
        mParent = mDocument;
        mDepth = 0;
        mWithinElement = 0;
        mInCDATA = false;
        mInDTD = false;
        mTooDeep = false;
    }
    KVTreeXMLNode* Document() const { return mDocument; }
    bool TooDeep() const { return mTooDeep; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const Attributes& attributes) override {
        KVTreeXMLNode* element = Add(KVXML::kElementNode, KVXMLChars::ToUTF8(qname), {});
        if (element) {
            const XMLSize_t count = attributes.getLength();
            element->attributes.reserve(count);
            for (XMLSize_t i = 0; i < count; ++i)
                element->SetAttribute(KVXMLChars::ToUTF8(attributes.getQName(i)),
                                      KVXMLChars::ToUTF8(attributes.getValue(i)));
        }
        Enter(element);
        ++mWithinElement;
    }
    void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
        --mWithinElement;
        Leave();
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override {
        if (mWithinElement == 0) return;
        if (mInCDATA) {
            Add(KVXML::kCDATASectionNode, {}, UTF8(chars, length));
            return;
        }
        if (mParent && mParent->last && mParent->last->type == KVXML::kTextNode) {
            mParent->last->value += UTF8(chars, length);
            return;
        }
        Add(KVXML::kTextNode, {}, UTF8(chars, length));
    }
    void processingInstruction(const XMLCh* const target, const XMLCh* const data) override {
        if (!mInDTD) Add(kProcessingInstructionNode, KVXMLChars::ToUTF8(target), KVXMLChars::ToUTF8(data));
    }
    void comment(const XMLCh* const chars, const XMLSize_t length) override {
        if (!mInDTD) Add(KVXML::kCommentNode, {}, UTF8(chars, length));
    }
    void startCDATA() override { mInCDATA = true; }
    void endCDATA() override { mInCDATA = false; }
    void startDTD(const XMLCh* const, const XMLCh* const, const XMLCh* const) override { mInDTD = true; }
    void endDTD() override { mInDTD = false; }
    // A reference to one of the document's own entities in the content holds its expansion.
    void startEntity(const XMLCh* const name) override {
        if (mInDTD || mWithinElement == 0 || !name || name[0] == u'%' || name[0] == u'[') {
            mEntities.push_back(false);
            return;
        }
        mEntities.push_back(true);
        Enter(Add(kEntityReferenceNode, KVXMLChars::ToUTF8(name), {}));
    }
    void endEntity(const XMLCh* const) override {
        if (mEntities.empty()) return;
        const bool entered = mEntities.back();
        mEntities.pop_back();
        if (entered) Leave();
    }

private:
    // The new last child of the current parent, at the depth of the parents entered (the root
    // at 0). Past the deepest the readers allow nothing more is made: the parse fails.
    KVTreeXMLNode* Add(int type, std::string name, std::string value) {
        if (!mParent) return nullptr;
        if (mDepth > kMaxNodeDepth) {
            mTooDeep = true;
            return nullptr;
        }
        KVTreeXMLNode* node = mArena->Make(type, std::move(name), std::move(value));
        mParent->Append(node);
        return node;
    }
    void Enter(KVTreeXMLNode* node) {
        mParent = node;
        ++mDepth;
    }
    void Leave() {
        --mDepth;
        if (mParent) mParent = mParent->parent;
    }

    KVTreeXMLArena* mArena = nullptr;
    KVTreeXMLNode* mDocument = nullptr;
    KVTreeXMLNode* mParent = nullptr;
    int mDepth = 0;
    int mWithinElement = 0;
    bool mInCDATA = false;
    bool mInDTD = false;
    bool mTooDeep = false;
    std::vector<bool> mEntities;
};

}  // namespace

struct KVTreeXMLReader::Setup {
    Setup() : reader(std::make_unique<SAX2XMLReaderImpl>()) {
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setProperty(XMLUni::fgXercesSecurityManager, &expansionLimit);
        reader->setXMLEntityResolver(&resolver);
        reader->setErrorHandler(&errors);
        reader->setContentHandler(&builder);
        reader->setLexicalHandler(&builder);
    }
    KVXercesXMLErrorHandlers::KVXMLParseErrorHandler errors;
    KVXEntityResolver resolver;
    EntityExpansionLimit expansionLimit;
    TreeBuilder builder;
    std::unique_ptr<SAX2XMLReaderImpl> reader;
};

KVTreeXMLReader::KVTreeXMLReader() = default;

KVTreeXMLReader::~KVTreeXMLReader() = default;

KVTreeXMLReader::Parsed KVTreeXMLReader::Parse(const void* bytes, std::size_t count) {
    // The documents the format writes take the fast road; the rest get the full parser's verdict.
    if (std::optional<Parsed> fast = KVTreeXMLFastReader::Parse(bytes, count)) return std::move(*fast);
    // The SAX2 reader is set up on the first document that needs it.
    if (!mSetup) mSetup = std::make_unique<Setup>();
    Parsed parsed;
    parsed.arena = std::make_unique<KVTreeXMLArena>();
    mSetup->builder.Start(*parsed.arena);
    MemBufInputSource input(static_cast<const XMLByte*>(bytes), count, u"KVXMLStream");
    bool failed = false;
    try {
        mSetup->reader->parse(input);
        failed = mSetup->reader->getErrorCount() > 0;
    } catch (const OutOfMemoryException&) {
        throw;
    } catch (const XMLException&) {
        failed = true;
    } catch (const SAXException&) {
        failed = true;
    }
    if (failed || mSetup->builder.TooDeep()) return {};
    parsed.document = mSetup->builder.Document();
    // A parse without a root element is no document.
    bool rooted = false;
    for (const KVTreeXMLNode* child = parsed.document->first; child; child = child->next)
        rooted = rooted || child->type == KVXML::kElementNode;
    if (!rooted) return {};
    parsed.declaration = ReadDeclaration(bytes, count);
    return parsed;
}
