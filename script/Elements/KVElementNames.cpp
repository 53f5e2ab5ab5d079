/*
 * Keeps the standard names, their type codes and their localized texts in one table, which the
 * functions below search by name or by type. A miss is an ordinary result and becomes the
 * user-defined kind, an empty view, the given name or no value, depending on the question.
 */
#include "script/Elements/KVElementNames.h"

#include <array>

#include "Common/Strings/KVStringIDs.h"

namespace KVElementNames {

namespace {

struct StandardElement {
    KVElementTypeID type;
    std::string_view name;
    const KVStringID* displayName;  // null: the standard name is shown as it stands
    const KVStringID* styleName;    // null: the name in upper case is the style name
};

using namespace KVStrings::Korvel;

// In the order names are resolved; the first seven are the common elements.
const std::array<StandardElement, 12>& StandardElements() {
    // Built on the first call and kept until the program ends, so the row pointers handed out by
    // the two searches stay valid. The rows hold addresses of string ids, and the text itself is
    // fetched when asked for.
    static const std::array<StandardElement, 12> elements{{
        {KVElementTypes::kGeneral, kGeneral, &kElementGeneralName, nullptr},
        {KVElementTypes::kSceneHeading, kSceneHeading, &kElementSceneHeadingName, &kSceneHeadingStyleName},
        {KVElementTypes::kAction, kAction, &kElementActionName, &kActionStyleName},
        {KVElementTypes::kCharacter, kCharacter, &kElementCharacterName, &kCharacterStyleName},
        {KVElementTypes::kParenthetical, kParenthetical, &kElementParentheticalName,
         &kParentheticalStyleName},
        {KVElementTypes::kDialogue, kDialogue, &kElementDialogueName, &kDialogueStyleName},
        {KVElementTypes::kTransition, kTransition, &kElementTransitionName, &kTransitionStyleName},
        {KVElementTypes::kCastList, kCastList, nullptr, nullptr},
        {KVElementTypes::kAct, kAct, nullptr, nullptr},
        {KVElementTypes::kShot, kShot, nullptr, nullptr},
        {KVElementTypes::kNewAct, kNewAct, nullptr, nullptr},
        {KVElementTypes::kEndOfAct, kEndOfAct, nullptr, nullptr},
    }};
    return elements;
}

const StandardElement* FindByName(std::string_view name) {
    for (const StandardElement& element : StandardElements())
        if (element.name == name) return &element;
    return nullptr;
}

const StandardElement* FindByType(KVElementTypeID type) {
    for (const StandardElement& element : StandardElements())
        if (element.type == type) return &element;
    return nullptr;
}

}  // namespace

KVElementTypeID TypeOfName(std::string_view name) {
    const StandardElement* element = FindByName(name);
    return element ? element->type : KVElementTypes::kUserDefined;
}

// The view refers to a constant in the header, so it may be kept without a copy.
std::string_view StandardName(KVElementTypeID type) {
    const StandardElement* element = FindByType(type);
    return element ? element->name : std::string_view();
}

std::string DisplayName(const std::string& name) {
    const StandardElement* element = FindByName(name);
    // Falls back to the name in two cases: no row matches, or the row has no display text. "Shot"
    // has a row with a null text and comes back as "Shot".
    return element && element->displayName ? element->displayName->GetString() : name;
}

std::optional<std::string> LocalizedStyleName(KVElementTypeID type) {
    const StandardElement* element = FindByType(type);
    // General has a row but no style text, so it gives no value, just as an unknown type does.
    if (!element || !element->styleName) return std::nullopt;
    return element->styleName->GetString();
}

}  // namespace KVElementNames
