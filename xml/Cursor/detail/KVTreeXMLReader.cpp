#include "xml/Cursor/detail/KVTreeXMLReader.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAX2XMLReaderImpl.hpp>
#include <xercesc/sax/SAXException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/XMLUniDefs.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>

#include <optional>
#include <string_view>
#include <utility>

#include "Common/Core/KVException.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLFastReader.h"
#include "xml/Cursor/detail/KVXEntityResolver.h"
#include "xml/Cursor/detail/KVXMLChars.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"
#include "xml/Cursor/detail/KVXercesLibrary.h"
#include "xml/Cursor/detail/KVXercesXMLErrorHandlers.h"

using namespace xercesc;

namespace {

constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;

constexpr int kMaxNodeDepth = kTreeXMLMaxNodeDepth;

// Stops the parse at once from inside a handler: the reader unwinds and the document is refused.
[[noreturn]] void Refuse(const char* why) {
    throw SAXException(why);
}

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

// Builds the tree from the reader's events, as the DOM parser builds its nodes. A document type,
// an attribute or a document past the parse limits stops the parse.
class TreeBuilder : public DefaultHandler {
public:
    void Start(KVTreeXMLArena& arena) {
        mArena = &arena;
        mDocument = arena.Make(KVXML::kDocumentNode, {});
        mParent = mDocument;
        mDepth = 0;
        mWithinElement = 0;
        mItems = 0;
        mInCDATA = false;
        mTooDeep = false;
    }
    KVTreeXMLNode* Document() const { return mDocument; }
    bool TooDeep() const { return mTooDeep; }

    void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname,
                      const Attributes& attributes) override {
        KVTreeXMLNode* element = Add(KVXML::kElementNode, KVXMLChars::ToUTF8(qname), {});
        if (element) {
            const XMLSize_t count = attributes.getLength();
            if (count > KVXMLParseLimits::kMaxElementAttributes) Refuse("An element has too many attributes");
            CountItems(count);
            element->attributes.reserve(count);
            for (XMLSize_t i = 0; i < count; ++i) {
                std::string value = KVXMLChars::ToUTF8(attributes.getValue(i));
                if (value.size() > KVXMLParseLimits::kMaxAttributeBytes) Refuse("An attribute is too long");
                // The reader refuses an attribute given twice: each is appended as it comes.
                element->attributes.emplace_back(KVXMLChars::ToUTF8(attributes.getQName(i)),
                                                 std::move(value));
            }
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
        Add(kProcessingInstructionNode, KVXMLChars::ToUTF8(target), KVXMLChars::ToUTF8(data));
    }
    void comment(const XMLCh* const chars, const XMLSize_t length) override {
        Add(KVXML::kCommentNode, {}, UTF8(chars, length));
    }
    void startCDATA() override { mInCDATA = true; }
    void endCDATA() override { mInCDATA = false; }

private:
    void CountItems(std::size_t count) {
        mItems += count;
        if (mItems > KVXMLParseLimits::kMaxItems) Refuse("The document has too many nodes");
    }
    // The new last child of the current parent, at the depth of the parents entered (the root
    // at 0). Past the deepest the readers allow nothing more is made: the parse fails.
    KVTreeXMLNode* Add(int type, std::string name, std::string value) {
        if (!mParent) return nullptr;
        if (mDepth > kMaxNodeDepth) {
            mTooDeep = true;
            return nullptr;
        }
        CountItems(1);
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
    std::size_t mItems = 0;
    bool mInCDATA = false;
    bool mTooDeep = false;
};

// The SAX2 reader through a memory budget, refusing a document type as soon as it starts (with
// or without declarations): none of its entities is declared, let alone expanded.
class BoundedSAXReader : public SAX2XMLReaderImpl {
public:
    explicit BoundedSAXReader(KVXercesMemoryBudget& budget) : SAX2XMLReaderImpl(&budget) {}
    void doctypeDecl(const DTDElementDecl&, const XMLCh* const, const XMLCh* const, const bool,
                     const bool) override {
        Refuse("A document type is refused");
    }
};

}  // namespace

struct KVTreeXMLReader::Setup {
    Setup() : reader(std::make_unique<BoundedSAXReader>(budget)) {
        reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
        reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, false);
        reader->setFeature(XMLUni::fgXercesSchema, false);
        reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
        reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
        reader->setXMLEntityResolver(&resolver);
        reader->setErrorHandler(&errors);
        reader->setContentHandler(&builder);
        reader->setLexicalHandler(&builder);
    }
    KVXercesMemoryBudget budget;
    KVXercesXMLErrorHandlers::KVXMLParseErrorHandler errors;
    KVXEntityResolver resolver;
    TreeBuilder builder;
    std::unique_ptr<BoundedSAXReader> reader;
};

KVTreeXMLReader::KVTreeXMLReader() = default;

KVTreeXMLReader::~KVTreeXMLReader() = default;

KVTreeXMLReader::Parsed KVTreeXMLReader::Parse(const void* bytes, std::size_t count) {
    if (count > KVXMLParseLimits::kMaxDocumentBytes) return {};
    // The documents the format writes take the fast road; the rest get the full parser's verdict.
    if (std::optional<Parsed> fast = KVTreeXMLFastReader::Parse(bytes, count)) return std::move(*fast);
    // The SAX2 reader is set up on the first document that needs it, and the library with it.
    if (!mSetup) {
        KVXercesLibrary::Start();
        mSetup = std::make_unique<Setup>();
    }
    Parsed parsed;
    parsed.arena = std::make_unique<KVTreeXMLArena>();
    mSetup->builder.Start(*parsed.arena);
    MemBufInputSource input(static_cast<const XMLByte*>(bytes), count, u"KVXMLStream");
    bool failed = false;
    try {
        const KVXercesBudgetScope budget(mSetup->budget, count);
        mSetup->reader->parse(input);
        failed = mSetup->reader->getErrorCount() > 0;
    } catch (const OutOfMemoryException&) {
        // Past the parse's memory budget, or the machine's. The library leaves the reader marked
        // as parsing: the next document gets a new one.
        failed = true;
        mSetup.reset();
    } catch (const XMLException&) {
        failed = true;
    } catch (const SAXException&) {
        failed = true;
    } catch (const KVAssert&) {
        throw;
    } catch (...) {
        // Whatever else unwinds out of the library (a failed allocation of the tree) refuses.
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
