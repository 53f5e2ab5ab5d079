#pragma once
// KVElementUtils: the default element set and the test for the common standard names.

#include <string>
#include <vector>

#include "script/Elements/KVElement.h"

class KVScript;

// Which keys the default elements take as shortcuts: the digits "0" to "9" and ":" (the
// application's default), or the function keys.
enum class KVShortcutKeys { kDigits, kFunctionKeys };

namespace KVElementUtils {

// Appends the eleven default elements (General, Scene Heading, Action, Character, Parenthetical,
// Dialogue, Transition, Shot, Cast List, New Act, End of Act) in that order. The vector is not
// cleared and every style sheet is left at the paragraph spec's default: the script has its text
// define an engine style for each element afterwards.
void AddDefaultElements(std::vector<KVElement>& elements, KVShortcutKeys keys);

// True when the text equals one of the seven common standard names ignoring case (the act, shot
// and cast-list names are not among them).
bool IsStandardElementName(const std::string& text);

// Retypes every paragraph of the source element into the target, which is applied by its type
// (the list's first element of that type, with fix-ups and restyling). When that element would
// leave a paragraph with the source element (two user-defined elements share their type), the
// target itself is applied, and a paragraph that still keeps the source is passed over, so the
// walk always ends. Nothing happens for equal names or a name the script's list lacks.
void ConvertElementParagraphs(const std::string& sourceName, const std::string& targetName, KVScript& script);

}  // namespace KVElementUtils
