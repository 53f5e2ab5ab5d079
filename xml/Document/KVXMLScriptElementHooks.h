#pragma once
// KVXMLScriptElementHooks: top-level elements of a screenplay written by libraries above the XML layer.

#include <string>

class KVScript;
class KVXML;

// A library whose models the XML layer cannot include (the display boards) registers the writer
// and reader of its element here at start-up; the document steps of that element call them with
// the tree's cursor on the root, where they must leave it. Without a hook, or for a script that
// has none of the library's objects, the element is kept as it was read. Main thread only.
class KVXMLScriptElementHooks {
public:
    struct Hook {
        void (*write)(KVXML& document, KVScript& script) = nullptr;
        void (*read)(KVXML& document, KVScript& script) = nullptr;
    };

    // Registers (or replaces) the hook of the element.
    static void Install(const std::string& element, Hook hook);
    static void Uninstall(const std::string& element);
    // The hook of the element; null when none is installed.
    static const Hook* Find(const std::string& element);
};
