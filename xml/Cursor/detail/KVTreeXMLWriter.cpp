#include "xml/Cursor/detail/KVTreeXMLWriter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Common/Core/KVException.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/detail/KVTreeXMLNode.h"
#include "xml/Cursor/detail/KVXMLByteScan.h"

namespace {

constexpr int kEntityReferenceNode = kTreeXMLEntityReferenceNode;
constexpr int kProcessingInstructionNode = kTreeXMLProcessingInstructionNode;

bool IsAllSpaces(const std::string& text) {
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

bool HasElementSibling(const KVTreeXMLNode& node) {
    for (const KVTreeXMLNode* s = node.next; s; s = s->next)
        if (s->type == KVXML::kElementNode) return true;
    for (const KVTreeXMLNode* s = node.previous; s; s = s->previous)
        if (s->type == KVXML::kElementNode) return true;
    return false;
}

// A comment among texts only stays where it is: white space there may be the reader's.
bool CommentStartsLine(const KVTreeXMLNode& node, int level) {
    return level == 0 || HasElementSibling(node);
}

// Whether the node, at the level, begins a line of its own (BeginElementLine).
bool StartsLine(const KVTreeXMLNode* node, int level) {
    if (!node) return false;
    switch (node->type) {
        case KVXML::kElementNode:
        case kTreeXMLFragmentNode:
        case kProcessingInstructionNode:
            return level > 0;
        case KVXML::kCommentNode:
            return level > 0 && CommentStartsLine(*node, level);
        default:
            return false;
    }
}

}  // namespace

void KVTreeXMLWriter::WriteDeclaration(const Declaration& declaration) {
    mOut += "<?xml version=\"";
    mOut += declaration.version;
    mOut += "\" encoding=\"UTF-8\" standalone=\"";
    mOut += declaration.standalone ? "yes" : "no";
    mOut += "\" ?>";
}

void KVTreeXMLWriter::WriteDocument(const KVTreeXMLNode& document, const Declaration& declaration) {
    WriteDeclaration(declaration);
    for (const KVTreeXMLNode* child = document.first; child; child = child->next) WriteNode(*child, 0);
    NewLine();
}

void KVTreeXMLWriter::WriteDocumentBefore(const KVTreeXMLNode& document, const Declaration& declaration,
                                          const KVTreeXMLNode& node) {
    mStopAt = &node;
    mStopped = false;
    WriteDeclaration(declaration);
    for (const KVTreeXMLNode* child = document.first; child && !mStopped; child = child->next)
        WriteNode(*child, 0);
    mStopAt = nullptr;
}

void KVTreeXMLWriter::WriteNode(const KVTreeXMLNode& node, int level) {
    if (&node == mStopAt) {
        BeginElementLine(level);
        mStopped = true;
        return;
    }
    switch (node.type) {
        case KVXML::kElementNode:
            WriteElement(node, level);
            break;
        case KVXML::kTextNode:
            Text(node.value);
            if (!mLineFeedInText && StartsLine(node.next, level)) NoteTrailingLine(node.value);
            break;
        case kTreeXMLFragmentNode:
            KV_ASSERT(node.fragment->level == level);
            BeginElementLine(level);
            AppendShared(node.fragment);
            break;
        case KVXML::kCDATASectionNode:
            mOut += "<![CDATA[";
            mOut += node.value;
            mOut += "]]>";
            break;
        case KVXML::kCommentNode:
            WriteComment(node, level);
            break;
        case kProcessingInstructionNode:
            WriteInstruction(node, level);
            break;
        case kEntityReferenceNode:
            mOut += '&';
            mOut += node.name;
            mOut += ';';
            break;
        default:
            break;
    }
}

void KVTreeXMLWriter::Text(const std::string& text) {
    mLineFeedInText = false;
    mWhiteSpaceInText = 0;
    if (IsAllSpaces(text)) {
        std::size_t at = text.rfind('\n');
        if (at == std::string::npos) at = text.rfind('\r');
        if (at != std::string::npos) {
            mLineFeedInText = true;
            mWhiteSpaceInText = static_cast<int>(text.size() - at);
        }
    }
    Escaped(text, false);
}

// A text beside elements that ends in a line feed and white space has the line the element
// after it starts on already (the line this writer began there the last time it wrote the text):
// the element takes it instead of beginning another, so that the text does not grow by a line at
// every save.
void KVTreeXMLWriter::NoteTrailingLine(const std::string& text) {
    const std::size_t spaces = text.find_last_not_of(" \t");
    if (spaces == std::string::npos || (text[spaces] != '\n' && text[spaces] != '\r')) return;
    mLineFeedInText = true;
    mWhiteSpaceInText = static_cast<int>(text.size() - spaces);
}

void KVTreeXMLWriter::NoteTextShape(std::span<const std::u16string_view> parts) {
    mLineFeedInText = false;
    mWhiteSpaceInText = 0;
    // Kept characters so far, and after the last line feed and the last carriage return; only a
    // text of white space alone counts (most texts stop at their first unit).
    int kept = 0;
    int afterLineFeed = -1;
    int afterReturn = -1;
    for (const std::u16string_view units : parts) {
        for (const char16_t unit : units) {
            if (unit == ' ' || unit == '\t' || unit == '\n' || unit == '\r') {
                ++kept;
                if (unit == '\n') afterLineFeed = kept;
                if (unit == '\r') afterReturn = kept;
            } else if (!(unit < 0x20 || unit == 0xFFFE || unit == 0xFFFF)) {
                return;
            }
        }
    }
    const int after = afterLineFeed >= 0 ? afterLineFeed : afterReturn;
    if (after < 0) return;
    mLineFeedInText = true;
    mWhiteSpaceInText = kept - after + 1;
}

void KVTreeXMLWriter::BeginElementLine(int level) {
    if (!mLineFeedInText) {
        if (level == 1) NewLine();
        NewLine();
    } else {
        mLineFeedInText = false;
    }
    Indent(level);
}

// Outside the root element no white space is read back: a comment or instruction there always
// begins its line.
void KVTreeXMLWriter::BeginNodeLine(int level) {
    if (level == 0) {
        NewLine();
        Indent(0);
        return;
    }
    BeginElementLine(level);
}

int KVTreeXMLWriter::OpenTag(const std::string& name) {
    mOut += '<';
    mOut += name;
    return mLine;
}

void KVTreeXMLWriter::Attribute(const std::string& name, std::string_view value) {
    mOut += ' ';
    mOut += name;
    mOut += "=\"";
    Escaped(value, true);
    mOut += '"';
}

// In one step: ' name="value"'.
void KVTreeXMLWriter::PlainAttribute(std::string_view name, std::string_view value) {
    const std::size_t at = mOut.size();
    mOut.resize(at + name.size() + value.size() + 4);
    char* out = mOut.data() + at;
    *out++ = ' ';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '=';
    *out++ = '"';
    out = std::copy(value.begin(), value.end(), out);
    *out = '"';
}

// In one step: '<name>text</name>'.
void KVTreeXMLWriter::PlainTextElement(const std::string& name, std::string_view text) {
    mLineFeedInText = false;
    mWhiteSpaceInText = 0;
    const std::size_t at = mOut.size();
    mOut.resize(at + 2 * name.size() + text.size() + 5);
    char* out = mOut.data() + at;
    *out++ = '<';
    out = std::copy(name.begin(), name.end(), out);
    *out++ = '>';
    out = std::copy(text.begin(), text.end(), out);
    *out++ = '<';
    *out++ = '/';
    out = std::copy(name.begin(), name.end(), out);
    *out = '>';
}

void KVTreeXMLWriter::FlatElement(const KVXMLFlatElement& element, int level) {
    const int startLine = OpenTag(element.name);
    for (const KVXMLFlatElement::Attribute& attribute : element.attributes) {
        if (attribute.plain) {
            PlainAttribute(*attribute.name, attribute.value);
        } else {
            Attribute(*attribute.name, attribute.value);
        }
    }
    if (!element.childName || element.childTexts.empty()) {
        CloseEmptyTag();
        return;
    }
    EndStartTag();
    for (std::string_view text : element.childTexts) {
        BeginElementLine(level + 1);
        PlainTextElement(*element.childName, text);
    }
    CloseTag(element.name, level, startLine);
}

void KVTreeXMLWriter::CloseTag(const std::string& name, int level, int startLine) {
    if (startLine != mLine) {
        if (!mLineFeedInText) {
            NewLine();
        } else {
            mLineFeedInText = false;
        }
        if (level == 0) NewLine();
        Indent(level);
    }
    mOut += "</";
    mOut += name;
    mOut += '>';
}

std::size_t KVTreeXMLWriter::Fragment::Size() const {
    std::size_t size = text.size();
    for (const Insert& insert : inserts) size += insert.fragment->Size();
    return size;
}

namespace {

using Fragment = KVTreeXMLWriter::Fragment;

// Calls `visit` with each piece of the fragment's bytes in order (its own between its inserts'; an
// empty piece never) and the fragment it lies in as shared (`self` for the fragment's own, which
// is null when it is not shared).
template <class Visit>
void VisitPieces(const Fragment& fragment, const std::shared_ptr<const Fragment>* self, const Visit& visit) {
    const std::string_view bytes(fragment.text);
    std::size_t from = 0;
    for (const Fragment::Insert& insert : fragment.inserts) {
        if (insert.at > from) visit(bytes.substr(from, insert.at - from), self);
        VisitPieces(*insert.fragment, &insert.fragment, visit);
        from = insert.at;
    }
    if (bytes.size() > from) visit(bytes.substr(from), self);
}

}  // namespace

void KVTreeXMLWriter::Fragment::AppendTo(std::string& out) const {
    VisitPieces(*this, nullptr, [&out](std::string_view bytes, const auto*) { out.append(bytes); });
}

void KVTreeXMLWriter::Fragment::ForEachPiece(const std::function<void(std::string_view)>& piece) const {
    VisitPieces(*this, nullptr, [&piece](std::string_view bytes, const auto*) { piece(bytes); });
}

void KVTreeXMLWriter::Fragment::ForEachSharedPiece(const std::shared_ptr<const Fragment>& fragment,
                                                   const KVXML::SharedPieceSink& piece) {
    VisitPieces(*fragment, &fragment,
                [&piece](std::string_view bytes, const std::shared_ptr<const Fragment>* keeper) {
                    piece(bytes, *keeper);
                });
}

void KVTreeXMLWriter::TakeEndOf(const Fragment& fragment) {
    mLine += fragment.lines;
    mLineFeedInText = fragment.lineFeedInText;
    mWhiteSpaceInText = fragment.whiteSpaceInText;
}

void KVTreeXMLWriter::Append(const Fragment& fragment) {
    fragment.AppendTo(mOut);
    TakeEndOf(fragment);
}

void KVTreeXMLWriter::AppendShared(const std::shared_ptr<const Fragment>& fragment) {
    if (mPieces) {
        if (!mOut.empty()) (*mPieces)(mOut, nullptr);
        mOut.clear();
        Fragment::ForEachSharedPiece(fragment, *mPieces);
    } else if (mInserts) {
        mInserts->push_back({mOut.size(), fragment});
    } else {
        Append(*fragment);
        return;
    }
    TakeEndOf(*fragment);
}

void KVTreeXMLWriter::FinishFragment(Fragment& fragment) const {
    fragment.lines = mLine;
    fragment.lineFeedInText = mLineFeedInText;
    fragment.whiteSpaceInText = mWhiteSpaceInText;
}

void KVTreeXMLWriter::Restart() {
    mLine = 0;
    mLineFeedInText = false;
    mWhiteSpaceInText = 0;
}

void KVTreeXMLWriter::WriteElement(const KVTreeXMLNode& node, int level) {
    BeginElementLine(level);
    const int startLine = OpenTag(node.name);
    for (const KVTreeXMLNode::Attribute& attribute : node.attributes)
        Attribute(attribute.first, attribute.second);
    if (!node.first) {
        CloseEmptyTag();
        return;
    }
    EndStartTag();
    for (const KVTreeXMLNode* child = node.first; child; child = child->next) {
        WriteNode(*child, level + 1);
        if (mStopped) return;
    }
    CloseTag(node.name, level, startLine);
}

void KVTreeXMLWriter::WriteComment(const KVTreeXMLNode& node, int level) {
    if (CommentStartsLine(node, level)) BeginNodeLine(level);
    mOut += "<!--";
    mOut += node.value;
    mOut += "-->";
}

void KVTreeXMLWriter::WriteInstruction(const KVTreeXMLNode& node, int level) {
    BeginNodeLine(level);
    mOut += "<?";
    mOut += node.name;
    if (!node.value.empty()) {
        mOut += ' ';
        mOut += node.value;
    }
    mOut += "?>";
}

void KVTreeXMLWriter::NewLine() {
    ++mLine;
    mOut += '\n';
}

void KVTreeXMLWriter::Indent(int level) {
    if (mWhiteSpaceInText) {
        const int written = mWhiteSpaceInText / 2;
        mWhiteSpaceInText = 0;
        level = written < level ? level - written : 0;
    }
    mOut.append(static_cast<std::size_t>(level) * 2, ' ');
}

namespace {

// What each byte is written as: null for itself. Texts and attribute values escape apart.
struct EscapeTable {
    const char* text[256] = {};
    const char* attribute[256] = {};
    constexpr EscapeTable() {
        text[static_cast<unsigned char>('&')] = attribute[static_cast<unsigned char>('&')] = "&amp;";
        text[static_cast<unsigned char>('<')] = attribute[static_cast<unsigned char>('<')] = "&lt;";
        text[static_cast<unsigned char>('>')] = "&gt;";
        attribute[static_cast<unsigned char>('"')] = "&quot;";
        text[static_cast<unsigned char>('\r')] = attribute[static_cast<unsigned char>('\r')] = "&#xD;";
        attribute[static_cast<unsigned char>('\n')] = "&#xA;";
        attribute[static_cast<unsigned char>('\t')] = "&#x9;";
    }
};

constexpr EscapeTable kEscapes;

}  // namespace

// The runs between escaped bytes are appended whole.
void KVTreeXMLWriter::Escaped(std::string_view text, bool attribute) {
    if (attribute) {
        Escaped(text, kEscapes.attribute, &KVXMLByteScan::MayHoldAttributeEscape);
    } else {
        Escaped(text, kEscapes.text, &KVXMLByteScan::MayHoldTextEscape);
    }
}

void KVTreeXMLWriter::Escaped(std::string_view text, const char* const* escapes,
                              bool (*mayHold)(std::uint64_t)) {
    const auto escaped = [escapes](unsigned char c) { return escapes[c] != nullptr; };
    const std::size_t size = text.size();
    std::size_t from = 0;
    for (std::size_t i = KVByteScan::FindFlagged(text, 0, escaped, mayHold); i < size;
         i = KVByteScan::FindFlagged(text, from, escaped, mayHold)) {
        mOut.append(text.data() + from, i - from);
        mOut += escapes[static_cast<unsigned char>(text[i])];
        from = i + 1;
    }
    mOut.append(text.data() + from, size - from);
}

namespace {

// What an ASCII unit of a text is written as: null for itself, "" for nothing (a control
// character XML does not allow), else its escape.
struct UnitTable {
    const char* text[128] = {};
    constexpr UnitTable() {
        for (int c = 0; c < 0x20; ++c) text[c] = "";
        text[static_cast<unsigned char>('\t')] = nullptr;
        text[static_cast<unsigned char>('\n')] = nullptr;
        text[static_cast<unsigned char>('\r')] = "&#xD;";
        text[static_cast<unsigned char>('&')] = "&amp;";
        text[static_cast<unsigned char>('<')] = "&lt;";
        text[static_cast<unsigned char>('>')] = "&gt;";
    }
};

constexpr UnitTable kUnits;

#if defined(__SSE2__)

// Eight units at a time: narrowed to bytes with saturation (a unit past ASCII becomes 0xFF or
// 0x00), so that one signed comparison finds both what is past ASCII and the controls.
constexpr std::size_t kBlockUnits = 8;

// How many of the block's leading units are plain ASCII written as they are (all when none needs
// a look); their bytes are stored at `out`, which has room for a whole block.
inline std::size_t PlainLead(const char16_t* units, char* out) {
    const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    const __m128i bytes = _mm_packus_epi16(wide, wide);
    const __m128i notPlain = _mm_or_si128(
        _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('&'))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('<')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    const auto flagged = static_cast<unsigned>(_mm_movemask_epi8(notPlain)) & 0xFFu;
    return flagged ? static_cast<std::size_t>(std::countr_zero(flagged)) : kBlockUnits;
}

#else

// Four units at a time in a word, as KVXMLByteScan tests bytes.
constexpr std::size_t kBlockUnits = 4;
constexpr std::uint64_t kUnitOnes = 0x0001000100010001ull;
constexpr std::uint64_t kUnitHighs = 0x8000800080008000ull;

constexpr std::uint64_t UnitHasLess(std::uint64_t word, std::uint64_t n) {
    return (word - kUnitOnes * n) & ~word & kUnitHighs;
}

constexpr std::uint64_t UnitHas(std::uint64_t word, char16_t c) {
    return UnitHasLess(word ^ (kUnitOnes * c), 1);
}

// False only for four units that are plain ASCII to be written as they are.
inline bool MayNeedLook(std::uint64_t word) {
    if (word & 0xFF80FF80FF80FF80ull) return true;
    return (UnitHasLess(word, 0x20) | UnitHas(word, '&') | UnitHas(word, '<') | UnitHas(word, '>')) != 0;
}

// All four units when they are plain ASCII (their bytes stored at `out`), else none.
inline std::size_t PlainLead(const char16_t* units, char* out) {
    std::uint64_t word;
    std::memcpy(&word, units, sizeof word);
    if (std::endian::native != std::endian::little || MayNeedLook(word)) return 0;
    const std::uint64_t pairs = word | (word >> 8);
    const auto four = static_cast<std::uint32_t>((pairs & 0xFFFF) | ((pairs >> 16) & 0xFFFF0000));
    std::memcpy(out, &four, sizeof four);
    return kBlockUnits;
}

#endif

char* PutUTF8(char* out, char32_t c) {
    if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

// The units from `i` on, past the first that is not plain ASCII; answers where the output ends.
char* PutUnit(std::u16string_view units, std::size_t& i, char* out) {
    const char16_t unit = units[i++];
    if (unit < 0x80) {
        const char* escape = kUnits.text[unit];
        if (!escape) {
            *out++ = static_cast<char>(unit);
            return out;
        }
        while (*escape) *out++ = *escape++;
        return out;
    }
    char32_t c = unit;
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        const bool pair = unit <= 0xDBFF && i < units.size() && units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        c = pair ? 0x10000 + ((c - 0xD800) << 10) + (units[i++] - 0xDC00) : 0xFFFD;
    }
    if (c == 0xFFFE || c == 0xFFFF) return out;
    return PutUTF8(out, c);
}

// The units' bytes from `out` on, which has room for five a unit; answers where they end.
char* PutUnits(std::u16string_view units, char* out) {
    const std::size_t size = units.size();
    std::size_t i = 0;
    // A whole block of units has room for its bytes: each unit before it took at most five.
    while (i + kBlockUnits <= size) {
        const std::size_t plain = PlainLead(units.data() + i, out);
        i += plain;
        out += plain;
        if (plain < kBlockUnits) out = PutUnit(units, i, out);
    }
    while (i < size) out = PutUnit(units, i, out);
    return out;
}

}  // namespace

// Each unit gives at most five bytes (an escape; three for a character of the basic plane, four
// for a pair of two units): room for them is made once, and what was not used is cut off.
void KVTreeXMLWriter::TextUTF16(std::u16string_view units) {
    TextUTF16(std::span<const std::u16string_view>(&units, 1));
}

void KVTreeXMLWriter::TextUTF16(std::span<const std::u16string_view> parts) {
    // A pair of surrogates split between two parts is one character: such units are joined first.
    for (std::size_t p = 0; p + 1 < parts.size(); ++p) {
        if (!parts[p].empty() && parts[p].back() >= 0xD800 && parts[p].back() <= 0xDBFF) {
            std::u16string joined;
            for (const std::u16string_view part : parts) joined += part;
            TextUTF16(joined);
            return;
        }
    }
    NoteTextShape(parts);
    std::size_t size = 0;
    for (const std::u16string_view part : parts) size += part.size();
    const std::size_t at = mOut.size();
    mOut.resize(at + size * 5);
    char* const begin = mOut.data();
    char* out = begin + at;
    for (const std::u16string_view units : parts) out = PutUnits(units, out);
    mOut.resize(static_cast<std::size_t>(out - begin));
}
