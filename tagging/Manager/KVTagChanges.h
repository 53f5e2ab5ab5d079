#pragma once
// The data of the tag manager's elementary changes, as handed to the undo record before each.

#include <cstdint>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Tags/KVTaggedRun.h"

// Action ids of the elementary changes and what each hands over (a pointer to it):
//   1066 category added, 1067 category changed (as it was), 1069 category removed: KVTagCategory;
//   1079 tag added, 1080 tag changed (as it was), 1081 tag removed: KVTagDefinition;
//   1082 id put into a number's list, 1083 id taken out of it: KVTagNumberEntry;
//   1084 number entry created, 1085 number entry removed: KVTagNumberList;
//   1086 link removed, 1087 link added: KVTagLink;
//   1088 tag number of a text range set: KVTaggedRun (the previous number and the range).
namespace KVTagChange {
inline constexpr int kCategoryAdded = 1066;
inline constexpr int kCategoryChanged = 1067;
inline constexpr int kCategoryRemoved = 1069;
inline constexpr int kDefinitionAdded = 1079;
inline constexpr int kDefinitionChanged = 1080;
inline constexpr int kDefinitionRemoved = 1081;
inline constexpr int kIdAppended = 1082;
inline constexpr int kIdRemoved = 1083;
inline constexpr int kNumberCreated = 1084;
inline constexpr int kNumberRemoved = 1085;
inline constexpr int kLinkRemoved = 1086;
inline constexpr int kLinkAdded = 1087;
inline constexpr int kRangeNumberSet = 1088;
}  // namespace KVTagChange

// An id at a place of a tag number's list (the place keeps the display order when undone).
struct KVTagNumberEntry {
    std::uint16_t number = 0;
    KVUUID definitionId;
    int index = 0;
    bool operator==(const KVTagNumberEntry&) const = default;
};

// A tag number's entry with its list: empty when made; when removed, the ids it still held.
struct KVTagNumberList {
    std::uint16_t number = 0;
    std::vector<KVUUID> ids;
    bool operator==(const KVTagNumberList&) const = default;
};

struct KVTagLink {
    KVUUID definitionId;
    KVUUID linkedId;
    bool operator==(const KVTagLink&) const = default;
};
