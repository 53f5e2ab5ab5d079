#pragma once
// Helpers of the feature node tests: a written element in a compact form and documents holding
// one element under the root.

#include <memory>
#include <string>

class KVXML;

namespace xmlnodetest {

// The document's elements as the serialiser writes them, without the XML declaration and without
// the blanks between tags, so a written element compares with a one-line golden text.
std::string Compact(KVXML& document);
// A document "<Korvel>" + `inner` + "</Korvel>" with the cursor on the root.
std::unique_ptr<KVXML> UnderRoot(const std::string& inner);
// A new document with the root "Korvel" and the cursor on it.
std::unique_ptr<KVXML> EmptyRoot();
// Whether the cursor stands on the root element.
bool OnRoot(const KVXML& document);

}  // namespace xmlnodetest
