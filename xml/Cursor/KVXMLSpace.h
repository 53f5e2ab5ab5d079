#pragma once
// KVXMLSpace: the white space of XML, for readers that look at a document's bytes.

#include <cstddef>
#include <string_view>

namespace KVXMLSpace {

// Whether the byte is white space of XML: a space, a tab, a carriage return or a line feed.
constexpr bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first offset from `at` on that holds no white space; the size of the bytes when none does.
constexpr std::size_t SkipSpaces(std::string_view bytes, std::size_t at) {
    while (at < bytes.size() && IsSpace(static_cast<unsigned char>(bytes[at]))) ++at;
    return at;
}

}  // namespace KVXMLSpace
