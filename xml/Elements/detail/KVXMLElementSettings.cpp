#include "xml/Elements/detail/KVXMLElementSettings.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"

namespace KVXMLElementSettings {

namespace {

// The name of the element the text stands for; the text itself when the list has none (an
// element defined further on in the file, or one the script lacks).
std::string ElementNameOf(const KVElementList& list, const std::string& text) {
    const KVElement* named = FindNamed(list, text);
    return named ? named->GetName() : text;
}

// The name of the first element of the kind whose pagination rules the element follows; empty
// when the list has none. Names, not display names, so that the kind resolves again on reading.
std::string WritePaginateAs(const KVElement& element, const KVElementList& list) {
    const KVElement* target = list.FindByType(element.GetPaginateAsTypeID());
    return target ? target->GetName() : std::string();
}

void ReadPaginateAs(KVElement& element, const KVElementList& list, const std::string& text) {
    element.SetPaginateAs(ElementNameOf(list, text));
}

std::string WriteShortcut(const KVElement& element, const KVElementList&) {
    return element.GetShortcut();
}

// A shortcut that an element of the list already has is dropped: one key, one element.
void ReadShortcut(KVElement& element, const KVElementList& list, const std::string& text) {
    if (!list.FindByShortcut(text)) element.SetShortcut(text);
}

std::string WriteReturnKey(const KVElement& element, const KVElementList&) {
    return element.GetReturnKey();
}

void ReadReturnKey(KVElement& element, const KVElementList& list, const std::string& text) {
    element.SetReturnKey(ElementNameOf(list, text));
}

}  // namespace

int SpaceBeforeInPoints(int lines, int pointSize) {
    const std::int64_t points = static_cast<std::int64_t>(lines) * pointSize;
    return static_cast<int>(std::clamp<std::int64_t>(points, INT_MIN, INT_MAX));
}

std::optional<int> SpaceBeforeInLines(int points, int pointSize) {
    if (pointSize <= 0) return std::nullopt;
    // floor(points / size + 0.5) in integers; the reader takes only points of 0 or more.
    const std::int64_t twice = 2 * static_cast<std::int64_t>(points) + pointSize;
    const std::int64_t divisor = 2 * static_cast<std::int64_t>(pointSize);
    const std::int64_t lines = twice >= 0 ? twice / divisor : -((-twice + divisor - 1) / divisor);
    return static_cast<int>(lines);
}

const KVElement* FindNamed(const KVElementList& list, const std::string& name) {
    if (const KVElement* named = list.FindByName(name)) return named;
    return list.FindByDisplayName(name);
}

const std::array<BehaviorField, 3>& BehaviorFields() {
    static const std::array<BehaviorField, 3> fields{{
        {"PaginateAs", &WritePaginateAs, &ReadPaginateAs},
        {"Shortcut", &WriteShortcut, &ReadShortcut},
        {"ReturnKey", &WriteReturnKey, &ReadReturnKey},
    }};
    return fields;
}

}  // namespace KVXMLElementSettings
