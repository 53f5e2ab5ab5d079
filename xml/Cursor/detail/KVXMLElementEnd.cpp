#include "xml/Cursor/detail/KVXMLElementEnd.h"

namespace {

using KVTreeXMLFastReader::Node;
using KVTreeXMLFastReader::Parsed;

constexpr std::size_t kNone = std::string_view::npos;

// Past the first `close` at or after `from`; npos when there is none.
std::size_t SkipPast(std::string_view bytes, std::size_t from, std::string_view close) {
    if (from == kNone) return kNone;
    const std::size_t at = bytes.find(close, from);
    return at == kNone ? kNone : at + close.size();
}

// Past the start tag whose "<" stands at `at`, its quoted values passed whole; `empty` tells an
// empty-element tag. npos when the bytes end first.
std::size_t SkipStartTag(std::string_view bytes, std::size_t at, bool& empty) {
    for (std::size_t i = at + 1; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"' || c == '\'') {
            i = bytes.find(c, i + 1);
            if (i == kNone) return kNone;
        } else if (c == '>') {
            empty = bytes[i - 1] == '/';
            return i + 1;
        }
    }
    return kNone;
}

std::string_view BytesOf(const Parsed& parsed) {
    return {reinterpret_cast<const char*>(parsed.data), parsed.length};
}

const Node& At(const Parsed& parsed, std::int32_t index) {
    return parsed.nodes[static_cast<std::size_t>(index)];
}

// Past the element of the table that has no children: its start tag read from its last
// attribute's name on (a value holds no unescaped quote of its own kind), then its end tag.
std::size_t ChildlessEnd(const Parsed& parsed, const Node& element) {
    const std::string_view bytes = BytesOf(parsed);
    std::size_t at = element.at + element.nameLength;
    if (element.AttributeCount() > 0) {
        const KVTreeXMLFastReader::Attribute& last = parsed.attributes[static_cast<std::size_t>(
            element.FirstAttribute() + element.AttributeCount() - 1)];
        const std::size_t quote = bytes.find_first_of("\"'", bytes.find('=', last.nameAt + last.nameLength));
        if (quote == kNone) return kNone;
        at = bytes.find(bytes[quote], quote + 1);
        if (at == kNone) return kNone;
    }
    const std::size_t close = SkipPast(bytes, at, ">");
    if (close == kNone || bytes[close - 2] == '/') return close;
    return SkipPast(bytes, close, ">");
}

// Past the node of the table, itself without children; npos when its place is not in the bytes.
std::size_t NodeEnd(const Parsed& parsed, const Node& node) {
    const std::string_view bytes = BytesOf(parsed);
    switch (node.type) {
        case KVXML::kElementNode:
            return ChildlessEnd(parsed, node);
        case KVXML::kTextNode:
            return node.at < parsed.length ? node.at + node.extent : kNone;
        case KVXML::kCDATASectionNode:
        case KVXML::kCommentNode:
            return node.at < parsed.length ? node.at + node.extent + 3 : kNone;
        case kTreeXMLProcessingInstructionNode:
            return SkipPast(bytes, node.extent, "?>");
        default:
            return kNone;
    }
}

}  // namespace

std::size_t KVXMLElementEnd::Find(std::string_view bytes, std::size_t start) {
    if (start + 1 >= bytes.size() || bytes[start] != '<') return kNone;
    if (const char next = bytes[start + 1]; next == '/' || next == '!' || next == '?') return kNone;
    std::size_t depth = 0;
    for (std::size_t at = start; at < bytes.size(); at = bytes.find('<', at)) {
        const std::string_view rest = bytes.substr(at);
        if (rest.starts_with("</")) {
            at = SkipPast(bytes, at + 2, ">");
            if (at == kNone || --depth == 0) return at;
        } else if (rest.starts_with("<!--")) {
            at = SkipPast(bytes, at + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            at = SkipPast(bytes, at + 9, "]]>");
        } else if (rest.starts_with("<?")) {
            at = SkipPast(bytes, at + 2, "?>");
        } else {
            bool empty = false;
            at = SkipStartTag(bytes, at, empty);
            if (at == kNone) return kNone;
            if (!empty) {
                ++depth;
            } else if (depth == 0) {
                return at;
            }
        }
        if (at == kNone) return kNone;
    }
    return kNone;
}

std::size_t KVXMLElementEnd::Find(const Parsed& parsed, std::int32_t element) {
    const Node& node = At(parsed, element);
    if (!node.IsElement() || node.at == 0 || node.at > parsed.length) return kNone;
    // The node after the element's in document order, and so the last node below it.
    std::int32_t after = -1;
    for (std::int32_t at = element; at >= 0 && after < 0; at = At(parsed, at).parent)
        after = At(parsed, at).next;
    if (after < 0) after = static_cast<std::int32_t>(parsed.nodes.size());
    const std::int32_t last = after - 1;
    if (last == element) return ChildlessEnd(parsed, node);
    std::size_t end = NodeEnd(parsed, At(parsed, last));
    if (end == kNone) return Find(BytesOf(parsed), node.at - 1);
    // Nothing stands between the last node and the end tags of the elements it is below.
    for (std::int32_t open = At(parsed, last).parent; end != kNone; open = At(parsed, open).parent) {
        end = SkipPast(BytesOf(parsed), end, ">");
        if (open == element) break;
    }
    return end;
}
