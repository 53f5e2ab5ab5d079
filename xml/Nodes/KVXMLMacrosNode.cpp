/*
 * Converts the macro list to nested elements and back: a macro encloses its alias, and the alias
 * encloses its activate-in elements. The option flags go through one table that both directions
 * walk, so a row added there is written and read alike. Read changes the caller's vector in place,
 * emptying it before the first macro is added.
 */
#include "xml/Nodes/KVXMLMacrosNode.h"

#include <cstdint>
#include <string>

#include "script/Macros/KVMacroObject.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Scopes/KVXMLNewNode.h"
#include "xml/Scopes/KVXMLReadNode.h"
#include "xml/Values/KVXMLUtils.h"

namespace {

constexpr const char* kElement = KVXMLMacrosNode::kElementName;
constexpr const char* kMacro = "Macro";
constexpr const char* kAlias = "Alias";
constexpr const char* kActivateIn = "ActivateIn";
constexpr const char* kNone = "None";

// The alias option flags in writing order.
struct OptionFlag {
    const char* attribute;
    std::int32_t bit;
};

constexpr OptionFlag kOptionFlags[] = {
    {"SmartReplace", KVMacroObject::kSmartReplace},
    {"Confirm", KVMacroObject::kConfirm},
    {"WordOnly", KVMacroObject::kWordOnly},
    {"MatchCase", KVMacroObject::kMatchCase},
};

std::string OrNone(const std::string& name) {
    return name.empty() ? kNone : name;
}

std::string NoneAsEmpty(const std::string& name) {
    return name == kNone ? std::string() : name;
}

}  // namespace

void KVXMLMacrosNode::Write() {
    const KVXMLNewNode node(mDocument, kElement);
    WriteMacros();
}

void KVXMLMacrosNode::WriteMacros() {
    for (const KVMacroObject& macro : mMacros) WriteMacro(macro);
}

void KVXMLMacrosNode::WriteMacro(const KVMacroObject& macro) {
    KVXMLNewNode node(mDocument, kMacro);
    node.SetAttribute("Name", macro.GetName());
    node.SetAttribute("Shortcut", OrNone(macro.GetShortcutText()));
    node.SetAttribute("Element", OrNone(macro.GetElement()));
    node.SetAttribute("Text", macro.GetText());
    node.SetAttribute("Transition", OrNone(macro.GetTransition()));

    // Opened while the macro element is still current, so it nests inside it. Scope objects end in
    // reverse order, which closes the alias before its macro.
    KVXMLNewNode alias(mDocument, kAlias);
    alias.SetAttribute("Text", macro.GetAliasText());
    for (const OptionFlag& flag : kOptionFlags)
        alias.SetAttribute(flag.attribute, KVXMLUtils::FromBool(macro.HasAliasOption(flag.bit)));
    for (const std::string& element : macro.GetActivateInNames()) {
        KVXMLNewNode activate(mDocument, kActivateIn);
        activate.SetAttribute("Element", element);
    }
}

void KVXMLMacrosNode::Read() {
    KVXMLReadNode node(mDocument, kElement);
    if (!node.Exists()) return;
    mMacros.clear();
    if (!mDocument.MoveToChild(kMacro)) return;
    do {
        mMacros.push_back(ReadMacro());
    } while (mDocument.MoveToNextSiblingNamed(kMacro));
    // Matches the successful MoveToChild above: the siblings share one parent, so one step up
    // returns to the element whatever their number.
    mDocument.MoveToParent();
}

KVMacroObject KVXMLMacrosNode::ReadMacro() {
    KVMacroObject macro;
    macro.SetName(mDocument.GetAttribute("Name"));
    macro.SetShortcutText(mDocument.GetAttribute("Shortcut"));
    macro.SetElement(NoneAsEmpty(mDocument.GetAttribute("Element")));
    macro.SetText(mDocument.GetAttribute("Text"));
    macro.SetTransition(NoneAsEmpty(mDocument.GetAttribute("Transition")));

    // From here the cursor is on the alias, so the "Text" read below is the alias's and not the
    // macro's. The macro's own attributes have to be read before this line.
    KVXMLReadNode alias(mDocument, kAlias);
    if (!alias.Exists()) return macro;
    std::int32_t options = 0;
    for (const OptionFlag& flag : kOptionFlags) {
        // Each row is visited once, so adding sets its bit. Two rows sharing a bit would carry
        // into another flag: 4 + 4 gives 8.
        if (KVXMLUtils::ToBool(mDocument.GetAttribute(flag.attribute), false)) options += flag.bit;
    }
    macro.SetAliasOptions(options);
    macro.SetAliasText(mDocument.GetAttribute("Text"));
    std::vector<std::string> elements;
    if (mDocument.MoveToChild(kActivateIn)) {
        do {
            elements.push_back(mDocument.GetAttribute("Element"));
        } while (mDocument.MoveToNextSiblingNamed(kActivateIn));
        mDocument.MoveToParent();
    }
    // Set also when no child was found; the empty list then stands for every element.
    macro.SetActivateInNames(elements);
    return macro;
}
