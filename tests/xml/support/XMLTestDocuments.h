#pragma once
// Helpers of the XML tests: documents from text and their serialised form.

#include <memory>
#include <string>

class KVXML;

namespace xmltest {

// A document parsed from `text`; fails the test (and answers an empty document) when it does not
// parse.
std::unique_ptr<KVXML> Parse(const std::string& text);
// A new document with a root element of the name.
std::unique_ptr<KVXML> Create(const std::string& rootName);
// The document as KVXML::Save writes it.
std::string Serialise(KVXML& document);
// Whether the text, written to a file, passes `xmllint --noout`.
bool PassesXmllint(const std::string& xml);
// The names of the nodes from the cursor on, stepping with MoveToNextNode.
std::string WalkNames(KVXML& document);
// The bytes of a hand-made element fragment of data/features (as a file holds the element);
// fails the test when the fragment is missing or empty.
std::string FeatureFragment(const std::string& name);
// The root's children of a screenplay file holding every feature element, made of the fragments
// of data/features: "content-*.xml" hold paragraphs put inside "Content" (the pictures' last),
// every other fragment holds top-level elements, placed in the write order of the top-level
// children. Empty when the fragments are missing.
std::string EveryFeatureChildren();

}  // namespace xmltest
