#pragma once
// KVXMLScriptElementHooks: top-level elements of a screenplay written by libraries above the XML layer.

#include <string>

class KVSPDocument;
class KVXML;

// A library whose models the XML layer cannot include (the display boards, tagging) registers the
// writer and reader of its element here at start-up; the document steps of that element call them
// with the tree's cursor on the root, where they must leave it, and they answer whether they
// handled the document. Without a hook, or for a document the hook does not handle (a script
// without the library's objects), the element is kept as it was read and written back unchanged.
// A reader runs after the document's text and user data were read, whether or not the element
// exists. Main thread only.
class KVXMLScriptElementHooks {
public:
    struct Hook {
        bool (*write)(KVXML& document, KVSPDocument& screenplay) = nullptr;
        bool (*read)(KVXML& document, KVSPDocument& screenplay) = nullptr;
    };

    // Registers (or replaces) the hook of the element.
    static void Install(const std::string& element, Hook hook);
    static void Uninstall(const std::string& element);
    // The hook of the element; null when none is installed.
    static const Hook* Find(const std::string& element);
};
