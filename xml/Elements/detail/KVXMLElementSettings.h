#pragma once
// KVXMLElementSettings: what the element settings writer and reader share: the names of
// "ElementSettings" and its parts, the space-before conversion and the behaviour attributes.

#include <array>
#include <optional>
#include <string>

class KVElement;
class KVElementList;

namespace KVXMLElementSettings {

inline constexpr const char* kElementSettings = "ElementSettings";
inline constexpr const char* kType = "Type";
inline constexpr const char* kParagraphSpec = "ParagraphSpec";
inline constexpr const char* kBehavior = "Behavior";

// An element keeps its space before in lines; the file holds points: lines times the element's
// point size (kept within the int range).
int SpaceBeforeInPoints(int lines, int pointSize);
// Points read back into lines, rounded half up; none for a point size that is not positive, which
// cannot be divided by.
std::optional<int> SpaceBeforeInLines(int points, int pointSize);

// The element of the list that a name read from a file stands for: the element of that name, else
// (a file that names elements as the interface shows them) the first whose display name it is.
const KVElement* FindNamed(const KVElementList& list, const std::string& name);

// One attribute of "Behavior": the text written for an element of the list, and how a non-empty
// text read from a file is taken into an element that is going into the list.
struct BehaviorField {
    const char* attribute;
    std::string (*write)(const KVElement& element, const KVElementList& list);
    void (*read)(KVElement& element, const KVElementList& list, const std::string& text);
};

// "PaginateAs", "Shortcut" and "ReturnKey", in writing order; all three are always written.
const std::array<BehaviorField, 3>& BehaviorFields();

}  // namespace KVXMLElementSettings
