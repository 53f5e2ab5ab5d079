#pragma once
// KVXMLKeptSettings: the bytes a save wrote for a screenplay's element definitions and its
// macros, kept for the next save while they read as they did.

#include <memory>
#include <vector>

#include "script/Elements/KVElement.h"
#include "script/Macros/KVMacroObject.h"

class KVElementList;
class KVXML;
class KVXMLKeptChildren;

// Both are written from their own values alone (each element's every field and the list's names;
// each macro's every field), which are copied beside the bytes: a save whose values compare equal
// appends the bytes the last one printed, otherwise writes afresh and keeps what it printed. The
// saved bytes are those a fresh write gives. A document that keeps nothing (one not printed as a
// tree) is written as the node writers write it.
class KVXMLKeptSettings {
public:
    KVXMLKeptSettings();
    ~KVXMLKeptSettings();
    KVXMLKeptSettings(const KVXMLKeptSettings&) = delete;
    KVXMLKeptSettings& operator=(const KVXMLKeptSettings&) = delete;

    // Whether two element lists write the same bytes, as a paragraph's or a definition's bytes
    // take an element: every field, the name exactly as it is spelt.
    static bool SameElements(const std::vector<KVElement>& kept, const std::vector<KVElement>& now);

    // One "ElementSettings" per element below the document's current element (KVXMLElementNodeWriter).
    void WriteElements(KVXML& document, const KVElementList& elements);
    // "Macros" below the document's current element (KVXMLMacrosNode).
    void WriteMacros(KVXML& document, std::vector<KVMacroObject>& macros);

    // Whether the last write of each appended the kept bytes.
    bool WereElementsAppended() const { return mElementsAppended; }
    bool WereMacrosAppended() const { return mMacrosAppended; }

private:
    std::vector<KVElement> mElements;
    std::vector<std::unique_ptr<KVXMLKeptChildren>> mElementBytes;  // one per element
    std::vector<KVMacroObject> mMacros;
    std::unique_ptr<KVXMLKeptChildren> mMacroBytes;
    bool mElementsAppended = false;
    bool mMacrosAppended = false;
};
