#pragma once
// KVXMLReadNode: a scope that enters an existing child element, if there is one.

#include "xml/Scopes/KVXMLNodeAccess.h"

// Moves to the first child with the name; when there is none the cursor stays and Exists is
// false, and the scope's end does not move it.
class KVXMLReadNode : public KVXMLNodeAccess {
public:
    KVXMLReadNode(KVXML& document, const std::string& name);
};
