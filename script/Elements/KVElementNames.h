#pragma once
// KVElementNames: the standard element names, which decide an element's kind, and the texts shown
// for them.

#include <optional>
#include <string>
#include <string_view>

#include "script/Elements/KVElementTypeID.h"

namespace KVElementNames {

inline constexpr std::string_view kGeneral = "General";
inline constexpr std::string_view kSceneHeading = "Scene Heading";
inline constexpr std::string_view kAction = "Action";
inline constexpr std::string_view kCharacter = "Character";
inline constexpr std::string_view kParenthetical = "Parenthetical";
inline constexpr std::string_view kDialogue = "Dialogue";
inline constexpr std::string_view kTransition = "Transition";
inline constexpr std::string_view kShot = "Shot";
inline constexpr std::string_view kAct = "Act";
inline constexpr std::string_view kCastList = "Cast List";
inline constexpr std::string_view kNewAct = "New Act";
inline constexpr std::string_view kEndOfAct = "End of Act";
// Names the document and file-format code use; an element named "Invalid" is User Defined.
inline constexpr std::string_view kScene = "Scene";
inline constexpr std::string_view kInvalid = "Invalid";

// The kind whose standard name equals `name` byte for byte (case matters); kUserDefined for any
// other name, the empty one included.
KVElementTypeID TypeOfName(std::string_view name);

// The standard name of a kind; empty for the invalid and user-defined kinds and unknown codes.
std::string_view StandardName(KVElementTypeID type);

// What the user sees for an element of this name: the localized text of General, Scene Heading,
// Action, Character, Parenthetical, Dialogue and Transition, the name itself for any other.
std::string DisplayName(const std::string& name);

// The localized rich-text style name of Scene Heading, Action, Character, Parenthetical, Dialogue
// and Transition; none for other kinds.
std::optional<std::string> LocalizedStyleName(KVElementTypeID type);

}  // namespace KVElementNames
