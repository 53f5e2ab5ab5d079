#pragma once
// KVXMLElementForm: the names of an element that a writer appends many times over.

#include <initializer_list>
#include <string>
#include <vector>

// An element's name and its attributes' names in the order they are written, checked once when
// the form is made, so that each element of the form is written without its names looked at
// again (KVXML::AppendPlainElement). Made once by its writer, typically as a static.
class KVXMLElementForm {
public:
    // Throws KVException as KVXML::CreateChild does when a name is not an XML name.
    KVXMLElementForm(std::string name, std::initializer_list<std::string> attributes);

    const std::string& GetName() const { return mName; }
    const std::vector<std::string>& GetAttributes() const { return mAttributes; }

private:
    std::string mName;
    std::vector<std::string> mAttributes;
};
