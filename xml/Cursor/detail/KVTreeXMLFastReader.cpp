#include "xml/Cursor/detail/KVTreeXMLFastReader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLSpace.h"
#include "xml/Cursor/detail/KVXMLParseLimits.h"

namespace {

using KVTreeXMLFastReader::Attribute;
using KVTreeXMLFastReader::Node;
using KVTreeXMLFastReader::Parsed;

constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;
constexpr int kMaxNodeDepth = kTreeXMLMaxNodeDepth;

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

struct Reference {
    std::size_t length = 0;  // with its '&' and ';'; 0 when it is none the parse decodes
    std::uint32_t code = 0;
};

// The reference at the front of the text (an ampersand) when it is one the parse decodes as the
// full parser does: a predefined entity or a reference to a character XML allows.
Reference ReadReference(std::string_view rest) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [entity, character] : kEntities)
        if (rest.substr(0, entity.size()) == entity)
            return {entity.size(), static_cast<std::uint32_t>(character)};
    if (rest.substr(0, 2) != "&#") return {};
    std::size_t i = 2;
    const bool hex = i < rest.size() && rest[i] == 'x';
    if (hex) ++i;
    const std::size_t digits = i;
    std::uint32_t code = 0;
    for (; i < rest.size(); ++i) {
        const char c = rest[i];
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (hex && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (hex && c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) break;
        // Past Unicode already: the digits still count, the code stays out of range.
        code = code > 0x10FFFF ? code : code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (i == digits || i >= rest.size() || rest[i] != ';' || !IsAllowedCode(code)) return {};
    return {i + 1, code};
}

void AppendUTF8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

using KVXMLSpace::IsSpace;

// The bytes each scan passes over without a closer look.
struct ByteClasses {
    // A text's: printable ASCII (DEL included), tab and line feed, but for '<', '&' and '>'.
    bool text[256] = {};
    // An attribute value's: printable ASCII but for '<', '&' and either quote.
    bool attribute[256] = {};
    // A comment's, a CDATA section's, a processing instruction's: printable ASCII, tab, line feed.
    bool markup[256] = {};
    // A name's, in ASCII: letters, digits, '_', ':', '.' and '-'.
    bool name[256] = {};
    // White space: the space, tab, carriage return and line feed.
    bool space[256] = {};
    constexpr ByteClasses() {
        for (int c = 0x20; c <= 0x7F; ++c) {
            markup[c] = true;
            text[c] = c != '<' && c != '&' && c != '>';
            attribute[c] = c != '<' && c != '&' && c != '"' && c != '\'';
        }
        for (const unsigned char c : {'\t', '\n'}) markup[c] = text[c] = true;
        for (const unsigned char c : {' ', '\t', '\r', '\n'}) space[c] = true;
        for (int c = 0; c < 256; ++c)
            name[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == ':' || c == '.' || c == '-';
    }
};

constexpr ByteClasses kBytes;

static_assert(KVXMLParseLimits::kMaxElementAttributes < (1u << 14),
              "an element's attribute count fits its node");

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The high bit of each byte of the word equal to `c`; a borrow may mark more significant bytes
// than a marked one as well, never a less significant one.
constexpr std::uint64_t BytesEqual(std::uint64_t word, unsigned char c) {
    const std::uint64_t x = word ^ (c * kOnes);
    return (x - kOnes) & ~x;
}

// How many of the eight bytes at `at` are, from the first on, ASCII from the space on and none of
// the four: most of a document, which needs no closer look. 8 when all are.
std::size_t PlainBytes(const unsigned char* at, unsigned char a, unsigned char b, unsigned char c,
                       unsigned char d) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t belowSpace = (word - 0x20 * kOnes) & ~word;
    const std::uint64_t marked = (word | belowSpace | BytesEqual(word, a) | BytesEqual(word, b) |
                                  BytesEqual(word, c) | BytesEqual(word, d)) &
                                 kHighBits;
    if (marked == 0) return sizeof word;
    // On a little-endian machine the least significant marked byte is the first in memory and a
    // true mark; elsewhere the word gets the closer look from its first byte.
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marked)) / 8;
    return 0;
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

// What became of a parse of the common case.
enum class Outcome {
    kTaken,      // the table holds the document
    kUndecided,  // outside the common case: the full parser decides
    kRefused,    // past the parse limits, which no parser may take
};

// Reads the bytes front to back once, checking each as the full parser would and building the
// table as it goes: no tree of the bytes is made, no value copied but those it must decode.
class OnePassParser {
public:
    OnePassParser(const void* bytes, std::size_t count, Parsed& parsed)
        : mBegin(static_cast<const unsigned char*>(bytes)),
          mAt(mBegin),
          mEnd(mBegin + count),
          mParsed(parsed) {}

    Outcome Run() {
        mParsed.data = mBegin;
        mParsed.length = Offset(mEnd);
        mParsed.nodes.push_back({.type = KVXML::kDocumentNode});
        mOpen.push_back({0, -1});
        if (StartsWith("\xEF\xBB\xBF")) mAt += 3;
        if (StartsWith("<?xml") && mEnd - mAt > 5 && IsSpace(mAt[5]) && !ReadDeclaration())
            return Outcome::kUndecided;
        while (mAt < mEnd) {
            const Outcome read = *mAt == '<' ? ReadMarkup() : ReadText();
            if (read != Outcome::kTaken) return read;
        }
        return mOpen.size() == 1 && mRoots == 1 ? Outcome::kTaken : Outcome::kUndecided;
    }

private:
    struct Open {
        std::int32_t element;
        std::int32_t last;  // its last child so far; -1 when none
    };
    enum class Decoding { kText, kAttribute };

    std::uint32_t Offset(const unsigned char* at) const { return static_cast<std::uint32_t>(at - mBegin); }
    bool StartsWith(std::string_view text) const {
        return static_cast<std::size_t>(mEnd - mAt) >= text.size() &&
               std::memcmp(mAt, text.data(), text.size()) == 0;
    }
    std::string_view Rest() const {
        return {reinterpret_cast<const char*>(mAt), static_cast<std::size_t>(mEnd - mAt)};
    }

    // Steps over the reference at the cursor; false, staying, where XML has none there.
    bool StepOverReference() {
        const std::size_t length = ReadReference(Rest()).length;
        mAt += length;
        return length != 0;
    }
    // Steps over the character at the cursor; false, staying, at one XML does not allow.
    bool StepOverAllowed() {
        const std::size_t length = AllowedCharacter(mAt, mEnd);
        mAt += length;
        return length != 0;
    }
    bool AtDocument() const { return mOpen.size() == 1; }

    void Skip(const bool (&plain)[256]) {
        while (mEnd - mAt >= 4 && plain[mAt[0]] && plain[mAt[1]] && plain[mAt[2]] && plain[mAt[3]]) mAt += 4;
        while (mAt < mEnd && plain[*mAt]) ++mAt;
    }
    // Skip over the bytes of a text or a value, eight at a time where none of them needs a look.
    void SkipPlain(const bool (&plain)[256], unsigned char a, unsigned char b, unsigned char c,
                   unsigned char d) {
#if defined(__SSE2__)
        // Sixteen at a time: compared as signed bytes, those past ASCII are below the space too.
        const __m128i space = _mm_set1_epi8(0x20);
        const __m128i first = _mm_set1_epi8(static_cast<char>(a));
        const __m128i second = _mm_set1_epi8(static_cast<char>(b));
        const __m128i third = _mm_set1_epi8(static_cast<char>(c));
        const __m128i fourth = _mm_set1_epi8(static_cast<char>(d));
        while (mEnd - mAt >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mAt));
            const __m128i marked = _mm_or_si128(
                _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, first)),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, second),
                             _mm_or_si128(_mm_cmpeq_epi8(bytes, third), _mm_cmpeq_epi8(bytes, fourth))));
            const auto mask = static_cast<unsigned>(_mm_movemask_epi8(marked));
            if (mask == 0) {
                mAt += 16;
                continue;
            }
            mAt += std::countr_zero(mask);
            if (!plain[*mAt]) return;
            ++mAt;
        }
#endif
        while (mEnd - mAt >= 8) {
            const std::size_t count = PlainBytes(mAt, a, b, c, d);
            mAt += count;
            if (count < 8) {
                if (!plain[*mAt]) return;
                ++mAt;
            }
        }
        Skip(plain);
    }
    bool SkipSpaces() {
        const unsigned char* start = mAt;
        while (mAt < mEnd && kBytes.space[*mAt]) ++mAt;
        return mAt != start;
    }

    // The declaration the format writes: version 1.0, UTF-8 if an encoding is named, a
    // standalone flag of yes or no, in that order. Any other is the full parser's to judge.
    bool ReadDeclaration() {
        std::string_view text = Rest().substr(5);
        const std::size_t close = text.find("?>");
        if (close == std::string_view::npos) return false;
        const std::size_t whole = 5 + close + 2;
        text = text.substr(0, close);
        if (TakePseudoAttribute(text, "version") != "1.0") return false;
        std::string_view rest = text;
        if (const std::string_view encoding = TakePseudoAttribute(rest, "encoding"); !encoding.empty()) {
            if (encoding != "UTF-8" && encoding != "utf-8") return false;
            text = rest;
        }
        rest = text;
        if (const std::string_view standalone = TakePseudoAttribute(rest, "standalone");
            !standalone.empty()) {
            if (standalone != "yes" && standalone != "no") return false;
            mParsed.declaration.standalone = standalone == "yes";
            text = rest;
        }
        if (!std::all_of(text.begin(), text.end(),
                         [](char c) { return IsSpace(static_cast<unsigned char>(c)); }))
            return false;
        mParsed.declaration.version = "1.0";
        mAt += whole;
        return true;
    }

    // Links the node in as the last child of the innermost open element (or of the document);
    // an element not closed by its own tag becomes the innermost.
    Outcome Add(Node node, bool opens = false) {
        if (mOpen.size() - 1 > static_cast<std::size_t>(kMaxNodeDepth)) return Outcome::kUndecided;
        if (!CountItem()) return Outcome::kRefused;
        KVTreeXMLFastReader::Table<Node>& nodes = mParsed.nodes;
        const auto index = static_cast<std::int32_t>(nodes.size());
        Open& parent = mOpen.back();
        node.parent = parent.element;
        if (parent.last >= 0) nodes[static_cast<std::size_t>(parent.last)].next = index;
        parent.last = index;
        nodes.push_back(node);
        if (opens) mOpen.push_back({index, -1});
        return Outcome::kTaken;
    }
    bool CountItem() {
        return ++mItems <= KVXMLParseLimits::kMaxItems;
    }

    // The place of the bytes as they are, or of their decoded form.
    std::pair<std::uint32_t, std::uint32_t> Place(const unsigned char* from, const unsigned char* to,
                                                  bool asIs, Decoding decoding) {
        if (asIs) return {Offset(from), static_cast<std::uint32_t>(to - from)};
        std::string& decoded = mParsed.decoded;
        const std::size_t start = decoded.size();
        while (from < to) {
            const unsigned char c = *from;
            if (c == '&') {
                const Reference reference = ReadReference(std::string_view(
                    reinterpret_cast<const char*>(from), static_cast<std::size_t>(to - from)));
                AppendUTF8(decoded, reference.code);
                from += reference.length;
                continue;
            }
            ++from;
            if (c == '\r') {
                // A line break of either form is one line feed (in a value, one space).
                if (from < to && *from == '\n') ++from;
                decoded += decoding == Decoding::kText ? '\n' : ' ';
            } else if (decoding == Decoding::kAttribute && (c == '\t' || c == '\n')) {
                decoded += ' ';
            } else {
                decoded += static_cast<char>(c);
            }
        }
        return {static_cast<std::uint32_t>(mParsed.length + start),
                static_cast<std::uint32_t>(decoded.size() - start)};
    }

    // Characters XML allows, without a carriage return (left to the full parser there).
    static bool PlainMarkupText(const unsigned char* at, const unsigned char* end) {
        while (at < end) {
            if (kBytes.markup[*at]) {
                ++at;
                continue;
            }
            if (*at < 0x80) return false;
            const std::size_t length = AllowedCharacter(at, end);
            if (length == 0) return false;
            at += length;
        }
        return true;
    }

    Outcome ReadText() {
        const unsigned char* start = mAt;
        bool asIs = true;
        for (;;) {
            SkipPlain(kBytes.text, '<', '&', '>', '>');
            if (mAt >= mEnd || *mAt == '<') break;
            const unsigned char c = *mAt;
            if (c == '&') {
                if (!StepOverReference()) return Outcome::kUndecided;
                asIs = false;
            } else if (c == '>') {
                // "]]>" ends no section in a text: XML refuses it there.
                if (mAt - start >= 2 && mAt[-1] == ']' && mAt[-2] == ']') return Outcome::kUndecided;
                ++mAt;
            } else if (c == '\r') {
                asIs = false;
                ++mAt;
            } else if (!StepOverAllowed()) {
                return Outcome::kUndecided;
            }
        }
        if (AtDocument()) {
            // White space around the root is no node; other text there is an error.
            return std::all_of(start, mAt, IsSpace) ? Outcome::kTaken : Outcome::kUndecided;
        }
        Node node{.type = KVXML::kTextNode};
        std::tie(node.at, node.extent) = Place(start, mAt, asIs, Decoding::kText);
        return Add(node);
    }

    Outcome ReadMarkup() {
        if (StartsWith("<!--")) return ReadComment();
        if (StartsWith("<![CDATA[")) return ReadCDATA();
        if (StartsWith("<!")) return Outcome::kUndecided;  // a document type, or damage
        if (StartsWith("<?")) return ReadInstruction();
        if (StartsWith("</")) return ReadEndTag();
        return ReadStartTag();
    }

    // The bytes up to the text that closes a section, and past it; false when it is not closed.
    bool Section(std::size_t opening, std::string_view closing, const unsigned char*& start,
                 const unsigned char*& end) {
        start = mAt + opening;
        const std::string_view rest(reinterpret_cast<const char*>(start),
                                    static_cast<std::size_t>(mEnd - start));
        const std::size_t close = rest.find(closing);
        if (close == std::string_view::npos) return false;
        end = start + close;
        mAt = end + closing.size();
        return true;
    }

    // A comment holds no "--" and does not end in "-".
    Outcome ReadComment() {
        const unsigned char* start = nullptr;
        const unsigned char* end = nullptr;
        if (!Section(4, "-->", start, end)) return Outcome::kUndecided;
        const std::string_view value(reinterpret_cast<const char*>(start),
                                     static_cast<std::size_t>(end - start));
        if (value.find("--") != std::string_view::npos || (!value.empty() && value.back() == '-'))
            return Outcome::kUndecided;
        if (!PlainMarkupText(start, end)) return Outcome::kUndecided;
        Node node{.type = KVXML::kCommentNode};
        std::tie(node.at, node.extent) = Place(start, end, true, Decoding::kText);
        return Add(node);
    }

    // A section of the content; an empty one, which makes no node of the full parser's, is left
    // to it.
    Outcome ReadCDATA() {
        const unsigned char* start = nullptr;
        const unsigned char* end = nullptr;
        if (AtDocument() || !Section(9, "]]>", start, end) || start == end || !PlainMarkupText(start, end))
            return Outcome::kUndecided;
        Node node{.type = KVXML::kCDATASectionNode};
        std::tie(node.at, node.extent) = Place(start, end, true, Decoding::kText);
        return Add(node);
    }

    // An ASCII name XML allows, at the cursor; false when there is none (a name with other
    // characters, or of 64 KB or more, is the full parser's to judge).
    bool ReadName(std::pair<std::uint32_t, std::uint16_t>& place) {
        const unsigned char* start = mAt;
        Skip(kBytes.name);
        if (mAt < mEnd && *mAt >= 0x80) return false;
        // The bytes are of a name's: the first must be one that may begin it.
        if (mAt == start || (*start >= '0' && *start <= '9') || *start == '-' || *start == '.') return false;
        const auto length = static_cast<std::size_t>(mAt - start);
        if (length > Node::kMaxNameLength) return false;
        place = {Offset(start), static_cast<std::uint16_t>(length)};
        return true;
    }

    // A processing instruction has a name and is no declaration.
    Outcome ReadInstruction() {
        mAt += 2;
        Node node{.type = kProcessingInstructionNode};
        std::pair<std::uint32_t, std::uint16_t> name;
        if (!ReadName(name)) return Outcome::kUndecided;
        node.at = name.first;
        node.nameLength = name.second;
        const std::string_view bytes(reinterpret_cast<const char*>(mBegin) + name.first, name.second);
        if (bytes.size() == 3 && (bytes[0] | 0x20) == 'x' && (bytes[1] | 0x20) == 'm' &&
            (bytes[2] | 0x20) == 'l')
            return Outcome::kUndecided;
        const unsigned char* start = mAt;
        const unsigned char* end = mAt;
        if (StartsWith("?>")) {
            mAt += 2;
        } else {
            if (!SkipSpaces() || !Section(0, "?>", start, end) || !PlainMarkupText(start, end))
                return Outcome::kUndecided;
        }
        // The value ends at the first "?>" after it.
        node.extent = Offset(start);
        return Add(node);
    }

    Outcome ReadEndTag() {
        mAt += 2;
        std::pair<std::uint32_t, std::uint16_t> name;
        if (AtDocument() || !ReadName(name)) return Outcome::kUndecided;
        const Node& element = mParsed.nodes[static_cast<std::size_t>(mOpen.back().element)];
        if (element.nameLength != name.second ||
            std::memcmp(mBegin + element.at, mBegin + name.first, name.second) != 0)
            return Outcome::kUndecided;
        SkipSpaces();
        if (mAt >= mEnd || *mAt != '>') return Outcome::kUndecided;
        ++mAt;
        mOpen.pop_back();
        return Outcome::kTaken;
    }

    Outcome ReadStartTag() {
        ++mAt;
        Node node{.type = KVXML::kElementNode};
        std::pair<std::uint32_t, std::uint16_t> name;
        if (!ReadName(name)) return Outcome::kUndecided;
        node.at = name.first;
        node.nameLength = name.second;
        if (AtDocument() && ++mRoots > 1) return Outcome::kUndecided;
        KVTreeXMLFastReader::Table<Attribute>& table = mParsed.attributes;
        const std::size_t first = table.size();
        node.extent = static_cast<std::uint32_t>(first);
        bool opens = true;
        for (;;) {
            const bool spaced = SkipSpaces();
            if (mAt >= mEnd) return Outcome::kUndecided;
            if (*mAt == '>') {
                ++mAt;
                break;
            }
            if (*mAt == '/') {
                if (mEnd - mAt < 2 || mAt[1] != '>') return Outcome::kUndecided;
                mAt += 2;
                opens = false;
                break;
            }
            if (!spaced) return Outcome::kUndecided;
            if (const Outcome read = ReadAttribute(); read != Outcome::kTaken) return read;
            if (table.size() - first > KVXMLParseLimits::kMaxElementAttributes) return Outcome::kRefused;
        }
        node.attributeCount = static_cast<std::uint32_t>(table.size() - first);
        // An attribute given twice is the full parser's to refuse.
        if (HasRepeatedName(first, table.size())) return Outcome::kUndecided;
        return Add(node, opens);
    }

    Outcome ReadAttribute() {
        Attribute attribute;
        std::pair<std::uint32_t, std::uint16_t> name;
        if (!ReadName(name)) return Outcome::kUndecided;
        attribute.nameAt = name.first;
        attribute.nameLength = name.second;
        SkipSpaces();
        if (mAt >= mEnd || *mAt != '=') return Outcome::kUndecided;
        ++mAt;
        SkipSpaces();
        if (mAt >= mEnd || (*mAt != '"' && *mAt != '\'')) return Outcome::kUndecided;
        const unsigned char quote = *mAt++;
        const unsigned char* start = mAt;
        bool asIs = true;
        for (;;) {
            SkipPlain(kBytes.attribute, '<', '&', '"', '\'');
            if (mAt >= mEnd) return Outcome::kUndecided;
            const unsigned char c = *mAt;
            if (c == quote) break;
            if (c == '"' || c == '\'') {
                ++mAt;
            } else if (c == '<') {
                return Outcome::kUndecided;
            } else if (c == '&') {
                if (!StepOverReference()) return Outcome::kUndecided;
                asIs = false;
            } else if (c == '\t' || c == '\n' || c == '\r') {
                asIs = false;
                ++mAt;
            } else if (!StepOverAllowed()) {
                return Outcome::kUndecided;
            }
        }
        const auto [valueAt, valueLength] = Place(start, mAt, asIs, Decoding::kAttribute);
        // A decoded value ends at a NUL, which no character of XML is.
        if (!asIs) mParsed.decoded += '\0';
        attribute.valueAt = valueAt;
        ++mAt;
        if (valueLength > KVXMLParseLimits::kMaxAttributeBytes) return Outcome::kRefused;
        attribute.valueLength = static_cast<std::uint32_t>(valueLength);
        if (!CountItem()) return Outcome::kRefused;
        mParsed.attributes.push_back(attribute);
        return Outcome::kTaken;
    }

    // Whether two of the attributes share a name: a few are compared pairwise, more are sorted by
    // name (their places, not copies of their names), so that no count of attributes on one
    // element costs more than a sort. Before the pairs, each name marks one of 64 bits by its
    // length and its first and last bytes: names that mark distinct bits differ, and only when
    // two mark one bit are they compared.
    bool HasRepeatedName(std::size_t first, std::size_t last) {
        const KVTreeXMLFastReader::Table<Attribute>& table = mParsed.attributes;
        const auto name = [this, &table](std::size_t at) { return mParsed.Name(table[at]); };
        constexpr std::size_t kComparedPairwise = 16;
        if (last - first <= kComparedPairwise) {
            std::uint64_t marked = 0;
            bool shared = false;
            for (std::size_t at = first; at < last && !shared; ++at) {
                const std::string_view named = name(at);
                const auto front = static_cast<unsigned char>(named.front());
                const auto back = static_cast<unsigned char>(named.back());
                const std::uint64_t bit = std::uint64_t{1} << ((named.size() * 7 + front * 3 + back) & 63);
                shared = (marked & bit) != 0;
                marked |= bit;
            }
            if (!shared) return false;
            for (std::size_t at = first; at < last; ++at)
                for (std::size_t other = first; other < at; ++other)
                    if (name(other) == name(at)) return true;
            return false;
        }
        mOrder.resize(last - first);
        for (std::size_t i = 0; i < mOrder.size(); ++i) mOrder[i] = static_cast<std::uint32_t>(first + i);
        std::sort(mOrder.begin(), mOrder.end(),
                  [&name](std::uint32_t a, std::uint32_t b) { return name(a) < name(b); });
        return std::adjacent_find(mOrder.begin(), mOrder.end(), [&name](std::uint32_t a, std::uint32_t b) {
                   return name(a) == name(b);
               }) != mOrder.end();
    }

    const unsigned char* const mBegin;
    const unsigned char* mAt;
    const unsigned char* const mEnd;
    Parsed& mParsed;
    std::vector<Open> mOpen;
    std::vector<std::uint32_t> mOrder;  // scratch of HasRepeatedName
    std::size_t mItems = 0;
    int mRoots = 0;
};

}  // namespace

std::optional<Parsed> KVTreeXMLFastReader::ParseInPlace(const void* bytes, std::size_t count) {
    Parsed parsed;
    if (count > KVXMLParseLimits::kMaxDocumentBytes) {
        parsed.refused = true;
        return parsed;
    }
    // Room for the tables from the length: the documents the format writes hold a node every 27
    // bytes or so and an attribute every 90, so the tables are not copied as they grow; what is
    // left over is cut at the end. A very long document (pictures) grows past the room it is given.
    constexpr std::size_t kMostNodesReserved = std::size_t{1} << 20;
    parsed.nodes.reserve(std::min(count / 24 + 64, kMostNodesReserved));
    parsed.attributes.reserve(std::min(count / 64 + 64, kMostNodesReserved / 2));
    switch (OnePassParser(bytes, count, parsed).Run()) {
        case Outcome::kTaken:
            break;
        case Outcome::kUndecided:
            return std::nullopt;
        case Outcome::kRefused: {
            Parsed refused;
            refused.refused = true;
            return refused;
        }
    }
    // The tables are held at the size of what the document has.
    parsed.nodes.shrink_to_fit();
    parsed.attributes.shrink_to_fit();
    parsed.decoded.shrink_to_fit();
    return parsed;
}

namespace {

KVTreeXMLNode* MakeNode(KVTreeXMLArena& arena, const Parsed& parsed, const Node& source) {
    KVTreeXMLNode* node =
        arena.Make(source.type, std::string(parsed.Name(source)), std::string(parsed.Value(source)));
    if (source.AttributeCount() > 0) {
        node->attributes.reserve(static_cast<std::size_t>(source.AttributeCount()));
        const Attribute* first = parsed.attributes.begin() + source.FirstAttribute();
        for (auto at = first; at != first + source.AttributeCount(); ++at)
            node->attributes.emplace_back(std::string(parsed.Name(*at)), std::string(parsed.Value(*at)));
    }
    return node;
}

}  // namespace

std::string_view KVTreeXMLFastReader::Parsed::InstructionValue(const Node& node) const {
    const std::string_view rest(reinterpret_cast<const char*>(data) + node.extent, length - node.extent);
    return rest.substr(0, rest.find("?>"));
}

std::string_view KVTreeXMLFastReader::Parsed::Name(const Attribute& attribute) const {
    return {reinterpret_cast<const char*>(data) + attribute.nameAt, attribute.nameLength};
}

std::string_view KVTreeXMLFastReader::Parsed::Value(const Attribute& attribute) const {
    if (attribute.valueAt >= length) return {decoded.c_str() + (attribute.valueAt - length)};
    return {reinterpret_cast<const char*>(data) + attribute.valueAt, attribute.valueLength};
}

// A large block is a mapping of pages of its own, which the allocator grows and cuts by moving
// the pages, not the records.
template <class T>
void KVTreeXMLFastReader::Table<T>::Resize(std::size_t capacity) {
    void* moved = std::realloc(mData, std::max<std::size_t>(capacity * sizeof(T), 1));
    if (!moved) throw std::bad_alloc();
    mData = static_cast<T*>(moved);
    mCapacity = capacity;
}

template <class T>
void KVTreeXMLFastReader::Table<T>::Release() {
    std::free(mData);
    mData = nullptr;
    mSize = mCapacity = 0;
}

template class KVTreeXMLFastReader::Table<KVTreeXMLFastReader::Node>;
template class KVTreeXMLFastReader::Table<KVTreeXMLFastReader::Attribute>;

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
        for (std::int32_t child = parsed.FirstChild(from); child >= 0; child = nodeAt(child).next) {
            KVTreeXMLNode* copy = MakeNode(arena, parsed, nodeAt(child));
            if (made) (*made)[static_cast<std::size_t>(child)] = copy;
            to->Append(copy);
            if (parsed.FirstChild(child) >= 0) pending.emplace_back(child, copy);
        }
    }
    return top;
}

std::optional<Parsed> KVTreeXMLFastReader::ParseCommon(const void* bytes, std::size_t count) {
    std::optional<Parsed> parsed = ParseInPlace(bytes, count);
    if (!parsed || parsed->refused) return parsed;
    // Copied only once taken: a document left to the full parser costs no copy.
    parsed->bytes = std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(count, 1));
    if (count > 0) std::memcpy(parsed->bytes.get(), bytes, count);
    parsed->data = parsed->bytes.get();
    return parsed;
}

std::optional<KVTreeXMLReader::Parsed> KVTreeXMLFastReader::Parse(const void* bytes, std::size_t count) {
    // The table's places are read from the caller's bytes while the tree is made: no copy.
    std::optional<Parsed> parsed = ParseInPlace(bytes, count);
    if (!parsed) return std::nullopt;
    KVTreeXMLReader::Parsed result;
    if (parsed->refused) return result;
    result.arena = std::make_unique<KVTreeXMLArena>();
    result.document = CopyToTree(*result.arena, *parsed, 0);
    result.declaration = parsed->declaration;
    return result;
}
