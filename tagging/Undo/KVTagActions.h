#pragma once
// KVTagActions: the undo action ids of the tag commands, each command one undo step; the screenplay
// text's undo record names the step by its id ("Add Tag Category" to "Tag Characters").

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
