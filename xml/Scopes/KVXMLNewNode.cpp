/*
 * Creates a child element, then marks the scope entered once creation succeeded.
 */
#include "xml/Scopes/KVXMLNewNode.h"

#include "xml/Cursor/KVXML.h"

KVXMLNewNode::KVXMLNewNode(KVXML& document, const std::string& name) : KVXMLNodeAccess(document, false) {
    document.CreateChild(name);
    MarkEntered();
}
