#pragma once
// KVXMLMacrosNode: the macros and aliases of a screenplay text, as "Macros".

#include <vector>

class KVMacroObject;
class KVXML;

// One "Macro" per macro in list order, each with its "Alias" and the alias's "ActivateIn"
// elements. Made on the stack for one read or write with the cursor on the root, where it ends.
class KVXMLMacrosNode {
public:
    static constexpr const char* kElementName = "Macros";

    // Neither is owned.
    KVXMLMacrosNode(KVXML& document, std::vector<KVMacroObject>& macros)
        : mDocument(document), mMacros(macros) {}
    KVXMLMacrosNode(const KVXMLMacrosNode&) = delete;
    KVXMLMacrosNode& operator=(const KVXMLMacrosNode&) = delete;
    virtual ~KVXMLMacrosNode() = default;

    // A macro without a shortcut, element or transition has "None" there. An alias that works in
    // every element (an empty activate-in list) has no "ActivateIn", so that it also works in the
    // elements added later.
    void Write();
    // The "Macro" children alone, below the cursor's element.
    void WriteMacros();
    // Without the element the list stays as it is; otherwise it becomes the macros read, also when
    // that leaves none. "None" reads as no shortcut, element or transition.
    void Read();

private:
    void WriteMacro(const KVMacroObject& macro);
    KVMacroObject ReadMacro();

    KVXML& mDocument;
    std::vector<KVMacroObject>& mMacros;
};
