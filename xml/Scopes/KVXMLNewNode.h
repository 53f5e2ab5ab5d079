#pragma once
// KVXMLNewNode: a scope that creates the element it enters.

#include "xml/Scopes/KVXMLNodeAccess.h"

// Appends the element as the last child of the cursor's node and makes it current; the scope's
// end returns to the parent.
class KVXMLNewNode : public KVXMLNodeAccess {
public:
    KVXMLNewNode(KVXML& document, const std::string& name);
};
