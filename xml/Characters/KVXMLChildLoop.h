#pragma once
// KVXMLChildLoop: runs a step on each child element of one name.

#include <string>

#include "xml/Cursor/KVXML.h"

namespace KVXMLChildLoop {

// With the cursor on the parent: the step runs with the cursor on each child of the name in
// document order (it must leave the cursor there); the cursor ends on the parent.
template <typename Step>
void ForEach(KVXML& document, const std::string& name, Step step) {
    if (!document.MoveToChild(name)) return;
    do {
        step();
    } while (document.MoveToNextSiblingNamed(name));
    document.MoveToParent();
}

}  // namespace KVXMLChildLoop
