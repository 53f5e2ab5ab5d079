#include "xml/Cursor/detail/KVTreeXMLFastReader.h"

#include <malloc.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"

namespace {

constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;
constexpr int kMaxNodeDepth = kTreeXMLMaxNodeDepth;

// Texts of white space, comments and processing instructions are kept, as the DOM kept them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments |
                                   pugi::parse_pi | pugi::parse_declaration;

// The length of the UTF-8 sequence at `at` when it is a character XML 1.0 allows; 0 otherwise.
std::size_t AllowedCharacter(const unsigned char* at, const unsigned char* end) {
    const unsigned char c = *at;
    if (c < 0x80) return (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') ? 1 : 0;
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        code = c & 0x07;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((at[i] & 0xC0) != 0x80) return 0;
        code = (code << 6) | (at[i] & 0x3F);
    }
    static constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF) return 0;  // an overlong form or past Unicode
    if ((code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF) return 0;
    return length;
}

// Whether the reference at `at` (an ampersand) is one the parse decodes as the full parser does:
// a predefined entity or a character reference.
bool PlainReference(std::string_view rest) {
    for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (rest.substr(0, entity.size()) == entity) return true;
    if (rest.substr(0, 2) != "&#") return false;
    std::size_t i = 2;
    const bool hex = i < rest.size() && rest[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    while (i < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[i])) ||
                               (hex && std::isxdigit(static_cast<unsigned char>(rest[i])))))
        ++i;
    return i > digits && i < rest.size() && rest[i] == ';';
}

// The bytes are UTF-8 of allowed characters, with plain references only and no document type,
// and declare no other encoding.
bool InTheCommonCase(std::string_view text) {
    if (text.find("<!DOCTYPE") != std::string_view::npos) return false;
    if (text.substr(0, 5) == "<?xml") {
        const std::string_view declaration = text.substr(0, text.find("?>"));
        const std::size_t encoding = declaration.find("encoding");
        if (encoding != std::string_view::npos) {
            const std::size_t quote = declaration.find_first_of("\"'", encoding);
            const std::string_view name =
                quote == std::string_view::npos ? "" : declaration.substr(quote + 1, 5);
            if (name != "UTF-8" && name != "utf-8") return false;
        }
    }
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    while (at < end) {
        if (*at == '&' && !PlainReference(text.substr(static_cast<std::size_t>(
                              at - reinterpret_cast<const unsigned char*>(text.data())))))
            return false;
        const std::size_t length = AllowedCharacter(at, end);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Nothing but white space, comments and processing instructions around the root element: the
// parse reads past other text there, which the full parser refuses.
bool OnlyMarkupAroundTheRoot(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (text = Trimmed(text); text.substr(0, 2) == "<?" || text.substr(0, 4) == "<!--";
         text = Trimmed(text)) {
        const bool comment = text[1] == '!';
        const std::size_t end = text.find(comment ? "-->" : "?>");
        if (end == std::string_view::npos) return false;
        text.remove_prefix(end + (comment ? 3 : 2));
    }
    if (text.empty() || text.front() != '<') return false;
    for (;;) {
        if (text.empty() || text.back() != '>') return false;
        if (text.size() >= 3 && text.substr(text.size() - 3) == "-->") {
            const std::size_t start = text.rfind("<!--");
            if (start == std::string_view::npos || start == 0) return false;
            text = Trimmed(text.substr(0, start));
        } else if (text.size() >= 2 && text.substr(text.size() - 2) == "?>") {
            const std::size_t start = text.rfind("<?");
            if (start == std::string_view::npos || start == 0) return false;
            text = Trimmed(text.substr(0, start));
        } else {
            return true;
        }
    }
}

// pugixml allocates through these everywhere; while a parse of this thread runs, an allocation
// past its budget fails and the parse ends out of memory. They are malloc and free as pugixml's
// own are, counting the usable size of each block, so that a block pugixml made before they were
// installed is freed as well.
struct PugiBudget {
    std::size_t held = 0;
    std::size_t limit = 0;
};
thread_local PugiBudget* tBudget = nullptr;

void* PugiAllocate(std::size_t size) {
    if (tBudget && (tBudget->held >= tBudget->limit || size > tBudget->limit - tBudget->held)) return nullptr;
    void* block = std::malloc(size);
    if (block && tBudget) tBudget->held += malloc_usable_size(block);
    return block;
}

void PugiDeallocate(void* block) {
    if (block && tBudget) tBudget->held -= std::min(malloc_usable_size(block), tBudget->held);
    std::free(block);
}

// Holds this thread's pugixml parses to the budget of the input while it lasts; the document it
// guards must be gone before it ends.
class PugiBudgetScope {
public:
    explicit PugiBudgetScope(std::size_t inputBytes) {
        static std::once_flag installed;
        std::call_once(installed,
                       [] { pugi::set_memory_management_functions(PugiAllocate, PugiDeallocate); });
        mBudget.limit = KVXMLParseLimits::ParseBudget(inputBytes);
        tBudget = &mBudget;
    }
    ~PugiBudgetScope() { tBudget = nullptr; }
    PugiBudgetScope(const PugiBudgetScope&) = delete;
    PugiBudgetScope& operator=(const PugiBudgetScope&) = delete;

private:
    PugiBudget mBudget;
};

int TreeTypeOf(pugi::xml_node_type type) {
    switch (type) {
        case pugi::node_element:
            return KVXML::kElementNode;
        case pugi::node_pcdata:
            return KVXML::kTextNode;
        case pugi::node_cdata:
            return KVXML::kCDATASectionNode;
        case pugi::node_comment:
            return KVXML::kCommentNode;
        case pugi::node_pi:
            return kProcessingInstructionNode;
        default:
            return 0;  // the declaration, read apart
    }
}

bool IsWhiteSpace(const char* text) {
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != '\t' && *c != '\n' && *c != '\r') return false;
    return true;
}

// What became of a parse of the common case.
enum class Outcome {
    kTaken,      // the tree holds the document
    kUndecided,  // outside the common case: the full parser decides
    kRefused,    // past the parse limits, which no parser may take
};

// The nodes and attributes taken so far, against the limit of one document.
class ItemCount {
public:
    bool Add(std::size_t count) {
        mItems += count;
        return mItems <= KVXMLParseLimits::kMaxItems;
    }

private:
    std::size_t mItems = 0;
};

// The node as the tree holds it, in `node`; undecided when its names are outside the common case.
Outcome TakeNode(KVTreeXMLArena& arena, const pugi::xml_node& source, int type, ItemCount& items,
                 KVTreeXMLNode*& node) {
    if (!items.Add(1)) return Outcome::kRefused;
    if (type == KVXML::kElementNode) {
        if (!IsTreeXMLName(source.name())) return Outcome::kUndecided;
        node = arena.Make(type, source.name());
        for (const pugi::xml_attribute& attribute : source.attributes()) {
            if (!items.Add(1)) return Outcome::kRefused;
            if (!IsTreeXMLName(attribute.name()) || node->FindAttribute(attribute.name()))
                return Outcome::kUndecided;
            const std::string_view value = attribute.value();
            if (value.size() > KVXMLParseLimits::kMaxAttributeBytes) return Outcome::kRefused;
            node->SetAttribute(attribute.name(), std::string(value));
        }
        return Outcome::kTaken;
    }
    node = type == kProcessingInstructionNode ? arena.Make(type, source.name(), source.value())
                                              : arena.Make(type, {}, source.value());
    return Outcome::kTaken;
}

// The parsed nodes under the document, copied without recursion.
Outcome TakeDocument(KVTreeXMLArena& arena, const pugi::xml_document& parsed, KVTreeXMLNode& document) {
    ItemCount items;
    int roots = 0;
    struct Pending {
        pugi::xml_node source;
        KVTreeXMLNode* target;
        int depth;
    };
    std::vector<Pending> pending{{parsed, &document, 0}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        const bool atDocument = next.target == &document;
        for (pugi::xml_node child = next.source.first_child(); child; child = child.next_sibling()) {
            const int type = TreeTypeOf(child.type());
            if (type == 0) continue;
            if (atDocument && type == KVXML::kTextNode) {
                // White space around the root is no node; other text there is an error.
                if (!IsWhiteSpace(child.value())) return Outcome::kUndecided;
                continue;
            }
            if (atDocument &&
                (type == KVXML::kCDATASectionNode || (type == KVXML::kElementNode && ++roots > 1)))
                return Outcome::kUndecided;
            if (next.depth > kMaxNodeDepth) return Outcome::kUndecided;
            KVTreeXMLNode* copy = nullptr;
            if (const Outcome taken = TakeNode(arena, child, type, items, copy); taken != Outcome::kTaken)
                return taken;
            next.target->Append(copy);
            if (child.first_child()) pending.push_back({child, copy, next.depth + 1});
        }
    }
    return roots == 1 ? Outcome::kTaken : Outcome::kUndecided;
}

KVTreeXMLWriter::Declaration ReadDeclaration(const pugi::xml_document& parsed) {
    KVTreeXMLWriter::Declaration declaration;
    for (pugi::xml_node node = parsed.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_declaration) continue;
        if (const char* version = node.attribute("version").value(); version && *version)
            declaration.version = version;
        declaration.standalone = std::string_view(node.attribute("standalone").value()) == "yes";
    }
    return declaration;
}

}  // namespace

std::optional<KVTreeXMLReader::Parsed> KVTreeXMLFastReader::Parse(const void* bytes, std::size_t count) {
    const std::string_view text(static_cast<const char*>(bytes), count);
    if (!InTheCommonCase(text) || !OnlyMarkupAroundTheRoot(text)) return std::nullopt;
    const PugiBudgetScope budget(count);
    pugi::xml_document parsed;
    const pugi::xml_parse_result status =
        parsed.load_buffer(bytes, count, kParseOptions, pugi::encoding_utf8);
    if (status.status == pugi::status_out_of_memory) return KVTreeXMLReader::Parsed{};
    if (!status) return std::nullopt;
    KVTreeXMLReader::Parsed result;
    result.arena = std::make_unique<KVTreeXMLArena>();
    result.document = result.arena->Make(KVXML::kDocumentNode, {});
    switch (TakeDocument(*result.arena, parsed, *result.document)) {
        case Outcome::kTaken:
            break;
        case Outcome::kUndecided:
            return std::nullopt;
        case Outcome::kRefused:
            return KVTreeXMLReader::Parsed{};
    }
    result.declaration = ReadDeclaration(parsed);
    return result;
}
