#pragma once
// KVXMLUnknownElements: the child elements of a newer program that a reader does not know, kept
// as their serialised text and written back by the next save.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class KVXML;

namespace KVXMLUnknownElements {

// Whether the reader of the parent also reads the known elements inside an unknown one (a text's
// codec does): such an unknown element is not kept, or the next open would read them twice.
enum class NestedKnown { kNotRead, kRead };

// With the cursor on a parent: each child element whose name is not among the known ones, as
// serialised by KVXML::CopyCurrentNode, in document order. The cursor ends on the parent.
std::vector<std::string> Collect(KVXML& document, std::initializer_list<std::string_view> known,
                                 NestedKnown nested = NestedKnown::kNotRead);
// Appends each kept element below the cursor's element; a text that does not read is passed over.
void Append(KVXML& document, const std::vector<std::string>& elements);

}  // namespace KVXMLUnknownElements
