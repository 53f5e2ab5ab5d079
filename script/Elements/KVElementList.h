#pragma once
// KVElementList: the element definitions of one document.

#include <array>
#include <string>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElement.h"

// The elements in the order the document lists them (the order of the elements menu and dialog),
// with the index of the first element of each of the seven common kinds cached on first request.
// A changed element set is built as a new list and assigned over the old one, which brings the new
// list's cached indices along. Lookups scan in list order, the first match wins; they answer a
// pointer into the vector (valid until the vector changes) or null, an index or -1.
class KVElementList {
public:
    KVElementList();
    explicit KVElementList(std::vector<KVElement> elements);

    const std::vector<KVElement>& GetElements() const { return mElements; }
    // For building a list in place before it is used; lookups made before stay cached.
    std::vector<KVElement>& GetElements() { return mElements; }

    // The element whose style sheet has the same paragraph style (absolute ids equal).
    const KVElement* FindByStyleSheetID(const KVStyleSheetID& styleSheet) const;
    // Byte-for-byte matches of the name, the display name and the shortcut.
    const KVElement* FindByName(const std::string& name) const;
    const KVElement* FindByDisplayName(const std::string& displayName) const;
    const KVElement* FindByShortcut(const std::string& shortcut) const;
    const KVElement* FindByType(KVElementTypeID type) const;

    int IndexOfType(KVElementTypeID type) const;
    // The position of that very element (identity, not equality); -1 for any other.
    int IndexOf(const KVElement& element) const;

    // The first element of each common kind. A list without one (a damaged file, a foreign
    // element set) answers its first element instead, and an empty list the null element.
    const KVElement& GetGeneralElement() const;
    const KVElement& GetSceneHeadingElement() const;
    const KVElement& GetActionElement() const;
    const KVElement& GetCharacterElement() const;
    const KVElement& GetParentheticalElement() const;
    const KVElement& GetDialogueElement() const;
    const KVElement& GetTransitionElement() const;
    // The element used when none matches: the Action element.
    const KVElement& GetDefaultElement() const { return GetActionElement(); }

private:
    // The seven common kinds in the order of the cached indices.
    enum CommonKind { kGeneral, kSceneHeading, kAction, kCharacter, kParenthetical, kDialogue, kTransition };
    static constexpr int kCommonKindCount = 7;

    template <class Matches>
    const KVElement* FindFirst(Matches&& matches) const;
    const KVElement& GetCommonElement(CommonKind kind) const;
    const KVElement& Fallback() const;

    std::vector<KVElement> mElements;
    // -1: not looked up yet, or no element of that kind.
    mutable std::array<int, kCommonKindCount> mIndices;
};
