/*
 * Writes element definitions and macros either by appending the bytes of the last save or by
 * printing them afresh. The choice rests on comparing the current values with the copies stored
 * beside those bytes. Values and bytes are therefore replaced or cleared together, since a
 * mismatch would let a later save append stale output.
 */
#include "xml/Document/KVXMLKeptSettings.h"

#include "script/Elements/KVElementList.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Elements/KVXMLElementNodeWriter.h"
#include "xml/Elements/detail/KVXMLElementSettings.h"
#include "xml/Nodes/KVXMLMacrosNode.h"

namespace {

// Every field a macro's bytes are written from.
bool SameMacros(const std::vector<KVMacroObject>& kept, const std::vector<KVMacroObject>& now) {
    // Order counts: the same macros in another sequence compare as different and are written
    // again.
    if (kept.size() != now.size()) return false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const KVMacroObject& a = kept[i];
        const KVMacroObject& b = now[i];
        if (a.GetName() != b.GetName() || a.GetText() != b.GetText() || a.GetElement() != b.GetElement() ||
            a.GetTransition() != b.GetTransition() || a.GetAliasOptions() != b.GetAliasOptions() ||
            a.GetShortcut() != b.GetShortcut() || a.GetAliasText() != b.GetAliasText() ||
            a.GetActivateIn() != b.GetActivateIn())
            return false;
    }
    return true;
}

}  // namespace

KVXMLKeptSettings::KVXMLKeptSettings() = default;

KVXMLKeptSettings::~KVXMLKeptSettings() = default;

bool KVXMLKeptSettings::SameElements(const std::vector<KVElement>& kept, const std::vector<KVElement>& now) {
    if (kept.size() != now.size()) return false;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const KVElement& a = kept[i];
        const KVElement& b = now[i];
        // Name, font and paragraph specs are compared besides operator==, so a difference in any
        // of them forces a fresh write.
        if (!(a == b) || a.GetName() != b.GetName() || !(a.GetFontSpec() == b.GetFontSpec()) ||
            !(a.GetParagraphSpec() == b.GetParagraphSpec()))
            return false;
    }
    return true;
}

void KVXMLKeptSettings::WriteElements(KVXML& document, const KVElementList& elements) {
    const std::vector<KVElement>& now = elements.GetElements();
    // Cleared first, so the flag is true only if this call appends kept bytes.
    mElementsAppended = false;
    // Every element is kept or none: appending one kept element tells that the rest append too.
    if (!now.empty() && mElementBytes.size() == now.size() && SameElements(mElements, now) &&
        document.AppendKeptChild(*mElementBytes.front())) {
        // Starts at 1 because the condition above has already appended element 0; with three
        // elements this adds the second and third.
        for (std::size_t i = 1; i < mElementBytes.size(); ++i) document.AppendKeptChild(*mElementBytes[i]);
        mElementsAppended = true;
        return;
    }
    // The old state goes before the fresh write, so if nothing can be kept the next save finds no
    // bytes and prints again.
    mElementBytes.clear();
    mElements.clear();
    std::vector<std::unique_ptr<KVXMLKeptChildren>> bytes;
    bytes.reserve(now.size());
    bool keeps = true;
    for (const KVElement& element : now) {
        std::unique_ptr<KVXMLKeptChildren> kept = document.WriteStreamedChildKeeping(
            KVXMLElementSettings::kElementSettings, [&elements, &element](KVXML& into) {
                KVXMLElementNodeWriter(elements, into).WriteContents(element);
            });
        // One null result ends the keeping for the whole list, yet the loop goes on because each
        // call also writes its element.
        keeps = keeps && kept != nullptr;
        if (keeps) bytes.push_back(std::move(kept));
    }
    // Leaves both lists empty, which fails the size test of the next save for any non-empty list.
    if (!keeps) return;
    mElementBytes = std::move(bytes);
    mElements = now;
}

void KVXMLKeptSettings::WriteMacros(KVXML& document, std::vector<KVMacroObject>& macros) {
    mMacrosAppended = false;
    // The append comes last in the condition, so it is tried only for bytes whose values still
    // match.
    if (mMacroBytes && SameMacros(mMacros, macros) && document.AppendKeptChild(*mMacroBytes)) {
        mMacrosAppended = true;
        return;
    }
    mMacroBytes = document.WriteStreamedChildKeeping(KVXMLMacrosNode::kElementName, [&macros](KVXML& into) {
        KVXMLMacrosNode(into, macros).WriteMacros();
    });
    if (mMacroBytes) {
        // Copied only when bytes exist, so the stored values describe exactly what was printed.
        mMacros = macros;
    } else {
        mMacros.clear();
    }
}
