#include "xml/Cursor/detail/KVTreeXMLFastReader.h"

#include <malloc.h>
#include <pugixml.hpp>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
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

// Whether the code is a character XML 1.0 allows.
bool IsAllowedCode(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// Whether the reference at `at` (an ampersand) is one the parse decodes as the full parser does:
// a predefined entity or a reference to a character XML allows.
bool PlainReference(std::string_view rest) {
    for (const std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"})
        if (rest.substr(0, entity.size()) == entity) return true;
    if (rest.substr(0, 2) != "&#") return false;
    std::size_t i = 2;
    const bool hex = i < rest.size() && rest[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    std::uint32_t code = 0;
    for (; i < rest.size(); ++i) {
        const auto c = static_cast<unsigned char>(rest[i]);
        int digit = -1;
        if (std::isdigit(c)) {
            digit = c - '0';
        } else if (hex && std::isxdigit(c)) {
            digit = std::tolower(c) - 'a' + 10;
        }
        if (digit < 0) break;
        // Past Unicode already: the digits still count, the code stays out of range.
        code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    return i > digits && i < rest.size() && rest[i] == ';' && IsAllowedCode(code);
}

// How many of the eight bytes at `at` are, from the first on, ASCII from the space on (DEL
// included) and no ampersand: the bulk of a document, which needs no closer look. 8 when all are.
std::size_t PlainAsciiBytes(const unsigned char* at) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    // A byte's high bit marks it when it is below the space, an ampersand or past ASCII; a borrow
    // may mark more significant bytes than a marked one as well, never a less significant one.
    const std::uint64_t belowSpace = (word - 0x20 * kOnes) & ~word;
    const std::uint64_t ampersands = word ^ ('&' * kOnes);
    const std::uint64_t ampersand = (ampersands - kOnes) & ~ampersands;
    const std::uint64_t marked = (word | belowSpace | ampersand) & kHighBits;
    if (marked == 0) return sizeof word;
    // On a little-endian machine the least significant marked byte is the first in memory and a
    // true mark; elsewhere the word gets the closer look from its first byte.
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marked)) / 8;
    return 0;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads `name = "value"` (either quote) from the front of the text, with the white space before
// it that XML requires; empty when the text does not start so.
std::string_view TakePseudoAttribute(std::string_view& text, std::string_view name) {
    std::size_t at = 0;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at == 0 || text.substr(at, name.size()) != name) return {};
    at += name.size();
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || text[at] != '=') return {};
    ++at;
    while (at < text.size() && IsSpace(text[at])) ++at;
    if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return {};
    const std::size_t end = text.find(text[at], at + 1);
    if (end == std::string_view::npos) return {};
    const std::string_view value = text.substr(at + 1, end - at - 1);
    text.remove_prefix(end + 1);
    return value;
}

// Whether the text begins with an XML declaration (a byte order mark before it aside).
bool StartsWithDeclaration(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text.size() > 5 && text.substr(0, 5) == "<?xml" && IsSpace(text[5]);
}

// No declaration, or one the format writes: version 1.0, UTF-8 if an encoding is named, a
// standalone flag of yes or no, in that order. Any other (another version, another encoding,
// another flag, a damaged one) is the full parser's to judge.
bool PlainDeclaration(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    if (!StartsWithDeclaration(text)) return true;
    text.remove_prefix(5);
    if (TakePseudoAttribute(text, "version") != "1.0") return false;
    std::string_view rest = text;
    if (const std::string_view encoding = TakePseudoAttribute(rest, "encoding"); !encoding.empty()) {
        if (encoding != "UTF-8" && encoding != "utf-8") return false;
        text = rest;
    }
    rest = text;
    if (const std::string_view standalone = TakePseudoAttribute(rest, "standalone"); !standalone.empty()) {
        if (standalone != "yes" && standalone != "no") return false;
        text = rest;
    }
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    return text.substr(0, 2) == "?>";
}

// The bytes are UTF-8 of allowed characters, with plain references only and no document type,
// and declare no other encoding.
bool InTheCommonCase(std::string_view text) {
    if (text.find("<!DOCTYPE") != std::string_view::npos) return false;
    if (!PlainDeclaration(text)) return false;
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = at + text.size();
    while (at < end) {
        if (static_cast<std::size_t>(end - at) >= sizeof(std::uint64_t)) {
            if (const std::size_t plain = PlainAsciiBytes(at); plain > 0) {
                at += plain;
                continue;
            }
        }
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

int TypeCode(pugi::xml_node_type type) {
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
        case pugi::node_document:
            return KVXML::kDocumentNode;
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

// Builds the table of the parsed nodes, checking that they are in the common case, without
// recursion: a node's children are taken in order before any of theirs.
class TableBuilder {
public:
    // `declared`: whether the text opens with a declaration.
    TableBuilder(KVTreeXMLFastReader::Parsed& parsed, bool declared) : mParsed(parsed), mDeclared(declared) {}

    // The tables are made at the size of what the parse holds, counted first: a guess from the
    // text's length would hold a third more than a long document needs while its parse lives.
    Outcome Build() {
        const pugi::xml_document& document = *mParsed.source;
        const auto [nodes, attributes] = CountItems(document);
        mParsed.nodes.reserve(nodes);
        mParsed.attributes.reserve(attributes);
        mParsed.nodes.push_back({KVXML::kDocumentNode});
        std::vector<Pending> pending{{document, 0, 0}};
        while (!pending.empty()) {
            const Pending next = pending.back();
            pending.pop_back();
            if (const Outcome taken = TakeChildren(next, pending); taken != Outcome::kTaken) return taken;
        }
        return mRoots == 1 ? Outcome::kTaken : Outcome::kUndecided;
    }

private:
    struct Pending {
        pugi::xml_node source;
        std::int32_t index;
        int depth;
    };
    // The nodes (the document's own with them) and the attributes of the parse, walked without
    // recursion; no more than the limit of one document's items are counted.
    static std::pair<std::size_t, std::size_t> CountItems(const pugi::xml_node& document) {
        std::size_t nodes = 1;
        std::size_t attributes = 0;
        for (pugi::xml_node node = document.first_child();
             node && nodes + attributes <= KVXMLParseLimits::kMaxItems;) {
            ++nodes;
            for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
                 attribute = attribute.next_attribute())
                ++attributes;
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            while (node && node != document && !node.next_sibling()) node = node.parent();
            node = node && node != document ? node.next_sibling() : pugi::xml_node();
        }
        return {nodes, attributes};
    }

    Outcome TakeChildren(const Pending& parent, std::vector<Pending>& pending) {
        const bool atDocument = parent.depth == 0;
        std::int32_t previous = -1;
        for (pugi::xml_node child = parent.source.first_child(); child; child = child.next_sibling()) {
            const int type = TypeCode(child.type());
            if (type == 0) {
                // The one declaration opens the document; any other is the full parser's to refuse.
                if (child.type() == pugi::node_declaration &&
                    (!atDocument || !mDeclared || child != parent.source.first_child()))
                    return Outcome::kUndecided;
                continue;
            }
            if (atDocument && type == KVXML::kTextNode) {
                // White space around the root is no node; other text there is an error.
                if (!IsWhiteSpace(child.value())) return Outcome::kUndecided;
                continue;
            }
            if (atDocument &&
                (type == KVXML::kCDATASectionNode || (type == KVXML::kElementNode && ++mRoots > 1)))
                return Outcome::kUndecided;
            if (parent.depth > kMaxNodeDepth) return Outcome::kUndecided;
            if (!mItems.Add(1)) return Outcome::kRefused;
            const auto index = static_cast<std::int32_t>(mParsed.nodes.size());
            KVTreeXMLFastReader::Node node;
            node.type = type;
            node.parent = parent.index;
            node.previous = previous;
            if (type == KVXML::kElementNode || type == kProcessingInstructionNode) node.name = child.name();
            node.value = child.value();
            if (!IsPlainNode(node)) return Outcome::kUndecided;
            if (type == KVXML::kElementNode)
                if (const Outcome taken = TakeAttributes(child, node); taken != Outcome::kTaken) return taken;
            mParsed.nodes.push_back(node);
            if (previous < 0) {
                mParsed.nodes[static_cast<std::size_t>(parent.index)].first = index;
            } else {
                mParsed.nodes[static_cast<std::size_t>(previous)].next = index;
            }
            previous = index;
            if (child.first_child()) pending.push_back({child, index, parent.depth + 1});
        }
        return Outcome::kTaken;
    }

    Outcome TakeAttributes(const pugi::xml_node& element, KVTreeXMLFastReader::Node& node) {
        if (!IsTreeXMLName(element.name())) return Outcome::kUndecided;
        std::vector<KVTreeXMLFastReader::Attribute>& table = mParsed.attributes;
        node.attributes = static_cast<std::int32_t>(table.size());
        for (pugi::xml_attribute attribute = element.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            if (!mItems.Add(1)) return Outcome::kRefused;
            const std::string_view name = attribute.name();
            if (!IsTreeXMLName(name.data())) return Outcome::kUndecided;
            const std::string_view value = attribute.value();
            if (value.size() > KVXMLParseLimits::kMaxAttributeBytes) return Outcome::kRefused;
            // A '<' in a value XML refuses; one from a reference is the full parser's to take.
            if (value.find('<') != std::string_view::npos) return Outcome::kUndecided;
            table.push_back({name, value});
        }
        node.attributeCount = static_cast<std::int32_t>(table.size()) - node.attributes;
        // An attribute given twice is the full parser's to refuse.
        if (HasRepeatedName(static_cast<std::size_t>(node.attributes), table.size()))
            return Outcome::kUndecided;
        return Outcome::kTaken;
    }

    // Whether the node's text is one XML allows where the parse does not look: a comment holds no
    // "--" and does not end in "-", a text no "]]>" (a decoded one is left to the full parser as
    // well), a processing instruction has a name and is no declaration.
    static bool IsPlainNode(const KVTreeXMLFastReader::Node& node) {
        const std::string_view value = node.value;
        switch (node.type) {
            case KVXML::kCommentNode:
                return value.find("--") == std::string_view::npos && (value.empty() || value.back() != '-');
            case KVXML::kTextNode:
                return value.find("]]>") == std::string_view::npos;
            case kProcessingInstructionNode: {
                const std::string_view name = node.name;
                const bool reserved = name.size() == 3 && (name[0] | 0x20) == 'x' &&
                                      (name[1] | 0x20) == 'm' && (name[2] | 0x20) == 'l';
                return !reserved && IsTreeXMLName(name.data());
            }
            default:
                return true;
        }
    }

    // Whether two of the attributes share a name: a few are compared pairwise, more are sorted by
    // name (their places, not copies of their names), so that no count of attributes on one
    // element costs more than a sort.
    bool HasRepeatedName(std::size_t first, std::size_t last) {
        const std::vector<KVTreeXMLFastReader::Attribute>& table = mParsed.attributes;
        constexpr std::size_t kComparedPairwise = 16;
        if (last - first <= kComparedPairwise) {
            for (std::size_t at = first; at < last; ++at)
                for (std::size_t other = first; other < at; ++other)
                    if (table[other].name == table[at].name) return true;
            return false;
        }
        mOrder.resize(last - first);
        for (std::size_t i = 0; i < mOrder.size(); ++i) mOrder[i] = static_cast<std::uint32_t>(first + i);
        const auto byName = [&table](std::uint32_t a, std::uint32_t b) {
            return table[a].name < table[b].name;
        };
        std::sort(mOrder.begin(), mOrder.end(), byName);
        const auto sameName = [&table](std::uint32_t a, std::uint32_t b) {
            return table[a].name == table[b].name;
        };
        return std::adjacent_find(mOrder.begin(), mOrder.end(), sameName) != mOrder.end();
    }

    KVTreeXMLFastReader::Parsed& mParsed;
    const bool mDeclared;
    ItemCount mItems;
    std::vector<std::uint32_t> mOrder;  // scratch of HasRepeatedName
    int mRoots = 0;
};

KVTreeXMLNode* MakeNode(KVTreeXMLArena& arena, const KVTreeXMLFastReader::Parsed& parsed,
                        const KVTreeXMLFastReader::Node& source) {
    KVTreeXMLNode* node = arena.Make(source.type, std::string(source.name), std::string(source.value));
    if (source.attributeCount > 0) {
        node->attributes.reserve(static_cast<std::size_t>(source.attributeCount));
        const auto first = parsed.attributes.begin() + source.attributes;
        for (auto at = first; at != first + source.attributeCount; ++at)
            node->attributes.emplace_back(std::string(at->name), std::string(at->value));
    }
    return node;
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

KVTreeXMLNode* KVTreeXMLFastReader::CopyToTree(KVTreeXMLArena& arena, const Parsed& parsed, std::int32_t node,
                                               std::vector<KVTreeXMLNode*>* made) {
    if (made) made->assign(parsed.nodes.size(), nullptr);
    const auto nodeAt = [&parsed](std::int32_t index) -> const Node& {
        return parsed.nodes[static_cast<std::size_t>(index)];
    };
    KVTreeXMLNode* top = MakeNode(arena, parsed, nodeAt(node));
    if (made) (*made)[static_cast<std::size_t>(node)] = top;
    std::vector<std::pair<std::int32_t, KVTreeXMLNode*>> pending{{node, top}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (std::int32_t child = nodeAt(from).first; child >= 0; child = nodeAt(child).next) {
            KVTreeXMLNode* copy = MakeNode(arena, parsed, nodeAt(child));
            if (made) (*made)[static_cast<std::size_t>(child)] = copy;
            to->Append(copy);
            if (nodeAt(child).first >= 0) pending.emplace_back(child, copy);
        }
    }
    return top;
}

std::optional<KVTreeXMLFastReader::Parsed> KVTreeXMLFastReader::ParseCommon(const void* bytes,
                                                                            std::size_t count) {
    if (count > KVXMLParseLimits::kMaxDocumentBytes) return Parsed{};
    const std::string_view text(static_cast<const char*>(bytes), count);
    if (!InTheCommonCase(text) || !OnlyMarkupAroundTheRoot(text)) return std::nullopt;
    // Refused before the parse holds them: the full parser refuses such an element too.
    if (KVXMLParseLimits::HasTagPastAttributeLimit(text)) return Parsed{};
    Parsed parsed;
    parsed.source = std::make_unique<pugi::xml_document>();
    parsed.text = std::make_unique_for_overwrite<char[]>(count);
    std::memcpy(parsed.text.get(), bytes, count);
    {
        const PugiBudgetScope budget(count);
        const pugi::xml_parse_result status =
            parsed.source->load_buffer_inplace(parsed.text.get(), count, kParseOptions, pugi::encoding_utf8);
        if (status.status == pugi::status_out_of_memory) return Parsed{};
        if (!status) return std::nullopt;
    }
    switch (TableBuilder(parsed, StartsWithDeclaration(text)).Build()) {
        case Outcome::kTaken:
            break;
        case Outcome::kUndecided:
            return std::nullopt;
        case Outcome::kRefused:
            return Parsed{};
    }
    parsed.declaration = ReadDeclaration(*parsed.source);
    // The parse's own nodes, as large as the table, are no longer needed while the document is read.
    parsed.source->reset();
    return parsed;
}

std::optional<KVTreeXMLReader::Parsed> KVTreeXMLFastReader::Parse(const void* bytes, std::size_t count) {
    std::optional<Parsed> parsed = ParseCommon(bytes, count);
    if (!parsed) return std::nullopt;
    KVTreeXMLReader::Parsed result;
    if (!parsed->source) return result;
    result.arena = std::make_unique<KVTreeXMLArena>();
    result.document = CopyToTree(*result.arena, *parsed, 0);
    result.declaration = parsed->declaration;
    return result;
}
