/*
 * Answers questions about an ordered vector of elements by scanning it from the front, so where
 * several elements match, the earliest is found. The lookups by style, name, display name and
 * shortcut share one template scan and differ in their predicate; the lookup by type goes through
 * an index instead. The getters for the common kinds funnel into one function that keeps indices
 * in a mutable array, so even a const list writes to itself when asked.
 */
#include "script/Elements/KVElementList.h"

#include <utility>

namespace {

// The type codes of the common kinds, in the order of the cached indices.
constexpr KVElementTypeID kCommonTypes[] = {
    KVElementTypes::kGeneral,    KVElementTypes::kSceneHeading,  KVElementTypes::kAction,
    KVElementTypes::kCharacter,  KVElementTypes::kParenthetical, KVElementTypes::kDialogue,
    KVElementTypes::kTransition,
};

}  // namespace

KVElementList::KVElementList() {
    mIndices.fill(-1);
}

// The indices start at -1 here too: zero would be taken as a found element at the front.
KVElementList::KVElementList(std::vector<KVElement> elements) : mElements(std::move(elements)) {
    mIndices.fill(-1);
}

// The predicate is a template parameter, so each lambda is called directly. The answer points into
// the vector and copies no element.
template <class Matches>
const KVElement* KVElementList::FindFirst(Matches&& matches) const {
    for (const KVElement& element : mElements)
        if (matches(element)) return &element;
    return nullptr;
}

const KVElement* KVElementList::FindByStyleSheetID(const KVStyleSheetID& styleSheet) const {
    return FindFirst([&](const KVElement& element) {
        return element.GetParagraphSpec().GetStyleSheetID().HasSameParagraphStyle(styleSheet);
    });
}

const KVElement* KVElementList::FindByName(const std::string& name) const {
    return FindFirst([&](const KVElement& element) { return element.GetName() == name; });
}

const KVElement* KVElementList::FindByDisplayName(const std::string& displayName) const {
    return FindFirst([&](const KVElement& element) { return element.GetDisplayName() == displayName; });
}

const KVElement* KVElementList::FindByShortcut(const std::string& shortcut) const {
    return FindFirst([&](const KVElement& element) { return element.GetShortcut() == shortcut; });
}

const KVElement* KVElementList::FindByType(KVElementTypeID type) const {
    const int index = IndexOfType(type);
    return index < 0 ? nullptr : &mElements[index];
}

int KVElementList::IndexOfType(KVElementTypeID type) const {
    for (std::size_t i = 0; i < mElements.size(); ++i)
        if (mElements[i].GetTypeID() == type) return static_cast<int>(i);
    return -1;
}

// Compares addresses, so an equal copy held elsewhere gives -1.
int KVElementList::IndexOf(const KVElement& element) const {
    for (std::size_t i = 0; i < mElements.size(); ++i)
        if (&mElements[i] == &element) return static_cast<int>(i);
    return -1;
}

// The kind indexes both the type table and the cache, so the enum and the table must keep the same
// order: kAction is 2 in both.
const KVElement& KVElementList::GetCommonElement(CommonKind kind) const {
    int& index = mIndices[kind];
    // A miss stores -1 again, so a kind the list lacks is searched for on each request, and an
    // element of that kind added later is still found.
    if (index < 0) index = IndexOfType(kCommonTypes[kind]);
    // A cached index outlives an edit made through GetElements only while it still points into it.
    if (index < 0 || index >= static_cast<int>(mElements.size())) return Fallback();
    return mElements[index];
}

const KVElement& KVElementList::Fallback() const {
    return mElements.empty() ? KVElement::GetNullElement() : mElements.front();
}

const KVElement& KVElementList::GetGeneralElement() const {
    return GetCommonElement(kGeneral);
}
const KVElement& KVElementList::GetSceneHeadingElement() const {
    return GetCommonElement(kSceneHeading);
}
const KVElement& KVElementList::GetActionElement() const {
    return GetCommonElement(kAction);
}
const KVElement& KVElementList::GetCharacterElement() const {
    return GetCommonElement(kCharacter);
}
const KVElement& KVElementList::GetParentheticalElement() const {
    return GetCommonElement(kParenthetical);
}
const KVElement& KVElementList::GetDialogueElement() const {
    return GetCommonElement(kDialogue);
}
const KVElement& KVElementList::GetTransitionElement() const {
    return GetCommonElement(kTransition);
}
