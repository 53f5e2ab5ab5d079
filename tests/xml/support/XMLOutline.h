#pragma once
// The element tree of an XML text as an independent parser reads it, for comparing a written file
// with the structure it must have: element names, attributes in the file's order, and text.

#include <string>
#include <utility>
#include <vector>

namespace xmltest {

// One element: its name, its attributes as the file gives them, the text of its own text nodes
// with the blanks around it trimmed, and its child elements in order.
struct XMLOutline {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XMLOutline> children;

    // The first child element of the name, or null.
    const XMLOutline* Child(const std::string& childName) const;
    // The element at the path of child names joined by "/" ("" is this one), or null.
    const XMLOutline* Find(const std::string& path) const;
    // The names of the child elements, in order.
    std::vector<std::string> ChildNames() const;
    // One line per element, indented by two blanks a level: the name, each attribute as
    // name="value", and the text in quotes when there is any.
    std::string Dump() const;
    // The same with the attributes' names only, for elements whose values vary.
    std::string DumpNames() const;
    // The element's own line of Dump, without the line break and the children.
    std::string Line() const;
};

// The root element of the text, parsed by Xerces-C without the project's cursor; an empty outline
// (and a failed test) when the text does not parse.
XMLOutline ParseOutline(const std::string& xml);

}  // namespace xmltest
