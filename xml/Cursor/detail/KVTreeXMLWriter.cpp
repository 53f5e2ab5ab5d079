#include "xml/Cursor/detail/KVTreeXMLWriter.h"

#include <algorithm>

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

}  // namespace

void KVTreeXMLWriter::WriteDocument(const KVTreeXMLNode& document, const Declaration& declaration) {
    mOut += "<?xml version=\"";
    mOut += declaration.version;
    mOut += "\" encoding=\"UTF-8\" standalone=\"";
    mOut += declaration.standalone ? "yes" : "no";
    mOut += "\" ?>";
    for (const KVTreeXMLNode* child = document.first; child; child = child->next) WriteNode(*child, 0);
    NewLine();
}

void KVTreeXMLWriter::WriteNode(const KVTreeXMLNode& node, int level) {
    switch (node.type) {
        case KVXML::kElementNode:
            WriteElement(node, level);
            break;
        case KVXML::kTextNode:
            Text(node.value);
            break;
        case kTreeXMLFragmentNode:
            KV_ASSERT(node.fragment->level == level);
            BeginElementLine(level);
            Append(*node.fragment);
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

void KVTreeXMLWriter::BeginElementLine(int level) {
    if (!mLineFeedInText) {
        if (level == 1) NewLine();
        NewLine();
    } else {
        mLineFeedInText = false;
    }
    Indent(level);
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

void KVTreeXMLWriter::Fragment::AppendTo(std::string& out) const {
    std::size_t from = 0;
    for (const Insert& insert : inserts) {
        out.append(text, from, insert.at - from);
        insert.fragment->AppendTo(out);
        from = insert.at;
    }
    out.append(text, from);
}

void KVTreeXMLWriter::Fragment::ForEachPiece(const std::function<void(std::string_view)>& piece) const {
    const std::string_view bytes(text);
    std::size_t from = 0;
    for (const Insert& insert : inserts) {
        if (insert.at > from) piece(bytes.substr(from, insert.at - from));
        insert.fragment->ForEachPiece(piece);
        from = insert.at;
    }
    if (bytes.size() > from) piece(bytes.substr(from));
}

void KVTreeXMLWriter::Append(const Fragment& fragment) {
    if (mPieces) {
        if (!mOut.empty()) (*mPieces)(mOut);
        mOut.clear();
        fragment.ForEachPiece(*mPieces);
    } else {
        fragment.AppendTo(mOut);
    }
    mLine += fragment.lines;
    mLineFeedInText = fragment.lineFeedInText;
    mWhiteSpaceInText = fragment.whiteSpaceInText;
}

void KVTreeXMLWriter::AppendShared(const std::shared_ptr<const Fragment>& fragment) {
    if (!mInserts) {
        Append(*fragment);
        return;
    }
    mInserts->push_back({mOut.size(), fragment});
    mLine += fragment->lines;
    mLineFeedInText = fragment->lineFeedInText;
    mWhiteSpaceInText = fragment->whiteSpaceInText;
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
    for (const KVTreeXMLNode* child = node.first; child; child = child->next) WriteNode(*child, level + 1);
    CloseTag(node.name, level, startLine);
}

void KVTreeXMLWriter::WriteComment(const KVTreeXMLNode& node, int level) {
    // A comment among texts only stays where it is: white space there may be the reader's.
    if (level == 0 || HasElementSibling(node)) {
        if (level == 1) NewLine();
        NewLine();
        Indent(level);
    }
    mOut += "<!--";
    mOut += node.value;
    mOut += "-->";
}

void KVTreeXMLWriter::WriteInstruction(const KVTreeXMLNode& node, int level) {
    if (level == 1) NewLine();
    NewLine();
    Indent(level);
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
    for (std::size_t i = KVXMLByteScan::FindFlagged(text, 0, escaped, mayHold); i < size;
         i = KVXMLByteScan::FindFlagged(text, from, escaped, mayHold)) {
        mOut.append(text.data() + from, i - from);
        mOut += escapes[static_cast<unsigned char>(text[i])];
        from = i + 1;
    }
    mOut.append(text.data() + from, size - from);
}
