/*
 * Enters a named child; MoveToChild's result decides whether the destructor moves up.
 */
#include "xml/Scopes/KVXMLReadNode.h"

#include "xml/Cursor/KVXML.h"

KVXMLReadNode::KVXMLReadNode(KVXML& document, const std::string& name)
    : KVXMLNodeAccess(document, document.MoveToChild(name)) {}
