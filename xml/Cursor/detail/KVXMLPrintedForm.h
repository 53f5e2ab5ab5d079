#pragma once
// KVXMLPrintedForm: whether an element's bytes are what the printer prints for their tree.

#include <optional>
#include <string_view>
#include <vector>

namespace KVXMLPrintedForm {

// The child elements of the element (its bytes as a parsed file holds them, KVXML::GetElementBytes)
// when the bytes are exactly what KVTreeXMLWriter prints for the element's tree at `level` (1 or
// more), its children appended as copies (KVXML::AppendCopyOf): each child on a line of its own,
// indented two spaces a level, elements holding elements or one text, attributes and texts
// escaped as the printer escapes them. The children's bytes come without the line break and
// indentation before them. Nothing for any other bytes (another spacing, quoting or escaping, a
// comment, section or instruction, a text beside elements), whose print may differ.
std::optional<std::vector<std::string_view>> ChildrenAsPrinted(std::string_view element, int level);

}  // namespace KVXMLPrintedForm
