/*
 * Checks the element's name and every attribute name after storing them; the first bad one throws,
 * leaving no form behind.
 */
#include "xml/Cursor/KVXMLElementForm.h"

#include <utility>

#include "xml/Cursor/detail/KVTreeXMLNode.h"

KVXMLElementForm::KVXMLElementForm(std::string name, std::initializer_list<std::string> attributes)
    : mName(std::move(name)), mAttributes(attributes) {
    CheckTreeXMLName(mName);
    for (const std::string& attribute : mAttributes) CheckTreeXMLName(attribute);
}
