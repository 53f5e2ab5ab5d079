#pragma once
// KVTagActions: the undo action ids of the tag commands, each command one undo step; the screenplay
// text's undo record names the step by its id ("Add Tag Category" to "Tag Characters"). Beside them
// the ids of the tag manager's elementary changes, which that record keeps within a step.

namespace KVTagAction {
inline constexpr int kAddCategory = 1066;
inline constexpr int kEditCategory = 1067;
inline constexpr int kReorderCategory = 1068;
inline constexpr int kDeleteCategory = 1069;
inline constexpr int kImportCategories = 1070;
inline constexpr int kEditTag = 1071;
inline constexpr int kDeleteTag = 1072;
inline constexpr int kMergeTags = 1073;
inline constexpr int kAddTag = 1074;
inline constexpr int kTagAll = 1075;
inline constexpr int kTagCharacters = 1076;
}  // namespace KVTagAction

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
